// What explains the curves, timed: unpaced runs of 100 and 10,000
// temperatures with the regions shaded or not and the energy levels page
// shown or not; the levels and the lines of one point beside the search for
// it; the slope tool's fit over 10,000 points; reading a measured-data file
// of 10,000 rows.

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "bench_window.h"
#include "core/activation_fit.h"
#include "core/energy_levels.h"
#include "files/measured_file.h"
#include "results/energy_page.h"

namespace {

ModelParameters Silicon()
{
    return {.dEd = 0.039, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55, .Mc = 6, .Eg0 = 1.17,
            .alpha = 4.73e-4, .beta = 636};
}

// Arguments: temperatures, regions shaded (0, 1), the page shown (0 the
// carrier chart, 1 the energy levels).
void UnpacedRunExplained(benchmark::State& state)
{
    BenchWindow window(UnpacedRunOf(static_cast<int>(state.range(0))));
    TForm1& form = window.Form();
    form.Regions1->setChecked(state.range(1) != 0);
    form.PageControl1->setCurrentWidget(state.range(2) != 0 ? form.TabSheet7.get() : form.TabSheet1.get());
    for (auto _ : state)
        window.Run();
}

// The levels, the region and the page's lines of one point, next to the
// search that found it.
void LevelsOfAPoint(benchmark::State& state)
{
    const ModelParameters params = Silicon();
    CarrierState search{};
    SweepPoint point{};
    for (double T = 10; T <= 300; T = T + 10)
        point = FermiSearch(params, T, search);
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelLines(params, LevelsAt(params, Statistics::Boltzmann, point)));
}

void SearchOfAPoint(benchmark::State& state)
{
    const ModelParameters params = Silicon();
    CarrierState before{};
    for (double T = 10; T <= 290; T = T + 10)
        FermiSearch(params, T, before);
    for (auto _ : state) {
        CarrierState search = before;
        benchmark::DoNotOptimize(FermiSearch(params, 300, search));
    }
}

void SlopeFit10000Points(benchmark::State& state)
{
    std::vector<CurvePoint> points;
    for (int i = 0; i < 10000; ++i) {
        const double T = 10 + i * 0.099;
        points.push_back({1000 / T, 1e19 * std::exp(-0.0195 / (8.617e-5 * T))});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FitArrhenius(points, 0, 200));
}

void ReadMeasured10000Rows(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("hall.csv"));
    std::string text = "温度 (K),電子濃度 (cm^-3),正孔濃度 (cm^-3),フェルミ準位 (eV)\r\n";
    for (int i = 0; i < 10000; ++i)
        text += std::to_string(10 + i * 0.099) + "," + std::to_string(1e15 * (1 + i)) + ",1.2345e4," +
                std::to_string(0.9 - i * 1e-5) + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the measured file");
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMeasuredFile(path));
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [] {
        benchmark::RegisterBenchmark("UnpacedRunExplained", UnpacedRunExplained)
            ->ArgsProduct({{100, 10000}, {0, 1}, {0, 1}})
            ->Iterations(1)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("LevelsOfAPoint", LevelsOfAPoint)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("SearchOfAPoint", SearchOfAPoint)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("SlopeFit10000Points", SlopeFit10000Points)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReadMeasured10000Rows", ReadMeasured10000Rows)->Unit(benchmark::kMillisecond);
    });
}
