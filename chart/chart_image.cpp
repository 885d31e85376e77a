#include "chart/chart_image.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/exceptions.h"
#include "chart/chart.h"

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
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        ThrowCannotDraw();
    return content;
}

// A chart as the other views draw themselves.
class ChartSource final : public ImageSource {
public:
    explicit ChartSource(TChart& chart) : chart_(chart) {}

    QString Title() const override { return chart_.Title(); }
    QSize ImageSize() const override { return chart_.size(); }
    bool RenderImage(QPaintDevice& device, const QRectF& target) const override
    {
        return chart_.Render(device, target).has_value();
    }

private:
    TChart& chart_;
};

QByteArray Png(const ImageSource& source)
{
    return Written([&](QIODevice& out) { return ChartPicture(source).save(&out, "PNG"); });
}

// What `draw` draws on a picture of `size`, as the SVG generator writes it.
QByteArray SvgDrawn(QSize size, const QString& title, const std::function<bool(QPaintDevice&)>& draw)
{
    return Written([&](QIODevice& out) {
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setResolution(static_cast<int>(screenDpi));
        svg.setTitle(title);
        return draw(svg);
    });
}

// One part of the chart as the SVG generator writes it; `plot` is set to
// where the plot lies.
QByteArray SvgOf(TChart& chart, ChartPart part, QRectF& plot)
{
    return SvgDrawn(chart.size(), chart.Title(), [&](QPaintDevice& svg) {
        const std::optional<TChart::Drawn> drawn = chart.Render(svg, chart.rect(), part);
        if (drawn)
            plot = drawn->plot;
        return drawn.has_value();
    });
}

// An SVG document of the generator's split at its definitions: what comes
// before them, what they hold, and what is drawn after them.
struct SvgSections {
    QByteArray head;
    QByteArray defs;
    QByteArray body;
};

SvgSections Sections(const QByteArray& svg)
{
    static const QByteArray open = "<defs>";
    static const QByteArray close = "</defs>";
    static const QByteArray end = "</svg>";
    const qsizetype defs = svg.indexOf(open);
    const qsizetype body = svg.indexOf(close, defs);
    const qsizetype last = svg.lastIndexOf(end);
    if (defs < 0 || body < 0 || last < body)
        ThrowCannotDraw();
    return {svg.left(defs), svg.mid(defs + open.size(), body - defs - open.size()),
            svg.mid(body + close.size(), last - body - close.size())};
}

// `svg` with every font family followed by its substitutes and a generic
// family, so that a viewer without the named fonts draws the text in the
// fonts the program drew it with, or at least in one family throughout.
QByteArray WithSubstituteFonts(QByteArray svg)
{
    static const QRegularExpression familyAttribute(QStringLiteral("font-family=\"([^\"]*)\""));
    QString text = QString::fromUtf8(svg);
    QString written;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : familyAttribute.globalMatch(text)) {
        const QString family = match.captured(1);
        QStringList families{family};
        families += QFont::substitutes(family);
        const bool serif = std::any_of(families.begin(), families.end(), [](const QString& name) {
            return name.contains(QStringLiteral("Mincho")) || name.contains(QStringLiteral("明朝"));
        });
        for (QString& name : families)
            name = QLatin1Char('\'') + name + QLatin1Char('\'');
        families << (serif ? QStringLiteral("serif") : QStringLiteral("sans-serif"));
        written += text.mid(from, match.capturedStart() - from);
        written += QStringLiteral("font-family=\"%1\"").arg(families.join(QStringLiteral(", ")));
        from = match.capturedEnd();
    }
    written += text.mid(from);
    return written.toUtf8();
}

// The chart as SVG: the curves clipped to the plot, as the generator does
// not clip, by drawing the chart in three parts and the middle one in a
// group clipped to the plot's rectangle; SVG 1.1, which has clipping.
QByteArray Svg(TChart& chart)
{
    QRectF plot;
    const SvgSections back = Sections(SvgOf(chart, ChartPart::Back, plot));
    const SvgSections curves = Sections(SvgOf(chart, ChartPart::Curves, plot));
    const SvgSections front = Sections(SvgOf(chart, ChartPart::Front, plot));
    QByteArray head = back.head;
    head.replace(R"(version="1.2" baseProfile="tiny")", R"(version="1.1")");
    // The plot's rectangle and the pixel row above it, as the plot clips on
    // the screen: a curve along the top stays whole.
    const QByteArray clip = QStringLiteral(R"(<clipPath id="plot"><rect x="%1" y="%2" width="%3" height="%4"/></clipPath>)")
                                .arg(plot.x())
                                .arg(plot.y() - 1)
                                .arg(plot.width())
                                .arg(plot.height() + 1)
                                .toUtf8();
    return WithSubstituteFonts(head + "<defs>\n" + clip + "\n" + back.defs + curves.defs + front.defs + "</defs>" +
                               back.body + "<g clip-path=\"url(#plot)\">" + curves.body + "</g>\n" + front.body +
                               "</svg>\n");
}

// A view drawn whole, in one piece: it draws nothing outside itself.
QByteArray Svg(const ImageSource& source)
{
    const QSize size = source.ImageSize();
    return WithSubstituteFonts(SvgDrawn(size, source.Title(), [&](QPaintDevice& svg) {
        return source.RenderImage(svg, QRectF(QPointF(), size));
    }));
}

QByteArray Pdf(const ImageSource& source)
{
    return Written([&](QIODevice& out) {
        // One page the picture's size, a point to a pixel.
        const QSize size = source.ImageSize();
        QPdfWriter pdf(&out);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF());
        pdf.setTitle(source.Title());
        pdf.setCreator(QStringLiteral("ソレミナ"));
        return source.RenderImage(pdf, QRectF(QPointF(), size));
    });
}

}  // namespace

QString ImageFileName(const QString& fileName, ChartImageType type)
{
    static const QString extensions[] = {QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".pdf")};
    const QString& extension = extensions[static_cast<int>(type)];
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

QByteArray ChartImageFile(TChart& chart, ChartImageType type)
{
    return type == ChartImageType::Svg ? Svg(chart) : ChartImageFile(ChartSource(chart), type);
}

QByteArray ChartImageFile(const ImageSource& source, ChartImageType type)
{
    switch (type) {
    case ChartImageType::Svg:
        return Svg(source);
    case ChartImageType::Pdf:
        return Pdf(source);
    default:
        return Png(source);
    }
}

QImage ChartPicture(TChart& chart)
{
    return ChartPicture(ChartSource(chart));
}

QImage ChartPicture(const ImageSource& source)
{
    QImage picture(source.ImageSize() * pictureScale, QImage::Format_RGB32);
    if (!source.RenderImage(picture, picture.rect()))
        ThrowCannotDraw();
    const int dotsPerMeter = static_cast<int>(std::lround(pictureScale * screenDpi * inchesPerMeter));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

void PrintChart(TChart& chart, QPrinter& printer)
{
    PrintChart(ChartSource(chart), printer);
}

void PrintChart(const ImageSource& source, QPrinter& printer)
{
    printer.setDocName(source.Title());
    // The painter's origin is the top left corner of the printable area.
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSizeF size = QSizeF(source.ImageSize()).scaled(area, Qt::KeepAspectRatio);
    if (!source.RenderImage(printer, QRectF(QPointF((area.width() - size.width()) / 2, 0), size)))
        throw Exception("印刷できません");
}
