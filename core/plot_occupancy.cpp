#include "core/plot_occupancy.h"

#include <algorithm>
#include <cmath>

namespace {

// The part t in [enter, leave] of a + t (b - a) within [low, high] along
// one axis; false where none.
bool ClipAxis(double a, double b, double low, double high, double& enter, double& leave)
{
    const double d = b - a;
    if (d == 0)
        return a >= low && a <= high;
    double t0 = (low - a) / d;
    double t1 = (high - a) / d;
    if (t0 > t1)
        std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}

// Whether the line from `a` to `b` meets `box`.
bool LineMeets(const PlotBox& box, PlotPoint a, PlotPoint b)
{
    double enter = 0;
    double leave = 1;
    return ClipAxis(a.x, b.x, box.left, box.right, enter, leave) && ClipAxis(a.y, b.y, box.top, box.bottom, enter, leave);
}

int CellOf(double at, double start, double cell, int count)
{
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

CurveCells::CurveCells(const PlotBox& plot, double cell, double reach)
    : plot_(plot),
      cell_(cell),
      reach_(reach),
      columns_(std::max(1, static_cast<int>(std::ceil((plot.right - plot.left) / cell)))),
      rows_(std::max(1, static_cast<int>(std::ceil((plot.bottom - plot.top) / cell)))),
      boxes_(static_cast<std::size_t>(columns_) * rows_, PlotBox{1, 1, 0, 0})
{
}

void CurveCells::Extend(int column, int row, double x0, double y0, double x1, double y1)
{
    PlotBox& box = boxes_[static_cast<std::size_t>(row) * columns_ + column];
    if (box.left > box.right) {
        box = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        return;
    }
    box = {std::min({box.left, x0, x1}), std::min({box.top, y0, y1}), std::max({box.right, x0, x1}),
           std::max({box.bottom, y0, y1})};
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
    const auto at = [&](double t) { return PlotPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    const PlotPoint from = at(enter);
    const PlotPoint to = at(leave);
    // Column by column, then row by row within each column's slab.
    const int first = CellOf(std::min(from.x, to.x), plot_.left, cell_, columns_);
    const int last = CellOf(std::max(from.x, to.x), plot_.left, cell_, columns_);
    for (int column = first; column <= last; ++column) {
        double slabEnter = enter;
        double slabLeave = leave;
        const double left = column == 0 ? -INFINITY : plot_.left + column * cell_;
        const double right = column == columns_ - 1 ? INFINITY : plot_.left + (column + 1) * cell_;
        if (!ClipAxis(a.x, b.x, left, right, slabEnter, slabLeave))
            continue;
        const PlotPoint p = at(slabEnter);
        const PlotPoint q = at(slabLeave);
        const int top = CellOf(std::min(p.y, q.y), plot_.top, cell_, rows_);
        const int bottom = CellOf(std::max(p.y, q.y), plot_.top, cell_, rows_);
        for (int row = top; row <= bottom; ++row) {
            double cellEnter = slabEnter;
            double cellLeave = slabLeave;
            const double upper = row == 0 ? -INFINITY : plot_.top + row * cell_;
            const double lower = row == rows_ - 1 ? INFINITY : plot_.top + (row + 1) * cell_;
            if (!ClipAxis(a.y, b.y, upper, lower, cellEnter, cellLeave))
                continue;
            const PlotPoint u = at(cellEnter);
            const PlotPoint v = at(cellLeave);
            Extend(column, row, u.x, u.y, v.x, v.y);
        }
    }
}

bool CurveCells::Meets(const PlotBox& box) const
{
    const PlotBox grown = Grown(box, reach_);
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
            if (part.left <= part.right && Overlap(part, grown))
                return true;
        }
    return false;
}

bool PlotOccupancy::Free(const PlotBox& box, double clearance) const
{
    const PlotBox grown = Grown(box, clearance);
    return std::none_of(curves_.begin(), curves_.end(), [&](const CurveCells* curve) { return curve->Meets(grown); }) &&
           std::none_of(boxes_.begin(), boxes_.end(), [&](const PlotBox& other) { return Overlap(other, grown); }) &&
           std::none_of(leaders_.begin(), leaders_.end(),
                        [&](const auto& leader) { return LineMeets(grown, leader.first, leader.second); });
}

bool PlotOccupancy::Clear(PlotPoint a, PlotPoint b) const
{
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const PlotBox& box) { return LineMeets(box, a, b); });
}
