#include "core/precise_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/big_unsigned.h"

// Every quantity is a signed fixed-point number at `bits` fraction bits, and
// carries a bound on its error in units of 2^-bits, kept generously: a bound
// too large only costs another round at twice the precision.

namespace {

// ±magnitude × 2^-bits
struct Fixed {
    BigUnsigned magnitude;
    bool negative = false;
};

// A value and the bound on its error, in units of 2^-bits.
struct Bounded {
    Fixed value;
    double error = 0;
};

// The precisions tried; no argument has been seen to need more than the
// first, and the last one rounds what it has.
constexpr std::int64_t firstBits = 128;
constexpr std::int64_t lastBits = 16384;

Fixed Sum(const Fixed& a, const Fixed& b)
{
    if (a.negative == b.negative) {
        Fixed sum = a;
        sum.magnitude.Add(b.magnitude);
        return sum;
    }
    const bool aLarger = Compare(a.magnitude, b.magnitude) >= 0;
    Fixed difference = aLarger ? a : b;
    difference.magnitude.Subtract(aLarger ? b.magnitude : a.magnitude);
    return difference;
}

Fixed Negated(Fixed a)
{
    a.negative = !a.negative;
    return a;
}

// a × b, truncated: an error below one unit.
Fixed Product(const Fixed& a, const Fixed& b, std::int64_t bits)
{
    Fixed product{a.magnitude * b.magnitude, a.negative != b.negative};
    product.magnitude.ShiftRight(bits);
    return product;
}

Fixed One(std::int64_t bits)
{
    BigUnsigned one(1);
    one.ShiftLeft(bits);
    return {one, false};
}

// x exactly when its lowest bit is at least 2^-bits, else truncated.
Fixed FromDouble(double x, std::int64_t bits)
{
    const BinaryParts parts = PartsOf(x);
    BigUnsigned magnitude(parts.mantissa);
    if (parts.exponent + bits >= 0)
        magnitude.ShiftLeft(parts.exponent + bits);
    else
        magnitude.ShiftRight(-(parts.exponent + bits));
    return {magnitude, std::signbit(x)};
}

double Approximately(const Fixed& a, std::int64_t bits)
{
    const double magnitude = RoundToDouble(a.magnitude, -bits, false);
    return a.negative ? -magnitude : magnitude;
}

// An error bound as an integer, none when it is no number.
std::optional<BigUnsigned> ErrorUnits(double error)
{
    if (!std::isfinite(error))
        return std::nullopt;
    const BinaryParts parts = PartsOf(std::ceil(error));
    BigUnsigned units(parts.mantissa);
    units.ShiftLeft(parts.exponent);
    return units;
}

// n × 2^exponent rounded, when every value within `error` units of n rounds
// alike; at the last precision tried, n rounded whatever the error.
std::optional<double> RoundedIfSure(const BigUnsigned& n, std::int64_t exponent, double error, std::int64_t bits)
{
    if (bits >= lastBits)
        return RoundToDouble(n, exponent, false);
    const std::optional<BigUnsigned> units = ErrorUnits(error);
    if (!units || Compare(*units, n) >= 0)
        return std::nullopt;
    BigUnsigned low = n;
    low.Subtract(*units);
    BigUnsigned high = n;
    high.Add(*units);
    const double rounded = RoundToDouble(low, exponent, false);
    if (RoundToDouble(high, exponent, false) != rounded)
        return std::nullopt;
    return rounded;
}

// ln 2 = Σ 1/(k 2^k), every term truncated.
Bounded Ln2(std::int64_t bits)
{
    Fixed sum;
    for (std::int64_t k = 1; k <= bits; ++k) {
        BigUnsigned term(1);
        term.ShiftLeft(bits - k);
        term.Divide(static_cast<std::uint32_t>(k));
        sum.magnitude.Add(term);
    }
    return {sum, static_cast<double>(bits) + 2};
}

// log x for finite x > 0: x = 2^e m with m in [0.75, 1.5], and
// log m = 2 atanh(z) = 2 Σ z^(2n+1)/(2n+1), z = (m - 1)/(m + 1), |z| ≤ 0.2.
Bounded Log(double x, const Bounded& ln2, std::int64_t bits)
{
    const BinaryParts parts = PartsOf(x);
    const std::int64_t width = std::bit_width(parts.mantissa);
    std::int64_t e = parts.exponent + width - 1;
    Fixed m{BigUnsigned(parts.mantissa), false};
    m.magnitude.ShiftLeft(bits - (width - 1));
    if (width >= 2 && parts.mantissa >> (width - 2) == 3) {  // m ≥ 1.5
        m.magnitude.ShiftRight(1);
        ++e;
    }
    const Fixed one = One(bits);
    const Fixed numerator = Sum(m, Negated(one));
    BigUnsigned scaled = numerator.magnitude;
    scaled.ShiftLeft(bits);
    bool remainder = false;
    const Fixed z{Quotient(scaled, Sum(m, one).magnitude, remainder), numerator.negative};
    const Fixed zSquared = Product(z, z, bits);

    Fixed series;
    Fixed power = z;
    std::int64_t terms = 0;
    for (; !power.magnitude.IsZero(); ++terms) {
        Fixed piece = power;
        piece.magnitude.Divide(static_cast<std::uint32_t>(2 * terms + 1));
        series = Sum(series, piece);
        power = Product(power, zSquared, bits);
    }
    series.magnitude.ShiftLeft(1);

    Fixed eLn2 = ln2.value;
    eLn2.magnitude.MultiplyAdd(static_cast<std::uint32_t>(e < 0 ? -e : e), 0);
    eLn2.negative = e < 0;
    const double error = 6.0 * static_cast<double>(terms) + 10 + static_cast<double>(e < 0 ? -e : e) * ln2.error;
    return {Sum(eLn2, series), error};
}

// exp(t) rounded, when the interval its error allows rounds to one double.
std::optional<double> Exp(const Bounded& t, const Bounded& ln2, std::int64_t bits)
{
    // t = k ln2 + r, 0 ≤ r < ln2
    auto k = static_cast<std::int64_t>(std::floor(Approximately(t.value, bits) / 0.6931471805599453));
    Fixed kLn2 = ln2.value;
    kLn2.magnitude.MultiplyAdd(static_cast<std::uint32_t>(k < 0 ? -k : k), 0);
    kLn2.negative = k < 0;
    Fixed r = Sum(t.value, Negated(kLn2));
    for (; r.negative && !r.magnitude.IsZero(); --k)
        r = Sum(r, ln2.value);
    for (; Compare(r.magnitude, ln2.value.magnitude) >= 0; ++k)
        r = Sum(r, Negated(ln2.value));
    const double rError = t.error + static_cast<double>(k < 0 ? -k : k) * ln2.error + 1;

    // exp(r) = Σ r^n/n!, in [1, 2)
    Fixed sum = One(bits);
    Fixed term = sum;
    std::int64_t terms = 0;
    for (std::uint32_t n = 1; !term.magnitude.IsZero(); ++n, ++terms) {
        term = Product(term, r, bits);
        term.magnitude.Divide(n);
        sum = Sum(sum, term);
    }
    const double error = 2.0 * static_cast<double>(terms) + 2 + 2.01 * rError;
    return RoundedIfSure(sum.magnitude, k - bits, error, bits);
}

}  // namespace

