/*
 * Shows a short text in a corner of the plot, moving it to another corner or to a row below the
 * plot when the corner is taken. Set fixes the text, font and first corner. Place asks
 * ChooseLegendPlace for a place, starting from the current corner, or from the first one while
 * outside, and Put then moves the text item or builds the row. While outside, the item hides, and
 * a layout text element shows the text and gives Area its rectangle. ComeIn returns the note to
 * its first corner, so the plot is judged with the note inside it.
 */
#include "chart/plot_note.h"

#include <qcustomplot.h>

#include <utility>

#include "chart/plot_geometry.h"

namespace {

// Pixels between the note and the plot's edges, and the room it keeps from
// any curve.
constexpr double inset = 0;
constexpr double clearance = 2;

LegendPlace CornerOf(Qt::Alignment corner)
{
    // Without AlignBottom the corner is a top one, and without AlignRight a left one; for example,
    // AlignCenter maps to TopLeft.
    const bool right = corner & Qt::AlignRight;
    if (corner & Qt::AlignBottom)
        return right ? LegendPlace::BottomRight : LegendPlace::BottomLeft;
    return right ? LegendPlace::TopRight : LegendPlace::TopLeft;
}

}  // namespace

PlotNote::PlotNote(QCustomPlot& plot) : plot_(plot), item_(new QCPItemText(&plot))
{
    // Coordinates run from 0 to 1 across the axis rectangle, so Put can anchor a corner at (1, 1)
    // or (0, 0).
    item_->position->setType(QCPItemPosition::ptAxisRectRatio);
    item_->setClipToAxisRect(false);
    item_->setPadding(QMargins(4, 2, 4, 2));
    item_->setColor(QColor(64, 64, 64));
    item_->setText(QString());
    // Hidden until Set gives it a non-empty text.
    item_->setVisible(false);
}

void PlotNote::Set(const QString& text, Qt::Alignment corner)
{
    item_->setText(text);
    // The axes' font, sized in pixels: a font in points would grow with a
    // printer's resolution.
    item_->setFont(item_->parentPlot()->xAxis->tickLabelFont());
    // Kept as the corner that ComeIn and a placement from outside start from.
    first_ = CornerOf(corner);
    Put(first_);
    item_->setVisible(!text.isEmpty());
}

QString PlotNote::Text() const
{
    return item_->text();
}

QRect PlotNote::Area() const
{
    if (outsideText_)
        return outsideText_->outerRect();
    if (!item_->visible())
        return {};
    // Hidden or empty, the note covers no area and returns an empty rectangle.
    return QRectF(item_->topLeft->pixelPosition(), item_->bottomRight->pixelPosition()).toRect();
}

void PlotNote::ComeIn()
{
    if (place_ == LegendPlace::Outside)
        Put(first_);
}

bool PlotNote::Place(const PlotOccupancy& taken)
{
    if (item_->text().isEmpty())
        return false;
    const QSizeF size = TextSize(*item_);
    const LegendPlace before = place_;
    // From outside, the choice starts again at the first corner.
    const LegendPlace current = before == LegendPlace::Outside ? first_ : before;
    Put(ChooseLegendPlace(BoxOf(plot_.axisRect()->rect()), size.width(), size.height(), inset, clearance, taken,
                          current));
    return place_ != before;
}

std::optional<PlotBox> PlotNote::Box() const
{
    if (item_->text().isEmpty() || place_ == LegendPlace::Outside)
        return std::nullopt;
    const QSizeF size = TextSize(*item_);
    return LegendBox(BoxOf(plot_.axisRect()->rect()), size.width(), size.height(), inset, place_);
}

void PlotNote::Put(LegendPlace place)
{
    if (place_ == LegendPlace::Outside && outsideRow_) {
        // Removing the row deletes it along with its text element, which is why outsideText_ is
        // cleared; simplify then drops the emptied row from the grid.
        plot_.plotLayout()->remove(std::exchange(outsideRow_, nullptr));
        plot_.plotLayout()->simplify();
        outsideText_ = nullptr;
    }
    // The place is recorded even for an empty text, which stays hidden wherever it is put.
    place_ = place;
    item_->setVisible(!item_->text().isEmpty() && place != LegendPlace::Outside);
    if (item_->text().isEmpty())
        return;
    if (place == LegendPlace::Outside) {
        // A row of its own below the plot, the text at the left.
        outsideRow_ = new QCPLayoutGrid;
        QCPLayoutGrid* layout = plot_.plotLayout();
        const int row = layout->rowCount();
        layout->addElement(row, 0, outsideRow_);
        outsideRow_->setLayer(layout->layer());
        // A tiny stretch factor gives the row hardly any height beyond what its text needs.
        layout->setRowStretchFactor(row, 0.001);
        outsideText_ = new QCPTextElement(&plot_, item_->text(), item_->font());
        outsideText_->setTextColor(item_->color());
        // The row lies on the layout layer and draws nothing, so the text goes on the axes layer
        // to be drawn.
        outsideText_->setLayer(QStringLiteral("axes"));
        outsideRow_->addElement(0, 0, outsideText_);
        outsideRow_->addElement(0, 1, new QCPLayoutElement(&plot_));
        // The blank element takes the spare width, which keeps the text at the left.
        outsideRow_->setColumnStretchFactor(0, 0.001);
        outsideText_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
        return;
    }
    const bool right = place == LegendPlace::TopRight || place == LegendPlace::BottomRight;
    const bool bottom = place == LegendPlace::BottomRight || place == LegendPlace::BottomLeft;
    // The alignment matches the anchored corner: for BottomRight the text's bottom-right corner
    // sits at (1, 1).
    item_->setPositionAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | (bottom ? Qt::AlignBottom : Qt::AlignTop));
    item_->position->setCoords(right ? 1 : 0, bottom ? 1 : 0);
}
