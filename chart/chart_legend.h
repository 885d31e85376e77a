#pragma once
// The legend of a chart's plot, placed where it covers no curve shown and no
// text: in a corner of the plot, else in a row of its own below it, at the
// right; the curves whose samples it lists; and below them the texts that
// found no free place in the plot. Part of the chart class, inside which
// the drawing library stays.

#include <QColor>
#include <QPen>
#include <QString>

#include <cstddef>
#include <optional>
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

    // Back in the plot (top right) while it stands below it, so that the
    // plot is judged at its size with the legend in it.
    void ComeIn();
    // Places the legend, while it shows, clear of what `taken` holds, the
    // plot laid out with it in the plot; true when it moved.
    bool Place(const PlotOccupancy& taken);
    // Where it stands in the plot; none while hidden or outside.
    std::optional<PlotBox> Box() const;
    // Texts listed below the curves, each after a sample of its colour: a
    // line for a slope line's label, a patch for a region's name. True when
    // they changed.
    struct Text {
        QString text;
        QColor color;
        bool line;
        bool operator==(const Text&) const = default;
    };
    bool List(const std::vector<Text>& texts);
    const std::vector<Text>& Listed() const { return texts_; }
    bool Listing() const { return !texts_.empty(); }
    // Where it stands, in the plot or below it.
    LegendPlace Where() const { return place_; }
    void Put(LegendPlace place);

private:
    QCustomPlot& plot_;
    std::vector<Text> texts_;
    std::vector<QCPAbstractLegendItem*> textItems_;
    LegendPlace place_ = LegendPlace::TopRight;
    QCPLayoutGrid* outsideRow_ = nullptr;  // while the legend stands below the plot
};
