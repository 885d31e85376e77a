// Time from the start of the program's process to its main window on the
// screen, in an empty working folder and in one of 1,500 files. Each start
// is a fresh process running the program's start-up sequence; the platform
// is the offscreen one unless QT_QPA_PLATFORM names another (xcb under
// xvfb-run).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "core/number_text.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "platform/application.h"

namespace {

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The start-up sequence of the program up to its main window being exposed;
// prints the milliseconds since `spawnNs`.
int StartOnce(int argc, char** argv, long long spawnNs)
{
    TApplication application(argc, argv);
    SetDecimalSeparatorFromLocale();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    Form1->show();
    while (!Form1->windowHandle() || !Form1->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%.1f\n", static_cast<double>(NowNs() - spawnNs) / 1e6);
    return 0;
}

// Runs this program as a child in `folder` and reads the time it printed.
double TimeStart(const char* self, const QString& folder)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    const std::string spawn = std::to_string(NowNs());
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        if (chdir(QFile::encodeName(folder).constData()) != 0)
            _exit(1);
        execl(self, self, "--child", spawn.c_str(), static_cast<char*>(nullptr));
        _exit(1);
    }
    close(out[1]);
    char text[64] = {};
    const ssize_t length = read(out[0], text, sizeof text - 1);
    close(out[0]);
    waitpid(child, nullptr, 0);
    return length > 0 ? std::atof(text) : -1;
}

double MedianStart(const char* self, const QString& folder, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(TimeStart(self, folder));
    std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
    return ms[runs / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::string(argv[1]) == "--child")
        return StartOnce(argc, argv, std::atoll(argv[2]));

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
    std::printf("  empty working folder:       %6.1f ms\n", MedianStart(self, empty.path(), runs));
    std::printf("  folder of 1,500 files:      %6.1f ms\n", MedianStart(self, full.path(), runs));
}
