#pragma once
// One run of the office program, waited for while the event loop goes on, so
// windows repaint and a sweep keeps drawing.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// What shows, while the office works, that it does, and lets the user
// cancel it: the window's.
class OfficeWaitIndication {
public:
    virtual ~OfficeWaitIndication() = default;
    // Shown from now until Hide, keeping other commands out; `cancel` runs
    // when the user cancels.
    virtual void Show(std::function<void()> cancel) = 0;
    virtual void Hide() = 0;
};

struct OfficeRun {
    QString program;        // absolute path
    QStringList arguments;  // passed as they are, never through a shell
    QString tempFolder;     // the office's TMPDIR
    std::chrono::milliseconds timeout;
    std::shared_ptr<OfficeWaitIndication> indication;  // none: nothing is shown
};

// Runs the office until it ends; a restart request (exit code 81, which a new
// profile gives once) starts it again. The office gets the null device as
// input, LC_ALL=C.UTF-8, and is killed when this program dies. Throws
// EOleException when it cannot start, crashes, exits with another non-zero
// code or outlasts the timeout, and EAbort when the user cancels it or the
// program is ending; the office is gone by then.
void RunOffice(const OfficeRun& run);
