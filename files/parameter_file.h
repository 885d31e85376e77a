#pragma once
// The parameter text file: the parameter log's lines, each ended by CR LF, in
// code page 932; read back as white-space-separated numbers.

#include <QString>
#include <QStringList>

#include <vector>

#include "core/exceptions.h"

// A file that cannot be opened for reading as a parameter file: missing, no
// access, or not a regular file (a folder, a FIFO, a device).
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Creates or replaces `fileName`; an existing file is replaced only once the
// new one is complete. Throws Exception ("ファイル <name> を作成できません")
// when the file cannot be created and ("ファイル <name> に書き込めません")
// when it cannot be written whole.
void WriteParameterFile(const QString& fileName, const QStringList& lines);

// The first eleven numbers of `fileName` and the twelfth when there is one.
// Reads only the file's beginning, never blocks on a FIFO or device. Throws
// EFOpenError when the file cannot be opened, and Exception naming the file
// when it does not begin with eleven numbers.
std::vector<double> ReadParameterNumbers(const QString& fileName);
