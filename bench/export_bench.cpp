// A spreadsheet export of a full report through the seven automation calls,
// beside the office run directly on the same text with the same arguments
// and a profile it has already set up. Wall-clock medians of nine.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "app/main_form.h"
#include "app/spreadsheet_office.h"
#include "core/number_text.h"
#include "files/spreadsheet_export.h"
#include "platform/application.h"
#include "platform/calc_application.h"

namespace {

TForm1* form = nullptr;
QTemporaryDir* scratch = nullptr;

// One export from the save command on, as a user's Ctrl+S reaches it.
void Export(benchmark::State& state, const QString& extension)
{
    form->LastFileName = QDir(scratch->path()).filePath(QStringLiteral("report"));
    for (auto _ : state)
        form->ExportSheet(extension);
}

// The office alone: no clipboard, no private folder, no busy indication.
void Bare(benchmark::State& state, SheetFormat format)
{
    const QDir folder(scratch->path());
    const QString input = folder.filePath(QStringLiteral("bare.txt"));
    QFile text(input);
    if (!text.open(QIODevice::WriteOnly) || text.write(ExportGridText(*form->StringGrid1)) < 0) {
        state.SkipWithError("cannot write the text");
        return;
    }
    text.close();
    const QStringList arguments =
        ConversionArguments(folder.filePath(QStringLiteral("bare-profile")), format,
                            QString::fromStdString(DecimalSeparator()), folder.filePath(QStringLiteral("bare")), input);
    const auto convert = [&] {
        QProcess office;
        office.setStandardInputFile(QProcess::nullDevice());
        office.setStandardOutputFile(QProcess::nullDevice());
        office.start(FindOfficeProgram(), arguments);
        office.waitForFinished(-1);
        return office.exitCode();
    };
    while (convert() == 81) {
        // A new profile: set it up once, outside the timing.
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(convert());
}

void BM_ExportXls(benchmark::State& state) { Export(state, QStringLiteral(".xls")); }
void BM_BareConversionXls(benchmark::State& state) { Bare(state, SheetFormat::Workbook); }
void BM_ExportCsv(benchmark::State& state) { Export(state, QStringLiteral(".csv")); }
void BM_BareConversionCsv(benchmark::State& state) { Bare(state, SheetFormat::Csv); }

#define EXPORT_BENCHMARK(name) \
    BENCHMARK(name)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond)
EXPORT_BENCHMARK(BM_ExportXls);
EXPORT_BENCHMARK(BM_BareConversionXls);
EXPORT_BENCHMARK(BM_ExportCsv);
EXPORT_BENCHMARK(BM_BareConversionCsv);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (FindOfficeProgram().isEmpty()) {
        std::fputs("LibreOffice Calc is not installed\n", stderr);
        return EXIT_FAILURE;
    }
    const SpreadsheetOffice office;
    QTemporaryDir folder;
    scratch = &folder;
    TForm1 window;
    form = &window;
    window.show();
    window.N5->trigger();
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    while (window.StatusText() != QStringLiteral("終了しました"))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The first export sets up the office profile that later ones copy, as
    // the bare runs set up theirs before timing.
    window.LastFileName = QDir(folder.path()).filePath(QStringLiteral("warm-up"));
    window.ExportSheet(QStringLiteral(".csv"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
