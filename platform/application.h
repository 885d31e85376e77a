#pragma once
// The application object: the event loop, the forms it owns, and the
// exception display that shows what a failing command raised.

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QWidget;

// While the application object is being made: Qt ends a start it cannot make
// (no display, no platform plugin) by an English message and an abort; this
// says so in Japanese, with Qt's words as the detail, and exits with code 1.
class StartFailureInJapanese {
protected:
    StartFailureInJapanese();
    // Qt's own handling again, once the application object is made.
    static void Started();
};

class TApplication : private StartFailureInJapanese, public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Caption of the exception display.
    QString Title = QStringLiteral("ソレミナ");

    // Creates a form that lives until the application ends; the first one
    // created is the main form, shown by Run.
    template <class Form, class... Arguments>
    void CreateForm(Form*& reference, Arguments&&... arguments)
    {
        reference = new Form(std::forward<Arguments>(arguments)...);
        Adopt(reference);
    }

    // The first form created, or none before it.
    QWidget* MainForm() const;

    // Shows the main form and runs the event loop until the main form closes
    // or the program is told to end (SIGTERM, SIGHUP, SIGINT).
    void Run();

    // A message box with the error icon, Title as caption and the error's
    // message, in Japanese also for errors of the C++ runtime; nothing for
    // EAbort.
    void ShowException(const std::exception& error);

private:
    void Adopt(QWidget* form);
    std::vector<std::unique_ptr<QWidget>> forms_;
};

TApplication* Application();

// Runs one event handler. An exception it raises ends the handler and is
// shown by the exception display before it can reach Qt, which cannot carry
// it; the event loop goes on.
template <class Handler>
void RunHandler(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Application()->ShowException(error);
    }
}

// Connects `signal` of `sender` to the handler `method` of `form`, run by
// RunHandler. The sender's type follows from the signal's.
template <class Sender, class... Arguments, class Form>
void ConnectHandler(std::type_identity_t<Sender>* sender, void (Sender::*signal)(Arguments...), Form* form,
                    void (Form::*method)())
{
    QObject::connect(sender, signal, form, [form, method] { RunHandler([&] { (form->*method)(); }); });
}

// A modal notice with the application's title, `text` and an OK button.
void ShowMessage(const QString& text);

// The text the exception display shows for an error message: a full stop is
// added when the last character sorts above ".".
QString ExceptionDisplayText(const QString& message);
