#include "platform/application.h"

#include <QFont>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "platform/japanese_ui.h"
#include "platform/thread.h"

namespace {

// The ends of the pipe through which a termination signal reaches the event
// loop: a signal handler may do no more than write a byte.
int signalPipe[2] = {-1, -1};

void NoteTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = write(signalPipe[0], &byte, 1);
}

// SIGTERM, SIGHUP (the session ends) and SIGINT quit the event loops like a
// close does, so that the forms end what they run and the temporary folders
// go, rather than the process vanishing.
void QuitOnTerminationSignals(QApplication& application)
{
    if (signalPipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

// The Japanese faces the windows ask for, mapped to those Debian ships.
void SubstituteJapaneseFonts()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

// The message box breaks lines between words only, and a long file name is
// one word that would run past its edge: zero-width spaces let it break
// after a "/" and within a long run of characters.
QString Breakable(const QString& text)
{
    constexpr QChar breakHere(0x200B);
    constexpr int longestRun = 24;
    QString breakable;
    int run = 0;
    for (const QChar c : text) {
        breakable += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == QLatin1Char('/') || run >= longestRun) {
            breakable += breakHere;
            run = 0;
        }
    }
    return breakable;
}

void ShowMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, Breakable(text), QMessageBox::Ok);
    box.exec();
}

QtMessageHandler qtMessageHandler = nullptr;

void EndStartFailureInJapanese(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg)
        return qtMessageHandler(type, context, message);
    std::fprintf(stderr, "soremina: 画面に接続できないため起動できません。DISPLAY の設定を確かめてください。\n詳細: %s\n",
                 qUtf8Printable(message));
    std::_Exit(1);
}

}  // namespace

StartFailureInJapanese::StartFailureInJapanese()
{
    qtMessageHandler = qInstallMessageHandler(EndStartFailureInJapanese);
}

void StartFailureInJapanese::Started()
{
    qInstallMessageHandler(qtMessageHandler);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Started();
    SubstituteJapaneseFonts();
    UseJapaneseInterface(*this);
    // A worker's error reads as it would from a command.
    TThread::SetExceptionHandler([this](std::exception_ptr raised) {
        try {
            std::rethrow_exception(raised);
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(std::runtime_error("unknown exception"));
        }
    });
}

TApplication::~TApplication()
{
    TThread::SetExceptionHandler({});
    // Forms go in reverse order of creation; each ends what it runs.
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::Adopt(QWidget* form)
{
    // Only the main form's close ends the program; the dialogs close with it.
    if (!forms_.empty())
        form->setAttribute(Qt::WA_QuitOnClose, false);
    forms_.emplace_back(form);
}

QWidget* TApplication::MainForm() const
{
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::Run()
{
    QuitOnTerminationSignals(*this);
    if (QWidget* mainForm = MainForm())
        mainForm->show();
    exec();
}

void TApplication::ShowException(const std::exception& error)
{
    if (dynamic_cast<const EAbort*>(&error))
        return;
    ShowMessageBox(QMessageBox::Critical, Title, ExceptionDisplayText(ErrorMessage(error)));
}

void ShowMessage(const QString& text)
{
    ShowMessageBox(QMessageBox::NoIcon, Application()->Title, text);
}

QString ExceptionDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication* Application()
{
    return static_cast<TApplication*>(QCoreApplication::instance());
}
