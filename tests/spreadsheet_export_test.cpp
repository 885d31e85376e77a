/*
 * Tests the export of the report grid to a spreadsheet file through an office program: the fixed
 * text form of the grid, the Calc filter strings, the automation objects' errors, and the save
 * command end to end from a real main window. The SpreadsheetExport fixture points TMPDIR at a
 * folder of its own and, at teardown, requires that no "soremina-" entry is left there. The office
 * is either the installed LibreOffice or a shell script written by FakeOffice from
 * FakeOfficeScript, which copies the office's profile set-up and its conversion of $input into
 * $output. Export answers the file dialog, the busy indication and any message box in that nested
 * order. After each export the tests check the target's content, the number of child processes
 * read from /proc, and the conversion folders left behind.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

#include "app/main_form.h"
#include "app/spreadsheet_office.h"
#include "core/number_text.h"
#include "files/spreadsheet_export.h"
#include "gui_helpers.h"
#include "platform/automation.h"
#include "platform/calc_application.h"
#include "platform/cp932.h"
#include "results/parameter_log.h"
#include "results/report.h"

namespace {

using namespace std::chrono_literals;

// ExportGridText always gives 1000 lines of six TAB-ended cells and a LF, so an empty grid is 1000
// × 7 = 7000 bytes. Each filled cell adds its code page 932 length: "39" 2, the donor label 22
// (six double-byte characters and ten single), "1.1" 3, "温度Ｔ(K)" 9, and the half-width "ｼ" 1.
TEST(ExportText, HoldsRowsZeroTo999WithSixTabTerminatedCells)
{
    const QByteArray emptyLine = "\t\t\t\t\t\t\n";
    const struct {
        const char* what;
        std::vector<std::tuple<int, int, QString>> cells;  // column, row, text
        qsizetype size;
        // Row index and the expected bytes of that line, including its final LF.
        std::vector<std::pair<int, QByteArray>> lines;
    } cases[] = {
        {"empty grid", {}, 7000, {{0, emptyLine}, {115, emptyLine}, {999, emptyLine}}},
        {"filled grid",
         {{0, 0, "39"}, {1, 0, "ドナー準位ΔEd=39(meV)"}, {4, 115, "1.1"}, {0, 14, "温度Ｔ(K)"}, {2, 20, "ｼ"}},
         7000 + 2 + 22 + 3 + 9 + 1,
         {{0, "39\t\x83h\x83i\x81[\x8f\x80\x88\xca\x83\xa2" "Ed=39(meV)\t\t\t\t\t\n"},
          {14, "\x89\xb7\x93x\x82s(K)\t\t\t\t\t\t\n"},
          {20, "\t\t\xbc\t\t\t\t\n"},
          {115, "\t\t\t\t1.1\t\t\n"},
          {116, emptyLine}}},
    };
    for (const auto& c : cases) {
        QTableWidget grid;
        SetUpReportGrid(grid);
        for (const auto& [column, row, text] : c.cells)
            SetCellText(grid, column, row, text);
        const QByteArray text = ExportGridText(grid);
        EXPECT_EQ(text.size(), c.size) << c.what;
        // The text ends in a LF, so splitting gives 1001 parts, and the last must be empty.
        const QList<QByteArray> lines = text.split('\n');
        ASSERT_EQ(lines.size(), 1001) << c.what;
        EXPECT_TRUE(lines.back().isEmpty()) << c.what;
        for (const QByteArray& line : lines.mid(0, 1000))
            ASSERT_EQ(line.count('\t'), 6) << c.what;
        for (const auto& [row, line] : c.lines)
            EXPECT_EQ(lines[row] + '\n', line) << c.what << " row " << row;
    }
}

// Only the decimal separator changes the language field: 1033 for "." and 1031 for ",". A CSV
// import adds a per-column list for columns 1 to 7, and a CSV export writes with options 44,34
// instead of a workbook filter.
TEST(CalcFilters, ImportKeepsCellsHonestInTheLanguageOfTheDecimalSeparator)
{
    const struct {
        SheetFormat format;
        const char* separator;
        const char* import;
        const char* output;
    } cases[] = {
        {SheetFormat::Workbook, ".", "Text - txt - csv (StarCalc):9,,60,1,,1033,false,false,false,false,false,,false",
         "xls:MS Excel 97"},
        {SheetFormat::Workbook, ",", "Text - txt - csv (StarCalc):9,,60,1,,1031,false,false,false,false,false,,false",
         "xls:MS Excel 97"},
        {SheetFormat::Csv, ".",
         "Text - txt - csv (StarCalc):9,,60,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2,1033,false,false,false,false,false,,false",
         "csv:Text - txt - csv (StarCalc):44,34,60,1,,1033,false,true,true,false,false"},
        {SheetFormat::Csv, ",",
         "Text - txt - csv (StarCalc):9,,60,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2,1031,false,false,false,false,false,,false",
         "csv:Text - txt - csv (StarCalc):44,34,60,1,,1031,false,true,true,false,false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcImportFilter(c.format, c.separator), c.import);
        EXPECT_EQ(CalcExportFilter(c.format, c.separator), c.output);
    }
    // Only the last extension counts, so "a.csv.xls" is a workbook.
    EXPECT_EQ(SheetFormatOf("a.csv"), SheetFormat::Csv);
    EXPECT_EQ(SheetFormatOf("a.csv.xls"), SheetFormat::Workbook);
}

// Folder for fake office programs and the files they leave.
class FakeOffice {
public:
    // A shell script as the office program.
    QString Program(const char* name, const QByteArray& script)
    {
        // The script lives in the object's temporary folder, which QTemporaryDir removes along
        // with it when the FakeOffice is destroyed.
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        // If the file cannot be opened, nothing is written, but the path is still returned.
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\n" + script);
        // Owner read, write and execute, so that QProcess can start the file as a program.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir folder;
};

// A workbook as LibreOffice Calc writes it.
const QByteArray RealWorkbook = SOREMINA_TEST_DATA "/report.xls";

// "Converts" the text as the office does, in shape: a CSV of its used area
// (no field quoted), or a real workbook for any other format.
const QByteArray ConvertInShape = R"(case "$extension" in
  csv) awk -F '\t' '
    { line[NR] = $0; for (i = 1; i <= NF; i++) if ($i != "") { if (NR > rows) rows = NR; if (i > columns) columns = i } }
    END { if (rows == 0) { print ""; exit }
          for (r = 1; r <= rows; r++) { split(line[r], field, "\t"); out = field[1]
                                        for (c = 2; c <= columns; c++) out = out "," field[c]; print out } }
    ' "$input" > "$output" ;;
  *) cp ")" + RealWorkbook + R"(" "$output" ;;
esac)";

// Sets up a new profile as the office does, asking for a restart; fails
// with a spoiled one; then converts what $input holds into $output as
// `convert` does.
QByteArray FakeOfficeScript(const QByteArray& convert = ConvertInShape)
{
    return R"(
profile="${1#-env:UserInstallation=file://}"
[ -e "$profile/user" ] || { mkdir -p "$profile/user"; exit 81; }
[ -e "$profile/spoiled" ] && exit 1
for argument; do input="$argument"; done
while [ $# -gt 0 ]; do
  case "$1" in
    --outdir) out="$2"; shift ;;
    --convert-to) extension="${2%%:*}"; shift ;;
  esac
  shift
done
output="$out/report.$extension"
)" + convert + "\n";
}

// The default fake: it sets up a profile and converts in shape.
const QByteArray CopyingOffice = FakeOfficeScript();

TEST(Automation, RefusesUnknownMembersEmptyValuesAndUnknownIdentifiers)
{
    FakeOffice office;
    // The office program only exits with 0; each case below must fail on its own, whatever the
    // office does.
    const OleVariant app(std::make_shared<CalcApplication>(
        std::make_shared<CalcOffice>(office.Program("office", "exit 0"), CalcOffice::DefaultTimeout)));
    const struct {
        const char* what;
        std::function<void()> call;
        QString message;
    } cases[] = {
        {"unknown member", [&] { app.Get("Visible"); },
         QStringLiteral("メソッド 'Visible' はオートメーション オブジェクトでサポートしていません")},
        {"unknown method", [&] { app.Get("Workbooks").Exec("Close"); },
         QStringLiteral("メソッド 'Close' はオートメーション オブジェクトでサポートしていません")},
        {"empty value", [&] { OleVariant().Exec("Paste"); },
         QStringLiteral("バリアントはオートメーション オブジェクトを参照していません")},
        {"no active sheet before a workbook is added", [&] { app.Get("ActiveSheet").Exec("Paste"); },
         QStringLiteral("バリアントはオートメーション オブジェクトを参照していません")},
        {"unknown identifier", [] { CreateOleObject("Word.Application"); }, QStringLiteral("OLE エラー 800401f3")},
    };
    // Each call must throw Exception with exactly the expected message; a call that returns is
    // reported as a failure.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message) << c.what;
        }
    }
    // Names are matched as COM matches them, without regard to case.
    EXPECT_FALSE(app.Get("workbooks").IsEmpty());
}

// The save command's exports from a real main window, with the office
// program given by each test. Temporary folders go to a folder of the test's
// own, so that what an export leaves behind can be seen.
class SpreadsheetExport : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid() && temp.isValid());
        // The earlier TMPDIR is kept so that TearDown can restore it. Until then every temporary
        // folder an export makes lands in `temp`, where TempEntries can see it.
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The form goes first and then the office, so that every folder they own is gone before the
    // check. TMPDIR is restored only after that check.
    void TearDown() override
    {
        // The office's profile goes with the office, the last folder of ours.
        form.reset();
        office.reset();
        EXPECT_EQ(TempEntries(QStringLiteral("soremina-*")), QString());
        qputenv("TMPDIR", previousTemp);
    }

    void UseOffice(const QString& program, std::chrono::milliseconds timeout = CalcOffice::DefaultTimeout,
                   FreeSpaceQuery freeSpace = FreeBytesAt)
    {
        // The old SpreadsheetOffice is destroyed before the new one is built in its place.
        // `freeSpace` lets a test report any amount of free temporary space instead of the real
        // one.
        office.reset();
        office.emplace(program, timeout, std::move(freeSpace));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // Leaves the grid holding a finished run, since WaitForRunEnd must succeed.
    void RunSample()
    {
        form->N5->trigger();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        ASSERT_TRUE(WaitForRunEnd(*form));
    }

    // The save command with its dialog accepted with `name` and entry
    // `entry`; `whileBusy` answers the busy indication if one shows.
    // Reports the message box that followed, if any.
    SeenMessageBox Export(const QString& name, int entry,
                          const std::function<void(QProgressDialog&)>& whileBusy = {})
    {
        // AnswerModal<QFileDialog> runs the inner action and answers the save dialog when it
        // opens. Inside it, AnswerModal<QProgressDialog> handles the busy indication. The
        // innermost AnswerMessageBox triggers Save1 and presses OK on any box that follows,
        // recording it in `seen`, which stays empty when no box shows.
        SeenMessageBox seen;
        AnswerModal<QFileDialog>(
            [&] {
                AnswerModal<QProgressDialog>(
                    [&] { seen = AnswerMessageBox([&] { form->Save1->trigger(); }, PressOk); },
                    [&](QProgressDialog& busy) {
                        if (whileBusy)
                            whileBusy(busy);
                    });
            },
            [&](QFileDialog& dialog) {
                // `entry` counts from 1; in these tests 2 gives a ".xls" workbook and 3 a ".csv"
                // file.
                dialog.selectNameFilter(dialog.nameFilters().at(entry - 1));
                Choose(dialog, name);
            });
        return seen;
    }

    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        // "(missing)" marks a file that cannot be read, so tests can expect absence as ordinary
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Processes whose parent is this program.
    static int ChildCount()
    {
        // Linux only: each numeric folder in /proc is a process, and the others fail to open and
        // are skipped.
        int children = 0;
        const QString me = QString::number(getpid());
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromLatin1(stat.readAll());
            // The command name in parentheses may hold spaces, so fields are counted from two
            // characters past the last ")". Field 0 is then the state and field 1 the parent's
            // pid.
            const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
            if (fields.size() > 1 && fields[1] == me)
                ++children;
        }
        return children;
    }

    // Our folders still in the temporary folder; by default those of a
    // conversion, which go as it ends.
    QString TempEntries(const QString& pattern = QStringLiteral("soremina-calc-*")) const
    {
        // Matching names joined by spaces, so "" means none are left, and a failed check names the
        // ones that are.
        return QDir(temp.path()).entryList({pattern}, QDir::AllEntries).join(QLatin1Char(' '));
    }

    QTemporaryDir folder;
    QTemporaryDir temp;
    QByteArray previousTemp;
    // Optional, so that UseOffice can replace it and TearDown can destroy it before the last
    // check.
    std::optional<SpreadsheetOffice> office;
    // Built with the fixture, before SetUp; TheBusyIndicationKeepsARunDrawing replaces it with a
    // paced one.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

// One CSV record per line; quoted fields may hold the separator and doubled
// quotes, but never a line break (the report has none).
QList<QStringList> ParseCsv(const QString& text, QList<QList<bool>>* quoted = nullptr)
{
    // Empty lines are skipped, so the single empty line of an empty sheet gives no records.
    QList<QStringList> records;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line starts with one empty, unquoted field. A comma outside quotes opens the next
        // one, so "a," gives two fields.
        QStringList fields{QString()};
        QList<bool> fieldQuoted{false};
        bool inQuotes = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes a doubled quote adds one quote and skips the second: "\"a
            // \"\"b\"\"\"," reads as the quoted field a "b" followed by an empty field.
            if (inQuotes && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                fields.back() += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // Any other quote toggles quoting and marks the current field as quoted, even when
                // it appears in the middle of a field.
                inQuotes = !inQuotes;
                fieldQuoted.back() = true;
            } else if (c == QLatin1Char(',') && !inQuotes) {
                fields << QString();
                fieldQuoted << false;
            } else {
                fields.back() += c;
            }
        }
        records << fields;
        if (quoted)
            *quoted << fieldQuoted;
    }
    return records;
}

QString Field(const QList<QStringList>& records, int row, int column)
{
    // A missing row or column reads as an empty string, so a short CSV can match only cells that
    // are empty.
    return row < records.size() ? records[row].value(column) : QString();
}

// Every cell of the grid as the text of its field in the code page 932
// CSV file `csv`.
void ExpectCsvHoldsTheGrid(const QByteArray& csv, const QTableWidget& grid)
{
    // Content reports an absent file as "(missing)", which would otherwise parse as one odd field.
    ASSERT_FALSE(csv.startsWith("(missing)"));
    const QList<QStringList> cells = ParseCsv(FromCp932(csv));
    for (int row = 0; row < ReportRowCount; ++row)
        for (int column = 0; column < 6; ++column)
            ASSERT_EQ(Field(cells, row, column), CellText(grid, column, row)) << row << ',' << column;
}

// A workbook written back as UTF-8 CSV by LibreOffice, each text cell quoted
// and each number as shown in the general format, with 15 significant digits;
// the office starts from a copy of `profile`, which it has set up already.
QString ConvertBack(const QString& workbook, const QString& profile)
{
    // The office runs on a copy of the profile, so the copy kept by the export is left as it was.
    QTemporaryDir scratch;
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), profile, scratch.filePath("profile")});
    const QStringList arguments{
        "-env:UserInstallation=" + QString::fromLatin1(QUrl::fromLocalFile(scratch.filePath("profile")).toEncoded()),
        "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,true,true,true,false,false",
        "--outdir", scratch.path(), workbook};
    // At most three starts. Only exit code 81, a profile still being set up, leads to another
    // start. Each start waits up to 300000 ms, which is five minutes.
    for (int start = 0; start < 3; ++start) {
        QProcess office;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", scratch.path());
        office.setProcessEnvironment(environment);
        office.setStandardInputFile(QProcess::nullDevice());
        office.start(FindOfficeProgram(), arguments);
        office.waitForFinished(300000);
        if (office.exitCode() != 81)
            break;
    }
    // The office names its output after the input's base name: for "レポート \"Si\" 'n型' 1.xls.xls"
    // that is "レポート \"Si\" 'n型' 1.xls.csv". If no file was written, the result is an empty string.
    QFile csv(QDir(scratch.path()).filePath(QFileInfo(workbook).completeBaseName() + ".csv"));
    return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
}

bool IsPlainNumber(const QString& text)
{
    // An optional sign, digits, an optional fraction and an optional exponent: "1.1", "39" and
    // "-3e5" match, while ".5" and "39(meV)" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Exports of a finished sample run through the installed LibreOffice.
class RealOfficeExport : public SpreadsheetExport {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the window is shown and TMPDIR is set even when the test
        // is skipped.
        SpreadsheetExport::SetUp();
        if (FindOfficeProgram().isEmpty())
            GTEST_SKIP() << "LibreOffice Calc is not installed";
        UseOffice(FindOfficeProgram());
        RunSample();
    }
};

TEST_F(RealOfficeExport, AWorkbookHoldsEveryReportCellNumbersAsNumbers)
{
    // Spaces, quotes and Japanese in the name; the extension is appended
    // also to a name that has one.
    const QString name = Path(QStringLiteral("レポート \"Si\" 'n型' 1.xls"));
    // An earlier file at the final name, which the export must replace.
    Write(name + ".xls", "earlier");
    const SeenMessageBox seen = Export(name, 2);
    EXPECT_EQ(seen.text, QString());
    // LastFileName keeps the name as chosen, without the appended ".xls".
    EXPECT_EQ(form->LastFileName, name);
    EXPECT_TRUE(Content(name + ".xls").startsWith("\xD0\xCF\x11\xE0"));  // an OLE2 compound file
    EXPECT_EQ(Content(name), QByteArray("(missing)"));
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(TempEntries(), QString());

    QList<QList<bool>> quoted;
    // The profile folder the export kept in the test's temporary folder, reused so that the
    // read-back starts from a profile already set up.
    const QString keptProfile = temp.filePath(TempEntries(QStringLiteral("soremina-profile-*")));
    const QList<QStringList> cells = ParseCsv(ConvertBack(name + ".xls", keptProfile), &quoted);
    ASSERT_GE(cells.size(), 115);
    int numbers = 0;
    for (int row = 0; row < ReportRowCount; ++row)
        for (int column = 0; column < 6; ++column) {
            const QString expected = CellText(*form->StringGrid1, column, row);
            const QString actual = Field(cells, row, column);
            // A cell counts as text when its field in the read-back CSV was quoted.
            const bool isText = row < quoted.size() && column < quoted[row].size() && quoted[row][column];
            if (IsPlainNumber(expected)) {
                ++numbers;
                EXPECT_FALSE(isText) << row << ',' << column << ' ' << expected.toStdString();
                // Numbers are compared as doubles, because the office writes them with 15
                // significant digits and their text may differ from the grid's.
                EXPECT_EQ(actual.toDouble(), FloatFromText(expected.toStdString()))
                    << row << ',' << column << ' ' << expected.toStdString() << " read back as "
                    << actual.toStdString();
            } else {
                EXPECT_EQ(actual, expected) << row << ',' << column;
                EXPECT_TRUE(isText || expected.isEmpty()) << row << ',' << column;
            }
        }
    // More than 400 numeric cells, so that the number checks above cannot pass on an empty grid.
    EXPECT_GT(numbers, 400);
    // The clipboard holds the export text, decoded from code page 932.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), FromCp932(form->ExportText));
    EXPECT_FALSE(form->OleApp.IsEmpty());
    EXPECT_FALSE(form->OleBooks.IsEmpty());
    EXPECT_FALSE(form->OleSheet.IsEmpty());
}

TEST_F(RealOfficeExport, ACsvFileHoldsEveryReportCellAsItsText)
{
    const QString name = Path(QStringLiteral("report"));
    EXPECT_EQ(Export(name, 3).text, QString());
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(TempEntries(), QString());

    const QByteArray csv = Content(name + ".csv");
    ExpectCsvHoldsTheGrid(csv, *form->StringGrid1);
    // The label of the donor level, in code page 932.
    EXPECT_TRUE(csv.contains(ToCp932(QStringLiteral("ドナー準位ΔEd=39(meV)"))));
}

TEST_F(SpreadsheetExport, AnExportBeforeAnyRunWritesAnEmptySheet)
{
    if (FindOfficeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice Calc is not installed";
    UseOffice(FindOfficeProgram());
    EXPECT_EQ(Export(Path("empty"), 3).text, QString());
    // Before any run the export text is still 1000 empty six-cell lines.
    EXPECT_EQ(form->ExportText, QByteArray("\t\t\t\t\t\t\n").repeated(1000));
    // Trimmed, because an empty sheet is written as one empty line.
    EXPECT_EQ(Content(Path("empty.csv")).trimmed(), QByteArray());
    EXPECT_EQ(ChildCount(), 0);
}

TEST_F(SpreadsheetExport, TheSevenCallsHandTheGridThroughTheClipboardAndKeepTheirReferences)
{
    FakeOffice fake;
    UseOffice(fake.Program("office", CopyingOffice));
    RunSample();
    // Set beforehand, so the clipboard check below shows that the export replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The earlier file is replaced, not written over: a second name for it
    // keeps what it held.
    Write(Path("copy.csv.csv"), "earlier");
    // A hard link to the earlier file: writing into that file would change "earlier" too, while
    // replacing the file leaves the link with its old content.
    ASSERT_EQ(link(QFile::encodeName(Path("copy.csv.csv")).constData(), QFile::encodeName(Path("earlier")).constData()), 0);
    // Entry 3 appends ".csv" even to "copy.csv", so the file written is copy.csv.csv.
    EXPECT_EQ(Export(Path("copy.csv"), 3).text, QString());
    // The fake office converted the text it was given: the grid, as code
    // page 932, from the clipboard.
    ExpectCsvHoldsTheGrid(Content(Path("copy.csv.csv")), *form->StringGrid1);
    EXPECT_EQ(Content(Path("earlier")), QByteArray("earlier"));
    EXPECT_EQ(form->ExportText, ExportGridText(*form->StringGrid1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), FromCp932(form->ExportText));
    EXPECT_EQ(form->SaveKind, 3);
    const AutomationObject* app = form->OleApp.Object();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(TempEntries(), QString());

    // A second export makes a new application object.
    EXPECT_EQ(Export(Path("copy"), 2).text, QString());
    // For any extension but csv the fake copies RealWorkbook, so the workbook must equal it byte
    // for byte.
    EXPECT_EQ(Content(Path("copy.xls")), Content(RealWorkbook));
    EXPECT_NE(form->OleApp.Object(), app);
}

// A tmpfs of `size` as the temporary folder while this object lives; none
// where the test may not mount one (it is not run as root).
class SmallTempFolder {
public:
    SmallTempFolder(const QString& folder, const char* size)
        : folder_(QFile::encodeName(folder)), previousTemp_(qgetenv("TMPDIR"))
    {
        // Mounting happens only as root and only once the folder exists. TMPDIR moves only when
        // the mount succeeds, so a failed attempt changes nothing.
        mounted_ = geteuid() == 0 && QDir().mkpath(folder) &&
                   mount("tmpfs", folder_.constData(), "tmpfs", 0, QByteArray("size=").append(size).constData()) == 0;
        if (mounted_)
            qputenv("TMPDIR", folder_);
    }
    ~SmallTempFolder()
    {
        // The destructor undoes only what the constructor did: TMPDIR is restored before the file
        // system is unmounted.
        if (!mounted_)
            return;
        qputenv("TMPDIR", previousTemp_);
        umount(folder_.constData());
    }
    bool Mounted() const { return mounted_; }

private:
    // Declared before previousTemp_ and mounted_, which is the order the constructor initializes
    // them in.
    const QByteArray folder_;
    const QByteArray previousTemp_;
    bool mounted_ = false;
};

TEST_F(SpreadsheetExport, FailuresAreShownAndLeaveNoOfficeNothingAtTheTargetAndNoTemporaryFolder)
{
    FakeOffice fake;
    RunSample();
    const QString fullTemp = QStringLiteral("一時フォルダー %1 の空き容量が足りないため書き出せません。%2 には何も書き込んでいません.");
    const struct {
        const char* what;
        QString program;
        const char* target;  // in the test's folder
        QString message;
        const char* tempSize = nullptr;  // a temporary file system this small
        int entry = 2;                   // of the save dialog's filter
    } cases[] = {
        {"crash", fake.Program("crash", "kill -SEGV $$"), "crash", QStringLiteral("LibreOffice Calc が異常終了しました.")},
        {"error exit", fake.Program("exit3", "exit 3"), "exit3",
         QStringLiteral("LibreOffice Calc がエラーで終了しました（終了コード 3）.")},
        {"no output", fake.Program("nothing", "exit 0"), "nothing",
         QStringLiteral("LibreOffice Calc がファイルを書き出しませんでした.")},
        {"hang", fake.Program("hang", "exec sleep 600"), "hang",
         QStringLiteral("LibreOffice Calc が 1 秒以内に終わりませんでした.")},
        {"folder missing", fake.Program("copy", CopyingOffice), "no-folder/x",
         QStringLiteral("ファイル %1 を作成できません.").arg(Path("no-folder/x.xls"))},
        // As the office does when its disk is full: a file cut at a block
        // boundary, and success.
        {"cut short", fake.Program("cut", FakeOfficeScript("head -c 4096 " + RealWorkbook + R"( > "$output")")), "cut",
         QStringLiteral("LibreOffice Calc が書き出したファイルが不完全です。%1 には何も書き込んでいません.")
             .arg(Path("cut.xls"))},
        {"full temporary file system", fake.Program("full", CopyingOffice), "full",
         fullTemp.arg(Path("small-temp"), Path("full.xls")), "256k"},
        // A CSV file with its last row lost, and one with a row to spare.
        {"csv short of a row", fake.Program("csv-short", FakeOfficeScript(ConvertInShape + "\nsed -i '$d' \"$output\"")),
         "csv-short",
         QStringLiteral("LibreOffice Calc が書き出したファイルが不完全です。%1 には何も書き込んでいません.")
             .arg(Path("csv-short.csv")),
         nullptr, 3},
        {"csv with a row to spare", fake.Program("csv-long", FakeOfficeScript(ConvertInShape + "\necho 1 >> \"$output\"")),
         "csv-long",
         QStringLiteral("LibreOffice Calc が書き出したファイルが不完全です。%1 には何も書き込んでいません.")
             .arg(Path("csv-long.csv")),
         nullptr, 3},
    };
    for (const auto& c : cases) {
        // A one-second limit, so the "hang" fake ends after 1 s rather than 600.
        UseOffice(c.program, 1s);
        const QString target = Path(c.target) + (c.entry == 3 ? ".csv" : ".xls");
        // "earlier" is written only where the folder exists. For "no-folder/x" the target stays
        // absent, and the check below expects "(missing)".
        if (QFileInfo(target).dir().exists())
            Write(target, "earlier");
        std::optional<SmallTempFolder> small;
        // `small` lives only for this pass of the loop, so TMPDIR is restored and the file system
        // unmounted before the next case.
        if (c.tempSize && !small.emplace(Path("small-temp"), c.tempSize).Mounted()) {
            std::printf("Skipped \"%s\": mounting a file system needs root\n", c.what);
            continue;
        }
        const SeenMessageBox seen = Export(Path(c.target), c.entry);
        EXPECT_EQ(seen.text, c.message) << c.what;
        EXPECT_EQ(seen.icon, QMessageBox::Critical) << c.what;
        EXPECT_EQ(seen.title, QStringLiteral("ソレミナ")) << c.what;
        EXPECT_EQ(Content(target), QFileInfo(target).dir().exists() ? QByteArray("earlier") : QByteArray("(missing)"))
            << c.what;
        EXPECT_EQ(ChildCount(), 0) << c.what;
        EXPECT_EQ(TempEntries(), QString()) << c.what;
    }
}

TEST_F(SpreadsheetExport, WhatCannotSucceedIsToldBeforeTheOfficeRuns)
{
    FakeOffice fake;
    const QString ran = fake.folder.filePath(QStringLiteral("ran"));
    // The script touches `ran` before anything else, so the file's existence shows that the office
    // was started.
    const QString program = fake.Program("recording", "touch '" + QFile::encodeName(ran) + "'\n" + CopyingOffice);
    RunSample();
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("read-only")));
    // Readable and searchable by its owner but not writable.
    ASSERT_TRUE(QFile::setPermissions(Path("read-only"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A folder named a-folder.xls, so the target path already exists as a folder.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a-folder.xls")));
    const QString cannotCreate = QStringLiteral("ファイル %1 を作成できません.");
    const QString tempShort = QStringLiteral("一時フォルダー %1 の空き容量が足りないため書き出せません。%2 には何も書き込んでいません.");
    const QString noTemp = QStringLiteral("一時フォルダー「%1」を使えないため書き出せません（TMPDIR には既存のフォルダーを絶対パスで指定してください）。%2 には何も書き込んでいません.");
    const struct {
        const char* what;
        QString target;
        QString message;
        // By default 1 TiB of free space, reported by the lambda passed to UseOffice. The short
        // case reports 7 << 20, which is 7 MiB.
        qint64 freeBytes = qint64{1} << 40;
        QByteArray tmpdir = {};  // TMPDIR when given
    } cases[] = {
        {"missing folder", Path("missing/x"), cannotCreate.arg(Path("missing/x.xls"))},
        {"a folder of the name", Path("a-folder"), cannotCreate.arg(Path("a-folder.xls"))},
        {"folder not writable", Path("read-only/x"), cannotCreate.arg(Path("read-only/x.xls"))},
        {"temporary space short", Path("short"), tempShort.arg(temp.path(), Path("short.xls")), 7 << 20},
        {"TMPDIR missing", Path("no-temp"), noTemp.arg(Path("missing"), Path("no-temp.xls")), qint64{1} << 40,
         QFile::encodeName(Path("missing"))},
        {"TMPDIR relative", Path("relative"), noTemp.arg(".", Path("relative.xls")), qint64{1} << 40, "."},
    };
    for (const auto& c : cases) {
        // Root can write in any folder, so that case cannot fail as root.
        if (c.what == std::string_view("folder not writable") && geteuid() == 0) {
            std::printf("Skipped \"%s\": root writes in any folder\n", c.what);
            continue;
        }
        UseOffice(program, 1s, [&](const QString&) { return c.freeBytes; });
        if (!c.tmpdir.isEmpty())
            qputenv("TMPDIR", c.tmpdir);
        const SeenMessageBox seen = Export(c.target, 2);
        // Restored right after the export, so that later cases and TearDown see the test's
        // temporary folder.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        EXPECT_EQ(seen.text, c.message) << c.what;
        EXPECT_FALSE(QFileInfo::exists(ran)) << c.what;
        // The "a-folder" case has a folder at that path, so only a regular file there counts as
        // written.
        EXPECT_FALSE(QFileInfo::exists(c.target + ".xls") && QFileInfo(c.target + ".xls").isFile()) << c.what;
    }
}

TEST_F(SpreadsheetExport, OnlyACancelOrEscapeEndsTheBusyIndicationAndQuietly)
{
    FakeOffice fake;
    // Converts once the test lets it, by a file in the folder.
    const QByteArray waitForGo = "while [ ! -e \"" + QFile::encodeName(Path("go")) + "\" ]; do sleep 0.05; done\n";
    UseOffice(fake.Program("waiting", FakeOfficeScript(waitForGo + ConvertInShape)));
    RunSample();
    const struct {
        const char* what;
        std::function<void(QProgressDialog&)> answer;
        bool written;
    } cases[] = {
        {"cancel clicked", [](QProgressDialog& busy) { busy.findChild<QPushButton*>()->click(); }, false},
        {"Escape", [](QProgressDialog& busy) { QTest::keyClick(&busy, Qt::Key_Escape); }, false},
        // As a second Enter meant for the file dialog, and held down.
        {"Enter",
         [&](QProgressDialog& busy) {
             // Return, Enter and Space, three times over, must all leave the busy indication open.
             // Only then is "go" written so that the conversion finishes.
             for (int i = 0; i < 3; ++i) {
                 QTest::keyClick(&busy, Qt::Key_Return);
                 QTest::keyClick(&busy, Qt::Key_Enter);
                 QTest::keyClick(&busy, Qt::Key_Space);
             }
             EXPECT_TRUE(busy.isVisible());
             Write(Path("go"), "");
         },
         true},
    };
    for (const auto& c : cases) {
        // Removed before each case, so that the fake office waits again.
        QFile::remove(Path("go"));
        Write(Path("report.csv"), "earlier");
        const SeenMessageBox seen = Export(Path("report"), 3, c.answer);
        // No message box at all: neither the cancel nor the finished conversion shows one.
        EXPECT_EQ(seen.title, QString()) << c.what << ": " << seen.text.toStdString();
        if (c.written)
            ExpectCsvHoldsTheGrid(Content(Path("report.csv")), *form->StringGrid1);
        else
            EXPECT_EQ(Content(Path("report.csv")), QByteArray("earlier")) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
        EXPECT_EQ(ChildCount(), 0) << c.what;
        EXPECT_EQ(TempEntries(), QString()) << c.what;
    }
}

TEST_F(SpreadsheetExport, AFailureWithTheKeptProfileSetsUpAFreshOne)
{
    FakeOffice fake;
    // Counts its starts: a new profile takes two.
    const QByteArray countStarts = "echo >> \"" + QFile::encodeName(Path("starts")) + "\"\n";
    UseOffice(fake.Program("office", countStarts + FakeOfficeScript()));
    const auto starts = [&] { return Content(Path("starts")).count('\n'); };
    // The first export sets up a profile (start 1, exit 81) and then converts (start 2).
    EXPECT_EQ(Export(Path("first"), 3).text, QString());
    EXPECT_EQ(starts(), 2);
    // The kept profile is reused: one more start, making 3.
    EXPECT_EQ(Export(Path("second"), 3).text, QString());
    EXPECT_EQ(starts(), 3);

    // The kept profile spoiled: that export fails, the next one sets up a
    // new profile and succeeds.
    const QStringList kept = QDir(temp.path()).entryList({QStringLiteral("soremina-profile-*")}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    Write(QDir(temp.filePath(kept.front())).filePath(QStringLiteral("spoiled")), "");
    // The spoiled profile makes the single start exit with 1, which is start 4.
    EXPECT_EQ(Export(Path("third"), 3).text, QStringLiteral("LibreOffice Calc がエラーで終了しました（終了コード 1）."));
    EXPECT_EQ(Export(Path("fourth"), 3).text, QString());
    // The fourth export sets up a new profile and converts: starts 5 and 6.
    EXPECT_EQ(starts(), 6);
    EXPECT_EQ(Content(Path("fourth.csv")), Content(Path("second.csv")));
}

TEST_F(SpreadsheetExport, WithoutTheOfficeStepOneFailsAndTheEarlierReferencesStay)
{
    FakeOffice fake;
    UseOffice(fake.Program("copy", CopyingOffice));
    EXPECT_EQ(Export(Path("first"), 2).text, QString());
    const AutomationObject* app = form->OleApp.Object();
    const AutomationObject* sheet = form->OleSheet.Object();

    RunSample();
    // A program path that does not exist.
    UseOffice(QStringLiteral("/nonexistent/soffice.bin"));
    const SeenMessageBox seen = Export(Path("second"), 2);
    EXPECT_EQ(seen.text,
              QStringLiteral("LibreOffice Calc が見つかりません。libreoffice-calc-nogui をインストールしてください."));
    // The clipboard holds the new grid text although the office step failed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), FromCp932(ExportGridText(*form->StringGrid1)));
    // The failed export leaves the references of the first one as they were.
    EXPECT_EQ(form->OleApp.Object(), app);
    EXPECT_EQ(form->OleSheet.Object(), sheet);
    EXPECT_FALSE(QFile::exists(Path("second.xls")));
}

TEST_F(SpreadsheetExport, TheBusyIndicationKeepsARunDrawing)
{
    // A paced run, so that it is still drawing when the export starts.
    form = std::make_unique<TForm1>(RunOptions{});
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FakeOffice fake;
    UseOffice(fake.Program("hang", "exec sleep 600"));
    form->Edit2->setText(QStringLiteral("1e10"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QString label;
    bool runEnded = false;
    // While the busy indication is up, the run is still running and must go on to its end.
    // Meanwhile the hanging fake is the only child process, until the cancel button ends it.
    Export(Path("cancelled"), 3, [&](QProgressDialog& busy) {
        label = busy.labelText();
        EXPECT_EQ(form->RunStatus(), RunState::Running);
        runEnded = WaitForRunEnd(*form);
        EXPECT_EQ(ChildCount(), 1);
        busy.findChild<QPushButton*>()->click();
    });
    EXPECT_EQ(label, QStringLiteral("書き出し中・・・"));
    EXPECT_TRUE(runEnded);
    EXPECT_EQ(form->Memo1->Lines().size(), 111);
    EXPECT_EQ(ChildCount(), 0);
}

}  // namespace
