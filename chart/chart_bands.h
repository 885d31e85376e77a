#pragma once
// Shaded vertical bands behind a chart's curves, each across a range of x
// with its name at the top of the plot. The chart composes them.

#include <QColor>
#include <QString>

#include <vector>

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

private:
    QCustomPlot& plot_;
    QCPLayer* layer_;
    std::vector<QCPItemRect*> rects_;
    std::vector<QCPItemText*> names_;
};
