#pragma once
// How the chart axes are scaled and labelled: the ranges fitted to the values
// a chart holds, the ticks along an axis and their label texts. Texts are
// UTF-8.

#include <limits>
#include <string>
#include <vector>

// The largest magnitude an axis end takes: the drawing library refuses a
// range beyond 1E250 (or 1E250 wide). Values further out are drawn clipped.
inline constexpr double AxisEndLimit = 1e249;

// The smallest and the largest finite value added since the last Clear;
// with `positiveOnly` only values above 0 count, as a logarithmic axis can
// place no others.
class RunningExtremes {
public:
    explicit RunningExtremes(bool positiveOnly = false) : positiveOnly_(positiveOnly) {}

    void Add(double value);
    void Clear();
    bool Empty() const { return min_ > max_; }
    double Min() const { return min_; }
    double Max() const { return max_; }

private:
    bool positiveOnly_;
    double min_ = std::numeric_limits<double>::infinity();
    double max_ = -std::numeric_limits<double>::infinity();
};

struct AxisRange {
    double lower;
    double upper;

    bool operator==(const AxisRange&) const = default;
};

// One tick with its grid line; the label is empty where only the tick and
// the grid line are drawn.
struct AxisTick {
    double value;
    std::string label;

    bool operator==(const AxisTick&) const = default;
};

// The label pattern "0.e+0": one mantissa digit, no decimal separator, a
// lower-case e and the exponent with its sign and without leading zeros:
// "1e+16", "1e+0", "3e-5".
std::string ExponentLabel(double value);

// The label pattern "#0.0": one decimal place and at least one integer digit
// ("0.5", "12.0"), with the user's decimal separator. From 1E18 on the
// pattern gives way to the general format ("1E300"), as the framework's
// pattern formatter does.
std::string OneDecimalLabel(double value);

// A logarithmic axis over whole decades around the positive values: up to
// the decade at or above the largest, down to the decade at or below the
// smallest but not below 1 (1 cm^-3 for a density) unless every value lies
// below 1. One decade at least; 1 to 10 when there is no positive value.
// Both ends stay within AxisEndLimit.
AxisRange FitDecades(const RunningExtremes& positives);

// A linear axis over the values' range; a single value gets ±0.5 or ±5 %
// around it, whichever is wider; no value gives 0 to 1.
AxisRange FitLinear(const RunningExtremes& values);

// A linear axis from a fixed lower end up to the largest value; 1 wide when
// no value lies above the lower end.
AxisRange FitLinearFrom(double lower, const RunningExtremes& values);

// The range within which a view of an axis may be scrolled or zoomed: the
// full view and a tenth of its extent (of its decades on a logarithmic
// axis) on either side, but on a linear axis not across 0 where the full
// view lies on one side of it (1000/T is never negative). Within
// AxisEndLimit.
AxisRange ViewLimits(AxisRange full, bool logarithmic);

// `view` moved, keeping its extent (its ratio on a logarithmic axis), to
// lie within `limits`; `limits` themselves when the view is wider.
AxisRange KeepWithin(AxisRange view, AxisRange limits, bool logarithmic);

// A tick and a grid line at every decade of the range; when more decades
// than `maxLabels` are shown, every k-th decade is labelled, counted from
// 1e+0. A range that holds fewer than two decades gets ticks at 1…9 times a
// power of ten. Labels follow ExponentLabel.
std::vector<AxisTick> DecadeTicks(AxisRange range, int maxLabels);

// DecadeTicks along a temperature axis in kelvins, labelled in plain
// numbers as GeneralFloatText writes them: "10", "100", "1000", "20".
std::vector<AxisTick> KelvinDecadeTicks(AxisRange range, int maxLabels);

// The tick step of a linear axis: 0.1, grown to 1, 10, 100 … until no more
// than `maxTicks` ticks fall in the range.
double TenthsStep(AxisRange range, int maxTicks);

// Ticks at the multiples of TenthsStep in the range, labelled by
// OneDecimalLabel.
std::vector<AxisTick> TenthsTicks(AxisRange range, int maxTicks);

// Ticks of the 1000/T axis at a step of 1, 2, 2.5 or 5 times a power of ten
// giving about `intervals` steps across the range, labelled by
// GeneralFloatText.
std::vector<AxisTick> RoundStepTicks(AxisRange range, int intervals);

// `view` moved by `fraction` of its width: in decades on a logarithmic axis.
AxisRange ShiftedView(AxisRange view, double fraction, bool logarithmic);

// Where `value` stands along `range`: 0 at its lower end, 1 at its upper
// end, by decades on a logarithmic axis, where a value not above 0 has no
// place (NaN).
double AxisFraction(double value, AxisRange range, bool logarithmic);

// The value at `fraction` along `range`, the inverse of AxisFraction.
double AxisValueAt(double fraction, AxisRange range, bool logarithmic);
