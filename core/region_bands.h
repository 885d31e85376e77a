#pragma once
// The carriers' regions along the 1000/T axis as bands: each run of
// neighbouring points in one region makes a band, which meets the next one
// halfway between their outer points. A run's points come in one after
// the other, so the bands grow at one end.

#include <vector>

#include "core/energy_levels.h"

struct RegionPoint {
    double x;  // 1000/T, or T on a chart against T
    CarrierRegion region;
};

struct RegionBand {
    CarrierRegion region;
    double from;  // lower 1000/T
    double to;
};

class RegionBands {
public:
    // A point beyond the points so far, below or above them in x; one in
    // between is not taken.
    void Add(RegionPoint point);
    void Clear() { bands_.clear(); }
    // In ascending x.
    const std::vector<RegionBand>& Bands() const { return bands_; }

private:
    std::vector<RegionBand> bands_;
};
