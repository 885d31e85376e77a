/*
 * Rebuilds the band-diagram levels at one point of a run and writes the lines shown beside the
 * diagram. LevelsAt recomputes the charges at the point's T and EF, then derives the dopant levels
 * and ionised fractions. It takes the intrinsic level either from a closed Boltzmann form or from
 * a neutral search of an undoped crystal, and RegionOf then classifies the region. LevelLines
 * formats all of this in the readout's number layout.
 */
#include "core/energy_levels.h"

#include <cmath>
#include <limits>

#include "core/chart_readout.h"
#include "core/rounded_math.h"

namespace {

// A majority ionised fraction below this, 90 %, counts as freeze-out.
constexpr double majorityIonisedLimit = 0.9;

// sqrt(a b), from the roots of the factors where the product leaves the
// normal range (n = 1e-278 and p = 1e-278 have a product of 0).
double GeometricMean(double a, double b)
{
    const double product = a * b;
    if (product >= std::numeric_limits<double>::min() && product <= std::numeric_limits<double>::max())
        return std::sqrt(product);
    // An overflowing product is handled here too. With a = b = 1e200 the product is infinite, but
    // 1e100 × 1e100 gives 1e200.
    return std::sqrt(a) * std::sqrt(b);
}

}  // namespace

EnergyLevels LevelsAt(const ModelParameters& params, Statistics statistics, const SweepPoint& point)
{
    // The state is rebuilt from T and EF, so the band edges and dopant charges match the published
    // point exactly.
    const CarrierState s = ChargesAt(params, point.T, statistics, point.EF);
    const double kT = kB * s.T;
    EnergyLevels levels{};
    levels.T = s.T;
    levels.Ec = s.Ec;
    levels.Ev = s.Ev;
    levels.Ed = s.Ec - params.dEd;
    levels.Ea = s.Ev + params.dEa;
    levels.EF = s.EF;
    levels.n = s.n;
    levels.p = s.p;
    levels.ni = GeometricMean(s.n, s.p);
    if (statistics == Statistics::Boltzmann) {
        // n p is the same at every level: ni is the intrinsic density.
        levels.Ei = (s.Ec + s.Ev) * 0.5 + kT * 0.5 * LnByLog10(s.Nv / s.Nc);
        levels.intrinsicDensity = levels.ni;
    } else {
        // With Fermi-Dirac statistics n p varies with EF. Ei therefore comes from a neutral search
        // at the same T with both dopant densities set to zero.
        const CarrierState intrinsic = IntrinsicState(params, s.T, statistics);
        levels.Ei = intrinsic.EF;
        levels.intrinsicDensity = GeometricMean(intrinsic.n, intrinsic.p);
    }
    // A missing dopant gives 0 instead of 0/0.
    levels.donorsIonised = params.Nd == 0 ? 0 : s.NdPlus / params.Nd;
    levels.acceptorsIonised = params.Na == 0 ? 0 : s.NaMinus / params.Na;
    levels.region = RegionOf(params, levels.intrinsicDensity, levels.donorsIonised, levels.acceptorsIonised);
    return levels;
}

CarrierRegion RegionOf(const ModelParameters& params, double intrinsicDensity, double donorsIonised,
                       double acceptorsIonised)
{
    // Undoped or exactly compensated means |Nd - Na| = 0, so any intrinsic density of zero or more
    // lands here.
    if (intrinsicDensity >= std::fabs(params.Nd - params.Na))
        return CarrierRegion::Intrinsic;
    const double majorityIonised = params.Nd > params.Na ? donorsIonised : acceptorsIonised;
    // For example, with Nd = 1e16, Na = 0 and a smaller intrinsic density, an ionised fraction of
    // 0.85 gives freeze-out and 0.95 gives saturation.
    return majorityIonised < majorityIonisedLimit ? CarrierRegion::FreezeOut : CarrierRegion::Saturation;
}

std::string RegionName(CarrierRegion region)
{
    switch (region) {
    case CarrierRegion::FreezeOut:
        return "不完全電離領域";
    case CarrierRegion::Saturation:
        return "飽和領域";
    case CarrierRegion::Intrinsic:
        break;
    }
    return "真性領域";
}

std::vector<std::string> LevelLines(const ModelParameters& params, const EnergyLevels& levels)
{
    std::vector<std::string> lines{
        ReadoutLine("T", levels.T, "K"),
        ReadoutLine("Eg", levels.Ec - levels.Ev, "eV"),
        ReadoutLine("EF - Ev", levels.EF - levels.Ev, "eV"),
        ReadoutLine("Ec - EF", levels.Ec - levels.EF, "eV"),
        ReadoutLine("n", levels.n, "cm^-3"),
        ReadoutLine("p", levels.p, "cm^-3"),
        ReadoutLine("ni", levels.ni, "cm^-3"),
    };
    // The formatted texts are compared, so ni(Ei) appears only when the values differ within four
    // shown digits. Under Boltzmann statistics they are equal and it never appears.
    if (ReadoutLine("ni", levels.intrinsicDensity, "cm^-3") != lines.back())
        lines.push_back(ReadoutLine("ni(Ei)", levels.intrinsicDensity, "cm^-3"));
    if (params.Nd != 0)
        lines.push_back(ReadoutLine("Nd+/Nd", levels.donorsIonised * 100, "%"));
    if (params.Na != 0)
        lines.push_back(ReadoutLine("Na-/Na", levels.acceptorsIonised * 100, "%"));
    lines.push_back(RegionName(levels.region));
    return lines;
}
