#include "platform/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The names NewTempFolder gives, as QTemporaryDir fills in the six
// characters: letters and digits.
const QRegularExpression& FolderName()
{
    static const QRegularExpression name(QStringLiteral("^soremina-(?:%1|%2)-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$")
                                             .arg(CalcFolderKind, ProfileFolderKind));
    return name;
}

// Gone, or ended and only not yet reaped by its parent.
bool ProcessIsGone(pid_t process)
{
    if (kill(process, 0) != 0)
        return errno == ESRCH;
    QFile status(QStringLiteral("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = status.readAll();
    const qsizetype afterName = fields.lastIndexOf(')');
    return afterName >= 0 && fields.mid(afterName + 2, 1) == "Z";
}

// Of `user`, and of the kind `kind` (S_IFDIR, S_IFREG): no link.
bool IsOwn(const QString& path, mode_t kind, uid_t user)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == kind &&
           status.st_uid == user;
}

bool IsLeftover(const QDir& temp, const QString& entry, uid_t user)
{
    const QRegularExpressionMatch match = FolderName().match(entry);
    bool isNumber = false;
    const qlonglong process = match.hasMatch() ? match.captured(1).toLongLong(&isNumber) : 0;
    const QString path = temp.filePath(entry);
    return isNumber && process <= std::numeric_limits<pid_t>::max() && process != getpid() &&
           IsOwn(path, S_IFDIR, user) && IsOwn(QDir(path).filePath(TempFolderMarker), S_IFREG, user) &&
           ProcessIsGone(static_cast<pid_t>(process));
}

}  // namespace

QString TempFolderSetting()
{
    return qEnvironmentVariableIsEmpty("TMPDIR") ? QStringLiteral("/tmp") : qEnvironmentVariable("TMPDIR");
}

QString TempFolderPath()
{
    const QString temp = TempFolderSetting();
    struct stat status {};
    if (!temp.startsWith(QLatin1Char('/')) || stat(QFile::encodeName(temp).constData(), &status) != 0 ||
        !S_ISDIR(status.st_mode))
        return {};
    return QDir::cleanPath(temp);
}

std::unique_ptr<QTemporaryDir> NewTempFolder(const QString& kind)
{
    const QString temp = TempFolderPath();
    if (temp.isEmpty())
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(
        QDir(temp).filePath(QStringLiteral("soremina-%1-%2-XXXXXX").arg(kind).arg(getpid())));
    QFile marker(QDir(folder->path()).filePath(TempFolderMarker));
    if (!folder->isValid() || !marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return nullptr;
    return folder;
}

void RemoveLeftoverTempFolders()
{
    RemoveLeftoverTempFoldersOf(TempFolderPath(), getuid());
}

void RemoveLeftoverTempFoldersOf(const QString& temp, uid_t user)
{
    if (temp.isEmpty() || !QDir::isAbsolutePath(temp))
        return;
    const QDir folder(temp);
    for (const QString& entry : folder.entryList({QStringLiteral("soremina-*")}, QDir::Dirs | QDir::Hidden)) {
        if (IsLeftover(folder, entry, user))
            QDir(folder.filePath(entry)).removeRecursively();
    }
}

qint64 FreeBytesAt(const QString& folder)
{
    struct statvfs status {};
    if (statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return 0;
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}
