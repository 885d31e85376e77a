#include "core/activation_fit.h"

#include <algorithm>
#include <cmath>

#include "core/carrier_model.h"
#include "core/chart_readout.h"
#include "core/number_text.h"
#include "core/rounded_math.h"

namespace {

// The least-squares line of ln(value) against u(x) through the points with x
// in [from, to] (either order) and a finite value above 0.
struct LnLine {
    double intercept;
    double slope;
    int count;
    double first;  // the least and the greatest x fitted
    double last;
};

template <class U>
std::optional<LnLine> FitLn(const std::vector<CurvePoint>& points, double from, double to, const U& u)
{
    const double lower = std::min(from, to);
    const double upper = std::max(from, to);
    const auto inside = [&](const CurvePoint& point) {
        return point.x >= lower && point.x <= upper && std::isfinite(point.y) && point.y > 0;
    };
    // Sums about the means, in two passes, so that a narrow range far from
    // u = 0 keeps its digits.
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    double first = upper;
    double last = lower;
    for (const CurvePoint& point : points) {
        if (!inside(point))
            continue;
        first = std::min(first, point.x);
        last = std::max(last, point.x);
        sumX = sumX + u(point.x);
        sumY = sumY + LnByLog10(point.y);
        count = count + 1;
    }
    if (count < 2)
        return std::nullopt;
    const double meanX = sumX / count;
    const double meanY = sumY / count;
    double sxx = 0;
    double sxy = 0;
    for (const CurvePoint& point : points) {
        if (!inside(point))
            continue;
        const double dx = u(point.x) - meanX;
        sxx = sxx + dx * dx;
        sxy = sxy + dx * (LnByLog10(point.y) - meanY);
    }
    if (!(sxx > 0))
        return std::nullopt;
    const double slope = sxy / sxx;
    return LnLine{meanY - slope * meanX, slope, count, first, last};
}

}  // namespace

std::optional<ArrheniusLine> FitArrhenius(const std::vector<CurvePoint>& points, double from, double to)
{
    const std::optional<LnLine> line = FitLn(points, from, to, [](double x) { return x; });
    if (!line)
        return std::nullopt;
    // d(1/T) = dx / 1000.
    return ArrheniusLine{line->intercept, line->slope, kB * std::fabs(line->slope) * 1000, line->count, line->first,
                         line->last};
}

std::optional<PowerLawLine> FitPowerLaw(const std::vector<CurvePoint>& points, double from, double to)
{
    const std::optional<LnLine> line = FitLn(points, from, to, [](double T) { return LnByLog10(T); });
    if (!line)
        return std::nullopt;
    return PowerLawLine{line->intercept, line->slope, line->count, line->first, line->last};
}

double PowerLawValue(const PowerLawLine& line, double T)
{
    return RoundedExp(line.intercept + line.exponent * LnByLog10(T));
}

double ArrheniusValue(const ArrheniusLine& line, double x)
{
    return RoundedExp(line.intercept + line.slope * x);
}

std::string ActivationLabel(double energy)
{
    return ReadoutLine("E", energy, "eV");
}

namespace {

// `value` rounded outward (up or down) to a whole number, or below 1 to its
// first significant digit: an end of the range with no point beyond it,
// where any end beyond takes in the same points.
std::string OutwardText(double value, bool up)
{
    double scale = 1;
    // Not below 0.0001, where the text would take an exponent.
    while (std::fabs(value) * scale < 1 && scale < 1e4)
        scale = scale * 10;
    const double end = (up ? std::ceil(value * scale) : std::floor(value * scale)) / scale;
    const std::string text = GeneralFloatText(end);
    const double read = FloatFromText(text);
    if (text.find('E') == std::string::npos && (up ? read >= value : read <= value))
        return text;
    return GeneralFloatText(value);
}

// The text with the fewest significant digits of a number between `value`
// and `beyond`, `value` included: a range's end that takes in the same
// points as `value` and no further one, which lies at `beyond` (infinite
// where there is none).
std::string EndText(double value, double beyond)
{
    if (std::isinf(beyond))
        return OutwardText(value, beyond > 0);
    const auto within = [&](double end) {
        return value < beyond ? end >= value && end < beyond : end <= value && end > beyond;
    };
    for (int digits = 1; digits <= 15; ++digits)
        for (double near : {value, value + (beyond - value) / 2}) {
            // Plain digits, as the axes write 1000/T and T.
            const std::string text = GeneralFloatText(near, digits);
            if (text.find('E') == std::string::npos && within(FloatFromText(text)))
                return text;
        }
    return GeneralFloatText(value);
}

// The range fitted, from `first` to `last` of `points`: "12–50".
std::string FittedRangeText(double first, double last, const std::vector<CurvePoint>& points)
{
    // The nearest points a range may not take in, either side of those fitted.
    double below = -INFINITY;
    double above = INFINITY;
    for (const CurvePoint& point : points) {
        if (!std::isfinite(point.y) || !(point.y > 0))
            continue;
        if (point.x < first)
            below = std::max(below, point.x);
        if (point.x > last)
            above = std::min(above, point.x);
    }
    return EndText(first, below) + "–" + EndText(last, above);
}

}  // namespace

std::string SlopeLabel(const ArrheniusLine& line, const std::vector<CurvePoint>& points)
{
    return ActivationLabel(line.energy) + "（1000/T " + FittedRangeText(line.first, line.last, points) + ", " +
           IntegerText(line.count) + " 点）";
}

std::string PowerLawLabel(const PowerLawLine& line, const std::vector<CurvePoint>& points)
{
    return "∝ T^" + ReadoutNumber(line.exponent, "") + "（T " + FittedRangeText(line.first, line.last, points) +
           " K, " + IntegerText(line.count) + " 点）";
}

std::optional<FittedSlope> FitSlope(SlopeKind kind, const std::vector<CurvePoint>& points, double from, double to)
{
    const double lower = std::min(from, to);
    const double upper = std::max(from, to);
    if (kind == SlopeKind::PowerLaw) {
        const std::optional<PowerLawLine> line = FitPowerLaw(points, lower, upper);
        if (!line)
            return std::nullopt;
        return FittedSlope{lower, upper, PowerLawValue(*line, lower), PowerLawValue(*line, upper),
                           PowerLawLabel(*line, points)};
    }
    const std::optional<ArrheniusLine> line = FitArrhenius(points, lower, upper);
    if (!line)
        return std::nullopt;
    return FittedSlope{lower, upper, ArrheniusValue(*line, lower), ArrheniusValue(*line, upper),
                       SlopeLabel(*line, points)};
}
