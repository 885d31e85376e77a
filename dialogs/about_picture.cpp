/*
 * Paints the About dialog's small energy-band picture in code: a pale gradient background, the
 * conduction and valence bands with their edge lines, dashed donor, acceptor and Fermi levels,
 * electrons above and holes below, a donor-to-band jump arrow, E labels for Ec, EF and Ev, and a
 * frame. AboutPicture calls the painters in that order, so each later layer covers the earlier
 * ones. All positions come from the pixel constants here, so moving a level means changing only
 * its constant.
 */
#include "dialogs/about_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// The dialog's 113 × 105 label does not scale its pixmap, so this picture sits unscaled at the
// label's top left.
constexpr int Width = 106;
constexpr int Height = 96;

// The diagram's levels, in pixels from the top. An n-type crystal: the Fermi
// level lies between the donor level and the middle of the gap.
constexpr double BandLeft = 5;
// BandRight leaves room on the right for the level names, which start 3 px past it.
constexpr double BandRight = 84;
constexpr double ConductionTop = 5;
constexpr double ConductionEdge = 24;  // Ec
constexpr double DonorLevel = 31;      // Ed
constexpr double FermiLevel = 40;      // EF
constexpr double AcceptorLevel = 66;   // Ea
constexpr double ValenceEdge = 73;     // Ev
constexpr double ValenceBottom = 91;

const QColor Ink(0x24, 0x30, 0x44);
const QColor ConductionLine(0x1d, 0x4f, 0x91);
const QColor ValenceLine(0x9a, 0x3b, 0x1c);
const QColor DonorColour(0x2e, 0x8b, 0x57);
const QColor AcceptorColour(0xb8, 0x6b, 0x00);
const QColor FermiColour(0xd0, 0x2a, 0x3a);

void DrawBackground(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(0xfb, 0xfd, 0xff));
    sky.setColorAt(1, QColor(0xe8, 0xef, 0xf7));
    painter.fillRect(QRectF(0, 0, Width, Height), sky);
}

