#pragma once
// The name under which a run's curves are kept for comparison. UTF-8.

#include <string>

// The material by its code (1 Si, 2 Ge, 3 GaAs, any other "材料" and the
// code as written) and both densities in the readout's four-digit layout:
// "Si Nd=1E16 Na=1E10", "材料7 Nd=0 Na=2.5E15".
std::string KeptRunName(const std::string& materialCode, double Nd, double Na);

// How images name a run's live curve of `quantity`: "n(T) Si Nd=1E16 Na=1E10".
std::string LiveCurveName(const std::string& quantity, const std::string& runName);
