#pragma once
// A chart as a picture to hand out: an image file, the clipboard, paper;
// the same for another view that draws itself as a picture.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPrinter;
class TChart;

// A view other than a chart that the image commands draw.
class ImageSource {
public:
    virtual QString Title() const = 0;
    // Its size on the screen, which images scale from.
    virtual QSize ImageSize() const = 0;
    // Draws it as it shows now on white, scaled from ImageSize to fill
    // `target` of `device`; false when the device cannot be painted on.
    virtual bool RenderImage(QPaintDevice& device, const QRectF& target) const = 0;

protected:
    ~ImageSource() = default;
};

// In the order of the save dialog's file types.
enum class ChartImageType { Png, Svg, Pdf };

// `fileName` with the type's extension (".png", ".svg", ".pdf") appended
// unless it ends in it already, in any case.
QString ImageFileName(const QString& fileName, ChartImageType type);

// The content of an image file of the chart: PNG at twice the chart's size
// on the screen, for slides; SVG and PDF drawn as vectors at its size.
// Throws Exception ("画像を作成できません") when it cannot be drawn.
QByteArray ChartImageFile(TChart& chart, ChartImageType type);
QByteArray ChartImageFile(const ImageSource& source, ChartImageType type);

// The chart at twice its size on the screen, marked with twice the
// screen's resolution, so that it keeps its size where it is pasted. Throws
// as above.
QImage ChartPicture(TChart& chart);
QImage ChartPicture(const ImageSource& source);

// Prints the chart, its title with it, on one page of `printer`, as large
// as the page takes it without changing its shape. Throws Exception
// ("印刷できません") when the printer cannot print.
void PrintChart(TChart& chart, QPrinter& printer);
void PrintChart(const ImageSource& source, QPrinter& printer);
