// Every reader of a file the program opens, on the worst files a user or an
// attacker may hand it: time, and the process's resident high-water mark so
// far ("peak_MiB", Qt's libraries and every earlier case included; the
// files are made beforehand by a child process). Then a number text of up
// to 10 million digits read and converted, to show it linear.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_window.h"
#include "core/decimal_conversion.h"
#include "core/number_scanner.h"
#include "files/measured_file.h"
#include "files/parameter_file.h"

namespace {

QTemporaryDir folder;

QString PathOf(const char* name)
{
    return folder.filePath(QString::fromUtf8(name));
}

void Write(const char* name, const QByteArray& content)
{
    QFile file(PathOf(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// The hostile files: each reader meets each, at the size it reads at most.
void MakeFiles()
{
    const qint64 measured = MaxMeasuredFileBytes;
    const qint64 parameter = ParameterFileReadLimit;
    Write("measured_long_number.csv", "T,n\n100,1" + QByteArray(measured - 12, '0') + "\n");
    Write("parameter_long_number.txt", "0." + QByteArray(parameter - 2, '3'));
    Write("measured_huge_field.csv", "T,n" + QByteArray(measured - 4, 'x') + "\n");
    Write("parameter_huge_field.txt", QByteArray(parameter, 'x'));
    QByteArray binary(measured, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 2654435761u >> 24);
    Write("measured_binary.csv", binary);
    Write("parameter_binary.txt", binary.left(parameter));
    QByteArray rows = "T,n,p,EF\n";
    for (int row = 1; row <= MaxMeasuredRows; ++row)
        rows += QByteArray::number(row * 0.1, 'g', 17) + ",1.2345678901234567E16,9.8765432109876543E3,0.56789012345678901\n";
    Write("measured_rows.csv", rows);
    QByteArray utf16 = "\xFF\xFE";
    for (const char c : rows)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    Write("measured_utf16.csv", utf16.left(measured));
    Write("parameter_utf16.txt", utf16.left(parameter));
    Write("oversize.csv", "T,n\n100,1e15\n");
    QFile(PathOf("oversize.csv")).resize(200 * 1024 * 1024);  // sparse
    mkfifo(QFile::encodeName(PathOf("fifo.csv")).constData(), 0600);
    QFile::link(QStringLiteral("/dev/zero"), PathOf("zero.csv"));
}

// Times `read` on the file `name`, and reports the peak memory so far.
void Read(benchmark::State& state, const char* name, const std::function<void(const QString&)>& read)
{
    const QString path = PathOf(name);
    for (auto _ : state) {
        try {
            read(path);
        } catch (const Exception&) {
        }
    }
    state.counters["peak_MiB"] = MemoryKiB("VmHWM") / 1024;
}

void Measured(const QString& path)
{
    benchmark::DoNotOptimize(ReadMeasuredFile(path));
}

void Parameters(const QString& path)
{
    benchmark::DoNotOptimize(ReadParameterNumbers(path));
}

void RegisterReads()
{
    const struct {
        const char* label;
        const char* file;
        void (*read)(const QString&);
    } reads[] = {
        {"measured/rows_10000", "measured_rows.csv", Measured},
        {"measured/long_number", "measured_long_number.csv", Measured},
        {"measured/huge_field", "measured_huge_field.csv", Measured},
        {"measured/binary", "measured_binary.csv", Measured},
        {"measured/utf16", "measured_utf16.csv", Measured},
        {"measured/oversize", "oversize.csv", Measured},
        {"measured/fifo", "fifo.csv", Measured},
        {"measured/dev_zero_link", "zero.csv", Measured},
        {"parameter/long_number", "parameter_long_number.txt", Parameters},
        {"parameter/huge_field", "parameter_huge_field.txt", Parameters},
        {"parameter/binary", "parameter_binary.txt", Parameters},
        {"parameter/utf16", "parameter_utf16.txt", Parameters},
        {"parameter/oversize", "oversize.csv", Parameters},
        {"parameter/fifo", "fifo.csv", Parameters},
        {"parameter/dev_zero_link", "zero.csv", Parameters},
    };
    for (const auto& r : reads)
        benchmark::RegisterBenchmark(r.label, [r](benchmark::State& state) { Read(state, r.file, r.read); })
            ->Unit(benchmark::kMillisecond);
}

// "0.333…3e5" with `range(0)` digits, scanned and converted.
void LongDigits(benchmark::State& state)
{
    const std::string text = "0." + std::string(static_cast<std::size_t>(state.range(0)), '3') + "e5";
    for (auto _ : state) {
        const std::optional<ScannedNumber> number = ScanWholeNumber(text, NumberGrammar());
        benchmark::DoNotOptimize(NearestDouble(number->digits, number->exponent));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv)
{
    // Made by a child process, so that the peak memory reported is the
    // readers' alone; the long texts come after the files.
    if (fork() == 0) {
        MakeFiles();
        _exit(0);
    }
    wait(nullptr);
    RegisterReads();
    benchmark::RegisterBenchmark("LongDigits", LongDigits)
        ->RangeMultiplier(10)
        ->Range(1000, 10000000)
        ->Complexity()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
