#include "chart/slope_lines.h"

#include <qcustomplot.h>

#include <algorithm>

SlopeLines::SlopeLines(QCustomPlot& plot) : plot_(plot)
{
    // Above the curves they are fitted to.
    plot_.addLayer(Layer(), plot_.layer(QStringLiteral("main")), QCustomPlot::limAbove);
    layer_ = plot_.layer(Layer());
}

void SlopeLines::Fit(const std::vector<SlopeCurve>& curves, double from, double to)
{
    Clear();
    const double lower = std::min(from, to);
    const double upper = std::max(from, to);
    for (const SlopeCurve& curve : curves) {
        const std::optional<ArrheniusLine> fit = FitArrhenius(curve.points, lower, upper);
        if (!fit)
            continue;
        const QColor color = curve.color.darker(130);
        auto* line = new QCPItemLine(&plot_);
        line->setLayer(layer_);
        line->start->setCoords(lower, ArrheniusValue(*fit, lower));
        line->end->setCoords(upper, ArrheniusValue(*fit, upper));
        line->setPen(QPen(color, 2, Qt::DashLine));
        items_.push_back(line);

        const QString label = QString::fromStdString(ActivationLabel(fit->energy));
        // Lines of curves that lie together get their labels apart: above
        // and below the line by turns, each pair nearer the range's start.
        const int place = static_cast<int>(labels_.size());
        const bool above = place % 2 == 0;
        const double x = lower + (upper - lower) * 0.5 / (1 + place / 2);
        auto* text = new QCPItemText(&plot_);
        text->setLayer(layer_);
        text->position->setCoords(x, ArrheniusValue(*fit, x));
        text->setPositionAlignment((above ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignHCenter);
        text->setPadding(above ? QMargins(2, 0, 2, 6) : QMargins(2, 6, 2, 0));
        text->setBrush(QColor(255, 255, 255, 200));
        text->setFont(plot_.xAxis->tickLabelFont());
        text->setColor(color);
        text->setText(label);
        items_.push_back(text);
        labels_.append(label);
    }
}

void SlopeLines::Clear()
{
    for (QCPAbstractItem* item : items_)
        plot_.removeItem(item);
    items_.clear();
    labels_.clear();
}

QStringList SlopeLines::Labels() const
{
    return labels_;
}
