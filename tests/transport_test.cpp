#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/exact_neutrality.h"
#include "core/transport.h"
#include "sweep_fixtures.h"

namespace {

const TransportMaterial& MaterialOf(const char* code)
{
    const TransportMaterial* material = TransportMaterialOf(code);
    EXPECT_NE(material, nullptr) << code;
    static const TransportMaterial none{};
    return material ? *material : none;
}

// The transport of the run's point at T, its Fermi level solved exactly.
Transport TransportOfRun(const char* code, const ModelParameters& params, double T)
{
    CarrierState state{};
    const SweepPoint point = ExactNeutrality(params, T, Statistics::Boltzmann, state);
    return TransportAt(MaterialOf(code), ChargesOfPoint(params, point), HallFactor::Unity);
}

// Measured figures at 300 K: mobilities of lightly doped crystals from the
// textbooks (Sze and Ng 2007) and Sotoodeh et al. (2000); the resistivity of
// silicon from Thurber et al., NBS Special Publication 400-64 (ASTM F723).
TEST(Transport, MatchesMeasuredFiguresAt300K)
{
    enum Quantity { MuN, MuP, Rho };
    const struct {
        const char* what;
        const char* code;
        ModelParameters params;
        Quantity quantity;
        double low, high;
    } cases[] = {
        {"Si μn", "1", Silicon(1e13, 0, 0.045), MuN, 1400 * 0.9, 1400 * 1.1},
        {"Si μp", "1", Silicon(0, 1e13), MuP, 470 * 0.9, 470 * 1.1},
        {"Ge μn", "2", Germanium(1e13, 0), MuN, 3900 * 0.85, 3900 * 1.15},
        {"Ge μp", "2", Germanium(0, 1e13), MuP, 1900 * 0.85, 1900 * 1.15},
        {"GaAs μn", "3", GalliumArsenide(1e13, 0), MuN, 7500, 9500},
        {"GaAs μp", "3", GalliumArsenide(0, 1e13), MuP, 350, 500},
        {"Si n 1E14 ρ", "1", Silicon(1e14, 0, 0.045), Rho, 44 * 0.8, 44 * 1.2},
        {"Si n 1E15 ρ", "1", Silicon(1e15, 0, 0.045), Rho, 4.5 * 0.8, 4.5 * 1.2},
        {"Si n 1E16 ρ", "1", Silicon(1e16, 0, 0.045), Rho, 0.5 * 0.8, 0.5 * 1.2},
        {"Si n 1E17 ρ", "1", Silicon(1e17, 0, 0.045), Rho, 0.085 * 0.8, 0.085 * 1.2},
        {"Si p 1E14 ρ", "1", Silicon(0, 1e14), Rho, 130 * 0.8, 130 * 1.2},
        {"Si p 1E15 ρ", "1", Silicon(0, 1e15), Rho, 13.5 * 0.8, 13.5 * 1.2},
        {"Si p 1E16 ρ", "1", Silicon(0, 1e16), Rho, 1.45 * 0.8, 1.45 * 1.2},
        {"Si p 1E17 ρ", "1", Silicon(0, 1e17), Rho, 0.21 * 0.8, 0.21 * 1.2},
    };
    for (const auto& c : cases) {
        const Transport t = TransportOfRun(c.code, c.params, 300);
        const double value = c.quantity == MuN ? t.muN : c.quantity == MuP ? t.muP : t.rho;
        EXPECT_GE(value, c.low) << c.what;
        EXPECT_LE(value, c.high) << c.what;
    }
}

// Lattice scattering alone in lightly doped silicon, 200 to 400 K: μn falls
// as T^-α with α between 2.0 and 2.7 (Ludwig and Watters 1956; Jacoboni et
// al. 1977).
TEST(Transport, LightlyDopedSiliconFollowsThePowerLaw)
{
    const ModelParameters params = Silicon(1e13, 0, 0.045);
    const double exponent =
        std::log(TransportOfRun("1", params, 400).muN / TransportOfRun("1", params, 200).muN) / std::log(2.0);
    EXPECT_GE(-exponent, 2.0);
    EXPECT_LE(-exponent, 2.7);
}

// Doped silicon, compensated to a tenth as measured crystals are, has its
// mobility maximum between 30 and 250 K: ionised impurities limit it below,
// the lattice above.
TEST(Transport, DopedSiliconHasItsMobilityMaximumBetween30And250K)
{
    for (const double Nd : {1e16, 1e17}) {
        const ModelParameters params = Silicon(Nd, Nd / 10, 0.045);
        double highest = 0;
        double atT = 0;
        for (double T = 10; T <= 1000; T = T + 5) {
            const double mu = TransportOfRun("1", params, T).muN;
            if (mu > highest) {
                highest = mu;
                atT = T;
            }
        }
        EXPECT_GE(atT, 30) << Nd;
        EXPECT_LE(atT, 250) << Nd;
    }
}

// SI constants (CODATA 2018) for the evaluations below.
constexpr long double q = 1.602176634e-19L;
constexpr long double k = 1.380649e-23L;
constexpr long double hbar = 1.054571817e-34L;
constexpr long double m0 = 9.1093837015e-31L;
constexpr long double eps0 = 8.8541878128e-12L;
const long double pi = std::acos(-1.0L);

// The ionised-impurity mobility of silicon, Klaassen (1992) with Masetti's
// phosphorus and boron figures, in cm^2/(V s).
long double KlaassenSilicon(const PointCharges& c, bool electrons)
{
    const long double muMax = electrons ? 1414 : 470.5L;
    const long double muMin = electrons ? 68.5L : 44.9L;
    const long double reference = electrons ? 9.20e16L : 2.23e17L;
    const long double alpha = electrons ? 0.711L : 0.719L;
    const long double scatterers = c.NdPlus + c.NaMinus + (electrons ? c.p : c.n);
    const long double t = c.T / 300.0L;
    return muMax * muMax / (muMax - muMin) * std::pow(t, 3 * alpha - 1.5L) * std::pow(reference / scatterers, alpha) +
           muMax * muMin / (muMax - muMin) * (c.n + c.p) / scatterers / std::sqrt(t);
}

// Brooks-Herring in SI units, the screening length kept within N_I^(-1/3),
// in cm^2/(V s).
long double BrooksHerring(const PointCharges& c, long double massRatio, long double epsilonR)
{
    const long double mass = massRatio * m0;
    const long double eps = epsilonR * eps0;
    const long double kT = k * c.T;
    const long double NI = (c.NdPlus + c.NaMinus) * 1e6L;  // m^-3
    const long double screening = std::max((c.n + c.p) * 1e6L, eps * kT * std::pow(NI, 2 / 3.0L) / (q * q));
    const long double b = 24 * mass * eps * kT * kT / (hbar * hbar * q * q * screening);
    return 128 * std::sqrt(2 * pi) * eps * eps * std::pow(kT, 1.5L) /
           (NI * q * q * q * std::sqrt(mass) * (std::log1p(b) - b / (1 + b))) * 1e4L;
}

// Matthiessen's rule over the three mechanisms, each written out in long
// double, against the core's doubles: silicon with Klaassen's impurity term,
// germanium with Brooks-Herring's.
TEST(Transport, MobilitiesEqualMatthiessensRuleEvaluatedApart)
{
    const PointCharges cases[] = {
        {300, 1e16, 2e4, 1e16, 0, 0, 0},
        {40, 2e14, 1e-20, 2.5e14, 5e13, 9.7e15, 0},
        {150, 1e10, 3e15, 1e14, 3.1e15, 0, 2e15},
        {700, 5e16, 4e16, 1e16, 0, 0, 0},
    };
    const struct {
        const char* code;
        long double latticeN, alphaN, latticeP, alphaP, epsilonR, massN, massP;
    } materials[] = {
        {"1", 1414, 2.285L, 470.5L, 2.247L, 11.7L, 0.26L, 0.37L},
        {"2", 3900, 1.66L, 1900, 2.33L, 16.0L, 0.12L, 0.21L},
    };
    for (const auto& m : materials) {
        for (const PointCharges& c : cases) {
            for (const bool electrons : {true, false}) {
                const long double massRatio = electrons ? m.massN : m.massP;
                const long double lattice = electrons ? m.latticeN * std::pow(c.T / 300.0L, -m.alphaN)
                                                      : m.latticeP * std::pow(c.T / 300.0L, -m.alphaP);
                const long double ionised = std::string(m.code) == "1" ? KlaassenSilicon(c, electrons)
                                                                       : BrooksHerring(c, massRatio, m.epsilonR);
                const long double NN = (c.NdNeutral + c.NaNeutral) * 1e6L;
                const long double neutral =
                    q * q * q * massRatio * m0 / (80 * pi * m.epsilonR * eps0 * hbar * hbar * hbar * NN) * 1e4L;
                const long double expected = 1 / (1 / lattice + 1 / ionised + (NN > 0 ? 1 / neutral : 0));
                const Transport t = TransportAt(MaterialOf(m.code), c, HallFactor::Unity);
                EXPECT_NEAR((electrons ? t.muN : t.muP) / expected, 1, 1e-12)
                    << m.code << " " << c.T << (electrons ? " n" : " p");
            }
        }
    }
}

// σ, ρ, R_H and μ_H from the mobilities, worked out in long double, for both
// Hall factors.
TEST(Transport, HallCoefficientEqualsItsFormula)
{
    const PointCharges charges{500, 3e15, 8e14, 1e15, 1e16, 0, 0};
    for (const HallFactor factor : {HallFactor::Unity, HallFactor::AcousticPhonon}) {
        const Transport t = TransportAt(MaterialOf("1"), charges, factor);
        const long double rH = factor == HallFactor::Unity ? 1 : 3 * pi / 8;
        const long double n = charges.n, p = charges.p, muN = t.muN, muP = t.muP;
        const long double sigma = q * (n * muN + p * muP);
        const long double RH = rH * (p * muP * muP - n * muN * muN) / (q * (n * muN + p * muP) * (n * muN + p * muP));
        EXPECT_NEAR(t.sigma / sigma, 1, 1e-14);
        EXPECT_NEAR(t.rho * sigma, 1, 1e-14);
        EXPECT_NEAR(t.RH / RH, 1, 1e-14);
        EXPECT_NEAR(t.muH / (std::fabs(RH) * sigma), 1, 1e-14);
    }
    // One carrier alone: R_H = -1/(q n), μ_H = μn.
    const Transport electrons = TransportAt(MaterialOf("1"), {300, 1e16, 0, 1e16, 0, 0, 0}, HallFactor::Unity);
    EXPECT_NEAR(electrons.RH * 1.602176634e-19 * 1e16, -1, 1e-14);
    EXPECT_NEAR(electrons.muH / electrons.muN, 1, 1e-14);
}

// Where ρ would make no sense the quantities stay finite and positive: 10 to
// 1000 K, frozen out, compensated, undoped.
TEST(Transport, StaysFiniteAndPositiveFrom10To1000K)
{
    const ModelParameters samples[] = {Silicon(1e16, 0, 0.045), Silicon(1e17, 1e16), Silicon(0, 0),
                                       Silicon(1e20, 0, 0.045)};
    for (const ModelParameters& params : samples) {
        for (double T = 10; T <= 1000; T = T + 10) {
            const Transport t = TransportOfRun("1", params, T);
            for (const double value : {t.muN, t.muP, t.rho, t.muH}) {
                EXPECT_TRUE(std::isfinite(value) && value > 0) << params.Nd << " " << params.Na << " " << T;
            }
        }
    }
}

// p-type silicon (Na 1E15): R_H changes its sign where p μp² = n μn², found
// here by bisection over T; the run's 10 K steps place it within 1 K.
TEST(Transport, HallSignChangesWhereTheCarriersBalance)
{
    const ModelParameters params = Silicon(0, 1e15);
    const TransportMaterial& silicon = MaterialOf("1");
    const auto balance = [&](double T) {
        CarrierState state{};
        const SweepPoint point = ExactNeutrality(params, T, Statistics::Boltzmann, state);
        const Transport t = TransportAt(silicon, ChargesOfPoint(params, point), HallFactor::Unity);
        return point.p * t.muP * t.muP - point.n * t.muN * t.muN;
    };
    std::vector<double> temperatures, coefficients;
    for (double T = 10; T <= 1000; T = T + 10) {
        temperatures.push_back(T);
        coefficients.push_back(TransportOfRun("1", params, T).RH);
    }
    const std::vector<double> changes = HallSignChanges(temperatures, coefficients);
    ASSERT_EQ(changes.size(), 1u);
    double low = 300, high = 1000;
    ASSERT_GT(balance(low), 0);
    ASSERT_LT(balance(high), 0);
    while (high - low > 1e-6) {
        const double middle = (low + high) / 2;
        (balance(middle) > 0 ? low : high) = middle;
    }
    EXPECT_NEAR(changes[0], low, 1.0);
}

TEST(Transport, KnowsTheThreeMaterialsOnly)
{
    EXPECT_STREQ(MaterialOf("1").name, "Si");
    EXPECT_STREQ(MaterialOf("2").name, "Ge");
    EXPECT_STREQ(MaterialOf("3").name, "GaAs");
    EXPECT_EQ(TransportMaterialOf("4"), nullptr);
    EXPECT_EQ(TransportMaterialOf(""), nullptr);
}

TEST(Transport, LinesNameEachQuantityWithFourDigits)
{
    const Transport t{1417.2, 470.99, 0, 44.0621, -6255.45, 0};
    EXPECT_EQ(TransportLines(t), (std::vector<std::string>{"μn = 1417 cm^2/(V·s)", "μp = 471 cm^2/(V·s)",
                                                           "ρ = 44.06 Ω·cm", "R_H = -6255 cm^3/C"}));
}

}  // namespace
