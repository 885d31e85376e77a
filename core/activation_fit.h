#pragma once
// The activation energy of a curve over a range of 1000/T: the least-squares
// line of ln(value) against 1/T through the curve's points in the range,
// whose slope gives E = -kB d ln(value) / d(1/T). Texts are UTF-8.

#include <optional>
#include <string>
#include <vector>

struct CurvePoint {
    double x;  // 1000/T
    double y;
};

struct ArrheniusLine {
    // ln(value) = intercept + slope * x along x = 1000/T.
    double intercept;
    double slope;
    double energy;  // eV
    int count;      // points fitted
    double first;   // the least and the greatest x fitted
    double last;
};

// The line through the points with x in [from, to] (either order) and a
// finite value above 0; none where fewer than two distinct x remain.
std::optional<ArrheniusLine> FitArrhenius(const std::vector<CurvePoint>& points, double from, double to);

// The value the line gives at x.
double ArrheniusValue(const ArrheniusLine& line, double x);

// "E = 0.01951 eV": four significant digits.
std::string ActivationLabel(double energy);

// The label of `line` fitted to `points`: "E = 0.02052 eV（1000/T 12–50,
// 7 点）", the range's ends in the fewest digits that, dragged again, fit
// the same points: between the least fitted 1000/T and the next point below
// it, and between the greatest and the next point above it.
std::string SlopeLabel(const ArrheniusLine& line, const std::vector<CurvePoint>& points);
