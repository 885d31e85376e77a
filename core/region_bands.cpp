/*
 * Grows the bands at their ends only. A point below the first band or above the last one stretches
 * that band when its region matches; otherwise the old end moves halfway towards the point and a
 * new band starts there.
 */
#include "core/region_bands.h"

void RegionBands::Add(RegionPoint point)
{
    if (bands_.empty()) {
        bands_.push_back({point.region, point.x, point.x});
        return;
    }
    const bool below = point.x < bands_.front().from;
    if (!below && !(point.x > bands_.back().to))
        return;
    // The band at the point's end, and that end.
    RegionBand& outer = below ? bands_.front() : bands_.back();
    double& end = below ? outer.from : outer.to;
    if (outer.region == point.region) {
        end = point.x;
        return;
    }
    // An end at 2 and a point at 3 give a boundary at 2.5.
    const double boundary = (end + point.x) * 0.5;
    end = boundary;
    if (below)
        bands_.insert(bands_.begin(), {point.region, point.x, boundary});
    else
        bands_.push_back({point.region, boundary, point.x});
}
