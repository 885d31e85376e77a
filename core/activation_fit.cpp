#include "core/activation_fit.h"

#include <algorithm>
#include <cmath>

#include "core/carrier_model.h"
#include "core/chart_readout.h"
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
    for (const CurvePoint& point : points) {
        if (!inside(point))
            continue;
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
    return ArrheniusLine{meanY - slope * meanX, slope, -kB * slope * 1000, count};
}

double ArrheniusValue(const ArrheniusLine& line, double x)
{
    return RoundedExp(line.intercept + line.slope * x);
}

std::string ActivationLabel(double energy)
{
    return ReadoutLine("Ea", energy, "eV");
}
