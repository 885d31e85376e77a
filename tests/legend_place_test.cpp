#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/legend_place.h"

namespace {

constexpr PlotBox plot{0, 0, 300, 300};
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(LegendPlace, ALineTouchesABoxWhereAnyPartOfItLiesInIt)
{
    const PlotBox box{10, 10, 20, 20};
    const struct {
        PlotPoint a;
        PlotPoint b;
        bool touches;
    } cases[] = {
        {{15, 15}, {15, 15}, true},    // a point inside
        {{0, 0}, {5, 5}, false},       // short of it
        {{0, 15}, {30, 15}, true},     // straight through, both ends outside
        {{0, 0}, {30, 30}, true},      // through the corners
        {{0, 15}, {15, 0}, false},     // past the corner
        {{0, 21}, {30, 21}, false},    // below, level
        {{20, 0}, {20, 30}, true},     // along the right edge
        {{0, 30}, {30, 0}, true},      // across the middle
        {{15, 100}, {15, 21}, false},  // steep, stopping short
        {{15, 100}, {15, -100}, true},  // steep, right through
        {{nan, 15}, {30, 15}, false},  // a gap in the curve
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Touches(box, c.a, c.b), c.touches) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(Touches(box, c.b, c.a), c.touches) << "reversed";
    }
}

TEST(LegendPlace, TheLegendTakesTheFirstFreeCornerKeepsItWhileFreeAndGoesOutsideWhenNoneIs)
{
    const double width = 100;
    const double height = 50;
    const auto place = [&](const std::vector<std::vector<PlotPoint>>& curves, LegendPlace current) {
        return ChooseLegendPlace(plot, width, height, 5, 2, curves, current);
    };
    // Nothing drawn: the top right.
    EXPECT_EQ(place({}, LegendPlace::TopRight), LegendPlace::TopRight);

    // Two points far apart on the left and a line between them, which
    // crosses the top right box though no point lies in it: the sparse
    // points of 1000/T from 50 to 100.
    const std::vector<PlotPoint> level{{150, 30}, {295, 30}};
    EXPECT_EQ(place({level}, LegendPlace::TopRight), LegendPlace::TopLeft);
    // Kept while free, where another corner is free too.
    EXPECT_EQ(place({level}, LegendPlace::BottomLeft), LegendPlace::BottomLeft);
    // A line running just below the box, within the clearance.
    EXPECT_EQ(place({{{0, 57}, {300, 57}}}, LegendPlace::TopRight), LegendPlace::BottomRight);
    EXPECT_EQ(place({{{0, 59}, {300, 59}}}, LegendPlace::TopRight), LegendPlace::TopRight);

    // Both diagonals: every corner touched.
    const std::vector<std::vector<PlotPoint>> diagonals{{{0, 0}, {300, 300}}, {{0, 300}, {300, 0}}};
    EXPECT_EQ(place(diagonals, LegendPlace::TopRight), LegendPlace::Outside);
    // A legend larger than the plot fits no corner.
    EXPECT_EQ(ChooseLegendPlace(plot, 400, 20, 5, 2, {}, LegendPlace::TopRight), LegendPlace::Outside);
}

TEST(LegendPlace, TheBoxesStandInTheirCornersInset)
{
    const struct {
        LegendPlace corner;
        PlotBox box;
    } cases[] = {{LegendPlace::TopRight, {195, 5, 295, 55}},
                 {LegendPlace::TopLeft, {5, 5, 105, 55}},
                 {LegendPlace::BottomRight, {195, 245, 295, 295}},
                 {LegendPlace::BottomLeft, {5, 245, 105, 295}}};
    for (const auto& c : cases) {
        const PlotBox box = LegendBox(plot, 100, 50, 5, c.corner);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
}

}  // namespace
