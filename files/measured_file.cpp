#include "files/measured_file.h"

#include <QStringDecoder>

#include "platform/bounded_file.h"
#include "platform/cp932.h"

namespace {

[[noreturn]] void ThrowTooLarge()
{
    throw Exception("ファイルが大きすぎます（測定データは 4 MB まで）");
}

}  // namespace

MeasuredData ReadMeasuredFile(const QString& path)
{
    BoundedFile file(path);
    if (file.Size() > MeasuredFileReadLimit)
        ThrowTooLarge();
    // The file may have grown since it was opened.
    const QByteArray bytes = file.Read(MeasuredFileReadLimit + 1);
    if (bytes.size() > MeasuredFileReadLimit)
        ThrowTooLarge();
    ThrowIfNotText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = FromCp932(bytes);
    return ReadMeasuredData(text.toStdString());
}
