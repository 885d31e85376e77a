/*
 * Small widget helpers: they set a field's text so its start stays in view, make fonts with a
 * pixel size, and place labels at fixed positions sized to their text.
 */
#include "app/controls.h"

#include <QLineEdit>

void SetFieldText(QLineEdit* field, const QString& text)
{
    field->setText(text);
    // Moving the cursor home without selecting shows the start of text longer than the field.
    field->home(false);
}

QFont FontOf(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

void SetPixelSize(QWidget* control, int pixelSize)
{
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
    // The label is sized again after its font changes, so it fits the new glyphs.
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
