/*
 * Builds three charts in one rectangle, with radio buttons that leave one of them visible, and
 * draws each sweep point's resistivity, |R_H| and mobilities, computed by TransportAt for the
 * run's material. Every point received is kept in points_, so Redraw can empty the series and draw
 * them all again when the Hall-factor box changes. Draw keeps the previous point's T and R_H to
 * find sign changes of R_H between consecutive points. For a material without mobilities, nothing
 * is drawn and each chart carries a note instead.
 */
#include "results/transport_charts.h"

#include <QCheckBox>
#include <QRadioButton>

#include <cmath>

#include "chart/chart.h"
#include "controls/controls.h"
#include "core/transport_csv.h"
#include "core/transport_notes.h"
#include "results/charts.h"

namespace {

constexpr int chartTop = 24;

TChart* PlaceLogChart(QWidget* page, const QString& title, const QString& leftAxisTitle)
{
    // All three charts get the same place and size, so visibility alone tells which one is seen.
    TChart* chart = PlaceChart(page, 0, chartTop, 393, 393 - chartTop, title, leftAxisTitle);
    chart->SetLeftAxisDecades();
    chart->SetAnimatedZoom(true);
    return chart;
}

// Mobilities follow power laws of T, straight on both axes logarithmic.
TChart* PlaceLogLogChart(QWidget* page, const QString& title, const QString& leftAxisTitle)
{
    TChart* chart = PlaceLogChart(page, title, leftAxisTitle);
    chart->SetBottomAxisKelvinDecades();
    chart->SetAxisTitle(ChartAxis::Bottom, QStringLiteral("T (K)"));
    return chart;
}

}  // namespace

TransportCharts::TransportCharts(QWidget* page)
    : ResistivityChart(PlaceLogChart(page, QStringLiteral("抵抗率の温度依存性"), QStringLiteral("ρ (Ω·cm)"))),
      Resistivity(ResistivityChart->AddSeries(Qt::red, QStringLiteral("ρ"), QStringLiteral("Ω·cm"))),
      HallChart(PlaceLogChart(page, QStringLiteral("ホール係数の温度依存性"), QStringLiteral("|R_H| (cm^3/C)"))),
      Hall(HallChart->AddSeries(Qt::red, QStringLiteral("|R_H|"), QStringLiteral("cm^3/C"))),
      MobilityChart(PlaceLogLogChart(page, QStringLiteral("移動度の温度依存性"), QStringLiteral("μn & μp (cm^2/(V·s))"))),
      Electrons(MobilityChart->AddSeries(Qt::red, QStringLiteral("μn"), QStringLiteral("cm^2/(V·s)"))),
      Holes(MobilityChart->AddSeries(Qt::darkGreen, QStringLiteral("μp"), QStringLiteral("cm^2/(V·s)")))
{
    const QString names[] = {QStringLiteral("抵抗率 ρ"), QStringLiteral("ホール係数 |R_H|"),
                             QStringLiteral("移動度 μ")};
    const int lefts[] = {8, 100, 227};
    const int widths[] = {90, 125, 90};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = Place<QRadioButton>(page, lefts[i], 2, widths[i], 20);
        buttons_[i]->setText(names[i]);
        // The button being turned off also emits toggled, so only the one turned on acts.
        QObject::connect(buttons_[i], &QRadioButton::toggled, buttons_[i], [this, i](bool on) {
            if (on)
                Show(i);
        });
    }
    acousticFactor_ = Place<QCheckBox>(page, 325, 2, 140, 20);
    acousticFactor_->setText(QStringLiteral("r_H = 3π/8"));
    QObject::connect(acousticFactor_, &QCheckBox::toggled, acousticFactor_, [this] { Redraw(); });
    HallChart->SetMarkStyle(MarkShape::Cross, QString::fromStdString(HallSignChangeMarkText()));
    // Show(0) runs even if toggled fired nothing, so exactly one chart is visible from the start.
    buttons_[0]->setChecked(true);
    Show(0);
}

std::array<TChart*, 3> TransportCharts::Charts() const
{
    return {ResistivityChart, HallChart, MobilityChart};
}

TChart* TransportCharts::Shown() const
{
    // isVisibleTo the parent tests the chart's own visible flag, so this holds even while the page
    // is hidden; with none visible, the resistivity chart counts as shown.
    for (TChart* chart : Charts())
        if (chart->isVisibleTo(chart->parentWidget()))
            return chart;
    return ResistivityChart;
}

void TransportCharts::Show(int chart)
{
    buttons_[chart]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        Charts()[i]->setVisible(i == chart);
}

void TransportCharts::Start(const ModelParameters& params, const std::string& materialCode)
{
    params_ = params;
    material_ = TransportMaterialOf(materialCode);
    points_.clear();
    Redraw();
}

void TransportCharts::Redraw()
{
    for (TChartSeries* series : {Resistivity, Hall, Electrons, Holes})
        series->Clear();
    lastT_ = 0;
    lastRH_ = 0;
    signChange_ = 0;
    // An empty note clears one left by an earlier material without mobilities.
    const QString note = material_ ? QString() : QString::fromStdString(NoMobilitiesNote());
    for (TChart* chart : Charts())
        chart->SetNote(note, Qt::AlignTop | Qt::AlignRight);
    for (const SweepPoint& point : points_)
        Draw(point);
}

void TransportCharts::AddPoint(const SweepPoint& point)
{
    points_.push_back(point);
    Draw(point);
}

void TransportCharts::Draw(const SweepPoint& point)
{
    if (!material_)
        return;
    const Transport t = TransportAt(*material_, ChargesOfPoint(params_, point), Factor());
    // Resistivity and |R_H| go against 1000/T, so 10 K sits at x 100 and 1000 K at x 1; the
    // mobilities go against T itself.
    const double x = 1000 / point.T;
    Resistivity->AddXY(x, t.rho);
    Hall->AddXY(x, std::fabs(t.RH));
    Electrons->AddXY(point.T, t.muN);
    Holes->AddXY(point.T, t.muP);
    // Each sign change that HallSignChanges finds between the previous point and this one marks
    // this point at its x and |R_H| and names the found T; with several, the last one stays in
    // signChange_ and the note.
    for (const double T : HallSignChanges({lastT_, point.T}, {lastRH_, t.RH})) {
        signChange_ = T;
        Hall->Mark(x, std::fabs(t.RH));
        HallChart->SetNote(QString::fromStdString(HallSignChangeNote(T)), Qt::AlignBottom | Qt::AlignLeft);
    }
    lastT_ = point.T;
    lastRH_ = t.RH;
}

HallFactor TransportCharts::Factor() const
{
    return acousticFactor_->isChecked() ? HallFactor::AcousticPhonon : HallFactor::Unity;
}

bool TransportCharts::HasValues() const
{
    return material_ && !points_.empty();
}

std::string TransportCharts::CsvText() const
{
    // Dereferences material_, so it holds only while HasValues.
    return TransportCsvText(*material_, params_, points_, Factor());
}

double TransportCharts::SignChange() const
{
    return signChange_;
}
