#include "chart/chart_legend.h"

#include <qcustomplot.h>

#include <algorithm>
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
