// The transport quantities of a 100-point run beside the run's Fermi-level
// searches: the first should cost at most a fifth of the second, for each
// model.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/neutrality_model.h"
#include "core/transport.h"

namespace {

const ModelParameters siliconNType{.dEd = 0.045, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55,
                                   .Mc = 6, .Eg0 = 1.17, .alpha = 4.73e-4, .beta = 636};

// Solves neutrality at T = 10, 20, …, 1000, which gives the run's 100 points, passing one
// CarrierState to every solve of the sweep.
std::vector<SweepPoint> Points(NeutralityModel model)
{
    std::vector<SweepPoint> points;
    CarrierState carriers{};
    for (double T = 10; T <= 1000; T = T + 10)
        points.push_back(SolveNeutrality(model, siliconNType, T, carriers));
    return points;
}

// Times the whole sweep of Fermi-level searches; DoNotOptimize keeps the unused result from being
// optimized away.
void Search(benchmark::State& state, NeutralityModel model)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Points(model));
}

void TransportOfPoints(benchmark::State& state, NeutralityModel model)
{
    // The points are solved once, before the timed loop, so only the transport quantities of all
    // 100 points are measured.
    const std::vector<SweepPoint> points = Points(model);
    const TransportMaterial& silicon = *TransportMaterialOf("1");
    for (auto _ : state)
        for (const SweepPoint& point : points)
            benchmark::DoNotOptimize(
                TransportAt(silicon, ChargesOfPoint(siliconNType, point), HallFactor::Unity));
}

// Each model gets a search benchmark and a transport benchmark, both reported in microseconds, so
// the two can be compared side by side.
BENCHMARK_CAPTURE(Search, standard, NeutralityModel::StandardSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransportOfPoints, standard, NeutralityModel::StandardSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, boltzmann, NeutralityModel::ExactBoltzmann)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TransportOfPoints, boltzmann, NeutralityModel::ExactBoltzmann)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
