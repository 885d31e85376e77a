/*
 * Tests the axis helpers along the path a chart takes: values go into RunningExtremes, which skips
 * what an axis cannot place; FitDecades, FitLinear and FitLinearFrom turn the extremes into an
 * AxisRange; and DecadeTicks, KelvinDecadeTicks, TenthsTicks and RoundStepTicks tick that range,
 * labelled by ExponentLabel or OneDecimalLabel. ViewLimits, KeepWithin, ShiftedView and
 * AxisFraction cover zooming and panning on linear and logarithmic axes. SetDecimalSeparator
 * changes state the label functions share, so the test that sets it puts "." back. The last
 * namespaced test feeds FermiSearch sweeps with extreme parameters through this whole path.
 */
#include "core/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/number_text.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The smallest positive double, used to check that the positive-only mode keeps it while dropping
// zero.
constexpr double subnormal = std::numeric_limits<double>::denorm_min();

// Adds the values in order; with positiveOnly true, zero, negatives and NaN leave no trace, as the
// range tests show.
RunningExtremes ExtremesOf(std::initializer_list<double> values, bool positiveOnly)
{
    RunningExtremes extremes(positiveOnly);
    for (double value : values)
        extremes.Add(value);
    return extremes;
}

// Keeps only the texts, so tick comparisons ignore the tick values.
std::vector<std::string> Labels(const std::vector<AxisTick>& ticks)
{
    std::vector<std::string> labels;
    for (const AxisTick& tick : ticks)
        labels.push_back(tick.label);
    return labels;
}

