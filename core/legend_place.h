#pragma once
// Where a chart's legend stands: in a corner of the plot where it covers no
// point or line of any curve shown, else outside the plot. Pixels, y down.

#include <vector>

#include "core/plot_occupancy.h"

enum class LegendPlace { TopRight, TopLeft, BottomRight, BottomLeft, Outside };

// The box a legend of `width` × `height` takes in `corner` of `plot`, `inset`
// pixels in from both of the corner's edges.
PlotBox LegendBox(const PlotBox& plot, double width, double height, double inset, LegendPlace corner);

// Whether the line from `a` to `b` (a point where they are equal) touches
// `box`, its edges included. False when an end is not finite: the curve
// breaks there.
bool Touches(const PlotBox& box, PlotPoint a, PlotPoint b);

// Whether any line of the polylines `curves` touches `box`.
bool Covers(const PlotBox& box, const std::vector<std::vector<PlotPoint>>& curves);

// The first corner, `current` before the others in the order of
// LegendPlace, whose box of `width` × `height`, grown by `clearance` on
// every side, is free in `taken`; Outside when none is. The legend's rule,
// which notes follow too.
LegendPlace ChooseLegendPlace(const PlotBox& plot, double width, double height, double inset, double clearance,
                              const PlotOccupancy& taken, LegendPlace current);
