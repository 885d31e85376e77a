/*
 * Works out axis ranges from the running extremes of the values, view limits with a margin, ticks
 * with labels, and conversions between a value and its fraction along an axis. Each of these
 * handles both linear and logarithmic axes. On a logarithmic axis, ranges, shifts and ticks are
 * powers of ten or ratios, and the decades stay between lowestDecade and highestDecade.
 */
#include "core/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/decimal_conversion.h"
#include "core/number_text.h"
#include "core/rounded_math.h"

namespace {

// The lowest decade a logarithmic axis reaches: its ends must keep a finite
// ratio, and a density below 1E-300 cm^-3 is 0 for every purpose.
constexpr int lowestDecade = -300;
constexpr int highestDecade = 249;  // AxisEndLimit

double Decade(int exponent)
{
    return RoundedPow(10.0, exponent);
}

double ClampToLimit(double value)
{
    // Bounds both ends by AxisEndLimit in magnitude, whatever their sign.
    return std::clamp(value, -AxisEndLimit, AxisEndLimit);
}

// How many of `count` ticks apart two labels must be so that no more than
// `maxLabels` are written.
int LabelEvery(int count, int maxLabels)
{
    maxLabels = std::max(maxLabels, 1);
    // A ceiling division: 12 ticks with at most 5 labels gives every 3, which labels 4 of them.
    return std::max(1, (count + maxLabels - 1) / maxLabels);
}

// Ticks at 1…9 times a power of ten inside a range too narrow for two
// decades.
std::vector<AxisTick> MantissaTicks(AxisRange range, int maxLabels)
{
    std::vector<double> values;
    // Takes the decades that hold each end: [2, 50] tries 1…9 and 10…90, and keeps 2 to 9, 10, 20,
    // 30, 40 and 50.
    const int first = static_cast<int>(std::floor(RoundedLog10(range.lower)));
    const int last = static_cast<int>(std::floor(RoundedLog10(range.upper)));
    for (int exponent = first; exponent <= last; ++exponent) {
        for (int mantissa = 1; mantissa <= 9; ++mantissa) {
            const double value = mantissa * Decade(exponent);
            if (value >= range.lower && value <= range.upper)
                values.push_back(value);
        }
    }
    const int every = LabelEvery(static_cast<int>(values.size()), maxLabels);
    std::vector<AxisTick> ticks;
    for (std::size_t i = 0; i < values.size(); ++i)
        ticks.push_back({values[i], i % every == 0 ? ExponentLabel(values[i]) : std::string()});
    return ticks;
}

}  // namespace

void RunningExtremes::Add(double value)
{
    // Non-finite values never count; on a positive-only record, neither do 0 and negative values.
    if (!std::isfinite(value) || (positiveOnly_ && !(value > 0)))
        return;
    min_ = std::min(min_, value);
    max_ = std::max(max_, value);
}

void RunningExtremes::Clear()
{
    *this = RunningExtremes(positiveOnly_);
}

std::string ExponentLabel(double value)
{
    if (!std::isfinite(value))
        return GeneralFloatText(value);
    // One significant digit and the plain exponent: "1e+5", "-2e-7".
    const DecimalDigits digit = RoundedDecimal(std::fabs(value), 1);
    const int exponent = digit.exponent - 1;
    std::string label = std::signbit(value) ? "-" : "";
    label += digit.digits;
    label += exponent < 0 ? "e-" : "e+";
    label += std::to_string(std::abs(exponent));
    return label;
}

std::string OneDecimalLabel(double value)
{
    // Non-finite values, and values of 1e18 or more, take the general text instead of fixed
    // digits.
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return GeneralFloatText(value);
    const std::string digits = FixedDecimal(std::fabs(value), 1);
    // A negative value that rounds to 0.0 loses its sign, so -0.04 reads as 0.0 rather than -0.0.
    std::string label = std::signbit(value) && digits != "0.0" ? "-" + digits : digits;
    label.replace(label.find('.'), 1, DecimalSeparator());
    return label;
}

