#include "results/charts.h"

#include "controls/controls.h"
#include "core/carrier_model.h"
#include "results/chart.h"

namespace {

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

TChart* PlaceCarrierChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 0, 0, 393, 393, QStringLiteral("半導体の温度依存性"),
                               QStringLiteral("n(T) & p(T) (cm^-3)"));
    // The carrier chart keeps the default title type, in blue.
    chart->SetTitleStyle(chart->font(), Qt::blue);
    chart->SetLeftAxisDecades();
    chart->SetAnimatedZoom(true);
    return chart;
}

TChart* PlaceFermiLevelChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 0, 0, 401, 393, QStringLiteral("フェルミ準位の温度依存性"),
                               QStringLiteral("フェルミ準位（eV）"));
    chart->SetLeftAxisTenths(0);  // from 0 eV whatever the run
    return chart;
}

TChart* PlaceBandGapChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 8, 8, 401, 377, QStringLiteral("バンドギャップの温度依存性"),
                               QStringLiteral("バンドギャップ（eV)"));
    chart->SetLeftAxisTenths(std::nullopt);
    return chart;
}

}  // namespace

RunCharts::RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage)
    : Chart1(PlaceCarrierChart(carrierPage)),
      Series1(Chart1->AddSeries(Qt::red)),
      Series4(Chart1->AddSeries(Qt::darkGreen)),
      Chart2(PlaceFermiLevelChart(fermiLevelPage)),
      Series2(Chart2->AddSeries(Qt::red)),
      Chart3(PlaceBandGapChart(bandGapPage)),
      Series3(Chart3->AddSeries(Qt::red))
{
}

void RunCharts::Clear() const
{
    for (TChartSeries* series : {Series1, Series4, Series2, Series3})
        series->Clear();
}

void RunCharts::AddPoint(const SweepPoint& point) const
{
    const double x = 1000 / point.T;
    Series2->AddXY(x, point.EF);
    Series1->AddXY(x, point.n);
    Series4->AddXY(x, point.p);
    Series3->AddXY(x, point.Eg);
}
