#include "platform/application.h"

#include <QFont>
#include <QMessageBox>
#include <QWidget>

#include "platform/japanese_ui.h"
#include "platform/thread.h"

namespace {

// The Japanese faces the windows ask for, mapped to those Debian ships.
void SubstituteJapaneseFonts()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

QtMessageHandler previousMessageHandler = nullptr;

// The chart library warns at every repaint about each density of 0 that its
// logarithmic axis cannot place. Carriers that freeze out at low
// temperatures are expected; such points are simply not drawn.
void DropExpectedChartWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("Logarithms of zero and negative values are undefined."))
        return;
    previousMessageHandler(type, context, message);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SubstituteJapaneseFonts();
    UseJapaneseInterface(*this);
    previousMessageHandler = qInstallMessageHandler(DropExpectedChartWarnings);
}

TApplication::~TApplication()
{
    // Forms go in reverse order of creation; each ends what it runs.
    while (!forms_.empty())
        forms_.pop_back();
    TThread::WaitForAll();
}

void TApplication::Adopt(QWidget* form)
{
    // Only the main form's close ends the program; the dialogs close with it.
    if (!forms_.empty())
        form->setAttribute(Qt::WA_QuitOnClose, false);
    forms_.emplace_back(form);
}

void TApplication::Run()
{
    if (!forms_.empty())
        forms_.front()->show();
    exec();
}

void TApplication::ShowException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, Title, ExceptionDisplayText(ErrorMessage(error)),
                    QMessageBox::Ok);
    box.exec();
}

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, Application()->Title, text, QMessageBox::Ok);
    box.exec();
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
