/*
 * Records what lies in a chart's plot so that boxes and lines can be placed clear of it.
 * CurveCells clips each added line to the plot grown by the reach, cuts it column by column and
 * then row by row into the grid's cells, and widens each touched cell's bounding box, so Meets
 * only visits the cells a query box spans. PlotOccupancy keeps pointers to curves, which must
 * outlive it, with copies of placed boxes and leaders. Free tests a grown box against all three
 * kinds; Clear tests a line against the boxes alone.
 */
#include "core/plot_occupancy.h"

#include <algorithm>
#include <cmath>

namespace {

// The part t in [enter, leave] of a + t (b - a) within [low, high] along
// one axis; false where none.
bool ClipAxis(double a, double b, double low, double high, double& enter, double& leave)
{
    // The line is a + t d. Each call narrows the shared enter/leave pair, so clipping the same
    // pair on both axes yields the part inside the rectangle. With a = 0, b = 10, low 2 and high
    // 5, t runs from 0.2 to 0.5.
    const double d = b - a;
    // A line parallel to the slab leaves enter and leave unchanged and lies inside only where a
    // does.
    if (d == 0)
        return a >= low && a <= high;
    double t0 = (low - a) / d;
    double t1 = (high - a) / d;
    // A line running towards lower values crosses high first, so the two crossings are swapped.
    if (t0 > t1)
        std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}

// Whether the line from `a` to `b` meets `box`.
bool LineMeets(const PlotBox& box, PlotPoint a, PlotPoint b)
{
    // Starting at 0 and 1 limits the test to the segment itself rather than the infinite line
    // through it.
    double enter = 0;
    double leave = 1;
    return ClipAxis(a.x, b.x, box.left, box.right, enter, leave) && ClipAxis(a.y, b.y, box.top, box.bottom, enter, leave);
}

int CellOf(double at, double start, double cell, int count)
{
    // Clamping puts points outside the plot into the edge cells: with start 0, cell 10 and 5
    // cells, -3 gives 0 and 57 gives 4.
    return std::clamp(static_cast<int>(std::floor((at - start) / cell)), 0, count - 1);
}

}  // namespace

PlotBox Grown(const PlotBox& box, double by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool Overlap(const PlotBox& a, const PlotBox& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Each axis has at least one cell, and ceil lets the last cell reach past the plot: a width of 95
// with 10-pixel cells gives 10 columns. Every box starts empty, with left 1 greater than right 0.
CurveCells::CurveCells(const PlotBox& plot, double cell, double reach)
    : plot_(plot),
      cell_(cell),
      reach_(reach),
      columns_(std::max(1, static_cast<int>(std::ceil((plot.right - plot.left) / cell)))),
      rows_(std::max(1, static_cast<int>(std::ceil((plot.bottom - plot.top) / cell)))),
      boxes_(static_cast<std::size_t>(columns_) * rows_, PlotBox{1, 1, 0, 0})
{
}

void CurveCells::Extend(int column, int row, PlotPoint from, PlotPoint to)
{
    PlotBox& box = boxes_[static_cast<std::size_t>(row) * columns_ + column];
    const PlotBox line{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    // The first part of a cell replaces the empty marker; later parts take the union with it.
    if (box.left > box.right)
        box = line;
    else
        box = {std::min(box.left, line.left), std::min(box.top, line.top), std::max(box.right, line.right),
               std::max(box.bottom, line.bottom)};
}

void CurveCells::AddLine(PlotPoint a, PlotPoint b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    // Within the plot grown by the reach: a line just outside still shows.
    double enter = 0;
    double leave = 1;
    if (!ClipAxis(a.x, b.x, plot_.left - reach_, plot_.right + reach_, enter, leave) ||
        !ClipAxis(a.y, b.y, plot_.top - reach_, plot_.bottom + reach_, enter, leave))
        return;
    // The point at parameter t on the whole line, so every clipped part is measured on the same
    // a-to-b line.
    const auto at = [&](double t) { return PlotPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    const PlotPoint from = at(enter);
    const PlotPoint to = at(leave);
    // The cells from the one holding `p` to the one holding `q` along one
    // axis, and a cell's edges, the outermost reaching beyond the plot.
    const auto span = [&](double p, double q, double start, int count) {
        return std::pair{CellOf(std::min(p, q), start, cell_, count), CellOf(std::max(p, q), start, cell_, count)};
    };
    const auto edges = [&](int index, double start, int count) {
        // The outer edges are infinite, matching CellOf's clamping, so parts lying in the reach
        // beyond the plot still land in the edge cells.
        return std::pair{index == 0 ? -INFINITY : start + index * cell_,
                         index == count - 1 ? INFINITY : start + (index + 1) * cell_};
    };
    // Column by column, then row by row within each column's slab.
    const auto [first, last] = span(from.x, to.x, plot_.left, columns_);
    for (int column = first; column <= last; ++column) {
        // Each column starts from the range already clipped to the grown plot.
        double slabEnter = enter;
        double slabLeave = leave;
        const auto [left, right] = edges(column, plot_.left, columns_);
        if (!ClipAxis(a.x, b.x, left, right, slabEnter, slabLeave))
            continue;
        // Only the rows between this column part's two ends are visited.
        const auto [top, bottom] = span(at(slabEnter).y, at(slabLeave).y, plot_.top, rows_);
        for (int row = top; row <= bottom; ++row) {
            double cellEnter = slabEnter;
            double cellLeave = slabLeave;
            const auto [upper, lower] = edges(row, plot_.top, rows_);
            if (ClipAxis(a.y, b.y, upper, lower, cellEnter, cellLeave))
                Extend(column, row, at(cellEnter), at(cellLeave));
        }
    }
}

bool CurveCells::Meets(const PlotBox& box) const
{
    // Growing the query by the reach tests the same thing as growing every stored part by it.
    const PlotBox grown = Grown(box, reach_);
    // No part lies outside the plot grown by the reach, so such a box can be rejected at once.
    if (grown.right < plot_.left - reach_ || grown.left > plot_.right + reach_ || grown.bottom < plot_.top - reach_ ||
        grown.top > plot_.bottom + reach_)
        return false;
    const int left = CellOf(grown.left, plot_.left, cell_, columns_);
    const int right = CellOf(grown.right, plot_.left, cell_, columns_);
    const int top = CellOf(grown.top, plot_.top, cell_, rows_);
    const int bottom = CellOf(grown.bottom, plot_.top, cell_, rows_);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) {
            const PlotBox& part = boxes_[static_cast<std::size_t>(row) * columns_ + column];
            // The empty check is needed because the {1, 1, 0, 0} marker could otherwise overlap a
            // box.
            if (part.left <= part.right && Overlap(part, grown))
                return true;
        }
    return false;
}

bool PlotOccupancy::Free(const PlotBox& box, double clearance) const
{
    const PlotBox grown = Grown(box, clearance);
    // The clearance is added here; each curve then adds its own reach inside Meets.
    return std::none_of(curves_.begin(), curves_.end(), [&](const CurveCells* curve) { return curve->Meets(grown); }) &&
           std::none_of(boxes_.begin(), boxes_.end(), [&](const PlotBox& other) { return Overlap(other, grown); }) &&
           std::none_of(leaders_.begin(), leaders_.end(),
                        [&](const auto& leader) { return LineMeets(grown, leader.first, leader.second); });
}

bool PlotOccupancy::Clear(PlotPoint a, PlotPoint b) const
{
    // Only placed boxes block a line; curves and leaders are not checked.
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const PlotBox& box) { return LineMeets(box, a, b); });
}
