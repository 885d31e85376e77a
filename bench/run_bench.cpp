// Whole runs on the offscreen platform, from the press of 実  行 to the end of
// the run with every chart drawn: unpaced for 100, 1,000 and 10,000
// temperatures (same model, finer steps), also beside six kept runs, paced
// for the program's 100 with the frames the carrier chart painted; the peak
// memory after 20 runs and the memory six kept runs add.

#include <set>

#include "bench_window.h"

namespace {

void UnpacedRun(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    for (auto _ : state)
        window.Run();
}

// The same beside 0 or 6 kept runs of as many temperatures.
void UnpacedRunBesideKeptRuns(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    for (int kept = 0; kept < state.range(1); ++kept) {
        window.Run();
        window.Form().KeepRun1Click();
    }
    for (auto _ : state)
        window.Run();
}

// Also counts the frames the carrier chart painted with points in it, and
// how many of the 100 points were the newest in a frame of their own.
void PacedRun(benchmark::State& state)
{
    BenchWindow window({.paced = true});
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

void PeakMemoryAfter20Runs(benchmark::State& state)
{
    BenchWindow window({.paced = false});
    for (auto _ : state)
        for (int run = 0; run < 20; ++run)
            window.Run();
    state.counters["VmHWM_KiB"] = MemoryKiB("VmHWM");
}

// The resident memory six kept runs of as many temperatures add, measured
// after a further run beside them.
void MemoryOfSixKeptRuns(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    window.Run();
    window.Run();
    const double before = MemoryKiB("VmRSS");
    for (auto _ : state) {
        for (int kept = 0; kept < 6; ++kept) {
            window.Form().KeepRun1Click();
            window.Run();
        }
    }
    state.counters["added_KiB"] = MemoryKiB("VmRSS") - before;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [] {
        // First, before the large runs raise the peak.
        benchmark::RegisterBenchmark("PeakMemoryAfter20Runs", PeakMemoryAfter20Runs)
            ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("MemoryOfSixKeptRuns", MemoryOfSixKeptRuns)
            ->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("UnpacedRun", UnpacedRun)
            ->Arg(100)->Arg(1000)->Arg(10000)
            ->Iterations(1)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("UnpacedRunBesideKeptRuns", UnpacedRunBesideKeptRuns)
            ->ArgsProduct({{100, 10000}, {0, 6}})
            ->Iterations(1)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("PacedRun", PacedRun)
            ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
    });
}
