#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/label_place.h"
#include "core/legend_place.h"
#include "core/plot_occupancy.h"
#include "box_cover.h"

namespace {

constexpr PlotBox plot{0, 0, 300, 300};
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The polylines' cells on a grid of 8 pixels, each reaching `reach` either
// side of its lines.
std::vector<CurveCells> CellsOf(const std::vector<std::vector<PlotPoint>>& curves, double reach = 0)
{
    std::vector<CurveCells> cells;
    for (const std::vector<PlotPoint>& curve : curves) {
        cells.emplace_back(plot, 8, reach);
        for (std::size_t i = 0; i < curve.size(); ++i)
            cells.back().AddLine(curve[i == 0 ? 0 : i - 1], curve[i]);
    }
    return cells;
}

PlotOccupancy Occupancy(const std::vector<CurveCells>& cells)
{
    PlotOccupancy taken;
    for (const CurveCells& curve : cells)
        taken.AddCurve(curve);
    return taken;
}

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
        const std::vector<CurveCells> cells = CellsOf(curves);
        return ChooseLegendPlace(plot, width, height, 5, 2, Occupancy(cells), current);
    };
    // Nothing drawn: the top right, from wherever the legend stood, and the
    // corners in their order as each is taken.
    for (LegendPlace current : {LegendPlace::TopRight, LegendPlace::Outside})
        EXPECT_EQ(place({}, current), LegendPlace::TopRight);
    PlotOccupancy taken;
    for (LegendPlace next : {LegendPlace::TopLeft, LegendPlace::BottomRight, LegendPlace::BottomLeft, LegendPlace::Outside}) {
        const LegendPlace chosen = ChooseLegendPlace(plot, width, height, 5, 2, taken, LegendPlace::Outside);
        taken.AddBox(LegendBox(plot, width, height, 5, chosen));
        EXPECT_EQ(ChooseLegendPlace(plot, width, height, 5, 2, taken, LegendPlace::Outside), next);
    }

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
    EXPECT_EQ(ChooseLegendPlace(plot, 400, 20, 5, 2, PlotOccupancy(), LegendPlace::TopRight), LegendPlace::Outside);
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

// The cells answer as the exact test of every line does, within a cell's
// bounding box: never free where a line passes, rarely taken where none does.
TEST(PlotOccupancy, ABoxIsTakenWhereALineOrAPointLiesInItsCellsBoxes)
{
    const struct {
        std::vector<PlotPoint> curve;
        PlotBox box;
        bool taken;
    } cases[] = {
        {{{15, 15}}, {10, 10, 20, 20}, true},                 // a point inside
        {{{0, 0}, {5, 5}}, {10, 10, 20, 20}, false},          // short of it
        {{{0, 150}, {300, 150}}, {100, 140, 120, 160}, true},  // a long line through it
        {{{0, 150}, {300, 150}}, {100, 152, 120, 160}, false}, // just below a level line
        {{{0, 0}, {300, 300}}, {200, 10, 290, 90}, false},    // beside a diagonal
        {{{0, 0}, {300, 300}}, {140, 140, 160, 160}, true},   // on it
        {{{10, nan}, {20, 15}}, {0, 0, 300, 300}, false},     // a gap alone
        {{{150, -100}, {150, 400}}, {149, 0, 151, 1}, true},  // beyond the plot at both ends
    };
    for (const auto& c : cases) {
        const std::vector<CurveCells> cells = CellsOf({c.curve});
        EXPECT_EQ(!Occupancy(cells).Free(c.box, 0), c.taken) << c.box.left << "," << c.box.top;
        EXPECT_EQ(Covers(c.box, {c.curve}), c.taken) << "as the exact test";
    }
    // The reach of a curve drawn wide, and the clearance asked.
    const std::vector<CurveCells> wide = CellsOf({{{0, 150}, {300, 150}}}, 3);
    EXPECT_FALSE(Occupancy(wide).Free({100, 152, 120, 160}, 0));
    const std::vector<CurveCells> thin = CellsOf({{{0, 150}, {300, 150}}});
    EXPECT_FALSE(Occupancy(thin).Free({100, 152, 120, 160}, 3));
}

