#pragma once
// Sizes and boxes of a plot's parts before they are drawn.

#include <qcustomplot.h>

#include <QFontMetricsF>

#include "core/plot_occupancy.h"

// The size a text item takes with its padding, unrotated.
inline QSizeF TextSize(const QCPItemText& text)
{
    const QRectF bounds = QFontMetricsF(text.font()).boundingRect(QRectF(), Qt::TextDontClip, text.text());
    const QMargins padding = text.padding();
    return {bounds.width() + padding.left() + padding.right(), bounds.height() + padding.top() + padding.bottom()};
}

inline PlotBox BoxOf(const QRect& rect)
{
    return {double(rect.left()), double(rect.top()), double(rect.left() + rect.width()),
            double(rect.top() + rect.height())};
}

// Lays the plot's parts out as the next drawing will.
inline void LayOut(QCustomPlot& plot)
{
    for (auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
        plot.plotLayout()->update(phase);
}
