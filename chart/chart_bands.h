#pragma once
// Shaded vertical bands behind a chart's curves, each across a range of x
// with its name written down it where the band is wide enough and a height
// is free of curves and other texts; the chart lists the others in the
// legend. The chart composes them.

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

#include "chart/unplaced_text.h"
#include "core/plot_occupancy.h"

class QCustomPlot;
class QCPItemRect;
class QCPItemText;
class QCPLayer;

struct ChartBand {
    double from;
    double to;
    QColor color;
    QString name;
};

class ChartBands {
public:
    explicit ChartBands(QCustomPlot& plot);

    // The plot layer the bands lie on.
    static QString Layer() { return QStringLiteral("bands"); }

    // Replaces the bands drawn.
    void Show(const std::vector<ChartBand>& bands);
    // The names of the bands drawn, in their order.
    std::vector<QString> Names() const;

    // Places each name clear of `taken`, each then taken too; the names
    // with no place in their band are hidden and returned with their
    // bands' colours. True in `moved` when a name moved.
    std::vector<UnplacedText> Place(const PlotBox& plot, double clearance, PlotOccupancy& taken, bool& moved);
    // Where the names stand on the screen, those shown.
    std::vector<PlotBox> Areas() const;

private:
    QCustomPlot& plot_;
    QCPLayer* layer_;
    std::vector<QCPItemRect*> rects_;
    std::vector<QCPItemText*> names_;
    std::vector<ChartBand> bands_;
    std::vector<std::optional<PlotBox>> places_;
};
