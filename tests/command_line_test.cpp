/*
 * Starts the built program as a child process that cannot reach any display and checks how it
 * answers its command line: the exit code, which stream carries the text, the usage lines, and
 * that Qt's own options pass through to Qt. RunProgram polls the child every 100 ms, gathering
 * standard error as it comes. It stops early once an awaited text appears, and it terminates a
 * child still running after 30 s. Standard output is read only at the end.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "core/version.h"

namespace {

// exitCode is whatever QProcess reports, including for a child that had to be terminated.
struct Ran {
    QString out;
    QString err;
    int exitCode;
};

// Runs the program with `arguments` where there is no display at all, so
// that it fails should it open a window, until it ends or, when `awaited`
// is given, until its standard error says that; then ends it.
Ran RunProgram(const QStringList& arguments, const QString& awaited = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the platform forced to xcb, any attempt to open a
    // window fails instead of showing one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // SOREMINA_PROGRAM must expand to a string literal naming the executable.
    program.start(QStringLiteral(SOREMINA_PROGRAM), arguments);

    QByteArray err;
    const QDeadlineTimer deadline(30000);
    while (!program.waitForFinished(100) && !deadline.hasExpired()) {
        // Standard error is read during the run so that the awaited text can be searched for
        // before the child exits.
        err += program.readAllStandardError();
        if (!awaited.isEmpty() && QString::fromUtf8(err).contains(awaited))
            break;
    }
    // Reached when the awaited text stopped the loop or the deadline passed; the child then gets
    // another 30 s to end after terminate.
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        program.waitForFinished(30000);
    }
    // Collects whatever was written between the last poll and the end.
    err += program.readAllStandardError();
    return {QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(err), program.exitCode()};
}

const QString usage = QStringLiteral("使い方: soremina [オプション]...\n");

TEST(CommandLine, IsAnsweredOrRefusedWithoutAWindow)
{
    const struct {
        QStringList arguments;
        int exitCode;
        QString begins;  // standard output on exit code 0, standard error otherwise
    } cases[] = {
        {{"--version"}, 0, QStringLiteral("soremina " SOREMINA_VERSION "\n")},
        {{"--help"}, 0, usage},
        {{"--unpaced", "-platform", "offscreen", "-style=fusion", "--reverse", "--help"}, 0, usage},
        {{"--bogus"}, 2, QStringLiteral("soremina: 不明なオプション '--bogus'\n")},
        {{"--help", "-bogus"}, 2, QStringLiteral("soremina: 不明なオプション '-bogus'\n")},
        {{"parameters.txt"}, 2, QStringLiteral("soremina: 余分な引数 'parameters.txt'\n")},
        // "--" ends the options; nothing may follow it.
        {{"--version", "--"}, 0, QStringLiteral("soremina " SOREMINA_VERSION "\n")},
        {{"--", "--help"}, 2, QStringLiteral("soremina: 余分な引数 '--help'\n")},
        {{"-platform"}, 2, QStringLiteral("soremina: 値が必要なオプション '-platform'\n")},
        // Qt joins a value by "=" only to -style and -stylesheet.
        {{"-platform=offscreen"}, 2, QStringLiteral("soremina: 不明なオプション '-platform=offscreen'\n")},
    };
    // Exit 0 must speak on standard output with standard error empty, any other code the reverse;
    // a refusal with exit 2 must also print the usage to standard error.
    for (const auto& c : cases) {
        const QString shown = c.arguments.join(u' ');
        const Ran ran = RunProgram(c.arguments);
        EXPECT_EQ(ran.exitCode, c.exitCode) << shown.toStdString();
        const QString& said = c.exitCode == 0 ? ran.out : ran.err;
        const QString& quiet = c.exitCode == 0 ? ran.err : ran.out;
        EXPECT_TRUE(said.startsWith(c.begins)) << shown.toStdString() << ": " << said.toStdString();
        EXPECT_TRUE(quiet.isEmpty()) << shown.toStdString() << ": " << quiet.toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(ran.err.contains(usage)) << shown.toStdString();
        }
    }
}

// With no arguments, or only "--", the program gets past its own parsing and fails only at the
// display, with exit code 1.
TEST(CommandLine, WithoutADisplayTheProgramSaysSoInJapaneseAndExitsWithOne)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--")}}) {
        const Ran ran = RunProgram(arguments);
        EXPECT_EQ(ran.exitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(ran.err.contains(QStringLiteral("soremina: 画面に接続できないため起動できません。"))) << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains(QStringLiteral("不明なオプション"))) << ran.err.toStdString();
    }
}

TEST(CommandLine, HelpNamesTheProgramsOptions)
{
    const Ran ran = RunProgram({QStringLiteral("--help")});
    for (const char* option : {"--unpaced", "--help", "--version"})
        EXPECT_TRUE(ran.out.contains(QLatin1String(option))) << option;
}

// Each case shows by what Qt says that the option reached it.
TEST(CommandLine, QtOptionsReachQt)
{
    const struct {
        QStringList arguments;
        QString qtSays;
    } cases[] = {
        {{"-platform", "nosuch"}, QStringLiteral("Qt platform plugin \"nosuch\"")},
        {{"--platform", "nosuch"}, QStringLiteral("Qt platform plugin \"nosuch\"")},
        {{"-platform", "xcb", "-display", ":nosuch"}, QStringLiteral("could not connect to display :nosuch")},
        {{"-platform", "offscreen", "-style", "nosuch"}, QStringLiteral("invalid style override 'nosuch'")},
        {{"-platform", "offscreen", "-style=nosuch"}, QStringLiteral("invalid style override 'nosuch'")},
    };
    for (const auto& c : cases) {
        // A platform that worked would keep the child running, so the wait ends as soon as Qt's
        // complaint appears; the usage must be absent, showing the program's own parser did not
        // refuse the option.
        const Ran ran = RunProgram(c.arguments, c.qtSays);
        EXPECT_TRUE(ran.err.contains(c.qtSays)) << c.arguments.join(u' ').toStdString() << ": " << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains(usage)) << c.arguments.join(u' ').toStdString();
    }
}

}  // namespace
