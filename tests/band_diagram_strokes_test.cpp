#include <gtest/gtest.h>

#include <map>

#include "core/band_diagram_strokes.h"
#include "sweep_fixtures.h"

namespace {

// A doped silicon's picture at 300 K in `frame`, its layout and strokes.
struct Drawn {
    BandDiagramLayout layout;
    BandDiagramStrokes strokes;
};

Drawn DrawnIn(const DiagramFrame& frame)
{
    const ModelParameters params = Silicon(1e16, 1e15);
    const EnergyLevels levels = LevelsAt(params, Statistics::Boltzmann, Sweep(params)[29]);
    const BandDiagramLayout layout =
        LayOutBandDiagram(ShownLevels{levels, true, true}, LevelLines(params, levels), frame);
    return {layout, StrokesOf(layout, frame)};
}

const DiagramFrame frames[] = {{473, 345, 1, 14}, {1600, 950, 2.75, 38}};

// The axis and its ticks in black at the scale's width; each level's line
// across the plot from an axis width right of the axis, dashed as Qt
// dashes its styles: in line widths, 4 on 2 off for the dopants, 1 on 2 off
// for Ei.
TEST(StrokesOf, AxisThenLevelLinesFromJustRightOfTheAxisWithQtsDashes)
{
    const std::map<std::string, std::vector<double>> dashInWidths{
        {"Ec", {}}, {"Ev", {}}, {"Ed", {4, 2}}, {"Ea", {4, 2}}, {"Ei", {1, 2}}, {"EF", {}}};
    for (const DiagramFrame& frame : frames) {
        SCOPED_TRACE(frame.scale);
        const auto [layout, strokes] = DrawnIn(frame);
        const DiagramBox& plot = layout.plot;
        ASSERT_EQ(strokes.lines.size(), 1 + layout.ticks.size() + layout.levels.size());
        const DiagramLine& axis = strokes.lines[0];
        EXPECT_EQ(axis.from.x, plot.left);
        EXPECT_EQ(axis.to.x, plot.left);
        EXPECT_EQ(axis.from.y, plot.top);
        EXPECT_EQ(axis.to.y, plot.bottom);
        for (std::size_t i = 0; i <= layout.ticks.size(); ++i) {
            const DiagramLine& line = strokes.lines[i];
            EXPECT_EQ(line.rgb, 0x000000u);
            EXPECT_EQ(line.width, frame.scale);
            EXPECT_TRUE(line.dash.empty());
            if (i > 0) {
                EXPECT_EQ(line.from.x, plot.left - layout.tickLength);
                EXPECT_EQ(line.to.x, plot.left);
                EXPECT_EQ(line.from.y, layout.ticks[i - 1].y);
            }
        }
        const DiagramLine* line = &strokes.lines[1 + layout.ticks.size()];
        for (const DiagramLevel& level : layout.levels) {
            SCOPED_TRACE(level.name);
            EXPECT_EQ(line->from.x, plot.left + frame.scale);
            EXPECT_EQ(line->to.x, plot.right);
            EXPECT_EQ(line->from.y, level.y);
            EXPECT_EQ(line->to.y, level.y);
            EXPECT_EQ(line->rgb, level.pen.rgb);
            EXPECT_EQ(line->width, level.pen.width);
            std::vector<double> dash;
            for (double width : dashInWidths.at(level.name))
                dash.push_back(width * level.pen.width);
            EXPECT_EQ(line->dash, dash);
            ++line;
        }
    }
}

// The texts in drawing order: the axis title, the tick labels ending left
// of the axis, the values, and last the levels' names beginning right of
// the plot, centred on their places in their lines' colours.
TEST(StrokesOf, TextsAnchoredAtTheirBoxesNamesLastInTheirColours)
{
    for (const DiagramFrame& frame : frames) {
        SCOPED_TRACE(frame.scale);
        const auto [layout, strokes] = DrawnIn(frame);
        const std::vector<DrawnText>& texts = strokes.texts;
        ASSERT_EQ(texts.size(), 1 + layout.ticks.size() + layout.values.size() + layout.levels.size());
        EXPECT_EQ(texts[0].text, "エネルギー (eV)");
        EXPECT_EQ(AnchorOf(texts[0]).x, 0);
        std::size_t i = 1;
        for (const DiagramTick& tick : layout.ticks) {
            SCOPED_TRACE(tick.label.text);
            EXPECT_EQ(texts[i].text, tick.label.text);
            EXPECT_EQ(texts[i].align, TextAlign::Right);
            EXPECT_LT(AnchorOf(texts[i]).x, layout.plot.left - layout.tickLength);
            EXPECT_DOUBLE_EQ(AnchorOf(texts[i]).y, tick.y);
            ++i;
        }
        for (const DiagramText& value : layout.values) {
            EXPECT_EQ(texts[i].text, value.text);
            EXPECT_EQ(AnchorOf(texts[i]).x, value.box.left);
            ++i;
        }
        for (const DiagramLevel& level : layout.levels) {
            SCOPED_TRACE(level.name);
            EXPECT_EQ(texts[i].text, level.name);
            EXPECT_EQ(texts[i].align, TextAlign::Left);
            EXPECT_EQ(texts[i].rgb, level.pen.rgb);
            EXPECT_EQ(AnchorOf(texts[i]).x, layout.labelLeft);
            EXPECT_DOUBLE_EQ(AnchorOf(texts[i]).y, level.labelY);
            EXPECT_DOUBLE_EQ(texts[i].box.bottom - texts[i].box.top, frame.lineHeight);
            ++i;
        }
        for (std::size_t t = 0; t < texts.size() - layout.levels.size(); ++t)
            EXPECT_EQ(texts[t].rgb, 0x000000u) << texts[t].text;
    }
}

}  // namespace
