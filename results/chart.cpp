#include "results/chart.h"

#include <qcustomplot.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "controls/frame_interval.h"

// What a chart shows: the ranges of its two axes.
struct ChartView {
    AxisRange x;
    AxisRange y;
};

namespace {

// A rectangle or a scroll smaller than this many pixels either way is a
// click, which changes nothing.
constexpr int dragThreshold = 4;
// How long the carrier chart takes to glide into a zoomed view.
constexpr int zoomAnimationMs = 250;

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

// Ticks and labels of an axis from the scale arithmetic, as many as fit
// along the axis with labels packed one line high, no gap between them.
class ScaleTicker : public QCPAxisTicker {
public:
    using MakeTicks = std::vector<AxisTick> (*)(AxisRange range, int fitting);

    ScaleTicker(const QCPAxis& axis, MakeTicks makeTicks) : axis_(axis), makeTicks_(makeTicks) {}

    void generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override
    {
        ticks.clear();
        if (subTicks)
            subTicks->clear();
        if (tickLabels)
            tickLabels->clear();
        for (const AxisTick& tick : makeTicks_({range.lower, range.upper}, Fitting())) {
            ticks.append(tick.value);
            if (tickLabels)
                tickLabels->append(QString::fromStdString(tick.label));
        }
    }

private:
    int Fitting() const
    {
        // Before its first layout the axis has no length yet: take most of
        // the chart's height.
        int length = axis_.axisRect()->height();
        if (length <= 0)
            length = axis_.parentPlot()->height() * 3 / 4;
        return std::max(2, length / QFontMetrics(axis_.tickLabelFont()).height() + 1);
    }

    const QCPAxis& axis_;
    MakeTicks makeTicks_;
};

enum class LeftScale { Linear, Decades, Tenths };

AxisRange RangeOf(const QCPAxis& axis)
{
    return {axis.range().lower, axis.range().upper};
}

// The point `share` of the way between two views; geometrically along a
// logarithmic left axis.
ChartView Between(const ChartView& from, const ChartView& to, double share, bool logarithmic)
{
    const auto linear = [&](double a, double b) { return a + (b - a) * share; };
    const auto geometric = [&](double a, double b) { return std::exp(linear(std::log(a), std::log(b))); };
    const auto mixY = [&](double a, double b) { return logarithmic ? geometric(a, b) : linear(a, b); };
    return {{linear(from.x.lower, to.x.lower), linear(from.x.upper, to.x.upper)},
            {mixY(from.y.lower, to.y.lower), mixY(from.y.upper, to.y.upper)}};
}

}  // namespace

struct TChart::Impl {
    PlotWidget* plot = nullptr;
    QCPTextElement* title = nullptr;
    std::vector<QCPGraph*> graphs;
    std::vector<std::unique_ptr<TChartSeries>> series;

    LeftScale leftScale = LeftScale::Linear;
    std::optional<double> fixedLower;
    RunningExtremes xValues;
    RunningExtremes yValues;

    bool zoomed = false;
    bool animatedZoom = false;
    QVariantAnimation zoomAnimation;
    ChartView zoomFrom{};
    ChartView zoomTo{};

    // Mouse drag: the button held and where it was pressed and last seen.
    Qt::MouseButton dragButton = Qt::NoButton;
    QPoint dragStart;
    QPoint dragLast;
    QRubberBand* rubberBand = nullptr;

    QTimer replotTimer;
    QElapsedTimer sinceReplot;
    bool stale = false;  // points arrived while the chart was not shown

    QCPAxis* Axis(ChartAxis axis) const { return axis == ChartAxis::Bottom ? plot->xAxis : plot->yAxis; }
    bool Logarithmic() const { return leftScale == LeftScale::Decades; }

    // The view that shows every value.
    ChartView FullView() const
    {
        const AxisRange x = FitLinear(xValues);
        if (Logarithmic())
            return {x, FitDecades(yValues)};
        if (fixedLower)
            return {x, FitLinearFrom(*fixedLower, yValues)};
        return {x, FitLinear(yValues)};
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
    chart_.RequestReplot();
}

void TChartSeries::Clear()
{
    chart_.d_->graphs[index_]->data()->clear();
    chart_.SeriesCleared();
}

void TChartSeries::AddXY(double x, double y)
{
    // A point before all others (the run's usual case) is prepended in
    // constant time.
    chart_.d_->graphs[index_]->addData(x, y);
    chart_.PointAdded(x, y);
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
    d_->plot->legend->setVisible(false);

    d_->title = new QCPTextElement(d_->plot, title);
    d_->plot->plotLayout()->insertRow(0);
    d_->plot->plotLayout()->addElement(0, 0, d_->title);

    for (QCPAxis* axis : {d_->plot->xAxis, d_->plot->yAxis}) {
        axis->setNumberFormat(QStringLiteral("g"));  // labels as written, powers not typeset
        axis->setSubTicks(false);
        axis->grid()->setSubGridVisible(false);
    }

    d_->rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    d_->replotTimer.setSingleShot(true);
    d_->replotTimer.setTimerType(Qt::PreciseTimer);
    connect(&d_->replotTimer, &QTimer::timeout, this, &TChart::Replot);
    d_->sinceReplot.start();

    d_->zoomAnimation.setDuration(zoomAnimationMs);
    d_->zoomAnimation.setStartValue(0.0);
    d_->zoomAnimation.setEndValue(1.0);
    connect(&d_->zoomAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        ShowView(Between(d_->zoomFrom, d_->zoomTo, value.toDouble(), d_->Logarithmic()));
    });
    connect(&d_->zoomAnimation, &QVariantAnimation::finished, this, [this] {
        // Back in the full view, the points that arrived meanwhile count.
        if (d_->zoomed)
            ShowView(d_->zoomTo);
        else
            Refit();
        emit ViewSettled();
    });
    Refit();
}

