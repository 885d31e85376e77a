/*
 * Holds a magnitude as 32-bit limbs, lowest first, kept with no zero top limb so that zero is the
 * empty vector. Because of this, BitLength and Compare can go by the vector's size. Multiplying or
 * dividing by a single limb does the power-of-ten and power-of-five scaling, while the general
 * product and the bitwise Quotient cover the rest. RoundToBinary reads the top bits of a result
 * and rounds them to a binary format, which DoubleOf packs into a double.
 */
#include "core/big_unsigned.h"

#include <algorithm>
#include <bit>

#include "core/double_bits.h"

namespace {

constexpr std::uint32_t nineDigits = 1000000000;   // 10^9
constexpr std::uint32_t thirteenFives = 1220703125;  // 5^13

}  // namespace

// Limbs are pushed only while bits remain, so 0 gives no limbs and 2^32 gives {0, 1}.
BigUnsigned::BigUnsigned(std::uint64_t value)
{
    for (; value != 0; value >>= 32)
        limbs_.push_back(static_cast<std::uint32_t>(value));
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

std::int64_t BigUnsigned::BitLength() const
{
    // For example, limbs {0, 1} give 32 × 1 + bit_width(1) = 33.
    return limbs_.empty() ? 0
                          : 32 * static_cast<std::int64_t>(limbs_.size() - 1) +
                                static_cast<std::int64_t>(std::bit_width(limbs_.back()));
}

bool BigUnsigned::Bit(std::int64_t index) const
{
    if (index < 0 || index >= BitLength())
        return false;
    // Indices at or above BitLength read as 0, as the bits above the top are.
    return (limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32) & 1) != 0;
}

bool BigUnsigned::AnyBitBelow(std::int64_t index) const
{
    index = std::min(index, BitLength());
    for (std::int64_t limb = 0; limb < index / 32; ++limb) {
        if (limbs_[static_cast<std::size_t>(limb)] != 0)
            return true;
    }
    const unsigned part = static_cast<unsigned>(index % 32);
    // `part` is 0 whenever index / 32 reaches past the last limb, because index ≤ BitLength, so
    // the mask never reads beyond the vector.
    return part != 0 && (limbs_[static_cast<std::size_t>(index / 32)] & ((std::uint32_t{1} << part) - 1)) != 0;
}

std::uint64_t BigUnsigned::BitsFrom(std::int64_t index) const
{
    std::uint64_t bits = 0;
    // Bits are collected from the top down. RoundToBinary picks `index` so that no more than
    // `precision` bits lie above it.
    for (std::int64_t i = BitLength() - 1; i >= index; --i)
        bits = bits << 1 | (Bit(i) ? 1 : 0);
    return bits;
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
{
    // Starting the carry at `addend` folds the addition into the same pass; (2^32 − 1)² + 2^32 − 1
    // still fits in 64 bits.
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // Trim handles a factor of 0, which leaves every limb at zero.
    Trim();
}

std::uint32_t BigUnsigned::Divide(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        // The remainder is always below the divisor, so the 64-bit value fits and each quotient
        // limb fits in 32 bits.
        const std::uint64_t current = remainder << 32 | *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

void BigUnsigned::ShiftLeft(std::int64_t bits)
{
    // Zero must stay empty: inserting zero limbs below nothing would leave zero top limbs.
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
    // Whole limbs are shifted after the bits within a limb, e.g. 40 bits is 8 bits within each
    // limb, then one zero limb at the bottom.
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
}

void BigUnsigned::ShiftRight(std::int64_t bits)
{
    if (bits <= 0)
        return;
    const auto whole =
        static_cast<std::size_t>(std::min<std::int64_t>(bits / 32, static_cast<std::int64_t>(limbs_.size())));
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const unsigned part = static_cast<unsigned>(bits % 32);
    if (part != 0) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Each limb takes its new high bits from the low bits of the next higher limb; the top
            // limb takes zeros.
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
            limbs_[i] = limbs_[i] >> part | high;
        }
    }
    Trim();
}

