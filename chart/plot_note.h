#pragma once
// A line of small text in a chart's plot, above the curves, by the legend's
// rule: in its corner while free of curves, else the first free corner,
// else in a row of its own below the plot, at the left; nothing while it is
// empty. The chart composes it.

#include <QRect>
#include <QString>

#include <optional>

#include "core/legend_place.h"

class QCustomPlot;
class QCPItemText;
class QCPLayoutGrid;
class QCPTextElement;

class PlotNote {
public:
    explicit PlotNote(QCustomPlot& plot);

    // The note, first tried in `corner`.
    void Set(const QString& text, Qt::Alignment corner);
    // Empty while none shows.
    QString Text() const;
    // Where it stands on the screen; empty while none shows.
    QRect Area() const;

    // Back in the plot while it stands below it, so that the plot is judged
    // at its size with the note in it.
    void ComeIn();
    // Places the note clear of `taken`, the plot laid out with it in the
    // plot; true when it moved.
    bool Place(const PlotOccupancy& taken);
    // Where it stands in the plot; none while hidden or outside.
    std::optional<PlotBox> Box() const;

private:
    void Put(LegendPlace place);

    QCustomPlot& plot_;
    QCPItemText* item_;  // the plot owns it
    LegendPlace first_ = LegendPlace::TopRight;
    LegendPlace place_ = LegendPlace::TopRight;
    // While the note stands below the plot: its row and its text there.
    QCPLayoutGrid* outsideRow_ = nullptr;
    QCPTextElement* outsideText_ = nullptr;
};
