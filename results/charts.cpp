/*
 * Builds and feeds the run charts: one chart for carrier densities, one for the Fermi level and
 * one for the band gap, each with fixed series, plus companion charts that follow their view
 * resets, run name and kept curves. Clear starts a run, ShowModel labels the model, and AddPoint
 * adds one temperature at x = 1000/T, marking degenerate points. KeepRun copies the current curves
 * in a palette slot no kept run uses and evicts the oldest once six are kept. AddMeasured works
 * the same way with three slots and draws markers on the charts its columns belong to. The
 * keptColors_ and measuredSets_ deques hold the slot indices in use, oldest first, and so also
 * give the eviction order.
 */
#include "results/charts.h"

#include <algorithm>
#include <cmath>

#include "controls/controls.h"
#include "core/carrier_model.h"
#include "core/measured_data.h"
#include "core/neutrality_model.h"
#include "chart/chart.h"

namespace {

// The kept runs' colours: those of Okabe and Ito that stay apart from each
// other and from the live curves' red and green also for colour-blind eyes,
// without their vermillion and bluish green (too near the live red and
// green) and yellow (too light on white), and a middle grey.
const QColor keptPalette[RunCharts::MaxKeptRuns] = {
    QColor(0, 114, 178),    // blue
    QColor(230, 159, 0),    // orange
    Qt::black,
    QColor(204, 121, 167),  // reddish purple
    QColor(86, 180, 233),   // sky blue
    QColor(128, 128, 128),  // grey
};

// Each kept run's sign along its curves, which tells it from the others and
// from the live curves also where colours print as one grey.
const CurveSign keptSigns[RunCharts::MaxKeptRuns] = {CurveSign::Square, CurveSign::Diamond,    CurveSign::TriangleDown,
                                                     CurveSign::Star,   CurveSign::SquarePlus, CurveSign::SquareCross};

// Measured data sets' colours: apart from the live and the kept curves'
// (a dark green would pass for the live p's green).
const QColor measuredPalette[RunCharts::MaxMeasuredSets] = {
    QColor(136, 34, 85),   // wine
    QColor(153, 153, 51),  // olive
    QColor(51, 34, 136),   // indigo
};

// The points of a measured column at the x of `chart`, 1000/T or T.
std::vector<QPointF> MeasuredPoints(const MeasuredData& data, const MeasuredColumn& column, const TChart& chart)
{
    // Pairs T[i] with values[i], one point per temperature, so each column needs at least as many
    // values as there are temperatures.
    std::vector<QPointF> points;
    points.reserve(data.T.size());
    for (std::size_t i = 0; i < data.T.size(); ++i)
        points.emplace_back(chart.XOf(data.T[i]), column.values[i]);
    return points;
}

// The points with y made positive, as |R_H| is drawn.
std::vector<QPointF> Magnitudes(std::vector<QPointF> points)
{
    for (QPointF& point : points)
        point.setY(std::fabs(point.y()));
    return points;
}

QFont ChartFont()
{
    return FontOf(QStringLiteral("ＭＳ Ｐ明朝"), 12);
}

}  // namespace

TChart* PlaceChart(QWidget* page, int left, int top, int width, int height, const QString& title,
                   const QString& leftAxisTitle)
{
    auto* chart = new TChart(page, left, top, width, height, title);
    // Every chart gets this black title; the carrier chart overrides it afterwards.
    chart->SetTitleStyle(ChartFont(), Qt::black);
    chart->SetAxisFont(ChartFont());
    chart->SetAxisTitle(ChartAxis::Bottom, QStringLiteral("1000/T (K)"));
    chart->SetAxisTitle(ChartAxis::Left, leftAxisTitle);
    return chart;
}

namespace {

TChart* PlaceCarrierChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 0, 0, 393, 393, QStringLiteral("半導体の温度依存性"),
                               QStringLiteral("n(T) & p(T) (cm^-3)"));
    // The carrier chart keeps the default title type, in blue.
    chart->SetTitleStyle(chart->font(), Qt::blue);
    chart->SetLeftAxisDecades();
    chart->SetAnimatedZoom(true);
    return chart;
}

TChart* PlaceFermiLevelChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 0, 0, 401, 393, QStringLiteral("フェルミ準位の温度依存性"),
                               QStringLiteral("フェルミ準位（eV）"));
    chart->SetLeftAxisTenths(0);  // from 0 eV whatever the run
    return chart;
}

