/*
 * Checks the chart's pure helpers without any window: finding the index nearest an x among
 * ascending x values supplied by a callback, writing readout and table text with four significant
 * digits and units, and building curve names from a material code and doping densities.
 */
#include "core/chart_readout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/kept_run_name.h"

namespace {

TEST(ChartReadout, NearestByXTakesTheCloserNeighbourAndTheLowerOnATie)
{
    const std::vector<double> xs{1, 2, 4, 8};
    const auto xAt = [&](int i) { return xs[i]; };
    const struct {
        double x;
        int index;
    } cases[] = {{-5, 0}, {1, 0}, {1.49, 0}, {1.5, 0}, {1.51, 1}, {3.1, 2}, {6, 2}, {7, 3}, {100, 3},
                 {std::numeric_limits<double>::quiet_NaN(), -1}};
    // 1.5 is as far from 1 as from 2 and gives 0; 6 is midway between 4 and 8 and gives 2; 3.1 is
    // 1.1 from 2 and 0.9 from 4, so 2; NaN matches nothing and gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(NearestByX(4, xAt, c.x), c.index) << c.x;
    // With no points the answer is -1; with one point it is 0, however far away x lies.
    EXPECT_EQ(NearestByX(0, xAt, 1), -1);
    EXPECT_EQ(NearestByX(1, xAt, 99), 0);
}

TEST(ChartReadout, LinesWriteFourDigitsWithUnits)
{
    // 1000/300 must still read T = 300, while its inverse is cut to 3.333; an exact 1 shows no
    // trailing zeros.
    EXPECT_EQ(ReadoutHeading(1000.0 / 300), (std::vector<std::string>{"T = 300 K", "1000/T = 3.333 K^-1"}));
    EXPECT_EQ(ReadoutHeading(1000.0 / 1000), (std::vector<std::string>{"T = 1000 K", "1000/T = 1 K^-1"}));
    // 9.27641e15 becomes mantissa 9.276 and a capital E with no plus sign or leading zero in the
    // exponent.
    EXPECT_EQ(ReadoutLine("n", 9.27641e15, "cm^-3"), "n = 9.276E15 cm^-3");
    EXPECT_EQ(ReadoutLine("p", 0, "cm^-3"), "p = 0 cm^-3");
    EXPECT_EQ(ReadoutLine("EF", 0.56789, "eV"), "EF = 0.5679 eV");
    EXPECT_EQ(ReadoutNumber(-1.5e-7, ""), "-1.5E-7");
}

// The table gives T as the report's temperature column does, for every
// temperature a run sweeps.
TEST(ChartReadout, DataTableWritesTheReportsTemperatures)
{
    // Every sweep temperature, 10 to 1000 K in steps of 10, must come back as its integer text
    // after the round trip through 1000/T; the inverse keeps 15 significant digits.
    for (int T = 10; T <= 1000; T += 10)
        EXPECT_EQ(DataTableTemperatures(1000.0 / T)[0], std::to_string(T));
    EXPECT_EQ(DataTableTemperatures(1000.0 / 300), (std::vector<std::string>{"300", "3.33333333333333"}));
    EXPECT_EQ(DataColumnHeading("n", "cm^-3"), "n (cm^-3)");
    EXPECT_EQ(DataColumnHeading("1000/T", "K^-1"), "1000/T (K^-1)");
}

TEST(KeptRunName, MaterialByCodeAndDensitiesInFourDigits)
{
    const struct {
        const char* code;
        double Nd;
        double Na;
        const char* name;
    } cases[] = {
        {"1", 1e16, 1e10, "Si Nd=1E16 Na=1E10"},
        {"2", 1e14, 0, "Ge Nd=1E14 Na=0"},
        {"3", 2.5e15, 1.23456e17, "GaAs Nd=2.5E15 Na=1.235E17"},
        {"7", 1e16, 1e16, "材料7 Nd=1E16 Na=1E16"},
        {"", 0, 0, "材料 Nd=0 Na=0"},
    };
    // Codes 1, 2 and 3 name Si, Ge and GaAs; other codes give 材料 followed by the code, and an
    // empty code gives 材料 alone; 1.23456e17 rounds to 1.235E17.
    for (const auto& c : cases)
        EXPECT_EQ(KeptRunName(c.code, c.Nd, c.Na), c.name);
}

TEST(LiveCurveName, QuantityWithTAndTheRun)
{
    // The quantity gets "(T)" and one space before the run's name.
    EXPECT_EQ(LiveCurveName("n", "Si Nd=1E16 Na=1E10"), "n(T) Si Nd=1E16 Na=1E10");
    EXPECT_EQ(LiveCurveName("EF", "材料7 Nd=0 Na=0"), "EF(T) 材料7 Nd=0 Na=0");
}

}  // namespace
