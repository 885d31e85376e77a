#pragma once
// A chart as a picture to hand out: an image file, the clipboard, paper.

#include <QByteArray>
#include <QImage>
#include <QString>

class QPrinter;
class TChart;

// In the order of the save dialog's file types.
enum class ChartImageType { Png, Svg, Pdf };

// The file an image is written to, and its type: `fileName` itself where it
// ends in one of the types' extensions (".png", ".svg", ".pdf", in any
// case), whose type it takes; else `fileName` with the `chosen` type's
// extension appended.
struct ImageFile {
    QString name;
    ChartImageType type;
};
ImageFile ImageFileFor(const QString& fileName, ChartImageType chosen);

// The content of an image file of the chart: PNG at twice the chart's size
// on the screen, for slides; SVG and PDF drawn as vectors at its size.
// Throws Exception ("画像を作成できません") when it cannot be drawn.
QByteArray ChartImageFile(TChart& chart, ChartImageType type);

// The chart at twice its size on the screen, marked with twice the
// screen's resolution, so that it keeps its size where it is pasted. Throws
// as above.
QImage ChartPicture(TChart& chart);

// Prints the chart, its title with it, on one page of `printer`, as large
// as the page takes it without changing its shape. Throws Exception
// ("印刷できません") when the printer cannot print.
void PrintChart(TChart& chart, QPrinter& printer);