TChart::~TChart() = default;

TChartSeries* TChart::AddSeries(const QColor& color)
{
    QCPGraph* graph = d_->plot->addGraph(d_->plot->xAxis, d_->plot->yAxis);
    graph->setPen(QPen(color));
    d_->graphs.push_back(graph);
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
    RequestReplot();
}

void TChart::SetLeftAxisDecades()
{
    d_->leftScale = LeftScale::Decades;
    d_->yValues = RunningExtremes(true);
    d_->plot->yAxis->setScaleType(QCPAxis::stLogarithmic);
    d_->plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ScaleTicker(*d_->plot->yAxis, DecadeTicks)));
    SeriesCleared();
}

void TChart::SetLeftAxisTenths(std::optional<double> fixedLower)
{
    d_->leftScale = LeftScale::Tenths;
    d_->fixedLower = fixedLower;
    d_->plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ScaleTicker(*d_->plot->yAxis, TenthsTicks)));
    Refit();
}

void TChart::SetAnimatedZoom(bool animated)
{
    d_->animatedZoom = animated;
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
    return d_->zoomed;
}

void TChart::PointAdded(double x, double y)
{
    d_->xValues.Add(x);
    d_->yValues.Add(y);
    Refit();
}

void TChart::SeriesCleared()
{
    d_->xValues.Clear();
    d_->yValues.Clear();
    for (const QCPGraph* graph : d_->graphs) {
        for (const QCPGraphData& point : *graph->data()) {
            d_->xValues.Add(point.key);
            d_->yValues.Add(point.value);
        }
    }
    Refit();
}

void TChart::Refit()
{
    // A zoomed or scrolled view, or one gliding into place, stays as it is.
    if (d_->zoomed || d_->zoomAnimation.state() == QAbstractAnimation::Running) {
        RequestReplot();
        return;
    }
    ShowView(d_->FullView());
}

void TChart::ShowView(const ChartView& view)
{
    d_->plot->xAxis->setRange(view.x.lower, view.x.upper);
    d_->plot->yAxis->setRange(view.y.lower, view.y.upper);
    RequestReplot();
}

void TChart::RequestReplot()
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
    // An empty chart, as a run starts, leaves the frame to its first point.
    if (!d_->xValues.Empty())
        d_->sinceReplot.restart();
    d_->plot->replot(QCustomPlot::rpQueuedRefresh);
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    if (d_->dragButton != Qt::NoButton || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    d_->dragButton = event->button();
    d_->dragStart = d_->dragLast = event->position().toPoint();
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (d_->dragButton == Qt::LeftButton) {
        d_->rubberBand->setGeometry(QRect(d_->dragStart, at).normalized());
        d_->rubberBand->show();
    } else if (d_->dragButton == Qt::RightButton) {
        // Scrolls by the pixels moved, in either scale.
        const QPoint moved = at - d_->dragLast;
        d_->dragLast = at;
        const auto shifted = [](const QCPAxis& axis, int pixels) {
            if (pixels == 0)
                return RangeOf(axis);
            return AxisRange{axis.pixelToCoord(axis.coordToPixel(axis.range().lower) - pixels),
                             axis.pixelToCoord(axis.coordToPixel(axis.range().upper) - pixels)};
        };
        d_->zoomed = true;
        d_->zoomAnimation.stop();
        ShowView({shifted(*d_->plot->xAxis, moved.x()), shifted(*d_->plot->yAxis, moved.y())});
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != d_->dragButton)
        return;
    const Qt::MouseButton button = std::exchange(d_->dragButton, Qt::NoButton);
    d_->rubberBand->hide();
    const QPoint end = event->position().toPoint();
    const QPoint moved = end - d_->dragStart;
    if (std::abs(moved.x()) < dragThreshold && std::abs(moved.y()) < dragThreshold)
        return;
    if (button == Qt::RightButton) {
        emit ViewSettled();
        return;
    }

    const QCPAxis& x = *d_->plot->xAxis;
    const QCPAxis& y = *d_->plot->yAxis;
    d_->zoomFrom = {RangeOf(x), RangeOf(y)};
    if (moved.x() > 0 && moved.y() > 0) {
        d_->zoomed = true;
        d_->zoomTo = {{x.pixelToCoord(d_->dragStart.x()), x.pixelToCoord(end.x())},
                      {y.pixelToCoord(end.y()), y.pixelToCoord(d_->dragStart.y())}};
    } else {
        d_->zoomed = false;
        d_->zoomTo = d_->FullView();
    }
    d_->zoomAnimation.stop();
    if (d_->animatedZoom) {
        d_->zoomAnimation.start();
    } else {
        ShowView(d_->zoomTo);
        emit ViewSettled();
    }
}
