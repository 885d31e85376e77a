#include "app/main_form.h"

// The page 輸送特性: ρ, |R_H| and the mobilities of the run, whose charts
// keep runs, clear and answer the chart menu with the run's other charts.

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "chart/chart.h"
#include "results/charts.h"
#include "results/region_marks.h"
#include "results/transport_charts.h"

void TForm1::CreateTransportPage()
{
    TabSheet8 = new QWidget;
    PageControl1->addTab(TabSheet8, QStringLiteral("輸送特性"));
    transport_ = std::make_unique<TransportCharts>(TabSheet8);
    for (TChart* chart : transport_->Charts()) {
        charts_->AddCompanion(chart);
        connect(chart, &TChart::ContextMenuRequested, ChartMenu1, [this](QPoint at) { ChartMenu1->popup(at); });
        transportRegions_.push_back(std::make_unique<RegionMarks>(*chart));
    }
    connect(runControl_.get(), &RunControl::pointPublished, this, [this](int, const SweepPoint& point) {
        transport_->AddPoint(point);
        for (const auto& regions : transportRegions_)
            regions->AddPoint(point);
    });
    connect(Regions1, &QAction::toggled, this, [this](bool shown) {
        for (const auto& regions : transportRegions_)
            regions->SetShown(shown);
    });
}
