#pragma once
// The spreadsheet application that "Excel.Application" creates, backed by
// LibreOffice Calc run headless. Its members are those the export uses:
// Workbooks (with Add), ActiveSheet (with Paste and SaveAs) and Quit.
//
// Headless Calc has no window-system clipboard, so Paste takes the
// clipboard's text into the sheet, and each SaveAs has Calc import that text
// and write the file in one conversion run. Every application object has a
// private temporary folder with its own office profile, the text and the
// output; Quit, or the last reference going, removes it.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include "platform/automation.h"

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

class CalcApplication : public DispatchObject {
public:
    static constexpr std::chrono::seconds DefaultTimeout{120};

    // Throws EOleException when `officeProgram` is not an executable program
    // or the temporary folder cannot be made.
    explicit CalcApplication(const QString& officeProgram,
                             std::chrono::milliseconds timeout = DefaultTimeout);

private:
    struct Session;
    class Workbooks;
    class Sheet;

    std::shared_ptr<Session> session_;
    std::shared_ptr<Workbooks> workbooks_;
};
