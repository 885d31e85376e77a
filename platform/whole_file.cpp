#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "core/exceptions.h"

namespace {

// As the kernel's own limit on links followed in one path.
constexpr int MostLinksFollowed = 40;

[[noreturn]] void ThrowCannotCreate(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 を作成できません").arg(ShownName(fileName)).toStdString());
}

[[noreturn]] void ThrowCannotWrite(const QString& fileName)
{
    throw Exception(QStringLiteral("ファイル %1 に書き込めません").arg(ShownName(fileName)).toStdString());
}

std::optional<struct stat> LinkStatus(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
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

// The file the name leads to, its links followed one by one as the writer
// follows them; none when a link may not be followed or they loop.
std::optional<QString> LinkedFile(const QString& fileName)
{
    QString path = QFileInfo(fileName).absoluteFilePath();
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        const std::optional<struct stat> status = LinkStatus(path);
        if (!status || !S_ISLNK(status->st_mode))
            return path;
        if (IsForeignSharedLink(path, geteuid()))
            return std::nullopt;
        const QFileInfo link(path);
        path = QDir::cleanPath(link.dir().absoluteFilePath(link.symLinkTarget()));
    }
    return std::nullopt;
}

// The file `linked` leads to: folder present and writable.
bool FolderTakesFile(const QString& linked)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(linked).absolutePath());
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(folder.constData(), W_OK | X_OK) == 0;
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

bool IsForeignSharedLink(const QString& link, uid_t user)
{
    const std::optional<struct stat> linkStatus = LinkStatus(link);
    const std::optional<struct stat> folder = LinkStatus(QFileInfo(link).absolutePath());
    if (!linkStatus || !S_ISLNK(linkStatus->st_mode) || !folder)
        return false;
    const bool shared = (folder->st_mode & S_ISVTX) && (folder->st_mode & S_IWOTH);
    return shared && linkStatus->st_uid != user && linkStatus->st_uid != folder->st_uid;
}

QString ShownName(const QString& fileName)
{
    QString shown = fileName;
    return shown.replace(QChar(0), QChar(0x2400));
}

void ThrowIfCannotCreate(const QString& fileName)
{
    // The system takes a name up to its first NUL: the rest would be lost.
    if (fileName.contains(QChar(0)))
        ThrowCannotCreate(fileName);
    const std::optional<QString> linked = LinkedFile(fileName);
    if (!linked)
        ThrowCannotCreate(fileName);
    if (IsCharacterDevice(fileName))
        return;
    const QFileInfo existing(*linked);
    if ((existing.exists() && !existing.isFile()) || NameIsTooLong(*linked) || !FolderTakesFile(*linked))
        ThrowCannotCreate(fileName);
}

void WriteWholeFile(const QString& fileName, const QByteArray& content)
{
    ThrowIfCannotCreate(fileName);
    if (IsCharacterDevice(fileName))
        return WriteDevice(fileName, content);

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
