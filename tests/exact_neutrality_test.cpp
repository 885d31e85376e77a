#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "core/exact_neutrality.h"
#include "core/exceptions.h"
#include "core/neutrality_model.h"
#include "sweep_fixtures.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Charges {
    double positive;
    double negative;
    int Sign() const { return positive > negative ? 1 : positive < negative ? -1 : 0; }
    double Imbalance() const { return std::fabs(positive - negative); }
};

Charges BalanceAt(const ModelParameters& params, double T, Statistics statistics, double EF)
{
    const CarrierState state = ChargesAt(params, T, statistics, EF);
    return {state.NdPlus + state.p, state.n + state.NaMinus};
}

const char* NameOf(Statistics statistics)
{
    return statistics == Statistics::Boltzmann ? "Boltzmann" : "Fermi-Dirac";
}

// From undoped to 1e21 cm^-3, n-type, p-type and compensated, open and
// closed gaps: at every temperature of a run, with either statistics, the
// balance changes sign between the result and its neighbour towards the
// other side, the result the nearer of the two to balance, or is exactly 0
// at it.
TEST(ExactNeutrality, TheBalanceChangesSignBetweenTheResultAndItsNeighbour)
{
    const struct {
        const char* name;
        ModelParameters params;
    } cases[] = {
        {"n-type silicon", Silicon(1e16, 1e10)},
        {"p-type silicon", Silicon(1e10, 1e16)},
        {"compensated silicon", Silicon(1e16, 1e16)},
        {"nearly compensated silicon", Silicon(1e16, 0.999e16)},
        {"undoped silicon", Silicon(0, 0)},
        {"undoped gallium arsenide", GalliumArsenide(0, 0)},
        {"germanium", Germanium(1e15, 1e13)},
        {"1e21 donors", Silicon(1e21, 0)},
        {"1e21 acceptors", Silicon(0, 1e21)},
        {"1e21 of both", Silicon(1e21, 1e21)},
        {"one donor per cm^3", Silicon(1, 0)},
        {"closed gap", [] { ModelParameters p = Silicon(1e16, 1e10); p.Eg0 = 0; return p; }()},
    };
    for (const auto& c : cases) {
        for (Statistics statistics : {Statistics::Boltzmann, Statistics::FermiDirac}) {
            for (double T = 10; T <= 1000; T = T + 10) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << NameOf(statistics) << ", " << T << " K");
                CarrierState state{};
                const SweepPoint point = ExactNeutrality(c.params, T, statistics, state);
                ASSERT_TRUE(std::isfinite(point.EF));
                EXPECT_EQ(point.EF, state.EF);
                EXPECT_EQ(point.n, state.n);
                EXPECT_EQ(point.p, state.p);
                EXPECT_GE(point.n, 0);
                EXPECT_GE(point.p, 0);
                const Charges atPoint = BalanceAt(c.params, T, statistics, point.EF);
                const int sign = atPoint.Sign();
                if (sign == 0)
                    continue;
                const double neighbour = std::nextafter(point.EF, sign > 0 ? infinity : -infinity);
                const Charges atNeighbour = BalanceAt(c.params, T, statistics, neighbour);
                EXPECT_EQ(atNeighbour.Sign(), -sign);
                EXPECT_LE(atPoint.Imbalance(), atNeighbour.Imbalance());
            }
        }
    }
}

// Where every density underflows near the root, all levels between the
// underflows balance exactly (0 = 0); the result is their middle, not an
// end the bisection happened to meet.
TEST(ExactNeutrality, ALevelRangeThatBalancesExactlyGivesItsMiddle)
{
    CarrierState state{};
    const SweepPoint point = ExactNeutrality(GalliumArsenide(0, 0), 10, Statistics::Boltzmann, state);
    EXPECT_EQ(point.n, 0);
    EXPECT_EQ(point.p, 0);
    EXPECT_NEAR(point.EF, point.Eg / 2, 0.01);
}

