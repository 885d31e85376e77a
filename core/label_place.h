#pragma once
// Where the labels in a chart's plot stand, clear of what `taken` holds
// (the curves, the legend, the note and the labels placed before): a slope
// line's label beside its line, a region's name down its band. Pixels, y
// down.

#include <optional>

#include "core/plot_occupancy.h"

struct LabelPlace {
    PlotBox box;
    // The point of the line the label names; a leader joins them where the
    // label stands apart from it.
    PlotPoint anchor;
    bool leader;
};

// Where a leader from `box` to `anchor` starts: the box's point nearest to
// the anchor.
PlotPoint LeaderStart(const PlotBox& box, PlotPoint anchor);

// A label of `width` × `height` for the line from `a` to `b`: beside the
// line (above, below, at a corner or beside a point along it, the middle
// first),
// else at the free place in the plot nearest to the line's middle with a
// leader that crosses no other box (none where the line misses the plot);
// `current` first while it is still free. None where the plot has no free
// place.
std::optional<LabelPlace> PlaceLineLabel(const PlotBox& plot, PlotPoint a, PlotPoint b, double width, double height,
                                         double clearance, const PlotOccupancy& taken,
                                         const std::optional<LabelPlace>& current);

// A region's name written down its band from `left` to `right`, `length`
// long and `thickness` across: centred in the band, as high as it is free,
// `inset` below the plot's top at the highest; none where the band is
// narrower than the name or no height is free.
std::optional<PlotBox> PlaceBandName(const PlotBox& plot, double left, double right, double length, double thickness,
                                     double inset, double clearance, const PlotOccupancy& taken);
