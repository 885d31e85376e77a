/*
 * Builds the forms' controls at fixed pixel positions and type sizes, and places top-level
 * windows. A proxy style moves a group box's caption up onto its frame: subControlRect lays out
 * the caption and the frame, and drawComplexControl cuts the caption out of the frame before
 * drawing both. Each label helper creates a label, sets its type and then sizes it to its text,
 * since its size depends on both.
 */
#include "controls/controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <qdrawutil.h>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionGroupBox>

#include "core/window_place.h"

namespace {

class CaptionOnFrameStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Other controls, and options without group box data, go to the wrapped style unchanged.
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int captionHeight = box->fontMetrics.height();
        switch (part) {
        case SC_GroupBoxLabel:
            // The caption starts 8 pixels in, is as wide as the text plus 2 pixels on each side,
            // and is one line high: a caption 40 pixels wide gets x 8 and width 44.
            return {captionIndent, 0, box->fontMetrics.horizontalAdvance(box->text) + 2 * captionPadding,
                    captionHeight};
        case SC_GroupBoxFrame:
        case SC_GroupBoxContents:
            // Starts half a line down, so the frame's top line runs through the caption's middle:
            // a font 14 pixels high puts it at 7.
            return box->rect.adjusted(0, captionHeight / 2, 0, 0);
        default:
            // Any other part, such as a check box, gets an empty rectangle.
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
        // An etched line, drawn here: the style's own group frame keeps
        // its top below a caption's full height.
        painter->save();
        // Cuts out the caption's rectangle, so the line breaks where the text goes.
        painter->setClipRegion(QRegion(box->rect).subtracted(caption));
        qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette, true);
        painter->restore();
        proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
    }

private:
    static constexpr int captionIndent = 8;
    static constexpr int captionPadding = 2;
};

}  // namespace

void PutCaptionOnFrame(QGroupBox& group)
{
    // One style for every such group, owned by the application.
    static CaptionOnFrameStyle* const style = [] {
        auto* created = new CaptionOnFrameStyle;
        // The application deletes it, because a group's setStyle does not take ownership.
        created->setParent(qApp);
        return created;
    }();
    group.setStyle(style);
}

void SetFieldText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    // Moves the cursor to the start without selecting, which scrolls a long text back to its
    // beginning.
    field->home(false);
}

QFont FontOf(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QFont JoinedBars(QFont font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, -2);
    return font;
}

void SetPixelSize(QWidget* control, int pixelSize)
{
    // Copies the control's own font, so only the size changes.
    QFont font = control->font();
    font.setPixelSize(pixelSize);
    control->setFont(font);
}

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, int pixelSize)
{
    QLabel* label = PlaceLabel(parent, left, top, text);
    SetPixelSize(label, pixelSize);
    // Sizes the label again, because the new type changes the text's extent.
    label->adjustSize();
    return label;
}

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, const QFont& font)
{
    QLabel* label = PlaceLabel(parent, left, top, text);
    label->setFont(font);
    label->adjustSize();
    return label;
}

void PlaceWindow(QWidget* window, int left, int top, int width, int height)
{
    // The frame is not known before the window shows: the designed one, a
    // title bar of 23 pixels and borders of 4.
    const QMargins frame(4, 23, 4, 4);
    const QScreen* screen = QGuiApplication::screenAt({left, top});
    // A point off every screen uses the primary one; with no screen at all, the requested
    // rectangle becomes the area.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(left, top, width, height);
    // No larger than the screen, so that the frame's buttons stay on it.
    const QSize outer = QSize(width + frame.left() + frame.right(), height + frame.top() + frame.bottom())
                            .boundedTo(area.size());
    // The client gets what the frame leaves, so a window that was cut loses the cut from its
    // client area.
    window->resize(outer.shrunkBy(frame));
    const WindowPosition at =
        PositionOnScreen({left, top}, outer.width(), outer.height(), {area.x(), area.y(), area.width(), area.height()});
    window->move(at.left, at.top);
}
