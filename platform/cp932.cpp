#include "platform/cp932.h"

#include <QStringEncoder>

QByteArray ToCp932(const QString& text)
{
    QStringEncoder encoder("CP932");
    return encoder.encode(text);
}
