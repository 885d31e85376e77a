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
// ExpApproximation: x = k ln2/128 + r with |r| ≤ 0.00271, r exact to 2^-104
// relative (ln2/128 in three parts, the first one exact times k). exp(r) is
// 1 + r + r²/2 in double-double plus r³(1/6 + … + r⁴/5040) in double: the
// truncated series is below r⁸/8! < 2^-83, the double part's rounding below
// 2^-78 (it is under 3.4E-9), the double-double sums and the product with
// 2^(j/128) (tabulated to 2^-106) add under 2^-100. Total under 2^-77;
// expRelativeError = 2^-74 leaves a margin of 8.
//
// NaturalLog: x = 2^e m, m in [0.707, 1.414], c the double nearest 256/j for
// j the nearest integer to 256 m, r = m c - 1 exact as a double-double with
// |r| ≤ 0.0028; log x = e ln2 - log c + log(1 + r), the series to r⁹ (the
// rest under 2^-88). Its double part r³(1/3 - …) is below 7E-9, so its
// rounding stays under 2^-79 absolute; the table and e ln2 add under 2^-85
// absolute. So the error is below 2^-76 absolute, and where m is near 1 and
// e = 0 (log c = 0, log x = log(1 + r)) below 2^-70 relative: the bound
// returned is 2^-70 |log x| + 2^-76 outside that case and 2^-70 |log x| in it.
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
    const DoubleDouble& v = scaled.value;
    if (scaled.exponent > -1022) {
        // A normal result: scaling is exact, or gives infinity where the
        // rounded value reaches 2^1024.
        const std::optional<double> rounded = RoundedWithin(v, (bound + testSlack) * v.hi);
        if (!rounded)
            return std::nullopt;
        const int half = scaled.exponent / 2;
        return *rounded * PowerOfTwo(half) * PowerOfTwo(scaled.exponent - half);
    }
    // Below 2^-1021 the doubles are the multiples of 2^-1074: round the value
    // in those units to an integer, whose bits are then the double's.
    const double scale = PowerOfTwo(scaled.exponent + 1074);
    const double units = v.hi * scale;
    const double integer = units < 0x1p52 ? (units + 0x1p52) - 0x1p52 : units;
    const double fraction = (units - integer) + v.lo * scale;
    const double error = bound * units + 0x1p-50;
    if (!(fraction - error > -0.5 && fraction + error < 0.5))
        return std::nullopt;
    return DoubleWithBits(static_cast<std::uint64_t>(integer));
}

bool IsInteger(double y)
{
    return std::floor(y) == y;
}

bool IsOddInteger(double y)
{
    return IsInteger(y) && std::fabs(y) < 0x1p53 && std::floor(y * 0.5) * 2 != y;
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
    const LogApproximation log = NaturalLog(x);
    const double approximate = y * log.value.hi;
    if (approximate > expOverflowBound)
        return infinity;
    if (approximate < expUnderflowBound)
        return 0;
    // |y| < 2^63 here, since |log x| > 2^-53.
    const DoubleDouble product = TwoProduct(y, log.value.hi);
    const DoubleDouble exponent = FastTwoSum(product.hi, product.lo + y * log.value.lo);
    const double bound = expRelativeError + std::fabs(y) * log.error * 1.0001 + std::fabs(approximate) * 0x1p-100;
    if (const std::optional<double> sure = RoundedIfSure(ExpApproximation(exponent), bound))
        return *sure;
    if (const std::optional<double> exact = ExactPower(x, y))
        return *exact;
    return PrecisePow(x, y);
}

}  // namespace

ScaledDoubleDouble ExpApproximation(DoubleDouble x)
{
    const double k = std::floor(x.hi * tables::invLn2By128 + 0.5);
    // r = x - k ln2/128: k times the first part is exact.
    const DoubleDouble first = TwoSum(x.hi, -(k * tables::ln2By128[0]));
    const DoubleDouble second = TwoProduct(k, tables::ln2By128[1]);
    const DoubleDouble head = TwoSum(first.hi, -second.hi);
    const DoubleDouble r = TwoSum(head.hi, (((first.lo + head.lo) - second.lo) - k * tables::ln2By128[2]) + x.lo);

    // exp(r) = 1 + r + r²/2 + r³(1/6 + r/24 + r²/120 + r³/720 + r⁴/5040)
    const double rh = r.hi;
    const double tail = rh * rh * rh * (1.0 / 6 + rh * (1.0 / 24 + rh * (1.0 / 120 + rh * (1.0 / 720 + rh * (1.0 / 5040)))));
    const DoubleDouble square = TwoProduct(rh, rh);
    const DoubleDouble one = FastTwoSum(1, rh);
    const DoubleDouble sum = TwoSum(one.hi, square.hi * 0.5);
    const double low = ((one.lo + sum.lo) + (r.lo + (square.lo * 0.5 + rh * r.lo))) + tail;
    const DoubleDouble expR = FastTwoSum(sum.hi, low);

    // × 2^(j/128) × 2^((k - j)/128), j = k mod 128
    const int kInteger = static_cast<int>(k);
    const int j = kInteger & 127;
    const double* power = tables::exp2By128[j];
    const DoubleDouble product = TwoProduct(power[0], expR.hi);
    const DoubleDouble value = FastTwoSum(product.hi, product.lo + (power[0] * expR.lo + power[1] * expR.hi));
    return {value, (kInteger - j) / 128};
}

LogApproximation NaturalLog(double x)
{
    int exponent = 0;
    double m = std::frexp(x, &exponent) * 2;  // exact: x = m × 2^(exponent - 1)
    --exponent;
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++exponent;
    }
    const int j = static_cast<int>(m * 256 + 0.5);
    const double* entry = tables::logTable[j - tables::logFirst];  // c, -log c
    // r = m c - 1: the product's head lies within 1% of 1, so subtracting 1
    // is exact.
    const DoubleDouble mc = TwoProduct(m, entry[0]);
    const DoubleDouble r = FastTwoSum(mc.hi - 1, mc.lo);

    // log(1 + r) = r - r²/2 + r³(1/3 - r/4 + r²/5 - r³/6 + r⁴/7 - r⁵/8 + r⁶/9)
    const double rh = r.hi;
    const double tail =
        rh * rh * rh *
        (1.0 / 3 - rh * (1.0 / 4 - rh * (1.0 / 5 - rh * (1.0 / 6 - rh * (1.0 / 7 - rh * (1.0 / 8 - rh * (1.0 / 9)))))));
    const DoubleDouble square = TwoProduct(rh, rh);

    const double e = exponent;
    const DoubleDouble head = TwoSum(e * tables::ln2[0], entry[1]);
    const DoubleDouble withR = TwoSum(head.hi, rh);
    const DoubleDouble withSquare = TwoSum(withR.hi, -(square.hi * 0.5));
    const double low = ((((head.lo + withR.lo) + withSquare.lo) + (e * tables::ln2[1] + entry[2])) +
                        (r.lo - (square.lo * 0.5 + rh * r.lo))) +
                       tail;
    const DoubleDouble value = FastTwoSum(withSquare.hi, low);
    const bool nearOne = exponent == 0 && j == 256;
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
