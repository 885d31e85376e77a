#pragma once
// Measured points drawn on a chart: each curve of a data set its points as
// markers without a line, in its colour, named in the legend and read by
// the readout. They lie with the kept curves, below the series. The chart
// composes them.

#include <qcustomplot.h>

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

#include "chart/curve_readout.h"

class MeasuredMarkers {
public:
    explicit MeasuredMarkers(QCustomPlot& plot) : plot_(plot) {}

    // A curve of data set `set` named `name`: `points` as markers of
    // `shape` in `color`, whose values the readout calls `quantity`.
    void Add(int set, const QString& name, const QColor& color, QCPScatterStyle::ScatterShape shape,
             const CurveQuantity& quantity, const std::vector<QPointF>& points);
    // Removes every curve of data set `set`.
    void Remove(int set);
    bool Empty() const { return curves_.empty(); }
    int Count() const { return static_cast<int>(curves_.size()); }
    // The curves in the order added.
    std::vector<ReadCurve> Curves() const;

private:
    struct Curve {
        QCPGraph* graph;
        CurveQuantity quantity;
        int set;
    };

    QCustomPlot& plot_;
    std::vector<Curve> curves_;
};