void BigUnsigned::Add(const BigUnsigned& other)
{
    if (limbs_.size() < other.limbs_.size())
        limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // The sum is at most 2 × (2^32 − 1) + 1, so the carry is 0 or 1.
        const std::uint64_t sum = carry + limbs_[i] + (i < other.limbs_.size() ? other.limbs_[i] : 0);
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::Subtract(const BigUnsigned& other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                                  static_cast<std::int64_t>(i < other.limbs_.size() ? other.limbs_[i] : 0);
        borrow = difference < 0 ? 1 : 0;
        // A negative difference is brought back into 0 to 2^32 − 1 by adding 2^32.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
}

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b)
{
    BigUnsigned product;
    if (a.IsZero() || b.IsZero())
        return product;
    // A product of m and n limbs has at most m + n limbs.
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            const std::uint64_t sum = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        // Row i's inner loop reaches only up to i + n − 1, so position i + n is still zero and
        // takes the carry directly.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b)
{
    // With trimmed limbs, more limbs means a larger value.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

BigUnsigned Quotient(BigUnsigned a, const BigUnsigned& b, bool& remainder)
{
    // Long division a bit at a time: slow, and only the rare slow paths use it.
    BigUnsigned quotient;
    // The divisor is aligned with a's top bit, and each loop turn gives one quotient bit, highest
    // first. For 13 / 3: shift 2, divisor 12 → bit 1, a = 1; 6 → 0; 3 → 0; quotient 4, remainder
    // 1.
    const std::int64_t shift = a.BitLength() - b.BitLength();
    if (shift >= 0) {
        BigUnsigned divisor = b;
        divisor.ShiftLeft(shift);
        for (std::int64_t bit = shift; bit >= 0; --bit) {
            quotient.ShiftLeft(1);
            if (Compare(a, divisor) >= 0) {
                a.Subtract(divisor);
                // After the ShiftLeft by 1 the lowest bit is 0, so adding 1 sets it.
                quotient.Add(BigUnsigned(1));
            }
            divisor.ShiftRight(1);
        }
    }
    remainder = !a.IsZero();
    return quotient;
}

void MultiplyByPowerOfTen(BigUnsigned& n, std::int64_t exponent)
{
    // 10^9 and 5^13 are the largest powers of ten and of five below 2^32, which MultiplyAdd's
    // 32-bit factor allows.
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

bool DivideByPowerOfFive(BigUnsigned& n, std::int64_t exponent)
{
    // Dividing step by step gives the same quotient, and a remainder overall
    // exactly when one of the steps leaves one.
    bool remainder = false;
    for (; exponent >= 13; exponent -= 13)
        remainder = n.Divide(thirteenFives) != 0 || remainder;
    for (; exponent > 0; --exponent)
        remainder = n.Divide(5) != 0 || remainder;
    return remainder;
}

BinaryParts PartsOf(double value)
{
    const auto bits = BitsOf(value);
    // The sign bit is masked off, so only the magnitude is read.
    const std::uint64_t field = bits >> 52 & 0x7ff;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0)
        return {fraction, -1074};
    // Normal doubles get the hidden bit at 2^52, and 1075 is the bias of 1023 plus the 52 fraction
    // bits: 1.0 gives 2^52 × 2^-52.
    return {fraction | std::uint64_t{1} << 52, static_cast<std::int64_t>(field) - 1075};
}

BinaryRounding RoundToBinary(const BigUnsigned& n, std::int64_t binary, bool inexact, int precision,
                             std::int64_t minExponent, std::int64_t maxExponent)
{
    BinaryRounding rounded;
    if (n.IsZero())
        return rounded;
    const std::int64_t top = n.BitLength() - 1 + binary;  // the value lies in [2^top, 2^(top+1))
    // Below minExponent the exponent stays fixed, so fewer mantissa bits remain: for doubles −1022
    // − 52 gives −1074, the subnormal exponent.
    rounded.exponent = std::max(top, minExponent) - (precision - 1);
    const std::int64_t dropped = rounded.exponent - binary;
    bool half = false;
    bool rest = inexact;
    if (dropped <= 0) {
        // Nothing is dropped; zeros fill the low bits, and half stays false, so no rounding
        // happens.
        rounded.mantissa = n.BitsFrom(0) << -dropped;
    } else {
        rounded.mantissa = n.BitsFrom(dropped);
        // `half` is the first dropped bit; `rest` records whether anything below it, or the
        // `inexact` tail, is nonzero.
        half = n.Bit(dropped - 1);
        rest = rest || n.AnyBitBelow(dropped - 1);
    }
    // Round up above the halfway point, or exactly at it when the kept mantissa is odd.
    if (half && (rest || (rounded.mantissa & 1) != 0)) {
        ++rounded.mantissa;
        // Carried into a bit beyond the precision: 2^precision exactly.
        const bool carried = precision == 64 ? rounded.mantissa == 0 : rounded.mantissa >> precision != 0;
        if (carried) {
            rounded.mantissa = std::uint64_t{1} << (precision - 1);
            ++rounded.exponent;
        }
    }
    // Overflow means the value's top bit lies above 2^maxExponent.
    rounded.overflow =
        rounded.exponent + static_cast<std::int64_t>(std::bit_width(rounded.mantissa)) - 1 > maxExponent;
    return rounded;
}

double RoundToDouble(const BigUnsigned& n, std::int64_t exponent, bool inexact)
{
    return DoubleOf(RoundToBinary(n, exponent, inexact, 53, -1022, 1023));
}

double DoubleOf(const BinaryRounding& rounded)
{
    if (rounded.overflow)
        return DoubleWithBits(std::uint64_t{0x7ff} << 52);
    if (rounded.mantissa == 0)
        return 0;
    // Subnormals have exponent -1074 and a mantissa below 2^52, whose bits
    // are then the double's; a normal mantissa's leading bit adds one to the
    // biased exponent.
    const auto biased = static_cast<std::uint64_t>(rounded.exponent + 1074);
    // For example, 1.0 rounds to 2^52 × 2^-52: biased 1022 plus the hidden 2^52 gives field 1023.
    return DoubleWithBits((biased << 52) + rounded.mantissa);
}
