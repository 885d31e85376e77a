#include "core/window_place.h"

#include <algorithm>

namespace {

// `start` of a span `length` moved into [low, low + room), its start kept
// on it when it is longer.
int MovedIn(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

WindowPosition PositionOnScreen(WindowPosition design, int width, int height, const ScreenArea& screen)
{
    return {MovedIn(design.left, width, screen.left, screen.width), MovedIn(design.top, height, screen.top, screen.height)};
}

double ProjectorScale(double width, double height, double designWidth, double designHeight)
{
    return std::min(width / designWidth, height / designHeight);
}
