#include "core/activation_fit.h"

#include <algorithm>
#include <cmath>

#include "core/carrier_model.h"
#include "core/chart_readout.h"
#include "core/number_text.h"
#include "core/rounded_math.h"

std::optional<ArrheniusLine> FitArrhenius(const std::vector<CurvePoint>& points, double from, double to)
{
    const double lower = std::min(from, to);
    const double upper = std::max(from, to);
    const auto inside = [&](const CurvePoint& point) {
        return point.x >= lower && point.x <= upper && std::isfinite(point.y) && point.y > 0;
    };
    // Sums about the means, in two passes, so that a narrow range far from
    // x = 0 keeps its digits.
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
        sumX = sumX + point.x;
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
        const double dx = point.x - meanX;
        sxx = sxx + dx * dx;
        sxy = sxy + dx * (LnByLog10(point.y) - meanY);
    }
    if (!(sxx > 0))
        return std::nullopt;
    const double slope = sxy / sxx;
    // d(1/T) = dx / 1000.
    return ArrheniusLine{meanY - slope * meanX, slope, -kB * slope * 1000, count, first, last};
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

// The text with the fewest significant digits of a number between `value`
// and `beyond`, `value` included: a range's end that takes in the same
// points as `value` and no further one, which lies at `beyond` (infinite
// where there is none).
std::string EndText(double value, double beyond)
{
    const auto within = [&](double end) {
        return value < beyond ? end >= value && end < beyond : end <= value && end > beyond;
    };
    for (int digits = 1; digits <= 15; ++digits)
        for (double near : {value, value + (beyond - value) / 2}) {
            if (!std::isfinite(near))
                continue;
            // Plain digits, as the axis writes 1000/T.
            const std::string text = GeneralFloatText(near, digits);
            if (text.find('E') == std::string::npos && within(FloatFromText(text)))
                return text;
        }
    return GeneralFloatText(value);
}

}  // namespace

std::string SlopeLabel(const ArrheniusLine& line, const std::vector<CurvePoint>& points)
{
    // The nearest points a range may not take in, either side of those fitted.
    double below = -INFINITY;
    double above = INFINITY;
    for (const CurvePoint& point : points) {
        if (!std::isfinite(point.y) || !(point.y > 0))
            continue;
        if (point.x < line.first)
            below = std::max(below, point.x);
        if (point.x > line.last)
            above = std::min(above, point.x);
    }
    return ActivationLabel(line.energy) + "（1000/T " + EndText(line.first, below) + "–" + EndText(line.last, above) +
           ", " + IntegerText(line.count) + " 点）";
}
