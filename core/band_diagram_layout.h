#pragma once
// What the energy levels picture draws where: the band diagram (an energy
// axis in eV with its ticks, a labelled horizontal line for each level) and
// the values beside it, for a picture of a given size. Lengths in pixels of
// that picture, y down; `scale` is the factor of fonts, lines and margins
// (1 at the picture's design size of 473 x 345). Texts are UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/energy_levels.h"

struct DiagramFrame {
    double width;
    double height;
    double scale;
    double lineHeight;  // of a line of text, in the picture's pixels
};

struct DiagramBox {
    double left;
    double top;
    double right;
    double bottom;
};

// How a level's line is drawn: colour 0xRRGGBB, width in pixels (scale
// included), and its dash.
enum class LineDash { Solid, Dashed, Dotted };
struct LevelPen {
    std::uint32_t rgb;
    double width;
    LineDash dash;
};

// One level: its line across the plot at `y`, its name to the right of the
// plot, vertically centred on `labelY` (which differs from `y` where close
// levels push their names apart).
struct DiagramLevel {
    std::string name;
    double energy;
    double y;
    double labelY;
    LevelPen pen;
};

// A text in its box, vertically centred.
struct DiagramText {
    std::string text;
    DiagramBox box;
};

// A tick left of the axis at `y`, its label right-aligned in its box.
struct DiagramTick {
    double y;
    DiagramText label;
};

struct BandDiagramLayout {
    DiagramBox plot;        // the axis along its left edge
    DiagramText axisTitle;  // "エネルギー (eV)", left-aligned
    double tickLength;
    std::vector<DiagramTick> ticks;
    std::vector<DiagramLevel> levels;  // in drawing order: EF last, over a level it meets
    double labelLeft;                  // where the levels' names begin
    std::vector<DiagramText> values;   // the lines beside the diagram, left-aligned
};

// The levels of one point and which dopants the run has; only those
// present have their level drawn.
struct ShownLevels {
    EnergyLevels levels;
    bool donors;
    bool acceptors;
};

// The picture of `shown` (the bare axis over 1.2 eV where none) with
// `values` beside the diagram, in `frame`.
BandDiagramLayout LayOutBandDiagram(const std::optional<ShownLevels>& shown, const std::vector<std::string>& values,
                                    const DiagramFrame& frame);
