#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <csignal>

#include "gui_helpers.h"
#include "platform/application.h"
#include "core/exceptions.h"

namespace {

// Whether process `pid` has a handler of its own for `signal`.
bool CatchesSignal(qint64 pid, int signal)
{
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

}  // namespace
