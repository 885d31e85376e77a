#pragma once
// exp, pow and log10 correctly rounded: the double nearest to the exact
// value, ties to even, for every argument, with NaN, infinities, signed
// zeros, overflow and underflow as the C functions give them. Computed with
// double arithmetic and integers only, so every target gets the same bits.
//
// Each tries a fast path in double-double arithmetic whose error bound is
// known, and keeps its result when the whole interval the bound allows rounds
// to one double; otherwise a slower path in multi-precision integers decides.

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
// exp(x) = value × 2^exponent for |x| < 745, with a relative error below
// expRelativeError.
struct ScaledDoubleDouble {
    DoubleDouble value;
    int exponent = 0;
};
ScaledDoubleDouble ExpApproximation(DoubleDouble x);
// log(x) for finite x > 0, with an error below `error`.
struct LogApproximation {
    DoubleDouble value;
    double error = 0;
};
LogApproximation NaturalLog(double x);

// 2^-72: the bound the tests check the exp approximation against.
inline constexpr double expRelativeError = 0x1p-72;
