#pragma once
// A plot drawn larger by a factor: the fonts of its title, axes, legend and
// texts, the widths of its curves' and axes' pens, its markers and the
// legend's samples, all times the factor; factor 1 restores them as they
// were set.

#include <QFont>
#include <QPen>
#include <QSize>

#include <vector>

class QCustomPlot;

class PlotScale {
public:
    explicit PlotScale(QCustomPlot& plot) : plot_(plot) {}

    void Apply(double factor);
    double Factor() const { return factor_; }

private:
    // The plot as set, taken as the first factor other than 1 is applied.
    struct Base {
        std::vector<QFont> fonts;
        std::vector<double> penWidths;
        std::vector<double> markerSizes;
        QSize legendIcon;
    };
    Base Capture() const;
    void Set(const Base& base, double factor);

    QCustomPlot& plot_;
    double factor_ = 1;
    Base base_;
};
