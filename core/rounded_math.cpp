#include "core/rounded_math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/big_unsigned.h"
#include "core/double_bits.h"
#include "core/precise_math.h"
#include "core/rounded_math_tables.h"

// Error bounds of the fast paths (relative unless said otherwise):
//
// QuickExp: as ExpApproximation below, but r = x - k ln2/1024 in one double
// (its two roundings under 2 × 2^-64.5, since |r| ≤ 3.39E-4), exp(r) - 1 =
// r + q with q = r²(1/2 + r/6) + r⁴(1/24 + r/120) (truncation under 2^-78,
// q's roundings under 2^-75), and 2^(j/1024) = T0 + T1 applied as
// (T0 r + T1) + T0 q: the product T0 r and the two sums each rounded within
// 2^-64.5 T0, T0 q within 2^-77 T0, T1 (r + q) left out (under 2^-64.5 T0).
// Total under 6 × 2^-64.5 < 2^-61.9 of T0, so below quickExpRelativeError =
// 2^-61 of the result (at least 0.9996 T0). The pair T0 + that is left as it
// is, not renormalised: the rounding test's own sum of the low part (under
// 3.4E-4 T0) and the error rounds within 2^-64.5 T0, which 2^-61 still
// covers. The test fails for about one argument in 2^7, which
// ExpApproximation then decides.
//
// ExpApproximation: x = k ln2/1024 + r with |r| ≤ 3.39E-4, r exact to
// 2^-100 relative (ln2/1024 in three parts, the first two exact times k).
// exp(r) = 1 + r + p, p = r²(1/2 + r/6 + r²/24 + r³/120) in double: the
// truncated series is below r⁶/6! < 2^-78.4, p (under 2^-24) is rounded to
// within three of its ulps, under 2^-75.5, the sum of the small parts and
// the product with 2^(j/1024) (tabulated to 2^-106) add under 3 × 2^-77.
// Total under 0.77 × 2^-74; expRelativeError = 2^-72 leaves a margin of 5.
//
// NaturalLog: x = 2^e m, m in [0.707, 1.414], j the integer nearest 512 m,
// c = n/512 within 2^-10 of 512/j; r = m c - 1 exact as a double-double with
// |r| ≤ 0.00276; log x = e ln2 - log c + log(1 + r), the series to r⁹ (the
// rest under 2^-88). Its double part r³(1/3 - …) is below 7E-9, so its
// rounding stays under 2^-79 absolute; the table, e ln2 and the sums add
// under 2^-85 absolute. So the error is below 2^-76 absolute, and where j =
// 512 and e = 0 (c = 1, log x = log(1 + r)) below 2^-70 relative: the bound
// returned is 2^-70 |log x| + 2^-76 outside that case and 2^-70 |log x| in it.
//
// ThreeHalvesApproximation: x^1.5 = x √x. With s the rounded root (within
// 2^-53 s), e = x - s² is exact but for the last subtraction (x - hi(s²) is
// exact, both within a factor 2), and d = e / 2s is within 2^-51.9 of
// itself, so s + d is within 2^-103 of √x (the series' next term, e²/8s³, is
// under 2^-105 s). x s is exact as a double-double, x d and its sum with the
// low part add under 2^-104.4: the whole under 2^-102.2 of x √x, and
// threeHalvesRelativeError = 2^-100 holds. For 2^-600 < x < 2^600 no part
// comes near overflow or the subnormals.
//
// RoundedPow: y log x carries |y| times the log's error, exp turns it into a
// relative error of the result (e^d - 1 ≤ 1.0001 d for these d), on top of
// expRelativeError. RoundedLog10: the log's error times 1/ln10 < 0.4343 plus
// 2^-100 relative for the product with 1/ln10.
//
// The rounding tests allow a further 2^-104 relative (2^-50 units at the
// subnormal end) for their own roundings.

