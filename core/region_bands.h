#pragma once
// The carriers' regions along the 1000/T axis as bands: each run of
// neighbouring points in one region makes a band, which meets the next one
// halfway between their outer points.

#include <vector>

#include "core/energy_levels.h"

struct RegionPoint {
    double x;  // 1000/T
    CarrierRegion region;
};

struct RegionBand {
    CarrierRegion region;
    double from;  // lower 1000/T
    double to;
};

// The bands of `points`, given in ascending x, in ascending x.
std::vector<RegionBand> RegionBands(const std::vector<RegionPoint>& points);
