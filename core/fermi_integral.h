#pragma once
// The Fermi-Dirac integral of order 1/2 in its normalised form,
// F(eta) = 2/sqrt(pi) * integral from 0 to infinity of sqrt(x) / (1 + e^(x - eta)) dx,
// which tends to e^eta far below the band edge (Boltzmann statistics).

// Relative error below 1e-13 for eta from -700 to 1e4; 0 where e^eta
// underflows, infinity where the result overflows, NaN for NaN.
double FermiHalf(double eta);
