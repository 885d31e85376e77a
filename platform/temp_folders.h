#pragma once
// Private temporary folders of this program, named with the id of the
// process that made them, so that a later start tells the leftovers of a run
// that could not remove them (a crash, SIGKILL) from those of a running
// instance.

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A new folder "soremina-<kind>-<process id>-XXXXXX" in the temporary folder,
// removed with the object; invalid when it could not be made.
std::unique_ptr<QTemporaryDir> NewTempFolder(const QString& kind);

// Removes the folders of this user that NewTempFolder made in processes
// that are gone.
void RemoveLeftoverTempFolders();

// The bytes free for this user on the file system of `folder`; 0 when it
// cannot be told.
qint64 FreeBytesAt(const QString& folder);
