#include "chart/chart.h"

#include <qcustomplot.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <functional>
#include <utility>
#include <vector>

#include "controls/frame_interval.h"
#include "chart/chart_bands.h"
#include "chart/chart_legend.h"
#include "chart/curve_occupancy.h"
#include "chart/curve_readout.h"
#include "chart/kept_curves.h"
#include "chart/measured_markers.h"
#include "chart/plot_geometry.h"
#include "chart/plot_note.h"
#include "chart/plot_scale.h"
#include "chart/point_marks.h"
#include "chart/scale_ticker.h"
#include "chart/slope_lines.h"
#include "chart/view_glide.h"
#include "core/kept_run_name.h"

namespace {

// The plot surface; tells its chart when it has been painted or shown.
class PlotWidget : public QCustomPlot {
public:
    PlotWidget(QWidget* parent, std::function<void()> painted, std::function<void()> shown)
        : QCustomPlot(parent), painted_(std::move(painted)), shown_(std::move(shown))
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QCustomPlot::paintEvent(event);
        painted_();
    }

    void showEvent(QShowEvent* event) override
    {
        QCustomPlot::showEvent(event);
        shown_();
    }

private:
    std::function<void()> painted_;
    std::function<void()> shown_;
};

enum class LeftScale { Linear, Decades, Tenths };

// Whether a curve is drawn: a series hides by its pen, a kept copy by its
// visibility.
bool Shown(const QCPGraph& graph)
{
    return graph.visible() && graph.pen().style() != Qt::NoPen;
}

}  // namespace

struct TChart::Impl {
    PlotWidget* plot = nullptr;
    QCPTextElement* title = nullptr;
    std::unique_ptr<PlotNote> note;
    std::unique_ptr<PointMarks> marks;
    std::vector<QCPGraph*> graphs;
    std::vector<std::unique_ptr<TChartSeries>> series;
    // What the readout calls the values of the series.
    std::vector<CurveQuantity> quantities;
    std::unique_ptr<KeptCurves> kept;
    std::unique_ptr<MeasuredMarkers> markers;

    LeftScale leftScale = LeftScale::Linear;
    bool kelvins = false;  // the bottom axis is T, logarithmic
    std::optional<double> fixedLower;
    RunningExtremes xValues;
    RunningExtremes yValues;
    std::unique_ptr<ViewGlide> view;

    // Mouse drag: the button held and where it was pressed.
    Qt::MouseButton dragButton = Qt::NoButton;
    QPoint dragStart;
    QRubberBand* rubberBand = nullptr;

    // The pointer over the chart, while it is, and what it reads.
    std::optional<QPoint> pointer;
    std::unique_ptr<CurveReadout> readout;

    QTimer replotTimer;
    QElapsedTimer sinceReplot;
    bool stale = false;  // points arrived while the chart was not shown
    // More than the series' points has changed since the last drawing; else
    // the series' layer alone is drawn again.
    bool redrawAll = true;
    QCPLayer* seriesLayer = nullptr;
    std::unique_ptr<ChartBands> bands;
    std::unique_ptr<SlopeLines> slopes;
    std::unique_ptr<PlotScale> scale;
    bool slopeDrag = false;  // the left drag selects the slope tool's range
    std::unique_ptr<ChartLegend> legend;
    CurveOccupancy occupancy;
    QString runName;  // of the live curves, for images

    QCPAxis* Axis(ChartAxis axis) const { return axis == ChartAxis::Bottom ? plot->xAxis : plot->yAxis; }
    bool Logarithmic() const { return leftScale == LeftScale::Decades; }

    // The view that shows every value.
    ChartView FullView() const
    {
        const AxisRange x = kelvins ? FitDecades(xValues) : FitLinear(xValues);
        if (Logarithmic())
            return {x, FitDecades(yValues)};
        if (fixedLower)
            return {x, FitLinearFrom(*fixedLower, yValues)};
        return {x, FitLinear(yValues)};
    }

