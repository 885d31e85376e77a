#pragma once
// Where a window opens: at its design position where it fits on the screen,
// else moved in as little as it takes. A window wider or taller than the
// screen keeps its left or top edge on it.

struct ScreenArea {
    int left;
    int top;
    int width;
    int height;
};

struct WindowPosition {
    int left;
    int top;
    bool operator==(const WindowPosition&) const = default;
};

// The top left corner of a window `width` × `height` (its frame included)
// designed at `design` on a screen whose free area is `screen`.
WindowPosition PositionOnScreen(WindowPosition design, int width, int height, const ScreenArea& screen);

// The factor by which a view's fonts and lines grow when a view designed
// `designWidth` × `designHeight` fills `width` × `height`: as far as it
// grows both ways.
double ProjectorScale(double width, double height, double designWidth, double designHeight);
