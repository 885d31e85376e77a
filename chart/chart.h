#pragma once
// A chart in the manner of the framework's chart component: a title, a
// bottom and a left axis with their titles, and series that receive their
// points one at a time. The axes follow the values from their running
// extremes, and the chart is drawn at most once per display frame, so adding
// a point costs the same however many are drawn already; a chart that is not
// shown is drawn when it appears.
//
// The mouse zooms and scrolls: dragging a rectangle with the left button to
// the right and down zooms into it, dragging to the left or up goes back to
// the full view, dragging with the right button scrolls, within the values'
// range and a margin. A zoomed or scrolled view stays until then, while new
// points arrive. A right click without a drag asks for a context menu.
//
// Over the plot the pointer reads the curves: each shown curve's point
// nearest to it in x is marked and named in a box beside it.
//
// Curves can be kept for comparison: copies that stay through new
// points and clears, listed in a legend of their own.
//
// The drawing library stays inside this unit and the units it composes.

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "core/axis_scale.h"
#include "chart/point_marks.h"

class QFont;
struct ChartBand;
class QPaintDevice;
class TChart;
struct ChartView;

enum class PenStyle { Solid, Clear };
// Signs drawn along a kept run's curves, which tell runs apart also in grey.
enum class CurveSign { Square, Diamond, TriangleDown, Star, SquarePlus, SquareCross };
enum class ChartAxis { Bottom, Left };
// What Render draws: the whole chart, or one of its three parts bottom to
// top: the axes with their grids; the curves, which the plot clips; the
// title and the legend.
enum class ChartPart { Whole, Back, Curves, Front };

// One curve of a chart, drawn in its colour. Its points are kept in
// ascending x whatever the order in which they arrive.
class TChartSeries {
public:
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    void Clear();
    // A point whose y the axis cannot place (not finite, or not above 0 on
    // a logarithmic axis) is kept; the line breaks there or runs off the
    // axis.
    void AddXY(double x, double y);
    // Solid draws the line, Clear hides it; the points stay either way.
    void SetPenStyle(PenStyle style);
    PenStyle Style() const;
    // Marks the point at x, y in the chart's mark style; the marks go with
    // Clear and are kept with the curve.
    void Mark(double x, double y);
    int MarkCount() const;

    int Count() const;
    double XValue(int index) const;
    double YValue(int index) const;

private:
    friend class TChart;
    TChartSeries(TChart& chart, int index) : chart_(chart), index_(index) {}

    TChart& chart_;
    int index_;
};

class TChart : public QWidget {
    Q_OBJECT

public:
    // Places the chart on `page`; both axes are linear until set otherwise.
    TChart(QWidget* page, int left, int top, int width, int height, const QString& title);
    ~TChart() override;

    // A series drawn in `color`, whose values the readout names `quantity`
    // in `unit`: "n", "cm^-3".
    TChartSeries* AddSeries(const QColor& color, const QString& quantity, const QString& unit);

    QString Title() const;
    void SetTitle(const QString& title);
    void SetTitleStyle(const QFont& font, const QColor& color);
    QString AxisTitle(ChartAxis axis) const;
    void SetAxisTitle(ChartAxis axis, const QString& title);
    // The font of both axes' labels and titles, drawn in black, and of the
    // legend.
    void SetAxisFont(const QFont& font);
    // The run the series show, which images name in the legend with each
    // series' quantity: "n(T) Si Nd=1E16 Na=1E10".
    void SetRunName(const QString& name);

    // Logarithmic base 10: a tick and a grid line at every decade, labels
    // "0.e+0" at every decade or every k-th where they do not all fit.
    void SetLeftAxisDecades();
    // Linear, ticks every 0.1 (or 1, 10 … where those do not fit) labelled
    // "#0.0"; the lower end fixed where given, else following the values.
    void SetLeftAxisTenths(std::optional<double> fixedLower);
    // The bottom axis in kelvins, logarithmic by decades labelled "10",
    // "100", "1000": the chart's x are T from now on, where other charts
    // have 1000/T. The readout names T and 1000/T as elsewhere, a click
    // gives 1000/T, and the slope tool fits power laws, value ∝ T^γ, since
    // an activation energy has no meaning against ln T.
    void SetBottomAxisKelvinDecades();
    // The x at which this chart draws a value at temperature T: 1000/T, or
    // T on a bottom axis in kelvins.
    double XOf(double T) const;
    void SetAnimatedZoom(bool animated);
    // How the series' marks look from now on, and what the readout adds to
    // the line of a marked point.
    void SetMarkStyle(MarkShape shape, const QString& note);
    // A line of small text in a corner of the plot, above the curves;
    // nothing while it is empty.
    void SetNote(const QString& note, Qt::Alignment corner);
    QString Note() const;
    // Where the note stands on the screen; empty while there is none.
    QRect NoteArea() const;
    // Where the texts in the plot stand on the screen: the note, the
    // region names and the slope labels shown there.
    std::vector<QRectF> LabelAreas() const;

