#pragma once
// Exact conversions between doubles and decimal digits, rounded to nearest
// with ties to even, computed in integers: the same digits and the same
// doubles on every target, whatever its C library offers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Significant digits of a non-negative finite value:
// value ≈ 0.digits × 10^exponent (0 is "00…0" with exponent 1).
struct DecimalDigits {
    std::string digits;  // exactly as many as asked for, trailing zeros kept
    int exponent = 0;
};

// `magnitude` rounded to `significant` (≥ 1) significant digits.
DecimalDigits RoundedDecimal(double magnitude, int significant);

// `magnitude` rounded to `fractionDigits` digits after the point, written
// "123.45" (no point when `fractionDigits` is 0).
std::string FixedDecimal(double magnitude, int fractionDigits);

// Significant digits past this many decide no conversion here (a double's
// halfway points have at most 767, the extended range's largest ones 4933):
// beyond them only whether a non-zero digit follows counts.
inline constexpr std::size_t DecidingDigits = 5000;

// The double nearest to digits × 10^exponent (digits: '0' to '9' only, any
// number of them, in time linear in their number): +inf when it rounds
// beyond the largest double, 0 when below half the smallest subnormal.
double NearestDouble(std::string_view digits, std::int64_t exponent);

// Whether digits × 10^exponent rounds beyond the largest value of the x87
// 80-bit extended format, the widest range a number text is read in.
bool BeyondExtendedRange(std::string_view digits, std::int64_t exponent);
