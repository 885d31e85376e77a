#include "results/band_diagram.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QRectF RectOf(const DiagramBox& box)
{
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

QPen PenOf(const LevelPen& pen)
{
    static const Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    return QPen(QColor::fromRgb(pen.rgb), pen.width, dashes[static_cast<int>(pen.dash)]);
}

void DrawText(QPainter& painter, const DiagramText& text, Qt::Alignment horizontal)
{
    painter.drawText(RectOf(text.box), horizontal | Qt::AlignVCenter, QString::fromStdString(text.text));
}

}  // namespace

QFont ScaledFont(QFont font, double factor)
{
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * factor))));
    return font;
}

BandDiagram::BandDiagram(QWidget* parent) : QWidget(parent)
{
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
    const double lineHeight = QFontMetricsF(text).height();
    const BandDiagramLayout layout = LayOutBandDiagram(shown_, values_, {double(width()), double(height()), scale_, lineHeight});

    const QRectF plot = RectOf(layout.plot);
    painter.setPen(QPen(Qt::black, scale_));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    DrawText(painter, layout.axisTitle, Qt::AlignLeft);
    for (const DiagramTick& tick : layout.ticks) {
        painter.drawLine(QPointF(plot.left() - layout.tickLength, tick.y), QPointF(plot.left(), tick.y));
        DrawText(painter, tick.label, Qt::AlignRight);
    }
    for (const DiagramText& value : layout.values)
        DrawText(painter, value, Qt::AlignLeft);
    for (const DiagramLevel& level : layout.levels) {
        painter.setPen(PenOf(level.pen));
        painter.drawLine(QPointF(plot.left() + scale_, level.y), QPointF(plot.right(), level.y));
    }
    for (const DiagramLevel& level : layout.levels) {
        painter.setPen(QColor::fromRgb(level.pen.rgb));
        DrawText(painter, {level.name, {layout.labelLeft, level.labelY - lineHeight / 2, double(width()), level.labelY + lineHeight / 2}},
                 Qt::AlignLeft);
    }
}
