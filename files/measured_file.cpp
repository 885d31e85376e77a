/*
 * Reads a measured-data file with size checks before and after reading and rejects bytes that are
 * not text. It decodes the bytes as UTF-8, or else as code page 932, and parses the result as
 * measured data.
 */
#include "files/measured_file.h"

#include <QStringDecoder>

#include "platform/bounded_file.h"
#include "platform/cp932.h"

MeasuredData ReadMeasuredFile(const QString& path)
{
    BoundedFile file(path);
    ThrowIfMeasuredFileTooLarge(file.Size());
    // The file may have grown since it was opened.
    const QByteArray bytes = file.Read(MaxMeasuredFileBytes + 1);
    ThrowIfMeasuredFileTooLarge(bytes.size());
    ThrowIfNotText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid UTF-8 sequence sends all of the bytes to the code page 932 decoder.
    if (utf8.hasError())
        text = FromCp932(bytes);
    return ReadMeasuredData(text.toStdString());
}
