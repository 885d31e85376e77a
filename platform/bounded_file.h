#pragma once
// Reading a file the program opens without trusting it: never blocking on a
// FIFO or device, never reading more than a stated limit.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/exceptions.h"

// A file that cannot be opened for reading: missing, no access, or not a
// regular file (a folder, a FIFO, a device).
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A regular file opened for reading without waiting for a writer
// (O_NONBLOCK), judged by what was opened (fstat), not by its name.
class BoundedFile {
public:
    // Throws EFOpenError ("ファイルを開けません") when `fileName` cannot be
    // opened or is no regular file; a name with a NUL in it names no file.
    explicit BoundedFile(const QString& fileName);

    // The file's size when it was opened.
    qint64 Size() const { return size_; }
    // At most `limit` bytes from the file's beginning.
    QByteArray Read(qint64 limit);

private:
    QFile file_;
    qint64 size_ = 0;
};
