#pragma once
// What a chart's plot holds, in pixels (y down), for placing the legend,
// notes and labels clear of it: each curve as the bounding boxes of its
// parts within the cells of a grid over the plot, so that asking whether a
// box is free costs the cells it spans, whatever the number of points, and
// a curve that grows adds its new lines alone.

#include <utility>
#include <vector>

struct PlotPoint {
    double x;
    double y;
};

struct PlotBox {
    double left;
    double top;
    double right;
    double bottom;
};

class CurveCells {
public:
    // A curve drawn over `plot` reaching `reach` pixels either side of its
    // lines, on cells of `cell` pixels.
    CurveCells(const PlotBox& plot, double cell, double reach);

    // The line from `a` to `b` (a point where they are equal), as far as it
    // lies in the plot; nothing where an end is not finite.
    void AddLine(PlotPoint a, PlotPoint b);
    // Whether the curve, grown by its reach, meets `box`.
    bool Meets(const PlotBox& box) const;

private:
    // Grows the box of a cell to take in the line from `from` to `to`.
    void Extend(int column, int row, PlotPoint from, PlotPoint to);

    PlotBox plot_;
    double cell_;
    double reach_;
    int columns_;
    int rows_;
    std::vector<PlotBox> boxes_;  // per cell, row by row; left > right while empty
};

// The curves of a plot and the boxes placed in it so far.
class PlotOccupancy {
public:
    void AddCurve(const CurveCells& curve) { curves_.push_back(&curve); }
    void AddBox(const PlotBox& box) { boxes_.push_back(box); }
    // A leader, which later boxes keep clear of.
    void AddLeader(PlotPoint a, PlotPoint b) { leaders_.push_back({a, b}); }
    // Whether `box` grown by `clearance` meets no curve, box or leader.
    bool Free(const PlotBox& box, double clearance) const;
    // Whether the line from `a` to `b` crosses no box.
    bool Clear(PlotPoint a, PlotPoint b) const;

private:
    std::vector<const CurveCells*> curves_;
    std::vector<PlotBox> boxes_;
    std::vector<std::pair<PlotPoint, PlotPoint>> leaders_;
};

PlotBox Grown(const PlotBox& box, double by);
bool Overlap(const PlotBox& a, const PlotBox& b);
