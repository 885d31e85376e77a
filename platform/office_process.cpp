#include "platform/office_process.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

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
        // A process group of its own, so that what it starts goes with it.
        setpgid(0, 0);
        // Dies with us; if we died before this line, it goes at once.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    });
}

// Kills the office with every process it started, and waits for its end.
void Kill(QProcess& office)
{
    if (const qint64 group = office.processId(); group > 0)
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    office.waitForFinished();
}

// The wait for the office over all its starts: the indication shown, the
// deadline and the user's cancel.
class OfficeWait {
public:
    explicit OfficeWait(const OfficeRun& run) : run_(run)
    {
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, [this] { End(Ending::TimedOut); });
        deadline_.start(run.timeout);
        if (run.indication)
            run.indication->Show([this] { End(Ending::Cancelled); });
    }

    ~OfficeWait()
    {
        if (run_.indication)
            run_.indication->Hide();
    }

    // Starts the office and waits until it has ended; it is gone on return.
    // Throws when it did not start, ran out of time or was cancelled.
    void UntilEnded(QProcess& office)
    {
        office.start();
        if (!office.waitForStarted())
            Fail(QStringLiteral("LibreOffice Calc を起動できません（%1）").arg(office.errorString()));
        QEventLoop loop;
        QObject::connect(&office, &QProcess::finished, &loop, &QEventLoop::quit);
        running_ = &loop;
        if (ending_ == Ending::None)
            loop.exec();
        running_ = nullptr;
        if (office.state() != QProcess::NotRunning) {
            // Out of time, cancelled, or the program is ending: the event
            // loops were told to quit before the office ended.
            if (ending_ == Ending::None)
                ending_ = Ending::Cancelled;
            Kill(office);
        }
        if (ending_ == Ending::Cancelled)
            throw EAbort("書き出しを中止しました");
        if (ending_ == Ending::TimedOut)
            Fail(QStringLiteral("LibreOffice Calc が %1 秒以内に終わりませんでした")
                     .arg(std::chrono::duration_cast<std::chrono::seconds>(run_.timeout).count()));
    }

private:
    enum class Ending { None, Cancelled, TimedOut };

    void End(Ending ending)
    {
        if (ending_ == Ending::None)
            ending_ = ending;
        if (running_)
            running_->quit();
    }

    const OfficeRun& run_;
    QTimer deadline_;
    Ending ending_ = Ending::None;
    QEventLoop* running_ = nullptr;
};

void ThrowIfFailed(const QProcess& office)
{
    if (office.exitStatus() == QProcess::CrashExit)
        Fail(QStringLiteral("LibreOffice Calc が異常終了しました"));
    if (office.exitCode() != 0)
        Fail(QStringLiteral("LibreOffice Calc がエラーで終了しました（終了コード %1）").arg(office.exitCode()));
}

}  // namespace

void RunOffice(const OfficeRun& run)
{
    OfficeWait wait(run);
    for (int start = 1;; ++start) {
        QProcess office;
        SetUp(office, run);
        wait.UntilEnded(office);
        const bool restart = office.exitStatus() == QProcess::NormalExit && office.exitCode() == RestartRequested;
        if (restart && start < MaxStarts)
            continue;
        ThrowIfFailed(office);
        return;
    }
}
