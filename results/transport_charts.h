#pragma once
// The transport quantities of a run on the page 輸送特性: the resistivity ρ
// and the Hall coefficient |R_H| on a logarithmic scale against 1000/T, the
// mobilities μn and μp against T with both axes logarithmic, each a chart of
// its own, one shown at a time as the buttons above choose. Where R_H changes its sign the point is marked and
// the temperature named. The Hall factor is 1 unless the box beside the
// buttons asks for 3π/8; a change draws the run again.

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/transport.h"

class QCheckBox;
class QRadioButton;
class QWidget;
class TChart;
class TChartSeries;

class TransportCharts {
public:
    explicit TransportCharts(QWidget* page);

    TChart* const ResistivityChart;
    TChartSeries* const Resistivity;
    TChart* const HallChart;
    TChartSeries* const Hall;       // |R_H|
    TChart* const MobilityChart;
    TChartSeries* const Electrons;  // μn
    TChartSeries* const Holes;      // μp

    std::array<TChart*, 3> Charts() const;
    // The chart the buttons show, and the choice by its place in Charts().
    TChart* Shown() const;
    void Show(int chart);

    // A new run of `params` on the material of `materialCode`: the curves
    // emptied; a material without mobilities is named in a note.
    void Start(const ModelParameters& params, const std::string& materialCode);
    void AddPoint(const SweepPoint& point);
    // Where R_H last changed its sign (K); 0 while it has not.
    double SignChange() const;
    QCheckBox* AcousticHallFactor() const { return acousticFactor_; }
    // The run has points and its material mobilities.
    bool HasValues() const;
    // The run's transport quantities as a CSV text, with the Hall factor
    // the charts draw; only while HasValues.
    std::string CsvText() const;

private:
    HallFactor Factor() const;
    void Draw(const SweepPoint& point);
    // The curves emptied and the run's points drawn again.
    void Redraw();

    std::array<QRadioButton*, 3> buttons_;
    QCheckBox* acousticFactor_;
    std::vector<SweepPoint> points_;
    ModelParameters params_{};
    const TransportMaterial* material_ = nullptr;
    double lastT_ = 0;
    double lastRH_ = 0;
    double signChange_ = 0;
};
