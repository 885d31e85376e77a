#pragma once
// The page of the energy levels: the band diagram at one temperature of the
// current run, the values there beside it, and a slider over the run's
// temperatures (keyboard and wheel) to choose it. During a run the page
// follows the newest point until a temperature is chosen, drawing it at
// most once per display frame. The diagram and the values make one picture
// for the image commands; the page lays itself out to its size, fonts and
// lines scaled as set, for the projector.

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "chart/chart_image.h"
#include "core/exact_neutrality.h"
#include "core/transport.h"

class BandDiagram;
class QLabel;
class QSlider;

class EnergyLevelsPage : public QWidget, public ImageSource {
public:
    // Fills `page`.
    explicit EnergyLevelsPage(QWidget* page);

    // A new run with `params` whose model counts with `statistics`: no
    // points yet, following the newest again.
    void Start(const ModelParameters& params, Statistics statistics);
    // The material whose mobilities, ρ and R_H the values add; none adds
    // none.
    void SetTransportMaterial(const TransportMaterial* material);
    void AddPoint(const SweepPoint& point);
    // Shows the run's point nearest to T and stays there.
    void ChooseTemperature(double T);

    // The temperature shown, or about to be at the next frame while the
    // page follows the run; none before the first point.
    std::optional<double> ShownTemperature() const;
    // The lines beside the diagram.
    QStringList Lines() const;
    QSlider* TemperatureControl() const { return slider_; }

    // Fonts, lines and margins `factor` times as at the design size.
    void SetScale(double factor);

    // The diagram with the values beside it.
    QString Title() const override;
    QSize ImageSize() const override;
    bool RenderImage(QPaintDevice& device, const QRectF& target) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPoint(int index);
    void LayOut();
    // The slider over every point so far, at the newest while following.
    void CatchUpSlider();

    ModelParameters params_{};
    Statistics statistics_ = Statistics::Boltzmann;
    const TransportMaterial* material_ = nullptr;
    std::vector<SweepPoint> points_;
    bool following_ = true;
    double scale_ = 1;
    QTimer nextFrame_;  // catches the slider up, and draws the newest point
    BandDiagram* diagram_;
    QLabel* temperature_;
    QSlider* slider_;
};
