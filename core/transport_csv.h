#pragma once
// The transport quantities of a run as a CSV file of their own: a header
// naming each column with its unit, then one line per published point in
// the run's order, T, n, p, μn, μp, σ, ρ, R_H and μ_H in the number texts
// of the grid and the log. Fields are separated by commas, or by
// semicolons where the decimal separator is a comma (as spreadsheets read
// such files). Lines end in CR LF. The header holds no character beyond code
// page 932, in which the desktop saves it.

#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/transport.h"

std::string TransportCsvText(const TransportMaterial& material, const ModelParameters& params,
                             const std::vector<SweepPoint>& points, HallFactor factor);
