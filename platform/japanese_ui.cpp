/*
 * Makes Qt draw in Japanese. It sets Japanese as the default locale and installs Qt's own Japanese
 * catalogue when that loads. A small translator is added for three file dialog texts, and
 * exceptions are turned into Japanese messages by their type.
 */
#include "platform/japanese_ui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <new>
#include <utility>
#include <system_error>

#include "core/exceptions.h"

namespace {

// Texts the file dialogs show that Qt's Japanese catalogue lacks.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // An empty result lets Qt go on to the other installed translators and finally the source
        // text.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto& [source, japanese] : texts)
            if (qstrcmp(sourceText, source) == 0)
                return QString::fromUtf8(japanese);
        return {};
    }

    // The base class counts a translator with no loaded catalogue as empty; this one has its table
    // instead.
    bool isEmpty() const override { return false; }

private:
    static constexpr std::pair<const char*, const char*> texts[] = {
        {"Folder", "フォルダー"},
        {"Drive", "ドライブ"},
        {"Unknown", "不明"},
    };
};

}  // namespace

void UseJapaneseInterface(QCoreApplication& application)
{
    // QFileDialog's type column and date formats follow the default QLocale.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&application);
    // When the catalogue is missing, the translator stays uninstalled, owned by the application.
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    // Installed last, so Qt asks it first.
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
}

QString ErrorMessage(const std::exception& error)
{
    // The program's own errors are tested first, since they carry their own message.
    if (dynamic_cast<const Exception*>(&error))
        return QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("メモリが不足しています");
    if (dynamic_cast<const std::system_error*>(&error))
        return QStringLiteral("システムの操作が失敗しました");
    return QStringLiteral("内部エラーが発生しました");
}
