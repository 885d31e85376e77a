#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/band_diagram_layout.h"
#include "sweep_fixtures.h"

namespace {

// The levels of a run's point at T, a multiple of the 10 K step.
EnergyLevels LevelsOf(const ModelParameters& params, int T)
{
    return LevelsAt(params, Statistics::Boltzmann, Sweep(params)[T / 10 - 1]);
}

// The contrast ratio of two colours 0xRRGGBB by their relative luminance.
double Contrast(std::uint32_t a, std::uint32_t b)
{
    const auto luminance = [](std::uint32_t rgb) {
        const auto linear = [](std::uint32_t channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) + 0.0722 * linear(rgb & 0xFF);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lines stand in the order of their energies within the plot, each name
// a line of text of its own in the same order within the picture, the
// values beside the names, for close levels, EF at or beyond a band edge
// and an intrinsic crystal, at the design size and in a projector's.
TEST(LayOutBandDiagram, LevelsInOrderNamesApartValuesBeside)
{
    const struct {
        const char* name;
        ModelParameters params;
        int T;
    } cases[] = {
        {"n-type, freeze-out", Silicon(1e16, 1e10), 50},
        {"dEd and dEa of 1 meV", Silicon(1e16, 1e15, 0.001, 0.001), 100},
        {"degenerate n-type, EF just above Ec", Silicon(1e20, 1e10), 250},
        {"p-type, EF near Ev", Silicon(1e10, 1e19), 100},
        {"undoped, EF at Ei", Silicon(0, 0), 1000},
    };
    const DiagramFrame frames[] = {{473, 345, 1, 14}, {1600, 950, 2.75, 38}};
    for (const auto& c : cases) {
        const EnergyLevels levels = LevelsOf(c.params, c.T);
        for (const DiagramFrame& frame : frames) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << frame.width << " wide");
            const BandDiagramLayout layout =
                LayOutBandDiagram(ShownLevels{levels, c.params.Nd != 0, c.params.Na != 0}, LevelLines(c.params, levels), frame);
            const DiagramBox& plot = layout.plot;
            ASSERT_EQ(layout.levels.size(), 4u + (c.params.Nd != 0) + (c.params.Na != 0));
            EXPECT_EQ(layout.levels.back().name, "EF");
            std::vector<DiagramLevel> byHeight = layout.levels;
            std::stable_sort(byHeight.begin(), byHeight.end(), [](const auto& a, const auto& b) { return a.energy > b.energy; });
            for (std::size_t i = 0; i < byHeight.size(); ++i) {
                const DiagramLevel& level = byHeight[i];
                SCOPED_TRACE(level.name);
                EXPECT_GE(level.y, plot.top);
                EXPECT_LE(level.y, plot.bottom);
                EXPECT_GE(level.labelY - frame.lineHeight / 2, 0);
                EXPECT_LE(level.labelY + frame.lineHeight / 2, frame.height);
                if (i == 0)
                    continue;
                const DiagramLevel& above = byHeight[i - 1];
                EXPECT_LE(above.y, level.y);
                if (above.energy > level.energy) {
                    EXPECT_LT(above.y, level.y);
                }
                EXPECT_GE(level.labelY - above.labelY, frame.lineHeight - 1e-9) << above.name;
            }
            for (const DiagramTick& tick : layout.ticks) {
                EXPECT_GE(tick.y, plot.top - 1e-9);
                EXPECT_LE(tick.y, plot.bottom + 1e-9);
                EXPECT_LE(tick.label.box.right, plot.left);
            }
            ASSERT_EQ(layout.values.size(), LevelLines(c.params, levels).size());
            const double nameRight = layout.labelLeft + 30 * frame.scale;  // "EF" and room to spare
            for (std::size_t i = 0; i < layout.values.size(); ++i) {
                const DiagramBox& box = layout.values[i].box;
                EXPECT_GE(box.left, nameRight);
                EXPECT_LE(box.right, frame.width);
                EXPECT_LE(box.bottom, frame.height);
                if (i > 0) {
                    EXPECT_GE(box.top, layout.values[i - 1].box.bottom);
                }
            }
        }
    }
}

// At the design size the diagram keeps the page's proportions: the plot
// from 44 to 226 pixels across, the values from 270.
TEST(LayOutBandDiagram, KeepsTheDesignSizesPlaces)
{
    const BandDiagramLayout layout = LayOutBandDiagram(std::nullopt, {"T = 50 K"}, {473, 345, 1, 14});
    EXPECT_EQ(layout.plot.left, 44);
    EXPECT_EQ(layout.plot.right, 226);
    EXPECT_EQ(layout.plot.top, 24);
    EXPECT_EQ(layout.plot.bottom, 335);
    EXPECT_EQ(layout.values.at(0).box.left, 270);
    EXPECT_EQ(layout.values.at(0).box.top, 8);
    EXPECT_TRUE(layout.levels.empty());
    EXPECT_FALSE(layout.ticks.empty());
}

// Ei reads on the white background: a contrast of at least 3:1, as every
// level's line and name has.
TEST(LayOutBandDiagram, EveryLevelReadsOnWhite)
{
    const ModelParameters params = Silicon(1e16, 1e16);
    const EnergyLevels levels = LevelsOf(params, 300);
    const BandDiagramLayout layout = LayOutBandDiagram(ShownLevels{levels, true, true}, {}, {473, 345, 1, 14});
    for (const DiagramLevel& level : layout.levels)
        EXPECT_GE(Contrast(level.pen.rgb, 0xFFFFFF), 3) << level.name;
}

}  // namespace
