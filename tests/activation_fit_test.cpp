#include <gtest/gtest.h>

#include <cmath>

#include "core/activation_fit.h"
#include "core/rounded_math.h"
#include "sweep_fixtures.h"

namespace {

// The least-squares slope by the textbook sums, for comparison.
double TextbookSlope(const std::vector<CurvePoint>& points)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const CurvePoint& p : points) {
        const double y = std::log(p.y);
        n += 1;
        sx += p.x;
        sy += y;
        sxx += p.x * p.x;
        sxy += p.x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

std::vector<CurvePoint> CarrierCurve(const std::vector<SweepPoint>& sweep, bool electrons)
{
    std::vector<CurvePoint> curve;
    for (const SweepPoint& point : sweep)
        curve.push_back({1000 / point.T, electrons ? point.n : point.p});
    return curve;
}

TEST(FitArrhenius, EqualsAnIndependentFitOfThePointsInTheRange)
{
    std::vector<CurvePoint> points;
    std::vector<CurvePoint> inside;
    for (int i = 0; i < 200; ++i) {
        const double x = 0.5 + i * 0.1;
        // Scattered about a straight line; zeros and a NaN are left out.
        const double y = i % 17 == 0 ? 0 : i == 50 ? NAN : std::exp(30 - 0.3 * x + 0.05 * std::sin(i * 1.7));
        points.push_back({x, y});
        if (x >= 3 && x <= 12 && y > 0)
            inside.push_back({x, y});
    }
    const std::optional<ArrheniusLine> line = FitArrhenius(points, 12, 3);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->count, static_cast<int>(inside.size()));
    const double slope = TextbookSlope(inside);
    EXPECT_NEAR(line->slope, slope, 1e-9 * std::fabs(slope));
    EXPECT_NEAR(line->energy, -8.617e-5 * 1000 * slope, 1e-12);
}

// A resistivity rises as T falls, a density in freeze-out falls: both give
// the activation energy as a positive magnitude, while each line follows its
// own curve.
TEST(FitArrhenius, ARisingCurveGivesThePositiveEnergyOfItsMirror)
{
    std::vector<CurvePoint> density;
    std::vector<CurvePoint> resistivity;
    for (double T = 20; T <= 100; T += 5) {
        const double n = 1e18 * std::exp(-0.045 / (8.617e-5 * T));
        density.push_back({1000 / T, n});
        resistivity.push_back({1000 / T, 1e19 / n});
    }
    const std::optional<ArrheniusLine> falling = FitArrhenius(density, 0, 100);
    const std::optional<ArrheniusLine> rising = FitArrhenius(resistivity, 0, 100);
    ASSERT_TRUE(falling && rising);
    EXPECT_NEAR(rising->energy, 0.045, 1e-12);
    EXPECT_NEAR(rising->energy, falling->energy, 1e-12);
    EXPECT_GT(rising->slope, 0);
    EXPECT_NEAR(ArrheniusValue(*rising, resistivity.front().x) / resistivity.front().y, 1, 1e-9);
    EXPECT_EQ(SlopeLabel(*rising, resistivity), "E = 0.045 eV（1000/T 10–50, 17 点）");
    EXPECT_EQ(SlopeLabel(*falling, density), SlopeLabel(*rising, resistivity));
}

TEST(FitArrhenius, AnExactExponentialGivesItsEnergyBack)
{
    std::vector<CurvePoint> points;
    for (double T = 20; T <= 100; T += 5)
        points.push_back({1000 / T, 1e18 * std::exp(-0.045 / (8.617e-5 * T))});
    const std::optional<ArrheniusLine> line = FitArrhenius(points, 0, 100);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->energy, 0.045, 1e-12);
    EXPECT_NEAR(ArrheniusValue(*line, points.front().x) / points.front().y, 1, 1e-9);
}

TEST(FitArrhenius, NoLineWithoutTwoDistinctPointsInTheRange)
{
    const std::vector<CurvePoint> points{{1, 10}, {2, 0}, {3, -1}, {4, 20}, {4, 30}};
    EXPECT_FALSE(FitArrhenius(points, 1.5, 3.5));  // only values not above 0
    EXPECT_FALSE(FitArrhenius(points, 0.5, 1.5));  // one point
    EXPECT_FALSE(FitArrhenius(points, 3.5, 4.5));  // two points at one x
    EXPECT_FALSE(FitArrhenius({}, 0, 10));
    EXPECT_TRUE(FitArrhenius(points, 0, 4));
}

TEST(ActivationLabel, FourSignificantDigits)
{
    EXPECT_EQ(ActivationLabel(0.0195083), "E = 0.01951 eV");
    EXPECT_EQ(ActivationLabel(0.58461), "E = 0.5846 eV");
}

