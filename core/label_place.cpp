/*
 * Places line labels and band names inside a chart's plot so that none overlaps what a
 * PlotOccupancy already holds. PlaceLineLabel clips its line to the plot, keeps the current place
 * while it stays free, then tries eight places around points along the line from the middle
 * outward, and at last a grid search for the free place nearest the middle with a leader.
 * PlaceBandName walks a vertical name down the middle of its band. The caller adds each placed box
 * to the occupancy before placing the next label.
 */
#include "core/label_place.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixels between a label and the point it names when beside its line.
constexpr double gap = 4;

bool Inside(const PlotBox& box, const PlotBox& plot)
{
    // Edges touching the plot's edges count as inside.
    return box.left >= plot.left && box.right <= plot.right && box.top >= plot.top && box.bottom <= plot.bottom;
}

// The box of `width` × `height` centred on `centre`, moved into the plot
// where it sticks out.
PlotBox BoxAround(PlotPoint centre, double width, double height, const PlotBox& plot)
{
    // The std::max keeps clamp's lower bound at or below its upper one when the label is wider
    // than the plot; such a box starts at the plot's left edge and sticks out to the right.
    const double left = std::clamp(centre.x - width / 2, plot.left, std::max(plot.left, plot.right - width));
    const double top = std::clamp(centre.y - height / 2, plot.top, std::max(plot.top, plot.bottom - height));
    return {left, top, left + width, top + height};
}

// The line's part within the plot; none where it misses the plot.
std::optional<std::pair<PlotPoint, PlotPoint>> WithinPlot(PlotPoint a, PlotPoint b, const PlotBox& plot)
{
    // Clips a to b by its fraction t, 0 at a and 1 at b, narrowed by each pair of edges in turn.
    double enter = 0;
    double leave = 1;
    const auto clip = [&](double from, double to, double low, double high) {
        const double d = to - from;
        // A line parallel to these edges lies wholly inside or wholly outside them.
        if (d == 0)
            return from >= low && from <= high;
        const double t0 = (low - from) / d;
        const double t1 = (high - from) / d;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        return enter <= leave;
    };
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
        !clip(a.x, b.x, plot.left, plot.right) || !clip(a.y, b.y, plot.top, plot.bottom))
        return std::nullopt;
    const auto at = [&](double t) { return PlotPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    return std::pair{at(enter), at(leave)};
}

}  // namespace

std::optional<LabelPlace> PlaceLineLabel(const PlotBox& plot, PlotPoint a, PlotPoint b, double width, double height,
                                         double clearance, const PlotOccupancy& taken,
                                         const std::optional<LabelPlace>& current)
{
    const auto free = [&](const PlotBox& box) { return Inside(box, plot) && taken.Free(box, clearance); };
    // Keeping a place that is still free stops labels from jumping between redraws.
    if (current && free(current->box))
        return current;
    const auto part = WithinPlot(a, b, plot);
    // A line that misses the plot is anchored at the plot's centre; from and to coincide, so every
    // t gives that point.
    const PlotPoint from = part ? part->first : PlotPoint{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    const PlotPoint to = part ? part->second : from;
    const auto along = [&](double t) { return PlotPoint{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)}; };

    // Beside the line, nearer its middle first: above or below it, at a
    // corner (beside a sloping line), right or left.
    const double apartX = width / 2 + gap + clearance;
    const double apartY = height / 2 + gap + clearance;
    // The middle first, then pairs ever farther from it on either side.
    for (double t : {0.5, 0.35, 0.65, 0.2, 0.8, 0.05, 0.95}) {
        const PlotPoint anchor = along(t);
        for (PlotPoint centre :
             {PlotPoint{anchor.x, anchor.y - apartY}, PlotPoint{anchor.x, anchor.y + apartY},
              PlotPoint{anchor.x + apartX, anchor.y + apartY}, PlotPoint{anchor.x - apartX, anchor.y - apartY},
              PlotPoint{anchor.x + apartX, anchor.y - apartY}, PlotPoint{anchor.x - apartX, anchor.y + apartY},
              PlotPoint{anchor.x + apartX, anchor.y}, PlotPoint{anchor.x - apartX, anchor.y}}) {
            const PlotBox box = BoxAround(centre, width, height, plot);
            if (free(box))
                return LabelPlace{box, anchor, false};
        }
    }
    // Else the free place nearest to the middle, on a grid of half a
    // label's height, with a leader to the middle.
    const PlotPoint middle = along(0.5);
    // At least 2 pixels, so a very small label still gives a grid of bounded size; a label 14 high
    // gives a step of 7.
    const double step = std::max(2.0, height / 2);
    std::vector<std::pair<double, PlotBox>> places;
    for (double top = plot.top; top + height <= plot.bottom; top += step)
        for (double left = plot.left; left + width <= plot.right; left += step) {
            const double dx = left + width / 2 - middle.x;
            const double dy = top + height / 2 - middle.y;
            places.push_back({dx * dx + dy * dy, {left, top, left + width, top + height}});
        }
    // Sorted by squared distance from the label's centre to the middle, nearest first.
    std::sort(places.begin(), places.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& [distance, box] : places)
        if (free(box) && (!part || taken.Clear(LeaderStart(box, middle), middle)))
            return LabelPlace{box, middle, part.has_value()};
    return std::nullopt;
}

PlotPoint LeaderStart(const PlotBox& box, PlotPoint anchor)
{
    // An anchor inside the box is returned as it is.
    return {std::clamp(anchor.x, box.left, box.right), std::clamp(anchor.y, box.top, box.bottom)};
}

std::optional<PlotBox> PlaceBandName(const PlotBox& plot, double left, double right, double length, double thickness,
                                     double inset, double clearance, const PlotOccupancy& taken)
{
    const double from = std::max(left, plot.left);
    const double to = std::min(right, plot.right);
    // The band is first clipped to the plot; a band narrower than the name's thickness gets no
    // name.
    if (to - from < thickness)
        return std::nullopt;
    const double middle = (from + to) / 2;
    // Tries top edges from the inset down in steps of half the thickness while the whole name
    // stays the inset above the bottom.
    for (double top = plot.top + inset; top + length <= plot.bottom - inset; top += thickness / 2) {
        const PlotBox box{middle - thickness / 2, top, middle + thickness / 2, top + length};
        if (taken.Free(box, clearance))
            return box;
    }
    return std::nullopt;
}
