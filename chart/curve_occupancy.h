#pragma once
// The pixels a chart's curves take, for placing its legend, note and labels:
// each curve's cells computed when it first shows in a view and kept while
// the view stays, a growing curve adding its new points alone, so that a
// frame costs what changed since the last. The cells of the two plot sizes
// seen last are kept: the plot shrinks while the legend or the note stands
// below it, and is judged at its size with them in it. The chart composes
// it.

#include <QRect>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "core/plot_occupancy.h"

class QCPGraph;

class CurveOccupancy {
public:
    // The cells of each of `curves` as the axes show them now in `plot`.
    std::vector<const CurveCells*> Of(const std::vector<const QCPGraph*>& curves, const QRect& plot);
    // Forgets every curve's cells, as curves are removed.
    void Reset() { entries_.clear(); }

private:
    struct Entry {
        CurveCells cells;
        // What the cells were computed for.
        double xLower, xUpper, yLower, yUpper;
        double reach;
        int count;
        double firstKey, lastKey;
    };
    using Key = std::pair<const QCPGraph*, std::array<int, 4>>;
    static Key KeyOf(const QCPGraph& graph, const QRect& plot);
    const CurveCells& Update(const QCPGraph& graph, const QRect& plot);

    std::map<Key, Entry> entries_;
    std::vector<QRect> recentPlots_;  // the last two, newest last
};
