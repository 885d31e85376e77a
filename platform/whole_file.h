#pragma once
// Writing a file so that a reader never finds it half-written.

#include <QByteArray>
#include <QString>

// Creates `fileName` or replaces it, through a file beside it that takes its
// place only once complete: on a failure the earlier file stays as it was. A
// device such as /dev/null is written to, never replaced. Throws Exception
// ("ファイル <name> を作成できません") when the file cannot be created (also
// when the name is a folder or a FIFO, holds a NUL or is too long) and ("ファイル <name> に書き込めません")
// when it cannot be written whole.
void WriteWholeFile(const QString& fileName, const QByteArray& content);

// A file name as a message shows it: a NUL, which would end the message,
// as the symbol "␀".
QString ShownName(const QString& fileName);
