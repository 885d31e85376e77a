#pragma once
// The models a run can find its Fermi levels with: the standard search, or
// neutrality solved exactly with Boltzmann or with Fermi-Dirac statistics.
// Texts are UTF-8.

#include <string>

#include "core/carrier_model.h"
#include "core/exact_neutrality.h"

enum class NeutralityModel { StandardSearch, ExactBoltzmann, ExactFermiDirac };

// One temperature of a run; calls for one run go in rising T with one state,
// which the standard search carries its correction in.
SweepPoint SolveNeutrality(NeutralityModel model, const ModelParameters& params, double T, CarrierState& state);

// The statistics a model counts the free carriers with: Fermi-Dirac for
// its exact solution, else Boltzmann.
Statistics StatisticsOf(NeutralityModel model);

// As the menu and the charts name it: "標準の探索", "厳密解（ボルツマン統計）",
// "厳密解（フェルミ・ディラック統計）".
std::string ModelName(NeutralityModel model);
// What the name of a kept run ends with: nothing for the standard search,
// " MB" (Maxwell-Boltzmann) and " FD".
std::string ModelTag(NeutralityModel model);
// What the carrier and Fermi-level charts say of the model of their live
// curves: "計算: 厳密解（フェルミ・ディラック統計）".
std::string ModelNote(NeutralityModel model);

// Where the Fermi level lies within 3 kT of a band edge or beyond it: the
// electrons are degenerate above Ec - 3kT, the holes below Ev + 3kT.
struct Degeneracy {
    bool electrons;
    bool holes;
    bool Any() const { return electrons || holes; }
};
Degeneracy DegeneracyOf(const SweepPoint& point);
// What the readout says of a degenerate point: "縮退", and for the models
// that count with Boltzmann statistics, that they do not hold there.
std::string DegeneracyNote(NeutralityModel model);
