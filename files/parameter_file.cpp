#include "files/parameter_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/number_reader.h"
#include "platform/cp932.h"
#include "platform/whole_file.h"

namespace {

constexpr int ParameterCount = 11;
constexpr int NumbersRead = 12;

// Opened without waiting for a writer, and judged by what was opened: a
// regular file only. A name with a NUL in it names no file.
void OpenRegularFile(QFile& file, const QString& fileName)
{
    const int handle = fileName.contains(QChar(0))
                           ? -1
                           : ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        throw EFOpenError("ファイルを開けません");
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFOpenError("ファイルを開けません");
    }
}

// The file's beginning up to the read limit, without a number the limit
// cuts through: the text ends at the last white space before the cut.
std::string BeginningOf(QFile& file)
{
    QByteArray text = file.read(ParameterFileReadLimit + 1);
    if (text.size() > ParameterFileReadLimit) {
        qsizetype end = ParameterFileReadLimit;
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
    QFile file;
    OpenRegularFile(file, fileName);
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
