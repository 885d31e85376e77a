#include "platform/office_process.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/application.h"
#include "platform/automation.h"

namespace {

constexpr int RestartRequested = 81;
constexpr int MaxStarts = 3;

[[noreturn]] void Fail(const QString& description)
{
    throw EOleException(description.toStdString());
}

void SetUp(QProcess& office, const OfficeRun& run)
{
    office.setProgram(run.program);
    office.setArguments(run.arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("TMPDIR"), run.tempFolder);
    office.setProcessEnvironment(environment);
    office.setStandardInputFile(QProcess::nullDevice());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    const pid_t parent = getpid();
    office.setChildProcessModifier([parent] {
        // Dies with us; if we died before this line, it goes at once.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    });
}

}  // namespace

void RunOffice(const OfficeRun& run)
{
    // Over the window that asked for the export. Just after its file dialog
    // has closed the window system may not have made it active again.
    QWidget* const owner = QApplication::activeWindow() ? QApplication::activeWindow() : Application()->MainForm();
    QProgressDialog busy(QStringLiteral("書き出し中・・・"), QStringLiteral("キャンセル"), 0, 0, owner);
    busy.setWindowTitle(Application()->Title);
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setMinimumDuration(0);
    busy.setAutoReset(false);
    busy.setAutoClose(false);
    busy.show();

    bool cancelled = false;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(run.timeout);

    for (int start = 1;; ++start) {
        QProcess office;
        SetUp(office, run);
        QEventLoop waiting;
        QObject::connect(&office, &QProcess::finished, &waiting, &QEventLoop::quit);
        // Killing by the process's own id; its end then finishes the wait.
        const auto connections = {
            QObject::connect(&deadline, &QTimer::timeout, &office, [&] { timedOut = true; office.kill(); }),
            QObject::connect(&busy, &QProgressDialog::canceled, &office, [&] { cancelled = true; office.kill(); }),
        };
        office.start();
        if (!office.waitForStarted())
            Fail(QStringLiteral("LibreOffice Calc を起動できません（%1）").arg(office.errorString()));
        if (cancelled || timedOut)
            office.kill();
        if (office.state() != QProcess::NotRunning)
            waiting.exec();
        // The program is ending: its event loops were told to quit before
        // the office ended.
        if (office.state() != QProcess::NotRunning) {
            cancelled = true;
            office.kill();
            office.waitForFinished();
        }
        for (const auto& connection : connections)
            QObject::disconnect(connection);

        if (cancelled)
            Fail(QStringLiteral("書き出しを中止しました"));
        if (timedOut)
            Fail(QStringLiteral("LibreOffice Calc が %1 秒以内に終わりませんでした")
                     .arg(std::chrono::duration_cast<std::chrono::seconds>(run.timeout).count()));
        if (office.exitStatus() == QProcess::CrashExit)
            Fail(QStringLiteral("LibreOffice Calc が異常終了しました"));
        if (office.exitCode() == RestartRequested && start < MaxStarts)
            continue;
        if (office.exitCode() != 0)
            Fail(QStringLiteral("LibreOffice Calc がエラーで終了しました（終了コード %1）").arg(office.exitCode()));
        return;
    }
}