// The mantissa rounds to one digit, so 2.6e15 gives "3e+15" and 9.6e15 carries into the next
// decade as "1e+16".
TEST(AxisLabels, ExponentPatternWritesOneDigitAndASignedUnpaddedExponent)
{
    const struct {
        double value;
        const char* label;
    } cases[] = {
        {1e16, "1e+16"}, {1, "1e+0"},     {1e-5, "1e-5"},     {1e300, "1e+300"}, {1e-300, "1e-300"},
        {10, "1e+1"},    {2.6e15, "3e+15"}, {9.6e15, "1e+16"}, {0, "0e+0"},      {-1000, "-1e+3"},
        {subnormal, "5e-324"}, {nan, "NAN"}, {inf, "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExponentLabel(c.value), c.label) << c.value;
}

// Rounding to one decimal drops the sign of a result that reads as zero, as -0.04 gives "0.0"; at
// 1e18 and above the label switches to the general "1E18" form.
TEST(AxisLabels, OneDecimalPatternKeepsAnIntegerDigitAndGivesWayToTheGeneralFormatAt1E18)
{
    const struct {
        double value;
        const char* label;
    } cases[] = {
        {0, "0.0"},      {0.5, "0.5"},     {1.1, "1.1"},        {0.30000000000000004, "0.3"},
        {-0.04, "0.0"},  {-0.5, "-0.5"},   {12, "12.0"},        {5e9, "5000000000.0"},
        {1e17, "100000000000000000.0"},    {1e18, "1E18"},      {1e300, "1E300"}, {nan, "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneDecimalLabel(c.value), c.label) << c.value;

    // The separator is shared by later label calls, so it is restored before the test ends.
    SetDecimalSeparator(",");
    EXPECT_EQ(OneDecimalLabel(1.5), "1,5");
    SetDecimalSeparator(".");
}

TEST(AxisRanges, RunningExtremesSkipWhatTheAxisCannotPlace)
{
    // NaN and both infinities are skipped, leaving -2 and 7.
    const RunningExtremes all = ExtremesOf({3, nan, -2, inf, 0, 7, -inf}, false);
    EXPECT_EQ(all.Min(), -2);
    EXPECT_EQ(all.Max(), 7);
    // In positive-only mode the subnormal counts, because it is greater than zero, while 0, -1 and
    // NaN do not.
    const RunningExtremes positive = ExtremesOf({0, subnormal, -1, nan, 1e16}, true);
    EXPECT_EQ(positive.Min(), subnormal);
    EXPECT_EQ(positive.Max(), 1e16);
    EXPECT_TRUE(ExtremesOf({0, -1, nan}, true).Empty());

    // The copy keeps the mode of `all`, which accepts negatives, and Clear does not reset that
    // mode.
    RunningExtremes cleared = all;
    cleared.Clear();
    EXPECT_TRUE(cleared.Empty());
    cleared.Add(-1);  // still counts negatives after a clear
    EXPECT_FALSE(cleared.Empty());
}

// Values below 1 are ignored when any value reaches 1. For {1e16, 9.99e15, 2.3e4} the range is 1e4
// to 1e16. A single decade value gets one decade below it: {1e16} gives {1e15, 1e16}. An empty or
// non-positive set gives {1, 10}. The top end is capped, so 1e300 gives {1e248, 1e249}.
TEST(AxisRanges, DecadesEncloseTheDensitiesDownTo1UnlessAllLieBelow)
{
    const struct {
        std::initializer_list<double> densities;
        AxisRange range;
    } cases[] = {
        {{1e16, 9.99e15, 2.3e4}, {1e4, 1e16}},
        {{1.5e16, 3e12, 8e14}, {1e12, 1e17}},
        {{0, subnormal, 1e-280, 2e16}, {1, 1e17}},  // frozen-out carriers do not stretch the axis
        {{5e-3, 2e-7}, {1e-7, 1e-2}},              // everything below 1 cm^-3
        {{1e16}, {1e15, 1e16}},                     // one decade at least
        {{5, 2e-5}, {1, 10}},
        {{1, 2e-5}, {1, 10}},                       // 1 itself is not below 1
        {{1}, {1, 10}},
        {{0.99, 2e-5}, {1e-5, 1}},
        {{1e300}, {1e248, 1e249}},                  // ends within the drawing library's limit
        {{subnormal}, {1e-300, 1e-299}},
        {{}, {1, 10}},
        {{0, nan, -5}, {1, 10}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh positive-only accumulator.
        RunningExtremes positives(true);
        for (double density : c.densities)
            positives.Add(density);
        const AxisRange range = FitDecades(positives);
        EXPECT_DOUBLE_EQ(range.lower, c.range.lower) << *c.densities.begin();
        EXPECT_DOUBLE_EQ(range.upper, c.range.upper) << *c.densities.begin();
    }
}

// A single value is widened differently by size: 1.17 by 0.5 each way, giving {0.67, 1.67}; 1e10
// by 5 percent, giving {9.5e9, 1.05e10}. No values gives {0, 1}, and from 0, all-negative values
// also give {0, 1}.
TEST(AxisRanges, LinearRangesFollowTheValuesAndWidenASingleOne)
{
    const struct {
        AxisRange fitted;
        AxisRange expected;
    } cases[] = {
        {FitLinear(ExtremesOf({1.12, nan, 0.6, 1.17}, false)), {0.6, 1.17}},
        {FitLinear(ExtremesOf({1.17}, false)), {0.67, 1.67}},
        {FitLinear(ExtremesOf({1e10}, false)), {9.5e9, 1.05e10}},
        {FitLinear(ExtremesOf({}, false)), {0, 1}},
        {FitLinear(ExtremesOf({-1e300, 1e300}, false)), {-AxisEndLimit, AxisEndLimit}},
        // The Fermi level's axis starts at 0 whatever the values.
        {FitLinearFrom(0, ExtremesOf({0.5, 0.919, 0.7}, false)), {0, 0.919}},
        {FitLinearFrom(0, ExtremesOf({-0.2, -0.1}, false)), {0, 1}},
        {FitLinearFrom(0, ExtremesOf({}, false)), {0, 1}},
        {FitLinearFrom(0, ExtremesOf({5e299}, false)), {0, AxisEndLimit}},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.fitted.lower, c.expected.lower) << c.expected.upper;
        EXPECT_DOUBLE_EQ(c.fitted.upper, c.expected.upper) << c.expected.lower;
    }
}

// Every decade gets a tick, but labels fall only on exponents that are multiples of a stride k
// counted from 0. The stride is the smallest that fits maxTicks: 18 decades with room for 9 gives
// k = 2, and 25 decades with room for 9 gives k = 3.
TEST(AxisTicks, EveryDecadeHasATickAndEveryKthALabelWhenTheyDoNotFit)
{
    using Labels_ = std::vector<std::string>;
    EXPECT_EQ(Labels(DecadeTicks({1, 1e4}, 20)), (Labels_{"1e+0", "1e+1", "1e+2", "1e+3", "1e+4"}));
    EXPECT_EQ(Labels(DecadeTicks({1e-7, 1e-2}, 20)), (Labels_{"1e-7", "1e-6", "1e-5", "1e-4", "1e-3", "1e-2"}));
    // 18 decades, room for 9 labels: every second, counted from 1e+0.
    const std::vector<AxisTick> crowded = DecadeTicks({1, 1e17}, 9);
    // From 1e0 to 1e17 inclusive is 18 ticks.
    ASSERT_EQ(crowded.size(), 18u);
    for (int exponent = 0; exponent <= 17; ++exponent) {
        EXPECT_DOUBLE_EQ(crowded[exponent].value, std::pow(10.0, exponent));
        EXPECT_EQ(crowded[exponent].label, exponent % 2 == 0 ? ExponentLabel(std::pow(10.0, exponent)) : "");
    }
    // Ends between decades, and the labels every third decade stay put while
    // the range grows.
    EXPECT_EQ(Labels(DecadeTicks({3e2, 5e8}, 2)), (Labels_{"1e+3", "", "", "1e+6", "", ""}));
    // Counted from 1e+0 also when the first tick is another decade.
    const std::vector<AxisTick> fromBelow = DecadeTicks({2e-5, 5e20}, 9);
    ASSERT_EQ(fromBelow.size(), 25u);
    for (int exponent = -4; exponent <= 20; ++exponent)
        EXPECT_EQ(fromBelow[exponent + 4].label, exponent % 3 == 0 ? ExponentLabel(std::pow(10.0, exponent)) : "")
            << exponent;
    // The widest range keeps its ticks bounded.
    EXPECT_EQ(DecadeTicks({1e-300, 1}, 10).size(), 301u);
    // A range with a non-positive or NaN end gives no ticks.
    EXPECT_TRUE(DecadeTicks({0, 10}, 10).empty());
    EXPECT_TRUE(DecadeTicks({1, nan}, 10).empty());
}

TEST(AxisTicks, ARangeWithinADecadeIsTickedAtItsMantissas)
{
    // Inside one decade the ticks fall on whole mantissas, and past 1e4 the step becomes 1e4.
    EXPECT_EQ(Labels(DecadeTicks({2e15, 6e15}, 10)), (std::vector<std::string>{"2e+15", "3e+15", "4e+15", "5e+15", "6e+15"}));
    EXPECT_EQ(Labels(DecadeTicks({5e3, 2e4}, 10)),
              (std::vector<std::string>{"5e+3", "6e+3", "7e+3", "8e+3", "9e+3", "1e+4", "2e+4"}));
}

// A temperature axis from 10 to 1000 K, whole or zoomed within a decade,
// reads in kelvins; the ticks are DecadeTicks'.
TEST(AxisTicks, KelvinDecadesAreLabelledInPlainNumbers)
{
    using Labels_ = std::vector<std::string>;
    EXPECT_EQ(Labels(KelvinDecadeTicks({10, 1000}, 3)), (Labels_{"10", "100", "1000"}));
    // The tick values match DecadeTicks, as the loop below checks; from 40 to 300 with room for 4,
    // every third tick is labelled, giving 40, 70 and 100.
    EXPECT_EQ(Labels(KelvinDecadeTicks({40, 300}, 4)), (Labels_{"40", "", "", "70", "", "", "100", "", ""}));
    for (const AxisRange range : {AxisRange{10, 1000}, AxisRange{40, 300}}) {
        const std::vector<AxisTick> kelvins = KelvinDecadeTicks(range, 4);
        const std::vector<AxisTick> decades = DecadeTicks(range, 4);
        ASSERT_EQ(kelvins.size(), decades.size());
        for (std::size_t i = 0; i < kelvins.size(); ++i)
            EXPECT_EQ(kelvins[i].value, decades[i].value);
    }
}

// The step starts at 0.1 and grows tenfold until the ticks fit. {0, 3} with a limit of 20 needs 31
// ticks at 0.1 but only 4 at 1, so the step is 1. The step never drops below 0.1, even for {0,
// 0.05}.
TEST(AxisTicks, TenthsGrowByDecadesUntilTheyFit)
{
    const struct {
        AxisRange range;
        int maxTicks;
        double step;
    } cases[] = {
        {{0, 1.2}, 20, 0.1},     {{0.6, 1.17}, 20, 0.1},  {{0, 3}, 20, 1},
        {{0, 5e9}, 20, 1e9},     {{0, 1e10}, 20, 1e9},    {{0, AxisEndLimit}, 20, 1e248},
        {{-AxisEndLimit, AxisEndLimit}, 10, 1e249},       {{0, 0.05}, 20, 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TenthsStep(c.range, c.maxTicks), c.step) << c.range.upper;
        EXPECT_LE(TenthsTicks(c.range, c.maxTicks).size(), static_cast<std::size_t>(c.maxTicks));
    }
    EXPECT_EQ(Labels(TenthsTicks({0, 0.55}, 20)), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
    // Between 0.95 and 3.2 with a limit of 5, a step of 0.1 gives 23 ticks, so the step becomes 1,
    // giving 1, 2 and 3.
    EXPECT_EQ(Labels(TenthsTicks({0.95, 3.2}, 5)), (std::vector<std::string>{"1.0", "2.0", "3.0"}));
    // The ticks are 1e5 apart, but at 1e20 OneDecimalLabel uses the general form, so every label
    // reads "1E20".
    EXPECT_EQ(Labels(TenthsTicks({1e20, 1e20 + 3e5}, 5)), (std::vector<std::string>{"1E20", "1E20", "1E20", "1E20"}));
    EXPECT_TRUE(TenthsTicks({0, nan}, 20).empty());
    EXPECT_TRUE(TenthsTicks({1, 1}, 20).empty());
}

// Linear ranges grow by a tenth of their width on each side, but an end does not cross 0: {1, 100}
// grows to {-8.9, 109.9}, then the lower end is clamped to 0. Logarithmic ranges grow by a tenth
// of their decades: {1, 1e10} gives {0.1, 1e11}. The upper end is capped at AxisEndLimit, and at
// 1e-300 the lower end stays in place.
TEST(ViewLimits, ATenthOfTheFullViewEitherSideButNotAcross0)
{
    const struct {
        AxisRange full;
        bool logarithmic;
        AxisRange limits;
    } cases[] = {
        {{1, 100}, false, {0, 109.9}},  // 1000/T stays positive
        {{0, 1.1}, false, {0, 1.21}},
        {{-1, -0.05}, false, {-1.095, 0}},
        {{-1, 1}, false, {-1.2, 1.2}},
        {{1, 1e10}, true, {0.1, 1e11}},
        {{1e-300, 1e-290}, true, {1e-300, 1e-289}},
        {{1, 1e249}, true, {std::pow(10, -24.9), AxisEndLimit}},
    };
    for (const auto& c : cases) {
        const AxisRange limits = ViewLimits(c.full, c.logarithmic);
        // The tolerance is relative, since the limits come from powers of ten.
        EXPECT_NEAR(limits.lower, c.limits.lower, std::fabs(c.limits.lower) * 1e-12) << c.full.lower;
        EXPECT_NEAR(limits.upper, c.limits.upper, std::fabs(c.limits.upper) * 1e-12) << c.full.upper;
    }
}

// A view that sticks out is shifted back inside, keeping its width, or on a log axis its number of
// decades: {-3, 2} becomes {0, 5}, and {100, 10000} becomes {10, 1000}. A view wider than the
// limits becomes the limits.
TEST(ViewLimits, AViewMovesInsideKeepingItsExtent)
{
    const struct {
        AxisRange view;
        bool logarithmic;
        AxisRange kept;
    } cases[] = {
        {{2, 5}, false, {2, 5}},        {{-3, 2}, false, {0, 5}},     {{8, 12}, false, {6, 10}},
        {{-5, 20}, false, {0, 10}},     {{0.1, 10}, true, {1, 100}},  {{100, 10000}, true, {10, 1000}},
        {{0.5, 5000}, true, {1, 1000}}, {{2, 20}, true, {2, 20}},
    };
    for (const auto& c : cases) {
        const AxisRange limits = c.logarithmic ? AxisRange{1, 1000} : AxisRange{0, 10};
        const AxisRange kept = KeepWithin(c.view, limits, c.logarithmic);
        EXPECT_DOUBLE_EQ(kept.lower, c.kept.lower) << c.view.lower << " " << c.view.upper;
        EXPECT_DOUBLE_EQ(kept.upper, c.kept.upper) << c.view.lower << " " << c.view.upper;
    }
}

// The parameter sets that once stalled the window: every axis they give has
// a bounded number of finite labels.
TEST(AxisTicks, ExtremeRunsGiveFewFiniteLabels)
{
    // Every case starts from this set and changes one field to an extreme value.
    const ModelParameters silicon{.dEd = 0, .Nd = 1e16, .dEa = 0, .Na = 1e10, .me = 0.33, .mh = 0.55, .Mc = 6,
                                  .Eg0 = 1.17, .alpha = 4.73e-4, .beta = 636};
    ModelParameters cases[] = {silicon, silicon, silicon, silicon, silicon};
    cases[0].Eg0 = 1e10;
    cases[1].Eg0 = 1e300;
    cases[2].alpha = 1e7 * 1e-4;
    cases[3].beta = -10.0000001;
    cases[4].Eg0 = 1e4;
    for (const ModelParameters& params : cases) {
        // The solver state carries from one temperature to the next and starts fresh for each
        // case.
        CarrierState state{};
        RunningExtremes densities(true), fermiLevels, bandGaps;
        // 100 temperatures, from 10 K to 1000 K in steps of 10.
        for (double T = 10; T <= 1000; T = T + 10) {
            const SweepPoint point = FermiSearch(params, T, state);
            densities.Add(point.n);
            densities.Add(point.p);
            fermiLevels.Add(point.EF);
            bandGaps.Add(point.Eg);
        }
        const std::vector<AxisTick> axes[] = {DecadeTicks(FitDecades(densities), 15),
                                              TenthsTicks(FitLinearFrom(0, fermiLevels), 15),
                                              TenthsTicks(FitLinear(bandGaps), 15)};
        for (const std::vector<AxisTick>& ticks : axes) {
            // 301 is the decade tick count of the widest range, 1e-300 to 1.
            EXPECT_LE(ticks.size(), 301u) << params.Eg0 << " " << params.alpha << " " << params.beta;
            for (const AxisTick& tick : ticks) {
                EXPECT_TRUE(std::isfinite(tick.value));
                // An "N" or "I" would mean a "NAN" or "INF" label had got through.
                EXPECT_EQ(tick.label.find_first_of("NI"), std::string::npos) << tick.label;
            }
        }
    }
}

}  // namespace

// The step is 1, 2, 2.5 or 5 times a power of ten, and ticks start at the first multiple at or
// above the lower end: {1, 11} steps by 2 from 2, and {0.1, 0.3} steps by 0.05.
TEST(RoundStepTicks, StepOfOneTwoTwoAndAHalfOrFiveTimesAPowerOfTen)
{
    const struct {
        AxisRange range;
        std::vector<double> values;
        std::vector<std::string> labels;
    } cases[] = {
        {{0, 100}, {0, 20, 40, 60, 80, 100}, {"0", "20", "40", "60", "80", "100"}},
        {{1, 11}, {2, 4, 6, 8, 10}, {"2", "4", "6", "8", "10"}},
        {{0, 12.5}, {0, 2.5, 5, 7.5, 10, 12.5}, {"0", "2.5", "5", "7.5", "10", "12.5"}},
        {{0.1, 0.3}, {0.1, 0.15, 0.2, 0.25, 0.3}, {"0.1", "0.15", "0.2", "0.25", "0.3"}},
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        std::vector<std::string> labels;
        for (const AxisTick& tick : RoundStepTicks(c.range, 5)) {
            values.push_back(tick.value);
            labels.push_back(tick.label);
        }
        EXPECT_EQ(labels, c.labels) << c.range.lower << " " << c.range.upper;
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-12);
    }
    // A zero-width range gives no ticks.
    EXPECT_TRUE(RoundStepTicks({1, 1}, 5).empty());
}

// A linear view moves by a fraction of its width, so {10, 30} moved by 0.5 shifts by 10. A log
// view moves by a fraction of its decades, so {1, 100} moved by 0.5 shifts by one decade.
TEST(ShiftedView, MovesByAFractionOfTheWidthOrOfTheDecades)
{
    EXPECT_EQ(ShiftedView({10, 30}, 0.5, false), (AxisRange{20, 40}));
    EXPECT_EQ(ShiftedView({1, 100}, 0.5, true), (AxisRange{10, 1000}));
    EXPECT_EQ(ShiftedView({1e10, 1e20}, -0.1, true), (AxisRange{1e9, 1e19}));
}

// AxisValueAt inverts AxisFraction exactly for these values. Fractions outside 0 to 1 place points
// beyond the range: 1e22 on {1e10, 1e20} is at 1.2.
TEST(AxisFraction, PlacesValuesByWidthOrByDecadesAndBack)
{
    struct Case {
        double value;
        AxisRange range;
        bool logarithmic;
        double fraction;
    };
    for (const Case& c : {Case{25, {10, 30}, false, 0.75}, Case{5, {10, 30}, false, -0.25},
                          Case{1e15, {1e10, 1e20}, true, 0.5}, Case{1e22, {1e10, 1e20}, true, 1.2},
                          Case{1e-3, {1, 1e3}, true, -1}}) {
        EXPECT_EQ(AxisFraction(c.value, c.range, c.logarithmic), c.fraction) << c.value;
        EXPECT_EQ(AxisValueAt(c.fraction, c.range, c.logarithmic), c.value) << c.value;
    }
    // A log axis cannot place 0 or a negative value, so the fraction is NaN.
    EXPECT_TRUE(std::isnan(AxisFraction(0, {1, 10}, true)));
    EXPECT_TRUE(std::isnan(AxisFraction(-1, {1, 10}, true)));
}
