/*
 * Adds the sixth result page, 輸送特性, built from TransportCharts. Each of its charts joins charts_
 * as a companion, opens the chart menu on request and carries its own RegionMarks. The measured ρ,
 * R_H and μ_H sets are routed to its three charts. Every published run point feeds both the charts
 * and the region marks, and the CSV save command is enabled only while the page has values.
 */
#include "app/main_form.h"

// The page 輸送特性: ρ, |R_H| and the mobilities of the run, whose charts
// keep runs, clear, draw measured ρ, R_H and μ_H and answer the chart menu
// with the run's other charts; and the command that saves the run's
// transport quantities as CSV.

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "chart/chart.h"
#include "core/measured_data.h"
#include "files/transport_file.h"
#include "platform/application.h"
#include "platform/file_dialog.h"
#include "results/charts.h"
#include "results/region_marks.h"
#include "results/transport_charts.h"

void TForm1::CreateTransportPage()
{
    TabSheet8 = new QWidget;
    PageControl1->addTab(TabSheet8, QStringLiteral("輸送特性"));
    transport_ = std::make_unique<TransportCharts>(TabSheet8);
    // Each transport chart gets its own RegionMarks, so transportRegions_ stays one entry per
    // chart.
    for (TChart* chart : transport_->Charts()) {
        charts_->AddCompanion(chart);
        connect(chart, &TChart::ContextMenuRequested, ChartMenu1, [this](QPoint at) { ChartMenu1->popup(at); });
        transportRegions_.push_back(std::make_unique<RegionMarks>(*chart));
    }
    charts_->SetMeasuredChart(MeasuredQuantity::rho, transport_->ResistivityChart);
    charts_->SetMeasuredChart(MeasuredQuantity::RH, transport_->HallChart);
    charts_->SetMeasuredChart(MeasuredQuantity::muH, transport_->MobilityChart);
    // This is a second pointPublished connection. Qt calls slots in connection order, so it runs
    // after ShowPoint, which was connected in CreateRunButtons.
    connect(runControl_.get(), &RunControl::pointPublished, this, [this](int, const SweepPoint& point) {
        transport_->AddPoint(point);
        for (const auto& regions : transportRegions_)
            regions->AddPoint(point);
    });
    SaveTransport1 = new QAction(QStringLiteral("輸送特性を CSV で保存(&T)..."), File1);
    File1->insertAction(Close1, SaveTransport1);
    ConnectHandler(SaveTransport1, &QAction::triggered, this, &TForm1::SaveTransport1Click);
    transportDialog_ = std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Save,
                                                     QStringLiteral("CSV形式(*.csv)|*.csv"));
    SaveDialog3 = transportDialog_.get();
    // HasValues is re-read on each point and each state change, and once here, so the command's
    // first state matches the page before any run.
    const auto enableSave = [this] { SaveTransport1->setEnabled(transport_->HasValues()); };
    connect(runControl_.get(), &RunControl::pointPublished, this, enableSave);
    connect(runControl_.get(), &RunControl::stateChanged, this, enableSave);
    enableSave();
    // The single Regions1 toggle shows or hides the marks on all transport charts together.
    connect(Regions1, &QAction::toggled, this, [this](bool shown) {
        for (const auto& regions : transportRegions_)
            regions->SetShown(shown);
    });
}

// A cancelled dialog writes nothing. Otherwise ".csv" is appended to a name that lacks it, and the
// page's CSV text is written.
void TForm1::SaveTransport1Click()
{
    if (!SaveDialog3->Execute())
        return;
    WriteTransportFile(WithExtension(SaveDialog3->FileName, QStringLiteral(".csv")), transport_->CsvText());
}
