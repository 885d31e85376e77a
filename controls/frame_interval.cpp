/*
 * Turns the refresh rate of the widget's screen into a frame duration in nanoseconds: 1/rate
 * seconds.
 */
#include "controls/frame_interval.h"

#include <QScreen>
#include <QWidget>

std::chrono::nanoseconds FrameInterval(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    const double rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1 / rate));
}