    // Every curve with what the readout calls its values, series first, then
    // the kept copies as their series, then the measured points.
    std::vector<ReadCurve> Curves() const
    {
        std::vector<ReadCurve> curves;
        for (std::size_t i = 0; i < graphs.size(); ++i)
            curves.push_back({graphs[i], quantities[i]});
        for (const std::vector<QCPGraph*>& copies : kept->Runs())
            for (std::size_t i = 0; i < copies.size(); ++i)
                curves.push_back({copies[i], quantities[i]});
        const std::vector<ReadCurve> measured = markers->Curves();
        curves.insert(curves.end(), measured.begin(), measured.end());
        return curves;
    }

    std::vector<ReadCurve> ShownCurves() const
    {
        std::vector<ReadCurve> shown = Curves();
        std::erase_if(shown, [](const ReadCurve& curve) { return !Shown(*curve.graph); });
        return shown;
    }

    std::vector<const QCPGraph*> ShownGraphs() const
    {
        std::vector<const QCPGraph*> shown;
        for (const ReadCurve& curve : ShownCurves())
            shown.push_back(curve.graph);
        return shown;
    }

    // Names the shown live curves with points at the top of the legend, as
    // images show them: "n(T) Si Nd=1E16 Na=1E10". Returns their entries.
    std::vector<QCPAbstractLegendItem*> NameLiveCurves() const
    {
        std::vector<QCPAbstractLegendItem*> named;
        if (runName.isEmpty())
            return named;
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            if (!Shown(*graphs[i]) || graphs[i]->data()->isEmpty())
                continue;
            graphs[i]->setName(QString::fromStdString(LiveCurveName(quantities[i].name.toStdString(), runName.toStdString())));
            auto* item = new QCPPlottableLegendItem(plot->legend, graphs[i]);
            const int row = static_cast<int>(named.size());
            plot->legend->insertRow(row);
            plot->legend->addElement(row, 0, item);
            named.push_back(item);
        }
        return named;
    }
};

PenStyle TChartSeries::Style() const
{
    return chart_.d_->graphs[index_]->pen().style() == Qt::NoPen ? PenStyle::Clear : PenStyle::Solid;
}

void TChartSeries::SetPenStyle(PenStyle style)
{
    QCPGraph* graph = chart_.d_->graphs[index_];
    QPen pen = graph->pen();
    pen.setStyle(style == PenStyle::Solid ? Qt::SolidLine : Qt::NoPen);
    graph->setPen(pen);
    chart_.SeriesStyleChanged(index_);
}

void TChartSeries::Clear()
{
    chart_.d_->graphs[index_]->data()->clear();
    chart_.d_->marks->Clear(*chart_.d_->graphs[index_]);
    chart_.CurvesRemoved();
    chart_.RecountValues();
}

void TChartSeries::AddXY(double x, double y)
{
    // A point before all others (the run's usual case) is prepended in
    // constant time.
    chart_.d_->graphs[index_]->addData(x, y);
    chart_.PointAdded(x, y);
}

void TChartSeries::Mark(double x, double y)
{
    chart_.d_->marks->Add(*chart_.d_->graphs[index_], x, y);
    chart_.ScheduleReplot();
}

int TChartSeries::MarkCount() const
{
    return chart_.d_->marks->Count(*chart_.d_->graphs[index_]);
}

int TChartSeries::Count() const
{
    return chart_.d_->graphs[index_]->data()->size();
}

double TChartSeries::XValue(int index) const
{
    return chart_.d_->graphs[index_]->data()->at(index)->key;
}

double TChartSeries::YValue(int index) const
{
    return chart_.d_->graphs[index_]->data()->at(index)->value;
}

