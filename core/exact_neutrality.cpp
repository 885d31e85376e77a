#include "core/exact_neutrality.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/double_bits.h"
#include "core/exceptions.h"
#include "core/fermi_integral.h"
#include "core/number_text.h"

namespace {

// Doubles in their order as unsigned integers: neighbours differ by 1.
std::uint64_t OrderKey(double x)
{
    const std::uint64_t bits = BitsOf(x);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return bits & sign ? ~bits : bits | sign;
}

double FromOrderKey(std::uint64_t key)
{
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return DoubleWithBits(key & sign ? key & ~sign : ~key);
}

[[noreturn]] void CannotRepresent(double T)
{
    throw Exception(GeneralFloatText(T) + " K でこのパラメータの電荷中性を計算できません");
}

double ImbalanceOf(const CarrierState& s)
{
    return std::fabs((s.NdPlus + s.p) - (s.n + s.NaMinus));
}

// The balance at the level of `s` holds to half a double's digits (below
// the normal range, to that part of its smallest normal number). Doubles
// space a level of some eV a few 1e-13 kT apart at 10 K, so ordinary runs
// balance to 1e-12 or better; near 1e12 eV they are 0.1 kT apart, and no
// level balances the charges to better than some per cent.
bool Resolved(const CarrierState& s)
{
    constexpr double resolvedFraction = 0x1p-26;
    const double larger = std::fmax(s.NdPlus + s.p, s.n + s.NaMinus);
    return ImbalanceOf(s) <= resolvedFraction * std::fmax(larger, std::numeric_limits<double>::min());
}

class Balance {
public:
    Balance(const ModelParameters& params, Statistics statistics, CarrierState& state)
        : params_(params), statistics_(statistics), state_(state)
    {
    }

    // +1 where the positive charge is larger, -1 where the negative is, 0
    // where they are equal.
    int SignAt(double EF)
    {
        state_.EF = EF;
        CountCharges(params_, statistics_, state_);
        const double positive = state_.NdPlus + state_.p;
        const double negative = state_.n + state_.NaMinus;
        if (positive > negative)
            return 1;
        if (positive < negative)
            return -1;
        // Two infinities are not a balance.
        if (positive == negative && std::isfinite(positive))
            return 0;
        CannotRepresent(state_.T);
    }

private:
    const ModelParameters& params_;
    const Statistics statistics_;
    CarrierState& state_;
};

// The key nearest to `outside` at which `holds` is still true, bisecting
// between `inside`, where it is, and `outside`, where it is not.
template <class Holds>
std::uint64_t LastWhere(std::uint64_t inside, std::uint64_t outside, const Holds& holds)
{
    while (inside + 1 != outside && outside + 1 != inside) {
        const std::uint64_t middle = inside < outside ? inside + (outside - inside) / 2 : outside + (inside - outside) / 2;
        (holds(FromOrderKey(middle)) ? inside : outside) = middle;
    }
    return inside;
}

}  // namespace

void CountCharges(const ModelParameters& params, Statistics statistics, CarrierState& s)
{
    ComputeCharges(params, s);
    if (statistics == Statistics::FermiDirac) {
        const double kT = kB * s.T;
        s.n = s.Nc * FermiHalf((s.EF - s.Ec) / kT);
        s.p = s.Nv * FermiHalf((s.Ev - s.EF) / kT);
    }
}

CarrierState ChargesAt(const ModelParameters& params, double T, Statistics statistics, double EF)
{
    CarrierState s{};
    SetUpTemperature(params, T, s);
    s.EF = EF;
    CountCharges(params, statistics, s);
    return s;
}

namespace {

// The bisection of ExactNeutrality, the charges at its result left in `s`.
void FindBalance(const ModelParameters& params, double T, Statistics statistics, CarrierState& s)
{
    Balance balance(params, statistics, s);
    SetUpTemperature(params, T, s);
    const double kT = kB * T;
    const bool finite = std::isfinite(s.Nc) && std::isfinite(s.Nv) && std::isfinite(s.Ec) && std::isfinite(kT) &&
                        std::isfinite(params.Nd) && std::isfinite(params.Na);
    if (!finite || !(s.Nc > 0) || !(s.Nv > 0) || !(kT > 0))
        CannotRepresent(T);

    constexpr double highest = std::numeric_limits<double>::max();
    std::uint64_t low = OrderKey(-highest);
    std::uint64_t high = OrderKey(highest);
    if (balance.SignAt(-highest) <= 0 || balance.SignAt(highest) >= 0)
        CannotRepresent(T);
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        const int sign = balance.SignAt(FromOrderKey(middle));
        if (sign == 0) {
            // Balanced exactly: the middle of the levels that are.
            const std::uint64_t first = LastWhere(middle, low, [&](double EF) { return balance.SignAt(EF) == 0; });
            const std::uint64_t last = LastWhere(middle, high, [&](double EF) { return balance.SignAt(EF) == 0; });
            const double lower = FromOrderKey(first);
            const double upper = FromOrderKey(last);
            if (balance.SignAt(lower + (upper - lower) / 2) != 0)
                balance.SignAt(FromOrderKey(middle));
            return;
        }
        (sign > 0 ? low : high) = middle;
    }
    balance.SignAt(FromOrderKey(high));
    const double highImbalance = ImbalanceOf(s);
    balance.SignAt(FromOrderKey(low));
    if (highImbalance < ImbalanceOf(s))
        balance.SignAt(FromOrderKey(high));
}

}  // namespace

SweepPoint ExactNeutrality(const ModelParameters& params, double T, Statistics statistics, CarrierState& s)
{
    FindBalance(params, T, statistics, s);
    if (!Resolved(s))
        CannotRepresent(T);
    return SweepPoint{s.T, s.n, s.p, s.EF, s.Ec};
}

CarrierState IntrinsicState(ModelParameters params, double T, Statistics statistics)
{
    params.Nd = 0;
    params.Na = 0;
    CarrierState s{};
    FindBalance(params, T, statistics, s);
    return s;
}
