#include "results/charts.h"

#include <algorithm>

#include "app/controls.h"
#include "core/carrier_model.h"
#include "results/chart.h"

namespace {

// The kept runs' colours: neither the live curves' red nor their green,
// apart in hue and in lightness, and dark enough to print.
const QColor keptPalette[RunCharts::MaxKeptRuns] = {
    QColor(0, 114, 178),    // blue
    QColor(230, 159, 0),    // orange
    Qt::black,
    QColor(204, 121, 167),  // reddish purple
    QColor(86, 180, 233),   // sky blue
    QColor(117, 80, 173),   // violet
};

QFont ChartFont()
{
    return FontOf(QStringLiteral("ＭＳ Ｐ明朝"), 12);
}

TChart* PlaceChart(QWidget* page, int left, int top, int width, int height, const QString& title,
                   const QString& leftAxisTitle)
{
    auto* chart = new TChart(page, left, top, width, height, title);
    chart->SetTitleStyle(ChartFont(), Qt::black);
    chart->SetAxisFont(ChartFont());
    chart->SetAxisTitle(ChartAxis::Bottom, QStringLiteral("1000/T (K)"));
    chart->SetAxisTitle(ChartAxis::Left, leftAxisTitle);
    return chart;
}

}  // namespace

RunCharts::RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage)
{
    Chart1 = PlaceChart(carrierPage, 0, 0, 393, 393, QStringLiteral("半導体の温度依存性"),
                        QStringLiteral("n(T) & p(T) (cm^-3)"));
    // The carrier chart keeps the default title type, in blue.
    Chart1->SetTitleStyle(Chart1->font(), Qt::blue);
    Chart1->SetLeftAxisDecades();
    Chart1->SetAnimatedZoom(true);
    Series1 = Chart1->AddSeries(Qt::red, QStringLiteral("n"), QStringLiteral("cm^-3"));
    Series4 = Chart1->AddSeries(Qt::darkGreen, QStringLiteral("p"), QStringLiteral("cm^-3"));
    // The legends stand where the curves of a run leave room: below the
    // carriers frozen out, between the Fermi levels of n-type and intrinsic
    // samples, under the band gap at low temperatures.
    Chart1->SetLegendCorner(Qt::AlignBottom | Qt::AlignRight);

    Chart2 = PlaceChart(fermiLevelPage, 0, 0, 401, 393, QStringLiteral("フェルミ準位の温度依存性"),
                        QStringLiteral("フェルミ準位（eV）"));
    Chart2->SetLeftAxisTenths(0);  // from 0 eV whatever the run
    Series2 = Chart2->AddSeries(Qt::red, QStringLiteral("EF"), QStringLiteral("eV"));
    Chart2->SetLegendCorner(Qt::AlignTop | Qt::AlignRight, 50);

    Chart3 = PlaceChart(bandGapPage, 8, 8, 401, 377, QStringLiteral("バンドギャップの温度依存性"),
                        QStringLiteral("バンドギャップ（eV)"));
    Chart3->SetLeftAxisTenths(std::nullopt);
    Series3 = Chart3->AddSeries(Qt::red, QStringLiteral("Eg"), QStringLiteral("eV"));
    Chart3->SetLegendCorner(Qt::AlignBottom | Qt::AlignRight);
}

void RunCharts::Clear()
{
    for (TChartSeries* series : {Series1, Series4, Series2, Series3})
        series->Clear();
    for (TChart* chart : {Chart1, Chart2, Chart3})
        chart->ResetView();
}

void RunCharts::AddPoint(const SweepPoint& point)
{
    const double x = 1000 / point.T;
    Series2->AddXY(x, point.EF);
    Series1->AddXY(x, point.n);
    Series4->AddXY(x, point.p);
    Series3->AddXY(x, point.Eg);
}

void RunCharts::KeepRun(const QString& name)
{
    if (KeptRunCount() == MaxKeptRuns) {
        for (TChart* chart : {Chart1, Chart2, Chart3})
            chart->RemoveOldestKept();
        keptColors_.pop_front();
    }
    int color = 0;
    while (std::find(keptColors_.begin(), keptColors_.end(), color) != keptColors_.end())
        ++color;
    for (TChart* chart : {Chart1, Chart2, Chart3})
        chart->KeepCurves(name, keptPalette[color]);
    keptColors_.push_back(color);
}

void RunCharts::RemoveKeptRuns()
{
    for (TChart* chart : {Chart1, Chart2, Chart3})
        chart->RemoveAllKept();
    keptColors_.clear();
}

int RunCharts::KeptRunCount() const
{
    return static_cast<int>(keptColors_.size());
}
