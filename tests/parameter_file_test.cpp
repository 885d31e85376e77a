/*
 * Drives the main form through its save and open commands to check the parameter file. Saving
 * writes the run's log in code page 932 with CR LF endings and always appends ".txt". Opening a
 * file fills the fields from its first eleven numbers, keeps an optional twelfth in LoadedNumber
 * and starts a run. Each test gets a fresh temporary folder and a shown, active form. The helpers
 * answer the modal file dialog, and any message box it leads to, from inside the command that
 * opens them, so each user action is one call. Files that are not parameter files, FIFOs and
 * devices are refused without touching a paused run, under a watchdog that ends the program if a
 * read blocks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/main_form.h"
#include "gui_helpers.h"
#include "files/parameter_file.h"
#include "platform/file_dialog.h"
#include "results/parameter_log.h"
#include "results/report.h"

namespace {

// The status text that StatusText shows once a run has ended.
const QString Finished = QStringLiteral("終了しました");

class ParameterFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder that could not be created stops the test before any file is touched.
        ASSERT_TRUE(folder.isValid());
        Show(*form);
    }

    // Shortcuts need the window active.
    static void Show(TForm1& window)
    {
        window.show();
        window.activateWindow();
        // activateWindow is only a request; waiting here until the window is active keeps keyboard
        // shortcuts from being lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Every test file lives in the temporary folder, which QTemporaryDir removes with the fixture.
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // The save command, then its dialog accepted with `name` and filter
    // entry `entry`; `command` gives the command, the menu item by default.
    void SaveAs(const QString& name, int entry = 1, std::function<void()> command = {})
    {
        // The lambda reads `form` when it runs, so it triggers whichever form the test currently
        // holds.
        if (!command)
            command = [&] { form->Save1->trigger(); };
        const bool opened = AnswerModal<QFileDialog>(
            command,
            [&](QFileDialog& dialog) {
                // Filter entries count from 1, the same numbering SaveKind records.
                dialog.selectNameFilter(dialog.nameFilters().at(entry - 1));
                Choose(dialog, name);
            });
        ASSERT_TRUE(opened);
    }

    // The open command with its dialog accepted with `name`, or dismissed
    // when `name` is empty; answers a notice and reports its text.
    QString Open(const QString& name)
    {
        QString notice;
        // The file dialog and any later notice both appear while the open command runs, so the
        // notice is answered around the trigger. When no notice appears, the text stays empty.
        AnswerModal<QFileDialog>(
            [&] {
                notice = AnswerMessageBox([&] { form->Open1->trigger(); }, PressOk).text;
            },
            [&](QFileDialog& dialog) {
                if (name.isEmpty())
                    return dialog.reject();
                Choose(dialog, name);
            });
        return notice;
    }

    QByteArray Content(const QString& path) const
    {
        QFile file(path);
        // A missing or unreadable file compares as "(missing)", which no expected content equals,
        // rather than as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    void Write(const QString& path, const QByteArray& content) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    bool WaitForEnd() { return WaitForRunEnd(*form); }

    QStringList FieldTexts() const
    {
        QStringList texts;
        // The eleven fields in the order of a parameter file's first eleven numbers; Edit5 and
        // Edit6 are not among them.
        for (const QLineEdit* field : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit7, form->Edit8,
                                       form->Edit9, form->Edit10, form->Edit11, form->Edit12, form->Edit13})
            texts << field->text();
        return texts;
    }

    QTemporaryDir folder;
    // Held by pointer so that a test can swap in a second form and keep the first for comparison.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

TEST_F(ParameterFile, CtrlSSavesTheLogBeforeAnyRunAsOneLine)
{
    // Ctrl+S is sent to the active form as a shortcut. The name is stored without the ".txt" that
    // the file gets, and SaveKind records filter entry 1.
    SaveAs(Path("before"), 1, [&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(Content(Path("before.txt")), QByteArray("Memo1\r\n"));
    EXPECT_EQ(form->LastFileName, Path("before"));
    EXPECT_EQ(form->SaveKind, 1);
}

TEST_F(ParameterFile, ASavedRunIsCodePage932WithCrLfAndAlwaysGetsTxtAppended)
{
    form->N5->trigger();
    // The material code is logged as typed, never converted: a Japanese text
    // shows how the file is encoded.
    form->Edit13->setText(QStringLiteral("ｼ珪素"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    // A file already named "run.txt" must stay untouched, since the save appends ".txt" and writes
    // "run.txt.txt".
    Write(Path("run.txt"), "keep me");
    SaveAs(Path("run.txt"));
    EXPECT_EQ(Content(Path("run.txt")), QByteArray("keep me"));

    const QByteArray saved = Content(Path("run.txt.txt"));
    const QList<QByteArray> lines = saved.split('\n');
    ASSERT_EQ(lines.size(), 112);  // 111 lines and the empty rest after the last CR LF
    for (int i = 0; i < 111; ++i)
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[0], QByteArray("39\r"));
    EXPECT_EQ(lines[7], QByteArray("1.170\r"));
    // Half-width katakana is one byte, kanji two; no byte-order mark.
    EXPECT_EQ(lines[10], QByteArray("\xBC\x8C\x5D\x91\x66\r"));
    EXPECT_TRUE(lines[11].startsWith("10   "));

    // Saving again under the same name and kind replaces the file.
    form->Edit1->setText(QStringLiteral("1"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("run.txt"));
    // The file now begins with the "1" typed into Edit1, so the second save replaced the first
    // file's content.
    EXPECT_TRUE(Content(Path("run.txt.txt")).startsWith("1\r\n1E16\r\n"));
}

TEST_F(ParameterFile, DismissingTheSaveDialogWritesNothing)
{
    SaveAs(Path("first"));
    AnswerModal<QFileDialog>([&] { form->Save1->trigger(); }, [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(form->LastFileName, Path("first"));
    // Only first.txt exists, so the dismissed save created no file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"first.txt"}));
}

TEST_F(ParameterFile, AFileThatCannotBeCreatedIsReported)
{
    // The parent folder does not exist, so the file cannot be created.
    const QString target = Path("missing-folder/name");
    const SeenMessageBox seen = AnswerMessageBox([&] { SaveAs(target); }, PressOk);
    EXPECT_EQ(seen.text, QStringLiteral("ファイル %1.txt を作成できません.").arg(target));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // LastFileName takes the chosen name even though the file could not be created.
    EXPECT_EQ(form->LastFileName, target);
}

TEST_F(ParameterFile, OpeningASavedFileRestoresTheFieldsAndStartsARun)
{
    form->N5->trigger();
    form->Edit9->setText(QStringLiteral("4"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("saved"));

    // The old form stays alive as `reopened`, so its log can be compared with the log of the run
    // that the open starts.
    auto reopened = std::make_unique<TForm1>(Unpaced);
    form.swap(reopened);
    Show(*form);
    EXPECT_EQ(Open(Path("saved.txt")), QString());
    EXPECT_EQ(FieldTexts(), QStringList({"39", "1E16", "45", "10000000000", "0.33", "0.55", "4", "1.17", "4.73",
                                         "636", "1"}));
    // The eleventh number, 1, selects " Si"; in the next test, 2 selects " Ge".
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Si"));
    EXPECT_FALSE(form->CheckBox1->isEnabled());  // no material choice ran
    EXPECT_EQ(form->LoadedNumber, 10);
    // Opening starts the run at once, with no button click.
    EXPECT_EQ(form->RunStatus(), RunState::Running);
    ASSERT_TRUE(WaitForEnd());
    // Opened numbers are shown in the general layout, so the only change from the first log is
    // "1.170" read back as 1.17.
    EXPECT_EQ(form->Memo1->Lines(), reopened->Memo1->Lines().replaceInStrings("1.170", "1.17"));
}

TEST_F(ParameterFile, ElevenNumbersFillTheFieldsAndATwelfthStaysLoaded)
{
    // Blank lines carry no meaning; with no twelfth number the eleventh stays.
    Write(Path("eleven.txt"), "5\r\n6\r\n\r\n7 2 0.33 0.55 6 1.17 4.73 636 2");
    Open(Path("eleven.txt"));
    EXPECT_EQ(FieldTexts(), QStringList({"5", "6", "7", "2", "0.33", "0.55", "6", "1.17", "4.73", "636", "2"}));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Ge"));
    EXPECT_EQ(form->LoadedNumber, 2);
    ASSERT_TRUE(WaitForEnd());
    // The run the open started rewrote column 0 of rows 0 to 9 and emptied
    // rows 10 and 11, which the open had filled.
    QStringList column;
    for (int row = 0; row <= 11; ++row)
        column << CellText(*form->StringGrid1, 0, row);
    // Rows 0 to 9 hold the first ten numbers as the new run wrote them.
    EXPECT_EQ(column, QStringList({"5", "6", "7", "2", "0.33", "0.55", "6", "1.17", "4.73", "636", "", ""}));

    // Numbers too small for a double read as 0; row 0 shows the number held
    // before the open.
    Write(Path("tiny.txt"), "1e-400 -2e-324 0.0000000001e-400 1e-310 0.33 0.55 6 1.17 4.73 636 1 20");
    Open(Path("tiny.txt"));
    EXPECT_EQ(FieldTexts(), QStringList({"0", "0", "0", "9.99999999999997E-311", "0.33", "0.55", "6", "1.17", "4.73", "636", "1"}));
    // Here a twelfth number, 20, is present and is the one kept.
    EXPECT_EQ(form->LoadedNumber, 20);
    ASSERT_TRUE(WaitForEnd());
}

// Stops the test program if a command blocks: a FIFO or device read in full
// would never come back.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              // The predicate covers a notice that arrives before the wait begins and covers
              // spurious wakeups. A false result means the time limit passed with the guarded code
              // still running.
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fputs("Watchdog: the command blocked\n", stderr);
                  // The main thread is the one that is blocked and cannot report, so the process
                  // ends instead of a test failing.
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // The flag is set under the lock so the thread cannot miss it between checking the
            // predicate and sleeping.
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        // Joined before the members it uses are destroyed.
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST_F(ParameterFile, FilesThatAreNotParameterFilesAreRefusedAndChangeNothing)
{
    Write(Path("memo.txt"), "Memo1\r\n");
    Write(Path("garbage.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    Write(Path("ten.txt"), "1 2 3 4 5 6 7 8 9 10");
    Write(Path("huge.txt"), "1e999 2 3 4 5 6 7 8 9 10 1");
    {
        QFile big(Path("big.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("Memo1\r\n");
        // Resizing extends the file without writing data. The file is far beyond the read limit
        // and still begins like a saved log.
        ASSERT_TRUE(big.resize(200 * 1024 * 1024));  // sparse: quick to make
    }
    // Opening a FIFO for reading waits for a writer, and reading it in full would never end.
    ASSERT_EQ(mkfifo(Path("fifo.txt").toLocal8Bit().constData(), 0600), 0);
    // A link to a device that yields endless zero bytes.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.txt")));
    // Within the read limit: one number of 700,000 digits, too large for a
    // double, and a field of 700,000 letters; UTF-16 text.
    Write(Path("digits.txt"), "9" + QByteArray(700000, '9') + " 2 3 4 5 6 7 8 9 10 1");
    Write(Path("field.txt"), QByteArray(700000, 'x'));
    // The bytes of a UTF-16 text: each character is followed by a NUL, so no number reads.
    Write(Path("utf16.txt"), QByteArray("\xFF\xFE" "3\0" "9\0" " \0" "1\0", 10));
    // The same notice covers every readable file that does not begin with eleven numbers. FIFOs,
    // devices, links to devices and missing files get the open error instead, without a blocking
    // read.
    const QString notParameters = QStringLiteral("ファイル %1 はパラメータファイルではありません（先頭に数値が 11 個ありません）.");
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {Path("memo.txt"), notParameters.arg(Path("memo.txt"))},
        {Path("garbage.txt"), notParameters.arg(Path("garbage.txt"))},
        {Path("ten.txt"), notParameters.arg(Path("ten.txt"))},
        {Path("huge.txt"), notParameters.arg(Path("huge.txt"))},
        {Path("big.txt"), notParameters.arg(Path("big.txt"))},
        {Path("digits.txt"), notParameters.arg(Path("digits.txt"))},
        {Path("field.txt"), notParameters.arg(Path("field.txt"))},
        {Path("utf16.txt"), notParameters.arg(Path("utf16.txt"))},
        {Path("fifo.txt"), QStringLiteral("ファイルを開けません")},
        {QStringLiteral("/dev/zero"), QStringLiteral("ファイルを開けません")},
        {Path("zero.txt"), QStringLiteral("ファイルを開けません")},
        {Path("missing.txt"), QStringLiteral("ファイルを開けません")},
    };

    // A paused run with typed fields is left exactly as it was.
    form->Edit2->setText(QStringLiteral("1e10"));
    // With Edit2 at 1e10, the run is paused at step 10.
    ASSERT_TRUE(StartAndPauseAt(*form, 10));
    const QString status = form->StatusText();
    // Typed after pausing, so the fields differ from the parameters the paused run logged; both
    // must survive every refused open.
    form->Edit1->setText(QStringLiteral("77"));
    const QStringList fields = FieldTexts();
    const QStringList parameterLines = form->Memo1->Lines().mid(0, 11);
    for (const auto& c : cases) {
        QString message;
        {
            // Each case has its own 60-second watchdog, which is destroyed at the closing brace
            // once the open has returned.
            Watchdog watchdog(std::chrono::seconds(60));
            AnswerModal<QFileDialog>(
                [&] { message = AnswerMessageBox([&] { form->Open1->trigger(); }, PressOk).text; },
                [&](QFileDialog& dialog) { Choose(dialog, c.name); });
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(FieldTexts(), fields) << c.name.toStdString();
        // A refused open keeps no twelfth number.
        EXPECT_EQ(form->LoadedNumber, 0);
        EXPECT_EQ(form->RunStatus(), RunState::Paused);
        EXPECT_TRUE(form->Button5->isVisible());
        EXPECT_EQ(form->StatusText(), status);
        EXPECT_EQ(form->Memo1->Lines().mid(0, 11), parameterLines);
    }
    // Resuming shows that the paused run is still whole and finishes with its 111 log lines.
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->Memo1->Lines().size(), 111);
}

// Digits far beyond what decides a double are read in time linear in their
// number: a file of 700,000 opens as quickly as a short one.
TEST_F(ParameterFile, ALongNumberWithinTheReadLimitOpensAsItsDouble)
{
    // 700,000 threes followed by the other ten numbers, eleven numbers in all.
    Write(Path("long.txt"), "0." + QByteArray(700000, '3') + " 1E16 45 1E10 0.33 0.55 6 1.17 4.73 636 2");
    {
        Watchdog watchdog(std::chrono::seconds(60));
        EXPECT_EQ(Open(Path("long.txt")), QString());
    }
    // The long mantissa is shown rounded to 15 digits, like any other value.
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(form->Edit13->text(), QStringLiteral("2"));
    ASSERT_TRUE(WaitForEnd());
}

TEST_F(ParameterFile, TheLargestDoubleOpensAlsoDuringAPausedRun)
{
    // Its 15 digits would round beyond the largest double: they are cut.
    Write(Path("max.txt"), "1.7976931348623157e308 1 2 3 4 5 6 7 8 9 1");
    // The open happens while the run is paused at step 10; the log check below shows a full run
    // completing afterwards.
    ASSERT_TRUE(StartAndPauseAt(*form, 10));
    EXPECT_EQ(Open(Path("max.txt")), QString());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1.79769313486231E308"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(form->Memo1->Lines().size(), 111);
}

TEST_F(ParameterFile, DismissingTheOpenDialogDoesNothing)
{
    // Dismissing the dialog shows no notice and starts no run.
    EXPECT_EQ(Open(QString()), QString());
    EXPECT_EQ(form->RunStatus(), RunState::Idle);

    // Twelve numbers: this open starts a run that finishes before the field is edited.
    Write(Path("again.txt"), "1 2 3 4 0.33 0.55 6 1.17 4.73 636 3 10");
    Open(Path("again.txt"));
    ASSERT_TRUE(WaitForEnd());
    form->Edit1->setText(QStringLiteral("9"));
    // Dismissing the dialog again leaves both the edited field and the ended run's status as they
    // were.
    EXPECT_EQ(Open(QString()), QString());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("9"));
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
    EXPECT_EQ(form->StatusText(), Finished);
}

TEST_F(ParameterFile, SavingNeverLeavesAHalfWrittenFile)
{
    form->N5->trigger();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());

    // A full disk: the earlier file stays whole and the error is shown.
    Write(Path("kept.txt"), "earlier\r\n");
    // RLIMIT_FSIZE caps file writes at 100 bytes. A write past the cap raises SIGXFSZ, whose
    // default action ends the process, so the signal is ignored and the write fails instead.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const rlimit small{100, previous.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SeenMessageBox full = AnswerMessageBox([&] { SaveAs(Path("kept")); }, PressOk);
    // The limit and the signal handler are restored right after the save, so nothing later is
    // capped.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full.text, QStringLiteral("ファイル %1 に書き込めません.").arg(Path("kept.txt")));
    EXPECT_EQ(Content(Path("kept.txt")), QByteArray("earlier\r\n"));
    // Hidden files are listed too, so a leftover temporary file of any name would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kept.txt"}));

    // A device that is full, even for the one-line log.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Path("device.txt")));
    const SeenMessageBox device = AnswerMessageBox([&] { SaveAs(Path("device")); }, PressOk);
    EXPECT_EQ(device.text, QStringLiteral("ファイル %1 に書き込めません.").arg(Path("device.txt")));
    EXPECT_EQ(device.icon, QMessageBox::Critical);
    // The device entry itself must still exist after the failed save.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
}

TEST_F(ParameterFile, ANameWithADoubleQuoteIsTakenWhole)
{
    Write(Path("report.txt"), "unrelated");
    // The name is taken whole; nothing is written to "report.txt", the part after the quote.
    SaveAs(Path("old\"report"));
    EXPECT_EQ(form->LastFileName, Path("old\"report"));
    EXPECT_EQ(Content(Path("old\"report.txt")), QByteArray("Memo1\r\n"));
    EXPECT_EQ(Content(Path("report.txt")), QByteArray("unrelated"));
}

TEST_F(ParameterFile, OpeningDuringARunEndsItBeforeTheNewRunStarts)
{
    Write(Path("next.txt"), "39 1E16 45 1E10 0.33 0.55 6 1.17 4.73 636 1");
    form->Edit2->setText(QStringLiteral("1e10"));
    // The open comes while this run is paused at step 10.
    ASSERT_TRUE(StartAndPauseAt(*form, 10));
    Open(Path("next.txt"));
    ASSERT_TRUE(WaitForEnd());
    const QStringList log = form->Memo1->Lines();
    ASSERT_EQ(log.size(), 111);
    EXPECT_EQ(log[1], QStringLiteral("1E16"));
    // The new run fills its rows whole: row 16 holds 10 and row 115 holds 1000.
    for (int k = 1; k <= 100; ++k)
        ASSERT_EQ(CellText(*form->StringGrid1, 0, 15 + k), QString::number(10 * k));
}

TEST_F(ParameterFile, FieldsTypedAsTheyMayBeSaveAndOpenAgain)
{
    // Each field reads these as numbers; the log keeps them as typed.
    const std::pair<QLineEdit*, const char*> typed[] = {
        {form->Edit1, ".5"}, {form->Edit2, "-.5"}, {form->Edit3, "."}, {form->Edit4, "1e+"},
    };
    for (const auto& [field, text] : typed)
        field->setText(QString::fromUtf8(text));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("typed"));
    // The log keeps each field exactly as it was typed.
    ASSERT_TRUE(Content(Path("typed.txt")).startsWith(".5\r\n-.5\r\n.\r\n1e+\r\n"));

    EXPECT_EQ(Open(Path("typed.txt")), QString());
    ASSERT_TRUE(WaitForEnd());
    // Read back as numbers and shown in the general layout: "." becomes 0 and "1e+" becomes 1.
    EXPECT_EQ(FieldTexts().mid(0, 4), QStringList({"0.5", "-0.5", "0", "1"}));
    EXPECT_EQ(form->Memo1->Lines().size(), 111);
}

TEST_F(ParameterFile, EveryValueTheFieldsTakeOpensAgain)
{
    // The largest doubles, whose 15 digits round beyond the largest double,
    // and fields long enough to make the file larger than a few lines.
    const QString zeros(30000, QLatin1Char('0'));
    const struct {
        QLineEdit* field;
        QString typed;
        QString reopened;
    } fields[] = {
        {form->Edit1, QStringLiteral("1.7976931348623157e308"), QStringLiteral("1.79769313486231E308")},
        {form->Edit3, QStringLiteral("-1.797693134862315E308"), QStringLiteral("-1.79769313486231E308")},
        {form->Edit7, zeros + QStringLiteral("0.33"), QStringLiteral("0.33")},
        {form->Edit8, zeros + QStringLiteral("0.55"), QStringLiteral("0.55")},
        {form->Edit10, zeros + QStringLiteral("1.17"), QStringLiteral("1.17")},
    };
    for (const auto& f : fields)
        f.field->setText(f.typed);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("largest"));
    // Three fields of 30000 leading zeros push the file past 90000 bytes.
    ASSERT_GT(Content(Path("largest.txt")).size(), 90000);

    EXPECT_EQ(Open(Path("largest.txt")), QString());
    ASSERT_TRUE(WaitForEnd());
    for (const auto& f : fields)
        EXPECT_EQ(f.field->text(), f.reopened) << f.field->objectName().toStdString();
}

TEST_F(ParameterFile, OnlyWholeNumbersWithinTheReadLimitAndNoNameWithANulAreRead)
{
    // The twelfth number straddles the read limit: it is not taken cut
    // short, while one that ends at the limit is whole.
    const QByteArray eleven = "39 1E16 45 1E10 0.33 0.55 6 1.17 4.73 636 2 ";
    // Places the twelfth number so that exactly numberBytesWithinLimit of its bytes come before
    // ParameterFileReadLimit. With 4, the limit falls after "3.14", so the cut number is dropped;
    // with 7, all of "3.14159" fits and is read. The limit must exceed the eleven numbers' length
    // plus that count.
    const auto padded = [&](const QByteArray& twelfth, int numberBytesWithinLimit) {
        return eleven + QByteArray(ParameterFileReadLimit - eleven.size() - numberBytesWithinLimit, ' ') + twelfth +
               " 7";
    };
    Write(Path("straddling.txt"), padded("3.14159", 4));
    Write(Path("within.txt"), padded("3.14159", 7));
    EXPECT_EQ(ReadParameterNumbers(Path("straddling.txt")).size(), 11u);
    EXPECT_EQ(ReadParameterNumbers(Path("within.txt")).back(), 3.14159);

    // A name with a NUL names no file, not the one named by its first part.
    Write(Path("first"), eleven);
    // A QString can hold a NUL; the name must not be cut at it.
    const QString withNul = Path("first") + QChar(0) + QStringLiteral("rest");
    EXPECT_THROW(ReadParameterNumbers(withNul), EFOpenError);
    QString notice;
    AnswerModal<QFileDialog>([&] { notice = AnswerMessageBox([&] { form->Open1->trigger(); }, PressOk).text; },
                             [&](QFileDialog& dialog) { Choose(dialog, withNul); });
    EXPECT_EQ(notice, QStringLiteral("ファイルを開けません"));
    // Refused with the open error, so no run starts.
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
}

TEST_F(ParameterFile, ANameTheFileSystemCannotTakeIsReportedAsNotCreated)
{
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"longer than a name may be", Path(std::string(252, 'x').c_str())},
        {"with a NUL", Path("with") + QChar(0) + QStringLiteral("nul")},
    };
    for (const auto& c : cases) {
        const SeenMessageBox seen = AnswerMessageBox([&] { SaveAs(c.name); }, PressOk);
        // The expected message shows each NUL of the name replaced by the character 0x2400.
        const QString shown = QString(c.name).replace(QChar(0), QChar(0x2400));
        EXPECT_EQ(seen.text, QStringLiteral("ファイル %1.txt を作成できません.").arg(shown)) << c.what;
        // Neither case may leave a file of any name behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.what;
    }
}

TEST_F(ParameterFile, NoWindowOfTheFileDialogsStaysAfterTheyClose)
{
    Write(Path("sample.txt"), "39 1E16 45 1E10 0.33 0.55 6 1.17 4.73 636 1");
    // The name typed, its completion list open as the dialog closes: the
    // list is a window of its own.
    const auto closeWithTheListOpen = [&](QFileDialog& dialog, const QString& name, bool accept) {
        dialog.setDirectory(folder.path());
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        field->clear();
        QTest::keyClicks(field, name);
        QCompleter* completer = field->completer();
        // complete() is called again on each poll until the popup is visible, for up to 10000 ms.
        ASSERT_TRUE(WaitUntil([&] {
            completer->complete();
            return completer->popup()->isVisible();
        }, 10000));
        // QFileDialog declares accept protected. Calling it through QDialog's public declaration
        // still runs QFileDialog's override.
        accept ? static_cast<QDialog&>(dialog).accept() : dialog.reject();
    };
    for (const bool accept : {true, false}) {
        AnswerModal<QFileDialog>([&] { form->Open1->trigger(); },
                                 [&](QFileDialog& dialog) { closeWithTheListOpen(dialog, QStringLiteral("sample.txt"), accept); });
        AnswerModal<QFileDialog>([&] { form->Save1->trigger(); },
                                 [&](QFileDialog& dialog) { closeWithTheListOpen(dialog, QStringLiteral("sample"), accept); });
        // An accepted open starts a run, which must end before the next round.
        ASSERT_TRUE(WaitForEnd());
        // Once both dialogs have closed, the only visible top-level window may be the form.
        for (const QWidget* window : QApplication::topLevelWidgets())
            EXPECT_TRUE(window == form.get() || !window->isVisible()) << window->metaObject()->className() << accept;
    }
}

}  // namespace
