#pragma once
// The readout drawn over a chart: a ring on each point read and, beside
// them, a box naming the point's temperature and each curve's value. It lies
// over the whole chart, above the plot made before it, and leaves the mouse
// to it.

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

struct ReadoutPicture {
    // One line of the box; a curve's line starts with a sample of its pen.
    struct Line {
        QString text;
        QPen sample = Qt::NoPen;
    };
    struct Mark {
        QPointF at;
        QColor color;
    };

    QRect plotArea;  // where the points lie; the box stays in it where it fits
    int column = 0;  // pixel column of the points read
    int pointerY = 0;  // the box stands level with the pointer
    std::vector<Mark> marks;
    std::vector<Line> lines;
};

class ReadoutOverlay : public QWidget {
public:
    explicit ReadoutOverlay(QWidget* chart);

    void Show(ReadoutPicture picture);
    void Hide();
    // The box's lines; empty while nothing shows.
    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The box beside the points, on the pointer's level, kept inside the
    // plot where it fits, else inside the chart: right of the points, or
    // left where the right has no room.
    QRect BoxRect() const;
    // Everything the picture paints, to repaint only that.
    QRegion Covered() const;

    std::optional<ReadoutPicture> picture_;
    QRect box_;
};
