#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "app/main_form.h"
#include "core/exact_neutrality.h"
#include "core/neutrality_model.h"
#include "core/number_text.h"
#include "gui_helpers.h"
#include "chart/chart.h"
#include "results/charts.h"
#include "sweep_fixtures.h"

namespace {

// The main window with silicon and the dopant levels of デフォルト値, runs
// as fast as they compute.
class CalculationMenu : public testing::Test {
protected:
    void SetUp() override
    {
        form->Edit1->setText(QStringLiteral("39"));
        form->Edit3->setText(QStringLiteral("45"));
        form->Edit4->setText(QStringLiteral("1E10"));
        form->show();
    }

    void Run(const char* Nd)
    {
        form->Edit2->setText(QString::fromUtf8(Nd));
        form->Button2->click();
        ASSERT_TRUE(WaitForRunEnd(*form));
    }

    // The name the last run is kept under.
    QString KeptName()
    {
        form->KeepRun1->trigger();
        return form->Charts().Chart1->Legend().back().name;
    }

    // The points of the last run as the charts hold them, from 10 K up.
    std::vector<SweepPoint> Charted() const
    {
        const RunCharts& charts = form->Charts();
        std::vector<SweepPoint> points;
        for (int i = charts.Series1->Count() - 1; i >= 0; --i)
            points.push_back({1000 / charts.Series1->XValue(i), charts.Series1->YValue(i), charts.Series4->YValue(i),
                              charts.Series2->YValue(i), charts.Series3->YValue(i)});
        return points;
    }

    // What the model computes for the 100 temperatures of a run.
    static std::vector<SweepPoint> Computed(NeutralityModel model, const ModelParameters& params)
    {
        std::vector<SweepPoint> points;
        CarrierState state{};
        for (double T = 10; T <= 1000; T = T + 10)
            points.push_back(SolveNeutrality(model, params, T, state));
        return points;
    }

    static void ExpectSame(const std::vector<SweepPoint>& charted, const std::vector<SweepPoint>& expected)
    {
        ASSERT_EQ(charted.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(charted[i].n, expected[i].n) << expected[i].T;
            EXPECT_EQ(charted[i].p, expected[i].p) << expected[i].T;
            EXPECT_EQ(charted[i].EF, expected[i].EF) << expected[i].T;
            EXPECT_EQ(charted[i].Eg, expected[i].Eg) << expected[i].T;
        }
    }

    // The readout of `chart`, on its page, with the pointer at x = 1000/T.
    QStringList ReadoutAt(TChart& chart, double x)
    {
        form->PageControl1->setCurrentWidget(chart.parentWidget());
        chart.Repaint();  // the axes of a chart just shown are fitted when it is drawn
        const QRect area = chart.PlotArea();
        const AxisRange range = chart.Range(ChartAxis::Bottom);
        const int column = area.left() + static_cast<int>((x - range.lower) / (range.upper - range.lower) * area.width());
        QTest::mouseMove(&chart, {column, area.center().y()});
        return chart.ReadoutLines();
    }

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

TEST_F(CalculationMenu, StandsBetweenTheChartMenuAndHelpWithThreeExclusiveChoicesTheSearchFirst)
{
    QStringList menus;
    for (const QAction* menu : form->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"ファイル(&F)", "編集(&E)", "グラフ(&G)", "計算(&C)", "ヘルプ(&H)"}));

    QStringList items;
    for (const QAction* item : form->Calculation1->actions())
        items << item->text();
    EXPECT_EQ(items, QStringList({"標準の探索", "厳密解（ボルツマン統計）", "厳密解（フェルミ・ディラック統計）"}));
    EXPECT_TRUE(form->StandardSearch1->isChecked());
    EXPECT_EQ(form->ChosenModel(), NeutralityModel::StandardSearch);

    // Choosing one clears the others, whichever it was.
    for (QAction* chosen : {form->ExactFermiDirac1.get(), form->ExactBoltzmann1.get(), form->StandardSearch1.get()}) {
        chosen->trigger();
        for (QAction* item : form->Calculation1->actions())
            EXPECT_EQ(item->isChecked(), item == chosen) << item->text().toStdString();
    }
}

