#include "core/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/big_unsigned.h"

namespace {

constexpr std::uint32_t nineDigits = 1000000000;  // 10^9

BigUnsigned FromDigits(std::string_view digits)
{
    BigUnsigned n(0);
    for (const char digit : digits)
        n.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    return n;
}

// The decimal digits of n > 0, without leading zeros.
std::string DigitsOf(BigUnsigned n)
{
    std::string reversed;
    while (!n.IsZero()) {
        std::uint32_t chunk = n.Divide(nineDigits);
        for (int i = 0; i < 9; ++i, chunk /= 10)
            reversed += static_cast<char>('0' + chunk % 10);
    }
    reversed.erase(reversed.find_last_not_of('0') + 1);
    return {reversed.rbegin(), reversed.rend()};
}

// The digits of ⌊magnitude × 10^scale⌋ for a positive finite double, and
// one more, 1, when the floor drops a remainder, which rounds as the whole
// remainder would; exponent as in DecimalDigits.
DecimalDigits ScaledDigits(double magnitude, std::int64_t scale)
{
    // magnitude × 10^scale = mantissa × 2^twos × 5^scale
    const BinaryParts parts = PartsOf(magnitude);
    const std::int64_t twos = parts.exponent + scale;

    BigUnsigned n(parts.mantissa);
    MultiplyByPowerOfFive(n, scale);
    n.ShiftLeft(twos);
    bool inexact = false;
    if (twos < 0) {
        inexact = n.AnyBitBelow(-twos);
        n.ShiftRight(-twos);
    }
    if (scale < 0)
        inexact = DivideByPowerOfFive(n, -scale) || inexact;
    std::string digits = n.IsZero() ? "" : DigitsOf(n);
    const auto exponent = static_cast<int>(static_cast<std::int64_t>(digits.size()) - scale);
    if (inexact)
        digits += '1';
    return {std::move(digits), exponent};
}

// A lower bound of the decimal exponent E of a positive finite double,
// 10^(E-1) ≤ magnitude < 10^E, at most two below it.
int DecimalExponentBelow(double magnitude)
{
    int binary = 0;
    std::frexp(magnitude, &binary);
    // magnitude ≥ 2^(binary-1); 78913 / 2^18 lies just below log10(2) and
    // 78914 / 2^18 just above, so the product is never above the exponent.
    const int bound = (binary - 1) * ((binary - 1) < 0 ? 78914 : 78913) >> 18;
    return bound + 1;
}

// Whether digits cut after the first `kept` round up, to nearest with ties
// to even.
bool RoundsUp(const std::string& digits, std::size_t kept)
{
    if (kept >= digits.size() || digits[kept] < '5')
        return false;
    if (digits[kept] > '5' || digits.find_first_not_of('0', kept + 1) != std::string::npos)
        return true;
    return kept > 0 && (digits[kept - 1] - '0') % 2 == 1;
}

// Adds one in the last place; whether it carried out of the first digit.
bool Increment(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    return true;
}

// digits × 10^exponent10 (no leading zero) rounded as RoundToBinary does.
BinaryRounding RoundDecimal(std::string_view digits, std::int64_t exponent10, int precision,
                            std::int64_t minExponent, std::int64_t maxExponent)
{
    BigUnsigned n = FromDigits(digits);
    std::int64_t binary = 0;  // the value is n × 2^binary, less when inexact
    bool inexact = false;
    if (exponent10 >= 0) {
        MultiplyByPowerOfTen(n, exponent10);
    } else {
        // Scale up first so the quotient keeps two bits beyond the precision;
        // 2.322 > log2(5) bounds the divisor's length.
        const std::int64_t fives = -exponent10;
        const std::int64_t scale = std::max<std::int64_t>(0, precision + 3 + fives * 2322 / 1000 + 1 - n.BitLength());
        n.ShiftLeft(scale);
        binary = -scale - fives;
        inexact = DivideByPowerOfFive(n, fives);
    }
    return RoundToBinary(n, binary, inexact, precision, minExponent, maxExponent);
}

// digits × 10^exponent without leading or trailing zeros ("" for 0).
struct Significant {
    std::string_view digits;
    std::int64_t exponent;
    // The value lies in [10^(magnitude - 1), 10^magnitude).
    std::int64_t Magnitude() const { return static_cast<std::int64_t>(digits.size()) + exponent; }
};

Significant SignificantPart(std::string_view digits, std::int64_t exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return {{}, 0};
    const std::size_t last = digits.find_last_not_of('0');
    return {digits.substr(first, last - first + 1), exponent + static_cast<std::int64_t>(digits.size() - 1 - last)};
}

// `value` cut to `kept` digits and one more, 1, for the non-zero digits cut
// (the last digit is never 0): it rounds as `value` to any boundary of at
// most `kept` significant digits. `storage` holds the digits of a cut value.
Significant Deciding(Significant value, std::size_t kept, std::string& storage)
{
    if (value.digits.size() <= kept)
        return value;
    const auto cut = static_cast<std::int64_t>(value.digits.size() - kept);
    storage.assign(value.digits.substr(0, kept));
    storage += '1';
    return {storage, value.exponent + cut - 1};
}

// A double's halfway points and its range's ends have at most 767
// significant digits.
constexpr std::size_t doubleDecidingDigits = 800;

}  // namespace

