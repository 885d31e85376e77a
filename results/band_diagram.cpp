/*
 * Draws the band diagram widget. Paint lays out the shown levels and values with
 * LayOutBandDiagram, turns the layout into lines and texts with StrokesOf, and draws them over a
 * white fill. Show, Clear and SetScale store the new state and schedule a repaint. paintEvent and
 * Render both draw through Paint, with Render scaling the widget's size onto another device.
 */
#include "results/band_diagram.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/band_diagram_strokes.h"

namespace {

QRectF RectOf(const DiagramBox& box)
{
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

QPointF PointOf(const DiagramPoint& point)
{
    return QPointF(point.x, point.y);
}

// Qt takes a dash in line widths and makes it lengths again.
QPen PenOf(const DiagramLine& line)
{
    QPen pen(QColor::fromRgb(line.rgb), line.width);
    if (!line.dash.empty()) {
        QList<qreal> dash;
        for (double length : line.dash)
            dash.append(length / line.width);
        pen.setDashPattern(dash);
    }
    return pen;
}

void DrawText(QPainter& painter, const DrawnText& text)
{
    const Qt::Alignment horizontal = text.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    painter.setPen(QColor::fromRgb(text.rgb));
    painter.drawText(RectOf(text.box), horizontal | Qt::AlignVCenter, QString::fromStdString(text.text));
}

}  // namespace

QFont ScaledFont(QFont font, double factor)
{
    // A point size counts at 96 pixels per inch, so 12 points is 16 pixels, and a factor of 1.5
    // makes that 24. A result below one pixel is kept at one.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * factor))));
    return font;
}

BandDiagram::BandDiagram(QWidget* parent) : QWidget(parent)
{
    // Paint fills the whole rectangle white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BandDiagram::Show(const ShownLevels& shown, std::vector<std::string> values)
{
    shown_ = shown;
    values_ = std::move(values);
    update();
}

void BandDiagram::Clear()
{
    shown_.reset();
    values_.clear();
    update();
}

void BandDiagram::SetScale(double factor)
{
    scale_ = factor;
    update();
}

bool BandDiagram::Render(QPaintDevice& device, const QRectF& target) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.translate(target.topLeft());
    // Paint works in widget coordinates, so a widget 400 wide rendered into a target 800 wide
    // draws at twice the size.
    painter.scale(target.width() / width(), target.height() / height());
    Paint(painter);
    return painter.end();
}

void BandDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void BandDiagram::Paint(QPainter& painter) const
{
    painter.fillRect(QRectF(rect()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont text = ScaledFont(font(), scale_);
    painter.setFont(text);
    // The line height comes from the scaled font set just above, so the layout leaves room for
    // text as it is drawn.
    const DiagramFrame frame{double(width()), double(height()), scale_, QFontMetricsF(text).height()};
    const BandDiagramStrokes strokes = StrokesOf(LayOutBandDiagram(shown_, values_, frame), frame);
    for (const DiagramLine& line : strokes.lines) {
        painter.setPen(PenOf(line));
        painter.drawLine(PointOf(line.from), PointOf(line.to));
    }
    for (const DrawnText& drawn : strokes.texts)
        DrawText(painter, drawn);
}
