#pragma once
// The application object: the event loop, the forms it owns, and the one
// place where an exception raised by a command is caught and shown.

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

class QWidget;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Caption of the exception display.
    QString Title = QStringLiteral("ソレミナ");

    // Creates a form that lives until the application ends; the first one
    // created is the main form, shown by Run.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form;
        Adopt(reference);
    }

    // Shows the main form and runs the event loop until the main form closes.
    void Run();

    // A message box with the error icon, Title as caption and the message.
    void ShowException(const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Adopt(QWidget* form);
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The text the exception display shows for an error message: a full stop is
// added when the last character sorts above ".".
QString ExceptionDisplayText(const QString& message);

TApplication* Application();
