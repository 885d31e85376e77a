#pragma once
// Private temporary folders of this program, named with the id of the
// process that made them, so that a later start tells the leftovers of a run
// that could not remove them (a crash, SIGKILL) from those of a running
// instance. Each holds a marker file from its making on: a folder without
// one, whatever its name, is not the program's.

#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include <sys/types.h>

// The folders NewTempFolder makes, by kind.
inline const QString CalcFolderKind = QStringLiteral("calc");
inline const QString ProfileFolderKind = QStringLiteral("profile");

// The marker file in each of the program's temporary folders.
inline const QString TempFolderMarker = QStringLiteral(".soremina-temporary-folder");

// The temporary folder as set: TMPDIR when set, else /tmp.
QString TempFolderSetting();
// That folder; empty when it is not an absolute path to an existing folder,
// where no folder of the program's is made or looked for.
QString TempFolderPath();

// A new folder "soremina-<kind>-<process id>-XXXXXX" in the temporary folder,
// with its marker, removed with the object; none when it could not be made.
std::unique_ptr<QTemporaryDir> NewTempFolder(const QString& kind);

// Whether a clean-up is to stop at once, asked between any two removals.
using StopQuery = std::function<bool()>;

// Removes the folders in `temp` of `user` that NewTempFolder made in
// processes that are gone, until `stopped` says so. A folder is emptied
// before its marker goes, so that one left half-removed is still found as a
// leftover by the next clean-up.
void RemoveLeftoverTempFoldersOf(const QString& temp, uid_t user, const StopQuery& stopped = [] { return false; });

// RemoveLeftoverTempFoldersOf for this user's temporary folder, begun
// `delay` after the object is made (in the event loop, once the window is
// up), on a thread of its own at the lowest priority, so that thousands of
// leftovers never hold up the start; stops at the next removal when
// destroyed, leaving the rest to a later start.
class LeftoverCleanUp {
public:
    explicit LeftoverCleanUp(std::chrono::milliseconds delay = std::chrono::seconds(2));
    ~LeftoverCleanUp();
    LeftoverCleanUp(const LeftoverCleanUp&) = delete;
    LeftoverCleanUp& operator=(const LeftoverCleanUp&) = delete;

    bool Finished() const;

private:
    std::atomic<bool> stop_ = false;
    std::unique_ptr<QThread> thread_;
    QTimer start_;
};

// The bytes free for this user on the file system of `folder`; 0 when it
// cannot be told.
qint64 FreeBytesAt(const QString& folder);
using FreeSpaceQuery = std::function<qint64(const QString& folder)>;