TChart::TChart(QWidget* page, int left, int top, int width, int height, const QString& title)
    : QWidget(page), d_(std::make_unique<Impl>())
{
    setGeometry(left, top, width, height);
    d_->plot = new PlotWidget(this, [this] { emit FramePainted(); }, [this] {
        if (d_->stale)
            Replot();
    });
    d_->plot->setGeometry(rect());
    // The mouse belongs to the chart; the plot only draws.
    d_->plot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background of its own: the plot stands on its page.
    d_->plot->setAttribute(Qt::WA_OpaquePaintEvent, false);
    d_->plot->setBackground(Qt::NoBrush);
    d_->plot->setAutoAddPlottableToLegend(false);
    // The series draw on a layer of their own, so that new points within
    // the view redraw them alone, not the kept curves, axes and legend.
    d_->seriesLayer = d_->plot->layer(QStringLiteral("main"));
    d_->seriesLayer->setMode(QCPLayer::lmBuffered);
    d_->marks = std::make_unique<PointMarks>(*d_->plot);
    d_->kept = std::make_unique<KeptCurves>(*d_->plot, *d_->marks);
    d_->markers = std::make_unique<MeasuredMarkers>(*d_->plot);
    d_->legend = std::make_unique<ChartLegend>(*d_->plot);

    d_->note = std::make_unique<PlotNote>(*d_->plot);

    d_->title = new QCPTextElement(d_->plot, title);
    // Drawn with the axes, and the layouts, which hold everything else but
    // draw nothing, on the background: an image draws the curves apart.
    d_->title->setLayer(QStringLiteral("axes"));
    d_->plot->plotLayout()->setLayer(QStringLiteral("background"));
    d_->plot->axisRect()->insetLayout()->setLayer(QStringLiteral("background"));
    d_->plot->plotLayout()->insertRow(0);
    d_->plot->plotLayout()->addElement(0, 0, d_->title);

    for (QCPAxis* axis : {d_->plot->xAxis, d_->plot->yAxis}) {
        axis->setNumberFormat(QStringLiteral("g"));  // labels as written, powers not typeset
        axis->setSubTicks(false);
        axis->grid()->setSubGridVisible(false);
    }

    d_->rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    d_->readout = std::make_unique<CurveReadout>(*this, *d_->plot, *d_->marks);
    setMouseTracking(true);
    // The right button scrolls; a click of it asks for the menu on release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    d_->replotTimer.setSingleShot(true);
    d_->replotTimer.setTimerType(Qt::PreciseTimer);
    connect(&d_->replotTimer, &QTimer::timeout, this, &TChart::Replot);
    d_->sinceReplot.start();

    d_->view = std::make_unique<ViewGlide>(
        *d_->plot, [this] { return d_->FullView(); }, [this](const ChartView& view) { ShowView(view); },
        [this] { emit ViewSettled(); });
    Refit();
}

TChart::~TChart() = default;

TChartSeries* TChart::AddSeries(const QColor& color, const QString& quantity, const QString& unit)
{
    QCPGraph* graph = AddCurve(*d_->plot);
    graph->setPen(QPen(color));
    d_->graphs.push_back(graph);
    d_->quantities.push_back({quantity, unit});
    d_->series.emplace_back(new TChartSeries(*this, static_cast<int>(d_->graphs.size()) - 1));
    return d_->series.back().get();
}

QString TChart::Title() const
{
    return d_->title->text();
}

void TChart::SetTitle(const QString& title)
{
    d_->title->setText(title);
    RequestReplot();
}

void TChart::SetTitleStyle(const QFont& font, const QColor& color)
{
    d_->title->setFont(font);
    d_->title->setTextColor(color);
    RequestReplot();
}

QString TChart::AxisTitle(ChartAxis axis) const
{
    return d_->Axis(axis)->label();
}

void TChart::SetAxisTitle(ChartAxis axis, const QString& title)
{
    d_->Axis(axis)->setLabel(title);
    RequestReplot();
}

void TChart::SetAxisFont(const QFont& font)
{
    for (QCPAxis* axis : {d_->plot->xAxis, d_->plot->yAxis}) {
        axis->setLabelFont(font);
        axis->setTickLabelFont(font);
        axis->setLabelColor(Qt::black);
        axis->setTickLabelColor(Qt::black);
    }
    d_->plot->legend->setFont(font);
    RequestReplot();
}

void TChart::SetRunName(const QString& name)
{
    d_->runName = name;
}

