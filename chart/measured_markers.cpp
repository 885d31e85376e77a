/*
 * Adds measured curves as marker-only graphs on the kept layer and records each with its data set
 * and quantity. Remove then deletes every graph of a set, and Curves feeds them to the readout in
 * the order they were added.
 */
#include "chart/measured_markers.h"

#include "chart/kept_curves.h"

void MeasuredMarkers::Add(int set, const QString& name, const QColor& color, QCPScatterStyle::ScatterShape shape,
                          const CurveQuantity& quantity, const std::vector<QPointF>& points)
{
    QCPGraph* graph = plot_.addGraph(plot_.xAxis, plot_.yAxis);
    graph->setLayer(KeptCurves::Layer());
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setPen(QPen(color, 1.5));
    graph->setScatterStyle(QCPScatterStyle(shape, 6));
    for (const QPointF& point : points)
        graph->addData(point.x(), point.y());
    graph->setName(name);
    graph->addToLegend();
    curves_.push_back({graph, quantity, set});
}

void MeasuredMarkers::Remove(int set)
{
    // The graphs are deleted first, and then their records are erased in a second pass.
    for (const Curve& curve : curves_)
        if (curve.set == set)
            plot_.removeGraph(curve.graph);
    std::erase_if(curves_, [&](const Curve& curve) { return curve.set == set; });
}

std::vector<ReadCurve> MeasuredMarkers::Curves() const
{
    std::vector<ReadCurve> curves;
    for (const Curve& curve : curves_)
        curves.push_back({curve.graph, curve.quantity});
    return curves;
}
