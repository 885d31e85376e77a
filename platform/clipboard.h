#pragma once
// The clipboard's plain text, as code page 932 bytes.

#include <QByteArray>

// Replaces what the clipboard holds with `text`. Throws Exception
// ("クリップボードを開くことができません") when the clipboard does not take it.
void SetClipboardText(const QByteArray& text);

QByteArray ClipboardText();
