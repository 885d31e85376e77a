#pragma once
// The exact test of whether a box touches a curve, line by line: the
// reference the tests hold the charts' placements to.

#include <cmath>
#include <vector>

#include "core/plot_occupancy.h"

// Whether the line from `a` to `b` (a point where they are equal) touches
// `box`, its edges included. False when an end is not finite: the curve
// breaks there.
inline bool Touches(const PlotBox& box, PlotPoint a, PlotPoint b)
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

// Whether any line of the polylines `curves` touches `box`.
inline bool Covers(const PlotBox& box, const std::vector<std::vector<PlotPoint>>& curves)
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
