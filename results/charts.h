#pragma once
// The three charts of a run against 1000/T: the carrier densities on a
// logarithmic scale, the Fermi level and the band gap. Each new point takes
// the first place of its series, so the curves grow from right to left.
// A run's curves can be kept on all three charts for comparison.

#include <QString>

#include <deque>
#include <map>
#include <vector>

struct MeasuredData;
enum class MeasuredQuantity;
class QWidget;
class TChart;
class TChartSeries;
struct SweepPoint;
enum class NeutralityModel;

// A chart of a run against 1000/T, in the run charts' fonts, titled.
TChart* PlaceChart(QWidget* page, int left, int top, int width, int height, const QString& title,
                   const QString& leftAxisTitle);

class RunCharts {
public:
    // Places the charts on their three pages.
    RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage);

    TChart* const Chart1;          // n and p
    TChartSeries* const Series1;   // n, red
    TChartSeries* const Series4;   // p, green
    TChart* const Chart2;          // Fermi level
    TChartSeries* const Series2;   // EF, red
    TChart* const Chart3;          // band gap
    TChartSeries* const Series3;   // Eg, red

    // A chart of the run elsewhere whose view, run name and kept curves go
    // with these charts'; its own series it clears itself.
    void AddCompanion(TChart* chart);
    // The three, then the companions.
    const std::vector<TChart*>& AllCharts() const { return charts_; }

    // Removes every point, in the order Series1, Series4, Series2, Series3,
    // and returns every chart to its full view, for a run named `runName`
    // ("Si Nd=1E16 Na=1E10", "Si Nd=1E19 Na=1E10 FD").
    void Clear(const QString& runName);
    // Names the model that computes the curves from now on on the carrier
    // and Fermi-level charts, and marks its degenerate points as it reads
    // them: a ring, or a cross where its Boltzmann statistics do not hold.
    void ShowModel(NeutralityModel model);
    // One temperature's four points, at x = 1000 / T; where the level is
    // degenerate, the Fermi level marked, and the carriers whose band edge
    // it lies near.
    void AddPoint(const SweepPoint& point);

    // Keeps the curves of all three charts as they are now, named by their
    // run, in a colour no other kept run has; keeping more than MaxKeptRuns
    // drops the oldest first. A run is kept once.
    void KeepRun();
    // The run shown has been kept, and not removed since.
    bool RunKept() const;
    void RemoveKeptRuns();
    int KeptRunCount() const;

    static constexpr int MaxKeptRuns = 6;

    // Draws measured data named `name` as markers beside the model: n and p
    // on the carrier chart, EF on the Fermi level chart, ρ, |R_H| and μ_H on
    // the charts SetMeasuredChart names, each data set in a colour of its
    // own; adding more than MaxMeasuredSets drops the oldest first.
    // RemoveKeptRuns removes them too.
    void AddMeasured(const QString& name, const MeasuredData& data);
    // The companion chart that draws the measured `quantity` (rho, RH, muH).
    void SetMeasuredChart(MeasuredQuantity quantity, TChart* chart);
    int MeasuredCount() const;

    static constexpr int MaxMeasuredSets = 3;

private:
    void RemoveOldestMeasured();
    // The chart SetMeasuredChart named for `quantity`; null where none.
    TChart* MeasuredChart(MeasuredQuantity quantity) const;

    std::vector<TChart*> charts_;  // the three, then the companions
    std::deque<int> keptColors_;  // each kept run's place in the palette, oldest first
    std::deque<int> measuredSets_;  // each data set's place in its palette, oldest first
    std::map<MeasuredQuantity, TChart*> measuredCharts_;  // of the companions
    QString runName_;
    bool runKept_ = false;
};
