#include "chart/chart_bands.h"

#include <qcustomplot.h>

ChartBands::ChartBands(QCustomPlot& plot) : plot_(plot)
{
    // Below the grid, so that the grid and the curves show through.
    plot_.addLayer(Layer(), plot_.layer(QStringLiteral("grid")), QCustomPlot::limBelow);
    layer_ = plot_.layer(Layer());
}

void ChartBands::Show(const std::vector<ChartBand>& bands)
{
    for (QCPItemRect* rect : rects_)
        plot_.removeItem(rect);
    for (QCPItemText* name : names_)
        plot_.removeItem(name);
    rects_.clear();
    names_.clear();
    for (const ChartBand& band : bands) {
        auto* rect = new QCPItemRect(&plot_);
        rect->setLayer(layer_);
        rect->setClipToAxisRect(true);
        // Across the band's x, from the plot's top to its bottom.
        for (QCPItemPosition* corner : {rect->topLeft, rect->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        rect->topLeft->setCoords(band.from, 0);
        rect->bottomRight->setCoords(band.to, 1);
        rect->setPen(Qt::NoPen);
        rect->setBrush(band.color);
        rects_.push_back(rect);

        auto* name = new QCPItemText(&plot_);
        name->setLayer(layer_);
        name->setClipToAxisRect(true);
        name->position->setTypeX(QCPItemPosition::ptPlotCoords);
        name->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // Down the band's middle, as narrow bands have room only that way;
        // neighbours' names start by turns at the plot's top and further
        // down, so that a narrow band's name does not cover the next one's.
        const bool atTop = names_.size() % 2 == 0;
        name->position->setCoords((band.from + band.to) / 2, atTop ? 0.02 : 0.4);
        name->setRotation(90);
        name->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setFont(plot_.xAxis->tickLabelFont());
        name->setText(band.name);
        QColor text = band.color;
        text.setAlpha(255);
        name->setColor(text.darker(250));
        names_.push_back(name);
    }
}

std::vector<QString> ChartBands::Names() const
{
    std::vector<QString> names;
    for (const QCPItemText* name : names_)
        names.push_back(name->text());
    return names;
}
