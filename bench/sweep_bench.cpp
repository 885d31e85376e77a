// A full 100-temperature sweep of the Fermi-level search, beside a loop that
// calls the model's exp as often as the sweep does, with the calls
// independent and chained: the search should cost little more than its
// exponentials. Then the three models over 100 and 1000
// temperatures: the exact solution should take at most 3 times the search's
// time with Boltzmann statistics, 10 times with Fermi-Dirac statistics, and
// every model time in proportion to the temperatures.

#include <benchmark/benchmark.h>

#include "core/carrier_model.h"
#include "core/neutrality_model.h"
#include "core/rounded_math.h"

namespace {

const ModelParameters siliconNType{.dEd = 0.039, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55,
                                   .Mc = 6, .Eg0 = 1.17, .alpha = 4.73e-4, .beta = 636};
// With the gap closed the search cannot settle: every temperature runs to the cap.
const ModelParameters zeroGap{.dEd = 0.039, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55,
                              .Mc = 6, .Eg0 = 0, .alpha = 4.73e-4, .beta = 636};

// Search passes of one sweep; each makes four exp calls.
long Passes(const ModelParameters& params)
{
    CarrierState state{};
    long passes = 0;
    for (double T = 10; T <= 1000; T = T + 10) {
        FermiSearch(params, T, state);
        passes += static_cast<long>(state.iteration) - 1;
    }
    return passes;
}

void Sweep(benchmark::State& state, const ModelParameters& params)
{
    for (auto _ : state) {
        CarrierState carriers{};
        for (double T = 10; T <= 1000; T = T + 10)
            benchmark::DoNotOptimize(FermiSearch(params, T, carriers));
    }
    state.counters["passes"] = static_cast<double>(Passes(params));
}

void ExpLoop(benchmark::State& state, const ModelParameters& params)
{
    const long calls = 4 * Passes(params);
    for (auto _ : state) {
        double sum = 0;
        for (long i = 0; i < calls; ++i)
            sum += RoundedExp(-static_cast<double>(i % 700) * 0.5);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["exp calls"] = static_cast<double>(calls);
}

// The same calls, each waiting for the one before as the search's passes
// wait for theirs (the result less itself is 0, which the compiler may not
// assume): exp's latency rather than its throughput.
void ExpChain(benchmark::State& state, const ModelParameters& params)
{
    const long calls = 4 * Passes(params);
    for (auto _ : state) {
        double previous = 0;
        for (long i = 0; i < calls; ++i)
            previous = RoundedExp(-static_cast<double>(i % 700) * 0.5 + (previous - previous));
        benchmark::DoNotOptimize(previous);
    }
    state.counters["exp calls"] = static_cast<double>(calls);
}

// A sweep from 10 K to 1000 K over range(0) temperatures.
void ModelSweep(benchmark::State& state, NeutralityModel model, const ModelParameters& params)
{
    const double step = 990.0 / static_cast<double>(state.range(0) - 1);
    for (auto _ : state) {
        CarrierState carriers{};
        for (int i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(SolveNeutrality(model, params, 10 + step * i, carriers));
    }
    state.SetComplexityN(state.range(0));
}

const ModelParameters siliconDegenerate{.dEd = 0.039, .Nd = 1e19, .dEa = 0.045, .Na = 1e10, .me = 0.33,
                                        .mh = 0.55, .Mc = 6, .Eg0 = 1.17, .alpha = 4.73e-4, .beta = 636};

#define MODEL_SWEEP(name, model, params) \
    BENCHMARK_CAPTURE(ModelSweep, name, model, params)->Arg(100)->Arg(1000)->Complexity(benchmark::oN) \
        ->Unit(benchmark::kMicrosecond)

MODEL_SWEEP(standard_silicon_n_type, NeutralityModel::StandardSearch, siliconNType);
MODEL_SWEEP(boltzmann_silicon_n_type, NeutralityModel::ExactBoltzmann, siliconNType);
MODEL_SWEEP(fermi_dirac_silicon_n_type, NeutralityModel::ExactFermiDirac, siliconNType);
MODEL_SWEEP(standard_silicon_1e19, NeutralityModel::StandardSearch, siliconDegenerate);
MODEL_SWEEP(boltzmann_silicon_1e19, NeutralityModel::ExactBoltzmann, siliconDegenerate);
MODEL_SWEEP(fermi_dirac_silicon_1e19, NeutralityModel::ExactFermiDirac, siliconDegenerate);

BENCHMARK_CAPTURE(Sweep, silicon_n_type, siliconNType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpLoop, silicon_n_type, siliconNType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpChain, silicon_n_type, siliconNType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sweep, zero_gap_capped, zeroGap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpLoop, zero_gap_capped, zeroGap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpChain, zero_gap_capped, zeroGap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
