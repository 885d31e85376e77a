#include <gtest/gtest.h>

#include <cmath>

#include "core/carrier_model.h"
#include "sweep_fixtures.h"

namespace {

// The point at `last` of a sweep from 10 K.
SweepPoint SweepTo(const ModelParameters& params, double last, CarrierState& state)
{
    return Sweep(params, state, last).back();
}

double RelativeDifference(double a, double b)
{
    return std::fabs(a - b) / std::fabs(b);
}

TEST(FermiSearch, SiliconNTypeAt300KWithinASweepEndsByTheRatioTest)
{
    CarrierState state{};
    const SweepPoint point = SweepTo(Silicon(1e16, 1e10), 300, state);
    EXPECT_EQ(point.T, 300);
    EXPECT_NEAR(point.Eg, 1.12452, 5e-6);
    EXPECT_EQ(point.Eg, state.Ec);
    EXPECT_LT(RelativeDifference(point.n, 9.99e15), 1e-3);
    EXPECT_NEAR(point.EF, 0.919, 5e-4);
    EXPECT_LT(state.iteration, 333);
    EXPECT_LT(state.ratio, 1.00001);
}

TEST(FermiSearch, SiliconNTypeAt300KAloneEndsByTheCapWithTheSameResultToThreeDigits)
{
    CarrierState inSweep{};
    const SweepPoint swept = SweepTo(Silicon(1e16, 1e10), 300, inSweep);
    CarrierState alone{};
    const SweepPoint point = FermiSearch(Silicon(1e16, 1e10), 300, alone);
    EXPECT_EQ(alone.iteration, 333);
    EXPECT_LT(RelativeDifference(point.n, swept.n), 1e-3);
    EXPECT_NEAR(point.EF, swept.EF, 5e-4);
}

// Both sums are exactly equal at midgap, so the first trial is the result.
TEST(FermiSearch, EqualSumsAtMidgapStopTheFirstPass)
{
    const struct {
        const char* name;
        ModelParameters params;
        double midgap;  // to six digits
    } cases[] = {
        {"compensated silicon", Silicon(1e16, 1e16), 0.584963},
        {"undoped gallium arsenide, carriers underflow", GalliumArsenide(0, 0), 0.759374},
    };
    for (const auto& c : cases) {
        CarrierState state{};
        const SweepPoint point = FermiSearch(c.params, 10, state);
        EXPECT_EQ(state.iteration, 2) << c.name;
        EXPECT_EQ(point.EF, point.Eg * 0.5) << c.name;
        EXPECT_NEAR(point.EF, c.midgap, 5e-7) << c.name;
        EXPECT_EQ(state.step, 0) << c.name;
    }
}

TEST(FermiSearch, UndopedGalliumArsenideAt10KHasNoFreeCarriers)
{
    CarrierState state{};
    const SweepPoint point = FermiSearch(GalliumArsenide(0, 0), 10, state);
    EXPECT_EQ(point.n, 0);
    EXPECT_EQ(point.p, 0);
}

TEST(FermiSearch, IntrinsicSiliconBalancesElectronsAgainstHoles)
{
    CarrierState state{};
    const SweepPoint point = SweepTo(Silicon(0, 0), 300, state);
    EXPECT_LT(RelativeDifference(point.n, 6.1e9), 0.02);
    EXPECT_LT(RelativeDifference(point.p, 6.1e9), 0.02);
    EXPECT_LT(std::max(point.n / point.p, point.p / point.n), 1.00001);
}

TEST(FermiSearch, AZeroNegativeSumGivesTheFallbackRatioAndTheSearchGoesOn)
{
    // No acceptors and electrons underflowed: the negative sum is 0.
    CarrierState state{};
    FermiSearch(Silicon(1e16, 0), 10, state);
    EXPECT_GT(state.iteration, 2);
    EXPECT_GT(state.EF, state.Ec * 0.5);
}

TEST(FermiSearch, TheNextTemperatureStartsFromTheLastCorrection)
{
    // The correction left at 10 K moves the first trial at 20 K off midgap:
    // the search goes as one started at 20 K with that correction, not as
    // one started with none.
    CarrierState carried{};
    FermiSearch(Silicon(1e16, 1e10), 10, carried);
    const double step = carried.step;
    ASSERT_NE(step, 0);
    const SweepPoint next = FermiSearch(Silicon(1e16, 1e10), 20, carried);

    CarrierState withCorrection{};
    withCorrection.step = step;
    const SweepPoint same = FermiSearch(Silicon(1e16, 1e10), 20, withCorrection);
    EXPECT_EQ(next.EF, same.EF);
    EXPECT_EQ(next.n, same.n);

    CarrierState fresh{};
    const SweepPoint fromMidgap = FermiSearch(Silicon(1e16, 1e10), 20, fresh);
    EXPECT_NE(next.EF, fromMidgap.EF);
}

// Pins the exact bits of a sweep (cross-checked against a separate
// transcription of the formulas), so that a reordered formula or a fused
// multiply-add shows up as a failure.
TEST(FermiSearch, SiliconSweepIsBitExact)
{
    CarrierState to300{};
    EXPECT_EQ(SweepTo(Silicon(1e16, 1e10), 300, to300).EF, 0x1.d66e478c95079p-1);
    CarrierState to1000{};
    const SweepPoint at1000 = SweepTo(Silicon(1e16, 1e10), 1000, to1000);
    EXPECT_EQ(at1000.EF, 0x1.967797d388b0dp-2);
    EXPECT_EQ(at1000.n, 0x1.18bc3757dd344p+59);
}

}  // namespace
