/*
 * Shows the band diagram at one point of the current sweep, with a slider that chooses the point.
 * Start resets the page, and AddPoint stores a point and arms a single-shot frame timer. When that
 * timer fires, CatchUpSlider widens the slider's range and, while the page is following, moves to
 * the newest point and draws it, so many points in one frame cost one redraw. A slider change the
 * user makes, or ChooseTemperature, stops following. LayOut places the diagram, label and slider
 * from the current size and scale, and the image methods pass straight to the diagram.
 */
#include "results/energy_page.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "core/chart_readout.h"
#include "controls/frame_interval.h"
#include "core/energy_levels.h"
#include "results/band_diagram.h"

namespace {

// The page's design size, and below the picture the row of the slider.
constexpr int designWidth = 473;
constexpr int designHeight = 389;
constexpr int sliderRow = 44;

}  // namespace

EnergyLevelsPage::EnergyLevelsPage(QWidget* page)
    : QWidget(page),
      diagram_(new BandDiagram(this)),
      temperature_(new QLabel(QStringLiteral("温度"), this)),
      slider_(new QSlider(Qt::Horizontal, this))
{
    setGeometry(0, 0, designWidth, designHeight);
    LayOut();
    // The slider stays disabled until the first frame after a point arrives.
    slider_->setEnabled(false);
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, [this] {
        CatchUpSlider();
        if (following_)
            ShowPoint(slider_->value());
    });
    // The page moves the slider with its signals blocked: a change it
    // signals is the user's choice, by mouse, key or wheel.
    connect(slider_, &QSlider::valueChanged, this, [this](int index) {
        // Only the user's changes reach this handler, so any change ends following the newest
        // point.
        following_ = false;
        ShowPoint(index);
    });
}

void EnergyLevelsPage::Start(const ModelParameters& params, Statistics statistics)
{
    params_ = params;
    statistics_ = statistics;
    points_.clear();
    following_ = true;
    nextFrame_.stop();
    // Blocked so that the clamp caused by setRange(0, 0) does not signal a change and end
    // following.
    const QSignalBlocker blocker(slider_);
    slider_->setRange(0, 0);
    slider_->setEnabled(false);
    diagram_->Clear();
}

void EnergyLevelsPage::AddPoint(const SweepPoint& point)
{
    points_.push_back(point);
    // The slider, which repaints at every change, follows once a frame.
    if (!nextFrame_.isActive())
        nextFrame_.start(std::chrono::duration_cast<std::chrono::milliseconds>(FrameInterval(*this)));
}

void EnergyLevelsPage::CatchUpSlider()
{
    const QSignalBlocker blocker(slider_);
    slider_->setEnabled(true);
    // With 120 points the range is 0 to 119.
    slider_->setRange(0, static_cast<int>(points_.size()) - 1);
    if (following_)
        slider_->setValue(slider_->maximum());
}

void EnergyLevelsPage::ChooseTemperature(double T)
{
    if (points_.empty())
        return;
    // The index of the point whose T is nearest to the requested temperature.
    const int index = NearestByX(static_cast<int>(points_.size()), [&](int i) { return points_[i].T; }, T);
    // Following is turned off before catching up, so the slider is not sent to the newest point
    // first.
    following_ = false;
    // Widens the range to every point before setValue, so the index is not clamped to a stale
    // maximum.
    CatchUpSlider();
    const QSignalBlocker blocker(slider_);
    slider_->setValue(index);
    ShowPoint(index);
}

std::optional<double> EnergyLevelsPage::ShownTemperature() const
{
    if (points_.empty())
        return std::nullopt;
    // While following, this is the newest point's T, even before the timer has drawn it.
    return following_ ? points_.back().T : points_[slider_->value()].T;
}

QStringList EnergyLevelsPage::Lines() const
{
    QStringList lines;
    for (const std::string& line : diagram_->Values())
        lines.append(QString::fromStdString(line));
    return lines;
}

void EnergyLevelsPage::ShowPoint(int index)
{
    // Ignores the slider's value of 0 when there are no points yet.
    if (index < 0 || index >= static_cast<int>(points_.size()))
        return;
    const EnergyLevels levels = LevelsAt(params_, statistics_, points_[index]);
    std::vector<std::string> lines = LevelLines(params_, levels);
    for (const std::string& line : TransportLinesAt(material_, params_, points_[index]))
        lines.push_back(line);
    // Also passes whether Nd and Na are nonzero.
    diagram_->Show({levels, params_.Nd != 0, params_.Na != 0}, lines);
}

void EnergyLevelsPage::SetTransportMaterial(const TransportMaterial* material)
{
    material_ = material;
}

void EnergyLevelsPage::SetScale(double factor)
{
    scale_ = factor;
    diagram_->SetScale(factor);
    temperature_->setFont(ScaledFont(font(), factor));
    LayOut();
}

void EnergyLevelsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// The picture fills the page above the slider's row; at the design size
// the picture is 473 x 345, the slider 410 wide.
void EnergyLevelsPage::LayOut()
{
    // At scale 2, the slider row is 88 pixels high.
    const auto scaled = [this](double length) { return static_cast<int>(std::lround(length * scale_)); };
    diagram_->setGeometry(0, 0, width(), height() - scaled(sliderRow));
    temperature_->setGeometry(scaled(8), height() - scaled(33), scaled(40), scaled(20));
    slider_->setGeometry(scaled(50), height() - scaled(35), width() - scaled(63), scaled(24));
}

QString EnergyLevelsPage::Title() const
{
    return QStringLiteral("エネルギー準位");
}

QSize EnergyLevelsPage::ImageSize() const
{
    return diagram_->size();
}

bool EnergyLevelsPage::RenderImage(QPaintDevice& device, const QRectF& target) const
{
    return diagram_->Render(device, target);
}
