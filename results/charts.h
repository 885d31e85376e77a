#pragma once
// The three charts of a run against 1000/T: the carrier densities on a
// logarithmic scale, the Fermi level and the band gap. Each new point takes
// the first place of its series, so the curves grow from right to left.

class QWidget;
class TChart;
class TChartSeries;
struct SweepPoint;

class RunCharts {
public:
    // Places the charts on their three pages.
    RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage);

    TChart* Chart1;  // n and p
    TChart* Chart2;  // Fermi level
    TChart* Chart3;  // band gap
    TChartSeries* Series1;  // n, red
    TChartSeries* Series4;  // p, green
    TChartSeries* Series2;  // EF, red
    TChartSeries* Series3;  // Eg, red

    // Removes every point, in the order Series1, Series4, Series2, Series3.
    void Clear();
    // One temperature's four points, at x = 1000 / T.
    void AddPoint(const SweepPoint& point);
};
