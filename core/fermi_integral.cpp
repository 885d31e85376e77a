#include "core/fermi_integral.h"

#include <cmath>

#include "core/fermi_half_series.h"
#include "core/rounded_math.h"

namespace {

// The alternating series sum of (-1)^(k+1) z^k / k^(3/2), z = e^eta, which
// converges fast for eta below -2 (z below 0.14); until a term no longer
// changes the sum.
double ExponentialSeries(double eta)
{
    const double z = RoundedExp(eta);
    double sum = 0;
    double power = z;
    for (int k = 1;; ++k) {
        const double term = power / (k * std::sqrt(static_cast<double>(k)));
        const double next = k % 2 == 1 ? sum + term : sum - term;
        if (next == sum)
            return sum;
        sum = next;
        power = power * z;
    }
}

// The Taylor series about the centre nearest below eta's interval.
double TaylorSeries(double eta)
{
    using namespace fermi_half;
    const int centre = static_cast<int>(std::floor((eta - FirstTaylorCentre + 1) / 2));
    const double d = eta - (FirstTaylorCentre + 2 * centre);
    const double* a = TaylorCoefficients[centre];
    double sum = 0;
    for (int k = TaylorTerms[centre] - 1; k >= 0; --k)
        sum = sum * d + a[k];
    return sum;
}

// The Sommerfeld expansion of the degenerate limit.
double SommerfeldSeries(double eta)
{
    using namespace fermi_half;
    const double u = 1 / (eta * eta);
    double sum = 0;
    for (int k = SommerfeldTerms - 1; k >= 0; --k)
        sum = (sum + SommerfeldCoefficients[k]) * u;
    constexpr double leading = 0.75225277806367504925;  // 4 / (3 sqrt(pi))
    return leading * (eta * std::sqrt(eta)) * (1 + sum);
}

}  // namespace

double FermiHalf(double eta)
{
    if (eta < -2)
        return ExponentialSeries(eta);
    if (eta < fermi_half::SommerfeldFrom)
        return TaylorSeries(eta);
    return SommerfeldSeries(eta);
}