void DrawBands(QPainter& painter)
{
    // Each gradient runs vertically across its own band only, shading from the band's outer edge
    // to its edge line.
    QLinearGradient conduction(0, ConductionTop, 0, ConductionEdge);
    conduction.setColorAt(0, QColor(0xd6, 0xe8, 0xfb));
    conduction.setColorAt(1, QColor(0x8d, 0xb9, 0xea));
    painter.fillRect(QRectF(BandLeft, ConductionTop, BandRight - BandLeft, ConductionEdge - ConductionTop),
                     conduction);

    QLinearGradient valence(0, ValenceEdge, 0, ValenceBottom);
    valence.setColorAt(0, QColor(0xf2, 0xa9, 0x86));
    valence.setColorAt(1, QColor(0xfb, 0xe0, 0xd2));
    painter.fillRect(QRectF(BandLeft, ValenceEdge, BandRight - BandLeft, ValenceBottom - ValenceEdge), valence);

    // FlatCap keeps the 2.5 px edge lines from reaching past BandLeft and BandRight.
    painter.setPen(QPen(ConductionLine, 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(BandLeft, ConductionEdge), QPointF(BandRight, ConductionEdge));
    painter.setPen(QPen(ValenceLine, 2.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(BandLeft, ValenceEdge), QPointF(BandRight, ValenceEdge));
}

void DrawLevels(QPainter& painter)
{
    QPen donor(DonorColour, 1.4, Qt::CustomDashLine, Qt::FlatCap);
    donor.setDashPattern({3, 2});
    painter.setPen(donor);
    // The donor and acceptor dashes are inset 3 px at each end, while the Fermi line spans the
    // full band width.
    painter.drawLine(QPointF(BandLeft + 3, DonorLevel), QPointF(BandRight - 3, DonorLevel));

    QPen acceptor(AcceptorColour, 1.4, Qt::CustomDashLine, Qt::FlatCap);
    acceptor.setDashPattern({3, 2});
    painter.setPen(acceptor);
    painter.drawLine(QPointF(BandLeft + 3, AcceptorLevel), QPointF(BandRight - 3, AcceptorLevel));

    QPen fermi(FermiColour, 1.3, Qt::CustomDashLine, Qt::FlatCap);
    // Dash, gap, dot, gap: a dash-dot pattern, its lengths in units of the pen width.
    fermi.setDashPattern({6, 2, 1, 2});
    painter.setPen(fermi);
    painter.drawLine(QPointF(BandLeft, FermiLevel), QPointF(BandRight, FermiLevel));
}

void DrawElectron(QPainter& painter, QPointF centre)
{
    // The highlight's centre sits up and to the left of the ball, so the electron looks lit from
    // the top left.
    QRadialGradient shine(centre - QPointF(0.8, 0.8), 3.2);
    shine.setColorAt(0, QColor(0x7f, 0xb2, 0xff));
    shine.setColorAt(1, QColor(0x10, 0x3a, 0x8a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(centre, 2.6, 2.6);
}

void DrawHole(QPainter& painter, QPointF centre)
{
    painter.setPen(QPen(ValenceLine, 1.2));
    painter.setBrush(QColor(0xff, 0xfa, 0xf6));
    painter.drawEllipse(centre, 2.4, 2.4);
}

void DrawCarriers(QPainter& painter)
{
    // More electrons than holes, as in an n-type crystal.
    for (QPointF electron : {QPointF(14, 15), QPointF(27, 11), QPointF(41, 17), QPointF(55, 12), QPointF(68, 16),
                             QPointF(78, 10)})
        DrawElectron(painter, electron);
    for (QPointF hole : {QPointF(22, 79), QPointF(49, 83), QPointF(71, 79)})
        DrawHole(painter, hole);

    // An electron leaving its donor for the conduction band.
    painter.setPen(QPen(DonorColour, 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The jump curves from just above the donor line up to the right, ending at (40, 21); the
    // small triangle drawn after it is the arrowhead there.
    QPainterPath jump;
    jump.moveTo(33, DonorLevel - 2);
    jump.quadTo(35, DonorLevel - 7, 40, DonorLevel - 10);
    painter.drawPath(jump);
    painter.setBrush(DonorColour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({QPointF(42, DonorLevel - 11.5), QPointF(37.5, DonorLevel - 11.2),
                                   QPointF(40.2, DonorLevel - 7.6)}));
}

// "E" with a subscript, at the right of the line it names.
void DrawLevelName(QPainter& painter, double level, const QString& subscript, const QColor& colour)
{
    QFont letter(QStringLiteral("DejaVu Serif"));
    letter.setStyleHint(QFont::Serif);
    letter.setItalic(true);
    letter.setPixelSize(11);
    QFont small = letter;
    small.setItalic(false);
    small.setPixelSize(7);

    painter.setPen(colour);
    const double left = BandRight + 3;
    // The baseline lies 4 px below the line, so the 11 px letter sits roughly centred on it; the
    // subscript is shifted 7.5 px right and 2.5 px down.
    const double baseline = level + 4;
    painter.setFont(letter);
    painter.drawText(QPointF(left, baseline), QStringLiteral("E"));
    painter.setFont(small);
    painter.drawText(QPointF(left + 7.5, baseline + 2.5), subscript);
}

}  // namespace

QImage AboutPicture()
{
    // Painted in 32-bit colour, handed over in 24-bit colour.
    QImage canvas(Width, Height, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        DrawBackground(painter);
        DrawBands(painter);
        DrawLevels(painter);
        DrawCarriers(painter);
        DrawLevelName(painter, ConductionEdge, QStringLiteral("c"), ConductionLine);
        DrawLevelName(painter, FermiLevel, QStringLiteral("F"), FermiColour);
        DrawLevelName(painter, ValenceEdge, QStringLiteral("v"), ValenceLine);
        painter.setPen(QPen(QColor(0x9f, 0xb0, 0xc6), 1));
        painter.setBrush(Qt::NoBrush);
        // The 0.5 offsets put the 1 px frame on pixel centres, so it stays sharp with antialiasing
        // on.
        painter.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));
    }
    // The painter's block has closed by now, so all drawing is finished before the 24-bit copy is
    // made.
    return canvas.convertToFormat(QImage::Format_RGB888);
}
