#pragma once
// One run of the office program, waited for without freezing the windows:
// a modal busy indication with a cancel button keeps other commands out
// while the event loop goes on, so windows repaint and a sweep keeps drawing.

#include <QString>
#include <QStringList>

#include <chrono>

struct OfficeRun {
    QString program;        // absolute path
    QStringList arguments;  // passed as they are, never through a shell
    QString tempFolder;     // the office's TMPDIR
    std::chrono::milliseconds timeout;
};

// Runs the office until it ends; a restart request (exit code 81, which a new
// profile gives once) starts it again. The office gets the null device as
// input, LC_ALL=C.UTF-8, and is killed when this program dies. Throws
// EOleException when it cannot start, crashes, exits with another non-zero
// code, outlasts the timeout or is cancelled; it is gone by then.
void RunOffice(const OfficeRun& run);
