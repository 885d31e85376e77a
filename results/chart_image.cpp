/*
 * Turns a TChart into the bytes of a PNG, SVG or PDF file, into a raster picture, or onto a
 * printer. Each file format draws into an in-memory buffer through Written, so a caller gets
 * either complete bytes or the shared exception. PNG goes through ChartPicture at twice the screen
 * resolution, while SVG and PDF render the chart as vectors at its own size. Printing scales the
 * chart to fit the printable area, keeping its aspect ratio.
 */
#include "results/chart_image.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <cmath>
#include <functional>

#include "core/exceptions.h"
#include "results/chart.h"

namespace {

// The resolution a chart is drawn at on the screen, and the factor of its
// PNG images.
constexpr double screenDpi = 96;
constexpr int pictureScale = 2;
constexpr double inchesPerMeter = 1 / 0.0254;

[[noreturn]] void ThrowCannotDraw()
{
    throw Exception("画像を作成できません");
}

// What `write` writes, which is false when it cannot write all.
QByteArray Written(const std::function<bool(QIODevice&)>& write)
{
    QByteArray content;
    QBuffer buffer(&content);
    // The buffer writes straight into `content`, so once `write` succeeds `content` holds every
    // byte it wrote.
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        ThrowCannotDraw();
    return content;
}

QByteArray Png(TChart& chart)
{
    return Written([&](QIODevice& out) { return ChartPicture(chart).save(&out, "PNG"); });
}

QByteArray Svg(TChart& chart)
{
    return Written([&](QIODevice& out) {
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setSize(chart.size());
        svg.setViewBox(chart.rect());
        // With the screen's 96 dpi, one SVG unit is one on-screen pixel of the chart.
        svg.setResolution(static_cast<int>(screenDpi));
        svg.setTitle(chart.Title());
        return chart.Render(svg, chart.rect());
    });
}

QByteArray Pdf(TChart& chart)
{
    return Written([&](QIODevice& out) {
        // One page the chart's size, a point to a pixel.
        QPdfWriter pdf(&out);
        // At 72 dpi, with the page size given in points, one chart pixel becomes one point; a 393
        // x 393 chart gives a 393 x 393 point page.
        pdf.setResolution(72);
        // ExactMatch keeps the chart's own size instead of snapping it to the nearest standard
        // paper size.
        pdf.setPageSize(QPageSize(chart.size(), QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF());
        pdf.setTitle(chart.Title());
        pdf.setCreator(QStringLiteral("ソレミナ"));
        return chart.Render(pdf, chart.rect());
    });
}

}  // namespace

QString ImageFileName(const QString& fileName, ChartImageType type)
{
    static const QString extensions[] = {QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".pdf")};
    // Indexes the table by the enum's value, so the table's order must follow the enum's order.
    const QString& extension = extensions[static_cast<int>(type)];
    // The check ignores case: "plot.PNG" stays as it is, while "plot" becomes "plot.png".
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

QByteArray ChartImageFile(TChart& chart, ChartImageType type)
{
    switch (type) {
    case ChartImageType::Svg:
        return Svg(chart);
    case ChartImageType::Pdf:
        return Pdf(chart);
    // Png and any other value both produce a PNG.
    default:
        return Png(chart);
    }
}

QImage ChartPicture(TChart& chart)
{
    // Twice the chart's size, with no alpha channel; a 393 x 393 chart gives a 786 x 786 picture.
    QImage picture(chart.size() * pictureScale, QImage::Format_RGB32);
    if (!chart.Render(picture, picture.rect()))
        ThrowCannotDraw();
    // lround(2 * 96 * 39.37...) = 7559 dots per metre, so viewers show the doubled picture at the
    // chart's on-screen size.
    const int dotsPerMeter = static_cast<int>(std::lround(pictureScale * screenDpi * inchesPerMeter));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

void PrintChart(TChart& chart, QPrinter& printer)
{
    printer.setDocName(chart.Title());
    // The painter's origin is the top left corner of the printable area.
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    // Fits the chart in the area with its aspect ratio kept; for example, an 800 x 400 chart in a
    // 4800 x 6600 area becomes 4800 x 2400.
    const QSizeF size = QSizeF(chart.size()).scaled(area, Qt::KeepAspectRatio);
    // The chart is centred horizontally and drawn at the top of the area.
    if (!chart.Render(printer, QRectF(QPointF((area.width() - size.width()) / 2, 0), size)))
        throw Exception("印刷できません");
}
