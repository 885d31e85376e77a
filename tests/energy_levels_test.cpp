#include <gtest/gtest.h>

#include <cmath>

#include "core/energy_levels.h"
#include "core/fermi_integral.h"
#include "core/neutrality_model.h"
#include "core/region_bands.h"
#include "sweep_fixtures.h"

namespace {

constexpr double boltzmann = 8.617e-5;

// The point of a run's sweep at temperature T.
SweepPoint PointAt(const ModelParameters& params, double T)
{
    for (const SweepPoint& point : Sweep(params))
        if (point.T == T)
            return point;
    ADD_FAILURE() << "no point at " << T;
    return {};
}

// The levels equal the published point where it gives them, and the
// textbook expressions, written out here, elsewhere.
TEST(LevelsAt, EqualThePointAndTheModelsExpressions)
{
    const struct {
        const char* name;
        ModelParameters params;
        double T;
    } cases[] = {
        {"n-type", Silicon(1e16, 1e10), 300},
        {"n-type, freeze-out", Silicon(1e16, 1e10), 40},
        {"p-type", Silicon(1e10, 1e17), 150},
        {"compensated", Silicon(1e16, 1e16), 500},
        {"undoped", Silicon(0, 0), 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelParameters& m = c.params;
        const SweepPoint point = PointAt(m, c.T);
        const EnergyLevels levels = LevelsAt(m, Statistics::Boltzmann, point);
        const double kT = boltzmann * c.T;
        const double Nc = std::pow(m.me * c.T, 1.5) * 4.83 * m.Mc * 1e15;
        const double Nv = std::pow(m.mh * c.T, 1.5) * 4.83 * 1e15;

        EXPECT_EQ(levels.T, point.T);
        EXPECT_EQ(levels.Ec, point.Eg);
        EXPECT_EQ(levels.Ev, 0);
        EXPECT_EQ(levels.EF, point.EF);
        EXPECT_EQ(levels.n, point.n);
        EXPECT_EQ(levels.p, point.p);
        EXPECT_DOUBLE_EQ(levels.Ed, point.Eg - m.dEd);
        EXPECT_DOUBLE_EQ(levels.Ea, m.dEa);
        EXPECT_DOUBLE_EQ(levels.ni, std::sqrt(point.n * point.p));
        EXPECT_NEAR(levels.Ei, point.Eg / 2 + kT / 2 * std::log(Nv / Nc), 1e-12);
        // At Ei the model's own carriers are equal.
        const CarrierState atEi = ChargesAt(m, c.T, Statistics::Boltzmann, levels.Ei);
        EXPECT_NEAR(atEi.n / atEi.p, 1, 1e-9);
        if (m.Nd != 0)
            EXPECT_NEAR(levels.donorsIonised, 1 / (0.5 * std::exp((point.EF - levels.Ed) / kT) + 1), 1e-12 * levels.donorsIonised);
        else
            EXPECT_EQ(levels.donorsIonised, 0);
        if (m.Na != 0)
            EXPECT_NEAR(levels.acceptorsIonised, 1 / (4 * std::exp((levels.Ea - point.EF) / kT) + 1), 1e-12 * levels.acceptorsIonised);
        else
            EXPECT_EQ(levels.acceptorsIonised, 0);
    }
}

// The carriers beside the diagram are those the run's model found: counted
// with Fermi-Dirac statistics for its exact solution, where Boltzmann's
// would overstate the electrons (by 8 % at 300 K here).
TEST(LevelsAt, CountTheCarriersWithTheStatisticsOfTheRunsModel)
{
    const ModelParameters m = Silicon(1e19, 1e10);
    for (const NeutralityModel model : {NeutralityModel::ExactBoltzmann, NeutralityModel::ExactFermiDirac}) {
        for (const double T : {50.0, 300.0}) {
            SCOPED_TRACE(ModelName(model) + " " + std::to_string(T));
            CarrierState state{};
            const SweepPoint point = SolveNeutrality(model, m, T, state);
            const EnergyLevels levels = LevelsAt(m, StatisticsOf(model), point);
            EXPECT_EQ(levels.n, point.n);
            EXPECT_EQ(levels.p, point.p);
            if (model == NeutralityModel::ExactFermiDirac) {
                EXPECT_GT(LevelsAt(m, Statistics::Boltzmann, point).n, point.n);
            }
        }
    }
}

// The level where n = p, found here by bisecting the reals between the band
// edges widened by a volt, n and p written out with the statistics' own law.
double RootOfNEqualsP(const ModelParameters& m, double T, Statistics statistics)
{
    const CarrierState s = ChargesAt(m, T, statistics, 0);
    const double kT = boltzmann * T;
    const auto occupancy = [&](double eta) { return statistics == Statistics::Boltzmann ? std::exp(eta) : FermiHalf(eta); };
    double low = s.Ev - 1;
    double high = s.Ec + 1;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        const double excess = s.Nc * occupancy((middle - s.Ec) / kT) - s.Nv * occupancy((s.Ev - middle) / kT);
        (excess < 0 ? low : high) = middle;
    }
    return low;
}

// Ei is where n = p with the run's statistics: with Fermi-Dirac statistics
// it moves towards the nearer band, whose carriers Boltzmann's law
// overstates there (up by 0.11 meV in GaAs, down by 1.7 meV in Ge).
TEST(LevelsAt, EiIsWhereNEqualsPWithTheRunsStatistics)
{
    const struct {
        const char* name;
        ModelParameters params;
        NeutralityModel model;
        double T;
        double shownEi;  // as the page shows it, 0 where not checked
    } cases[] = {
        {"GaAs Na 5E16", GalliumArsenide(0, 5e16), NeutralityModel::ExactFermiDirac, 990, 0.66241},
        {"Ge Nd 3E17 Na 2E15", Germanium(3e17, 2e15), NeutralityModel::ExactFermiDirac, 990, 0.13767},
        {"Si Nd 1E19", Silicon(1e19, 1e10), NeutralityModel::ExactFermiDirac, 300, 0},
        {"Si Nd 1E16, Boltzmann", Silicon(1e16, 1e10), NeutralityModel::ExactBoltzmann, 600, 0},
        {"Si Nd 1E16, search", Silicon(1e16, 1e10), NeutralityModel::StandardSearch, 600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CarrierState state{};
        const SweepPoint point = SolveNeutrality(c.model, c.params, c.T, state);
        const Statistics statistics = StatisticsOf(c.model);
        const EnergyLevels levels = LevelsAt(c.params, statistics, point);
        const double root = RootOfNEqualsP(c.params, c.T, statistics);
        EXPECT_NEAR(levels.Ei, root, 1e-12);
        if (c.shownEi != 0) {
            EXPECT_NEAR(levels.Ei, c.shownEi, 5e-6);
        }
        const CarrierState atRoot = ChargesAt(c.params, c.T, statistics, root);
        EXPECT_NEAR(levels.intrinsicDensity / atRoot.n, 1, 1e-10);
        EXPECT_NEAR(levels.intrinsicDensity / atRoot.p, 1, 1e-10);
    }
}

// ni is computed from n and p without their product, which underflows
// here; the region rule still sees the compensated crystal as intrinsic.
TEST(LevelsAt, NiDoesNotUnderflowWhileNAndPAreNormal)
{
    const ModelParameters m = Silicon(1e16, 1e16);
    const EnergyLevels levels = LevelsAt(m, Statistics::Boltzmann, PointAt(m, 10));
    ASSERT_GE(levels.n, 1e-300);
    ASSERT_GE(levels.p, 1e-300);
    EXPECT_NEAR(levels.n, 2.63e-278, 0.01e-278);
    EXPECT_NEAR(levels.p, 9.43e-279, 0.01e-279);
    EXPECT_NEAR(levels.ni, 1.575e-278, 0.001e-278);
    EXPECT_EQ(levels.intrinsicDensity, levels.ni);
    EXPECT_EQ(levels.region, CarrierRegion::Intrinsic);
    EXPECT_EQ(LevelLines(m, levels)[6], "ni = 1.575E-278 cm^-3");
}

// With Fermi-Dirac statistics n p depends on the level, so sqrt(n p) is not
// the intrinsic density: the page shows both where their texts differ; with
// Boltzmann's, ni alone.
TEST(LevelLines, ShowTheIntrinsicDensityBesideNiWhereTheyDiffer)
{
    const ModelParameters gallium = GalliumArsenide(0, 5e16);
    CarrierState state{};
    const SweepPoint point = SolveNeutrality(NeutralityModel::ExactFermiDirac, gallium, 990, state);
    const std::vector<std::string> degenerate = LevelLines(gallium, LevelsAt(gallium, Statistics::FermiDirac, point));
    ASSERT_GE(degenerate.size(), 8u);
    EXPECT_EQ(degenerate[6], "ni = 2.058E16 cm^-3");
    EXPECT_EQ(degenerate[7], "ni(Ei) = 2.057E16 cm^-3");

    const ModelParameters silicon = Silicon(1e16, 0);
    for (const std::string& line : LevelLines(silicon, LevelsAt(silicon, Statistics::Boltzmann, PointAt(silicon, 600))))
        EXPECT_EQ(line.rfind("ni(Ei)", 0), std::string::npos);
}

TEST(LevelsAt, RegionsOfLectureCasesFollowTheirRules)
{
    const struct {
        const char* name;
        ModelParameters params;
        double T;
        CarrierRegion region;
    } cases[] = {
        {"n-type at 40 K", Silicon(1e16, 1e10), 40, CarrierRegion::FreezeOut},
        {"n-type at 300 K", Silicon(1e16, 1e10), 300, CarrierRegion::Saturation},
        {"n-type at 1000 K", Silicon(1e16, 1e10), 1000, CarrierRegion::Intrinsic},
        {"p-type at 40 K", Silicon(1e10, 1e16), 40, CarrierRegion::FreezeOut},
        {"p-type at 300 K", Silicon(1e10, 1e16), 300, CarrierRegion::Saturation},
        {"heavily doped n at 600 K", Silicon(1e18, 0), 600, CarrierRegion::Saturation},
        {"undoped at 10 K", Silicon(0, 0), 10, CarrierRegion::Intrinsic},
        {"compensated at 100 K", Silicon(1e16, 1e16), 100, CarrierRegion::Intrinsic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelsAt(c.params, Statistics::Boltzmann, PointAt(c.params, c.T)).region, c.region);
    }
}

// Along a doped run the regions come in their order, each once, and change
// exactly where the rules' quantities cross their limits.
TEST(LevelsAt, ADopedRunPassesTheThreeRegionsInOrderAtTheirLimits)
{
    const ModelParameters m = Silicon(1e16, 1e10);
    CarrierRegion previous = CarrierRegion::FreezeOut;
    int changes = 0;
    for (const SweepPoint& point : Sweep(m)) {
        const EnergyLevels levels = LevelsAt(m, Statistics::Boltzmann, point);
        EXPECT_GE(static_cast<int>(levels.region), static_cast<int>(previous)) << point.T;
        if (levels.region != previous) {
            ++changes;
            if (levels.region == CarrierRegion::Saturation) {
                EXPECT_GE(levels.donorsIonised, 0.9);
            }
            if (levels.region == CarrierRegion::Intrinsic) {
                EXPECT_GE(levels.ni, 1e16 - 1e10);
            }
        }
        previous = levels.region;
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(previous, CarrierRegion::Intrinsic);
}

TEST(LevelLines, NameOnlyTheDopantsPresentAndTheRegion)
{
    const ModelParameters m = Silicon(1e16, 0);
    const std::vector<std::string> lines = LevelLines(m, LevelsAt(m, Statistics::Boltzmann, PointAt(m, 300)));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "T = 300 K");
    EXPECT_EQ(lines[1].rfind("Eg = 1.12", 0), 0u);
    EXPECT_EQ(lines[7].rfind("Nd+/Nd = ", 0), 0u);
    EXPECT_EQ(lines[8], "飽和領域");
}

TEST(RegionBands, RunsOfOneRegionMeetHalfwayBetweenTheirOuterPointsInEitherOrder)
{
    using enum CarrierRegion;
    const std::vector<RegionPoint> points{{1, Intrinsic}, {2, Intrinsic}, {3, Saturation},
                                          {5, Saturation}, {6, FreezeOut}, {8, FreezeOut}};
    const std::vector<std::vector<RegionPoint>> orders{points, {points.rbegin(), points.rend()}};
    for (const std::vector<RegionPoint>& order : orders) {
        RegionBands track;
        EXPECT_TRUE(track.Bands().empty());
        for (const RegionPoint& point : order)
            track.Add(point);
        track.Add({4, Intrinsic});  // between the points so far: not taken
        const std::vector<RegionBand>& bands = track.Bands();
        ASSERT_EQ(bands.size(), 3u);
        EXPECT_EQ(bands[0].region, Intrinsic);
        EXPECT_EQ(bands[0].from, 1);
        EXPECT_EQ(bands[0].to, 2.5);
        EXPECT_EQ(bands[1].region, Saturation);
        EXPECT_EQ(bands[1].from, 2.5);
        EXPECT_EQ(bands[1].to, 5.5);
        EXPECT_EQ(bands[2].region, FreezeOut);
        EXPECT_EQ(bands[2].from, 5.5);
        EXPECT_EQ(bands[2].to, 8);
        track.Clear();
        track.Add({2, Saturation});
        ASSERT_EQ(track.Bands().size(), 1u);
        EXPECT_EQ(track.Bands()[0].from, 2);
        EXPECT_EQ(track.Bands()[0].to, 2);
    }
}

}  // namespace
