#include "core/legend_place.h"

#include <cmath>

PlotBox LegendBox(const PlotBox& plot, double width, double height, double inset, LegendPlace corner)
{
    const bool right = corner == LegendPlace::TopRight || corner == LegendPlace::BottomRight;
    const bool top = corner == LegendPlace::TopRight || corner == LegendPlace::TopLeft;
    const double left = right ? plot.right - inset - width : plot.left + inset;
    const double upper = top ? plot.top + inset : plot.bottom - inset - height;
    return {left, upper, left + width, upper + height};
}

bool Touches(const PlotBox& box, PlotPoint a, PlotPoint b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return false;
    // Liang–Barsky: the part of a + t (b - a), t in [0, 1], within each of
    // the box's four half-planes.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0;
    double leave = 1;
    const auto within = [&](double direction, double room) {
        // room: how far a lies inside the edge; direction: how fast the
        // line leaves it.
        if (direction == 0)
            return room >= 0;
        const double t = room / direction;
        if (direction > 0)
            leave = std::fmin(leave, t);
        else
            enter = std::fmax(enter, t);
        return enter <= leave;
    };
    return within(-dx, a.x - box.left) && within(dx, box.right - a.x) && within(-dy, a.y - box.top) &&
           within(dy, box.bottom - a.y);
}

bool Covers(const PlotBox& box, const std::vector<std::vector<PlotPoint>>& curves)
{
    for (const std::vector<PlotPoint>& curve : curves) {
        if (curve.size() == 1 && Touches(box, curve.front(), curve.front()))
            return true;
        for (std::size_t i = 1; i < curve.size(); ++i)
            if (Touches(box, curve[i - 1], curve[i]))
                return true;
    }
    return false;
}

LegendPlace ChooseLegendPlace(const PlotBox& plot, double width, double height, double inset, double clearance,
                              const PlotOccupancy& taken, LegendPlace current)
{
    const auto free = [&](LegendPlace corner) {
        const PlotBox box = LegendBox(plot, width, height, inset, corner);
        if (box.left < plot.left || box.right > plot.right || box.top < plot.top || box.bottom > plot.bottom)
            return false;
        return taken.Free(box, clearance);
    };
    if (current != LegendPlace::Outside && free(current))
        return current;
    for (LegendPlace corner :
         {LegendPlace::TopRight, LegendPlace::TopLeft, LegendPlace::BottomRight, LegendPlace::BottomLeft})
        if (free(corner))
            return corner;
    return LegendPlace::Outside;
}
