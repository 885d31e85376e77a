/*
 * Opens a file read-only without blocking and keeps it only when fstat shows a regular file. It
 * records the size at opening and reads at most a given number of bytes from the start.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BoundedFile::BoundedFile(const QString& fileName)
{
    const int handle = fileName.contains(QChar(0))
                           ? -1
                           : ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        throw EFOpenError("ファイルを開けません");
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file_.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFOpenError("ファイルを開けません");
    }
    size_ = status.st_size;
}

QByteArray BoundedFile::Read(qint64 limit)
{
    return file_.read(limit);
}
