#include <gtest/gtest.h>

#include <cmath>

#include "core/energy_levels.h"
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