TChart* PlaceBandGapChart(QWidget* page)
{
    TChart* chart = PlaceChart(page, 8, 8, 401, 377, QStringLiteral("バンドギャップの温度依存性"),
                               QStringLiteral("バンドギャップ（eV)"));
    // Passes no fixed lower bound, whereas the Fermi-level chart is pinned at 0 eV.
    chart->SetLeftAxisTenths(std::nullopt);
    return chart;
}

}  // namespace

// Members are initialized in declaration order, so each chart exists before the series that are
// added to it; charts_ is declared after all of them and so lists the three charts once they
// exist.
RunCharts::RunCharts(QWidget* carrierPage, QWidget* fermiLevelPage, QWidget* bandGapPage)
    : Chart1(PlaceCarrierChart(carrierPage)),
      Series1(Chart1->AddSeries(Qt::red, QStringLiteral("n"), QStringLiteral("cm^-3"))),
      Series4(Chart1->AddSeries(Qt::darkGreen, QStringLiteral("p"), QStringLiteral("cm^-3"))),
      Chart2(PlaceFermiLevelChart(fermiLevelPage)),
      Series2(Chart2->AddSeries(Qt::red, QStringLiteral("EF"), QStringLiteral("eV"))),
      Chart3(PlaceBandGapChart(bandGapPage)),
      Series3(Chart3->AddSeries(Qt::red, QStringLiteral("Eg"), QStringLiteral("eV"))),
      charts_{Chart1, Chart2, Chart3}
{
}

void RunCharts::AddCompanion(TChart* chart)
{
    // Companions are appended after the three charts, so every loop over charts_ resets, names,
    // keeps and removes on them as well.
    charts_.push_back(chart);
}

void RunCharts::Clear(const QString& runName)
{
    for (TChartSeries* series : {Series1, Series4, Series2, Series3})
        series->Clear();
    for (TChart* chart : charts_) {
        chart->ResetView();
        chart->SetRunName(runName);
    }
    // Remembered so that KeepRun can label the kept curves with this run's name.
    runName_ = runName;
    // A new run can be kept even if the previous one was.
    runKept_ = false;
}

void RunCharts::ShowModel(NeutralityModel model)
{
    const QString note = QString::fromUtf8(DegeneracyNote(model));
    // The exact Fermi-Dirac model marks its points with rings; every other model uses crosses.
    const MarkShape shape = model == NeutralityModel::ExactFermiDirac ? MarkShape::Ring : MarkShape::Cross;
    const QString name = QString::fromUtf8(ModelNote(model));
    // Where the curves leave room: above the carriers frozen out, below the
    // Fermi levels at high temperatures.
    Chart1->SetNote(name, Qt::AlignTop | Qt::AlignRight);
    Chart2->SetNote(name, Qt::AlignBottom | Qt::AlignLeft);
    // Only the carrier and Fermi-level charts get marks, because AddPoint never marks the band-gap
    // series.
    for (TChart* chart : {Chart1, Chart2})
        chart->SetMarkStyle(shape, note);
}

void RunCharts::AddPoint(const SweepPoint& point)
{
    // At T = 250 K, x = 1000 / 250 = 4.
    const double x = 1000 / point.T;
    Series2->AddXY(x, point.EF);
    Series1->AddXY(x, point.n);
    Series4->AddXY(x, point.p);
    Series3->AddXY(x, point.Eg);
    const Degeneracy degeneracy = DegeneracyOf(point);
    // The Fermi level is marked when either carrier is degenerate; n and p are each marked only
    // for their own degeneracy.
    if (degeneracy.Any())
        Series2->Mark(x, point.EF);
    if (degeneracy.electrons)
        Series1->Mark(x, point.n);
    if (degeneracy.holes)
        Series4->Mark(x, point.p);
}

void RunCharts::KeepRun()
{
    // Calling this again for the same run does nothing, so a run cannot take two slots.
    if (runKept_)
        return;
    runKept_ = true;
    // When the list is full, the oldest run is dropped from every chart and its slot is freed
    // before a new slot is chosen.
    if (KeptRunCount() == MaxKeptRuns) {
        for (TChart* chart : charts_)
            chart->RemoveOldestKept();
        keptColors_.pop_front();
    }
    // Takes the lowest free slot. With six runs kept in slots 0 to 5, dropping the oldest frees
    // slot 0, so the new run is blue again.
    int color = 0;
    while (std::find(keptColors_.begin(), keptColors_.end(), color) != keptColors_.end())
        ++color;
    for (TChart* chart : charts_)
        chart->KeepCurves(runName_, keptPalette[color], keptSigns[color]);
    // Appending to the back keeps keptColors_ ordered oldest first, which the eviction above
    // relies on.
    keptColors_.push_back(color);
}

