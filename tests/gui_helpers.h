#pragma once
// What the widget tests share: answering the message boxes and file dialogs
// a command shows, waiting for a run by the signals of its run control, and
// counting a curve's pixels.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "app/main_form.h"
#include "chart/chart.h"

// Readable QStrings and lists in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (const QString& text : texts) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}

// How many pixels of the chart have the hue of a curve, also where the
// smoothed line blends into the background.
inline int PixelsOf(TChart& chart, const QColor& colour)
{
    const QImage image = chart.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int hueApart = std::abs(pixel.hsvHue() - colour.hsvHue());
            if (pixel.hsvSaturation() > 60 && std::min(hueApart, 360 - hueApart) < 20)
                ++count;
        }
    return count;
}

// Runs the event loop until `done` holds, at most `timeoutMs`. Unlike
// QTest::qWaitFor it never sleeps while events are waiting, so a worker that
// hands over many calls is not slowed down.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000)
{
    QTimer wake;  // bounds each blocking wait
    wake.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs as fast as they compute.
inline constexpr RunOptions Unpaced{.paced = false};

// Runs the event loop until the run control of `form` is in `state`, at most
// `timeoutMs`; true when it got there.
inline bool WaitForRunState(const TForm1& form, RunState state, int timeoutMs = 60000)
{
    QSignalSpy changes(form.RunController(), &RunControl::stateChanged);
    const QDeadlineTimer deadline(timeoutMs);
    while (form.RunStatus() != state)
        if (!changes.wait(static_cast<int>(deadline.remainingTime())))
            return false;
    return true;
}

// Waits until the run in progress has ended.
inline bool WaitForRunEnd(const TForm1& form, int timeoutMs = 60000)
{
    return WaitForRunState(form, RunState::Idle, timeoutMs);
}

// Records every point a run control publishes, in order.
class PublishedPoints {
public:
    explicit PublishedPoints(const TForm1& form) : spy_(form.RunController(), &RunControl::pointPublished) {}

    int Count() const { return static_cast<int>(spy_.count()); }
    // Runs the event loop until at least `count` points have come, at most
    // `timeoutMs`.
    bool WaitForCount(int count, int timeoutMs = 60000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (Count() < count)
            if (!spy_.wait(static_cast<int>(deadline.remainingTime())))
                return false;
        return true;
    }
    // True when a point came within `timeoutMs`.
    bool WaitForNext(int timeoutMs) { return spy_.wait(timeoutMs); }

    std::vector<int> Ordinals() const
    {
        std::vector<int> ordinals;
        for (const QList<QVariant>& arguments : spy_)
            ordinals.push_back(arguments.at(0).toInt());
        return ordinals;
    }
    std::vector<SweepPoint> Points() const
    {
        std::vector<SweepPoint> points;
        for (const QList<QVariant>& arguments : spy_)
            points.push_back(arguments.at(1).value<SweepPoint>());
        return points;
    }
    void Clear() { spy_.clear(); }

private:
    QSignalSpy spy_;
};

// Starts a run of `form` with its run button and pauses it as the point with
// `ordinal` is shown, however fast the run goes; true once it is paused.
inline bool StartAndPauseAt(TForm1& form, int ordinal)
{
    const QMetaObject::Connection pause =
        QObject::connect(form.RunController(), &RunControl::pointPublished, &form, [&form, ordinal](int shown) {
            if (shown == ordinal)
                form.Button3->click();
        });
    form.Button2->click();
    const bool paused = WaitForRunState(form, RunState::Paused);
    QObject::disconnect(pause);
    return paused;
}

// What a message box showed before it was answered; its text without the
// zero-width spaces where a long name may break.
struct SeenMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `action`; when a modal dialog of type Dialog opens meanwhile, hands
// it to `answer`. True when one opened.
template <class Dialog>
bool AnswerModal(const std::function<void()>& action, const std::function<void(Dialog&)>& answer)
{
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        opened = true;
        answer(*dialog);
    });
    poll.start();
    action();
    return opened;
}

// Answers the next message box that opens, while `action` runs, with
// `answer`, and reports what it showed. `seen.title` stays empty when none
// opened.
inline SeenMessageBox AnswerMessageBox(const std::function<void()>& action,
                                       const std::function<void(QMessageBox&)>& answer)
{
    SeenMessageBox seen;
    AnswerModal<QMessageBox>(action, [&](QMessageBox& box) {
        seen = {box.windowTitle(), box.text().remove(QChar(0x200B)), box.icon()};
        answer(box);
    });
    return seen;
}

// Types `name` into the file dialog's name field and presses its OK button.
// The dialog keeps the file it offered selected in its list unless the name
// field has focus, and a selected file wins over a typed one; so the
// selection is cleared before typing.
inline void Choose(QFileDialog& dialog, const QString& name)
{
    for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>())
        list->clearSelection();
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    static_cast<QDialog&>(dialog).accept();
}

inline void PressOk(QMessageBox& box)
{
    box.button(QMessageBox::Ok)->click();
}
