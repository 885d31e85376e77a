#include "platform/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString Prefix = QStringLiteral("soremina-");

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

bool OwnedByThisUser(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid();
}

}  // namespace

std::unique_ptr<QTemporaryDir> NewTempFolder(const QString& kind)
{
    return std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("%1%2-%3-XXXXXX").arg(Prefix, kind).arg(getpid())));
}

void RemoveLeftoverTempFolders()
{
    static const QRegularExpression name(QStringLiteral("^soremina-[a-z]+-([0-9]+)-[^/]{6}$"));
    const QDir temp(QDir::tempPath());
    for (const QString& entry : temp.entryList({Prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        const QRegularExpressionMatch match = name.match(entry);
        bool isNumber = false;
        const pid_t process = match.hasMatch() ? match.captured(1).toInt(&isNumber) : 0;
        const QString path = temp.filePath(entry);
        if (isNumber && process > 0 && process != getpid() && ProcessIsGone(process) && OwnedByThisUser(path))
            QDir(path).removeRecursively();
    }
}

qint64 FreeBytesAt(const QString& folder)
{
    struct statvfs status {};
    if (statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return 0;
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}
