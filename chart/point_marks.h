#pragma once
// Marks over single points of a chart's curves (the points a run found
// degenerate): a ring or a cross in the curve's colour, on the live curves
// and on every kept copy of them, each drawn while its curve is, with the
// note the readout gives the point. Part of the chart; it works on the
// chart's plot.

#include <QString>

#include <map>

class QCPGraph;
class QCustomPlot;

enum class MarkShape { Ring, Cross };

class PointMarks {
public:
    explicit PointMarks(QCustomPlot& plot);

    // How the live curves' marks look and read from now on.
    void SetStyle(MarkShape shape, const QString& note);
    void Add(const QCPGraph& curve, double x, double y);
    void Clear(const QCPGraph& curve);
    // The marks of `curve` again for its kept `copy`, in the copy's colour
    // and on its layer.
    void Copy(const QCPGraph& curve, const QCPGraph& copy);
    // Before `curve` leaves the plot.
    void Remove(const QCPGraph& curve);

    // The note of the point of `curve` at `x`; empty where it has no mark.
    QString NoteAt(const QCPGraph& curve, double x) const;
    int Count(const QCPGraph& curve) const;

private:
    class MarkGraph;
    MarkGraph& MarksOf(const QCPGraph& curve);

    QCustomPlot& plot_;
    MarkShape shape_ = MarkShape::Ring;
    QString note_;
    std::map<const QCPGraph*, MarkGraph*> marks_;
};
