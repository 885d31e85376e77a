#include "chart/plot_note.h"

#include <qcustomplot.h>

PlotNote::PlotNote(QCustomPlot& plot) : item_(new QCPItemText(&plot))
{
    item_->position->setType(QCPItemPosition::ptAxisRectRatio);
    item_->setClipToAxisRect(false);
    item_->setPadding(QMargins(4, 2, 4, 2));
    item_->setColor(QColor(64, 64, 64));
    item_->setVisible(false);
}

void PlotNote::Set(const QString& text, Qt::Alignment corner)
{
    const bool right = corner & Qt::AlignRight;
    const bool bottom = corner & Qt::AlignBottom;
    item_->setText(text);
    // The axes' font, sized in pixels: a font in points would grow with a
    // printer's resolution.
    item_->setFont(item_->parentPlot()->xAxis->tickLabelFont());
    item_->setPositionAlignment(corner);
    item_->position->setCoords(right ? 1 : 0, bottom ? 1 : 0);
    item_->setVisible(!text.isEmpty());
}

QString PlotNote::Text() const
{
    return item_->visible() ? item_->text() : QString();
}

QRect PlotNote::Area() const
{
    if (!item_->visible())
        return {};
    return QRectF(item_->topLeft->pixelPosition(), item_->bottomRight->pixelPosition()).toRect();
}
