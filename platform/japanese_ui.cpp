#include "platform/japanese_ui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <new>
#include <system_error>

#include "core/exceptions.h"

void UseJapaneseInterface(QCoreApplication& application)
{
    // QFileDialog's type column and date formats follow the default QLocale.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&application);
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

QString ErrorMessage(const std::exception& error)
{
    if (dynamic_cast<const Exception*>(&error))
        return QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("メモリが不足しています");
    if (dynamic_cast<const std::system_error*>(&error))
        return QStringLiteral("システムの操作が失敗しました");
    return QStringLiteral("内部エラーが発生しました");
}