TEST_F(CalculationMenu, TheStandardSearchRunsBitForBitAsTheSearchAlone)
{
    Run("1E16");
    ExpectSame(Charted(), Sweep(Silicon(1e16, 1e10)));
    EXPECT_EQ(KeptName(), QStringLiteral("Si Nd=1E16 Na=1E10"));
    EXPECT_EQ(form->Charts().Chart1->Note(), QStringLiteral("計算: 標準の探索"));
}

// The choice takes effect at the next run, and stays through runs and the
// opening of a parameter file, which starts a run of its own.
TEST_F(CalculationMenu, TheChoiceAppliesFromTheNextRunAndStaysThroughRunsAndOpens)
{
    const ModelParameters doped = Silicon(1e19, 1e10);
    form->ExactFermiDirac1->trigger();
    EXPECT_TRUE(form->Charts().Chart1->Note().isEmpty());
    Run("1E19");
    ExpectSame(Charted(), Computed(NeutralityModel::ExactFermiDirac, doped));
    EXPECT_EQ(KeptName(), QStringLiteral("Si Nd=1E19 Na=1E10 FD"));
    for (const TChart* chart : {form->Charts().Chart1, form->Charts().Chart2})
        EXPECT_EQ(chart->Note(), QStringLiteral("計算: 厳密解（フェルミ・ディラック統計）"));
    EXPECT_TRUE(form->Charts().Chart3->Note().isEmpty());

    // Chosen during a run, a model waits for the next one.
    form->Edit2->setText(QStringLiteral("1E19"));
    ASSERT_TRUE(StartAndPauseAt(*form, 5));
    form->ExactBoltzmann1->trigger();
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    ExpectSame(Charted(), Computed(NeutralityModel::ExactFermiDirac, doped));
    Run("1E19");
    ExpectSame(Charted(), Computed(NeutralityModel::ExactBoltzmann, doped));
    EXPECT_EQ(KeptName(), QStringLiteral("Si Nd=1E19 Na=1E10 MB"));

    // Saved and opened again: the opened file's run uses the model chosen.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AnswerModal<QFileDialog>([&] { form->Save1->trigger(); },
                             [&](QFileDialog& dialog) { Choose(dialog, folder.filePath(QStringLiteral("doped"))); });
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("doped.txt"))));
    form->Edit2->setText(QStringLiteral("1E16"));
    AnswerModal<QFileDialog>([&] { form->Open1->trigger(); },
                             [&](QFileDialog& dialog) { Choose(dialog, folder.filePath(QStringLiteral("doped.txt"))); });
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("1E19"));
    EXPECT_TRUE(form->ExactBoltzmann1->isChecked());
    ExpectSame(Charted(), Computed(NeutralityModel::ExactBoltzmann, doped));
}