// The lecture's point about the standard search: its ratio test weighs the
// whole charge sums, so where the dopant ions dominate both (a compensated
// sample) it stops with n far from the balanced value; the exact solution
// balances the charges to rounding.
TEST(ExactNeutrality, ACompensatedSampleIsBalancedWhereTheSearchLeavesNFarOff)
{
    const ModelParameters compensated = Silicon(1e16, 1e16);
    CarrierState searchState{};
    const SweepPoint searched = Sweep(compensated, searchState, 300).back();
    CarrierState exactState{};
    const SweepPoint exact = ExactNeutrality(compensated, 300, Statistics::Boltzmann, exactState);

    const double positive = exactState.NdPlus + exactState.p;
    const double negative = exactState.n + exactState.NaMinus;
    EXPECT_LE(std::fabs(positive - negative), 4 * std::nextafter(positive, infinity) - 4 * positive);
    // The dopants nearly cancel: n lies within a few per cent of the
    // intrinsic density, which the law of mass action gives.
    const double intrinsic = std::sqrt(exactState.Nc * exactState.Nv * std::exp(-exact.Eg / (kB * 300)));
    EXPECT_NEAR(exact.n * exact.p / (intrinsic * intrinsic), 1, 1e-12);
    EXPECT_NEAR(exact.n / intrinsic, 1, 0.05);

    const double searchOff = searched.n / exact.n;
    RecordProperty("search_n", std::to_string(searched.n));
    RecordProperty("exact_n", std::to_string(exact.n));
    RecordProperty("search_EF_minus_exact_EF", std::to_string(searched.EF - exact.EF));
    // The search stops with n ten times its balanced value, EF 60 meV high.
    EXPECT_NEAR(searchOff, 10.25, 0.02) << "search " << searched.n << ", exact " << exact.n;
    EXPECT_NEAR(searched.EF - exact.EF, 0.0602, 0.0005);
}

struct Reference {
    double n;
    double EF;
};

// What scripts/fermi_half_tables.py solved with mpmath.
std::map<std::string, Reference> NeutralityReference()
{
    std::ifstream file(SOREMINA_TEST_DATA "/neutrality_reference.txt");
    std::map<std::string, Reference> table;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        Reference row{};
        fields >> name >> row.n >> row.EF;
        table[name] = row;
    }
    return table;
}

// Silicon with Nd = 1e19 at 300 K is degenerate: Fermi-Dirac statistics give
// a lower n than Boltzmann's, by the amount the exact integral gives.
TEST(ExactNeutrality, DegenerateSiliconHasFewerElectronsWithFermiDiracStatistics)
{
    const std::map<std::string, Reference> reference = NeutralityReference();
    ASSERT_EQ(reference.size(), 2u);
    const ModelParameters doped = Silicon(1e19, 1e10);
    CarrierState state{};
    const SweepPoint boltzmann = ExactNeutrality(doped, 300, Statistics::Boltzmann, state);
    const SweepPoint fermiDirac = ExactNeutrality(doped, 300, Statistics::FermiDirac, state);

    EXPECT_NEAR(boltzmann.n / reference.at("Boltzmann").n, 1, 1e-12);
    EXPECT_NEAR(fermiDirac.n / reference.at("FermiDirac").n, 1, 1e-12);
    EXPECT_NEAR(boltzmann.EF, reference.at("Boltzmann").EF, 1e-14);
    EXPECT_NEAR(fermiDirac.EF, reference.at("FermiDirac").EF, 1e-14);
    const double lower = 1 - fermiDirac.n / boltzmann.n;
    EXPECT_NEAR(lower, 1 - reference.at("FermiDirac").n / reference.at("Boltzmann").n, 1e-11);
    EXPECT_GT(lower, 0.01);
    RecordProperty("boltzmann_n", std::to_string(boltzmann.n));
    RecordProperty("fermi_dirac_n", std::to_string(fermiDirac.n));
    EXPECT_TRUE(DegeneracyOf(boltzmann).electrons);
    EXPECT_TRUE(DegeneracyOf(fermiDirac).electrons);
}

// Parameters that leave no finite densities of states, band edge or balance,
// or a balance no double resolves, end the run with a message that names
// the temperature.
TEST(ExactNeutrality, ParametersTheModelCannotRepresentRaiseAnError)
{
    const auto with = [](auto change) {
        ModelParameters params = Silicon(1e16, 1e10);
        change(params);
        return params;
    };
    const struct {
        const char* name;
        ModelParameters params;
    } cases[] = {
        {"no conduction band states", with([](ModelParameters& p) { p.me = 0; })},
        {"no valence band states", with([](ModelParameters& p) { p.mh = 0; })},
        {"no valley", with([](ModelParameters& p) { p.Mc = 0; })},
        {"T + beta = 0", with([](ModelParameters& p) { p.beta = -10; })},
        {"donor density not a number", with([](ModelParameters& p) { p.Nd = std::nan(""); })},
        {"infinite acceptor density", with([](ModelParameters& p) { p.Na = infinity; })},
        {"n and p overflow (Eg(0) = -1E300)", with([](ModelParameters& p) { p.Eg0 = -1e300; })},
        // Neighbouring levels near 1E12 eV lie 0.14 kT apart at 10 K, near
        // 1E13 eV 2.3 kT: no level balances the charges to per cents.
        {"Eg(0) = 1E12", with([](ModelParameters& p) { p.Eg0 = 1e12; })},
        {"Eg(0) = 1E13", with([](ModelParameters& p) { p.Eg0 = 1e13; })},
    };
    for (const auto& c : cases) {
        for (Statistics statistics : {Statistics::Boltzmann, Statistics::FermiDirac}) {
            CarrierState state{};
            try {
                ExactNeutrality(c.params, 10, statistics, state);
                ADD_FAILURE() << c.name << ": no error";
            } catch (const Exception& error) {
                EXPECT_STREQ(error.what(), "10 K でこのパラメータの電荷中性を計算できません") << c.name;
            }
        }
    }
}

