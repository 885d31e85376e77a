#pragma once
// Charge neutrality solved exactly: the Fermi level at which the balance
// (NdPlus + p) - (n + NaMinus), which falls as the level rises, changes its
// sign between two neighbouring doubles. The band edges, densities of states
// and ionised dopants are the search's own; the free carriers are counted
// with Boltzmann or with Fermi-Dirac statistics.

#include "core/carrier_model.h"

enum class Statistics { Boltzmann, FermiDirac };

// Free carriers and ionised dopants at the trial level `state.EF`.
void CountCharges(const ModelParameters& params, Statistics statistics, CarrierState& state);
// The state at temperature T with the Fermi level at EF: band edges,
// densities of states, free carriers and ionised dopants.
CarrierState ChargesAt(const ModelParameters& params, double T, Statistics statistics, double EF);

// The Fermi level at T found by bisection over the doubles themselves, so it
// ends within 66 evaluations: of the two neighbours between which the
// balance changes sign, the one nearer to balance; where a range of levels
// balances exactly (densities too small for a double), its middle. Leaves
// the charges at the result in `state`; needs nothing from an earlier call.
// Throws Exception when the parameters leave the densities of states, the
// band edges or the balance without a finite value, or when no double
// balances the charges to half a double's digits (2^-26 of the larger sum).
SweepPoint ExactNeutrality(const ModelParameters& params, double T, Statistics statistics, CarrierState& state);

// The state at T with the level where n = p, found as ExactNeutrality finds
// a balance, in the crystal without its dopants: the intrinsic level Ei and
// the intrinsic density n = p there.
CarrierState IntrinsicState(ModelParameters params, double T, Statistics statistics);
