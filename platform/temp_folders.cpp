/*
 * Makes, finds and removes the program's private temporary folders. NewTempFolder names each
 * folder by kind and process id and writes a marker into it. RemoveLeftoverTempFoldersOf walks the
 * temporary folder and takes as leftovers only folders that are the user's own and not links,
 * whose name parses, whose marker is the user's own regular file, and whose process is gone. Each
 * leftover is removed depth first through file descriptors, marker last. LeftoverCleanUp runs that
 * walk on a timer-started thread and stops it through an atomic flag when destroyed.
 */
#include "platform/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <vector>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The names NewTempFolder gives, as QTemporaryDir fills in the six
// characters: letters and digits.
const QRegularExpression& FolderName()
{
    // Capture 1 is the process id, one to ten digits without a leading zero:
    // "soremina-calc-4321-aB3xY9" gives 4321.
    static const QRegularExpression name(QStringLiteral("^soremina-(?:%1|%2)-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$")
                                             .arg(CalcFolderKind, ProfileFolderKind));
    return name;
}

// Gone, or ended and only not yet reaped by its parent.
bool ProcessIsGone(pid_t process)
{
    // Signal 0 only tests for the process: ESRCH means there is none, while any other failure,
    // such as EPERM, counts as alive.
    if (kill(process, 0) != 0)
        return errno == ESRCH;
    QFile status(QStringLiteral("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = status.readAll();
    // The state follows the name, which sits in parentheses and may itself hold ")" or spaces, so
    // it is read two past the last ")"; an unreadable file counts as alive.
    const qsizetype afterName = fields.lastIndexOf(')');
    return afterName >= 0 && fields.mid(afterName + 2, 1) == "Z";
}

// Of `user`, and of the kind `kind` (S_IFDIR, S_IFREG): no link.
bool IsOwn(const QString& path, mode_t kind, uid_t user)
{
    struct stat status {};
    // lstat, so a symbolic link never passes for a folder or a file.
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == kind &&
           status.st_uid == user;
}

bool IsLeftover(const QDir& temp, const QString& entry, uid_t user)
{
    const QRegularExpressionMatch match = FolderName().match(entry);
    bool isNumber = false;
    // Without a match, isNumber stays false and the entry is no leftover.
    const qlonglong process = match.hasMatch() ? match.captured(1).toLongLong(&isNumber) : 0;
    const QString path = temp.filePath(entry);
    // Ten digits can exceed pid_t, so the range is checked before the cast; this process's own
    // folders are in use.
    return isNumber && process <= std::numeric_limits<pid_t>::max() && process != getpid() &&
           IsOwn(path, S_IFDIR, user) && IsOwn(QDir(path).filePath(TempFolderMarker), S_IFREG, user) &&
           ProcessIsGone(static_cast<pid_t>(process));
}

// Calls `visit` with the name of each entry of `folder` but "." and "..",
// until it returns false.
void ForEachEntry(int folder, const std::function<bool(const QByteArray&)>& visit)
{
    // Reopening "." gives a descriptor of its own for closedir to close, leaving the caller's
    // `folder` open.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!listing) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && !visit(name))
            break;
    }
    ::closedir(listing);
}

// Removes `name` in `folder`, a folder after all it holds, `last` in it
// last of all; stops when `stopped` says so.
void RemoveTree(int folder, const QByteArray& name, const StopQuery& stopped, const QByteArray& last = {})
{
    // Files and symbolic links fail to open as folders and are unlinked themselves; a link's
    // target is never entered.
    const int inside = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inside < 0) {
        ::unlinkat(folder, name.constData(), 0);
        return;
    }
    // Listed whole first: removing entries while reading a folder may skip some.
    std::vector<QByteArray> entries;
    ForEachEntry(inside, [&](const QByteArray& entry) {
        if (entry != last)
            entries.push_back(entry);
        return true;
    });
    if (!last.isEmpty())
        entries.push_back(last);
    for (const QByteArray& entry : entries) {
        // Stopping here keeps the marker, so the folder is found again by the next clean-up.
        if (stopped()) {
            ::close(inside);
            return;
        }
        // Nested folders have no marker, so no `last` is passed.
        RemoveTree(inside, entry, stopped);
    }
    ::close(inside);
    ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
}

}  // namespace

QString TempFolderSetting()
{
    // An empty TMPDIR counts as unset.
    return qEnvironmentVariableIsEmpty("TMPDIR") ? QStringLiteral("/tmp") : qEnvironmentVariable("TMPDIR");
}

QString TempFolderPath()
{
    const QString temp = TempFolderSetting();
    struct stat status {};
    if (!temp.startsWith(QLatin1Char('/')) || stat(QFile::encodeName(temp).constData(), &status) != 0 ||
        !S_ISDIR(status.st_mode))
        return {};
    // Trailing and doubled slashes go: "/tmp//x/" becomes "/tmp/x".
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
    // NewOnly fails when a file of the marker's name exists; on failure the QTemporaryDir is
    // destroyed on return and removes what it made.
    if (!folder->isValid() || !marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return nullptr;
    return folder;
}

void RemoveLeftoverTempFoldersOf(const QString& temp, uid_t user, const StopQuery& stopped)
{
    if (temp.isEmpty() || !QDir::isAbsolutePath(temp))
        return;
    const QDir folder(temp);
    // Used both for the listing and as the base for RemoveTree's openat and unlinkat, so removal
    // stays inside this folder.
    const int listed = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    // Each entry is looked at as it is read: the folder may hold very many.
    ForEachEntry(listed, [&](const QByteArray& entry) {
        if (stopped())
            return false;
        // The prefix is tested on the raw bytes, so unrelated entries are never decoded or
        // matched.
        if (entry.startsWith("soremina-") && IsLeftover(folder, QFile::decodeName(entry), user))
            RemoveTree(listed, entry, stopped, TempFolderMarker.toUtf8());
        return true;
    });
    ::close(listed);
}

LeftoverCleanUp::LeftoverCleanUp(std::chrono::milliseconds delay)
    : thread_(QThread::create([this, temp = TempFolderPath(), user = getuid()] {
          RemoveLeftoverTempFoldersOf(temp, user, [this] { return stop_.load(); });
      }))
{
    start_.setSingleShot(true);
    // Started only from the event loop after `delay`; destroyed earlier, the thread never starts
    // and wait returns at once.
    QObject::connect(&start_, &QTimer::timeout, [this] { thread_->start(QThread::IdlePriority); });
    start_.start(delay);
}

LeftoverCleanUp::~LeftoverCleanUp()
{
    // Set before waiting, so a running walk ends at its next check.
    stop_ = true;
    thread_->wait();
}

bool LeftoverCleanUp::Finished() const
{
    return thread_->isFinished();
}

qint64 FreeBytesAt(const QString& folder)
{
    struct statvfs status {};
    if (statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return 0;
    // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
    // 4096000.
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
}
