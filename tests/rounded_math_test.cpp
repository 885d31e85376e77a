#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/double_bits.h"
#include "core/carrier_model.h"
#include "core/precise_math.h"
#include "core/rounded_math.h"
#include "core/run_parameters.h"
#include "sweep_fixtures.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

#include "rounded_math_reference.inc"

// Equal bits, or both NaN: tells 0 from -0.
::testing::AssertionResult SameDouble(double actual, double expected)
{
    if ((std::isnan(actual) && std::isnan(expected)) ||
        BitsOf(actual) == BitsOf(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << actual << " instead of " << expected;
}

TEST(RoundedMath, ExpIsCorrectlyRoundedAtTheReferenceArguments)
{
    for (const auto& c : expReference) {
        EXPECT_TRUE(SameDouble(RoundedExp(c[0]), c[1])) << "exp(" << std::hexfloat << c[0] << ")";
    }
}

TEST(RoundedMath, PowIsCorrectlyRoundedAtTheReferenceArguments)
{
    for (const auto& c : powReference) {
        EXPECT_TRUE(SameDouble(RoundedPow(c[0], c[1]), c[2])) << "pow(" << std::hexfloat << c[0] << ", " << c[1] << ")";
    }
}

TEST(RoundedMath, Log10IsCorrectlyRoundedAtTheReferenceArguments)
{
    for (const auto& c : log10Reference) {
        EXPECT_TRUE(SameDouble(RoundedLog10(c[0]), c[1])) << "log10(" << std::hexfloat << c[0] << ")";
    }
}

// The slow paths rarely run from the fast ones, so they are checked on their
// own, on every finite reference argument within their domains.
TEST(RoundedMath, SlowPathsAgreeWithTheReferences)
{
    for (const auto& c : expReference) {
        if (std::fabs(c[0]) >= 0x1p-54 && std::fabs(c[0]) <= 746) {
            EXPECT_TRUE(SameDouble(PreciseExp(c[0]), c[1])) << "exp(" << std::hexfloat << c[0] << ")";
        }
    }
    for (const auto& c : powReference) {
        // Integral powers up to 64, powers of 2 and the midpoints (the last
        // three) are computed exactly instead.
        int exponent = 0;
        const bool exactPath = (std::floor(c[1]) == c[1] && std::fabs(c[1]) <= 64) ||
                               std::frexp(c[0], &exponent) == 0.5 || &c >= std::end(powReference) - 3;
        if (c[0] > 0 && c[0] != 1 && std::isfinite(c[0]) && std::isfinite(c[1]) && c[1] != 0 && !exactPath) {
            EXPECT_TRUE(SameDouble(PrecisePow(c[0], c[1]), c[2])) << "pow(" << std::hexfloat << c[0] << ", " << c[1] << ")";
        }
    }
    for (const auto& c : log10Reference) {
        if (c[0] > 0 && c[0] != 1 && std::isfinite(c[0])) {
            EXPECT_TRUE(SameDouble(PreciseLog10(c[0]), c[1])) << "log10(" << std::hexfloat << c[0] << ")";
        }
    }
}

// exp(x) for -708 < x < 709.7 as an approximation within expRelativeError
// rounds it: the nearest double, and whether exp(x) may lie so near a
// midpoint between doubles (2^-60 of it) that only the exact path decides.
struct ExpRounding {
    double nearest;
    bool nearMidpoint;
};

ExpRounding RoundingOfExp(double x)
{
    const ScaledDoubleDouble approximation = ExpApproximation({x, 0});
    const DoubleDouble& v = approximation.value;
    const double nearest = v.hi + v.lo;
    const double rest = (v.hi - nearest) + v.lo;
    const double neighbour = std::nextafter(nearest, rest < 0 ? 0 : infinity);
    const double toMidpoint = std::fabs(neighbour - nearest) / 2 - std::fabs(rest);
    return {std::ldexp(nearest, approximation.exponent), toMidpoint < 0x1p-60 * nearest};
}

// Seeded random arguments across the model's range agree with the exact
// path: where exp(x) lies near a midpoint (about 1 in 90) it is asked,
// elsewhere an approximation within 2^-72 decides. So do arguments known to
// be hard to round, and subnormal results.
TEST(RoundedMath, ExpAgreesWithTheExactPathAtRandomAndHardToRoundArguments)
{
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> normalResults(-708, 709.7);
    int nearMidpoints = 0;
    for (int i = 0; i < 200'000; ++i) {
        const double x = normalResults(random);
        const ExpRounding rounding = RoundingOfExp(x);
        nearMidpoints += rounding.nearMidpoint;
        const double exact = rounding.nearMidpoint ? PreciseExp(x) : rounding.nearest;
        ASSERT_TRUE(SameDouble(RoundedExp(x), exact)) << "exp(" << std::hexfloat << x << ")";
    }
    EXPECT_GT(nearMidpoints, 1000);
    std::uniform_real_distribution<double> subnormalResults(-745.13, -708.4);
    for (int i = 0; i < 300; ++i) {
        const double x = subnormalResults(random);
        ASSERT_TRUE(SameDouble(RoundedExp(x), PreciseExp(x))) << "exp(" << std::hexfloat << x << ")";
    }
    for (const auto& c : expHardToRound) {
        EXPECT_TRUE(SameDouble(RoundedExp(c[0]), c[1])) << "exp(" << std::hexfloat << c[0] << ")";
        EXPECT_TRUE(SameDouble(PreciseExp(c[0]), c[1])) << "exp(" << std::hexfloat << c[0] << ")";
    }
}

// Arguments whose log10 lies nearer to a midpoint than the fast path's
// bound: only the slow path rounds them.
TEST(RoundedMath, Log10IsCorrectlyRoundedWhereOnlyTheSlowPathDecides)
{
    for (const auto& c : log10HardToRound) {
        EXPECT_TRUE(SameDouble(RoundedLog10(c[0]), c[1])) << "log10(" << std::hexfloat << c[0] << ")";
        EXPECT_TRUE(SameDouble(PreciseLog10(c[0]), c[1])) << "log10(" << std::hexfloat << c[0] << ")";
    }
}

// The bounds the fast paths' rounding tests rely on hold against values
// known to 150 bits.
TEST(RoundedMath, FastPathsStayWithinTheirErrorBounds)
{
    // The exact value given as three doubles, each times `scale`.
    const auto relativeError = [](DoubleDouble approximation, const double* exact, double scale) {
        const double hi = exact[0] * scale;
        return std::fabs((approximation.hi - hi) + (approximation.lo - exact[1] * scale) - exact[2] * scale) / hi;
    };
    for (const auto& c : expTriples) {
        for (const auto& [approximation, bound] : {std::pair{QuickExp({c[0], 0}), quickExpRelativeError},
                                                   std::pair{ExpApproximation({c[0], 0}), expRelativeError}}) {
            const double scale = std::ldexp(1.0, -approximation.exponent);
            EXPECT_LE(relativeError(approximation.value, &c[1], scale), bound) << "exp(" << std::hexfloat << c[0] << ")";
        }
    }
    for (const auto& c : threeHalvesTriples) {
        EXPECT_LE(relativeError(ThreeHalvesApproximation(c[0]), &c[1], 1), threeHalvesRelativeError)
            << "pow(" << std::hexfloat << c[0] << ", 1.5)";
    }
    for (const auto& c : logTriples) {
        const LogApproximation approximation = NaturalLog(c[0]);
        const double error = (approximation.value.hi - c[1]) + (approximation.value.lo - c[2]) - c[3];
        EXPECT_LE(std::fabs(error), approximation.error) << "log(" << std::hexfloat << c[0] << ")";
    }
}

ModelParameters Preset(const std::string& Eg0, const std::string& alpha, const std::string& beta,
                       const std::string& me, const std::string& mh, const std::string& Mc)
{
    return ReadRunParameters({"39", "1e16", "45", "1e10", me, mh, Mc, Eg0, alpha, beta, "1"}).model;
}

// Every value of the three presets' sweeps, computed with correctly rounded
// exp and pow, at all 100 temperatures.
TEST(RoundedMath, PresetSweepsAreBitExactAtEveryTemperature)
{
    const struct {
        const char* name;
        ModelParameters params;
        const double (*reference)[5];
    } sweeps[] = {
        {"Si", Preset("1.17", "4.73", "636", "0.33", "0.55", "6"), siliconSweep},
        {"Ge", Preset("0.7437", "4.774", "235", "0.22", "0.29", "4"), germaniumSweep},
        {"GaAs", Preset("1.519", "5.405", "204", "0.067", "0.47", "1"), galliumArsenideSweep},
    };
    for (const auto& sweep : sweeps) {
        const std::vector<SweepPoint> points = Sweep(sweep.params);
        ASSERT_EQ(points.size(), 100u);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const SweepPoint& point = points[i];
            const double* expected = sweep.reference[i];
            const double values[] = {point.T, point.n, point.p, point.EF, point.Eg};
            for (int field = 0; field < 5; ++field)
                EXPECT_TRUE(SameDouble(values[field], expected[field])) << sweep.name << " at " << point.T << " K, field " << field;
        }
    }
}

}  // namespace
