#include "platform/calc_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <string_view>
#include <utility>

#include "core/number_text.h"
#include "core/sheet_check.h"
#include "platform/clipboard.h"
#include "platform/temp_folders.h"
#include "platform/whole_file.h"

namespace {

const QString InputName = QStringLiteral("report.txt");
// Far more than a conversion takes in the temporary folder (its profile,
// the text, the output and the office's own files: well under 2 MB).
constexpr qint64 RequiredTempSpace = 8 * 1024 * 1024;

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

// Copies the folder `from` with everything in it to `to`; false on any
// failure.
bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (entries.fileName() == TempFolderMarker)
            continue;
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(entry));
        const bool copied = entries.fileInfo().isDir() ? QDir().mkpath(copy) : QFile::copy(entry, copy);
        if (!copied)
            return false;
    }
    return true;
}

// The temporary folder, which must be usable: an absolute path to an
// existing folder.
QString UsableTempFolder(const QString& target)
{
    const QString temp = TempFolderPath();
    if (temp.isEmpty())
        Fail(QStringLiteral("一時フォルダー「%1」を使えないため書き出せません（TMPDIR には既存のフォルダーを絶対パスで指定してください）。%2 には何も書き込んでいません")
                 .arg(TempFolderSetting(), ShownName(target)));
    return temp;
}

// A new folder for one conversion: the office's TMPDIR, its output folder
// and the text to import.
std::unique_ptr<QTemporaryDir> NewConversionFolder(const QByteArray& text)
{
    std::unique_ptr<QTemporaryDir> folder = NewTempFolder(CalcFolderKind);
    const QDir work(folder ? folder->path() : QString());
    if (!folder || !work.mkpath(QStringLiteral("tmp")) || !work.mkpath(QStringLiteral("output")))
        Fail(QStringLiteral("一時フォルダーを作れません"));
    QFile input(work.filePath(InputName));
    if (!input.open(QIODevice::WriteOnly) || input.write(text) != text.size() || !input.flush())
        Fail(QStringLiteral("一時ファイル %1 を書き込めません").arg(input.fileName()));
    return folder;
}

}  // namespace

// A full temporary file system makes the office fail in many ways, some of
// them silent: told by the space left.
void CalcOffice::ThrowIfTempSpaceShort(const QString& target) const
{
    const QString temp = UsableTempFolder(target);
    if (freeSpace_(temp) < RequiredTempSpace)
        Fail(QStringLiteral("一時フォルダー %1 の空き容量が足りないため書き出せません。%2 には何も書き込んでいません")
                 .arg(temp, ShownName(target)));
}

// The office's output, verified whole against the text it was given.
QByteArray CalcOffice::WholeOutput(const QString& output, SheetFormat format, const QByteArray& text,
                                   const QString& target) const
{
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("LibreOffice Calc がファイルを書き出しませんでした"));
    const QByteArray bytes = file.readAll();
    const std::string_view written(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool whole = format == SheetFormat::Workbook
                           ? IsWholeWorkbook(written)
                           : IsWholeCsv(written, UsedExtent(std::string_view(text.constData(), text.size())));
    if (!whole) {
        ThrowIfTempSpaceShort(target);
        Fail(QStringLiteral("LibreOffice Calc が書き出したファイルが不完全です。%1 には何も書き込んでいません")
                 .arg(ShownName(target)));
    }
    return bytes;
}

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

CalcOffice::CalcOffice(QString program, std::chrono::milliseconds timeout,
                       std::shared_ptr<OfficeWaitIndication> indication, FreeSpaceQuery freeSpace)
    : program_(std::move(program)),
      timeout_(timeout),
      indication_(std::move(indication)),
      freeSpace_(std::move(freeSpace))
{
}

CalcOffice::~CalcOffice() = default;

bool CalcOffice::ProfileKept() const
{
    // Also false when the folder was removed from outside.
    return keptProfile_ && QFileInfo(keptProfile_->path()).isDir();
}

void CalcOffice::CopyKeptProfileTo(const QString& profile) const
{
    if (ProfileKept())
        CopyFolder(keptProfile_->path(), profile);
}

void CalcOffice::KeepProfile(const QString& profile)
{
    if (ProfileKept() || !QFileInfo(profile).isDir())
        return;
    keptProfile_ = NewTempFolder(ProfileFolderKind);
    if (keptProfile_ && !CopyFolder(profile, keptProfile_->path()))
        keptProfile_.reset();
}

void CalcOffice::Convert(const QByteArray& text, const QString& target)
{
    // Told before the office's run, which takes seconds.
    ThrowIfCannotCreate(target);
    ThrowIfTempSpaceShort(target);
    const std::unique_ptr<QTemporaryDir> folder = NewConversionFolder(text);
    WriteWholeFile(target, ConvertIn(QDir(folder->path()), text, target));
}

QByteArray CalcOffice::ConvertIn(const QDir& work, const QByteArray& text, const QString& target)
{
    const SheetFormat format = SheetFormatOf(target);
    const QString profile = work.filePath(QStringLiteral("profile"));
    const bool fromKeptProfile = ProfileKept();
    CopyKeptProfileTo(profile);
    try {
        RunOffice({program_,
                   ConversionArguments(profile, format, QString::fromStdString(DecimalSeparator()),
                                       work.filePath(QStringLiteral("output")), work.filePath(InputName)),
                   work.filePath(QStringLiteral("tmp")), timeout_, indication_});
        QByteArray output = WholeOutput(work.filePath(QStringLiteral("output/report.") + ExtensionOf(format)),
                                        format, text, target);
        KeepProfile(profile);
        return output;
    } catch (const EOleException&) {
        // A kept profile the office failed with may be spoiled: the next
        // conversion sets up a fresh one.
        if (fromKeptProfile)
            keptProfile_.reset();
        throw;
    }
}

// What the application, its workbooks and their sheet share.
struct CalcApplication::Session {
    std::shared_ptr<CalcOffice> office;
    bool quit = false;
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
            if (session_->quit)
                Fail(QStringLiteral("LibreOffice Calc は終了しています"));
            session_->office->Convert(text_, arguments.front().toString());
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

CalcApplication::CalcApplication(std::shared_ptr<CalcOffice> office)
{
    const QFileInfo program(office->Program());
    if (office->Program().isEmpty() || !program.isAbsolute() || !program.isFile() || !program.isExecutable())
        Fail(QStringLiteral("LibreOffice Calc が見つかりません。libreoffice-calc-nogui をインストールしてください"));
    session_ = std::make_shared<Session>(Session{std::move(office)});
    workbooks_ = std::make_shared<Workbooks>(session_);

    AddMember(QStringLiteral("Workbooks"), [this](const QVariantList&) { return OleVariant(workbooks_); });
    AddMember(QStringLiteral("ActiveSheet"), [this](const QVariantList&) { return workbooks_->ActiveSheet(); });
    AddMember(QStringLiteral("Quit"), [this](const QVariantList&) {
        session_->quit = true;
        return OleVariant();
    });
}

AutomationFactory CalcApplicationFactory(std::shared_ptr<CalcOffice> office)
{
    return [office] { return std::make_shared<CalcApplication>(office); };
}
