#pragma once
// What the pointer reads over a chart's plot: each curve's point nearest to
// it in x, where that x is the nearest of all the curves' points, ringed on
// the plot and named in a box beside it with the temperature and the value.
// The chart composes it.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class PointMarks;
class QCPGraph;
class QCustomPlot;
class QWidget;
class ReadoutOverlay;

// What the readout calls a curve's values: "n" in "cm^-3".
struct CurveQuantity {
    QString name;
    QString unit;
};

struct ReadCurve {
    const QCPGraph* graph;
    CurveQuantity quantity;
};

class CurveReadout {
public:
    // Draws over `chart`, reading curves of `plot`, with the notes `marks`
    // give their points.
    CurveReadout(QWidget& chart, const QCustomPlot& plot, const PointMarks& marks);

    // The curves' x are T from now on, not 1000/T.
    void SetXInKelvins() { kelvins_ = true; }
    // Reads `curves` at `pointer`, in pixels of the chart; nothing shows
    // where it lies outside the plot or no curve has a point.
    void Read(const std::vector<ReadCurve>& curves, QPoint pointer);
    void Hide();
    // Covers `area` of the chart, its whole.
    void SetGeometry(const QRect& area);

    // The box's lines; empty while it does not show.
    QStringList Lines() const;
    // The points read as x, y values, in the order of the curves' lines.
    std::vector<QPointF> Points() const { return points_; }

private:
    const QCustomPlot& plot_;
    const PointMarks& marks_;
    ReadoutOverlay* overlay_;  // the chart owns it
    std::vector<QPointF> points_;
    bool kelvins_ = false;
};
