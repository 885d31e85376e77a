#pragma once
// The slope tool's lines over a chart with a logarithmic left axis: for each
// curve, the least-squares line of ln(value) against 1/T through its points
// in a range of 1000/T, drawn across the range and labelled with its
// activation energy. The chart composes them.

#include <QColor>
#include <QStringList>

#include <vector>

#include "core/activation_fit.h"

class QCustomPlot;
class QCPAbstractItem;
class QCPLayer;

struct SlopeCurve {
    std::vector<CurvePoint> points;
    QColor color;
};

class SlopeLines {
public:
    explicit SlopeLines(QCustomPlot& plot);

    // The plot layer the lines and their labels lie on.
    static QString Layer() { return QStringLiteral("slopes"); }

    // Replaces the lines by those of `curves` over x in [from, to]; a curve
    // with fewer than two points there gets none.
    void Fit(const std::vector<SlopeCurve>& curves, double from, double to);
    void Clear();
    // The labels drawn, in the order of the curves.
    QStringList Labels() const;

private:
    QCustomPlot& plot_;
    QCPLayer* layer_;
    std::vector<QCPAbstractItem*> items_;
    QStringList labels_;
};
