#pragma once
// The clipboard's plain text: as code page 932 bytes, as the export hands it
// to a spreadsheet program, or as Unicode text where every character counts.

#include <QByteArray>
#include <QString>

// Replaces what the clipboard holds with `text`. Throws Exception
// ("クリップボードを開くことができません") when the clipboard does not take it.
void SetClipboardText(const QByteArray& text);
// The same for text of any characters, which code page 932 may lack.
void SetClipboardUnicode(const QString& text);

QByteArray ClipboardText();
