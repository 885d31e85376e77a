/*
 * Tests the exception display's text and its dialog for an exception thrown by an event handler.
 * It also runs the built program as a child process: the program must exit normally with code 0 on
 * SIGTERM, SIGHUP and SIGINT. At start, it must remove the marked temporary folders of ended
 * processes, reaped or not, and leave a running process's folder and folders not made by
 * MakeTempFolder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "gui_helpers.h"
#include "platform/application.h"
#include "platform/temp_folders.h"
#include "core/exceptions.h"

namespace {

// Whether process `pid` has a handler of its own for `signal`.
bool CatchesSignal(qint64 pid, int signal)
{
    // Linux's /proc status lists caught signals in SigCgt as a hexadecimal mask, with bit n-1 for
    // signal n; SIGTERM, 15, is bit 14. A process that cannot be read counts as not catching.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

TEST(ExceptionDisplay, AddsAFullStopOnlyAfterACharacterAboveIt)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'' は浮動小数点数ではありません", "'' は浮動小数点数ではありません."},
        {"abc", "abc."},
        {"abc.", "abc."},
        {"a-", "a-"},   // '-' sorts below '.'
        {"a/", "a/."},  // '/' sorts above '.'
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ExceptionDisplay, AnExceptionFromAnEventHandlerIsShownAndTheLoopGoesOn)
{
    struct Form : QPushButton {
        void Click() { throw EConvertError("'x' は浮動小数点数ではありません"); }
    } button;
    ConnectHandler(&button, &QPushButton::clicked, &button, &Form::Click);
    button.show();

    const SeenMessageBox seen = AnswerMessageBox([&] { QTest::mouseClick(&button, Qt::LeftButton); }, PressOk);
    EXPECT_EQ(seen.title, QStringLiteral("ソレミナ"));
    EXPECT_EQ(seen.text, QStringLiteral("'x' は浮動小数点数ではありません."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    // The loop still delivers events.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
}

TEST(Program, EndsNormallyWhenToldToEnd)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        QProcess program;
        // Each signal gets a fresh program, since the signal before ended the last one.
        program.start(QStringLiteral(SOREMINA_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        // Its event loop runs once it handles the signal.
        ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSignal(program.processId(), signal); }, 30000)) << signal;
        kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(30000)) << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(program.exitCode(), 0) << signal;
    }
}

// A folder as the program names and marks its temporary folders, made by
// `process`.
QString MakeTempFolder(const QDir& temp, const char* kind, qint64 process)
{
    const QString name = QStringLiteral("soremina-%1-%2-aB3dE9").arg(QString::fromUtf8(kind)).arg(process);
    temp.mkpath(name + QStringLiteral("/inside"));
    // The marker file sits beside the inside subfolder, so removing the folder means removing a
    // tree that is not empty.
    QFile(QDir(temp.filePath(name)).filePath(TempFolderMarker)).open(QIODevice::WriteOnly);
    return name;
}

TEST(Program, RemovesTheTemporaryFoldersOfItsEndedRunsAtStartOnly)
{
    QTemporaryDir temp;
    QProcess ended;
    // A finished and reaped child gives a process ID that no longer runs.
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedProcess = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // Ended, but not yet reaped by its parent.
    const pid_t unreaped = fork();
    if (unreaped == 0)
        _exit(0);
    siginfo_t exited{};
    // WNOWAIT leaves the child a zombie, so its ID still exists though the process has ended; it
    // is reaped only at the end of the test.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(unreaped), &exited, WEXITED | WNOWAIT), 0);
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const QDir folder(temp.path());
    const QString endedCalc = MakeTempFolder(folder, "calc", endedProcess);
    const QString endedProfile = MakeTempFolder(folder, "profile", endedProcess);
    const QString unreapedCalc = MakeTempFolder(folder, "calc", unreaped);
    // Kept: a running process's marked folder, plus two folders made by plain mkpath without a
    // marker, one with the program's prefix and one with another prefix.
    const QStringList kept = {MakeTempFolder(folder, "calc", running.processId()),
                              QStringLiteral("soremina-notes"), QStringLiteral("other-1-aB3dE9")};
    folder.mkpath(kept[1]);
    folder.mkpath(kept[2]);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TMPDIR points the program's temporary folders at the test's own directory.
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SOREMINA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // The removals are awaited while the program runs; the kept folders are checked only after it
    // has ended, so removing them at its end would also fail the test.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !folder.exists(endedCalc) && !folder.exists(endedProfile) && !folder.exists(unreapedCalc); },
        30000));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    running.kill();
    running.waitForFinished();
    // Reaps the zombie left by WNOWAIT.
    waitpid(unreaped, nullptr, 0);
    for (const QString& name : kept)
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
}

}  // namespace
