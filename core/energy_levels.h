#pragma once
// The levels of the band diagram at one point of a run, and the carriers'
// region there, from the point's temperature and Fermi level by the model's
// own expressions. Energies in eV from the valence band edge (Ev = 0),
// densities in cm^-3. Texts are UTF-8.

#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/exact_neutrality.h"

// The three regions of n(T) in a doped crystal, from low to high T.
enum class CarrierRegion { FreezeOut, Saturation, Intrinsic };

struct EnergyLevels {
    double T;
    double Ec;
    double Ev;
    double Ed;  // donor level Ec - dEd
    double Ea;  // acceptor level Ev + dEa
    double Ei;  // intrinsic level, where n = p with the run's statistics
    double EF;
    double n;
    double p;
    // sqrt(n p); with Fermi-Dirac statistics n p depends on the level, so
    // it is not the intrinsic density, least of all in a degenerate sample.
    double ni;
    double intrinsicDensity;  // n = p at Ei
    // Nd+/Nd and Na-/Na; 0 where that dopant is absent.
    double donorsIonised;
    double acceptorsIonised;
    CarrierRegion region;
};

// The levels at the published `point` of a run with `params`, the free
// carriers counted with the run's `statistics`.
EnergyLevels LevelsAt(const ModelParameters& params, Statistics statistics, const SweepPoint& point);

// The region by these rules, in this order: intrinsic where the intrinsic
// density >= |Nd - Na| (an undoped or fully compensated crystal
// throughout); freeze-out where the majority dopant is less than 90 %
// ionised; saturation otherwise.
CarrierRegion RegionOf(const ModelParameters& params, double intrinsicDensity, double donorsIonised,
                       double acceptorsIonised);

// "不完全電離領域", "飽和領域", "真性領域".
std::string RegionName(CarrierRegion region);

// The lines beside the diagram: T, Eg, EF - Ev, Ec - EF, n, p, ni, the
// intrinsic density as "ni(Ei)" where its text differs from ni's, the
// ionised fractions in % of the dopants present, and the region.
std::vector<std::string> LevelLines(const ModelParameters& params, const EnergyLevels& levels);
