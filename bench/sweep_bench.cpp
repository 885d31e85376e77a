// A full 100-temperature sweep of the Fermi-level search, beside a loop that
// calls the model's exp as often as the sweep does: the search should cost
// little more than its exponentials.

#include <benchmark/benchmark.h>

#include "core/carrier_model.h"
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

BENCHMARK_CAPTURE(Sweep, silicon_n_type, siliconNType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpLoop, silicon_n_type, siliconNType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sweep, zero_gap_capped, zeroGap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExpLoop, zero_gap_capped, zeroGap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
