#pragma once
// A label that found no free place in the plot, with its colour, for the
// legend to list instead.

#include <QColor>
#include <QString>

struct UnplacedText {
    QString text;
    QColor color;
};
