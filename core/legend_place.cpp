/*
 * Puts a chart's legend in one corner of the plot, inset from both edges. ChooseLegendPlace keeps
 * the current corner while it still fits and is free, else tries the corners top right, top left,
 * bottom right, bottom left, and gives Outside when none is free.
 */
#include "core/legend_place.h"

PlotBox LegendBox(const PlotBox& plot, double width, double height, double inset, LegendPlace corner)
{
    const bool right = corner == LegendPlace::TopRight || corner == LegendPlace::BottomRight;
    const bool top = corner == LegendPlace::TopRight || corner == LegendPlace::TopLeft;
    const double left = right ? plot.right - inset - width : plot.left + inset;
    const double upper = top ? plot.top + inset : plot.bottom - inset - height;
    return {left, upper, left + width, upper + height};
}

LegendPlace ChooseLegendPlace(const PlotBox& plot, double width, double height, double inset, double clearance,
                              const PlotOccupancy& taken, LegendPlace current)
{
    const auto free = [&](LegendPlace corner) {
        const PlotBox box = LegendBox(plot, width, height, inset, corner);
        // A legend larger than the plot less its insets sticks out in every corner and gets
        // Outside.
        if (box.left < plot.left || box.right > plot.right || box.top < plot.top || box.bottom > plot.bottom)
            return false;
        return taken.Free(box, clearance);
    };
    // Outside is never kept as it stands: each call tries the corners again, so the legend returns
    // to the plot once space frees up.
    if (current != LegendPlace::Outside && free(current))
        return current;
    for (LegendPlace corner :
         {LegendPlace::TopRight, LegendPlace::TopLeft, LegendPlace::BottomRight, LegendPlace::BottomLeft})
        if (free(corner))
            return corner;
    return LegendPlace::Outside;
}