DecimalDigits RoundedDecimal(double magnitude, int significant)
{
    const auto count = static_cast<std::size_t>(significant);
    if (magnitude == 0)
        return {std::string(count, '0'), 1};
    // At least one digit beyond the significant ones, and the remainder.
    DecimalDigits rounded = ScaledDigits(magnitude, significant + 1 - DecimalExponentBelow(magnitude));
    const bool up = RoundsUp(rounded.digits, count);
    rounded.digits.resize(count);
    if (up && Increment(rounded.digits)) {
        rounded.digits.front() = '1';
        ++rounded.exponent;
    }
    return rounded;
}

std::string FixedDecimal(double magnitude, int fractionDigits)
{
    // One digit beyond the shown ones, and the remainder.
    const DecimalDigits scaled = magnitude == 0 ? DecimalDigits{"0", 1} : ScaledDigits(magnitude, fractionDigits + 1);
    // A leading zero takes the carry of rounding up.
    const std::string digits = "0" + scaled.digits;
    const std::int64_t kept = 1 + static_cast<std::int64_t>(scaled.exponent) + fractionDigits;

    std::string text = kept > 0 ? digits.substr(0, static_cast<std::size_t>(kept)) : "0";
    if (kept > 0 && RoundsUp(digits, static_cast<std::size_t>(kept)))
        Increment(text);
    const auto shown = static_cast<std::size_t>(fractionDigits) + 1;
    if (kept > static_cast<std::int64_t>(text.size()))
        text.append(static_cast<std::size_t>(kept) - text.size(), '0');
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - std::min(shown, text.size())));
    if (text.size() < shown)
        text.insert(0, shown - text.size(), '0');
    if (fractionDigits > 0)
        text.insert(text.size() - static_cast<std::size_t>(fractionDigits), 1, '.');
    return text;
}

double NearestDouble(std::string_view digits, std::int64_t exponent)
{
    std::string storage;
    const Significant value = Deciding(SignificantPart(digits, exponent), doubleDecidingDigits, storage);
    if (value.digits.empty() || value.Magnitude() < -324)  // below 10^-324, under half the smallest subnormal
        return 0;
    if (value.Magnitude() > 310)
        return std::numeric_limits<double>::infinity();

    // Up to 15 digits are an exact double, and so is 10^k up to 10^22: one
    // correctly rounded product or quotient gives the result.
    if (value.digits.size() <= 15 && value.exponent >= -22 && value.exponent <= 22) {
        constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double integer = 0;
        for (const char digit : value.digits)
            integer = integer * 10 + (digit - '0');
        const double scale = powersOfTen[value.exponent < 0 ? -value.exponent : value.exponent];
        return value.exponent < 0 ? integer / scale : integer * scale;
    }

    return DoubleOf(RoundDecimal(value.digits, value.exponent, 53, -1022, 1023));
}

bool BeyondExtendedRange(std::string_view digits, std::int64_t exponent)
{
    // The largest extended value is about 1.19E4932.
    std::string storage;
    const Significant value = Deciding(SignificantPart(digits, exponent), DecidingDigits, storage);
    if (value.digits.empty() || value.Magnitude() < 4932)
        return false;
    if (value.Magnitude() > 4933)
        return true;
    return RoundDecimal(value.digits, value.exponent, 64, -16382, 16383).overflow;
}
