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
        if (positive == negative)
            return 0;
        CannotRepresent(state_.T);
    }

    double Imbalance() const { return std::fabs((state_.NdPlus + state_.p) - (state_.n + state_.NaMinus)); }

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

SweepPoint ExactNeutrality(const ModelParameters& params, double T, Statistics statistics, CarrierState& s)
{
    SetUpTemperature(params, T, s);
    const double kT = kB * T;
    const bool finite = std::isfinite(s.Nc) && std::isfinite(s.Nv) && std::isfinite(s.Ec) && std::isfinite(kT) &&
                        std::isfinite(params.Nd) && std::isfinite(params.Na);
    if (!finite || !(s.Nc > 0) || !(s.Nv > 0) || !(kT > 0))
        CannotRepresent(T);

    Balance balance(params, statistics, s);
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
            return SweepPoint{s.T, s.n, s.p, s.EF, s.Ec};
        }
        (sign > 0 ? low : high) = middle;
    }
    balance.SignAt(FromOrderKey(high));
    const double highImbalance = balance.Imbalance();
    balance.SignAt(FromOrderKey(low));
    if (highImbalance < balance.Imbalance())
        balance.SignAt(FromOrderKey(high));
    return SweepPoint{s.T, s.n, s.p, s.EF, s.Ec};
}
