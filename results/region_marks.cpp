/*
 * Shades the carrier chart with one band per stretch of points in the same carrier region. Each
 * point is classified by LevelsAt with the run's parameters and statistics and added to
 * RegionBands at its chart x. Draw hands the bands to the chart. AddPoint only arms a single-shot
 * timer, so points arriving within one frame interval share one redraw, while Start and SetShown
 * draw at once.
 */
#include "results/region_marks.h"

#include "controls/frame_interval.h"
#include "core/energy_levels.h"
#include "chart/chart.h"
#include "chart/chart_bands.h"

namespace {

// Light enough for the curves and the grid to read through.
QColor RegionColor(CarrierRegion region)
{
    switch (region) {
    case CarrierRegion::FreezeOut:
        return QColor(86, 180, 233, 50);  // sky blue
    case CarrierRegion::Saturation:
        return QColor(0, 158, 115, 40);  // bluish green
    case CarrierRegion::Intrinsic:
        break;
    }
    // Intrinsic, and any value the switch does not list, fall through to orange.
    return QColor(230, 159, 0, 55);  // orange
}

}  // namespace

RegionMarks::RegionMarks(TChart& chart) : chart_(chart)
{
    redraw_.setSingleShot(true);
    QObject::connect(&redraw_, &QTimer::timeout, [this] { Draw(); });
}

void RegionMarks::Start(const ModelParameters& params, Statistics statistics)
{
    params_ = params;
    statistics_ = statistics;
    bands_.Clear();
    Draw();
}

void RegionMarks::AddPoint(const SweepPoint& point)
{
    bands_.Add({chart_.XOf(point.T), LevelsAt(params_, statistics_, point).region});
    if (shown_ && !redraw_.isActive())
        redraw_.start(std::chrono::duration_cast<std::chrono::milliseconds>(FrameInterval(chart_)));
}

void RegionMarks::SetShown(bool shown)
{
    shown_ = shown;
    Draw();
}

void RegionMarks::Draw()
{
    // Stopping the timer keeps a pending redraw from repeating one that Start or SetShown has just
    // done.
    redraw_.stop();
    std::vector<ChartBand> bands;
    if (shown_)
        for (const RegionBand& band : bands_.Bands())
            bands.push_back({band.from, band.to, RegionColor(band.region),
                             QString::fromStdString(RegionName(band.region))});
    chart_.SetBands(bands);
}
