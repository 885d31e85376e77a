/*
 * Drives the main window through whole runs by clicks and key presses, and compares what it shows
 * with a Sweep computed in the test. The comparison covers the eleven parameter texts and 100
 * point lines in the log, the parameter and point rows of the grid, and the points the run
 * controller publishes. The Run fixture opens a fresh window for each test. That window is
 * unpaced, so points come as fast as the worker makes them, unless a test reopens it with default,
 * paced options. Pausing, resuming, failed conversions, broken parameters and destroying the
 * window mid-run are followed through RunStatus and through ShownButtons, which tracks the three
 * buttons sharing one place.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <numeric>

#include "app/main_form.h"
#include "controls/frame_interval.h"
#include "core/carrier_model.h"
#include "gui_helpers.h"
#include "results/number_qtext.h"
#include "results/parameter_log.h"
#include "results/report.h"
#include "sweep_fixtures.h"

namespace {

// The status texts shown while a run draws and once it has ended.
const QString Drawing = QStringLiteral("描画中・・・");
const QString Finished = QStringLiteral("終了しました");

// A sweep's 100 report rows as the grid must show them, from a fresh model.
std::vector<QStringList> ExpectedRows(const ModelParameters& params)
{
    std::vector<QStringList> rows;
    for (const SweepPoint& point : Sweep(params)) {
        QStringList row;
        for (double value : {point.T, point.n, point.p, point.EF, point.Eg})
            row << NumberText(value);
        rows.push_back(row);
    }
    return rows;
}

// Every value of the two sweeps, bit for bit.
void ExpectSamePoints(const std::vector<SweepPoint>& published, const std::vector<SweepPoint>& expected)
{
    ASSERT_EQ(published.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const SweepPoint& a = published[k];
        const SweepPoint& b = expected[k];
        // == compares value for value, so both sweeps must give identical doubles, not merely
        // close ones; points are numbered from 1 in the message, as the published ordinals are.
        ASSERT_TRUE(a.T == b.T && a.n == b.n && a.p == b.p && a.EF == b.EF && a.Eg == b.Eg) << "point " << k + 1;
    }
}

class Run : public testing::Test {
protected:
    // Every test starts from an unpaced window; tests of frame pacing reopen one with default
    // options.
    void SetUp() override { Open(Unpaced); }

    void Open(RunOptions options)
    {
        // The old window is destroyed before the new one is built, so two never exist at once.
        form.reset();
        form = std::make_unique<TForm1>(options);
        form->show();
    }

    void PressRun() { QTest::mouseClick(form->Button2, Qt::LeftButton); }
    bool WaitForEnd() { return WaitForRunEnd(*form); }
    QStringList Log() const { return form->Memo1->Lines(); }
    // The log starts with the eleven parameter texts, so each line after them is one point shown.
    int PointsShown() const { return Log().size() - 11; }
    QString Cell(int column, int row) const { return CellText(*form->StringGrid1, column, row); }

    QStringList GridRow(int row) const
    {
        QStringList cells;
        for (int column = 0; column < ReportColumnCount; ++column)
            cells << Cell(column, row);
        return cells;
    }

    // The data rows equal a sweep of `params` computed here, in order.
    void ExpectDataRowsOf(const ModelParameters& params) const
    {
        const std::vector<QStringList> expected = ExpectedRows(params);
        const QStringList log = Log();
        // 11 parameter lines plus 100 point lines.
        ASSERT_EQ(log.size(), 111);
        for (int k = 1; k <= 100; ++k) {
            // Data rows follow the header at row 14 and a blank row at 15, so point k sits at grid
            // row 15 + k: rows 16 to 115.
            ASSERT_EQ(GridRow(15 + k), expected[k - 1]) << "point " << k;
            // Each point's log line is its temperature text, three spaces, then its Fermi level
            // text (report column 3).
            ASSERT_EQ(log[10 + k], expected[k - 1][0] + QStringLiteral("   ") + expected[k - 1][3]);
        }
    }

    // Which of the three buttons in the shared place are shown.
    std::vector<bool> ShownButtons() const
    {
        // Button2 starts a run, Button3 pauses it and Button5 resumes it, as the tests below use
        // them.
        return {!form->Button2->isHidden(), !form->Button3->isHidden(), !form->Button5->isHidden()};
    }

    std::unique_ptr<TForm1> form;
};

// The model for the entries 39, 1E16, 45 and 1e10 with the window's other values; the tests that
// type those entries compare against it.
const ModelParameters SiliconNType = Silicon(1e16, 1e10);

// Lines join the hidden box once a frame; until then they are the log's
// already, also an empty first line after a clear.
TEST(ParameterLog, LinesWaitingForTheNextFrameAreTheLogsAlready)
{
    QWidget window;
    ParameterLog log(&window);
    // Text set directly counts as a line at once.
    log.setPlainText(QStringLiteral("Memo1"));
    EXPECT_EQ(log.Lines(), QStringList{QStringLiteral("Memo1")});
    // After Clear, an appended empty line is already a line of the log, though the box shows
    // nothing until the next frame.
    log.Clear();
    log.AppendLine(QString());
    log.AppendLine(QStringLiteral("1E16"));
    const QStringList fields = {QString(), QStringLiteral("1E16")};
    EXPECT_EQ(log.Lines(), fields);
    // Waits for the frame that moves the pending lines into the box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.toPlainText().isEmpty(); }));
    // The empty first line survives as a leading newline.
    EXPECT_EQ(log.toPlainText(), QStringLiteral("\n1E16"));
    log.AppendLine(QStringLiteral("10 0.5"));
    EXPECT_EQ(log.Lines(), fields + QStringList{QStringLiteral("10 0.5")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.toPlainText().endsWith(QStringLiteral("0.5")); }));
    // Once shown, lines are counted once, not again as pending.
    EXPECT_EQ(log.Lines(), fields + QStringList{QStringLiteral("10 0.5")});
}

TEST_F(Run, FillsTheGridAndTheLogFrom10KTo1000K)
{
    // Left empty, the donor level entry is read as 0 and written back as 0, which is checked after
    // the run.
    form->Edit1->clear();
    form->Edit2->setText(QStringLiteral("1e16"));
    form->Edit3->setText(QStringLiteral("45"));
    form->Edit4->setText(QStringLiteral("10000000000"));
    // Made before the press, so it sees every point the run publishes.
    PublishedPoints published(*form);
    PressRun();
    // The click starts the run at once: status and state change before the first point arrives.
    EXPECT_EQ(form->StatusText(), Drawing);
    EXPECT_EQ(form->RunStatus(), RunState::Running);
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(form->LastRunDoping.Nd, 1e16);
    EXPECT_EQ(form->LastRunDoping.Na, 1e10);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false}));

    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0"));
    const QStringList log = Log();
    // The log keeps the texts as typed, so 1e16 stays in lower case, but the emptied field appears
    // as 0.
    EXPECT_EQ(log.mid(0, 11), QStringList({"0", "1e16", "45", "10000000000", "0.33", "0.55", "6", "1.170", "4.73",
                                           "636", "1"}));
    EXPECT_TRUE(log[11].startsWith(QStringLiteral("10   ")));
    EXPECT_TRUE(log[110].startsWith(QStringLiteral("1000   ")));

    // Column 0 shows each value in the grid's number form (1E16, 1.17); column 1 shows a label
    // quoting the text as typed.
    const QStringList parameterRows[] = {
        {"0", "ドナー準位ΔEd=0(meV)"},
        {"1E16", "ドナー密度Nd=1e16(cm^-3)"},
        {"45", "アクセプタ準位ΔEa=45(meV)"},
        {"10000000000", "アクセプタ密度Na=10000000000(cm^-3)"},
        {"0.33", "Me/Mo=0.33"},
        {"0.55", "Mh/Mo=0.55"},
        {"6", "Mc=6"},
        {"1.17", "Eg(0)=1.170"},
        {"4.73", "α=4.73×10^-4"},
        {"636", "β=636"},
    };
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(QStringList({Cell(0, row), Cell(1, row)}), parameterRows[row]) << "row " << row;
    EXPECT_NE(form->StringGrid1->item(10, 0), nullptr);
    EXPECT_EQ(Cell(0, 10), QString());
    EXPECT_EQ(GridRow(14), QStringList({"温度Ｔ(K)", "電子濃度n(cm^-3)", "正孔濃度p(cm^-3)", "フェルミ準位(eV)",
                                        "バンドギャップ(eV)"}));
    EXPECT_EQ(GridRow(15), QStringList({"", "", "", "", ""}));
    // dEd is 0 because Edit1 was emptied.
    const ModelParameters params = Silicon(1e16, 1e10, 0);
    ExpectDataRowsOf(params);
    // The worker carries its state from one temperature to the next exactly
    // as a sweep does.
    ExpectSamePoints(published.Points(), Sweep(params));
    // Ordinals 1 to 100, in order, each published once.
    std::vector<int> ordinals(100);
    std::iota(ordinals.begin(), ordinals.end(), 1);
    EXPECT_EQ(published.Ordinals(), ordinals);
}

TEST_F(Run, ASecondRunStartsAfreshFromAZeroStep)
{
    form->Edit2->setText(QStringLiteral("1E16"));
    form->Edit4->setText(QStringLiteral("1e10"));
    PressRun();
    ASSERT_TRUE(WaitForEnd());
    // Only the two levels change; the doping typed for the first run stays in its fields.
    form->Edit1->setText(QStringLiteral("39"));
    form->Edit3->setText(QStringLiteral("45"));
    // Made between the runs, so it sees only the second run's points.
    PublishedPoints published(*form);
    PressRun();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Log()[0], QStringLiteral("39"));
    ExpectDataRowsOf(SiliconNType);
    // Equal to a sweep from scratch, so nothing from the first run carries into the second.
    ExpectSamePoints(published.Points(), Sweep(SiliconNType));
}

TEST_F(Run, AFailedConversionShowsTheErrorAndChangesNothingButTheZeroFills)
{
    // A first run fills the log and grid, which the failed run must leave as they are.
    PressRun();
    ASSERT_TRUE(WaitForEnd());
    const QStringList log = Log();
    const QStringList row16 = GridRow(16);

    // Edit3 is zero-filled, while the empty Edit10 raises, so the message quotes an empty text.
    form->Edit3->clear();
    form->Edit10->clear();
    // The click raises a modal message box, which is answered with OK.
    const SeenMessageBox seen = AnswerMessageBox([&] { PressRun(); }, PressOk);
    EXPECT_EQ(seen.title, QStringLiteral("ソレミナ"));
    EXPECT_EQ(seen.text, QStringLiteral("'' は浮動小数点数ではありません."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    // The zero fill stays even though the run never started.
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("0"));
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false}));
    // Log, grid row and status are still those left by the first run.
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(GridRow(16), row16);
    EXPECT_EQ(form->StatusText(), Finished);
}

TEST_F(Run, APauseHoldsTheNextPointUntilResumedAndLosesNothing)
{
    form->Edit1->setText(QStringLiteral("39"));
    form->Edit2->setText(QStringLiteral("1E16"));
    form->Edit3->setText(QStringLiteral("45"));
    form->Edit4->setText(QStringLiteral("1e10"));
    PublishedPoints published(*form);
    // Paused as these points are shown, however fast the run goes.
    const std::vector<int> pauses = {1, 30, 75};
    // The handler runs as each point is published, so the pause click lands exactly at points 1,
    // 30 and 75, whatever the speed.
    QObject::connect(form->RunController(), &RunControl::pointPublished, form.get(), [&](int ordinal) {
        if (std::find(pauses.begin(), pauses.end(), ordinal) != pauses.end())
            QTest::mouseClick(form->Button3, Qt::LeftButton);
    });
    PressRun();
    for (const int pausedAt : pauses) {
        ASSERT_TRUE(WaitForRunState(*form, RunState::Paused));
        EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, false, true}));
        // An unpaced worker that went on would be seen at once.
        EXPECT_FALSE(published.WaitForNext(20)) << "points came during a pause";
        // Nothing was lost before the pause: the published and logged counts both equal the
        // ordinal paused at.
        EXPECT_EQ(published.Count(), pausedAt);
        EXPECT_EQ(PointsShown(), pausedAt);
        EXPECT_EQ(form->StatusText(), Drawing);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, true, false}));
    }
    ASSERT_TRUE(WaitForEnd());
    ExpectDataRowsOf(SiliconNType);
    ExpectSamePoints(published.Points(), Sweep(SiliconNType));
}

TEST_F(Run, APacedRunShowsOnePointPerFrameAndAPauseStopsAtThePointShown)
{
    // Default options pace the run at one point per frame.
    Open(RunOptions{});
    // The window's frame interval in milliseconds, which sizes the waits below; 100 points span at
    // least 99 intervals, and the final check allows 5% slack.
    const double frameMs = std::chrono::duration<double, std::milli>(FrameInterval(*form)).count();
    PublishedPoints published(*form);
    QElapsedTimer elapsed;
    elapsed.start();
    PressRun();
    ASSERT_TRUE(published.WaitForCount(10));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    // The worker waits out the frame after the point shown; only when it is
    // slower than that does the step in progress still land, then nothing.
    const int atPause = published.Count();
    // Gives a step already under way three frames to land.
    published.WaitForNext(static_cast<int>(3 * frameMs));
    const int settled = published.Count();
    EXPECT_LE(settled, atPause + 1);
    // After that, three more frames pass without a point.
    EXPECT_FALSE(published.WaitForNext(static_cast<int>(3 * frameMs))) << "points came during a pause";
    EXPECT_EQ(PointsShown(), settled);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    // Nothing was typed, so the expected sweep is that of Silicon(0, 0, 0, 0).
    ExpectSamePoints(published.Points(), Sweep(Silicon(0, 0, 0, 0)));
    // 99 frames at least from the first point to the last.
    EXPECT_GE(elapsed.elapsed(), 99 * frameMs * 0.95);
}

TEST_F(Run, ParametersThatBreakTheModelStillGiveAHundredRows)
{
    // Each case breaks one entry. Beta at -10 makes T + beta zero at 10 K, shown as -INF in the
    // band-gap column. A mass of -1 gives NAN in the electron column.
    const struct {
        QLineEdit* field;
        const char* text;
        int column;  // of the first data row
        const char* shown;
    } cases[] = {
        {form->Edit12, "-10", 4, "-INF"},  // T + beta = 0 at 10 K
        {form->Edit7, "-1", 1, "NAN"},     // negative mass
    };
    for (const auto& c : cases) {
        // Both fields are reset on each pass, so only the case's own field is broken.
        form->Edit12->setText(QStringLiteral("636"));
        form->Edit7->setText(QStringLiteral("0.33"));
        c.field->setText(QString::fromUtf8(c.text));
        PressRun();
        ASSERT_TRUE(WaitForEnd()) << c.text;
        // The run still ends with all 100 points, the last at 1000 K in row 115.
        EXPECT_EQ(PointsShown(), 100);
        EXPECT_EQ(Cell(c.column, 16), QString::fromUtf8(c.shown));
        EXPECT_EQ(Cell(0, 115), QStringLiteral("1000"));
    }
}

TEST_F(Run, DestroyingTheWindowEndsARunInProgressOrPausedCleanly)
{
    for (bool pause : {false, true}) {
        Open(RunOptions{});  // paced, so the run is still going
        PublishedPoints published(*form);
        PressRun();
        // Three points shown, so the worker is mid-run when the window goes.
        ASSERT_TRUE(published.WaitForCount(3));
        if (pause)
            QTest::mouseClick(form->Button3, Qt::LeftButton);
        // The window is destroyed while running on the first pass and while paused on the second.
        form.reset();
        // Whatever the worker had handed over must not reach the window.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Leaves the fixture with an unpaced window, as SetUp does.
    Open(Unpaced);
}

TEST_F(Run, TheButtonsFollowTheRunStateAlsoFromTheKeyboard)
{
    // Design state: the three share one place until the window is first
    // shown or activated.
    form = std::make_unique<TForm1>(Unpaced);
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, true, true}));
    form->show();
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false}));

    form->Button2->setFocus();
    // Space on the focused button acts as a click.
    QTest::keyClick(form->Button2, Qt::Key_Space);
    EXPECT_EQ(form->RunStatus(), RunState::Running);
    // FormActivate sets the buttons from the run state and moves focus to the one shown.
    form->FormActivate();
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(form->focusWidget(), form->Button3);

    QTest::keyClick(form->Button3, Qt::Key_Space);
    EXPECT_EQ(form->RunStatus(), RunState::Paused);
    form->FormActivate();
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{false, false, true}));

    // Resumes from the keyboard; the run then goes on to its end.
    QTest::keyClick(form->Button5, Qt::Key_Space);
    EXPECT_EQ(form->RunStatus(), RunState::Running);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(ShownButtons(), (std::vector<bool>{true, false, false}));
}

}  // namespace
