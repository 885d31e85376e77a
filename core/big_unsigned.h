#pragma once
// An unsigned integer of any size in 32-bit limbs, lowest first: the exact
// arithmetic behind the number texts and the slow paths of the maths.

#include <cstdint>
#include <vector>

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0);

    bool IsZero() const { return limbs_.empty(); }
    std::int64_t BitLength() const;
    bool Bit(std::int64_t index) const;
    bool AnyBitBelow(std::int64_t index) const;
    // The bits from `index` upwards; at most 64 of them.
    std::uint64_t BitsFrom(std::int64_t index) const;

    // this = this × factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    // this = ⌊this / divisor⌋; returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor);
    void ShiftLeft(std::int64_t bits);
    // Drops the lowest `bits` bits.
    void ShiftRight(std::int64_t bits);

    void Add(const BigUnsigned& other);
    // Requires other ≤ this.
    void Subtract(const BigUnsigned& other);
    friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
    // ⌊a / b⌋ for b > 0; whether it left a remainder.
    friend BigUnsigned Quotient(BigUnsigned a, const BigUnsigned& b, bool& remainder);
    // -1, 0 or 1 as a < b, a = b, a > b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_;
};

void MultiplyByPowerOfTen(BigUnsigned& n, std::int64_t exponent);
void MultiplyByPowerOfFive(BigUnsigned& n, std::int64_t exponent);
// n = ⌊n / 5^exponent⌋; whether the division left a remainder.
bool DivideByPowerOfFive(BigUnsigned& n, std::int64_t exponent);

// A finite double's magnitude as mantissa × 2^exponent, the mantissa an
// integer below 2^53.
struct BinaryParts {
    std::uint64_t mantissa = 0;
    std::int64_t exponent = 0;
};
BinaryParts PartsOf(double value);

// A value rounded to a binary format: mantissa × 2^exponent.
struct BinaryRounding {
    std::uint64_t mantissa = 0;
    std::int64_t exponent = 0;
    bool overflow = false;
};

// n × 2^binary, or a value just above it when `inexact`, rounded to nearest,
// ties to even, in a format of `precision` (≤ 64) bits whose normal numbers
// span 2^minExponent to below 2^(maxExponent + 1), with subnormals below.
BinaryRounding RoundToBinary(const BigUnsigned& n, std::int64_t binary, bool inexact, int precision,
                             std::int64_t minExponent, std::int64_t maxExponent);

// n × 2^exponent, or a value just above it when `inexact`, rounded to the
// nearest double, ties to even: subnormal, 0 or infinity where IEEE 754
// puts them.
double RoundToDouble(const BigUnsigned& n, std::int64_t exponent, bool inexact);
// The double of a rounding to 53 bits with exponents -1022 to 1023.
double DoubleOf(const BinaryRounding& rounded);
