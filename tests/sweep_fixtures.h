#pragma once
// What the tests of the model and of whole runs share: silicon as the
// program's fields give it, the other presets' crystals, and the sweep of a
// run computed here.

#include <vector>

#include "core/carrier_model.h"

// Silicon with the form's material values, read in model units as a run
// reads them from the fields, doped with Nd and Na at the sample levels.
inline ModelParameters Silicon(double Nd, double Na, double dEd = 39 * 0.001, double dEa = 45 * 0.001)
{
    return {.dEd = dEd, .Nd = Nd, .dEa = dEa, .Na = Na, .me = 0.33, .mh = 0.55, .Mc = 6, .Eg0 = 1.17,
            .alpha = 4.73 * 0.0001, .beta = 636};
}

// Gallium arsenide and germanium with the presets' values, doped likewise.
inline ModelParameters GalliumArsenide(double Nd, double Na)
{
    return {.dEd = 0.039, .Nd = Nd, .dEa = 0.045, .Na = Na, .me = 0.067, .mh = 0.47, .Mc = 1,
            .Eg0 = 1.519, .alpha = 5.405e-4, .beta = 204};
}

inline ModelParameters Germanium(double Nd, double Na)
{
    return {.dEd = 0.039, .Nd = Nd, .dEa = 0.045, .Na = Na, .me = 0.22, .mh = 0.29, .Mc = 4,
            .Eg0 = 0.7437, .alpha = 4.774e-4, .beta = 235};
}

// The points of a run's sweep, 10 K and up in steps of 10 K to `last`
// included, searched one after the other in `state`.
inline std::vector<SweepPoint> Sweep(const ModelParameters& params, CarrierState& state, double last = 1000)
{
    std::vector<SweepPoint> points;
    for (double T = 10; T <= last; T = T + 10)
        points.push_back(FermiSearch(params, T, state));
    return points;
}

inline std::vector<SweepPoint> Sweep(const ModelParameters& params)
{
    CarrierState state{};
    return Sweep(params, state);
}
