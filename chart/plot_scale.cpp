#include "chart/plot_scale.h"

#include <qcustomplot.h>

#include <algorithm>

namespace {

// Every element whose font scales, in a fixed order: the title, each axis'
// label and tick labels, the legend.
template <class Visit>
void VisitFonts(QCustomPlot& plot, Visit&& visit)
{
    for (int i = 0; i < plot.plotLayout()->elementCount(); ++i)
        if (auto* title = qobject_cast<QCPTextElement*>(plot.plotLayout()->elementAt(i)))
            visit([title] { return title->font(); }, [title](const QFont& f) { title->setFont(f); });
    for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
        visit([axis] { return axis->labelFont(); }, [axis](const QFont& f) { axis->setLabelFont(f); });
        visit([axis] { return axis->tickLabelFont(); }, [axis](const QFont& f) { axis->setTickLabelFont(f); });
    }
    visit([&plot] { return plot.legend->font(); }, [&plot](const QFont& f) { plot.legend->setFont(f); });
}

QFont Scaled(QFont font, double factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor + 0.5)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// Hairlines count as one pixel wide; factor 1 gives the width as set.
double ScaledWidth(double width, double factor)
{
    return factor == 1 ? width : std::max(1.0, width) * factor;
}

}  // namespace

void PlotScale::Apply(double factor)
{
    if (factor == factor_)
        return;
    if (factor_ == 1)
        base_ = Capture();
    // Texts of the bands and slope lines come and go; those there now
    // change by the step, and new ones take the scaled axis font.
    for (int i = 0; i < plot_.itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(plot_.item(i)))
            text->setFont(Scaled(text->font(), factor / factor_));
    factor_ = factor;
    Set(base_, factor);
    plot_.replot();
}

PlotScale::Base PlotScale::Capture() const
{
    Base base;
    VisitFonts(plot_, [&](auto get, auto) { base.fonts.push_back(get()); });
    for (int i = 0; i < plot_.graphCount(); ++i) {
        base.penWidths.push_back(plot_.graph(i)->pen().widthF());
        base.markerSizes.push_back(plot_.graph(i)->scatterStyle().size());
    }
    for (QCPAxis* axis : {plot_.xAxis, plot_.yAxis})
        base.penWidths.push_back(axis->basePen().widthF());
    base.legendIcon = plot_.legend->iconSize();
    return base;
}

void PlotScale::Set(const Base& base, double factor)
{
    std::size_t font = 0;
    VisitFonts(plot_, [&](auto, auto set) {
        if (font < base.fonts.size())
            set(Scaled(base.fonts[font++], factor));
    });
    // Curves added while scaled keep their own widths.
    const int graphs = std::min(plot_.graphCount(), static_cast<int>(base.markerSizes.size()));
    for (int i = 0; i < graphs; ++i) {
        QCPGraph* graph = plot_.graph(i);
        QPen pen = graph->pen();
        pen.setWidthF(ScaledWidth(base.penWidths[i], factor));
        graph->setPen(pen);
        QCPScatterStyle marker = graph->scatterStyle();
        marker.setSize(base.markerSizes[i] * factor);
        graph->setScatterStyle(marker);
    }
    for (std::size_t a = 0; a < 2; ++a) {
        QCPAxis* axis = a == 0 ? plot_.xAxis : plot_.yAxis;
        QPen pen = axis->basePen();
        pen.setWidthF(ScaledWidth(base.penWidths[base.markerSizes.size() + a], factor));
        axis->setBasePen(pen);
    }
    plot_.legend->setIconSize(base.legendIcon * factor);
}