AxisRange FitDecades(const RunningExtremes& positives)
{
    // With no values, the range is the one decade from 1 to 10.
    if (positives.Empty())
        return {1, 10};
    // Values from 3 to 450 give decades 0 and 3, so 1 to 1000; values from 0.002 to 0.5 give -3
    // and 0, so 0.001 to 1.
    int upper = std::clamp(static_cast<int>(std::ceil(RoundedLog10(positives.Max()))), lowestDecade + 1, highestDecade);
    int lower = static_cast<int>(std::floor(RoundedLog10(positives.Min())));
    if (positives.Max() >= 1) {
        // Not below 1 unless every value lies below it.
        lower = std::max(lower, 0);
        upper = std::max(upper, 1);
    }
    // Keeps the lower end at least one decade below the upper: values all at 100 give 10 to 100.
    lower = std::clamp(lower, lowestDecade, upper - 1);
    return {Decade(lower), Decade(upper)};
}

AxisRange FitLinear(const RunningExtremes& values)
{
    if (values.Empty())
        return {0, 1};
    if (values.Min() < values.Max())
        return {ClampToLimit(values.Min()), ClampToLimit(values.Max())};
    const double value = values.Min();
    // A single value gets a width around it: 100 gives 95 to 105, and 3 gives 2.5 to 3.5.
    const double half = std::max(0.5, std::fabs(value) / 20);
    return {ClampToLimit(value - half), ClampToLimit(value + half)};
}

AxisRange FitLinearFrom(double lower, const RunningExtremes& values)
{
    if (values.Empty() || !(values.Max() > lower))
        return {lower, lower + 1};
    return {lower, ClampToLimit(values.Max())};
}

AxisRange ViewLimits(AxisRange full, bool logarithmic)
{
    constexpr double marginShare = 0.1;
    if (logarithmic) {
        // Adds a tenth of the range's ratio on each side: 1 to 1E10 widens to 0.1 to 1E11.
        const double factor = RoundedPow(full.upper / full.lower, marginShare);
        return {std::max(full.lower / factor, Decade(lowestDecade)), std::min(full.upper * factor, AxisEndLimit)};
    }
    const double margin = (full.upper - full.lower) * marginShare;
    AxisRange limits{ClampToLimit(full.lower - margin), ClampToLimit(full.upper + margin)};
    // A range wholly at or above 0 gets no margin below 0, and a range wholly at or below 0 gets
    // none above it: 0 to 100 gives 0 to 110.
    if (full.lower >= 0)
        limits.lower = std::max(limits.lower, 0.0);
    if (full.upper <= 0)
        limits.upper = std::min(limits.upper, 0.0);
    return limits;
}

AxisRange KeepWithin(AxisRange view, AxisRange limits, bool logarithmic)
{
    // The view's extent and a move by it, as a ratio on a logarithmic axis.
    const auto extent = [&](AxisRange range) { return logarithmic ? range.upper / range.lower : range.upper - range.lower; };
    const auto beyond = [&](double end, double by) { return logarithmic ? end * by : end + by; };
    const auto before = [&](double end, double by) { return logarithmic ? end / by : end - by; };
    const double width = extent(view);
    // A view as wide as the limits or wider, or one whose width is NaN, shows the limits
    // themselves.
    if (!(width < extent(limits)))
        return limits;
    // An end beyond the limits moves onto them and the width is kept: [-5, 20] within [0, 110]
    // becomes [0, 25].
    if (view.lower < limits.lower)
        return {limits.lower, beyond(limits.lower, width)};
    if (view.upper > limits.upper)
        return {before(limits.upper, width), limits.upper};
    return view;
}

std::vector<AxisTick> DecadeTicks(AxisRange range, int maxLabels)
{
    if (!(range.lower > 0) || !(range.upper > range.lower) || !std::isfinite(range.upper))
        return {};
    // A little slack, so that an end lying on a decade keeps its tick.
    const int first = std::max(static_cast<int>(std::ceil(RoundedLog10(range.lower) - 1e-9)), lowestDecade);
    const int last = std::min(static_cast<int>(std::floor(RoundedLog10(range.upper) + 1e-9)), highestDecade);
    // With fewer than two whole decades inside, the ticks fall at 1…9 times each power instead.
    if (last - first + 1 < 2)
        return MantissaTicks(range, maxLabels);
    const int every = LabelEvery(last - first + 1, maxLabels);
    std::vector<AxisTick> ticks;
    for (int exponent = first; exponent <= last; ++exponent) {
        // Labels go on exponents that are multiples of `every`, so with every 2 they fall on even
        // decades wherever the range starts.
        const bool labelled = exponent % every == 0;
        ticks.push_back({Decade(exponent), labelled ? ExponentLabel(Decade(exponent)) : std::string()});
    }
    return ticks;
}

