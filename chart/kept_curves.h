#pragma once
// Copies of a chart's series kept for comparison, oldest run first: each a
// curve 2 pixels wide in its run's colour with its run's sign along it,
// dashed for all but the first series, with the series' marks, shown while its series is; each run is
// named in the legend by its first copy. They stay through new points and
// clears of the series, on a layer of their own below the series'. The
// chart composes them.

#include <QColor>
#include <QString>

#include <qcustomplot.h>

#include <deque>
#include <vector>

class PointMarks;

class KeptCurves {
public:
    KeptCurves(QCustomPlot& plot, PointMarks& marks);

    // The plot layer the kept curves lie on, below the series'.
    static QString Layer() { return QStringLiteral("kept"); }

    // Keeps a copy of each of `series` as it is now, as the run `name` in
    // `color` with `sign`; false where there is no series to copy.
    bool Keep(const std::vector<QCPGraph*>& series, const QString& name, const QColor& color,
              QCPScatterStyle::ScatterShape sign);
    // False where no run is kept.
    bool RemoveOldest();
    bool Empty() const { return runs_.empty(); }
    // The copies of series `index` shown or hidden with it.
    void ShowWithSeries(int index, bool shown);
    // Each run's copies in the series' order, oldest run first.
    const std::deque<std::vector<QCPGraph*>>& Runs() const { return runs_; }

private:
    QCustomPlot& plot_;
    PointMarks& marks_;
    std::deque<std::vector<QCPGraph*>> runs_;
};
