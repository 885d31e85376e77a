#pragma once
// The physics of one temperature step: densities of states, band gap,
// ionised dopants, free carriers, and the search for the Fermi level at which
// the crystal is neutral. Energies in eV from the valence band edge (Ev = 0),
// densities in cm^-3, temperatures in K.

// Boltzmann constant (eV/K).
inline constexpr double kB = 8.617e-5;

// The run's parameters in model units.
struct ModelParameters {
    double dEd;    // donor level below the conduction band edge (eV)
    double Nd;     // donor density
    double dEa;    // acceptor level above the valence band edge (eV)
    double Na;     // acceptor density
    double me;     // electron effective-mass ratio
    double mh;     // hole effective-mass ratio
    double Mc;     // number of equivalent conduction-band minima
    double Eg0;    // band gap at 0 K (eV)
    double alpha;  // Varshni coefficient (eV/K)
    double beta;   // Varshni temperature (K)
};

// Working values of one run. Value-initialised it is the state a run starts
// from; `step` and `ratio` carry over from one temperature to the next.
struct CarrierState {
    double T, Nc, Nv, Ec, Ev, EF, n, p, NdPlus, NaMinus, step, ratio, iteration;
};

// What one temperature step yields.
struct SweepPoint {
    double T, n, p, EF, Eg;
};

// Band edges and densities of states for T; the trial level starts at midgap.
void SetUpTemperature(const ModelParameters& params, double T, CarrierState& state);
// Free carriers (Boltzmann statistics) and ionised dopants at the trial level.
void ComputeCharges(const ModelParameters& params, CarrierState& state);
// The ionised dopants alone at the trial level.
void IoniseDopants(const ModelParameters& params, CarrierState& state);

// Finds the Fermi level at temperature T, starting from the correction that
// the previous call left in `state`. Calls for one run go in rising T.
SweepPoint FermiSearch(const ModelParameters& params, double T, CarrierState& state);
