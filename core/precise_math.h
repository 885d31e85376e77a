#pragma once
// The slow paths of the correctly rounded maths: the value in fixed point
// with an error bound, at a precision raised until the whole interval rounds
// to one double (Ziv's strategy). Only the rare arguments the fast paths
// cannot decide come here.

// exp(x) for 2^-54 ≤ |x| ≤ 746.
double PreciseExp(double x);
// x^y for finite x > 0, x ≠ 1, finite y, when x^y is no midpoint between two
// doubles.
double PrecisePow(double x, double y);
// log10(x) for finite x > 0, x ≠ 1.
double PreciseLog10(double x);