void TChart::SetLeftAxisDecades()
{
    d_->leftScale = LeftScale::Decades;
    d_->yValues = RunningExtremes(true);
    d_->plot->yAxis->setScaleType(QCPAxis::stLogarithmic);
    d_->plot->yAxis->setTicker(ScaleTicker(*d_->plot->yAxis, DecadeTicks));
    RequestReplot();
    RecountValues();
}

void TChart::SetLeftAxisTenths(std::optional<double> fixedLower)
{
    d_->leftScale = LeftScale::Tenths;
    d_->fixedLower = fixedLower;
    d_->plot->yAxis->setTicker(ScaleTicker(*d_->plot->yAxis, TenthsTicks));
    RequestReplot();
    Refit();
}

void TChart::SetBottomAxisKelvinDecades()
{
    d_->kelvins = true;
    d_->xValues = RunningExtremes(true);
    d_->plot->xAxis->setScaleType(QCPAxis::stLogarithmic);
    d_->plot->xAxis->setTicker(ScaleTicker(*d_->plot->xAxis, KelvinDecadeTicks));
    d_->readout->SetXInKelvins();
    RequestReplot();
    RecountValues();
}

double TChart::XOf(double T) const
{
    return d_->kelvins ? T : 1000 / T;
}

void TChart::SetAnimatedZoom(bool animated)
{
    d_->view->SetAnimated(animated);
}

void TChart::SetMarkStyle(MarkShape shape, const QString& note)
{
    d_->marks->SetStyle(shape, note);
}

void TChart::SetNote(const QString& note, Qt::Alignment corner)
{
    d_->note->Set(note, corner);
    RequestReplot();
}

QString TChart::Note() const
{
    return d_->note->Text();
}

QRect TChart::NoteArea() const
{
    return d_->note->Area();
}

