#pragma once
// exp, pow and log10 correctly rounded: the double nearest to the exact
// value, ties to even, for every argument, with NaN, infinities, signed
// zeros, overflow and underflow as the C functions give them. Computed with
// double arithmetic and integers only, so every target gets the same bits.
//
// Each tries fast paths in double-double arithmetic whose error bounds are
// known, the quickest first, and keeps a result when the whole interval its
// bound allows rounds to one double; otherwise a slower path in
// multi-precision integers decides.

double RoundedExp(double x);
double RoundedPow(double x, double y);
double RoundedLog10(double x);

// ln 10, the double nearest to it.
inline constexpr double ln10 = 0x1.26bb1bbb55516p+1;
// The natural logarithm as RoundedLog10(x) × ln 10: rounded twice, so not
// always the nearest double, but the same bits on every target.
inline double LnByLog10(double x)
{
    return RoundedLog10(x) * ln10;
}

// The fast paths' approximations, for the tests of their error bounds.
struct DoubleDouble {
    double hi = 0;
    double lo = 0;
};
// exp(x) = (value.hi + value.lo) × 2^exponent for |x| < 745: QuickExp's with
// a relative error below quickExpRelativeError (its low part may exceed half
// a unit of the high one), ExpApproximation's below expRelativeError.
struct ScaledDoubleDouble {
    DoubleDouble value;
    int exponent = 0;
};
ScaledDoubleDouble QuickExp(DoubleDouble x);
ScaledDoubleDouble ExpApproximation(DoubleDouble x);
// log(x) for finite x > 0, with an error below `error`.
struct LogApproximation {
    DoubleDouble value;
    double error = 0;
};
LogApproximation NaturalLog(double x);
// x^1.5 for 2^-600 < x < 2^600, with a relative error below
// threeHalvesRelativeError.
DoubleDouble ThreeHalvesApproximation(double x);

// The relative error bounds the tests check the approximations against.
inline constexpr double quickExpRelativeError = 0x1p-61;
inline constexpr double expRelativeError = 0x1p-72;
inline constexpr double threeHalvesRelativeError = 0x1p-100;
