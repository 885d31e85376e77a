#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include "core/exceptions.h"

namespace {

[[noreturn]] void ThrowCannotCreate(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 を作成できません").arg(fileName).toStdString());
}

[[noreturn]] void ThrowCannotWrite(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 に書き込めません").arg(fileName).toStdString());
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

void WriteWholeFile(const QString& fileName, const QByteArray& content)
{
    if (IsCharacterDevice(fileName))
        return WriteDevice(fileName, content);
    const QFileInfo existing(fileName);
    if (existing.exists() && !existing.isFile())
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
