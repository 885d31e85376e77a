#pragma once
// How long a frame of the screen lasts: what a run waits between two
// temperatures and a chart between two drawings.

#include <chrono>

class QWidget;

// The refresh interval of the screen `widget` is on; 1/60 s when the screen
// does not tell.
std::chrono::nanoseconds FrameInterval(const QWidget& widget);