TEST(NeutralityModel, TheStandardSearchIsFermiSearchBitForBit)
{
    for (const ModelParameters& params : {Silicon(1e16, 1e10), Silicon(1e16, 1e16), GalliumArsenide(0, 0)}) {
        const std::vector<SweepPoint> searched = Sweep(params);
        CarrierState state{};
        for (const SweepPoint& expected : searched) {
            const SweepPoint point = SolveNeutrality(NeutralityModel::StandardSearch, params, expected.T, state);
            EXPECT_EQ(std::memcmp(&point, &expected, sizeof point), 0) << expected.T << " K";
        }
    }
}

TEST(NeutralityModel, ExactModelsUseTheirStatistics)
{
    const ModelParameters params = Silicon(1e19, 1e10);
    CarrierState state{};
    EXPECT_EQ(SolveNeutrality(NeutralityModel::ExactBoltzmann, params, 300, state).n,
              ExactNeutrality(params, 300, Statistics::Boltzmann, state).n);
    EXPECT_EQ(SolveNeutrality(NeutralityModel::ExactFermiDirac, params, 300, state).n,
              ExactNeutrality(params, 300, Statistics::FermiDirac, state).n);
}

// Degenerate above Ec - 3kT or below Ev + 3kT, at 300 K 3kT = 0.077553 eV.
TEST(NeutralityModel, DegenerateWithin3kTOfABandEdge)
{
    const double threeKT = 3 * (kB * 300);
    const double Eg = 1.12;
    const struct {
        double EF;
        bool electrons;
        bool holes;
    } cases[] = {
        {Eg / 2, false, false},
        {Eg - threeKT, false, false},
        {std::nextafter(Eg - threeKT, infinity), true, false},
        {Eg + 0.1, true, false},
        {threeKT, false, false},
        {std::nextafter(threeKT, 0.0), false, true},
        {-0.1, false, true},
    };
    for (const auto& c : cases) {
        const Degeneracy degeneracy = DegeneracyOf(SweepPoint{.T = 300, .n = 0, .p = 0, .EF = c.EF, .Eg = Eg});
        EXPECT_EQ(degeneracy.electrons, c.electrons) << c.EF;
        EXPECT_EQ(degeneracy.holes, c.holes) << c.EF;
        EXPECT_EQ(degeneracy.Any(), c.electrons || c.holes) << c.EF;
    }
}

TEST(NeutralityModel, NamesTagsAndNotes)
{
    EXPECT_EQ(ModelName(NeutralityModel::StandardSearch), "標準の探索");
    EXPECT_EQ(ModelName(NeutralityModel::ExactBoltzmann), "厳密解（ボルツマン統計）");
    EXPECT_EQ(ModelName(NeutralityModel::ExactFermiDirac), "厳密解（フェルミ・ディラック統計）");
    EXPECT_EQ(ModelTag(NeutralityModel::StandardSearch), "");
    EXPECT_EQ(ModelTag(NeutralityModel::ExactBoltzmann), " MB");
    EXPECT_EQ(ModelTag(NeutralityModel::ExactFermiDirac), " FD");
    EXPECT_EQ(ModelNote(NeutralityModel::ExactFermiDirac), "計算: 厳密解（フェルミ・ディラック統計）");
    EXPECT_EQ(DegeneracyNote(NeutralityModel::ExactFermiDirac), "縮退");
    for (NeutralityModel boltzmann : {NeutralityModel::StandardSearch, NeutralityModel::ExactBoltzmann})
        EXPECT_EQ(DegeneracyNote(boltzmann), "縮退（ボルツマン統計の適用範囲外）");
}

}  // namespace