// The label names the range in as few digits as fit the same points when
// dragged again, and counts them; an end at a curve's first or last point
// is rounded outward, as any end beyond it fits the same points.
TEST(SlopeLabel, TheRangeFitsTheSamePointsAgainAndThePointsAreCounted)
{
    // A run's 1000/T at 10-K steps, one from 30 K to 950 K, and points
    // crowded near the range's ends.
    std::vector<CurvePoint> run;
    for (double T = 10; T <= 1000; T = T + 10)
        run.push_back({1000 / T, RoundedExp(-1000 / T)});
    std::vector<CurvePoint> shorter;
    for (double T = 30; T <= 950; T = T + 10)
        shorter.push_back({1000 / T, RoundedExp(-1000 / T)});
    const struct {
        std::vector<CurvePoint> points;
        double from, to;
        std::string range;
        int count;
    } cases[] = {
        {run, 12, 55, "12–50", 7},
        {run, 1.3, 3.4, "1.3–3.4", 47},
        {{{1.001, 1}, {1.0015, 2}, {2.0004, 3}, {2.0009, 4}}, 1.00101, 2.0005, "1.0015–2.0004", 2},
        {shorter, 14, 40, "14–34", 5},
        {shorter, 0.5, 1.3, "1–1.3", 19},
        {{{1000.0 / 1200, 1}, {2, 2}, {3, 3}}, 0, 2.5, "0.8–2", 2},
    };
    for (const auto& c : cases) {
        const std::optional<ArrheniusLine> line = FitArrhenius(c.points, c.from, c.to);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->count, c.count);
        const std::size_t dash = c.range.find("–");
        const std::optional<ArrheniusLine> again =
            FitArrhenius(c.points, std::stod(c.range.substr(0, dash)), std::stod(c.range.substr(dash + 3)));
        EXPECT_EQ(again->count, c.count);
        EXPECT_EQ(again->energy, line->energy);
        EXPECT_EQ(SlopeLabel(*line, c.points),
                  ActivationLabel(line->energy) + "（1000/T " + c.range + ", " + std::to_string(c.count) + " 点）");
    }
}

// On the mobility chart against T: ln(value) against ln T, whose slope is
// the exponent; the lattice's T^-2.42 comes back, and scattered points give
// the textbook slope of their logarithms.
TEST(FitPowerLaw, GivesTheExponentOfThePointsInTheRange)
{
    std::vector<CurvePoint> lattice;
    std::vector<CurvePoint> scattered;
    std::vector<CurvePoint> logarithms;
    for (double T = 10; T <= 1000; T = T + 10) {
        lattice.push_back({T, 1417 * std::pow(T / 300, -2.42)});
        scattered.push_back({T, 1e3 * std::pow(T, 0.8) * (1 + 0.05 * std::sin(T))});
        if (T >= 200 && T <= 400)
            logarithms.push_back({std::log(T), scattered.back().y});
    }
    const std::optional<PowerLawLine> line = FitPowerLaw(lattice, 400, 200);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->exponent, -2.42, 1e-12);
    EXPECT_EQ(line->count, 21);
    EXPECT_NEAR(PowerLawValue(*line, 300) / 1417, 1, 1e-12);
    EXPECT_EQ(PowerLawLabel(*line, lattice), "∝ T^-2.42（T 200–400 K, 21 点）");
    // Measured temperatures beyond which there is no point: rounded outward.
    const std::vector<CurvePoint> measured{{12.5, 900}, {25, 700}, {50, 400}, {333.3, 20}};
    EXPECT_EQ(PowerLawLabel(*FitPowerLaw(measured, 0, 30), measured), "∝ T^-0.3626（T 12–25 K, 2 点）");
    EXPECT_EQ(PowerLawLabel(*FitPowerLaw(measured, 40, 1000), measured), "∝ T^-1.579（T 50–334 K, 2 点）");

    const std::optional<PowerLawLine> fit = FitPowerLaw(scattered, 200, 400);
    ASSERT_TRUE(fit);
    const double slope = TextbookSlope(logarithms);
    EXPECT_NEAR(fit->exponent, slope, 1e-9 * std::fabs(slope));
    EXPECT_FALSE(FitPowerLaw(lattice, 201, 209));  // no point
    EXPECT_FALSE(FitPowerLaw({{300, 1}, {300, 2}}, 0, 1000));  // one T
}

// The README's examples, as a Shift-drag over the run's curve fits them:
// the program's 10-K steps, silicon with the sample levels. Freeze-out (20
// to 40 K): n ~ T^0.75 exp(-dEd / 2kT) gives dEd/2 + 0.75 kT, near which the
// fit lies; up to 80 K the donors near exhaustion and the slope falls.
// Intrinsic: n ~ T^1.5 exp(-Eg(T) / 2kT) gives (Eg - T dEg/dT) / 2 + 1.5 kT,
// the gap's tangent at T carried to 0 K, well above Eg(0) for Varshni's gap.
TEST(FitArrhenius, TheReadmesExamplesOnSilicon)
{
    constexpr double kB = 8.617e-5;
    const struct {
        double Nd;
        double from, to;  // 1000/T
        int count;
        double energy;  // eV, to the four digits of the label
    } cases[] = {
        {1e16, 22, 55, 3, 0.02119},
        {1e16, 12, 55, 7, 0.02052},
        {0, 1, 2, 51, 0.7169},
    };
    std::vector<double> energies;
    for (const auto& c : cases) {
        const std::vector<CurvePoint> n = CarrierCurve(Sweep(Silicon(c.Nd, c.Nd > 0 ? 1e10 : 0)), true);
        const std::optional<ArrheniusLine> line = FitArrhenius(n, c.from, c.to);
        ASSERT_TRUE(line) << c.from << "-" << c.to;
        EXPECT_EQ(line->count, c.count) << c.from << "-" << c.to;
        const double lastDigit = std::pow(10.0, std::floor(std::log10(c.energy)) - 3);
        EXPECT_NEAR(line->energy, c.energy, lastDigit / 2) << c.from << "-" << c.to;
        energies.push_back(line->energy);
    }
    EXPECT_NEAR(energies[0], 0.039 / 2 + 0.75 * kB * 30, 0.0005);
    EXPECT_LT(energies[1], energies[0]);
    // Intrinsic: the theory at the range's middle, 1000/T = 1.5.
    const double T = 1000 / 1.5;
    const double alpha = 4.73e-4, beta = 636;
    const double gap = 1.17 - alpha * T * T / (T + beta);
    const double slope = -alpha * T * (T + 2 * beta) / ((T + beta) * (T + beta));
    EXPECT_NEAR(energies[2], (gap - T * slope) / 2 + 1.5 * kB * T, 0.01);
}

}  // namespace
