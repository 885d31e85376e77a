#pragma once
// Ticks and labels of a chart's axis from the scale arithmetic, as many as
// fit along the axis: up a left axis labels packed one line high, no gap
// between them; along a bottom axis labels of four digits a blank apart.

#include <QSharedPointer>

#include <vector>

#include "core/axis_scale.h"

class QCPAxis;
class QCPAxisTicker;

// The ticks `makeTicks` gives for the range shown and the number of labels
// that fit.
using MakeTicks = std::vector<AxisTick> (*)(AxisRange range, int fitting);

// A ticker for `axis` whose ticks `makeTicks` gives.
QSharedPointer<QCPAxisTicker> ScaleTicker(const QCPAxis& axis, MakeTicks makeTicks);
