#include "chart/view_glide.h"

#include <qcustomplot.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// A rectangle or a scroll smaller than this many pixels either way is a
// click.
constexpr int dragThreshold = 4;
// How long the carrier chart takes to glide into a zoomed view.
constexpr int zoomAnimationMs = 250;

bool Logarithmic(const QCPAxis& axis)
{
    return axis.scaleType() == QCPAxis::stLogarithmic;
}

// The range `share` of the way between two ranges of `axis`; geometrically
// along a logarithmic axis.
AxisRange Between(AxisRange from, AxisRange to, double share, const QCPAxis& axis)
{
    const auto linear = [&](double a, double b) { return a + (b - a) * share; };
    const auto mix = [&](double a, double b) {
        return Logarithmic(axis) ? std::exp(linear(std::log(a), std::log(b))) : linear(a, b);
    };
    return {mix(from.lower, to.lower), mix(from.upper, to.upper)};
}

// `view` of `axis` moved within `full` and its margin.
AxisRange WithinLimits(AxisRange view, AxisRange full, const QCPAxis& axis)
{
    return KeepWithin(view, ViewLimits(full, Logarithmic(axis)), Logarithmic(axis));
}

}  // namespace

AxisRange RangeOf(const QCPAxis& axis)
{
    return {axis.range().lower, axis.range().upper};
}

bool IsClick(QPoint moved)
{
    return std::abs(moved.x()) < dragThreshold && std::abs(moved.y()) < dragThreshold;
}

ViewGlide::ViewGlide(const QCustomPlot& plot, std::function<ChartView()> fullView,
                     std::function<void(const ChartView&)> show, std::function<void()> settled)
    : plot_(plot), fullView_(std::move(fullView)), show_(std::move(show)), settled_(std::move(settled))
{
    animation_.setDuration(zoomAnimationMs);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    QObject::connect(&animation_, &QVariantAnimation::valueChanged, &animation_, [this](const QVariant& value) {
        const double share = value.toDouble();
        show_({Between(from_.x, to_.x, share, *plot_.xAxis), Between(from_.y, to_.y, share, *plot_.yAxis)});
    });
    QObject::connect(&animation_, &QVariantAnimation::finished, &animation_, [this] {
        // Back in the full view, the points that arrived meanwhile count.
        show_(zoomed_ ? to_ : fullView_());
        settled_();
    });
}

void ViewGlide::SetAnimated(bool animated)
{
    animated_ = animated;
}

bool ViewGlide::Holding() const
{
    return zoomed_ || animation_.state() == QAbstractAnimation::Running;
}

void ViewGlide::Dragged(QPoint start, QPoint end)
{
    const QPoint moved = end - start;
    if (moved.x() > 0 && moved.y() > 0) {
        const QCPAxis& x = *plot_.xAxis;
        const QCPAxis& y = *plot_.yAxis;
        GlideTo(WithinLimits({{x.pixelToCoord(start.x()), x.pixelToCoord(end.x())},
                              {y.pixelToCoord(end.y()), y.pixelToCoord(start.y())}}),
                true);
    } else {
        ReturnToFullView();
    }
}

void ViewGlide::ReturnToFullView()
{
    GlideTo(fullView_(), false);
}

void ViewGlide::Reset()
{
    animation_.stop();
    zoomed_ = false;
}

void ViewGlide::GlideTo(const ChartView& view, bool zoomed)
{
    from_ = Shown();
    to_ = view;
    zoomed_ = zoomed;
    animation_.stop();
    if (animated_) {
        animation_.start();
    } else {
        show_(to_);
        settled_();
    }
}

void ViewGlide::StartScroll(QPoint at)
{
    scrollStart_ = scrollLast_ = at;
    scrolled_ = false;
}

void ViewGlide::ScrollTo(QPoint at)
{
    // A move within the click's tolerance is no scroll yet.
    if (!scrolled_ && IsClick(at - scrollStart_))
        return;
    scrolled_ = true;
    // Scrolls by the pixels moved, in either scale.
    const QPoint moved = at - scrollLast_;
    scrollLast_ = at;
    const auto shifted = [](const QCPAxis& axis, int pixels) {
        if (pixels == 0)
            return RangeOf(axis);
        return AxisRange{axis.pixelToCoord(axis.coordToPixel(axis.range().lower) - pixels),
                         axis.pixelToCoord(axis.coordToPixel(axis.range().upper) - pixels)};
    };
    zoomed_ = true;
    animation_.stop();
    show_(WithinLimits({shifted(*plot_.xAxis, moved.x()), shifted(*plot_.yAxis, moved.y())}));
}

bool ViewGlide::EndScroll()
{
    if (scrolled_)
        settled_();
    return scrolled_;
}

ChartView ViewGlide::WithinLimits(const ChartView& view) const
{
    const ChartView full = fullView_();
    return {::WithinLimits(view.x, full.x, *plot_.xAxis), ::WithinLimits(view.y, full.y, *plot_.yAxis)};
}

ChartView ViewGlide::Shown() const
{
    return {RangeOf(*plot_.xAxis), RangeOf(*plot_.yAxis)};
}
