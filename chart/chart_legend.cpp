#include "chart/chart_legend.h"

#include <qcustomplot.h>

#include <algorithm>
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

// A curve whose line sample in the legend is solid and 2 pixels wide.
class Curve : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override
    {
        painter->setPen(QPen(pen().color(), 2));
        painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    }
};

}  // namespace

QCPGraph* AddCurve(QCustomPlot& plot)
{
    return new Curve(plot.xAxis, plot.yAxis);  // the plot owns it
}

ChartLegend::ChartLegend(QCustomPlot& plot) : plot_(plot)
{
    QCPLegend* legend = plot_.legend;
    legend->setVisible(false);
    legend->setBrush(QColor(255, 255, 255, 220));
    legend->setBorderPen(QPen(QColor(128, 128, 128)));
    legend->setIconSize(24, 8);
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
