/*
 * Finds the data points at the pointer's x and gives the overlay a picture of them. Read turns the
 * pointer into an x coordinate, and PointsNearest picks each curve's point nearest that x but
 * keeps only points at the single x closest overall. Read then builds the heading lines and one
 * line per point, with a 2-pixel pen sample and any note from the marks. It also rings each point
 * that the axes can place inside the plot. points_ mirrors the value lines for Points(), and Hide
 * clears it together with the overlay.
 */
#include "chart/curve_readout.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/chart_readout.h"
#include "chart/point_marks.h"
#include "chart/readout_overlay.h"

namespace {

// A point the readout reads, on a curve.
struct ReadPoint {
    // Points into the caller's vector of curves, so it is used only within the call that made it.
    const ReadCurve* curve;
    double x;
    double y;
};

// Each curve's point at the x nearest to `x` among all their points, in the
// order of the curves; none where no curve has a point.
std::vector<ReadPoint> PointsNearest(const std::vector<ReadCurve>& curves, double x)
{
    std::vector<ReadPoint> nearest;
    for (const ReadCurve& curve : curves) {
        const QCPGraphDataContainer& points = *curve.graph->data();
        // A negative index means the curve has no point to offer, and it is skipped.
        const int index = NearestByX(points.size(), [&](int i) { return points.at(i)->key; }, x);
        if (index >= 0)
            nearest.push_back({&curve, points.at(index)->key, points.at(index)->value});
    }
    if (nearest.empty())
        return nearest;
    // On equal distances min_element keeps the first curve's x. Example: nearest x values 2.0 and
    // 2.5 with the pointer at 2.1 read 2.0, and the curve at 2.5 is dropped.
    const double read = std::min_element(nearest.begin(), nearest.end(), [&](const ReadPoint& a, const ReadPoint& b) {
                            return std::fabs(a.x - x) < std::fabs(b.x - x);
                        })->x;
    std::erase_if(nearest, [&](const ReadPoint& point) { return point.x != read; });
    return nearest;
}

}  // namespace

CurveReadout::CurveReadout(QWidget& chart, const QCustomPlot& plot, const PointMarks& marks)
    : plot_(plot), marks_(marks), overlay_(new ReadoutOverlay(&chart))
{
}

void CurveReadout::Read(const std::vector<ReadCurve>& curves, QPoint pointer)
{
    const QRect area = plot_.axisRect()->rect();
    const QCPAxis& xAxis = *plot_.xAxis;
    const QCPAxis& yAxis = *plot_.yAxis;
    // A pointer outside the axis rectangle reads nothing and hides the overlay.
    const std::vector<ReadPoint> points =
        area.contains(pointer) ? PointsNearest(curves, xAxis.pixelToCoord(pointer.x())) : std::vector<ReadPoint>();
    if (points.empty()) {
        Hide();
        return;
    }

    points_.clear();
    const double x = points.front().x;
    const bool logarithmic = yAxis.scaleType() == QCPAxis::stLogarithmic;
    ReadoutPicture picture;
    picture.plotArea = area;
    // The column follows the read point's x, not the pointer's.
    picture.column = static_cast<int>(std::lround(xAxis.coordToPixel(x)));
    picture.pointerY = pointer.y();
    // ReadoutHeading takes 1000/T, the default x; an x in kelvins is converted to it first.
    for (const std::string& line : ReadoutHeading(kelvins_ ? 1000 / x : x))
        picture.lines.push_back({QString::fromStdString(line)});
    for (const ReadPoint& point : points) {
        const QCPGraph& graph = *point.curve->graph;
        const CurveQuantity& quantity = point.curve->quantity;
        QPen sample = graph.pen();
        sample.setWidthF(2);
        const QString note = marks_.NoteAt(graph, x);
        picture.lines.push_back(
            {QString::fromStdString(ReadoutLine(quantity.name.toStdString(), point.y, quantity.unit.toStdString())) +
                 (note.isEmpty() ? QString() : QStringLiteral(" ") + note),
             sample});
        // Recorded even for values that get no mark, so points_ keeps pace with the value lines.
        points_.emplace_back(x, point.y);
        // A value the axis cannot place is named, not marked.
        if (!std::isfinite(point.y) || (logarithmic && !(point.y > 0)))
            continue;
        // The axes' ends lie on the plot's far edges, which count as in it.
        const QPointF at(xAxis.coordToPixel(x), yAxis.coordToPixel(point.y));
        if (QRectF(area).contains(at))
            picture.marks.push_back({at, graph.pen().color()});
    }
    overlay_->Show(std::move(picture));
}

void CurveReadout::Hide()
{
    points_.clear();
    overlay_->Hide();
}

void CurveReadout::SetGeometry(const QRect& area)
{
    overlay_->setGeometry(area);
}

QStringList CurveReadout::Lines() const
{
    return overlay_->Lines();
}
