/*
 * Converts between Unicode text and code page 932 bytes through Qt's string encoder and decoder.
 */
#include "platform/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ToCp932(const QString& text)
{
    QStringEncoder encoder("CP932");
    return encoder.encode(text);
}

QString FromCp932(const QByteArray& bytes)
{
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}