std::vector<QRectF> TChart::LabelAreas() const
{
    std::vector<PlotBox> boxes;
    if (const std::optional<PlotBox> note = d_->note->Box())
        boxes.push_back(*note);
    for (const auto& more : {d_->bands ? d_->bands->Areas() : std::vector<PlotBox>(),
                             d_->slopes ? d_->slopes->Areas() : std::vector<PlotBox>()})
        boxes.insert(boxes.end(), more.begin(), more.end());
    std::vector<QRectF> areas;
    for (const PlotBox& box : boxes)
        areas.emplace_back(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
    return areas;
}

void TChart::KeepCurves(const QString& name, const QColor& color, CurveSign sign)
{
    static const QCPScatterStyle::ScatterShape shapes[] = {
        QCPScatterStyle::ssSquare, QCPScatterStyle::ssDiamond,    QCPScatterStyle::ssTriangleInverted,
        QCPScatterStyle::ssStar,   QCPScatterStyle::ssPlusSquare, QCPScatterStyle::ssCrossSquare};
    if (!d_->kept->Keep(d_->graphs, name, color, shapes[static_cast<int>(sign)]))
        return;
    ShowLegendWhileListing();
    RequestReplot();
}

void TChart::RemoveOldestKept()
{
    if (!d_->kept->RemoveOldest())
        return;
    CurvesRemoved();
    ShowLegendWhileListing();
    RequestReplot();
    RecountValues();
}

void TChart::RemoveAllKept()
{
    while (!d_->kept->Empty())
        RemoveOldestKept();
}

std::vector<std::vector<QPointF>> TChart::ShownValues() const
{
    std::vector<std::vector<QPointF>> values;
    for (const ReadCurve& curve : d_->ShownCurves()) {
        values.emplace_back();
        for (const QCPGraphData& point : *curve.graph->data())
            values.back().emplace_back(point.key, point.value);
    }
    return values;
}

std::vector<TChart::LegendEntry> TChart::Legend() const
{
    std::vector<LegendEntry> entries;
    if (d_->plot->legend->visible()) {
        for (const std::vector<QCPGraph*>& copies : d_->kept->Runs())
            entries.push_back({copies.front()->name(), copies.front()->pen().color()});
        for (const ReadCurve& curve : d_->markers->Curves())
            entries.push_back({curve.graph->name(), curve.graph->pen().color()});
        for (const ChartLegend::Text& text : d_->legend->Listed())
            entries.push_back({text.text, text.color});
    }
    return entries;
}

void TChart::ShowLegendWhileListing()
{
    d_->plot->legend->setVisible(!d_->kept->Empty() || !d_->markers->Empty() || d_->legend->Listing());
}

void TChart::CurvesRemoved()
{
    // Their cells may be taken by new curves at the same addresses.
    d_->occupancy.Reset();
    if (!d_->slopes)
        return;
    // A slope line goes with its curve, and with the points of a live one.
    std::vector<const QCPGraph*> kept;
    for (const ReadCurve& curve : d_->Curves())
        if (!curve.graph->data()->isEmpty())
            kept.push_back(curve.graph);
    if (d_->slopes->KeepOnly(kept))
        RequestReplot();
}

bool TChart::PlaceTexts()
{
    // The plot judged at its size with the legend and the note in it.
    d_->legend->ComeIn();
    d_->note->ComeIn();
    LayOut(*d_->plot);
    QRect area = d_->plot->axisRect()->rect();
    const std::vector<const QCPGraph*> shown = d_->ShownGraphs();
    PlotOccupancy curves;
    for (const CurveCells* cells : d_->occupancy.Of(shown, area))
        curves.AddCurve(*cells);
    PlotOccupancy taken = curves;
    bool moved = d_->note->Place(taken);
    if (const std::optional<PlotBox> box = d_->note->Box())
        taken.AddBox(*box);
    moved = d_->legend->Place(taken) || moved;
    LayOut(*d_->plot);
    if (d_->plot->axisRect()->rect() != area) {
        // Smaller, with one of them below: the curves as they lie there.
        area = d_->plot->axisRect()->rect();
        taken = PlotOccupancy();
        for (const CurveCells* cells : d_->occupancy.Of(shown, area))
            taken.AddCurve(*cells);
        if (const std::optional<PlotBox> box = d_->note->Box())
            taken.AddBox(*box);
    }
    if (const std::optional<PlotBox> box = d_->legend->Box())
        taken.AddBox(*box);

    // The region names and the slope labels where they are free, in the
    // legend where not.
    const PlotBox plot = BoxOf(area);
    const std::vector<CurveCells> slopeCells = d_->slopes ? d_->slopes->Cells(plot) : std::vector<CurveCells>();
    for (const CurveCells& cells : slopeCells)
        taken.AddCurve(cells);
    constexpr double clearance = 2;
    std::vector<ChartLegend::Text> listed;
    if (d_->bands)
        for (const UnplacedText& name : d_->bands->Place(plot, clearance, taken, moved))
            listed.push_back({name.text, name.color, false});
    if (d_->slopes)
        for (const UnplacedText& label : d_->slopes->Place(plot, clearance, taken, moved))
            listed.push_back({label.text, label.color, true});
    if (d_->legend->List(listed)) {
        ShowLegendWhileListing();
        moved = true;
    }
    return moved;
}

bool TChart::PlaceAll()
{
    // The legend's texts change its size: placed again until they stay.
    bool moved = false;
    for (int pass = 0; pass < 3; ++pass) {
        const int listed = d_->plot->legend->itemCount();
        moved = PlaceTexts() || moved;
        if (d_->plot->legend->itemCount() == listed)
            break;
    }
    return moved;
}

void TChart::AddMarkers(int set, const QString& name, const QColor& color, MarkerShape shape, const QString& quantity,
                        const QString& unit, const std::vector<QPointF>& points)
{
    d_->markers->Add(set, name, color,
                     shape == MarkerShape::Circle ? QCPScatterStyle::ssCircle : QCPScatterStyle::ssTriangle,
                     {quantity, unit}, points);
    ShowLegendWhileListing();
    RequestReplot();
    RecountValues();
}

void TChart::RemoveMarkers(int set)
{
    d_->markers->Remove(set);
    CurvesRemoved();
    ShowLegendWhileListing();
    RequestReplot();
    RecountValues();
}

int TChart::MarkerCurveCount() const
{
    return d_->markers->Count();
}

void TChart::ClearSlopeLines()
{
    if (!d_->slopes)
        return;
    d_->slopes->Clear();
    RequestReplot();
}

QStringList TChart::SlopeLabels() const
{
    return d_->slopes ? d_->slopes->Labels() : QStringList();
}

std::vector<QLineF> TChart::SlopeSegments() const
{
    return d_->slopes ? d_->slopes->Segments() : std::vector<QLineF>();
}

void TChart::FitSlopes(double from, double to)
{
    std::vector<SlopeCurve> curves;
    for (const ReadCurve& shown : d_->ShownCurves()) {
        SlopeCurve curve{shown.graph, {}, shown.graph->pen().color()};
        curve.points.reserve(shown.graph->data()->size());
        for (const QCPGraphData& point : *shown.graph->data())
            curve.points.push_back({point.key, point.value});
        curves.push_back(std::move(curve));
    }
    if (!d_->slopes)
        d_->slopes = std::make_unique<SlopeLines>(*d_->plot, d_->kelvins ? SlopeKind::PowerLaw : SlopeKind::Activation);
    d_->slopes->Fit(curves, from, to);
    d_->legend->List({});
    ShowLegendWhileListing();
    RequestReplot();
}

void TChart::SetBands(const std::vector<ChartBand>& bands)
{
    if (!d_->bands)
        d_->bands = std::make_unique<ChartBands>(*d_->plot);
    d_->bands->Show(bands);
    RequestReplot();
}

std::vector<QString> TChart::BandNames() const
{
    return d_->bands ? d_->bands->Names() : std::vector<QString>();
}

void TChart::SeriesStyleChanged(int index)
{
    d_->kept->ShowWithSeries(index, d_->graphs[index]->pen().style() != Qt::NoPen);
    RequestReplot();
}

void TChart::ShowFullView()
{
    d_->view->ReturnToFullView();
}

void TChart::ResetView()
{
    d_->view->Reset();
    Refit();
}

AxisRange TChart::Range(ChartAxis axis) const
{
    return RangeOf(*d_->Axis(axis));
}

QStringList TChart::Labels(ChartAxis axis) const
{
    const QCPAxis* shown = d_->Axis(axis);
    QVector<double> ticks;
    QVector<QString> labels;
    shown->ticker()->generate(shown->range(), d_->plot->locale(), shown->numberFormat().at(0),
                              shown->numberPrecision(), ticks, nullptr, &labels);
    return QStringList(labels.begin(), labels.end());
}

bool TChart::Zoomed() const
{
    return d_->view->Zoomed();
}

QRect TChart::PlotArea() const
{
    return d_->plot->axisRect()->rect();
}

QStringList TChart::ReadoutLines() const
{
    return d_->readout->Lines();
}

std::vector<QPointF> TChart::ReadoutPoints() const
{
    return d_->readout->Points();
}

std::optional<TChart::Drawn> TChart::Render(QPaintDevice& device, const QRectF& target, ChartPart part)
{
    QCPPainter painter(&device);
    if (!painter.isActive())
        return std::nullopt;
    // Hairlines scale with the chart instead of staying one device pixel.
    painter.setMode(QCPPainter::pmNonCosmetic);
    if (painter.paintEngine()->type() != QPaintEngine::Raster)
        painter.setMode(QCPPainter::pmVectorized);
    if (part == ChartPart::Whole || part == ChartPart::Back)
        painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());

    // The live curves named too, and the legend placed for its entries.
    QCPLegend& legend = *d_->plot->legend;
    const bool legendShown = legend.visible();
    const LegendPlace onScreen = d_->legend->Where();
    const std::vector<QCPAbstractLegendItem*> named = d_->NameLiveCurves();
    legend.setVisible(legendShown || !named.empty());
    std::vector<QPen> screenPens;
    for (std::size_t i = 0; i < d_->graphs.size(); ++i) {
        screenPens.push_back(d_->graphs[i]->pen());
        d_->graphs[i]->setPen(SeriesPen(screenPens.back(), i));
    }
    PlaceAll();

    // The layers of other parts hidden while the part is drawn. The layouts
    // lie on the background, which is drawn with every part: it holds
    // nothing to see. The region bands, translucent, go with the curves,
    // which are clipped to the plot as the bands are on the screen.
    static const std::map<ChartPart, std::set<QString>> layers{
        {ChartPart::Back, {QStringLiteral("background"), QStringLiteral("grid"), QStringLiteral("axes")}},
        {ChartPart::Curves,
         {QStringLiteral("background"), ChartBands::Layer(), KeptCurves::Layer(), QStringLiteral("main"), SlopeLines::Layer()}},
        {ChartPart::Front, {QStringLiteral("background"), QStringLiteral("legend"), QStringLiteral("overlay")}}};
    std::vector<QCPLayer*> hidden;
    for (int i = 0; part != ChartPart::Whole && i < d_->plot->layerCount(); ++i)
        if (QCPLayer* layer = d_->plot->layer(i); !layers.at(part).contains(layer->name()))
            hidden.push_back(layer);
    for (QCPLayer* layer : hidden)
        layer->setVisible(false);
    d_->plot->toPainter(&painter, width(), height());
    for (QCPLayer* layer : hidden)
        layer->setVisible(true);
    Drawn drawn{painter.transform().mapRect(QRectF(d_->plot->axisRect()->rect())),
                legend.visible() ? painter.transform().mapRect(QRectF(legend.outerRect())) : QRectF(), {}};
    for (const QRectF& label : LabelAreas())
        drawn.labels.push_back(painter.transform().mapRect(label));

    for (std::size_t i = 0; i < d_->graphs.size(); ++i)
        d_->graphs[i]->setPen(screenPens[i]);
    for (QCPAbstractLegendItem* item : named)
        legend.removeItem(item);
    legend.setVisible(legendShown);
    d_->legend->Put(onScreen);
    PlaceAll();
    RequestReplot();
    return drawn;
}