// Degenerate points are marked on the carrier and Fermi-level charts, the
// carriers whose band edge the level lies near; the readout says 縮退, for
// a Boltzmann model with the warning that its statistics do not hold.
TEST_F(CalculationMenu, DegeneratePointsAreMarkedAndTheReadoutSaysSo)
{
    const struct {
        QAction* choice;
        NeutralityModel model;
        const char* note;
    } cases[] = {
        {form->ExactFermiDirac1, NeutralityModel::ExactFermiDirac, "縮退"},
        {form->ExactBoltzmann1, NeutralityModel::ExactBoltzmann, "縮退（ボルツマン統計の適用範囲外）"},
        {form->StandardSearch1, NeutralityModel::StandardSearch, "縮退（ボルツマン統計の適用範囲外）"},
    };
    const RunCharts& charts = form->Charts();
    for (const auto& c : cases) {
        SCOPED_TRACE(ModelName(c.model));
        c.choice->trigger();
        Run("1E19");
        int electrons = 0;
        int any = 0;
        for (const SweepPoint& point : Computed(c.model, Silicon(1e19, 1e10))) {
            electrons += DegeneracyOf(point).electrons;
            any += DegeneracyOf(point).Any();
        }
        EXPECT_GT(electrons, 10);
        EXPECT_EQ(charts.Series1->MarkCount(), electrons);
        EXPECT_EQ(charts.Series4->MarkCount(), any - electrons);
        EXPECT_EQ(charts.Series2->MarkCount(), any);
        EXPECT_EQ(charts.Series3->MarkCount(), 0);

        // 100 K is degenerate, 20 K is not.
        const SweepPoint at100 = Computed(c.model, Silicon(1e19, 1e10))[9];
        const QString n100 = QStringLiteral("n = %1 cm^-3 %2")
                                 .arg(QString::fromStdString(GeneralFloatText(at100.n, 4)), QString::fromUtf8(c.note));
        EXPECT_EQ(ReadoutAt(*charts.Chart1, 10).value(2), n100);
        EXPECT_FALSE(ReadoutAt(*charts.Chart1, 10).value(3).contains(QStringLiteral("縮退")));
        EXPECT_TRUE(ReadoutAt(*charts.Chart2, 10).value(2).endsWith(QString::fromUtf8(c.note)));
        EXPECT_FALSE(ReadoutAt(*charts.Chart1, 50).value(2).contains(QStringLiteral("縮退")));
    }

    // Kept, the marks stay with the curves and read as they did; a new run
    // of a non-degenerate sample has none of its own.
    form->KeepRun1->trigger();
    Run("1E14");
    EXPECT_EQ(charts.Series1->MarkCount(), 0);
    const QStringList read = ReadoutAt(*charts.Chart1, 10);
    ASSERT_EQ(read.size(), 6);
    EXPECT_FALSE(read[2].contains(QStringLiteral("縮退")));
    EXPECT_TRUE(read[4].endsWith(QStringLiteral("縮退（ボルツマン統計の適用範囲外）")));
    EXPECT_EQ(charts.Chart1->Legend().front().name, QStringLiteral("Si Nd=1E19 Na=1E10"));
}

// The legend of kept runs stands clear of the model's name, which the
// carrier chart writes where its legend would stand first.
TEST_F(CalculationMenu, TheLegendStandsClearOfTheModelsName)
{
    form->ExactFermiDirac1->trigger();
    for (const char* Nd : {"1E14", "1E19"}) {
        Run(Nd);
        form->KeepRun1->trigger();
        for (TChart* chart : {form->Charts().Chart1, form->Charts().Chart2}) {
            form->PageControl1->setCurrentWidget(chart->parentWidget());
            chart->Repaint();
            ASSERT_FALSE(chart->LegendArea().isEmpty()) << Nd;
            ASSERT_FALSE(chart->NoteArea().isEmpty()) << Nd;
            EXPECT_FALSE(chart->LegendArea().intersects(chart->NoteArea())) << Nd;
        }
    }
}

// Where the exact model cannot represent the parameters or resolve their
// balance, the run ends with a message naming the temperature, as any error
// of a run is shown.
TEST_F(CalculationMenu, ParametersTheExactModelCannotRepresentEndTheRunWithAMessage)
{
    const struct {
        const char* name;
        QLineEdit* field;
        const char* text;
    } cases[] = {
        {"electron mass 0", form->Edit7, "0"},
        {"n and p overflow", form->Edit10, "-1E300"},
        {"level unresolved", form->Edit10, "1E12"},
    };
    form->ExactFermiDirac1->trigger();
    form->Edit2->setText(QStringLiteral("1E16"));  // n-type: EF lies near Ec
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kept = c.field->text();
        c.field->setText(QString::fromUtf8(c.text));
        bool answered = false;
        const SeenMessageBox seen = AnswerMessageBox(
            [&] {
                form->Button2->click();
                WaitUntil([&] { return answered; }, 10000);
            },
            [&](QMessageBox& box) {
                answered = true;
                PressOk(box);
            });
        EXPECT_EQ(seen.text, QStringLiteral("10 K でこのパラメータの電荷中性を計算できません."));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        ASSERT_TRUE(WaitForRunState(*form, RunState::Idle));
        EXPECT_EQ(form->Charts().Series1->Count(), 0);
        EXPECT_TRUE(form->Button2->isVisible());
        c.field->setText(kept);
    }
}

}  // namespace
