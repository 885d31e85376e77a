#pragma once
// The legend of a chart's plot, placed where it covers no curve shown: in a
// corner of the plot, else in a row of its own below it, at the right; and
// the curves whose samples it lists. Part of the chart class, inside which
// the drawing library stays.

#include <QPen>

#include <cstddef>
#include <vector>

#include <qcustomplot.h>

#include "core/legend_place.h"

// A new curve of `plot` whose sample in the legend is its line, at least 2
// pixels wide so that its colour reads, with its dashes and its sign.
QCPGraph* AddCurve(QCustomPlot& plot);
// Gives a curve of AddCurve a sign: `shape` drawn on its line at even
// distances along it, sized with its pen, so that curves of one colour or
// one grey still differ.
void SetCurveSign(QCPGraph& curve, QCPScatterStyle::ScatterShape shape);
// `pen` as the curve of `index` in a run's series draws it where its look
// alone must tell it: the first solid, the others dashed.
QPen SeriesPen(QPen pen, std::size_t index);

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