QRect TChart::LegendArea() const
{
    return d_->plot->legend->visible() ? d_->plot->legend->outerRect() : QRect();
}

void TChart::SetScale(double factor)
{
    if (!d_->scale)
        d_->scale = std::make_unique<PlotScale>(*d_->plot);
    d_->scale->Apply(factor);
    RequestReplot();
}

void TChart::resizeEvent(QResizeEvent* event)
{
    d_->plot->setGeometry(rect());
    d_->readout->SetGeometry(rect());
    // The texts placed in pixels are placed again for the new size.
    RequestReplot();
    QWidget::resizeEvent(event);
}

void TChart::PointAdded(double x, double y)
{
    d_->xValues.Add(x);
    d_->yValues.Add(y);
    Refit();
}

void TChart::RecountValues()
{
    d_->xValues.Clear();
    d_->yValues.Clear();
    for (const ReadCurve& curve : d_->Curves()) {
        for (const QCPGraphData& point : *curve.graph->data()) {
            d_->xValues.Add(point.key);
            d_->yValues.Add(point.value);
        }
    }
    Refit();
}

void TChart::Refit()
{
    // A zoomed or scrolled view, or one gliding into place, stays as it is.
    if (d_->view->Holding()) {
        ScheduleReplot();
        return;
    }
    ShowView(d_->FullView());
}

