#pragma once
// The carriers' three regions shaded on the carrier chart while shown: each
// point's region by the run's parameters, the bands following the run as it
// grows, drawn at most once per display frame.

#include <QTimer>

#include "core/exact_neutrality.h"
#include "core/region_bands.h"

class TChart;

class RegionMarks {
public:
    explicit RegionMarks(TChart& chart);

    // A new run with `params` whose model counts with `statistics`: no
    // bands yet.
    void Start(const ModelParameters& params, Statistics statistics);
    void AddPoint(const SweepPoint& point);
    void SetShown(bool shown);
    bool Shown() const { return shown_; }

private:
    void Draw();

    TChart& chart_;
    ModelParameters params_{};
    Statistics statistics_ = Statistics::Boltzmann;
    RegionBands bands_;
    bool shown_ = false;
    QTimer redraw_;  // draws the bands that have grown at the next frame
};
