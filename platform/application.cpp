#include "platform/application.h"

#include <QFont>
#include <QMessageBox>
#include <QWidget>

#include "platform/japanese_ui.h"

namespace {

// The Japanese faces the windows ask for, mapped to those Debian ships.
void SubstituteJapaneseFonts()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
    QFont::insertSubstitutions(QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SubstituteJapaneseFonts();
    UseJapaneseInterface(*this);
}

TApplication::~TApplication()
{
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
