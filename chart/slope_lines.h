#pragma once
// The slope tool's lines over a chart with a logarithmic left axis: for each
// curve, the least-squares line of ln(value) against 1/T through its points
// in a range of 1000/T, drawn across the range and labelled with its
// activation energy, the range fitted and the number of points; on a chart
// against T, the line of ln(value) against ln T labelled with its exponent. Each line
// belongs to its curve and goes with it. The labels stand beside their
// lines where free, else apart with a leader. The chart composes them.

#include <QColor>
#include <QLineF>
#include <QStringList>

#include <optional>
#include <vector>

#include "chart/unplaced_text.h"
#include "core/activation_fit.h"
#include "core/label_place.h"

class QCustomPlot;
class QCPGraph;
class QCPItemLine;
class QCPItemText;
class QCPLayer;

struct SlopeCurve {
    const QCPGraph* graph;
    std::vector<CurvePoint> points;
    QColor color;
};

class SlopeLines {
public:
    SlopeLines(QCustomPlot& plot, SlopeKind kind);

    // The plot layer the lines and their labels lie on.
    static QString Layer() { return QStringLiteral("slopes"); }

    // Replaces the lines by those of `curves` over x in [from, to]; a curve
    // with fewer than two points there gets none.
    void Fit(const std::vector<SlopeCurve>& curves, double from, double to);
    void Clear();
    // Removes the lines of the curves not in `curves`; true when any went.
    bool KeepOnly(const std::vector<const QCPGraph*>& curves);
    // The labels drawn, in the order of the curves.
    QStringList Labels() const;
    // The lines drawn, from the lower end of x to the upper, in plot
    // coordinates.
    std::vector<QLineF> Segments() const;

    // The lines' pixels, as curves the labels and the legend keep clear of.
    std::vector<CurveCells> Cells(const PlotBox& plot) const;
    // Places each label clear of `taken`, each then taken too; the labels
    // with no free place are hidden and returned with their colours, for
    // the legend. True in `moved` when a label moved.
    std::vector<UnplacedText> Place(const PlotBox& plot, double clearance, PlotOccupancy& taken, bool& moved);
    // Where the labels stand on the screen, those shown.
    std::vector<PlotBox> Areas() const;

private:
    struct Line {
        const QCPGraph* graph;
        QCPItemLine* line;
        QCPItemText* label;
        QCPItemLine* leader;
        std::optional<LabelPlace> place;
        QLineF placedAt;  // the line's pixels when its label was placed
    };
    void Delete(const Line& line);

    QCustomPlot& plot_;
    SlopeKind kind_;
    QCPLayer* layer_;
    std::vector<Line> lines_;
};
