#pragma once
// The energy levels picture as the lines and texts to draw, from its
// layout: the one rule by which the desktop's painter and the page's canvas
// draw the same picture. Lengths in pixels of the picture, y down; colours
// 0xRRGGBB.

#include <cstdint>
#include <string>
#include <vector>

#include "core/band_diagram_layout.h"

struct DiagramPoint {
    double x;
    double y;
};

// A straight line from `from` to `to`, its dash as alternating lengths of
// ink and gap, empty for a solid line.
struct DiagramLine {
    DiagramPoint from;
    DiagramPoint to;
    std::uint32_t rgb;
    double width;
    std::vector<double> dash;
};

enum class TextAlign { Left, Right };

// A text vertically centred in its box, beginning at the box's left edge or
// ending at its right edge.
struct DrawnText {
    std::string text;
    DiagramBox box;
    TextAlign align;
    std::uint32_t rgb;
};

// Where `text` is anchored: the left or right edge of its box as aligned,
// at the middle of its height.
DiagramPoint AnchorOf(const DrawnText& text);

// In the order of drawing: the lines first, the texts over them.
struct BandDiagramStrokes {
    std::vector<DiagramLine> lines;
    std::vector<DrawnText> texts;
};

// The axis and its ticks in black at the scale's width, then each level's
// line from just right of the axis across the plot; the axis title, the
// tick labels, the values, and last the levels' names in their lines'
// colours.
BandDiagramStrokes StrokesOf(const BandDiagramLayout& layout, const DiagramFrame& frame);
