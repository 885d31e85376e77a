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

// Creates or replaces `fileName` as WriteWholeFile does, with its errors.
void WriteParameterFile(const QString& fileName, const QStringList& lines);

// The first eleven numbers of `fileName` and the twelfth when there is one.
// Reads only the file's beginning, never blocks on a FIFO or device. Throws
// EFOpenError when the file cannot be opened, and Exception naming the file
// when it does not begin with eleven numbers.
std::vector<double> ReadParameterNumbers(const QString& fileName);
