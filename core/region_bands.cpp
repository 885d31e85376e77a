#include "core/region_bands.h"

std::vector<RegionBand> RegionBands(const std::vector<RegionPoint>& points)
{
    std::vector<RegionBand> bands;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RegionPoint& point = points[i];
        if (!bands.empty() && bands.back().region == point.region) {
            bands.back().to = point.x;
            continue;
        }
        if (bands.empty()) {
            bands.push_back({point.region, point.x, point.x});
            continue;
        }
        const double boundary = (points[i - 1].x + point.x) * 0.5;
        bands.back().to = boundary;
        bands.push_back({point.region, boundary, point.x});
    }
    return bands;
}
