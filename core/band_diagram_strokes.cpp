/*
 * Turns a BandDiagramLayout into the lines and texts to draw. The axis and its ticks are black at
 * a width equal to the frame's scale, each level's line takes its pen's colour, width and dash,
 * and each text becomes a DrawnText with its alignment. Lines and texts go into separate lists, so
 * a painter can draw every line before any text.
 */
#include "core/band_diagram_strokes.h"

namespace {

constexpr std::uint32_t black = 0x000000;

// Qt's dash styles: dashes of 4 and dots of 1 line width, 2 apart.
std::vector<double> DashOf(const LevelPen& pen)
{
    switch (pen.dash) {
    case LineDash::Dashed:
        // The dash lengths follow the pen's width, which already includes the scale: a dashed pen
        // 1.5 px wide gives 6 of ink and 3 of gap.
        return {4 * pen.width, 2 * pen.width};
    case LineDash::Dotted:
        return {1 * pen.width, 2 * pen.width};
    case LineDash::Solid:
        break;
    }
    // An empty dash means a solid line to the painter.
    return {};
}

}  // namespace

DiagramPoint AnchorOf(const DrawnText& text)
{
    return {text.align == TextAlign::Right ? text.box.right : text.box.left, (text.box.top + text.box.bottom) / 2};
}

BandDiagramStrokes StrokesOf(const BandDiagramLayout& layout, const DiagramFrame& frame)
{
    const DiagramBox& plot = layout.plot;
    // The same width serves as the axis's stroke and as the gap between the axis and the start of
    // each level's line.
    const double axisWidth = frame.scale;
    BandDiagramStrokes strokes;
    strokes.lines.push_back({{plot.left, plot.top}, {plot.left, plot.bottom}, black, axisWidth, {}});
    strokes.texts.push_back({layout.axisTitle.text, layout.axisTitle.box, TextAlign::Left, black});
    for (const DiagramTick& tick : layout.ticks) {
        strokes.lines.push_back({{plot.left - layout.tickLength, tick.y}, {plot.left, tick.y}, black, axisWidth, {}});
        strokes.texts.push_back({tick.label.text, tick.label.box, TextAlign::Right, black});
    }
    for (const DiagramText& value : layout.values)
        strokes.texts.push_back({value.text, value.box, TextAlign::Left, black});
    // Each level's line begins an axis width right of the axis.
    for (const DiagramLevel& level : layout.levels) {
        strokes.lines.push_back(
            {{plot.left + axisWidth, level.y}, {plot.right, level.y}, level.pen.rgb, level.pen.width, DashOf(level.pen)});
        // The name's box runs from labelLeft to the picture's right edge and is one text line
        // high, centred on labelY rather than on the line's y.
        const DiagramBox nameBox{layout.labelLeft, level.labelY - frame.lineHeight / 2, frame.width,
                                 level.labelY + frame.lineHeight / 2};
        strokes.texts.push_back({level.name, nameBox, TextAlign::Left, level.pen.rgb});
    }
    return strokes;
}
