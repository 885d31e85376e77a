// The chart commands on the offscreen platform, after an unpaced run of 100
// or 10,000 temperatures: a readout update as the pointer moves over the
// carrier chart, painted; a PNG image of the carrier chart.

#include <QCoreApplication>
#include <QTest>

#include "bench_window.h"
#include "chart/chart.h"
#include "chart/chart_image.h"

namespace {

// Each iteration moves the pointer to the next column of the plot, back
// and forth, and paints what changed.
void ReadoutUpdate(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    window.Run();
    TChart& chart = *window.Form().Charts().Chart1;
    const QRect area = chart.PlotArea();
    int column = 0;
    for (auto _ : state) {
        column = (column + 1) % (2 * area.width());
        const int x = area.left() + (column < area.width() ? column : 2 * area.width() - 1 - column);
        QTest::mouseMove(&chart, {x, area.center().y()});
        QCoreApplication::processEvents();
    }
    if (chart.ReadoutLines().isEmpty())
        state.SkipWithError("no readout");
}

void ChartPng(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    window.Run();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = ChartImageFile(*window.Form().Charts().Chart1, ChartImageType::Png).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [] {
        benchmark::RegisterBenchmark("ReadoutUpdate", ReadoutUpdate)
            ->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark("ChartPng", ChartPng)
            ->Arg(100)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
    });
}
