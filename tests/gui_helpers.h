#pragma once
// What the widget tests share: answering the message boxes a command shows.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <ostream>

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

// What a message box showed before it was answered.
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
        seen = {box.windowTitle(), box.text(), box.icon()};
        answer(box);
    });
    return seen;
}

inline void PressOk(QMessageBox& box)
{
    box.button(QMessageBox::Ok)->click();
}
