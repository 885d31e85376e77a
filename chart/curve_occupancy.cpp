/*
 * Caches, for each curve and plot rectangle, the grid cells its drawing covers, so that placement
 * can test overlap without walking every point on each frame. Of records the plot rectangle among
 * the two most recent, gets each curve's cells through Update, then drops entries for curves no
 * longer passed or rectangles no longer recent. Update returns an entry unchanged when the axis
 * ranges, reach, point count and end keys all match. When only new points were added at either end
 * of an unchanged view, it adds just those points; otherwise it rebuilds the cells from every
 * point. The returned pointers point into map nodes, so they stay valid until their entry is
 * erased.
 */
#include "chart/curve_occupancy.h"

#include <qcustomplot.h>

#include <algorithm>

#include "chart/plot_geometry.h"

namespace {

// Pixels a curve's cells span.
constexpr double cellSize = 8;

// How far a curve's drawing reaches either side of its points' line.
double Reach(const QCPGraph& graph)
{
    // Half the drawn width: half the pen for lines, and for markers alone half of scatter size
    // plus pen; pen 2 with markers of size 6 gives (6 + 2) / 2 = 4.
    const double line = graph.pen().widthF();
    return (graph.lineStyle() == QCPGraph::lsNone ? graph.scatterStyle().size() + line : line) / 2;
}

PlotPoint Pixel(const QCPGraph& graph, const QCPGraphData& point)
{
    return {graph.keyAxis()->coordToPixel(point.key), graph.valueAxis()->coordToPixel(point.value)};
}

// Adds the points from `first` to `last` (indices, inclusive): each apart
// where the curve is drawn as markers, else the lines between them.
void AddPoints(const QCPGraph& graph, int first, int last, CurveCells& cells)
{
    // With lines, the first index of a range enters as a lone point and each later one as a
    // segment from its predecessor. A range therefore includes the old end point, so the segment
    // that joins old and new points is added.
    const auto data = graph.data();
    const bool markers = graph.lineStyle() == QCPGraph::lsNone;
    for (int i = first; i <= last; ++i) {
        const PlotPoint point = Pixel(graph, *data->at(i));

        if (markers || i == first)
            cells.AddLine(point, point);
        else
            cells.AddLine(Pixel(graph, *data->at(i - 1)), point);
    }
}

}  // namespace

// A rectangle already among the recent two keeps its position and is not moved to newest.
std::vector<const CurveCells*> CurveOccupancy::Of(const std::vector<const QCPGraph*>& curves, const QRect& plot)
{
    if (std::find(recentPlots_.begin(), recentPlots_.end(), plot) == recentPlots_.end()) {
        recentPlots_.push_back(plot);
        if (recentPlots_.size() > 2)
            recentPlots_.erase(recentPlots_.begin());
    }
    std::vector<const CurveCells*> cells;
    for (const QCPGraph* graph : curves)
        cells.push_back(&Update(*graph, plot));
    // Runs after the cells are collected, and it erases only entries of curves not passed, so none
    // of the returned pointers is erased here.
    std::erase_if(entries_, [&](const auto& entry) {
        const auto& [graph, box] = entry.first;
        const QRect seen(box[0], box[1], box[2], box[3]);
        return std::find(curves.begin(), curves.end(), graph) == curves.end() ||
               std::find(recentPlots_.begin(), recentPlots_.end(), seen) == recentPlots_.end();
    });
    return cells;
}

// Left, top, width and height, so the map orders entries by graph pointer and then by rectangle.
CurveOccupancy::Key CurveOccupancy::KeyOf(const QCPGraph& graph, const QRect& plot)
{
    return {&graph, {plot.left(), plot.top(), plot.width(), plot.height()}};
}

const CurveCells& CurveOccupancy::Update(const QCPGraph& graph, const QRect& plot)
{
    const QCPRange x = graph.keyAxis()->range();
    const QCPRange y = graph.valueAxis()->range();
    const double reach = Reach(graph);
    const auto data = graph.data();
    const int count = data->size();
    // An empty curve records 0 for both end keys, so gaining its first points fails the growth
    // test below and rebuilds.
    const double firstKey = count ? data->constBegin()->key : 0;
    const double lastKey = count ? (data->constEnd() - 1)->key : 0;
    const Key key = KeyOf(graph, plot);
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        Entry& entry = found->second;
        const bool sameView = entry.xLower == x.lower && entry.xUpper == x.upper && entry.yLower == y.lower &&
                              entry.yUpper == y.upper && entry.reach == reach;
        if (sameView && entry.count == count && entry.firstKey == firstKey && entry.lastKey == lastKey)
            return entry.cells;
        // A curve grown at its ends (a run's new points) adds those alone.
        if (sameView && entry.count > 0 && count > entry.count) {
            // Points keyed before the old first key and after the old last key; when these account
            // for the whole growth, nothing changed inside. Example: 5 points grow to 8, with 1
            // before and 2 after, so ranges 0..1 and 5..7 are added.
            const int before = static_cast<int>(data->findBegin(entry.firstKey, false) - data->constBegin());
            const int after = static_cast<int>(data->constEnd() - data->findEnd(entry.lastKey, false));
            if (before + after == count - entry.count) {
                if (before > 0)
                    AddPoints(graph, 0, before, entry.cells);
                if (after > 0)
                    AddPoints(graph, count - after - 1, count - 1, entry.cells);
                entry.count = count;
                entry.firstKey = firstKey;
                entry.lastKey = lastKey;
                return entry.cells;
            }
        }
        // Any other change (new ranges, reach, or points changed inside) discards the cells and
        // rebuilds, since the cell grid itself depends on plot box and reach.
        entries_.erase(found);
    }
    Entry entry{CurveCells(BoxOf(plot), cellSize, reach), x.lower, x.upper, y.lower, y.upper, reach, count, firstKey,
                lastKey};
    if (count > 0)
        AddPoints(graph, 0, count - 1, entry.cells);
    return entries_.emplace(key, std::move(entry)).first->second.cells;
}
