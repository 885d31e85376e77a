// Time from the start of the program's process to its main window on the
// screen, in an empty working folder, in one of 1,500 files, and with 10,000
// leftover temporary folders of ended processes to clean up: wall clock,
// and the process's processor time, which other load on the machine
// disturbs less. Each start is a fresh process running the program's
// start-up sequence; the platform is the offscreen one unless
// QT_QPA_PLATFORM names another (xcb under xvfb-run).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "core/number_text.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "platform/application.h"
#include "platform/temp_folders.h"

namespace {

// Processor time of the whole process so far, all its threads.
double ProcessCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The start-up sequence of the program up to its main window being exposed;
// prints the milliseconds since `spawnNs` and since main was entered, and
// the processor time spent since main was entered.
int StartOnce(int argc, char** argv, long long spawnNs, long long mainNs, double mainCpuMs)
{
    TApplication application(argc, argv);
    SetDecimalSeparatorFromLocale();
    const LeftoverCleanUp cleanUp;
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    Form1->show();
    while (!Form1->windowHandle() || !Form1->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const long long exposedNs = NowNs();
    std::printf("%.1f %.1f %.1f\n", static_cast<double>(exposedNs - spawnNs) / 1e6,
                static_cast<double>(exposedNs - mainNs) / 1e6, ProcessCpuMs() - mainCpuMs);
    return 0;
}

struct Start {
    double wallMs;         // from the fork to the window exposed, as the child printed it
    double fromMainMs;     // from the child's main to the window exposed
    double cpuFromMainMs;  // processor time from the child's main to the window exposed
    double cpuMs;          // user and system time of the whole child process
};

// Runs this program as a child in `folder` and reads the time it printed.
Start TimeStart(const char* self, const QString& folder)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    const std::string spawn = std::to_string(NowNs());
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // The platform plugins' notices would bury the figures.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        if (chdir(QFile::encodeName(folder).constData()) != 0)
            _exit(1);
        execl(self, self, "--child", spawn.c_str(), static_cast<char*>(nullptr));
        _exit(1);
    }
    close(out[1]);
    char text[64] = {};
    const ssize_t length = read(out[0], text, sizeof text - 1);
    close(out[0]);
    rusage usage{};
    wait4(child, nullptr, 0, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    Start start{-1, -1, -1, ms(usage.ru_utime) + ms(usage.ru_stime)};
    if (length > 0)
        std::sscanf(text, "%lf %lf %lf", &start.wallMs, &start.fromMainMs, &start.cpuFromMainMs);
    return start;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Folders as a start leaves in the temporary folder `temp` when killed,
// made up to `count` again before each start, should a clean-up have
// removed some.
void MakeLeftovers(const QString& temp, int count)
{
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const QDir folder(temp);
    for (int i = static_cast<int>(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); i < count; ++i) {
        const QString name = QStringLiteral("soremina-calc-%1-%2").arg(ended).arg(i, 6, 10, QLatin1Char('0'));
        folder.mkpath(name + QStringLiteral("/tmp"));
        QFile(folder.filePath(name + QStringLiteral("/input.csv"))).open(QIODevice::WriteOnly);
        QFile(folder.filePath(name + QLatin1Char('/') + TempFolderMarker)).open(QIODevice::WriteOnly);
    }
}

void PrintMedians(const char* self, const char* name, const QString& folder, int runs,
                  const std::function<void()>& beforeEach = [] {})
{
    std::vector<double> wall;
    std::vector<double> fromMain;
    std::vector<double> cpuFromMain;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        beforeEach();
        const Start start = TimeStart(self, folder);
        wall.push_back(start.wallMs);
        fromMain.push_back(start.fromMainMs);
        cpuFromMain.push_back(start.cpuFromMainMs);
        cpu.push_back(start.cpuMs);
    }
    std::printf("  %-22s wall %6.1f ms (from main %6.1f ms)   cpu %6.1f ms (from main %6.1f ms)\n", name,
                Median(wall), Median(fromMain), Median(cpu), Median(cpuFromMain));
}

}  // namespace

int main(int argc, char** argv)
{
    const long long mainNs = NowNs();
    const double mainCpuMs = ProcessCpuMs();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::string(argv[1]) == "--child")
        return StartOnce(argc, argv, std::atoll(argv[2]), mainNs, mainCpuMs);

    QTemporaryDir empty;
    QTemporaryDir full;
    for (int i = 0; i < 1500; ++i) {
        QFile file(QDir(full.path()).filePath(QStringLiteral("file%1.txt").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
    }
    constexpr int runs = 11;
    const char* self = "/proc/self/exe";
    std::printf("start to main window exposed (%s), median of %d starts:\n", qgetenv("QT_QPA_PLATFORM").constData(),
                runs);
    PrintMedians(self, "empty working folder", empty.path(), runs);
    PrintMedians(self, "folder of 1,500 files", full.path(), runs);
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    PrintMedians(self, "10,000 leftover folders", empty.path(), runs, [&] { MakeLeftovers(temp.path(), 10000); });
}
