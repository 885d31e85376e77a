// Time of a full 100-temperature sweep of the Fermi-level search, beside a
// loop that calls exp as often as the sweep does: the search should cost
// little more than its exponentials.

#include <cmath>
#include <cstdio>

#include "core/carrier_model.h"
#include "timing.h"

namespace {

struct Case {
    const char* name;
    ModelParameters params;
};

const Case cases[] = {
    {"Si n-type (Nd 1E16, Na 1E10)",
     {.dEd = 0.039, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55, .Mc = 6, .Eg0 = 1.17,
      .alpha = 4.73e-4, .beta = 636}},
    // With the gap closed the search cannot settle: every temperature runs to the cap.
    {"zero gap, every step capped",
     {.dEd = 0.039, .Nd = 1e16, .dEa = 0.045, .Na = 1e10, .me = 0.33, .mh = 0.55, .Mc = 6, .Eg0 = 0,
      .alpha = 4.73e-4, .beta = 636}},
};

volatile double sink;

double Sweep(const ModelParameters& params, long& passes, int& capped)
{
    CarrierState state{};
    double sum = 0;
    passes = 0;
    capped = 0;
    for (double T = 10; T <= 1000; T = T + 10) {
        sum += FermiSearch(params, T, state).EF;
        passes += static_cast<long>(state.iteration) - 1;
        capped += state.iteration >= 333;
    }
    return sum;
}

}  // namespace

int main()
{
    constexpr int runs = 51;
    for (const Case& c : cases) {
        long passes = 0;
        int capped = 0;
        const double sweep = MedianSeconds(runs, [&] { sink = Sweep(c.params, passes, capped); });
        const long exps = 4 * passes;
        const double expLoop = MedianSeconds(runs, [&] {
            double sum = 0;
            for (long i = 0; i < exps; ++i)
                sum += std::exp(-static_cast<double>(i % 700) * 0.5);
            sink = sum;
        });
        std::printf("%-32s passes %6ld (capped temperatures %3d)  sweep %8.1f us  exp loop (%ld calls) %8.1f us  ratio %.2f\n",
                    c.name, passes, capped, sweep * 1e6, exps, expLoop * 1e6, sweep / expLoop);
    }
}
