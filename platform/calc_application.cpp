#include "platform/calc_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "core/number_text.h"
#include "platform/clipboard.h"
#include "platform/office_process.h"
#include "platform/whole_file.h"

namespace {

const QString InputName = QStringLiteral("report.txt");

[[noreturn]] void Fail(const QString& description)
{
    throw EOleException(description.toStdString());
}

// The language Calc reads and writes numbers in: English (US) for ".",
// German for ",".
QString LanguageFor(const QString& decimalSeparator)
{
    return decimalSeparator == QLatin1String(",") ? QStringLiteral("1031") : QStringLiteral("1033");
}

QString ExtensionOf(SheetFormat format)
{
    return format == SheetFormat::Csv ? QStringLiteral("csv") : QStringLiteral("xls");
}

// The office's output, as `target`.
void ReplaceWith(const QString& from, const QString& target)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("LibreOffice Calc がファイルを書き出しませんでした"));
    WriteWholeFile(target, source.readAll());
}

// Copies the folder `from` with everything in it to `to`; false on any
// failure.
bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(entry));
        const bool copied = entries.fileInfo().isDir() ? QDir().mkpath(copy) : QFile::copy(entry, copy);
        if (!copied)
            return false;
    }
    return true;
}

// The office sets up a new profile in a first start that only asks for a
// restart. The first profile set up while the program runs is kept here, and
// each new application starts from a copy of it, so that only the first
// export pays for that start. No office ever runs on this folder.
class ProfileTemplate {
public:
    // Gives `profile` the kept profile's content, when there is one.
    static void CopyTo(const QString& profile)
    {
        if (Ready())
            CopyFolder(folder_->path(), profile);
    }

    // Keeps `profile`, which has served an office run, if none is kept yet.
    static void Keep(const QString& profile)
    {
        if (Ready() || !QFileInfo(profile).isDir())
            return;
        folder_ = std::make_unique<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("soremina-profile-XXXXXX")));
        if (!folder_->isValid() || !CopyFolder(profile, folder_->path()))
            folder_.reset();
    }

private:
    // Also false when the folder was removed from outside.
    static bool Ready() { return folder_ && QFileInfo(folder_->path()).isDir(); }

    static inline std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace

QString FindOfficeProgram()
{
    const QString debianPlace = QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");
    if (QFileInfo(debianPlace).isExecutable())
        return debianPlace;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (launcher.isEmpty())
        return {};
    const QString program = QFileInfo(QFileInfo(launcher).canonicalFilePath()).dir().filePath(QStringLiteral("soffice.bin"));
    return QFileInfo(program).isExecutable() ? program : QString();
}

SheetFormat SheetFormatOf(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? SheetFormat::Csv : SheetFormat::Workbook;
}

QString CalcImportFilter(SheetFormat format, const QString& decimalSeparator)
{
    // Field separator TAB, no text delimiter, code page 932, from line 1;
    // column formats (2 = text); language; quoted fields as text, special
    // numbers, (two export options), spaces trimmed, (export option),
    // formulas evaluated: all off.
    const QString columns = format == SheetFormat::Csv ? QStringLiteral("1/2/2/2/3/2/4/2/5/2/6/2/7/2") : QString();
    return QStringLiteral("Text - txt - csv (StarCalc):9,,60,1,%1,%2,false,false,false,false,false,,false")
        .arg(columns, LanguageFor(decimalSeparator));
}

QString CalcExportFilter(SheetFormat format, const QString& decimalSeparator)
{
    if (format == SheetFormat::Workbook)
        return QStringLiteral("xls:MS Excel 97");
    // Comma, quote as text delimiter where needed, code page 932.
    return QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,60,1,,%1,false,true,true,false,false")
        .arg(LanguageFor(decimalSeparator));
}

QStringList ConversionArguments(const QString& profile, SheetFormat format, const QString& decimalSeparator,
                                const QString& outputFolder, const QString& input)
{
    return {QStringLiteral("-env:UserInstallation=") + QString::fromLatin1(QUrl::fromLocalFile(profile).toEncoded()),
            QStringLiteral("--headless"),
            QStringLiteral("--invisible"),
            QStringLiteral("--norestore"),
            QStringLiteral("--nologo"),
            QStringLiteral("--nodefault"),
            QStringLiteral("--nolockcheck"),
            QStringLiteral("--infilter=") + CalcImportFilter(format, decimalSeparator),
            QStringLiteral("--convert-to"),
            CalcExportFilter(format, decimalSeparator),
            QStringLiteral("--outdir"),
            outputFolder,
            input};
}