std::vector<AxisTick> KelvinDecadeTicks(AxisRange range, int maxLabels)
{
    std::vector<AxisTick> ticks = DecadeTicks(range, maxLabels);
    for (AxisTick& tick : ticks)
        if (!tick.label.empty())
            tick.label = GeneralFloatText(tick.value);
    return ticks;
}

double TenthsStep(AxisRange range, int maxTicks)
{
    maxTicks = std::max(maxTicks, 2);
    // The step grows tenfold from 0.1 until its multiples in the range number at most maxTicks:
    // [0, 3] with 10 has 31 multiples at 0.1 and 4 at 1, so the step is 1.
    for (int exponent = -1;; ++exponent) {
        const double step = Decade(exponent);
        // Dividing first keeps a range wider than the largest double countable.
        if (std::floor(range.upper / step) - std::ceil(range.lower / step) + 1 <= maxTicks || exponent > 307)
            return step;
    }
}

std::vector<AxisTick> TenthsTicks(AxisRange range, int maxTicks)
{
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper) || !(range.upper > range.lower))
        return {};
    const double step = TenthsStep(range, maxTicks);
    const double first = std::ceil(range.lower / step);
    const int count = static_cast<int>(std::floor(range.upper / step) - first) + 1;
    std::vector<AxisTick> ticks;
    for (int i = 0; i < count; ++i) {
        const double value = (first + i) * step;
        ticks.push_back({value, OneDecimalLabel(value)});
    }
    return ticks;
}

std::vector<AxisTick> RoundStepTicks(AxisRange range, int intervals)
{
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper) || !(range.upper > range.lower))
        return {};
    // Picks the least of 1, 2, 2.5 and 5 times the decade at or below the rough step that reaches
    // it, else 10 times that decade: [0, 73] in 5 intervals gives a rough step of 14.6, a step of
    // 20 and ticks from 0 to 60.
    const double rough = (range.upper - range.lower) / intervals;
    const double power = RoundedPow(10, std::floor(RoundedLog10(rough)));
    double step = 10 * power;
    for (const double multiple : {1.0, 2.0, 2.5, 5.0})
        if (multiple * power >= rough) {
            step = multiple * power;
            break;
        }
    // Ends that are multiples of the step up to rounding get their ticks.
    constexpr double slack = 1e-9;
    const double first = std::ceil(range.lower / step - slack);
    const int count = static_cast<int>(std::floor(range.upper / step + slack) - first) + 1;
    std::vector<AxisTick> ticks;
    for (int i = 0; i < count; ++i) {
        const double value = (first + i) * step;
        ticks.push_back({value, GeneralFloatText(value)});
    }
    return ticks;
}

AxisRange ShiftedView(AxisRange view, double fraction, bool logarithmic)
{
    if (!logarithmic) {
        const double by = fraction * (view.upper - view.lower);
        return {view.lower + by, view.upper + by};
    }
    // Raises the whole range's ratio to `fraction`: [1, 100] shifted by 0.5 is multiplied by 10,
    // giving [10, 1000].
    const double by = RoundedPow(10, fraction * RoundedLog10(view.upper / view.lower));
    return {view.lower * by, view.upper * by};
}

double AxisFraction(double value, AxisRange range, bool logarithmic)
{
    if (!logarithmic)
        return (value - range.lower) / (range.upper - range.lower);
    // A value that is not above 0 has no place on a logarithmic axis.
    if (!(value > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double lower = RoundedLog10(range.lower);
    // Gives the fraction of the decades: 10 on 1 to 1000 lies at 1/3.
    return (RoundedLog10(value) - lower) / (RoundedLog10(range.upper) - lower);
}

double AxisValueAt(double fraction, AxisRange range, bool logarithmic)
{
    if (!logarithmic)
        return range.lower + fraction * (range.upper - range.lower);
    const double lower = RoundedLog10(range.lower);
    // The inverse of AxisFraction: 1/3 on 1 to 1000 gives 10.
    return RoundedPow(10, lower + fraction * (RoundedLog10(range.upper) - lower));
}