double PreciseExp(double x)
{
    for (std::int64_t bits = firstBits;; bits *= 2) {
        const Bounded ln2 = Ln2(bits);
        const std::optional<double> result = Exp({FromDouble(x, bits), 0}, ln2, bits);
        if (result)
            return *result;
    }
}

double PrecisePow(double x, double y)
{
    // |y| times the log's error reaches the exponent: more bits for a larger y.
    int yExponent = 0;
    std::frexp(y, &yExponent);
    for (std::int64_t bits = firstBits + (yExponent > 0 ? yExponent : 0);; bits *= 2) {
        const Bounded ln2 = Ln2(bits);
        const Bounded log = Log(x, ln2, bits);
        // y log x: y = mantissa × 2^exponent
        const BinaryParts parts = PartsOf(y);
        Bounded t{{log.value.magnitude * BigUnsigned(parts.mantissa), log.value.negative != (y < 0)},
                  log.error * std::fabs(y) + 1};
        if (parts.exponent >= 0)
            t.value.magnitude.ShiftLeft(parts.exponent);
        else
            t.value.magnitude.ShiftRight(-parts.exponent);
        const std::optional<double> result = Exp(t, ln2, bits);
        if (result)
            return *result;
    }
}

double PreciseLog10(double x)
{
    for (std::int64_t bits = firstBits + 64;; bits *= 2) {
        const Bounded ln2 = Ln2(bits);
        const Bounded log = Log(x, ln2, bits);
        const Bounded ln10 = Log(10, ln2, bits);
        // log x / ln 10, truncated; |log10 x| < 330
        BigUnsigned scaled = log.value.magnitude;
        scaled.ShiftLeft(bits);
        bool remainder = false;
        const BigUnsigned quotient = Quotient(scaled, ln10.value.magnitude, remainder);
        const double error = log.error * 0.4343 + 150 * ln10.error + 2;
        const std::optional<double> magnitude = RoundedIfSure(quotient, -bits, error, bits);
        if (magnitude)
            return log.value.negative ? -*magnitude : *magnitude;
    }
}
