/*
 * Shades each band across its range of x, behind the grid, and writes its name down the band. Show
 * replaces all bands and leaves every name hidden and unplaced. Place runs against an occupancy
 * shared with the chart's other texts: each name keeps its place while that stays free and inside
 * its band, else takes the highest free one. Each placed name is added to the occupancy, and names
 * with no room come back for the legend. Areas reports the places that Place last set.
 */
#include "chart/chart_bands.h"

#include <qcustomplot.h>

#include <algorithm>

#include "chart/plot_geometry.h"
#include "core/label_place.h"

namespace {

// The band's colour, opaque and dark enough to read.
QColor NameColor(QColor band)
{
    // A translucent band colour is made opaque, then darkened by the factor 2.5, so a value of 200
    // becomes 80.
    band.setAlpha(255);
    return band.darker(250);
}

}  // namespace

ChartBands::ChartBands(QCustomPlot& plot) : plot_(plot)
{
    // Below the grid, so that the grid and the curves show through.
    plot_.addLayer(Layer(), plot_.layer(QStringLiteral("grid")), QCustomPlot::limBelow);
    layer_ = plot_.layer(Layer());
}

void ChartBands::Show(const std::vector<ChartBand>& bands)
{
    // The old items go first, so Show replaces the bands rather than adding to them.
    for (QCPItemRect* rect : rects_)
        plot_.removeItem(rect);
    for (QCPItemText* name : names_)
        plot_.removeItem(name);
    rects_.clear();
    names_.clear();
    bands_ = bands;
    // Clearing the places makes the next Place search afresh for every name.
    places_.assign(bands.size(), std::nullopt);
    for (const ChartBand& band : bands) {
        auto* rect = new QCPItemRect(&plot_);
        rect->setLayer(layer_);
        rect->setClipToAxisRect(true);
        // Across the band's x, from the plot's top to its bottom.
        for (QCPItemPosition* corner : {rect->topLeft, rect->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            // In axis-rect ratio 0 is the plot's top and 1 its bottom, so a band spans the full
            // height whatever the left axis shows.
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        rect->topLeft->setCoords(band.from, 0);
        rect->bottomRight->setCoords(band.to, 1);
        rect->setPen(Qt::NoPen);
        rect->setBrush(band.color);
        rects_.push_back(rect);

        auto* name = new QCPItemText(&plot_);
        name->setLayer(layer_);
        name->setClipToAxisRect(false);
        // Absolute pixels, since Place works out its boxes in screen pixels.
        name->position->setType(QCPItemPosition::ptAbsolute);
        // Down the band, from the top of its place.
        name->setRotation(90);
        name->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setFont(plot_.xAxis->tickLabelFont());
        name->setText(band.name);
        name->setColor(NameColor(band.color));
        name->setVisible(false);  // until placed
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

std::vector<UnplacedText> ChartBands::Place(const PlotBox& plot, double clearance, PlotOccupancy& taken,
                                                    bool& moved)
{
    std::vector<UnplacedText> unplaced;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        QCPItemText& name = *names_[i];
        const QSizeF size = TextSize(name);
        // The band's edges in pixels; min and max below keep the order right whichever edge maps
        // further left.
        const double left = plot_.xAxis->coordToPixel(bands_[i].from);
        const double right = plot_.xAxis->coordToPixel(bands_[i].to);
        if (std::max(left, right) <= plot.left || std::min(left, right) >= plot.right) {
            // Out of the view: neither named nor listed.
            moved = moved || places_[i].has_value();
            places_[i].reset();
            name.setVisible(false);
            continue;
        }
        // The current place while free, else the highest free one.
        std::optional<PlotBox> place = places_[i];
        // A new place is sought when there is none, when the old one now overlaps something taken,
        // or when it no longer lies between the band's edges.
        if (!place || !taken.Free(*place, clearance) || place->left < std::min(left, right) ||
            place->right > std::max(left, right))
            place = PlaceBandName(plot, std::min(left, right), std::max(left, right), size.width(), size.height(), 2,
                                  clearance, taken);
        // Only a change of left or top edge, or a name appearing or vanishing, counts as a move.
        const bool same = place && places_[i] && place->left == places_[i]->left && place->top == places_[i]->top;
        if (!same && (place || places_[i]))
            moved = true;
        places_[i] = place;
        name.setVisible(place.has_value());
        if (!place) {
            unplaced.push_back({bands_[i].name, bands_[i].color});
            continue;
        }
        taken.AddBox(*place);
        name.position->setCoords((place->left + place->right) / 2, place->top);
    }
    return unplaced;
}

std::vector<PlotBox> ChartBands::Areas() const
{
    std::vector<PlotBox> areas;
    for (const std::optional<PlotBox>& place : places_)
        if (place)
            areas.push_back(*place);
    return areas;
}
