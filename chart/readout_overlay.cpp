/*
 * Draws the readout on a child widget sized to the chart's rect when it is built. Show stores the
 * picture and computes the box once, and paintEvent later draws from that box. Show and Hide
 * repaint only the region the old picture covered plus the region of the new one. Rings are
 * painted before the box, so the box hides any ring beneath it.
 */
#include "chart/readout_overlay.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int padding = 4;
constexpr int sampleWidth = 16;
constexpr int sampleGap = 4;
constexpr int boxDistance = 10;  // between the points and the box
constexpr double markRadius = 3.5;
// The ring's radius of 3.5 and half its 1.5 pen come to 4.25 pixels, which stays inside this
// reach.
constexpr int markReach = 6;  // pixels a mark covers either way of its point

}  // namespace

ReadoutOverlay::ReadoutOverlay(QWidget* chart) : QWidget(chart)
{
    // Mouse events pass through to the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(chart->rect());
}

void ReadoutOverlay::Show(ReadoutPicture picture)
{
    // The old region is taken before the picture is replaced, so the stale box and rings are
    // erased too.
    QRegion dirty = Covered();
    picture_ = std::move(picture);
    // BoxRect reads picture_, so it must run after the picture is stored.
    box_ = BoxRect();
    dirty += Covered();
    update(dirty);
}

void ReadoutOverlay::Hide()
{
    if (!picture_)
        return;
    const QRegion dirty = Covered();
    picture_.reset();
    update(dirty);
}

QStringList ReadoutOverlay::Lines() const
{
    QStringList lines;
    if (picture_)
        for (const ReadoutPicture::Line& line : picture_->lines)
            lines << line.text;
    return lines;
}

QRect ReadoutOverlay::BoxRect() const
{
    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const ReadoutPicture::Line& line : picture_->lines) {
        // A line with a sample is indented by the 16-pixel sample plus the 4-pixel gap.
        const int indent = line.sample.style() == Qt::NoPen ? 0 : sampleWidth + sampleGap;
        textWidth = std::max(textWidth, indent + metrics.horizontalAdvance(line.text));
    }
    const QSize size(textWidth + 2 * padding, static_cast<int>(picture_->lines.size()) * metrics.height() + 2 * padding);
    // With column 500, a widget 800 wide and a box 150 wide, left is 510 because 660 < 800. With
    // column 700, 860 ≥ 800, so left becomes 700 − 10 − 150 = 540. The clamp puts a box wider than
    // the widget at 0.
    int left = picture_->column + boxDistance;
    if (left + size.width() >= width())
        left = picture_->column - boxDistance - size.width();
    left = std::clamp(left, 0, std::max(0, width() - size.width() - 1));
    // Within the plot where it fits, clear of the title and the axis.
    const QRect& area = picture_->plotArea;
    const bool fits = size.height() <= area.height();
    const int highest = fits ? area.top() : 0;
    const int lowest = fits ? area.bottom() + 1 - size.height() : height() - size.height() - 1;
    // With the plot from 20 to 419 and a box 60 high, a pointer at 30 gives 0, raised to 20. A
    // pointer at 410 gives 380, lowered to 360. The max keeps the clamp's bounds ordered when the
    // widget is shorter than the box.
    const int top = std::clamp(picture_->pointerY - size.height() / 2, highest, std::max(highest, lowest));
    return {QPoint(left, top), size};
}

QRegion ReadoutOverlay::Covered() const
{
    if (!picture_)
        return {};
    // The half-pixel outline reaches one pixel past the box's right and bottom edges.
    QRegion covered(box_.adjusted(0, 0, 1, 1));
    for (const ReadoutPicture::Mark& mark : picture_->marks)
        covered += QRect(mark.at.toPoint() - QPoint(markReach, markReach), QSize(2 * markReach + 1, 2 * markReach + 1));
    return covered;
}

void ReadoutOverlay::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    for (const ReadoutPicture::Mark& mark : picture_->marks) {
        painter.setPen(QPen(mark.color, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(mark.at, markRadius, markRadius);
    }

    const QRect& box = box_;
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(QColor(255, 255, 255, 235));
    // The half-pixel shift lays the 1-pixel outline on whole pixels.
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, 0.5, 0.5));

    const QFontMetrics metrics(font());
    // The baselines step by one line height from the top padding, the same sizes BoxRect used.
    int baseline = box.top() + padding + metrics.ascent();
    for (const ReadoutPicture::Line& line : picture_->lines) {
        int textLeft = box.left() + padding;
        if (line.sample.style() != Qt::NoPen) {
            // The sample sits near the middle of the letters' height, one pixel lower.
            const double middle = baseline - metrics.ascent() / 2.0 + 1;
            painter.setPen(line.sample);
            painter.drawLine(QPointF(textLeft, middle), QPointF(textLeft + sampleWidth, middle));
            textLeft += sampleWidth + sampleGap;
        }
        painter.setPen(Qt::black);
        painter.drawText(textLeft, baseline, line.text);
        baseline += metrics.height();
    }
}
