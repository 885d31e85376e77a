#pragma once
// The spreadsheet application that the export creates as
// "Excel.Application", backed by LibreOffice Calc run headless. Its members
// are those the export uses: Workbooks (with Add), ActiveSheet (with Paste
// and SaveAs) and Quit.
//
// Headless Calc has no window-system clipboard, so Paste takes the
// clipboard's text into the sheet, and SaveAs has Calc import that text and
// write the file in one conversion run, in a private temporary folder that
// goes when SaveAs returns, whatever the outcome.

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

#include "platform/automation.h"
#include "platform/office_process.h"
#include "platform/temp_folders.h"

class QDir;
class QTemporaryDir;

// The office program (soffice.bin) of the LibreOffice installation, found in
// its Debian place or through soffice on the PATH; empty when there is none.
QString FindOfficeProgram();

enum class SheetFormat { Workbook, Csv };

// By the extension of the name given to SaveAs: ".csv" a comma-separated
// file, anything else an Excel 97-2003 workbook.
SheetFormat SheetFormatOf(const QString& fileName);

// Calc's import options for the sheet's text: TAB-separated, code page 932,
// no text delimiter, no special numbers, formulas kept as text, in the
// language whose decimal separator is `decimalSeparator`; for CSV every
// column is text.
QString CalcImportFilter(SheetFormat format, const QString& decimalSeparator);
// The --convert-to target: extension and filter with its options.
QString CalcExportFilter(SheetFormat format, const QString& decimalSeparator);

// The office's arguments for one conversion of the text file `input` (an
// absolute path) into `outputFolder`, with its profile in `profile`.
QStringList ConversionArguments(const QString& profile, SheetFormat format, const QString& decimalSeparator,
                                const QString& outputFolder, const QString& input);

// The office the spreadsheet applications run: its program, the time one
// conversion may take, what the window shows meanwhile, and the office
// profile kept from the first conversion, from a copy of which every later
// one starts, so that only the first pays for setting one up. The kept
// profile goes with this object.
class CalcOffice {
public:
    static constexpr std::chrono::seconds DefaultTimeout{120};

    // `freeSpace` tells the space left in the temporary folder.
    CalcOffice(QString program, std::chrono::milliseconds timeout,
               std::shared_ptr<OfficeWaitIndication> indication = {}, FreeSpaceQuery freeSpace = FreeBytesAt);
    ~CalcOffice();

    const QString& Program() const { return program_; }

    // Has Calc import the TAB-separated `text` and write it, verified whole,
    // to `target` in the format its extension names. Throws EOleException
    // (or the file writer's error) when it fails, EAbort when cancelled;
    // `target` is then as it was.
    void Convert(const QByteArray& text, const QString& target);

private:
    // The conversion in the folder `work`, which holds the text: the output
    // verified whole.
    QByteArray ConvertIn(const QDir& work, const QByteArray& text, const QString& target);
    void ThrowIfTempSpaceShort(const QString& target) const;
    QByteArray WholeOutput(const QString& output, SheetFormat format, const QByteArray& text,
                           const QString& target) const;
    // Gives `profile` the kept profile's content, when there is one.
    void CopyKeptProfileTo(const QString& profile) const;
    // Keeps `profile`, which has served a conversion, if none is kept yet.
    void KeepProfile(const QString& profile);
    bool ProfileKept() const;

    const QString program_;
    const std::chrono::milliseconds timeout_;
    const std::shared_ptr<OfficeWaitIndication> indication_;
    const FreeSpaceQuery freeSpace_;
    std::unique_ptr<QTemporaryDir> keptProfile_;
};

class CalcApplication : public DispatchObject {
public:
    // Throws EOleException when the office's program is not an executable
    // program.
    explicit CalcApplication(std::shared_ptr<CalcOffice> office);

private:
    struct Session;
    class Workbooks;
    class Sheet;

    std::shared_ptr<Session> session_;
    std::shared_ptr<Workbooks> workbooks_;
};

// New applications of `office`, for registering as "Excel.Application".
AutomationFactory CalcApplicationFactory(std::shared_ptr<CalcOffice> office);
