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
// Twelve numbers of a saved log take a few hundred bytes; this leaves room
// for long numbers and white space without reading a huge file whole.
constexpr qint64 ReadLimit = 64 * 1024;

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
    // Opened without waiting for a writer, and judged by what was opened.
    const int handle = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        throw EFOpenError("ファイルを開けません");
    struct stat status {};
    QFile file;
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFOpenError("ファイルを開けません");
    }

    NumberReader reader(file.read(ReadLimit).toStdString());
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
