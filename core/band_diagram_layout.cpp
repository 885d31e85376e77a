#include "core/band_diagram_layout.h"

#include <algorithm>

#include "core/axis_scale.h"

namespace {

// Design lengths, times the frame's scale.
constexpr double axisWidth = 44;     // left of the axis, for the tick labels
constexpr double labelWidth = 34;    // right of the plot, for the levels' names
constexpr double margin = 10;
constexpr double valuesWidth = 200;  // the column of values
constexpr double valuesGap = 10;     // between the diagram and the values
constexpr double valuesRight = 3;    // right of the values
constexpr double valuesTop = 8;
constexpr double tickLength = 4;
constexpr double tickLabelGap = 6;
constexpr double nameGap = 4;

// Ec and Ev black, the dopant levels dashed in blue and a dark orange, Ei
// dotted in grey, EF red: each 3:1 or more against white, so that lines and
// names read on a projector and in print.
constexpr LevelPen edgePen{0x000000, 2, LineDash::Solid};
constexpr LevelPen donorPen{0x0072B2, 1.5, LineDash::Dashed};
constexpr LevelPen acceptorPen{0xB35C00, 1.5, LineDash::Dashed};
constexpr LevelPen intrinsicPen{0x555555, 1.5, LineDash::Dotted};
constexpr LevelPen fermiPen{0xFF0000, 2, LineDash::Solid};

struct EnergyRange {
    double bottom;
    double top;
};

// The gap with a tenth of it to spare below the lower and above the upper
// of the band edges and EF (which a degenerate crystal has outside the
// gap); 1.2 eV from -0.12 before a run.
EnergyRange RangeOf(const std::optional<ShownLevels>& shown)
{
    if (!shown)
        return {-0.12, 1.08};
    const EnergyLevels& l = shown->levels;
    const double spare = (l.Ec - l.Ev) * 0.1;
    return {std::min(l.Ev, l.EF) - spare, std::max(l.Ec, l.EF) + spare};
}

std::vector<DiagramLevel> LevelsOf(const ShownLevels& shown)
{
    const EnergyLevels& l = shown.levels;
    std::vector<DiagramLevel> levels{{"Ec", l.Ec, 0, 0, edgePen}, {"Ev", l.Ev, 0, 0, edgePen}};
    if (shown.donors)
        levels.push_back({"Ed", l.Ed, 0, 0, donorPen});
    if (shown.acceptors)
        levels.push_back({"Ea", l.Ea, 0, 0, acceptorPen});
    levels.push_back({"Ei", l.Ei, 0, 0, intrinsicPen});
    levels.push_back({"EF", l.EF, 0, 0, fermiPen});
    return levels;
}

// Each name at its line where it can be, names of close levels pushed apart
// to a line of text each, all within `lowest` to `highest` (centres): down
// from the top first, then up from the bottom.
void SpreadNames(std::vector<DiagramLevel*>& byHeight, double lineHeight, double highest, double lowest)
{
    double free = highest - lineHeight;
    for (DiagramLevel* level : byHeight) {
        level->labelY = std::max(level->y, free + lineHeight);
        free = level->labelY;
    }
    double below = lowest + lineHeight;
    for (auto level = byHeight.rbegin(); level != byHeight.rend(); ++level) {
        (*level)->labelY = std::min((*level)->labelY, below - lineHeight);
        below = (*level)->labelY;
    }
}

}  // namespace

BandDiagramLayout LayOutBandDiagram(const std::optional<ShownLevels>& shown, const std::vector<std::string>& values,
                                    const DiagramFrame& frame)
{
    const double s = frame.scale;
    const double lh = frame.lineHeight;
    const double diagramRight = frame.width - (valuesWidth + valuesGap + valuesRight) * s;
    BandDiagramLayout layout{};
    layout.plot = {axisWidth * s, margin * s + lh, diagramRight - labelWidth * s, frame.height - margin * s};
    layout.axisTitle = {"エネルギー (eV)", {0, 0, diagramRight, lh}};
    layout.tickLength = tickLength * s;
    layout.labelLeft = layout.plot.right + nameGap * s;

    const EnergyRange range = RangeOf(shown);
    const DiagramBox& plot = layout.plot;
    const auto yOf = [&](double energy) {
        return plot.bottom - (energy - range.bottom) / (range.top - range.bottom) * (plot.bottom - plot.top);
    };
    const int maxTicks = std::max(2, static_cast<int>((plot.bottom - plot.top) / lh));
    for (const AxisTick& tick : TenthsTicks({range.bottom, range.top}, maxTicks)) {
        const double y = yOf(tick.value);
        layout.ticks.push_back({y, {tick.label, {0, y - lh / 2, plot.left - tickLabelGap * s, y + lh / 2}}});
    }

    const double valuesLeft = diagramRight + valuesGap * s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double top = valuesTop * s + static_cast<double>(i) * lh;
        layout.values.push_back({values[i], {valuesLeft, top, valuesLeft + valuesWidth * s, top + lh}});
    }
    if (!shown)
        return layout;

    layout.levels = LevelsOf(*shown);
    std::vector<DiagramLevel*> byHeight;
    for (DiagramLevel& level : layout.levels) {
        level.y = yOf(level.energy);
        level.pen.width *= s;
        byHeight.push_back(&level);
    }
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const DiagramLevel* a, const DiagramLevel* b) { return a->energy > b->energy; });
    SpreadNames(byHeight, lh, lh / 2, frame.height - lh / 2);
    return layout;
}