struct CalcApplication::Session {
    QString program;
    std::chrono::milliseconds timeout;
    QTemporaryDir folder{QDir(QDir::tempPath()).filePath(QStringLiteral("soremina-calc-XXXXXX"))};
    bool quit = false;

    QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Has Calc import `text` and write it to `target` in the format its
    // extension names.
    void Convert(const QByteArray& text, const QString& target)
    {
        if (quit)
            Fail(QStringLiteral("LibreOffice Calc は終了しています"));
        QFile input(PathOf(InputName));
        if (!input.open(QIODevice::WriteOnly) || input.write(text) != text.size() || !input.flush())
            Fail(QStringLiteral("一時ファイル %1 を書き込めません").arg(input.fileName()));
        input.close();

        const SheetFormat format = SheetFormatOf(target);
        const QString separator = QString::fromStdString(DecimalSeparator());
        const QString output = PathOf(QStringLiteral("output/report.") + ExtensionOf(format));
        QFile::remove(output);
        const QString profile = PathOf(QStringLiteral("profile"));
        if (!QFileInfo::exists(profile))
            ProfileTemplate::CopyTo(profile);
        RunOffice({program, ConversionArguments(profile, format, separator, PathOf(QStringLiteral("output")), input.fileName()),
                   PathOf(QStringLiteral("tmp")), timeout});
        ProfileTemplate::Keep(profile);
        ReplaceWith(output, target);
    }

    void Quit()
    {
        folder.remove();
        quit = true;
    }
};

// A sheet of a new workbook: the text pasted into it from its first cell on.
class CalcApplication::Sheet : public DispatchObject {
public:
    explicit Sheet(std::shared_ptr<Session> session) : session_(std::move(session))
    {
        AddMember(QStringLiteral("Paste"), [this](const QVariantList&) {
            text_ = ClipboardText();
            return OleVariant();
        });
        AddMember(QStringLiteral("SaveAs"), [this](const QVariantList& arguments) {
            if (arguments.size() != 1)
                Fail(QStringLiteral("SaveAs の引数の数が正しくありません"));
            session_->Convert(text_, arguments.front().toString());
            return OleVariant();
        });
    }

private:
    std::shared_ptr<Session> session_;
    QByteArray text_;
};

// The open workbooks; Add makes a new one with one sheet, which becomes the
// active sheet.
class CalcApplication::Workbooks : public DispatchObject {
public:
    explicit Workbooks(std::shared_ptr<Session> session) : session_(std::move(session))
    {
        AddMember(QStringLiteral("Add"), [this](const QVariantList&) {
            activeSheet_ = OleVariant(std::make_shared<Sheet>(session_));
            return OleVariant();
        });
    }

    const OleVariant& ActiveSheet() const { return activeSheet_; }

private:
    std::shared_ptr<Session> session_;
    OleVariant activeSheet_;
};

CalcApplication::CalcApplication(const QString& officeProgram, std::chrono::milliseconds timeout)
{
    const QFileInfo program(officeProgram);
    if (officeProgram.isEmpty() || !program.isAbsolute() || !program.isFile() || !program.isExecutable())
        Fail(QStringLiteral("LibreOffice Calc が見つかりません。libreoffice-calc-nogui をインストールしてください"));
    session_ = std::make_shared<Session>();
    session_->program = officeProgram;
    session_->timeout = timeout;
    const QDir folder(session_->folder.path());
    if (!session_->folder.isValid() || !folder.mkpath(QStringLiteral("tmp")) || !folder.mkpath(QStringLiteral("output")))
        Fail(QStringLiteral("一時フォルダーを作れません"));
    workbooks_ = std::make_shared<Workbooks>(session_);

    AddMember(QStringLiteral("Workbooks"), [this](const QVariantList&) { return OleVariant(workbooks_); });
    AddMember(QStringLiteral("ActiveSheet"), [this](const QVariantList&) { return workbooks_->ActiveSheet(); });
    AddMember(QStringLiteral("Quit"), [this](const QVariantList&) {
        session_->Quit();
        return OleVariant();
    });
}
