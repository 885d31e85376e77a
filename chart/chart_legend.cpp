#include "chart/chart_legend.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "chart/plot_geometry.h"

namespace {

// Pixels between the legend and the plot's edges, and the room it keeps
// from any curve, beyond the curves' widths.
constexpr int legendInset = 4;
constexpr double clearance = 3;

Qt::Alignment Alignment(LegendPlace corner)
{
    switch (corner) {
    case LegendPlace::TopLeft:
        return Qt::AlignTop | Qt::AlignLeft;
    case LegendPlace::BottomRight:
        return Qt::AlignBottom | Qt::AlignRight;
    case LegendPlace::BottomLeft:
        return Qt::AlignBottom | Qt::AlignLeft;
    default:
        return Qt::AlignTop | Qt::AlignRight;
    }
}

// The room a sign takes and the distance between signs along a line, in
// widths of its pen; the pen of a legend sample is at least 2 pixels wide.
constexpr double signSize = 3.5;
constexpr double signSpacing = 30;
constexpr double samplePenWidth = 2;

// A curve that may carry a sign along its line, and whose legend sample is
// its pen with the sign in the middle.
class Curve : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

    void SetSign(QCPScatterStyle::ScatterShape shape) { sign_ = shape; }

protected:
    void draw(QCPPainter* painter) override
    {
        QCPGraph::draw(painter);
        if (sign_ == QCPScatterStyle::ssNone || pen().style() == Qt::NoPen)
            return;
        const QCPScatterStyle sign = Sign(pen().widthF());
        sign.applyTo(painter, pen());
        const double spacing = signSpacing * std::max(1.0, pen().widthF());
        const QRectF area = QRectF(keyAxis()->axisRect()->rect()).adjusted(-spacing, -spacing, spacing, spacing);
        // Signs half a spacing after the first point and a spacing apart,
        // measured along the line; a gap in the line starts them afresh.
        const double diagonal = std::hypot(area.width(), area.height());
        std::optional<QPointF> last;
        double untilSign = spacing / 2;
        for (const QCPGraphData& point : *data()) {
            const QPointF at(keyAxis()->coordToPixel(point.key), valueAxis()->coordToPixel(point.value));
            if (!std::isfinite(point.value) || !std::isfinite(at.x()) || !std::isfinite(at.y())) {
                last.reset();
                untilSign = spacing / 2;
                continue;
            }
            if (last) {
                const double length = QLineF(*last, at).length();
                // Signs far outside the plot are counted, not drawn.
                double from = untilSign;
                if (!area.contains(*last))
                    from += std::max(0.0, std::ceil((length - diagonal - untilSign) / spacing)) * spacing;
                const double to = area.contains(at) ? length : std::min(length, diagonal);
                if (area.contains(*last) || area.contains(at))
                    for (double along = from; along <= to; along += spacing)
                        sign.drawShape(painter, *last + (at - *last) * (along / length));
                untilSign = length < untilSign ? untilSign - length : spacing - std::fmod(length - untilSign, spacing);
            }
            last = at;
        }
    }

    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override
    {
        QPen sample = pen();
        sample.setWidthF(std::max(samplePenWidth, sample.widthF()));
        painter->setPen(sample);
        painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
        if (sign_ == QCPScatterStyle::ssNone)
            return;
        const QCPScatterStyle sign = Sign(sample.widthF());
        sign.applyTo(painter, sample);
        sign.drawShape(painter, rect.center());
    }

private:
    // The sign drawn in solid lines of the curve's colour for a pen `width`
    // wide.
    QCPScatterStyle Sign(double width) const
    {
        QPen outline = pen();
        outline.setStyle(Qt::SolidLine);
        outline.setWidthF(std::max(1.0, width) * 0.75);
        return QCPScatterStyle(sign_, outline, Qt::white, signSize * std::max(1.0, width));
    }

    QCPScatterStyle::ScatterShape sign_ = QCPScatterStyle::ssNone;
};

// A text in the legend after a sample of its colour.
class TextItem : public QCPAbstractLegendItem {
public:
    TextItem(QCPLegend* legend, const ChartLegend::Text& text) : QCPAbstractLegendItem(legend), text_(text) {}

protected:
    QSize minimumOuterSizeHint() const override
    {
        const QFontMetrics metrics(mFont);
        const QSize icon = mParentLegend->iconSize();
        return QSize(icon.width() + mParentLegend->iconTextPadding() + metrics.horizontalAdvance(text_.text),
                     std::max(icon.height(), metrics.height())) +
               QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
    }

