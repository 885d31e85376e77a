#pragma once
// The files of an exercise: the exercise a teacher saves and students open,
// and the summary a student saves and the teacher checks. Both are UTF-8
// text as the core writes it, written whole and read no further than a
// limit.

#include <QString>

#include <string>

#include "core/exercise.h"

// Create or replace `fileName` as WriteWholeFile does, with its errors.
void WriteExerciseFile(const QString& fileName, const Exercise& exercise);
void WriteSummaryFile(const QString& fileName, const std::string& summary);

// Throw EFOpenError when the file cannot be opened. A file larger than
// MaxExerciseFileBytes is refused, the exercise with the core's EExercise
// (as is a text that is none), the summary, which holds far less than its
// exercise, with Exception.
Exercise ReadExerciseFileAt(const QString& fileName);
std::string ReadSummaryFile(const QString& fileName);

// The file dialogs' filters ("label|pattern|…") for the two.
inline constexpr char ExerciseFileFilter[] = "演習(*.soremina-exercise)|*.soremina-exercise|すべてのファイル(*.*)|*";
inline constexpr char SummaryFileFilter[] = "テキスト(*.txt)|*.txt|すべてのファイル(*.*)|*";
