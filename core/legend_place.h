#pragma once
// Where a chart's legend stands: in a corner of the plot where it covers no
// point or line of any curve shown, else outside the plot. Pixels, y down.

#include <vector>

#include "core/plot_occupancy.h"

enum class LegendPlace { TopRight, TopLeft, BottomRight, BottomLeft, Outside };

// The box a legend of `width` × `height` takes in `corner` of `plot`, `inset`
// pixels in from both of the corner's edges.
PlotBox LegendBox(const PlotBox& plot, double width, double height, double inset, LegendPlace corner);

// The first corner, `current` before the others in the order of
// LegendPlace, whose box of `width` × `height`, grown by `clearance` on
// every side, is free in `taken`; Outside when none is. The legend's rule,
// which notes follow too.
LegendPlace ChooseLegendPlace(const PlotBox& plot, double width, double height, double inset, double clearance,
                              const PlotOccupancy& taken, LegendPlace current);
