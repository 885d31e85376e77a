#pragma once
// The slope tool's fits of a curve over a range of its x. Against 1000/T:
// the least-squares line of ln(value) against 1/T through the curve's points
// in the range, whose slope gives the activation energy
// E = kB |d ln(value) / d(1/T)|, a magnitude, so that a value falling with T
// (a resistivity) gives the same E as one rising (a density) by the same
// factor. Against T on a logarithmic axis: the line of
// ln(value) against ln T, whose slope is the exponent of value ∝ T^γ. Texts
// are UTF-8.

#include <optional>
#include <string>
#include <vector>

struct CurvePoint {
    double x;  // 1000/T, or T for a power law
    double y;
};

struct ArrheniusLine {
    // ln(value) = intercept + slope * x along x = 1000/T.
    double intercept;
    double slope;
    double energy;  // eV, at least 0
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
// it, and between the greatest and the next point above it; an end with no
// point beyond it rounded outward to a whole number (below 1 to its first
// significant digit), "1000/T 14–34" up to a curve's last point at 33.33.
std::string SlopeLabel(const ArrheniusLine& line, const std::vector<CurvePoint>& points);

struct PowerLawLine {
    // ln(value) = intercept + exponent * ln T.
    double intercept;
    double exponent;
    int count;     // points fitted
    double first;  // the least and the greatest T fitted
    double last;
};

// The line of ln(value) against ln T through the points with T in [from,
// to] (either order) and a finite value above 0; none where fewer than two
// distinct T remain.
std::optional<PowerLawLine> FitPowerLaw(const std::vector<CurvePoint>& points, double from, double to);

// The value the line gives at T.
double PowerLawValue(const PowerLawLine& line, double T);

// The label of `line` fitted to `points`: "∝ T^-2.417（T 200–400 K, 21 点）",
// the exponent in four significant digits and the range as SlopeLabel
// writes it.
std::string PowerLawLabel(const PowerLawLine& line, const std::vector<CurvePoint>& points);

// What the slope tool fits: activation energies against 1000/T, or power
// laws against T.
enum class SlopeKind { Activation, PowerLaw };

// The slope tool's line through `points` over x in [from, to] (either
// order): the line from the lower to the upper end with its values there,
// and its label.
struct FittedSlope {
    double from;
    double to;
    double yFrom;
    double yTo;
    std::string label;
};

// None where fewer than two points are fitted.
std::optional<FittedSlope> FitSlope(SlopeKind kind, const std::vector<CurvePoint>& points, double from, double to);