    // Keeps a copy of every series as it is now: a curve 2 pixels wide in
    // `color` with `sign` along it, dashed for all but the first series,
    // shown while its series is, named `name` in the legend. On the screen the legend lists kept
    // curves only and shows while there are any; it stands in a corner of
    // the plot where it covers no curve shown, else below the plot. The
    // axes fit kept and live values together.
    void KeepCurves(const QString& name, const QColor& color, CurveSign sign);
    void RemoveOldestKept();
    void RemoveAllKept();
    // Where the legend stands on the screen; empty while it is hidden.
    QRect LegendArea() const;
    // The values of each curve shown, live and kept.
    std::vector<std::vector<QPointF>> ShownValues() const;
    // What the legend lists, oldest first, then the texts with no room in
    // the plot; nothing while it is hidden.
    struct LegendEntry {
        QString name;
        QColor color;
    };
    std::vector<LegendEntry> Legend() const;

    // Shaded bands behind the curves, named at the top; empty removes them.
    void SetBands(const std::vector<ChartBand>& bands);
    std::vector<QString> BandNames() const;

    // Measured points of data set `set`: markers of `shape` in `color`, no
    // line, named `name` in the legend, read as `quantity` in `unit` by the
    // readout and fitted by the slope tool.
    enum class MarkerShape { Circle, Triangle };
    void AddMarkers(int set, const QString& name, const QColor& color, MarkerShape shape, const QString& quantity,
                    const QString& unit, const std::vector<QPointF>& points);
    void RemoveMarkers(int set);
    int MarkerCurveCount() const;

    // The slope tool: a drag with Shift held over a chart with a logarithmic
    // left axis fits each shown curve over the range of x dragged across.
    // A click without a drag removes the lines, as does this.
    void ClearSlopeLines();
    QStringList SlopeLabels() const;
    // The slope lines in plot coordinates, from the lower end of x to the
    // upper, in the order of their labels.
    std::vector<QLineF> SlopeSegments() const;

    // Back to the full view as a drag to the left goes, gliding where a zoom
    // glides.
    void ShowFullView();
    // The full view at once, following the values from now on, as a new run
    // starts.
    void ResetView();

    // Fonts, lines and markers `factor` times as set; 1 as set.
    void SetScale(double factor);

    // Draws what the chart holds now, shown or not, without waiting for the
    // next frame.
    void Repaint();

    // The range shown and the labels of its ticks, empty where a tick has no
    // label.
    AxisRange Range(ChartAxis axis) const;
    QStringList Labels(ChartAxis axis) const;
    bool Zoomed() const;

    // The plot within the chart, where the readout works.
    QRect PlotArea() const;
    // The readout box's lines, and the points it reads as x, y values in
    // the order of the lines after the two of the heading; empty while it
    // does not show.
    QStringList ReadoutLines() const;
    std::vector<QPointF> ReadoutPoints() const;

    // Draws the chart as it shows now, without the readout, on white (the
    // whole or its back), scaled from its size on the screen to fill
    // `target` of `device`; lines keep their width relative to the chart.
    // The legend names the live curves too, with the run, and the series
    // after the first are dashed, as kept ones are, to differ in grey. Returns where the
    // plot and the legend (empty where none shows) lie in `device`; none
    // when the device cannot be painted on.
    struct Drawn {
        QRectF plot;
        QRectF legend;
        std::vector<QRectF> labels;  // as LabelAreas
    };
    std::optional<Drawn> Render(QPaintDevice& device, const QRectF& target, ChartPart part = ChartPart::Whole);

signals:
    // The chart has been painted on the screen.
    void FramePainted();
    // A zoom, a scroll or the return to the full view has come to its end.
    void ViewSettled();
    // A right click without a drag, at `globalPosition`.
    void ContextMenuRequested(QPoint globalPosition);
    // A left click without a drag over the plot, at 1000/T.
    void Clicked(double x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TChartSeries;
    struct Impl;

    void PointAdded(double x, double y);
    // Counts the extremes afresh from every curve's points.
    void RecountValues();
    void SeriesStyleChanged(int index);
    void FitSlopes(double from, double to);
    void ShowLegendWhileListing();
    // Curves have been removed or emptied: their slope lines go.
    void CurvesRemoved();
    // Places the note, the legend, the region names and the slope labels
    // clear of the curves and of each other; true when any moved.
    bool PlaceTexts();
    bool PlaceAll();
    void Refit();
    void UpdateReadout();
    void ShowView(const ChartView& view);
    // Draws everything again in the next frame.
    void RequestReplot();
    // Draws again in the next frame what has changed: the series' points
    // alone while the axes stay.
    void ScheduleReplot();
    void Replot();
    void Draw();

    std::unique_ptr<Impl> d_;
};
