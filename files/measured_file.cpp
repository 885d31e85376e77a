#include "files/measured_file.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/cp932.h"

MeasuredData ReadMeasuredFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("ファイルを開けません");
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = FromCp932(bytes);
    return ReadMeasuredData(text.toStdString());
}
