#pragma once
// The texts the transport charts show beside their curves, shared by the
// desktop and the page.

#include <string>

// The readout's word on the point marked past a sign change of R_H.
std::string HallSignChangeMarkText();
// The Hall chart's note naming where R_H changes its sign: "R_H の符号反転 535 K".
std::string HallSignChangeNote(double T);
// The note of every transport chart for a material without mobilities.
std::string NoMobilitiesNote();
