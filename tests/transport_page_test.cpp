#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/main_form.h"
#include "chart/chart.h"
#include "core/activation_fit.h"
#include "core/chart_readout.h"
#include "core/transport.h"
#include "core/transport_csv.h"
#include "gui_helpers.h"
#include "platform/cp932.h"
#include "platform/whole_file.h"
#include "results/charts.h"
#include "results/projector_window.h"
#include "results/transport_charts.h"
#include "sweep_fixtures.h"

namespace {

// The main window, shown, running p-type silicon (Na 1E15 at 45 meV) as fast
// as it computes.
class TransportPage : public testing::Test {
protected:
    void SetUp() override
    {
        form->Edit1->setText(QStringLiteral("39"));
        form->Edit2->setText(QStringLiteral("1E10"));
        form->Edit3->setText(QStringLiteral("45"));
        form->Edit4->setText(QStringLiteral("1E15"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->Button2->click();
        ASSERT_TRUE(WaitForRunEnd(*form));
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
    const ModelParameters params = Silicon(1e10, 1e15);
};

// The page follows the energy levels; its curves are the core's values of
// every published point, bit for bit, and the sign change of R_H is marked
// and named where the core places it, with either Hall factor.
TEST_F(TransportPage, DrawsTheCoresValuesOfEveryPointAndNamesTheSignChange)
{
    QTabWidget& tabs = *form->PageControl1;
    EXPECT_EQ(tabs.tabText(tabs.indexOf(form->TabSheet8)), QStringLiteral("輸送特性"));
    EXPECT_EQ(tabs.tabText(tabs.indexOf(form->TabSheet8) - 1), QStringLiteral("エネルギー準位"));

    const TransportCharts& view = form->TransportView();
    const std::vector<SweepPoint> points = Sweep(params);
    ASSERT_EQ(view.Resistivity->Count(), static_cast<int>(points.size()));
    std::vector<double> temperatures, coefficients;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Transport t = TransportAt(*TransportMaterialOf("1"), ChargesOfPoint(params, points[i]), HallFactor::Unity);
        // Kept in ascending 1000/T, the hottest point first; the mobilities
        // in ascending T.
        const int at = static_cast<int>(points.size() - 1 - i);
        EXPECT_EQ(view.Resistivity->YValue(at), t.rho);
        EXPECT_EQ(view.Hall->YValue(at), std::fabs(t.RH));
        EXPECT_EQ(view.Electrons->YValue(static_cast<int>(i)), t.muN);
        EXPECT_EQ(view.Holes->YValue(static_cast<int>(i)), t.muP);
        temperatures.push_back(points[i].T);
        coefficients.push_back(t.RH);
    }
    const std::vector<double> changes = HallSignChanges(temperatures, coefficients);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(view.SignChange(), changes[0]);
    EXPECT_EQ(view.Hall->MarkCount(), 1);
    EXPECT_EQ(view.HallChart->Note(), QStringLiteral("R_H の符号反転 %1 K").arg(std::lround(changes[0])));

    // The Hall factor 3π/8 draws the run again: |R_H| that much larger, ρ
    // as it was, the sign change where it was.
    const double unity = view.Hall->YValue(0);
    const double rho = view.Resistivity->YValue(0);
    view.AcousticHallFactor()->click();
    ASSERT_EQ(view.Hall->Count(), static_cast<int>(points.size()));
    EXPECT_DOUBLE_EQ(view.Hall->YValue(0), unity * 3 * std::acos(-1.0) / 8);
    EXPECT_EQ(view.Resistivity->YValue(0), rho);
    EXPECT_EQ(view.SignChange(), changes[0]);
    EXPECT_EQ(view.Hall->MarkCount(), 1);
}

// The chart menu acts on the chart the buttons show: it is kept with the
// run's other charts, fitted by the slope tool, and cleared by Escape; the
// regions shade it.
TEST_F(TransportPage, TheShownChartKeepsRunsFitsSlopesAndShowsTheRegions)
{
    TransportCharts& view = form->TransportView();
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    view.Show(1);
    EXPECT_TRUE(view.HallChart->isVisible());
    EXPECT_FALSE(view.ResistivityChart->isVisible());
    EXPECT_TRUE(form->SaveImage1->isEnabled());
    form->KeepRun1->trigger();
    for (TChart* chart : view.Charts())
        EXPECT_EQ(chart->Legend().size(), 1u) << chart->Title().toStdString();

    view.Show(0);
    TChart& rho = *view.ResistivityChart;
    // A Shift-drag from 1000/T = 2 to 4 (500 to 250 K).
    const QRect area = rho.PlotArea();
    const AxisRange range = rho.Range(ChartAxis::Bottom);
    const auto pixel = [&](double x) {
        return QPoint(area.left() + static_cast<int>((x - range.lower) / (range.upper - range.lower) * area.width()),
                      area.center().y());
    };
    QTest::mousePress(&rho, Qt::LeftButton, Qt::ShiftModifier, pixel(2));
    QTest::mouseMove(&rho, pixel(3));
    QTest::mouseMove(&rho, pixel(4));
    QTest::mouseRelease(&rho, Qt::LeftButton, Qt::ShiftModifier, pixel(4));
    EXPECT_EQ(rho.SlopeLabels().size(), 2);  // live and kept
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(rho.SlopeLabels().isEmpty());

    form->ClearKept1->trigger();
    EXPECT_TRUE(view.MobilityChart->Legend().empty());

    // The regions shade every transport chart with the carrier chart, in
    // the order of their x: along T on the mobility chart.
    form->Regions1->trigger();
    const std::vector<QString> names = form->Charts().Chart1->BandNames();
    EXPECT_EQ(rho.BandNames(), names);
    EXPECT_EQ(view.HallChart->BandNames(), names);
    EXPECT_EQ(view.MobilityChart->BandNames(), std::vector<QString>(names.rbegin(), names.rend()));
    EXPECT_EQ(rho.BandNames().size(), 3u);
}

// The mobilities stand against T with both axes logarithmic: the run's
// points at T over the decades 10, 100, 1000 K, read at T, kept at T, and
// the slope tool gives their power law's exponent there.
TEST_F(TransportPage, TheMobilityChartIsDrawnAgainstTOnDecadesAndFitsPowerLaws)
{
    TransportCharts& view = form->TransportView();
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    view.Show(2);
    TChart& mobility = *view.MobilityChart;
    mobility.Repaint();
    EXPECT_EQ(mobility.AxisTitle(ChartAxis::Bottom), QStringLiteral("T (K)"));
    EXPECT_EQ(mobility.Range(ChartAxis::Bottom), (AxisRange{10, 1000}));
    EXPECT_EQ(mobility.Labels(ChartAxis::Bottom), (QStringList{"10", "100", "1000"}));
    const std::vector<SweepPoint> points = Sweep(params);
    std::vector<CurvePoint> electrons;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(view.Electrons->XValue(static_cast<int>(i)), points[i].T);
        electrons.push_back({points[i].T, view.Electrons->YValue(static_cast<int>(i))});
    }

    const QRect area = mobility.PlotArea();
    const auto pixel = [&](double T) {
        const double along = AxisFraction(T, mobility.Range(ChartAxis::Bottom), true);
        return QPoint(area.left() + static_cast<int>(std::lround(along * area.width())), area.center().y());
    };
    QTest::mouseMove(&mobility, pixel(300));
    const QStringList heading = mobility.ReadoutLines().mid(0, 2);
    EXPECT_EQ(heading, (QStringList{"T = 300 K", "1000/T = 3.333 K^-1"}));

    form->KeepRun1->trigger();
    const std::vector<std::vector<QPointF>> shown = mobility.ShownValues();
    ASSERT_EQ(shown.size(), 4u);  // μn, μp live and kept
    for (const std::vector<QPointF>& curve : shown)
        EXPECT_EQ(curve.front().x(), 10);

    // A Shift-drag from 195 to 405 K fits 200 to 400 K on every curve.
    QTest::mousePress(&mobility, Qt::LeftButton, Qt::ShiftModifier, pixel(195));
    QTest::mouseMove(&mobility, pixel(300));
    QTest::mouseMove(&mobility, pixel(405));
    QTest::mouseRelease(&mobility, Qt::LeftButton, Qt::ShiftModifier, pixel(405));
    const QStringList labels = mobility.SlopeLabels();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels.front().toStdString(), PowerLawLabel(*FitPowerLaw(electrons, 195, 405), electrons));
    EXPECT_TRUE(labels.front().endsWith(QStringLiteral("（T 200–400 K, 21 点）")));
}

// Measured ρ, R_H and μ_H go each onto its transport chart as markers of
// the data set's colour, R_H as |R_H|, and leave with the kept runs; the
// file menu saves the run's transport CSV in code page 932.
TEST_F(TransportPage, DrawsMeasuredTransportColumnsAndSavesTheCsv)
{
    QTemporaryDir folder;
    const QString measured = folder.filePath(QStringLiteral("hall.csv"));
    WriteWholeFile(measured, "T,rho,RH,muH\n400,2.5,-4e3,1600\n200,13,2.5e4,1900\n");
    ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->Measured1->trigger(); },
                                         [&](QFileDialog& dialog) { Choose(dialog, measured); }));
    const TransportCharts& view = form->TransportView();
    const struct {
        TChart* chart;
        QString legend;
        std::vector<QPointF> points;
    } cases[] = {
        {view.ResistivityChart, QStringLiteral("hall.csv"), {{2.5, 2.5}, {5, 13}}},
        {view.HallChart, QStringLiteral("hall.csv"), {{2.5, 4e3}, {5, 2.5e4}}},
        {view.MobilityChart, QStringLiteral("hall.csv μ_H"), {{200, 1900}, {400, 1600}}},  // at T
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart->Title().toStdString());
        EXPECT_EQ(c.chart->MarkerCurveCount(), 1);
        const std::vector<std::vector<QPointF>> shown = c.chart->ShownValues();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.points), shown.end());
        const std::vector<TChart::LegendEntry> legend = c.chart->Legend();
        ASSERT_FALSE(legend.empty());
        EXPECT_EQ(legend.back().name, c.legend);
    }
    EXPECT_EQ(form->Charts().Chart1->MarkerCurveCount(), 0);
    form->ClearKept1->trigger();
    for (TChart* chart : view.Charts())
        EXPECT_EQ(chart->MarkerCurveCount(), 0) << chart->Title().toStdString();

    ASSERT_TRUE(form->SaveTransport1->isEnabled());
    EXPECT_EQ(form->File1->actions().indexOf(form->SaveTransport1), form->File1->actions().indexOf(form->Save1) + 1);
    const QString saved = folder.filePath(QStringLiteral("transport"));
    ASSERT_TRUE(AnswerModal<QFileDialog>([&] { form->SaveTransport1->trigger(); },
                                         [&](QFileDialog& dialog) { Choose(dialog, saved); }));
    QFile csv(saved + QStringLiteral(".csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = FromCp932(csv.readAll());
    EXPECT_EQ(text.toStdString(), TransportCsvText(*TransportMaterialOf("1"), params, Sweep(params), HallFactor::Unity));
}

// F11 lends the chart shown to the projector window; Escape gives it back
// to its place, shown, and the buttons still choose.
TEST_F(TransportPage, TheProjectorTakesTheShownChartAndGivesItBack)
{
    TransportCharts& view = form->TransportView();
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    view.Show(2);
    TChart& mobility = *view.MobilityChart;
    const QRect place = mobility.geometry();
    form->Projector1->trigger();
    ProjectorWindow* projector = form->Projector();
    ASSERT_TRUE(projector);
    EXPECT_EQ(projector->Chart(), &mobility);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(projector));
    QTest::keyClick(projector, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return form->Projector() == nullptr; }, 5000));
    EXPECT_EQ(mobility.parentWidget(), form->TabSheet8.get());
    EXPECT_EQ(mobility.geometry(), place);
    EXPECT_TRUE(mobility.isVisible());
    view.Show(0);
    EXPECT_FALSE(mobility.isVisible());
    EXPECT_TRUE(view.ResistivityChart->isVisible());
}

}  // namespace