void TChart::ShowView(const ChartView& view)
{
    if (view.x != RangeOf(*d_->plot->xAxis) || view.y != RangeOf(*d_->plot->yAxis))
        d_->redrawAll = true;
    d_->plot->xAxis->setRange(view.x.lower, view.x.upper);
    d_->plot->yAxis->setRange(view.y.lower, view.y.upper);
    ScheduleReplot();
}

void TChart::RequestReplot()
{
    d_->redrawAll = true;
    ScheduleReplot();
}

void TChart::ScheduleReplot()
{
    // At most one drawing per frame of the screen, less a tenth for the
    // timer's jitter, so that points arriving a frame apart each get their
    // own; the drawing waits for the points of one temperature to be in.
    if (d_->replotTimer.isActive())
        return;
    const double spacing = std::chrono::duration<double, std::milli>(FrameInterval(*this)).count() * 0.9;
    const qint64 wait = std::max<qint64>(0, std::llround(spacing) - d_->sinceReplot.elapsed());
    d_->replotTimer.start(static_cast<int>(wait));
}

void TChart::Replot()
{
    if (d_->plot->isVisible())
        Draw();
    else
        d_->stale = true;
}

void TChart::Repaint()
{
    d_->replotTimer.stop();
    Draw();
}

void TChart::Draw()
{
    d_->stale = false;
    if (d_->kelvins) {
        // The last decade's label, centred on the plot's right edge, kept
        // within the chart, in whatever size the labels are drawn.
        const int half = QFontMetrics(d_->plot->xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("1000")) / 2;
        d_->plot->axisRect()->setMinimumMargins(QMargins(0, 0, half + 4, 0));
    }
    // An empty chart, as a run starts, leaves the frame to its first point.
    if (!d_->xValues.Empty())
        d_->sinceReplot.restart();
    if (PlaceAll())
        d_->redrawAll = true;
    if (std::exchange(d_->redrawAll, false))
        d_->plot->replot(QCustomPlot::rpQueuedRefresh);
    else
        d_->seriesLayer->replot();
    // The points read may have moved with the axes.
    UpdateReadout();
}

