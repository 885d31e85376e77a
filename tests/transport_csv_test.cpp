#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/transport_csv.h"
#include "sweep_fixtures.h"

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + separator.size())
        parts.push_back(text.substr(at, next - at));
    parts.push_back(text.substr(at));
    return parts;
}

// n-type silicon (Nd 1E16), its Hall factor 3π/8: a header with units, one
// line per point in the run's order, each number read back as the
// transport of that point to its 15 digits.
TEST(TransportCsv, HasAHeaderWithUnitsAndOneLinePerPoint)
{
    const ModelParameters params = Silicon(1e16, 1e10);
    const std::vector<SweepPoint> points = Sweep(params);
    const TransportMaterial& silicon = *TransportMaterialOf("1");
    std::vector<std::string> lines = Split(TransportCsvText(silicon, params, points, HallFactor::AcousticPhonon), "\r\n");
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), points.size() + 1);
    EXPECT_EQ(lines[0],
              "T (K),n (cm^-3),p (cm^-3),μn (cm^2/(V s)),μp (cm^2/(V s)),σ (S/cm),ρ (Ω cm),R_H (cm^3/C),"
              "μ_H (cm^2/(V s))");
    for (const std::size_t i : {std::size_t{0}, points.size() / 3, points.size() - 1}) {
        SCOPED_TRACE(points[i].T);
        const Transport t = TransportAt(silicon, ChargesOfPoint(params, points[i]), HallFactor::AcousticPhonon);
        const double expected[] = {points[i].T, points[i].n, points[i].p, t.muN, t.muP, t.sigma, t.rho, t.RH, t.muH};
        const std::vector<std::string> fields = Split(lines[i + 1], ",");
        ASSERT_EQ(fields.size(), 9u);
        for (std::size_t column = 0; column < fields.size(); ++column)
            EXPECT_NEAR(std::strtod(fields[column].c_str(), nullptr), expected[column], std::fabs(expected[column]) * 1e-14)
                << fields[column];
    }
    EXPECT_LT(std::strtod(Split(lines[1], ",")[7].c_str(), nullptr), 0);  // electrons: R_H negative
}

// Where numbers are written with a decimal comma, fields are separated by
// semicolons, as the measured-data reader and spreadsheets read them.
TEST(TransportCsv, SeparatesBySemicolonsBesideDecimalCommas)
{
    const ModelParameters params = Silicon(1e16, 1e10);
    SetDecimalSeparator(",");
    const std::string text = TransportCsvText(*TransportMaterialOf("1"), params, Sweep(params), HallFactor::Unity);
    SetDecimalSeparator(".");
    const std::vector<std::string> lines = Split(text, "\r\n");
    EXPECT_EQ(Split(lines[0], ";").size(), 9u);
    EXPECT_EQ(Split(lines[1], ";").size(), 9u);
    EXPECT_NE(lines[1].find(','), std::string::npos);
}

}  // namespace
