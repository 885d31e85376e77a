#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include "core/exceptions.h"

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 を作成できません").arg(ShownName(fileName)).toStdString());
}

[[noreturn]] void ThrowCannotWrite(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 に書き込めません").arg(ShownName(fileName)).toStdString());
}

// A name longer than its folder's file system takes: the file could be
// written, but never given that name.
bool NameIsTooLong(const QString& fileName)
{
    const QFileInfo file(fileName);
    const long longest = pathconf(QFile::encodeName(file.absolutePath()).constData(), _PC_NAME_MAX);
    return longest > 0 && QFile::encodeName(file.fileName()).size() > longest;
}

bool IsCharacterDevice(const QString& fileName)
{
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

void WriteDevice(const QString& fileName, const QByteArray& content)
{
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        ThrowCannotCreate(fileName);
    if (device.write(content) != content.size())
        ThrowCannotWrite(fileName);
}

}  // namespace

QString ShownName(const QString& fileName)
{
    QString shown = fileName;
    return shown.replace(QChar(0), QChar(0x2400));
}

void WriteWholeFile(const QString& fileName, const QByteArray& content)
{
    // The system takes a name up to its first NUL: the rest would be lost.
    if (fileName.contains(QChar(0)))
        ThrowCannotCreate(fileName);
    if (IsCharacterDevice(fileName))
        return WriteDevice(fileName, content);
    const QFileInfo existing(fileName);
    if ((existing.exists() && !existing.isFile()) || NameIsTooLong(fileName))
        ThrowCannotCreate(fileName);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        ThrowCannotCreate(fileName);
    // The buffer reaches the disk at flush; a failure there must keep the
    // earlier file.
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        ThrowCannotWrite(fileName);
    }
    if (!file.commit())
        ThrowCannotWrite(fileName);
}
