/*
 * Writes parameter lines as code page 932 text ending in CR LF, and reads back the leading
 * numbers. Reading looks only at a bounded beginning, cut at white space so that no number is
 * split.
 */
#include "files/parameter_file.h"

#include "core/number_reader.h"
#include "platform/bounded_file.h"
#include "platform/cp932.h"
#include "platform/whole_file.h"

namespace {

constexpr int ParameterCount = 11;
// One more than ParameterCount, so an optional twelfth number is kept when present.
constexpr int NumbersRead = 12;

// The file's beginning up to the read limit, without a number the limit
// cuts through: the text ends at the last white space before the cut.
std::string BeginningOf(BoundedFile& file)
{
    QByteArray text = file.Read(ParameterFileReadLimit + 1);
    if (text.size() > ParameterFileReadLimit) {
        qsizetype end = ParameterFileReadLimit;
        // The walk back starts at the first byte past the limit. If that byte is white space, the
        // text is cut exactly at the limit; if there is no white space at all, the text becomes
        // empty.
        while (end > 0 && !QByteArrayView(" \t\r\n").contains(text[end]))
            --end;
        text.truncate(end);
    }
    return text.toStdString();
}

}  // namespace

void WriteParameterFile(const QString& fileName, const QStringList& lines)
{
    QByteArray content;
    for (const QString& line : lines)
        content += ToCp932(line) + "\r\n";

    WriteWholeFile(fileName, content);
}

std::vector<double> ReadParameterNumbers(const QString& fileName)
{
    BoundedFile file(fileName);
    NumberReader reader(BeginningOf(file));
    std::vector<double> numbers;
    while (numbers.size() < NumbersRead) {
        const std::optional<double> number = reader.Next();
        if (!number)
            break;
        numbers.push_back(*number);
    }
    if (numbers.size() < ParameterCount)
        throw Exception(
            QStringLiteral("ファイル %1 はパラメータファイルではありません（先頭に数値が 11 個ありません）")
                .arg(fileName)
                .toStdString());
    return numbers;
}
