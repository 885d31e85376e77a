/*
 * Ties each curve that fits to three plot items: a dashed fitted line in plot coordinates, its
 * label and a leader, the last two placed in pixels. All of them lie on their own layer above
 * "main". Fit rebuilds everything and leaves the labels hidden. Place then reads the lines' pixel
 * ends, so it needs the plot laid out. Each placed label and drawn leader is added to the shared
 * occupancy, so later labels keep clear of it.
 */
#include "chart/slope_lines.h"

#include <qcustomplot.h>

#include <algorithm>

#include "chart/plot_geometry.h"

SlopeLines::SlopeLines(QCustomPlot& plot, SlopeKind kind) : plot_(plot), kind_(kind)
{
    // Above the curves they are fitted to.
    plot_.addLayer(Layer(), plot_.layer(QStringLiteral("main")), QCustomPlot::limAbove);
    // The layer is looked up by name after adding it, so later items can be put on it.
    layer_ = plot_.layer(Layer());
}

void SlopeLines::Fit(const std::vector<SlopeCurve>& curves, double from, double to)
{
    // Earlier lines are dropped first, so a curve that no longer fits loses its line.
    Clear();
    for (const SlopeCurve& curve : curves) {
        const std::optional<FittedSlope> fit = FitSlope(kind_, curve.points, from, to);
        if (!fit)
            continue;
        // The line and its texts take a darker shade of the curve's colour.
        const QColor color = curve.color.darker(130);
        // Created with the plot as parent; they leave only through removeItem in Delete.
        auto* line = new QCPItemLine(&plot_);
        line->setLayer(layer_);
        line->start->setCoords(fit->from, fit->yFrom);
        line->end->setCoords(fit->to, fit->yTo);
        line->setPen(QPen(color, 2, Qt::DashLine));

        auto* label = new QCPItemText(&plot_);
        label->setLayer(layer_);
        label->setClipToAxisRect(false);
        // The label stands at absolute pixels and is not clipped to the axis rectangle; Place sets
        // its top-left corner.
        label->position->setType(QCPItemPosition::ptAbsolute);
        label->setPositionAlignment(Qt::AlignTop | Qt::AlignLeft);
        label->setPadding(QMargins(2, 1, 2, 1));
        label->setBrush(QColor(255, 255, 255, 220));
        // The tick label font at creation; PlotScale scales texts already present when the factor
        // changes.
        label->setFont(plot_.xAxis->tickLabelFont());
        label->setColor(color);
        label->setText(QString::fromStdString(fit->label));
        label->setVisible(false);  // until placed

        auto* leader = new QCPItemLine(&plot_);
        leader->setLayer(layer_);
        leader->setClipToAxisRect(false);
        for (QCPItemPosition* end : {leader->start, leader->end})
            end->setType(QCPItemPosition::ptAbsolute);
        leader->setPen(QPen(color, 1));
        leader->setVisible(false);
        // No place and an empty placedAt, so the first Place searches afresh.
        lines_.push_back({curve.graph, line, label, leader, std::nullopt, {}});
    }
}

void SlopeLines::Delete(const Line& line)
{
    // The initializer list lets one loop remove three items of different types.
    for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{line.line, line.label, line.leader})
        plot_.removeItem(item);
}

void SlopeLines::Clear()
{
    for (const Line& line : lines_)
        Delete(line);
    lines_.clear();
}

bool SlopeLines::KeepOnly(const std::vector<const QCPGraph*>& curves)
{
    const auto gone = [&](const Line& line) {
        return std::find(curves.begin(), curves.end(), line.graph) == curves.end();
    };
    for (const Line& line : lines_)
        if (gone(line))
            Delete(line);
    // Items go first, then erase_if drops the same entries by the same test and returns their
    // count.
    return std::erase_if(lines_, gone) > 0;
}

QStringList SlopeLines::Labels() const
{
    QStringList labels;
    for (const Line& line : lines_)
        labels.append(line.label->text());
    return labels;
}

std::vector<QLineF> SlopeLines::Segments() const
{
    std::vector<QLineF> segments;
    for (const Line& line : lines_)
        segments.emplace_back(line.line->start->coords(), line.line->end->coords());
    return segments;
}

std::vector<CurveCells> SlopeLines::Cells(const PlotBox& plot) const
{
    std::vector<CurveCells> cells;
    for (const Line& line : lines_) {
        cells.emplace_back(plot, 8, line.line->pen().widthF() / 2);
        const QPointF a = line.line->start->pixelPosition();
        const QPointF b = line.line->end->pixelPosition();
        // Each line's segment between its current pixel ends.
        cells.back().AddLine({a.x(), a.y()}, {b.x(), b.y()});
    }
    return cells;
}

std::vector<UnplacedText> SlopeLines::Place(const PlotBox& plot, double clearance, PlotOccupancy& taken,
                                                    bool& moved)
{
    std::vector<UnplacedText> unplaced;
    for (Line& line : lines_) {
        const QSizeF size = TextSize(*line.label);
        const QPointF a = line.line->start->pixelPosition();
        const QPointF b = line.line->end->pixelPosition();
        // The place kept while free and the line has not moved with the view.
        const bool still = line.placedAt == QLineF(a, b);
        const std::optional<LabelPlace> place = PlaceLineLabel(plot, {a.x(), a.y()}, {b.x(), b.y()}, size.width(),
                                                               size.height(), clearance, taken,
                                                               still ? line.place : std::nullopt);
        line.placedAt = QLineF(a, b);
        // Only the top-left corner is compared. A label that appears, disappears or shifts sets
        // moved; one with no place before or after does not.
        const bool same = place && line.place && place->box.left == line.place->box.left &&
                          place->box.top == line.place->box.top;
        if (!same && (place || line.place))
            moved = true;
        line.place = place;
        line.label->setVisible(place.has_value());
        line.leader->setVisible(place && place->leader);
        // A label with no place is hidden along with its leader and returned for the legend.
        if (!place) {
            unplaced.push_back({line.label->text(), line.label->color()});
            continue;
        }
        // Taken grows as the loop goes, so labels earlier in lines_ get the first choice of place.
        taken.AddBox(place->box);
        line.label->position->setCoords(place->box.left, place->box.top);
        // The leader is positioned even when hidden, but it is counted as taken only while drawn.
        const PlotPoint start = LeaderStart(place->box, place->anchor);
        line.leader->start->setCoords(start.x, start.y);
        line.leader->end->setCoords(place->anchor.x, place->anchor.y);
        if (place->leader)
            taken.AddLeader(start, place->anchor);
    }
    return unplaced;
}

std::vector<PlotBox> SlopeLines::Areas() const
{
    std::vector<PlotBox> areas;
    for (const Line& line : lines_)
        if (line.place)
            areas.push_back(line.place->box);
    return areas;
}
