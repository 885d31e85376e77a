#include "files/exercise_file.h"

#include "platform/bounded_file.h"
#include "platform/whole_file.h"

namespace {

// The file's text up to one byte beyond the limit, so that a larger file is
// seen to be larger.
std::string BeginningOf(const QString& fileName)
{
    BoundedFile file(fileName);
    return file.Read(MaxExerciseFileBytes + 1).toStdString();
}

}  // namespace

void WriteExerciseFile(const QString& fileName, const Exercise& exercise)
{
    WriteWholeFile(fileName, QByteArray::fromStdString(ExerciseFileText(exercise)));
}

void WriteSummaryFile(const QString& fileName, const std::string& summary)
{
    WriteWholeFile(fileName, QByteArray::fromStdString(summary));
}

Exercise ReadExerciseFileAt(const QString& fileName)
{
    // The core refuses a text beyond the limit with its own message.
    return ReadExerciseFile(BeginningOf(fileName));
}

std::string ReadSummaryFile(const QString& fileName)
{
    std::string text = BeginningOf(fileName);
    if (static_cast<long long>(text.size()) > MaxExerciseFileBytes)
        throw Exception("要約ファイルが大きすぎます（1 MiB まで）。要約ではないようです。");
    return text;
}
