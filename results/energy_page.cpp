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

EnergyLevelsPage::EnergyLevelsPage(QWidget* page)
    : QWidget(page),
      diagram_(new BandDiagram(this)),
      values_(new QLabel(this)),
      temperature_(new QLabel(QStringLiteral("温度"), this)),
      slider_(new QSlider(Qt::Horizontal, this))
{
    setGeometry(0, 0, 473, 389);
    diagram_->setGeometry(0, 0, 260, 345);
    values_->setGeometry(270, 8, 200, 330);
    values_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    temperature_->setGeometry(8, 356, 40, 20);
    slider_->setGeometry(50, 354, 410, 24);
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
    const QSignalBlocker blocker(slider_);
    slider_->setRange(0, 0);
    slider_->setEnabled(false);
    diagram_->Clear();
    values_->clear();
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
    slider_->setRange(0, static_cast<int>(points_.size()) - 1);
    if (following_)
        slider_->setValue(slider_->maximum());
}

void EnergyLevelsPage::ChooseTemperature(double T)
{
    if (points_.empty())
        return;
    const int index = NearestByX(static_cast<int>(points_.size()), [&](int i) { return points_[i].T; }, T);
    following_ = false;
    CatchUpSlider();
    const QSignalBlocker blocker(slider_);
    slider_->setValue(index);
    ShowPoint(index);
}

std::optional<double> EnergyLevelsPage::ShownTemperature() const
{
    if (points_.empty())
        return std::nullopt;
    return following_ ? points_.back().T : points_[slider_->value()].T;
}

QStringList EnergyLevelsPage::Lines() const
{
    return values_->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void EnergyLevelsPage::ShowPoint(int index)
{
    if (index < 0 || index >= static_cast<int>(points_.size()))
        return;
    const EnergyLevels levels = LevelsAt(params_, statistics_, points_[index]);
    diagram_->Show(levels, params_.Nd != 0, params_.Na != 0);
    QStringList lines;
    for (const std::string& line : LevelLines(params_, levels))
        lines.append(QString::fromStdString(line));
    values_->setText(lines.join(QLatin1Char('\n')));
}
