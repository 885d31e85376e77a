#pragma once
// The view of a chart's plot and how the mouse moves it: a rectangle dragged
// to the right and down zooms into it, one dragged the other way returns to
// the full view, a drag with the right button scrolls within the values'
// range and a margin. A zoom and the return glide into place where gliding
// is on. A zoomed or scrolled view holds while new values arrive; the chart
// composes it and shows the full view otherwise.

#include <QPoint>
#include <QVariantAnimation>

#include <functional>

#include "core/axis_scale.h"

class QCPAxis;
class QCustomPlot;

// What a chart shows: the ranges of its two axes.
struct ChartView {
    AxisRange x;
    AxisRange y;
};

// The range `axis` shows.
AxisRange RangeOf(const QCPAxis& axis);

// Whether a drag that moved the pointer by `moved` is only a click, which
// changes nothing.
bool IsClick(QPoint moved);

class ViewGlide {
public:
    // Moves the axes of `plot` through `show`; `fullView` gives the view
    // that shows every value; `settled` tells that a zoom, a scroll or the
    // return to the full view has come to its end.
    ViewGlide(const QCustomPlot& plot, std::function<ChartView()> fullView,
              std::function<void(const ChartView&)> show, std::function<void()> settled);

    void SetAnimated(bool animated);
    // Zoomed or scrolled, or gliding into a zoom.
    bool Zoomed() const { return zoomed_; }
    // Whether the view stays as it is while values arrive: zoomed,
    // scrolled, or gliding into place.
    bool Holding() const;

    // A rectangle dragged with the left button, in pixels of the chart.
    void Dragged(QPoint start, QPoint end);
    void ReturnToFullView();
    // Stops any glide and leaves the view to follow the values, as a new
    // run starts.
    void Reset();

    // The right button pressed at `at`; moves within a click's tolerance
    // scroll nothing yet.
    void StartScroll(QPoint at);
    void ScrollTo(QPoint at);
    // The right button released: true where the drag scrolled, which
    // settles the view; false for a click.
    bool EndScroll();

private:
    void GlideTo(const ChartView& view, bool zoomed);
    // `view` moved within the full view and its margin.
    ChartView WithinLimits(const ChartView& view) const;
    ChartView Shown() const;

    const QCustomPlot& plot_;
    std::function<ChartView()> fullView_;
    std::function<void(const ChartView&)> show_;
    std::function<void()> settled_;

    bool zoomed_ = false;
    bool animated_ = false;
    QVariantAnimation animation_;
    ChartView from_{};
    ChartView to_{};

    QPoint scrollStart_;
    QPoint scrollLast_;
    bool scrolled_ = false;  // the right button has moved the view
};
