#pragma once
// Writing a file so that a reader never finds it half-written.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Creates `fileName` or replaces it, through a file beside it that takes its
// place only once complete: on a failure the earlier file stays as it was. A
// device such as /dev/null is written to, never replaced. Throws Exception
// ("ファイル <name> を作成できません") when the file cannot be created (see
// ThrowIfCannotCreate) and ("ファイル <name> に書き込めません") when it cannot be
// written whole.
void WriteWholeFile(const QString& fileName, const QByteArray& content);

// Throws the "を作成できません" error of WriteWholeFile when `fileName` cannot
// be created, so that a long preparation can be spared: the name holds a NUL
// or is too long, names a folder or a FIFO, leads through another user's
// link in a shared folder (IsForeignSharedLink), or its folder is missing or
// not writable.
void ThrowIfCannotCreate(const QString& fileName);

// Whether `link` is a symbolic link that `user` must not follow, by the rule
// the kernel applies with fs.protected_symlinks: the link lies in a sticky,
// world-writable folder (such as /tmp) and belongs neither to `user` nor to
// the folder's owner. Another user may have planted it there to have a save
// replace a file of theirs choosing.
bool IsForeignSharedLink(const QString& link, uid_t user);

// A file name as a message shows it: a NUL, which would end the message,
// as the symbol "␀".
QString ShownName(const QString& fileName);
