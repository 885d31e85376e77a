/*
 * Searches, at one temperature, for the Fermi level at which positive and negative charges
 * balance. SetUpTemperature sets the densities of states and band edges and puts EF mid-gap,
 * leaving step and ratio as they are. Each pass of FermiSearch moves EF by the state's step,
 * recomputes n, p and the ionised dopants, and sets a new step toward balance that shrinks as the
 * pass count grows.
 */
#include "core/carrier_model.h"

#include "core/rounded_math.h"

namespace {

constexpr double densityPrefactor = 4.83;    // times 10^15 cm^-3 per (mass ratio x K)^1.5
constexpr double donorFactor = 0.5;
constexpr double acceptorFactor = 4;
constexpr double passCap = 333;
constexpr double ratioThreshold = 1.00001;
constexpr double ratioFallback = 2.0;

}  // namespace

void SetUpTemperature(const ModelParameters& params, double T, CarrierState& s)
{
    s.T = T;
    s.Nc = RoundedPow(params.me * T, 1.5) * densityPrefactor * params.Mc * 1e15;
    s.Nv = RoundedPow(params.mh * T, 1.5) * densityPrefactor * 1e15;
    s.iteration = 1;
    // The gap shrinks with T by the Varshni form, with Ev as the zero of energy.
    s.Ec = params.Eg0 - params.alpha * T * T / (T + params.beta);
    s.Ev = 0;
    s.EF = (s.Ec + s.Ev) * 0.5;
}

void ComputeCharges(const ModelParameters& params, CarrierState& s)
{
    const double kT = kB * s.T;
    // Boltzmann factors of EF's distance from each band edge, times Nc and Nv.
    s.n = RoundedExp((s.EF - s.Ec) / kT) * s.Nc;
    s.p = RoundedExp((s.Ev - s.EF) / kT) * s.Nv;
    IoniseDopants(params, s);
}

void IoniseDopants(const ModelParameters& params, CarrierState& s)
{
    const double kT = kB * s.T;
    s.NaMinus = params.Na / (RoundedExp((params.dEa - s.Ev - s.EF) / kT) * acceptorFactor + 1);
    s.NdPlus = params.Nd / (RoundedExp((s.EF - s.Ec + params.dEd) / kT) * donorFactor + 1);
}

namespace {

// The larger sum over the smaller, or the fallback when the smaller is 0.
double ChargeRatio(double larger, double smaller)
{
    return smaller == 0 ? ratioFallback : larger / smaller;
}

}  // namespace

SweepPoint FermiSearch(const ModelParameters& params, double T, CarrierState& s)
{
    SetUpTemperature(params, T, s);
    for (;;) {
        s.iteration = s.iteration + 1;
        // EF moves before the charges are computed, so the first pass applies the step the state
        // already holds.
        s.EF = s.step + s.EF;
        ComputeCharges(params, s);
        if (s.iteration >= passCap)
            break;
        const double positive = s.NdPlus + s.p;
        const double negative = s.n + s.NaMinus;
        if (positive == negative)
            break;
        // The correction is kept for the next pass, or for the next
        // temperature when this pass ends the search.
        if (positive > negative) {
            // Half the mid-gap energy over the pass count: with Ec at 1.12 eV, pass 2 gives 0.28
            // eV and pass 10 gives 0.056 eV. A positive excess raises EF.
            s.step = (s.Ec + s.Ev) * 0.5 / s.iteration;
            s.ratio = ChargeRatio(positive, negative);
        } else if (positive < negative) {
            s.step = (s.Ec + s.Ev) * (-0.5) / s.iteration;
            s.ratio = ChargeRatio(negative, positive);
        }
        // Stops once the larger charge is within a factor of 1.00001 of the smaller; written
        // negated so that a NaN ratio also stops the search.
        if (!(s.ratio >= ratioThreshold))
            break;
    }
    return SweepPoint{s.T, s.n, s.p, s.EF, s.Ec};
}
