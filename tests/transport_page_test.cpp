#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>

#include "app/main_form.h"
#include "chart/chart.h"
#include "core/transport.h"
#include "gui_helpers.h"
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
        // Kept in ascending 1000/T: the hottest point first.
        const int at = static_cast<int>(points.size() - 1 - i);
        EXPECT_EQ(view.Resistivity->YValue(at), t.rho);
        EXPECT_EQ(view.Hall->YValue(at), std::fabs(t.RH));
        EXPECT_EQ(view.Electrons->YValue(at), t.muN);
        EXPECT_EQ(view.Holes->YValue(at), t.muP);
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

    // The regions shade every transport chart with the carrier chart.
    form->Regions1->trigger();
    for (TChart* chart : view.Charts())
        EXPECT_EQ(chart->BandNames(), form->Charts().Chart1->BandNames()) << chart->Title().toStdString();
    EXPECT_EQ(rho.BandNames().size(), 3u);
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
