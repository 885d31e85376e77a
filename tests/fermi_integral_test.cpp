/*
 * Checks FermiHalf in three ways: against reference values read from the test data folder, for a
 * steady rise across the even arguments from -2 to 40, and for its results at the infinities, NaN
 * and far negative arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/fermi_integral.h"

namespace {

struct Reference {
    double eta;
    double value;
};

// The values scripts/fermi_half_tables.py wrote with mpmath.
std::vector<Reference> ReferenceTable()
{
    // If the file cannot be opened, nothing is read and the table stays empty, so the size
    // assertion in the first test fails instead of the test passing with no rows.
    std::ifstream file(SOREMINA_TEST_DATA "/fermi_half_reference.txt");
    std::vector<Reference> table;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // strtod, not a stream: some targets' streams refuse the subnormal
        // arguments the table holds.
        char* end = nullptr;
        Reference row{};
        // Each row holds eta and then its value, separated by white space; `end` is left just past
        // eta, so the second strtod starts there.
        row.eta = std::strtod(line.c_str(), &end);
        row.value = std::strtod(end, nullptr);
        table.push_back(row);
    }
    return table;
}

TEST(FermiHalf, AgreesWithTheMpmathTableToARelativeErrorOf1e13FromMinus700To1e4)
{
    const std::vector<Reference> table = ReferenceTable();
    // Together with the first and last eta, this checks that the whole table was read and not cut
    // short.
    ASSERT_GT(table.size(), 800u);
    EXPECT_EQ(table.front().eta, -700);
    EXPECT_EQ(table.back().eta, 1e4);
    double worst = 0;
    for (const Reference& row : table) {
        // The error is relative, so rows far below the band edge, with values near e^-700, are
        // held to the same 1e-13 as large ones.
        const double error = std::fabs(FermiHalf(row.eta) - row.value) / row.value;
        EXPECT_LE(error, 1e-13) << "eta " << row.eta;
        worst = std::max(worst, error);
    }
    // The worst error is written to the test's XML output even when every row passes.
    RecordProperty("worst_relative_error", std::to_string(worst));
}

// Where the series hand over, the values rise without a step.
TEST(FermiHalf, RisesAcrossEveryHandOver)
{
    for (double edge = -2; edge <= 40; edge += 2) {
        // The check starts one step below each edge and walks four representable steps upward, so
        // it covers the value just below the edge, the edge itself and the three values above it.
        double eta = std::nextafter(edge, -1e9);
        for (int i = 0; i < 4; ++i) {
            const double next = std::nextafter(eta, 1e9);
            EXPECT_LE(FermiHalf(eta), FermiHalf(next)) << eta;
            eta = next;
        }
    }
}

TEST(FermiHalf, EndsOfTheDoubles)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FermiHalf(-infinity), 0);
    // e^-800 is below the smallest subnormal double, which is about e^-744.4, so the result must
    // be exactly zero and not a tiny remainder.
    EXPECT_EQ(FermiHalf(-800), 0);
    EXPECT_EQ(FermiHalf(infinity), infinity);
    EXPECT_EQ(FermiHalf(std::numeric_limits<double>::max()), infinity);
    EXPECT_TRUE(std::isnan(FermiHalf(std::nan(""))));
    // Far below the band edge it is Boltzmann's e^eta.
    EXPECT_DOUBLE_EQ(FermiHalf(-40), std::exp(-40));
}

}  // namespace
