#pragma once
// A line of small text in a corner of a chart's plot, above the curves;
// nothing while it is empty. The chart composes it.

#include <QRect>
#include <QString>

class QCustomPlot;
class QCPItemText;

class PlotNote {
public:
    explicit PlotNote(QCustomPlot& plot);

    void Set(const QString& text, Qt::Alignment corner);
    // Empty while none shows.
    QString Text() const;
    // Where it stands on the screen; empty while none shows.
    QRect Area() const;
    // The text the legend stays clear of.
    const QCPItemText& Item() const { return *item_; }

private:
    QCPItemText* item_;  // the plot owns it
};
