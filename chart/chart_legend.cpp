#include "chart/chart_legend.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// A curve in pixels of the plot, NaN where its line breaks: one line
// through its points, or each point apart where it is drawn as markers.
void AddPixels(const QCPGraph& graph, std::vector<std::vector<PlotPoint>>& lines)
{
    const QCPAxis& x = *graph.keyAxis();
    const QCPAxis& y = *graph.valueAxis();
    const bool markers = graph.lineStyle() == QCPGraph::lsNone;
    if (!markers) {
        lines.emplace_back();
        lines.back().reserve(graph.data()->size());
    }
    for (const QCPGraphData& point : *graph.data()) {
        if (markers)
            lines.emplace_back();
        lines.back().push_back({x.coordToPixel(point.key), y.coordToPixel(point.value)});
    }
}

// How far a curve's drawing reaches either side of its points' line.
double Width(const QCPGraph& graph)
{
    const double line = graph.pen().widthF();
    return graph.lineStyle() == QCPGraph::lsNone ? graph.scatterStyle().size() + line : line;
}

// The outline of a text's box with a diagonal, as a curve the legend must
// not touch: a legend box overlapping the text box meets one of its lines.
std::vector<PlotPoint> Outline(const QCPItemText& text)
{
    const QPointF a = text.topLeft->pixelPosition();
    const QPointF b = text.bottomRight->pixelPosition();
    return {{a.x(), a.y()}, {b.x(), a.y()}, {b.x(), b.y()}, {a.x(), b.y()}, {a.x(), a.y()}, {b.x(), b.y()}};
}

void LayOut(QCustomPlot& plot)
{
    for (auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
        plot.plotLayout()->update(phase);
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

void ChartLegend::KeepClearOf(const QCPItemText& text)
{
    texts_.push_back(&text);
}

bool ChartLegend::Place(const std::vector<const QCPGraph*>& curves)
{
    if (!plot_.legend->visible())
        return false;
    const LegendPlace before = place_;
    // The corners are judged on the plot as it is with the legend in it.
    if (place_ == LegendPlace::Outside) {
        Put(LegendPlace::TopRight);
        LayOut(plot_);
    }
    std::vector<std::vector<PlotPoint>> lines;
    double widest = 0;
    for (const QCPGraph* curve : curves) {
        AddPixels(*curve, lines);
        widest = std::max(widest, Width(*curve));
    }
    for (const QCPItemText* text : texts_)
        if (text->visible())
            lines.push_back(Outline(*text));
    const QRect plot = plot_.axisRect()->rect();
    const QSize size = plot_.legend->minimumOuterSizeHint();
    const PlotBox box{double(plot.left()), double(plot.top()), double(plot.left() + plot.width()),
                      double(plot.top() + plot.height())};
    Put(ChooseLegendPlace(box, size.width(), size.height(), legendInset, clearance + widest / 2, lines, before));
    return place_ != before;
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