    void draw(QCPPainter* painter) override
    {
        const QSize icon = mParentLegend->iconSize();
        const QRectF sample(mRect.topLeft() + QPointF(0, (mRect.height() - icon.height()) / 2.0), icon);
        if (text_.line) {
            painter->setPen(QPen(text_.color, 2, Qt::DashLine));
            painter->drawLine(QLineF(sample.left(), sample.center().y(), sample.right(), sample.center().y()));
        } else {
            painter->fillRect(sample, text_.color);
        }
        painter->setFont(mFont);
        painter->setPen(mTextColor);
        painter->drawText(QRectF(sample.right() + mParentLegend->iconTextPadding(), mRect.top(), mRect.width(),
                                 mRect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text_.text);
    }

private:
    ChartLegend::Text text_;
};

}  // namespace

QCPGraph* AddCurve(QCustomPlot& plot)
{
    return new Curve(plot.xAxis, plot.yAxis);  // the plot owns it
}

void SetCurveSign(QCPGraph& curve, QCPScatterStyle::ScatterShape shape)
{
    static_cast<Curve&>(curve).SetSign(shape);
}

QPen SeriesPen(QPen pen, std::size_t index)
{
    // Dashes long enough to see on the steep parts, in pen widths.
    static const QVector<qreal> dashes{6, 3};
    if (index > 0 && pen.style() != Qt::NoPen)
        pen.setDashPattern(dashes);
    return pen;
}

ChartLegend::ChartLegend(QCustomPlot& plot) : plot_(plot)
{
    QCPLegend* legend = plot_.legend;
    legend->setVisible(false);
    legend->setBrush(QColor(255, 255, 255, 220));
    legend->setBorderPen(QPen(QColor(128, 128, 128)));
    legend->setIconSize(36, 8);  // room for a dash either side of a sign
    legend->setRowSpacing(0);
    legend->setMargins(QMargins(4, 2, 4, 2));
    QCPLayoutInset* insets = plot_.axisRect()->insetLayout();
    insets->setMargins(QMargins(legendInset, legendInset, legendInset, legendInset));
    insets->setInsetAlignment(0, Alignment(place_));
}

bool ChartLegend::Place(const PlotOccupancy& taken)
{
    if (!plot_.legend->visible())
        return false;
    const LegendPlace before = place_;
    const QSize size = plot_.legend->minimumOuterSizeHint();
    const PlotBox box = BoxOf(plot_.axisRect()->rect());
    Put(ChooseLegendPlace(box, size.width(), size.height(), legendInset, clearance, taken, before));
    return place_ != before;
}

void ChartLegend::ComeIn()
{
    if (place_ == LegendPlace::Outside)
        Put(LegendPlace::TopRight);
}

std::optional<PlotBox> ChartLegend::Box() const
{
    if (!plot_.legend->visible() || place_ == LegendPlace::Outside)
        return std::nullopt;
    const QSize size = plot_.legend->minimumOuterSizeHint();
    return LegendBox(BoxOf(plot_.axisRect()->rect()), size.width(), size.height(), legendInset, place_);
}

bool ChartLegend::List(const std::vector<Text>& texts)
{
    if (texts == texts_)
        return false;
    for (QCPAbstractLegendItem* item : textItems_)
        plot_.legend->removeItem(item);
    textItems_.clear();
    texts_ = texts;
    for (const Text& text : texts_) {
        auto* item = new TextItem(plot_.legend, text);
        plot_.legend->addItem(item);
        textItems_.push_back(item);
    }
    return true;
}

void ChartLegend::Put(LegendPlace place)
{
    if (place == place_)
        return;
    QCPLegend* legend = plot_.legend;
    QCPLayoutInset* insets = plot_.axisRect()->insetLayout();
    if (place_ == LegendPlace::Outside) {
        outsideRow_->take(legend);
        plot_.plotLayout()->remove(std::exchange(outsideRow_, nullptr));
        plot_.plotLayout()->simplify();
        insets->addElement(legend, Alignment(place));
    } else if (place == LegendPlace::Outside) {
        insets->take(legend);
        // A stretching blank left of the legend keeps it at the right.
        outsideRow_ = new QCPLayoutGrid;
        QCPLayoutGrid* layout = plot_.plotLayout();
        const int row = layout->rowCount();
        layout->addElement(row, 0, outsideRow_);
        outsideRow_->setLayer(layout->layer());  // where the layouts lie, drawing nothing
        layout->setRowStretchFactor(row, 0.001);
        outsideRow_->addElement(0, 0, new QCPLayoutElement(&plot_));
        outsideRow_->addElement(0, 1, legend);
        outsideRow_->setColumnStretchFactor(1, 0.001);
        outsideRow_->setMargins(QMargins(0, 0, legendInset, legendInset));
    } else {
        insets->setInsetAlignment(0, Alignment(place));
    }
    place_ = place;
}