void RunCharts::RemoveKeptRuns()
{
    for (TChart* chart : charts_)
        chart->RemoveAllKept();
    keptColors_.clear();
    // Measured sets go along with the kept runs, and runKept_ is reset so the current run can be
    // kept again.
    while (!measuredSets_.empty())
        RemoveOldestMeasured();
    runKept_ = false;
}

bool RunCharts::RunKept() const
{
    return runKept_;
}

void RunCharts::AddMeasured(const QString& name, const MeasuredData& data)
{
    // Frees the oldest set's slot before the lowest free one is searched for, so `set` always
    // stays below MaxMeasuredSets.
    if (MeasuredCount() == MaxMeasuredSets)
        RemoveOldestMeasured();
    int set = 0;
    while (std::find(measuredSets_.begin(), measuredSets_.end(), set) != measuredSets_.end())
        ++set;
    const QColor color = measuredPalette[set];
    // The set number doubles as the marker group id that RemoveOldestMeasured later passes to
    // RemoveMarkers.
    for (const MeasuredColumn& column : data.columns) {
        const auto points = [&](const TChart& chart) { return MeasuredPoints(data, column, chart); };
        switch (column.quantity) {
        case MeasuredQuantity::n:
            // n and p share the carrier chart, so circles versus triangles and the " n" and " p"
            // suffixes tell them apart.
            Chart1->AddMarkers(set, name + QStringLiteral(" n"), color, TChart::MarkerShape::Circle,
                               QStringLiteral("n"), QStringLiteral("cm^-3"), points(*Chart1));
            break;
        case MeasuredQuantity::p:
            Chart1->AddMarkers(set, name + QStringLiteral(" p"), color, TChart::MarkerShape::Triangle,
                               QStringLiteral("p"), QStringLiteral("cm^-3"), points(*Chart1));
            break;
        case MeasuredQuantity::EF:
            Chart2->AddMarkers(set, name, color, TChart::MarkerShape::Circle, QStringLiteral("EF"),
                               QStringLiteral("eV"), points(*Chart2));
            break;
        case MeasuredQuantity::rho:
            // ρ, R_H and μ_H are drawn only if SetMeasuredChart has registered a chart for them;
            // otherwise the column is skipped.
            if (TChart* chart = MeasuredChart(MeasuredQuantity::rho))
                chart->AddMarkers(set, name, color, TChart::MarkerShape::Circle, QStringLiteral("ρ"),
                                  QStringLiteral("Ω·cm"), points(*chart));
            break;
        case MeasuredQuantity::RH:
            if (TChart* chart = MeasuredChart(MeasuredQuantity::RH))
                chart->AddMarkers(set, name, color, TChart::MarkerShape::Circle, QStringLiteral("|R_H|"),
                                  QStringLiteral("cm^3/C"), Magnitudes(points(*chart)));
            break;
        case MeasuredQuantity::muH:
            if (TChart* chart = MeasuredChart(MeasuredQuantity::muH))
                chart->AddMarkers(set, name + QStringLiteral(" μ_H"), color, TChart::MarkerShape::Triangle,
                                  QStringLiteral("μ_H"), QStringLiteral("cm^2/(V·s)"), points(*chart));
            break;
        // T is the x of every other column, so it is not drawn on its own.
        case MeasuredQuantity::T:
            break;
        }
    }
    // The set takes a slot even if none of its columns found a chart.
    measuredSets_.push_back(set);
}

void RunCharts::SetMeasuredChart(MeasuredQuantity quantity, TChart* chart)
{
    // A second call for the same quantity replaces the chart registered earlier.
    measuredCharts_[quantity] = chart;
}

TChart* RunCharts::MeasuredChart(MeasuredQuantity quantity) const
{
    const auto found = measuredCharts_.find(quantity);
    return found == measuredCharts_.end() ? nullptr : found->second;
}

int RunCharts::MeasuredCount() const
{
    return static_cast<int>(measuredSets_.size());
}

void RunCharts::RemoveOldestMeasured()
{
    // Removes the oldest set's markers from both fixed charts and from every measured chart; it
    // needs a non-empty measuredSets_, which both callers ensure.
    for (TChart* chart : {Chart1, Chart2})
        chart->RemoveMarkers(measuredSets_.front());
    for (const auto& [quantity, chart] : measuredCharts_)
        chart->RemoveMarkers(measuredSets_.front());
    measuredSets_.pop_front();
}

int RunCharts::KeptRunCount() const
{
    return static_cast<int>(keptColors_.size());
}
