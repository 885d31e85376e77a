#pragma once
// Controls placed as the forms are designed: at absolute pixel positions
// within their parent, with the type sizes given in pixels.

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

// Sizes a top-level window's client area to `width` × `height` and opens it
// at `left`, `top` (its frame's corner) where it fits on the screen there,
// else moved onto it, whatever the scale factor; a window larger than the
// screen is cut to it.
void PlaceWindow(QWidget* window, int left, int top, int width, int height);

class QGroupBox;
class QLineEdit;

// The group's caption breaks its frame's top line at the caption's middle,
// from 8 pixels in, so the frame lies clear of the first row of controls.
void PutCaptionOnFrame(QGroupBox& group);

// Sets a field's text showing its beginning, as a field without focus does.
void SetFieldText(QLineEdit* field, const QString& text);

// `family` at `pixelSize` pixels high.
QFont FontOf(const QString& family, int pixelSize);

// `font` with its characters two pixels closer: a run of "―" then draws as
// one unbroken line instead of dashes with a gap of a pixel or two between
// them.
QFont JoinedBars(QFont font);

// Keeps the control's family, at `pixelSize` pixels high.
void SetPixelSize(QWidget* control, int pixelSize);

// A label sized to its text with its top left corner at left, top, in the
// parent's type.
QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text);
// The same in the parent's family at `pixelSize` pixels.
QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, int pixelSize);
// The same in `font`.
QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, const QFont& font);
