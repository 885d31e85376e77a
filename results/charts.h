#pragma once
// The three charts of a run against 1000/T: the carrier densities on a
// logarithmic scale, the Fermi level and the band gap. Each new point takes
// the first place of its series, so the curves grow from right to left.

#include <QString>

class QAbstractAxis;
class QChart;
class QChartView;
class QLineSeries;
class QWidget;
struct SweepPoint;

class RunCharts {
public:
    // Places the charts on their three pages.
    RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage);

    QChartView* Chart1;  // n and p
    QChartView* Chart2;  // Fermi level
    QChartView* Chart3;  // band gap
    QLineSeries* Series1;  // n, red
    QLineSeries* Series4;  // p, green
    QLineSeries* Series2;  // EF, red
    QLineSeries* Series3;  // Eg, red

    // Removes every point, in the order Series1, Series4, Series2, Series3.
    void Clear();
    // One temperature's four points, at x = 1000 / T.
    void AddPoint(const SweepPoint& point);

    // Shows or hides a series' line; its points stay.
    static void SetLineVisible(QLineSeries* series, bool visible);

    static QString Title(const QChartView* chart);
    static void SetTitle(QChartView* chart, const QString& title);
    // The left axis' title.
    static QString LeftAxisTitle(const QChartView* chart);
    static void SetLeftAxisTitle(QChartView* chart, const QString& title);
};