namespace {

namespace tables = rounded_math_tables;

constexpr double infinity = std::numeric_limits<double>::infinity();
// exp(x) overflows above log(DBL_MAX + ulp/2) = 709.7827… and is 0 below
// log(2^-1075) = -745.1332…; these bounds lie just outside.
constexpr double expOverflowBound = 709.79;
constexpr double expUnderflowBound = -745.14;
constexpr double testSlack = 0x1p-104;

// a + b exactly as hi + lo, when a's exponent is not below b's (or a is 0).
DoubleDouble FastTwoSum(double a, double b)
{
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a + b exactly as hi + lo (Knuth).
DoubleDouble TwoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// a × b exactly as hi + lo (Dekker), for |a|, |b| < 2^995 and a product far
// from the subnormals; no fused multiply-add.
DoubleDouble TwoProduct(double a, double b)
{
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double aScaled = splitter * a;
    const double aHigh = aScaled - (aScaled - a);
    const double aLow = a - aHigh;
    const double bScaled = splitter * b;
    const double bHigh = bScaled - (bScaled - b);
    const double bLow = b - bHigh;
    const double product = a * b;
    return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
}

// The integer nearest to x, ties to even, for |x| < 2^51: adding and taking
// away 1.5 × 2^52 leaves no fraction bits.
double NearestInteger(double x)
{
    constexpr double shifter = 0x1.8p52;
    return (x + shifter) - shifter;
}

// a² exactly as hi + lo, as TwoProduct(a, a) with one split.
DoubleDouble TwoSquare(double a)
{
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double scaled = splitter * a;
    const double high = scaled - (scaled - a);
    const double low = a - high;
    const double square = a * a;
    return {square, ((high * high - square) + 2 * high * low) + low * low};
}

// 2^exponent for -1022 ≤ exponent ≤ 1023.
double PowerOfTwo(int exponent)
{
    return DoubleWithBits(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// v rounded, when every value within `error` of it rounds alike.
std::optional<double> RoundedWithin(DoubleDouble v, double error)
{
    const double up = v.hi + (v.lo + error);
    const double down = v.hi + (v.lo - error);
    if (up != down)
        return std::nullopt;
    return up;
}

// value × 2^exponent rounded (value about 1 to 2), when every value within a
// relative `bound` of it rounds alike.
std::optional<double> RoundedIfSure(ScaledDoubleDouble scaled, double bound)
{
    if (scaled.exponent > -1022) {
        const DoubleDouble& v = scaled.value;
        // A normal result: scaling is exact, or gives infinity where the
        // rounded value reaches 2^1024.
        const std::optional<double> rounded = RoundedWithin(v, (bound + testSlack) * v.hi);
        if (!rounded)
            return std::nullopt;
        if (scaled.exponent <= 1023)
            return *rounded * PowerOfTwo(scaled.exponent);
        return *rounded * PowerOfTwo(1023) * PowerOfTwo(scaled.exponent - 1023);
    }
    // Below 2^-1021 the doubles are the multiples of 2^-1074: round the value
    // in those units to an integer, whose bits are then the double's.
    // Renormalised first: the units are counted from the high part alone.
    const DoubleDouble v = FastTwoSum(scaled.value.hi, scaled.value.lo);
    const double scale = PowerOfTwo(scaled.exponent + 1074);
    const double units = v.hi * scale;
    const double integer = units < 0x1p52 ? (units + 0x1p52) - 0x1p52 : units;
    const double fraction = (units - integer) + v.lo * scale;
    const double error = bound * units + 0x1p-50;
    if (!(fraction - error > -0.5 && fraction + error < 0.5))
        return std::nullopt;
    return DoubleWithBits(static_cast<std::uint64_t>(integer));
}

// x = k ln2/1024 + r, with x.hi - k × the first part of ln2/1024. k times the
// first two parts is exact, and so is subtracting the first from x (both lie
// within 2^-11 of each other, on a grid no finer than 2^-64).
struct ExpReduction {
    double k;
    double reduced;
};

ExpReduction ReduceForExp(double x)
{
    const double k = NearestInteger(x * tables::invLn2By1024);
    return {k, x - k * tables::ln2By1024[0]};
}

// 2^(k/1024) = 2^(j/1024) × 2^((k - j)/1024), j = k mod 1024: the first as
// the double-double `power`, the second's exponent.
struct PowerOfTwoSplit {
    const double* power;
    int exponent;
};

PowerOfTwoSplit SplitPowerOfTwo(double k)
{
    const int kInteger = static_cast<int>(k);
    const int j = kInteger & 1023;
    return {tables::exp2By1024[j], (kInteger - j) / 1024};
}

// For finite y; every double from 2^53 up is an even integer.
bool IsInteger(double y)
{
    return !(std::fabs(y) < 0x1p53) || static_cast<double>(static_cast<std::int64_t>(y)) == y;
}

bool IsOddInteger(double y)
{
    return std::fabs(y) < 0x1p53 && static_cast<double>(static_cast<std::int64_t>(y)) == y &&
           static_cast<std::int64_t>(y) % 2 != 0;
}

// x^y exactly rounded when it is a rational number near enough to a double
// to be a midpoint between two (x > 0, y finite); none when it is not.
std::optional<double> ExactPower(double x, double y)
{
    // x = odd × 2^twos
    const BinaryParts parts = PartsOf(x);
    std::uint64_t odd = parts.mantissa;
    std::int64_t twos = parts.exponent;
    for (; odd % 2 == 0; odd /= 2)
        ++twos;
    // y = n / 2^k: x^y is rational only when x is a 2^k-th power.
    while (!IsInteger(y)) {
        const auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(odd)));
        if (twos % 2 != 0 || root * root != odd)
            return std::nullopt;
        odd = root;
        twos /= 2;
        y *= 2;
    }
    if (odd == 1) {
        const double exponent = static_cast<double>(twos) * y;
        if (!(std::fabs(exponent) < 4096))
            return exponent > 0 ? infinity : 0;
        return RoundToDouble(BigUnsigned(1), static_cast<std::int64_t>(exponent), false);
    }
    // 1/odd^n is no binary fraction, and odd^n with n > 64 has more than 100
    // significant bits: neither is a double or a midpoint between two.
    if (y < 0 || y > 64)
        return std::nullopt;
    BigUnsigned power(1);
    for (int i = 0; i < static_cast<int>(y); ++i)
        power = power * BigUnsigned(odd);
    return RoundToDouble(power, twos * static_cast<std::int64_t>(y), false);
}

// x^y for finite x > 0 and finite y ≠ 0.
double PositivePower(double x, double y)
{
    if (x == 1)
        return 1;
    // The densities of states' (m T)^1.5 take a root instead of a logarithm.
    if (y == 1.5 && x > 0x1p-600 && x < 0x1p600) {
        const DoubleDouble power = ThreeHalvesApproximation(x);
        if (const std::optional<double> sure =
                RoundedWithin(power, (threeHalvesRelativeError + testSlack) * power.hi))
            return *sure;
    }
    const LogApproximation log = NaturalLog(x);
    const double approximate = y * log.value.hi;
    if (approximate > expOverflowBound)
        return infinity;
    if (approximate < expUnderflowBound)
        return 0;
    // |y| < 2^63 here, since |log x| > 2^-53.
    const DoubleDouble product = TwoProduct(y, log.value.hi);
    const DoubleDouble exponent = FastTwoSum(product.hi, product.lo + y * log.value.lo);
    const double logBound = std::fabs(y) * log.error * 1.0001 + std::fabs(approximate) * 0x1p-100;
    if (const std::optional<double> sure = RoundedIfSure(QuickExp(exponent), quickExpRelativeError + logBound))
        return *sure;
    if (const std::optional<double> sure = RoundedIfSure(ExpApproximation(exponent), expRelativeError + logBound))
        return *sure;
    if (const std::optional<double> exact = ExactPower(x, y))
        return *exact;
    return PrecisePow(x, y);
}

}  // namespace

ScaledDoubleDouble QuickExp(DoubleDouble x)
{
    const auto [k, reduced] = ReduceForExp(x.hi);
    const double r = (reduced - k * tables::ln2By1024[1]) + (x.lo - k * tables::ln2By1024[2]);
    // exp(r) - 1 = r + q
    const double r2 = r * r;
    const double q = r2 * (0.5 + r * (1.0 / 6)) + (r2 * r2) * (1.0 / 24 + r * (1.0 / 120));
    // T0 (r + q) + T1, with T0 r + T1 summed while q is on its way
    const auto [power, exponent] = SplitPowerOfTwo(k);
    return {{power[0], (power[0] * r + power[1]) + power[0] * q}, exponent};
}

ScaledDoubleDouble ExpApproximation(DoubleDouble x)
{
    const auto [k, reduced] = ReduceForExp(x.hi);
    const DoubleDouble r = TwoSum(reduced, -(k * tables::ln2By1024[1]));
    const double rh = r.hi;
    const double rl = (r.lo - k * tables::ln2By1024[2]) + x.lo;

    // exp(r) = 1 + r + r²(1/2 + r/6 + r²/24 + r³/120), |r| ≤ 3.39E-4
    const double r2 = rh * rh;
    const double poly = r2 * ((0.5 + rh * (1.0 / 6)) + r2 * (1.0 / 24 + rh * (1.0 / 120)));
    const DoubleDouble one = FastTwoSum(1, rh);
    const double low = one.lo + (rl + (rh * rl + poly));

    const auto [power, exponent] = SplitPowerOfTwo(k);
    const DoubleDouble product = TwoProduct(power[0], one.hi);
    const DoubleDouble value = FastTwoSum(product.hi, product.lo + (power[0] * low + power[1] * one.hi));
    return {value, exponent};
}

DoubleDouble ThreeHalvesApproximation(double x)
{
    const double root = std::sqrt(x);
    const DoubleDouble square = TwoSquare(root);
    const double correction = ((x - square.hi) - square.lo) / (2 * root);
    const DoubleDouble product = TwoProduct(x, root);
    return FastTwoSum(product.hi, product.lo + x * correction);
}

LogApproximation NaturalLog(double x)
{
    // x = m × 2^exponent, m in [1, 2); subnormals scaled up first
    const double scaled = x < 0x1p-1022 ? x * 0x1p54 : x;
    const std::uint64_t bits = BitsOf(scaled);
    int exponent = static_cast<int>(bits >> 52) - 1023 - (x < 0x1p-1022 ? 54 : 0);
    double m = DoubleWithBits((bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{0x3ff} << 52);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++exponent;
    }
    const int j = static_cast<int>(m * 512 + 0.5);
    const double* entry = tables::logTable[j - tables::logFirst];  // c, -log c
    // r = m c - 1 = (j/512 c - 1) + (m - j/512) c: c has 10 bits, so both
    // products are exact, and so are the differences (their operands lie
    // close together).
    const double c = entry[0];
    const double near = j * c * (1.0 / 512) - 1;
    const double offset = (m - j * (1.0 / 512)) * c;
    const DoubleDouble r = TwoSum(near, offset);

    // log(1 + r) = r - r²/2 + r³(1/3 - r/4 + r²/5 - r³/6 + r⁴/7 - r⁵/8 + r⁶/9),
    // the last part in pairs (shorter chains of dependent operations)
    const double rh = r.hi;
    const DoubleDouble square = TwoSquare(rh);
    const double r2 = square.hi;
    const double tail = r2 * rh *
                        ((1.0 / 3 - rh * (1.0 / 4)) +
                         r2 * ((1.0 / 5 - rh * (1.0 / 6)) + r2 * ((1.0 / 7 - rh * (1.0 / 8)) + r2 * (1.0 / 9))));

    // r²/2 is far below the rest (which is r itself near 1).
    const double e = exponent;
    const DoubleDouble head = TwoSum(e * tables::ln2[0], entry[1]);
    const DoubleDouble withR = TwoSum(head.hi, rh);
    const DoubleDouble withSquare = FastTwoSum(withR.hi, -(square.hi * 0.5));
    const double low = ((((head.lo + withR.lo) + withSquare.lo) + (e * tables::ln2[1] + entry[2])) +
                        (r.lo - (square.lo * 0.5 + rh * r.lo))) +
                       tail;
    const DoubleDouble value = FastTwoSum(withSquare.hi, low);
    const bool nearOne = exponent == 0 && j == 512;
    return {value, 0x1p-70 * std::fabs(value.hi) + (nearOne ? 0 : 0x1p-76)};
}

double RoundedExp(double x)
{
    if (std::isnan(x))
        return x + x;
    if (x > expOverflowBound)
        return infinity;
    if (x < expUnderflowBound)
        return 0;
    // exp(x) lies within 2^-54 of 1, nearer 1 than any other double.
    if (std::fabs(x) < 0x1p-54)
        return 1;
    if (const std::optional<double> sure = RoundedIfSure(QuickExp({x, 0}), quickExpRelativeError))
        return *sure;
    if (const std::optional<double> sure = RoundedIfSure(ExpApproximation({x, 0}), expRelativeError))
        return *sure;
    return PreciseExp(x);
}

double RoundedPow(double x, double y)
{
    if (y == 0 || x == 1)
        return 1;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const double magnitude = std::fabs(x);
    if (std::isinf(y)) {
        if (magnitude == 1)
            return 1;
        return (magnitude > 1) == (y > 0) ? infinity : 0;
    }
    const bool odd = IsOddInteger(y);
    if (x == 0) {
        if (y < 0)
            return odd ? std::copysign(infinity, x) : infinity;
        return odd ? x : 0;
    }
    if (std::isinf(x)) {
        const double power = y > 0 ? infinity : 0;
        return x < 0 && odd ? -power : power;
    }
    if (x < 0 && !IsInteger(y))
        return std::numeric_limits<double>::quiet_NaN();
    const double power = PositivePower(magnitude, y);
    return x < 0 && odd ? -power : power;
}

double RoundedLog10(double x)
{
    if (std::isnan(x))
        return x + x;
    if (x == 0)
        return -infinity;
    if (x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(x))
        return x;
    const LogApproximation log = NaturalLog(x);
    const DoubleDouble product = TwoProduct(log.value.hi, tables::invLn10[0]);
    const DoubleDouble value =
        FastTwoSum(product.hi, product.lo + (log.value.hi * tables::invLn10[1] + log.value.lo * tables::invLn10[0]));
    const double error = log.error * 0.4343 + std::fabs(value.hi) * (0x1p-100 + testSlack);
    if (const std::optional<double> sure = RoundedWithin(value, error))
        return *sure;
    return PreciseLog10(x);
}
