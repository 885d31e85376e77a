#include "results/charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/carrier_model.h"
#include "app/controls.h"

namespace {

QFont ChartFont()
{
    return FontOf(QStringLiteral("ＭＳ Ｐ明朝"), 12);
}

QChartView* PlaceChart(QWidget* page, int left, int top, int width, int height, const QString& title)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setPlotAreaBackgroundVisible(false);  // the back wall is not painted
    chart->setTitle(title);
    chart->setTitleFont(ChartFont());
    auto* view = new QChartView(chart, page);
    view->setGeometry(left, top, width, height);
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::RectangleRubberBand);  // zoom with the mouse
    return view;
}

template <class Axis>
Axis* AddAxis(QChartView* view, Qt::Alignment side, const QString& title)
{
    auto* axis = new Axis;
    axis->setTitleText(title);
    axis->setTitleFont(ChartFont());
    axis->setLabelsFont(ChartFont());
    axis->setLabelsColor(Qt::black);
    view->chart()->addAxis(axis, side);
    return axis;
}

QValueAxis* AddTemperatureAxis(QChartView* view)
{
    auto* axis = AddAxis<QValueAxis>(view, Qt::AlignBottom, QStringLiteral("1000/T (K)"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(20);
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

// A linear energy axis labelled every 0.1 eV with one decimal place.
QValueAxis* AddEnergyAxis(QChartView* view, const QString& title)
{
    auto* axis = AddAxis<QValueAxis>(view, Qt::AlignLeft, title);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(0.1);
    axis->setLabelFormat(QStringLiteral("%.1f"));
    return axis;
}

QLineSeries* AddSeries(QChartView* view, const QColor& color)
{
    auto* series = new QLineSeries;
    series->setColor(color);
    QChart* chart = view->chart();
    chart->addSeries(series);
    for (QAbstractAxis* axis : chart->axes())
        series->attachAxis(axis);
    return series;
}

// The finite values of some series along one direction.
struct Range {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    bool Empty() const { return min > max; }
};

Range RangeOf(std::initializer_list<const QLineSeries*> series, Qt::Orientation direction, bool positiveOnly)
{
    Range range;
    for (const QLineSeries* s : series) {
        for (const QPointF& point : s->points()) {
            const double value = direction == Qt::Horizontal ? point.x() : point.y();
            if (!std::isfinite(value) || (positiveOnly && value <= 0))
                continue;
            range.min = std::min(range.min, value);
            range.max = std::max(range.max, value);
        }
    }
    return range;
}

// Fits a linear axis to the range, widening a range of one value.
void FitLinear(QAbstractAxis* axis, Range range)
{
    if (range.Empty())
        return;
    if (range.min == range.max)
        range = {range.min - 0.5, range.max + 0.5};
    axis->setRange(range.min, range.max);
}

// Fits the logarithmic density axis. Below 1 cm^-3 a density means nothing
// physical (minority carriers fall to 1E-280 and less at the lowest
// temperatures), so the axis stops there and such points are clipped. A
// label marks every decade while there is room for one, else every second,
// third… decade, so that no label has to be cut short.
void FitDensities(QLogValueAxis* axis, Range range)
{
    if (range.Empty())
        return;
    const double lowest = std::max(range.min, 1.0);
    const double min = lowest < range.max ? lowest : range.max / 10;
    const double max = range.max > lowest ? range.max : lowest * 10;
    constexpr double labelledDecades = 8;
    const double decadesPerLabel = std::max(1.0, std::ceil(std::log10(max / min) / labelledDecades));
    axis->setBase(std::pow(10.0, decadesPerLabel));
    axis->setRange(min, max);
}

// A density as the logarithmic axis can take it. The chart library drops a
// whole curve that holds a density of 0 (carriers frozen out at the lowest
// temperatures), so such a density becomes the smallest positive double,
// which lies far below the axis and is clipped like any tiny density.
double PlottableDensity(double density)
{
    return density > 0 ? density : std::numeric_limits<double>::denorm_min();
}

QAbstractAxis* Axis(const QChartView* view, Qt::Orientation direction)
{
    return view->chart()->axes(direction).front();
}

}  // namespace

RunCharts::RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage)
{
    Chart1 = PlaceChart(carrierPage, 0, 0, 393, 393, QStringLiteral("半導体の温度依存性"));
    Chart1->chart()->setTitleFont(QFont());  // the carrier chart keeps the default title type, in blue
    Chart1->chart()->setTitleBrush(Qt::blue);
    AddTemperatureAxis(Chart1);
    auto* densityAxis = AddAxis<QLogValueAxis>(Chart1, Qt::AlignLeft, QStringLiteral("n(T) & p(T) (cm^-3)"));
    densityAxis->setBase(10);
    densityAxis->setLabelFormat(QStringLiteral("%.0e"));
    Series1 = AddSeries(Chart1, Qt::red);
    Series4 = AddSeries(Chart1, Qt::darkGreen);

    Chart2 = PlaceChart(fermiLevelPage, 0, 0, 401, 393, QStringLiteral("フェルミ準位の温度依存性"));
    AddTemperatureAxis(Chart2);
    AddEnergyAxis(Chart2, QStringLiteral("フェルミ準位（eV）"))->setMin(0);
    Series2 = AddSeries(Chart2, Qt::red);

    Chart3 = PlaceChart(bandGapPage, 8, 8, 401, 377, QStringLiteral("バンドギャップの温度依存性"));
    AddTemperatureAxis(Chart3);
    AddEnergyAxis(Chart3, QStringLiteral("バンドギャップ（eV)"));
    Series3 = AddSeries(Chart3, Qt::red);
}

void RunCharts::Clear()
{
    for (QLineSeries* series : {Series1, Series4, Series2, Series3})
        series->clear();
}

void RunCharts::AddPoint(const SweepPoint& point)
{
    const double x = 1000 / point.T;
    Series2->insert(0, QPointF(x, point.EF));
    Series1->insert(0, QPointF(x, PlottableDensity(point.n)));
    Series4->insert(0, QPointF(x, PlottableDensity(point.p)));
    Series3->insert(0, QPointF(x, point.Eg));

    FitLinear(Axis(Chart1, Qt::Horizontal), RangeOf({Series1, Series4}, Qt::Horizontal, false));
    FitDensities(static_cast<QLogValueAxis*>(Axis(Chart1, Qt::Vertical)), RangeOf({Series1, Series4}, Qt::Vertical, true));
    FitLinear(Axis(Chart2, Qt::Horizontal), RangeOf({Series2}, Qt::Horizontal, false));
    // The Fermi level's axis starts at 0 eV whatever the run.
    Range fermiLevels = RangeOf({Series2}, Qt::Vertical, false);
    fermiLevels.min = 0;
    FitLinear(Axis(Chart2, Qt::Vertical), fermiLevels);
    FitLinear(Axis(Chart3, Qt::Horizontal), RangeOf({Series3}, Qt::Horizontal, false));
    FitLinear(Axis(Chart3, Qt::Vertical), RangeOf({Series3}, Qt::Vertical, false));
}

void RunCharts::SetLineVisible(QLineSeries* series, bool visible)
{
    QPen pen = series->pen();
    pen.setStyle(visible ? Qt::SolidLine : Qt::NoPen);
    series->setPen(pen);
}

QString RunCharts::Title(const QChartView* chart)
{
    return chart->chart()->title();
}

void RunCharts::SetTitle(QChartView* chart, const QString& title)
{
    chart->chart()->setTitle(title);
}

QString RunCharts::LeftAxisTitle(const QChartView* chart)
{
    return Axis(chart, Qt::Vertical)->titleText();
}

void RunCharts::SetLeftAxisTitle(QChartView* chart, const QString& title)
{
    Axis(chart, Qt::Vertical)->setTitleText(title);
}
