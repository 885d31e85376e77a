#include "core/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr std::uint32_t nineDigits = 1000000000;   // 10^9
constexpr std::uint32_t thirteenFives = 1220703125;  // 5^13

// An unsigned integer of any size in 32-bit limbs, lowest first, with just
// the operations the conversions need.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    bool IsZero() const { return limbs_.empty(); }

    // this = this × factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // this = ⌊this / divisor⌋; returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t current = remainder << 32 | *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void ShiftRight(std::int64_t bits)
    {
        const auto whole = static_cast<std::size_t>(std::min<std::int64_t>(bits / 32, static_cast<std::int64_t>(limbs_.size())));
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
                limbs_[i] = limbs_[i] >> part | high;
            }
        }
        Trim();
    }

    void ShiftLeft(std::int64_t bits)
    {
        if (IsZero() || bits <= 0)
            return;
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = limb << part | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    }

    std::int64_t BitLength() const
    {
        return limbs_.empty() ? 0 : 32 * static_cast<std::int64_t>(limbs_.size() - 1) +
                                    static_cast<std::int64_t>(std::bit_width(limbs_.back()));
    }

    bool Bit(std::int64_t index) const
    {
        if (index < 0 || index >= BitLength())
            return false;
        return (limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32) & 1) != 0;
    }

    bool AnyBitBelow(std::int64_t index) const
    {
        index = std::min(index, BitLength());
        for (std::int64_t limb = 0; limb < index / 32; ++limb) {
            if (limbs_[static_cast<std::size_t>(limb)] != 0)
                return true;
        }
        const unsigned part = static_cast<unsigned>(index % 32);
        return part != 0 && (limbs_[static_cast<std::size_t>(index / 32)] & ((std::uint32_t{1} << part) - 1)) != 0;
    }

    // The bits from `index` upwards; at most 64 of them.
    std::uint64_t BitsFrom(std::int64_t index) const
    {
        std::uint64_t bits = 0;
        for (std::int64_t i = BitLength() - 1; i >= index; --i)
            bits = bits << 1 | (Bit(i) ? 1 : 0);
        return bits;
    }

private:
    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

void MultiplyByPowerOfTen(BigUnsigned& n, std::int64_t exponent)
{
    for (; exponent >= 9; exponent -= 9)
        n.MultiplyAdd(nineDigits, 0);
    for (; exponent > 0; --exponent)
        n.MultiplyAdd(10, 0);
}

void MultiplyByPowerOfFive(BigUnsigned& n, std::int64_t exponent)
{
    for (; exponent >= 13; exponent -= 13)
        n.MultiplyAdd(thirteenFives, 0);
    for (; exponent > 0; --exponent)
        n.MultiplyAdd(5, 0);
}

// n = ⌊n / 5^exponent⌋; whether the division left a remainder. Dividing step
// by step gives the same quotient, and a remainder overall exactly when one
// of the steps leaves one.
bool DivideByPowerOfFive(BigUnsigned& n, std::int64_t exponent)
{
    bool remainder = false;
    for (; exponent >= 13; exponent -= 13)
        remainder = n.Divide(thirteenFives) != 0 || remainder;
    for (; exponent > 0; --exponent)
        remainder = n.Divide(5) != 0 || remainder;
    return remainder;
}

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
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t field = bits >> 52;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // magnitude × 10^scale = mantissa × 2^twos × 5^scale
    const std::uint64_t mantissa = field != 0 ? fraction | std::uint64_t{1} << 52 : fraction;
    const std::int64_t twos = static_cast<std::int64_t>(field != 0 ? field : 1) - 1075 + scale;

    BigUnsigned n(mantissa);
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

// A value rounded to a binary format: mantissa × 2^exponent.
struct BinaryRounding {
    std::uint64_t mantissa = 0;
    std::int64_t exponent = 0;
    bool overflow = false;
};

// digits × 10^exponent10 (no leading zero) rounded to nearest, ties to even,
// in a binary format of `precision` (≤ 64) bits whose normal numbers span
// 2^minExponent to below 2^(maxExponent + 1), with subnormals below.
BinaryRounding RoundToBinary(std::string_view digits, std::int64_t exponent10, int precision,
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

    const std::int64_t top = n.BitLength() - 1 + binary;  // the value lies in [2^top, 2^(top+1))
    BinaryRounding rounded;
    rounded.exponent = std::max(top, minExponent) - (precision - 1);
    const std::int64_t dropped = rounded.exponent - binary;
    bool half = false;
    bool rest = inexact;
    if (dropped <= 0) {
        rounded.mantissa = n.BitsFrom(0) << -dropped;
    } else {
        rounded.mantissa = n.BitsFrom(dropped);
        half = n.Bit(dropped - 1);
        rest = rest || n.AnyBitBelow(dropped - 1);
    }
    if (half && (rest || (rounded.mantissa & 1) != 0)) {
        ++rounded.mantissa;
        // Carried into a bit beyond the precision: 2^precision exactly.
        const bool carried = precision == 64 ? rounded.mantissa == 0 : rounded.mantissa >> precision != 0;
        if (carried) {
            rounded.mantissa = std::uint64_t{1} << (precision - 1);
            ++rounded.exponent;
        }
    }
    rounded.overflow = rounded.exponent + static_cast<std::int64_t>(std::bit_width(rounded.mantissa)) - 1 > maxExponent;
    return rounded;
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
    const Significant value = SignificantPart(digits, exponent);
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

    const BinaryRounding rounded = RoundToBinary(value.digits, value.exponent, 53, -1022, 1023);
    if (rounded.overflow)
        return std::numeric_limits<double>::infinity();
    if (rounded.mantissa == 0)
        return 0;
    // Subnormals have exponent -1074 and a mantissa below 2^52, whose bits
    // are then the double's; a normal mantissa's leading bit adds one to the
    // biased exponent.
    const auto biased = static_cast<std::uint64_t>(rounded.exponent + 1074);
    return std::bit_cast<double>((biased << 52) + rounded.mantissa);
}

bool BeyondExtendedRange(std::string_view digits, std::int64_t exponent)
{
    // The largest extended value is about 1.19E4932.
    const Significant value = SignificantPart(digits, exponent);
    if (value.digits.empty() || value.Magnitude() < 4932)
        return false;
    if (value.Magnitude() > 4933)
        return true;
    return RoundToBinary(value.digits, value.exponent, 64, -16382, 16383).overflow;
}
