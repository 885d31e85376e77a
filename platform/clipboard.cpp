/*
 * Clipboard text in and out, converted between code page 932 bytes and Unicode.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/exceptions.h"
#include "platform/cp932.h"

void SetClipboardText(const QByteArray& text)
{
    SetClipboardUnicode(FromCp932(text));
}

void SetClipboardUnicode(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // Reading the text back is how a refused write is noticed.
    if (clipboard->text() != text)
        throw Exception("クリップボードを開くことができません");
}

QByteArray ClipboardText()
{
    return ToCp932(QGuiApplication::clipboard()->text());
}
