#include "platform/whole_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <utility>

#include <fcntl.h>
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

// A file descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

// A handle on `name` in `folder` itself, a link not followed.
Descriptor HandleOn(int folder, const char* name)
{
    return Descriptor(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<struct stat> Status(const Descriptor& file)
{
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0)
        return std::nullopt;
    return status;
}

// What the link held by `link` points to; none when empty or unreadable.
std::optional<QByteArray> LinkTarget(const Descriptor& link)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length <= 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return target;
}

// The names of `path` in order; a trailing slash as a last ".", so that
// the path must end in a folder, as the system takes it.
std::deque<QByteArray> NamesOf(const QByteArray& path)
{
    std::deque<QByteArray> names;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty())
            names.push_back(name);
    }
    if (path.endsWith('/'))
        names.push_back(".");
    return names;
}

// Where a save writes: the folder, as the handle that was checked, the name
// in it, and what that name holds now (none when nothing).
struct Destination {
    Descriptor folder;
    QByteArray name;
    std::optional<struct stat> existing;
};

// Follows `fileName` from the root, or the current folder for a relative
// name, one name at a time through folder handles, each link checked by
// IsForeignSharedLink before it is followed.
Destination Locate(const QString& fileName)
{
    // The system takes a name up to its first NUL: the rest would be lost.
    if (fileName.contains(QChar(0)))
        ThrowCannotCreate(fileName);
    const QByteArray path = QFile::encodeName(fileName);
    std::deque<QByteArray> names = NamesOf(path);
    Descriptor folder = HandleOn(AT_FDCWD, path.startsWith('/') ? "/" : ".");
    for (int linksFollowed = 0; folder.valid() && !names.empty();) {
        const QByteArray name = names.front();
        names.pop_front();
        Descriptor node = HandleOn(folder.get(), name.constData());
        const int openError = errno;
        const std::optional<struct stat> status = Status(node);
        if (!status) {
            if (!node.valid() && openError == ENOENT && names.empty())
                return {std::move(folder), name, std::nullopt};
            break;
        }
        if (S_ISLNK(status->st_mode)) {
            const std::optional<struct stat> folderStatus = Status(folder);
            const std::optional<QByteArray> target = LinkTarget(node);
            if (++linksFollowed > MostLinksFollowed || !folderStatus || !target ||
                IsForeignSharedLink(*folderStatus, *status, geteuid()))
                break;
            const std::deque<QByteArray> targetNames = NamesOf(*target);
            names.insert(names.begin(), targetNames.begin(), targetNames.end());
            if (target->startsWith('/'))
                folder = HandleOn(AT_FDCWD, "/");
        } else if (names.empty()) {
            return {std::move(folder), name, status};
        } else if (S_ISDIR(status->st_mode)) {
            folder = std::move(node);
        } else {
            break;
        }
    }
    ThrowCannotCreate(fileName);
}

bool IsDevice(const Destination& destination)
{
    return destination.existing && S_ISCHR(destination.existing->st_mode);
}

// A device is written as it is; anything else there must be a file, and a
// file can be made only in a folder the user may write in.
void ThrowIfCannotTake(const Destination& destination, const QString& fileName)
{
    if (IsDevice(destination))
        return;
    if ((destination.existing && !S_ISREG(destination.existing->st_mode)) ||
        ::faccessat(destination.folder.get(), ".", W_OK | X_OK, 0) != 0)
        ThrowCannotCreate(fileName);
}

bool WriteAll(const Descriptor& file, const QByteArray& content)
{
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t written = ::write(file.get(), content.constData() + done, content.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The device checked, opened without following a link and without waiting
// on a FIFO put in its place, then verified to be the same one.
void WriteDevice(const Destination& destination, const QString& fileName, const QByteArray& content)
{
    const Descriptor device(
        ::openat(destination.folder.get(), destination.name.constData(),
                 O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    const std::optional<struct stat> opened = Status(device);
    if (!opened || opened->st_dev != destination.existing->st_dev || opened->st_ino != destination.existing->st_ino ||
        ::fcntl(device.get(), F_SETFL, 0) != 0)
        ThrowCannotCreate(fileName);
    if (!WriteAll(device, content))
        ThrowCannotWrite(fileName);
}

// A new file of a name of its own in `folder`, with its name.
std::pair<Descriptor, QByteArray> NewTemporary(const Descriptor& folder)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name(".soremina-save-");
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))];
        Descriptor file(::openat(folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0666));
        if (file.valid() || errno != EEXIST)
            return {std::move(file), name};
    }
    return {Descriptor(-1), QByteArray()};
}

// The content goes to a new file in the checked folder, reaches the disk,
// and only then takes the name there.
void Replace(const Destination& destination, const QString& fileName, const QByteArray& content)
{
    const auto [file, temporary] = NewTemporary(destination.folder);
    if (!file.valid())
        ThrowCannotCreate(fileName);
    const bool written =
        (!destination.existing || ::fchmod(file.get(), destination.existing->st_mode & 0777) == 0) &&
        WriteAll(file, content) && ::fsync(file.get()) == 0;
    if (!written || ::renameat(destination.folder.get(), temporary.constData(), destination.folder.get(),
                               destination.name.constData()) != 0) {
        ::unlinkat(destination.folder.get(), temporary.constData(), 0);
        ThrowCannotWrite(fileName);
    }
}

}  // namespace

bool IsForeignSharedLink(const struct stat& folder, const struct stat& link, uid_t user)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != user && link.st_uid != folder.st_uid;
}

QString ShownName(const QString& fileName)
{
    QString shown = fileName;
    return shown.replace(QChar(0), QChar(0x2400));
}

void ThrowIfCannotCreate(const QString& fileName)
{
    ThrowIfCannotTake(Locate(fileName), fileName);
}

void WriteWholeFile(const QString& fileName, const QByteArray& content, const std::function<void()>& afterCheck)
{
    const Destination destination = Locate(fileName);
    ThrowIfCannotTake(destination, fileName);
    if (afterCheck)
        afterCheck();
    if (IsDevice(destination))
        WriteDevice(destination, fileName, content);
    else
        Replace(destination, fileName, content);
}
