#pragma once
// The legend of a chart's plot, placed where it covers no curve shown: in a
// corner of the plot, else in a row of its own below it, at the right; and
// the curves whose samples it lists. Part of the chart class, inside which
// the drawing library stays.

#include <vector>

#include "core/legend_place.h"

class QCustomPlot;
class QCPGraph;
class QCPItemText;
class QCPLayoutGrid;

// A new curve of `plot` whose line sample in the legend is solid and 2
// pixels wide, so that its colour reads.
QCPGraph* AddCurve(QCustomPlot& plot);

class ChartLegend {
public:
    // Styles the legend of `plot`, hidden.
    explicit ChartLegend(QCustomPlot& plot);

    // A text in the plot the legend stays clear of while it shows, as of
    // a curve.
    void KeepClearOf(const QCPItemText& text);
    // Places the legend, while it shows, clear of `curves` (their lines, or
    // their markers where they have no line) and the texts as the axes show
    // them now; true when it moved.
    bool Place(const std::vector<const QCPGraph*>& curves);
    // Where it stands, in the plot or below it.
    LegendPlace Where() const { return place_; }
    void Put(LegendPlace place);

private:
    QCustomPlot& plot_;
    std::vector<const QCPItemText*> texts_;
    LegendPlace place_ = LegendPlace::TopRight;
    QCPLayoutGrid* outsideRow_ = nullptr;  // while the legend stands below the plot
};