void TChart::UpdateReadout()
{
    // The pointer reads while no button is held.
    if (d_->pointer && d_->dragButton == Qt::NoButton)
        d_->readout->Read(d_->ShownCurves(), *d_->pointer);
    else
        d_->readout->Hide();
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    if (d_->dragButton != Qt::NoButton || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    d_->dragButton = event->button();
    d_->slopeDrag = event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier) &&
                    d_->Logarithmic();
    d_->dragStart = event->position().toPoint();
    if (d_->dragButton == Qt::RightButton)
        d_->view->StartScroll(d_->dragStart);
    UpdateReadout();
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    d_->pointer = at;
    if (d_->dragButton == Qt::LeftButton && d_->slopeDrag) {
        // The slope tool's range spans the plot's height.
        const QRect area = PlotArea();
        d_->rubberBand->setGeometry(QRect(QPoint(d_->dragStart.x(), area.top()), QPoint(at.x(), area.bottom())).normalized());
        d_->rubberBand->show();
    } else if (d_->dragButton == Qt::LeftButton) {
        d_->rubberBand->setGeometry(QRect(d_->dragStart, at).normalized());
        d_->rubberBand->show();
    } else if (d_->dragButton == Qt::RightButton) {
        d_->view->ScrollTo(at);
    } else {
        UpdateReadout();
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != d_->dragButton)
        return;
    const Qt::MouseButton button = std::exchange(d_->dragButton, Qt::NoButton);
    d_->rubberBand->hide();
    const QPoint end = event->position().toPoint();
    UpdateReadout();
    if (button == Qt::RightButton) {
        if (!d_->view->EndScroll())
            emit ContextMenuRequested(mapToGlobal(end));
        return;
    }
    const bool slope = std::exchange(d_->slopeDrag, false);
    if (IsClick(end - d_->dragStart)) {
        ClearSlopeLines();
        if (PlotArea().contains(end)) {
            const double x = d_->plot->xAxis->pixelToCoord(end.x());
            emit Clicked(d_->kelvins ? 1000 / x : x);
        }
        return;
    }
    if (slope) {
        FitSlopes(d_->plot->xAxis->pixelToCoord(d_->dragStart.x()), d_->plot->xAxis->pixelToCoord(end.x()));
        return;
    }
    d_->view->Dragged(d_->dragStart, end);
}

void TChart::leaveEvent(QEvent* event)
{
    d_->pointer.reset();
    UpdateReadout();
    QWidget::leaveEvent(event);
}

void TChart::hideEvent(QHideEvent* event)
{
    d_->pointer.reset();
    UpdateReadout();
    QWidget::hideEvent(event);
}
