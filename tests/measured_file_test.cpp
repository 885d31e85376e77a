/*
 * Writes files into a temporary folder and checks what ReadMeasuredFile makes of them through the
 * message of the Exception it throws, which is empty when reading succeeds. Non-regular files,
 * files over MaxMeasuredFileBytes, overlong fields, binary content and UTF-16 each get their own
 * message. The same Japanese header also reads alike in code page 932 and UTF-8.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <sys/stat.h>

#include "files/measured_file.h"
#include "platform/bounded_file.h"
#include "platform/cp932.h"

namespace {

class MeasuredFile : public testing::Test {
protected:
    // EXPECT is used rather than ASSERT, since gtest's ASSERT cannot be used in a function
    // returning a value. The file closes when QFile goes out of scope, before the path is used.
    QString Write(const char* name, const QByteArray& content) const
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The message ReadMeasuredFile answers `path` with; empty when it reads.
    static std::string MessageFor(const QString& path)
    {
        try {
            ReadMeasuredFile(path);
            return {};
        } catch (const Exception& error) {
            return error.what();
        }
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

// Whatever a file holds or is, the reader answers at once with a message
// that names the fault and quotes little of the file.
TEST_F(MeasuredFile, HostileFilesAreAnsweredWithTheirMessage)
{
    const QString fifo = folder.filePath(QStringLiteral("fifo.csv"));
    // Opening a FIFO for reading waits for a writer, and /dev/zero never ends. Both must be
    // refused with the open message for the reader to answer at once.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder.filePath(QStringLiteral("zero.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString oversize = Write("big.csv", "T,n\n100,1e15\n");
    {
        QFile big(oversize);
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        // Growing the file to 200 MiB makes it sparse, so only its size, not its content, can
        // bring the too-large message.
        ASSERT_TRUE(big.resize(200 * 1024 * 1024));  // sparse: quick to make
    }
    const QByteArray rows = "T,n\n100,1e15\n";
    const std::string tooLarge = "ファイルが大きすぎます（測定データは 4 MB まで）";
    const struct {
        const char* name;
        QString path;
        std::string message;
    } cases[] = {
        {"FIFO", fifo, "ファイルを開けません"},
        {"link to /dev/zero", zero, "ファイルを開けません"},
        {"folder", folder.path(), "ファイルを開けません"},
        {"oversize", oversize, tooLarge},
        {"one byte over the limit", Write("over.csv", rows + QByteArray(MaxMeasuredFileBytes + 1 - rows.size(), '\n')),
         tooLarge},
        {"at the limit", Write("limit.csv", rows + QByteArray(MaxMeasuredFileBytes - rows.size(), '\n')), ""},
        {"long number", Write("long.csv", "T,n\n100,1" + QByteArray(3000000, '0') + "\n"),
         "2 行目: 「1" + std::string(39, '0') + "…」は数値ではありません"},
        {"huge field", Write("field.csv", "T,n" + QByteArray(3000000, 'x') + "\n"),
         "1 行目: 列名「n" + std::string(39, 'x') +
             "…」は使えません（T、n、p、EF、rho、RH、muH、温度、電子濃度、正孔濃度、フェルミ準位、抵抗率、ホール係数、ホール移動度 "
             "のいずれか）"},
        {"binary", Write("binary.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "テキストファイルではありません（NUL 文字を含むバイナリファイルです）"},
        {"UTF-16", Write("utf16.csv", QByteArray("\xFF\xFET\0,\0n\0\n\0", 10)),
         "UTF-16 のファイルは読めません（UTF-8 か Shift_JIS で保存してください）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageFor(c.path), c.message) << c.name;
}

// Excel saves a Japanese CSV in code page 932: the transport columns' names
// read in it as in UTF-8.
TEST_F(MeasuredFile, ReadsTheTransportColumnsInCodePage932AndUtf8)
{
    const QString text = QStringLiteral("温度（K）,抵抗率（Ω cm）,ホール係数,ホール移動度\r\n150,3.5,-2.5E3,714\r\n");
    // Both encodings must give the same single row and the same three columns, in file order.
    for (const QByteArray& bytes : {ToCp932(text), text.toUtf8()}) {
        const MeasuredData data = ReadMeasuredFile(Write("hall.csv", bytes));
        EXPECT_EQ(data.T, std::vector<double>{150});
        ASSERT_EQ(data.columns.size(), 3u);
        EXPECT_EQ(data.columns[0].quantity, MeasuredQuantity::rho);
        EXPECT_EQ(data.columns[1].quantity, MeasuredQuantity::RH);
        EXPECT_EQ(data.columns[1].values, std::vector<double>{-2500});
        EXPECT_EQ(data.columns[2].quantity, MeasuredQuantity::muH);
    }
}

}  // namespace
