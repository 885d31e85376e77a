#pragma once
// What the run and chart benchmarks share: a shown main window with n-type
// silicon in its fields, whose runs go from the press of 実  行 to the end
// with every chart drawn; runs of any number of temperatures; the process's
// memory; the program's main.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>

#include "app/main_form.h"
#include "platform/application.h"
#include "chart/chart.h"
#include "results/charts.h"

class BenchWindow {
public:
    explicit BenchWindow(RunOptions options) : form_(options)
    {
        form_.Edit2->setText(QStringLiteral("1E16"));
        form_.Edit4->setText(QStringLiteral("10000000000"));
        form_.show();
        // The window's first painting is not part of the first run.
        if (!QTest::qWaitForWindowExposed(&form_))
            throw std::runtime_error("the window was never exposed");
        QCoreApplication::processEvents();
    }

    // Presses 実  行 and runs the event loop until the run has ended, then
    // draws every chart and paints the one shown.
    void Run()
    {
        QEventLoop loop;
        QObject::connect(form_.RunController(), &RunControl::stateChanged, &loop, [&](RunState state) {
            if (state == RunState::Idle)
                loop.quit();
        });
        QTest::mouseClick(form_.Button2, Qt::LeftButton);
        loop.exec();
        for (TChart* chart : {form_.Charts().Chart1, form_.Charts().Chart2, form_.Charts().Chart3})
            chart->Repaint();
        QCoreApplication::processEvents();
    }

    TForm1& Form() { return form_; }

private:
    TForm1 form_;
};

// The options of runs of exactly `count` temperatures from 10 K, the last
// within half a step of 1000 K; the program's own step for 100.
inline RunOptions UnpacedRunOf(int count)
{
    return {.paced = false, .temperatureStep = count == 100 ? 10 : 990.0 / (count - 0.5)};
}

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"), or -1.
inline double MemoryKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toDouble();
    return -1;
}

// Runs the benchmarks that `registerAll` registers, on the offscreen
// platform, with the usual Google Benchmark options.
inline int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void()>& registerAll)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
