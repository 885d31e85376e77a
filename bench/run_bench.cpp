// Whole runs on the offscreen platform, from the press of 実  行 to the end of
// the run with every chart drawn: unpaced for 100, 1,000 and 10,000
// temperatures (same model, finer steps), paced for the program's 100 with
// the frames the carrier chart painted; and the peak memory after 20 runs.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>
#include <stdexcept>

#include "app/main_form.h"
#include "platform/application.h"
#include "results/chart.h"
#include "results/charts.h"

namespace {

// A window with n-type silicon in its fields, shown.
class Window {
public:
    explicit Window(RunOptions options) : form_(options)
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

    const TForm1& Form() const { return form_; }

private:
    TForm1 form_;
};

// A step that gives exactly `count` temperatures from 10 K, the last within
// half a step of 1000 K.
double StepFor(int count)
{
    return 990.0 / (count - 0.5);
}

void UnpacedRun(benchmark::State& state)
{
    const int temperatures = static_cast<int>(state.range(0));
    Window window({.paced = false, .temperatureStep = temperatures == 100 ? 10 : StepFor(temperatures)});
    for (auto _ : state)
        window.Run();
}

// Also counts the frames the carrier chart painted with points in it, and
// how many of the 100 points were the newest in a frame of their own.
void PacedRun(benchmark::State& state)
{
    Window window({.paced = true});
    const TForm1& form = window.Form();
    int frames = 0;
    std::set<int> pointsShown;
    const QMetaObject::Connection painted = QObject::connect(form.Charts().Chart1, &TChart::FramePainted, [&] {
        const int points = form.Charts().Series1->Count();
        if (points == 0)
            return;
        ++frames;
        pointsShown.insert(points);
    });
    for (auto _ : state)
        window.Run();
    QObject::disconnect(painted);
    int pointsInOwnFrame = 0;
    for (int points = 1; points <= 100; ++points)
        pointsInOwnFrame += static_cast<int>(pointsShown.count(points));
    state.counters["Chart1_frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["points_in_own_frame"] = benchmark::Counter(pointsInOwnFrame, benchmark::Counter::kAvgIterations);
}

// The process's peak resident memory in KiB, or -1.
double PeakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    return -1;
}

void PeakMemoryAfter20Runs(benchmark::State& state)
{
    Window window({.paced = false});
    for (auto _ : state)
        for (int run = 0; run < 20; ++run)
            window.Run();
    state.counters["VmHWM_KiB"] = PeakMemoryKiB();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // First, before the large runs raise the peak.
    benchmark::RegisterBenchmark("PeakMemoryAfter20Runs", PeakMemoryAfter20Runs)
        ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("UnpacedRun", UnpacedRun)
        ->Arg(100)->Arg(1000)->Arg(10000)
        ->Iterations(1)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PacedRun", PacedRun)
        ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
