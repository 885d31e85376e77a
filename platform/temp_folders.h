#pragma once
// Private temporary folders of this program, named with the id of the
// process that made them, so that a later start tells the leftovers of a run
// that could not remove them (a crash, SIGKILL) from those of a running
// instance. Each holds a marker file from its making on: a folder without
// one, whatever its name, is not the program's.

#include <QString>
#include <QTemporaryDir>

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

// Removes the folders of this user that NewTempFolder made in processes
// that are gone.
void RemoveLeftoverTempFolders();
// The same for the folders in `temp` of `user`.
void RemoveLeftoverTempFoldersOf(const QString& temp, uid_t user);

// The bytes free for this user on the file system of `folder`; 0 when it
// cannot be told.
qint64 FreeBytesAt(const QString& folder);
using FreeSpaceQuery = std::function<qint64(const QString& folder)>;
