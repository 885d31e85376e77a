/*
 * Copies a run's series onto the plot as separate curves and keeps them grouped by run, oldest
 * first. The constructor creates the layer the copies use, so it must exist before Keep. Copies
 * come from AddCurve because SetCurveSign casts to the curve type that AddCurve creates.
 */
#include "chart/kept_curves.h"

#include <qcustomplot.h>

#include <utility>

#include "chart/chart_legend.h"
#include "chart/point_marks.h"

namespace {

// Kept curves are drawn 2 pixels wide, to read on a projector.
constexpr double keptPenWidth = 2;

}  // namespace

KeptCurves::KeptCurves(QCustomPlot& plot, PointMarks& marks) : plot_(plot), marks_(marks)
{
    plot_.addLayer(Layer(), plot_.layer(QStringLiteral("main")), QCustomPlot::limBelow);
}

bool KeptCurves::Keep(const std::vector<QCPGraph*>& series, const QString& name, const QColor& color,
                      QCPScatterStyle::ScatterShape sign)
{
    std::vector<QCPGraph*> copies;
    for (const QCPGraph* graph : series) {
        QCPGraph* copy = AddCurve(plot_);
        copy->setLayer(Layer());
        // Sized to the points, without the room the series keeps for more.
        copy->data()->set(QVector<QCPGraphData>(graph->data()->constBegin(), graph->data()->constEnd()), true);
        // copies.size() is the series index before this copy is added, so the first copy stays
        // solid and the others get dashes.
        copy->setPen(SeriesPen(QPen(color, keptPenWidth), copies.size()));
        SetCurveSign(*copy, sign);
        // A series whose pen draws nothing gets a hidden copy.
        copy->setVisible(graph->pen().style() != Qt::NoPen);
        marks_.Copy(*graph, *copy);
        copies.push_back(copy);
    }
    if (copies.empty())
        return false;
    // Only the first copy enters the legend, naming the whole run.
    copies.front()->setName(name);
    copies.front()->addToLegend();
    runs_.push_back(std::move(copies));
    return true;
}

bool KeptCurves::RemoveOldest()
{
    if (runs_.empty())
        return false;
    for (QCPGraph* copy : runs_.front()) {
        // The marks are dropped before removeGraph deletes the graph they refer to.
        marks_.Remove(*copy);
        plot_.removeGraph(copy);
    }
    runs_.pop_front();
    return true;
}

void KeptCurves::ShowWithSeries(int index, bool shown)
{
    // index must be below the copy count of every run.
    for (const std::vector<QCPGraph*>& copies : runs_)
        copies[index]->setVisible(shown);
}
