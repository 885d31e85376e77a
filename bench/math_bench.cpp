// Our correctly rounded exp, pow and log10 beside the C library's, on the
// arguments the model and the axes meet: the exponents of the last search
// pass at every temperature of the three presets' sweeps, (m × T)^1.5 for
// every preset mass and temperature, and log10 of the sweeps' densities.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/carrier_model.h"
#include "core/rounded_math.h"

namespace {

struct Preset {
    double Eg0, alpha, beta, me, mh, Mc;
};
const Preset presets[] = {
    {1.17, 4.73, 636, 0.33, 0.55, 6}, {0.7437, 4.774, 235, 0.22, 0.29, 4}, {1.519, 5.405, 204, 0.067, 0.47, 1}};

ModelParameters Model(const Preset& preset)
{
    return {.dEd = 39 * 0.001, .Nd = 1e16, .dEa = 45 * 0.001, .Na = 1e10, .me = preset.me, .mh = preset.mh,
            .Mc = preset.Mc, .Eg0 = preset.Eg0, .alpha = preset.alpha * 0.0001, .beta = preset.beta};
}

struct Arguments {
    std::vector<double> exponents, bases, densities;
};

// The last pass at each temperature computed its charges from the state it
// leaves, so its four exponents can be read back from it.
Arguments ModelArguments()
{
    Arguments arguments;
    for (const Preset& preset : presets) {
        const ModelParameters params = Model(preset);
        CarrierState s{};
        for (double T = 10; T <= 1000; T = T + 10) {
            const SweepPoint point = FermiSearch(params, T, s);
            const double kT = 8.617e-5 * T;
            for (const double exponent : {(s.EF - s.Ec) / kT, (s.Ev - s.EF) / kT, (params.dEa - s.Ev - s.EF) / kT,
                                          (s.EF - s.Ec + params.dEd) / kT})
                arguments.exponents.push_back(exponent);
            arguments.bases.push_back(params.me * T);
            arguments.bases.push_back(params.mh * T);
            for (const double density : {point.n, point.p})
                if (density > 0)
                    arguments.densities.push_back(density);
        }
    }
    return arguments;
}

const Arguments& TheArguments()
{
    static const Arguments arguments = ModelArguments();
    return arguments;
}

// Function over every value of `values` in the arguments.
template <double (*Function)(double), std::vector<double> Arguments::*values>
void Over(benchmark::State& state)
{
    const std::vector<double>& arguments = TheArguments().*values;
    for (auto _ : state)
        for (const double x : arguments)
            benchmark::DoNotOptimize(Function(x));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(arguments.size()));
}

// x^1.5, the densities of states' power.
template <double (*Power)(double, double)>
double ThreeHalves(double x)
{
    return Power(x, 1.5);
}

double LibraryExp(double x)
{
    return std::exp(x);
}
double LibraryPow(double x, double y)
{
    return std::pow(x, y);
}
double LibraryLog10(double x)
{
    return std::log10(x);
}

BENCHMARK(Over<RoundedExp, &Arguments::exponents>)->Name("exp/rounded");
BENCHMARK(Over<LibraryExp, &Arguments::exponents>)->Name("exp/C_library");
BENCHMARK(Over<ThreeHalves<RoundedPow>, &Arguments::bases>)->Name("pow/rounded");
BENCHMARK(Over<ThreeHalves<LibraryPow>, &Arguments::bases>)->Name("pow/C_library");
BENCHMARK(Over<RoundedLog10, &Arguments::densities>)->Name("log10/rounded");
BENCHMARK(Over<LibraryLog10, &Arguments::densities>)->Name("log10/C_library");

}  // namespace

BENCHMARK_MAIN();
