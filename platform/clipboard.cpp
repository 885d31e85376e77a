#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/exceptions.h"
#include "platform/cp932.h"

void SetClipboardText(const QByteArray& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString unicode = FromCp932(text);
    clipboard->setText(unicode);
    if (clipboard->text() != unicode)
        throw Exception("クリップボードを開くことができません");
}

QByteArray ClipboardText()
{
    return ToCp932(QGuiApplication::clipboard()->text());
}
