#pragma once
// Writing a file so that a reader never finds it half-written, and so that
// no link another user can change leads the save elsewhere.

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

// Creates `fileName` or replaces it, through a file beside it that takes its
// place only once complete: on a failure the earlier file stays as it was. A
// device such as /dev/null is written to, never replaced. The path is
// followed one name at a time through folder handles, from the root or the
// current folder, and the file is made and renamed in the folder handle that
// was checked, so that no name is looked up again between the check and the
// write. A new file takes the permissions the umask gives, a replaced one
// keeps its own. Throws Exception ("ファイル <name> を作成できません") when the
// file cannot be created (see ThrowIfCannotCreate) and ("ファイル <name> に書き
// 込めません") when it cannot be written whole. `afterCheck`, when given, runs
// between the check and the write: tests change the folder there as another
// user could.
void WriteWholeFile(const QString& fileName, const QByteArray& content, const std::function<void()>& afterCheck = {});

// Throws the "を作成できません" error of WriteWholeFile when `fileName` cannot
// be created, so that a long preparation can be spared: the name holds a NUL
// or is too long, names a folder or a FIFO, leads through a link that may
// not be followed (IsForeignSharedLink, or more than 40 links), or its folder
// is missing or not writable.
void ThrowIfCannotCreate(const QString& fileName);

// Whether a symbolic link of status `link` in a folder of status `folder`
// is one that `user` must not follow, by the rule the kernel applies with
// fs.protected_symlinks: the folder is sticky and world-writable (such as
// /tmp) and the link belongs neither to `user` nor to the folder's owner.
// Another user may have planted it there to have a save replace a file of
// their choosing.
bool IsForeignSharedLink(const struct stat& folder, const struct stat& link, uid_t user);

// A file name as a message shows it: a NUL, which would end the message,
// as the symbol "␀".
QString ShownName(const QString& fileName);