// A curve of many points costs its cells, not its points: a thousand
// points on a sine, each box answered as the exact test answers.
TEST(PlotOccupancy, ManyPointsAnswerAsTheExactTest)
{
    std::vector<PlotPoint> curve;
    for (int i = 0; i <= 1000; ++i)
        curve.push_back({0.3 * i, 150 + 100 * std::sin(i / 50.0)});
    const std::vector<CurveCells> cells = CellsOf({curve});
    const PlotOccupancy taken = Occupancy(cells);
    int disagree = 0;
    for (double left = 0; left < 280; left += 7)
        for (double top = 0; top < 280; top += 7) {
            const PlotBox box{left, top, left + 20, top + 12};
            const bool exact = Covers(box, {curve});
            EXPECT_FALSE(exact && taken.Free(box, 0)) << left << "," << top;
            disagree += !exact && !taken.Free(box, 0);
        }
    EXPECT_LT(disagree, 80);  // of 1600
}

TEST(LabelPlace, ALabelStandsBesideItsLineClearOfOthersElseApartWithALeaderElseNowhere)
{
    const PlotPoint a{50, 250};
    const PlotPoint b{250, 50};
    std::vector<CurveCells> cells = CellsOf({{a, b}});
    PlotOccupancy taken = Occupancy(cells);
    const std::optional<LabelPlace> first = PlaceLineLabel(plot, a, b, 80, 14, 2, taken, std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->leader);
    EXPECT_TRUE(taken.Free(first->box, 2));
    // Beside the middle of the line.
    EXPECT_LT(std::abs((first->box.left + first->box.right) / 2 - 150), 60);
    EXPECT_LT(std::abs((first->box.top + first->box.bottom) / 2 - 150), 60);
    // Kept while free; a second label keeps clear of the first.
    EXPECT_EQ(PlaceLineLabel(plot, a, b, 80, 14, 2, taken, first)->box.left, first->box.left);
    taken.AddBox(first->box);
    const std::optional<LabelPlace> second = PlaceLineLabel(plot, a, b, 80, 14, 2, taken, std::nullopt);
    ASSERT_TRUE(second);
    EXPECT_TRUE(taken.Free(second->box, 2));

    // Around the line all taken but a narrow way down from its middle:
    // apart, with a leader up that way.
    PlotOccupancy crowded = Occupancy(cells);
    crowded.AddBox({0, 0, 140, 270});
    crowded.AddBox({160, 0, 300, 270});
    const std::optional<LabelPlace> apart = PlaceLineLabel(plot, a, b, 80, 14, 2, crowded, std::nullopt);
    ASSERT_TRUE(apart);
    EXPECT_TRUE(apart->leader);
    EXPECT_TRUE(crowded.Free(apart->box, 2));
    EXPECT_EQ(apart->anchor.x, 150);
    EXPECT_GT(apart->box.top, 270);
    EXPECT_TRUE(crowded.Clear(LeaderStart(apart->box, apart->anchor), apart->anchor));
    // The way closed: no leader would pass, so no place.
    crowded.AddBox({140, 200, 160, 210});
    EXPECT_FALSE(PlaceLineLabel(plot, a, b, 80, 14, 2, crowded, std::nullopt));
    // No room anywhere: none.
    crowded.AddBox({0, 0, 300, 300});
    EXPECT_FALSE(PlaceLineLabel(plot, a, b, 80, 14, 2, crowded, std::nullopt));
}

TEST(LabelPlace, ABandsNameStandsDownItWhereFreeAndNowhereWhereTheBandIsNarrow)
{
    std::vector<CurveCells> cells = CellsOf({{{0, 10}, {300, 10}}, {{0, 60}, {300, 60}}});
    const PlotOccupancy taken = Occupancy(cells);
    // Between the two lines there is no room for 60 pixels; below them there is.
    const std::optional<PlotBox> name = PlaceBandName(plot, 100, 140, 60, 14, 2, 1, taken);
    ASSERT_TRUE(name);
    EXPECT_EQ((name->left + name->right) / 2, 120);
    EXPECT_GT(name->top, 60);
    EXPECT_EQ(name->bottom - name->top, 60);
    EXPECT_TRUE(taken.Free(*name, 1));
    // A band narrower than the name's thickness: none.
    EXPECT_FALSE(PlaceBandName(plot, 100, 110, 60, 14, 2, 1, taken));
}

}  // namespace
