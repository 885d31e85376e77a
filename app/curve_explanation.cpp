#include "app/main_form.h"

// What explains the curves: the energy levels at a chosen temperature on a
// page of their own, the carriers' regions shaded on the carrier chart,
// measured data beside the model and the chart in a window for the
// projector. The commands stand in the chart menu; the slope tool needs
// none, but Escape removes its lines.

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>

#include "files/measured_file.h"
#include "platform/application.h"
#include "platform/file_dialog.h"
#include "chart/chart.h"
#include "results/charts.h"
#include "results/energy_page.h"
#include "results/projector_window.h"
#include "results/region_marks.h"

void TForm1::CreateExplanation()
{
    TabSheet7 = new QWidget;
    PageControl1->addTab(TabSheet7, QStringLiteral("エネルギー準位"));
    energyPage_ = new EnergyLevelsPage(TabSheet7);
    regionMarks_ = std::make_unique<RegionMarks>(*charts_->Chart1);
    connect(runControl_.get(), &RunControl::pointPublished, this, [this](int, const SweepPoint& point) {
        energyPage_->AddPoint(point);
        regionMarks_->AddPoint(point);
    });
    for (TChart* chart : {charts_->Chart1, charts_->Chart2, charts_->Chart3})
        connect(chart, &TChart::Clicked, energyPage_, [this](double x) { energyPage_->ChooseTemperature(1000 / x); });

    // The chart menu is also the charts' context menu.
    ChartMenu1->addSeparator();
    Regions1 = ChartMenu1->addAction(QStringLiteral("領域を表示(&B)"));
    Regions1->setCheckable(true);
    Regions1->setShortcut(Qt::CTRL | Qt::Key_B);
    connect(Regions1, &QAction::toggled, this, [this](bool shown) { regionMarks_->SetShown(shown); });
    Measured1 = ChartMenu1->addAction(QStringLiteral("測定データを重ねる..."));
    Measured1->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    ConnectHandler(Measured1, &QAction::triggered, this, &TForm1::Measured1Click);
    Projector1 = ChartMenu1->addAction(QStringLiteral("拡大表示"));
    Projector1->setShortcut(Qt::Key_F11);
    ConnectHandler(Projector1, &QAction::triggered, this, &TForm1::Projector1Click);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Projector1->setEnabled(PictureShown()); });

    auto* clearSlopes = new QShortcut(Qt::Key_Escape, this);
    connect(clearSlopes, &QShortcut::activated, this, [this] {
        for (TChart* chart : charts_->AllCharts())
            chart->ClearSlopeLines();
    });

    measuredDialog_ = std::make_unique<TFileDialog>(
        this, TFileDialog::Purpose::Open,
        QStringLiteral("測定データ(*.csv;*.txt)|*.csv *.txt|すべてのファイル(*.*)|*"));
    OpenDialog2 = measuredDialog_.get();
}

void TForm1::StartExplanation(const ModelParameters& params, NeutralityModel model)
{
    energyPage_->Start(params, StatisticsOf(model));
    regionMarks_->Start(params, StatisticsOf(model));
    for (const auto& regions : transportRegions_)
        regions->Start(params, StatisticsOf(model));
}

void TForm1::Measured1Click()
{
    if (!OpenDialog2->Execute())
        return;
    const MeasuredData data = ReadMeasuredFile(OpenDialog2->FileName);
    charts_->AddMeasured(QFileInfo(OpenDialog2->FileName).fileName(), data);
    EnableChartCommands();
}

void TForm1::Projector1Click()
{
    TChart* chart = CurrentChart();
    if (!PictureShown())
        return;
    // A view shows in one place at a time: a window open already gives its
    // view back first.
    delete projector_;
    projector_ = chart ? new ProjectorWindow(*chart, this) : new ProjectorWindow(*energyPage_, this);
    projector_->show();
}

ProjectorWindow* TForm1::Projector() const
{
    return static_cast<ProjectorWindow*>(projector_.data());
}
