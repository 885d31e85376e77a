#pragma once
// Exercises: a sample a teacher sets and students solve with the program's
// own tools. The teacher chooses the material, the dopants (by name or by
// level) and their densities, or ranges from which each student's densities
// are drawn by the student number; which data the students get, at which
// temperatures and with how much noise; and the questions, each with a
// tolerance and an explanation shown after an answer. The file is UTF-8
// text; what would give the answers away is stored encoded, not as readable
// text (feedback, not a secure grade). Texts are UTF-8, messages Japanese.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/carrier_model.h"
#include "core/exceptions.h"
#include "core/measured_data.h"

// The newest file format this program reads and the one it writes.
inline constexpr int ExerciseFormatVersion = 1;

// The extension an exercise file is saved with, on the desktop and the page.
inline constexpr char ExerciseFileExtension[] = ".soremina-exercise";

// The largest exercise file read; a link's fragment may be a third longer.
inline constexpr long long MaxExerciseFileBytes = 1024 * 1024;

// The data a student gets, each a column of the measured set.
enum class ExerciseColumn {
    CarrierDensity,   // the majority carriers' density (n of an n-type sample, p of a p-type one)
    Resistivity,      // ρ, Ω·cm
    HallCoefficient,  // R_H with its sign, r_H = 1, cm^3/C
};

enum class ExerciseQuestionKind {
    Type,            // "n" or "p"
    Level,           // the majority dopant's ionisation energy, meV
    Density,         // the majority dopant's net density |Nd - Na|, cm^-3
    Dopant,          // which dopant: an element of the material's dopant table
    BandGap,         // the band gap from the intrinsic slope, eV
    IntrinsicOnset,  // the temperature where the intrinsic range begins, K
};

struct ExerciseDopant {
    std::string element;  // a symbol of the material's dopant table, or "" where the level is set alone
    double levelMeV = 0;  // the ionisation energy, meV (the table's where `element` names one)
    // The density, cm^-3: each student's drawn between low and high (evenly
    // in decades); equal ends for one density; both 0 for no such dopant.
    double densityLow = 0;
    double densityHigh = 0;
};

struct ExerciseQuestion {
    ExerciseQuestionKind kind;
    double tolerancePercent;  // of the true value; ignored for Type
    std::string explanation;  // shown after an answer; may be empty
};

struct Exercise {
    std::string title;
    int materialCode = 1;  // 1 Si, 2 Ge, 3 GaAs, as the material presets
    ExerciseDopant donor;
    ExerciseDopant acceptor;
    std::vector<ExerciseColumn> columns;
    double firstT = 20, lastT = 800, stepT = 10;  // K, rising
    double noisePercent = 0;                      // the data's relative scatter (one standard deviation)
    std::uint64_t seed = 0;                       // draws the noise and the students' samples
    bool perStudent = false;                      // a student number picks each student's sample
    std::vector<ExerciseQuestion> questions;
    std::uint64_t checkKey[2] = {0, 0};           // keys the summaries' check codes; stored encoded
};

// The question's line in the answer panel ("伝導型（n または p）") and its
// default tolerance.
std::string ExerciseQuestionText(ExerciseQuestionKind kind);
double DefaultTolerancePercent(ExerciseQuestionKind kind);

// A file or a link that is no exercise this program can read: damaged,
// truncated, tampered with, or of a newer format. what() says which, in
// Japanese, for the user.
class EExercise : public Exception {
public:
    using Exception::Exception;
};

// Throws EExercise naming the first setting a teacher must change (no
// question, no data column, a range the wrong way round, a temperature
// outside 10–1000 K, an element not in the material's table, …).
void ThrowIfExerciseInvalid(const Exercise& exercise);

// A new key for the exercise's check codes, hashed from `entropy`: bytes
// the front end gathers when a teacher makes an exercise.
void MakeFreshCheckKey(Exercise& exercise, std::string_view entropy);

// A whole number a person types for a student or a seed: decimal digits,
// full-width ones too, blanks around them dropped, at most 2^64 - 1. Throws
// Exception naming the field ("学籍番号", "乱数の種") for any other text.
std::uint64_t ReadStudentNumber(const std::string& typed);
std::uint64_t ReadExerciseSeed(const std::string& typed);

// The file's UTF-8 text; throws EExercise for an exercise
// ThrowIfExerciseInvalid refuses. Reading throws EExercise for a file that
// is damaged, truncated, tampered with, newer, too large or no exercise.
std::string ExerciseFileText(const Exercise& exercise);
Exercise ReadExerciseFile(std::string_view text);

// The exercise in an address's fragment ("#exercise=…", URL-safe) and back.
std::string ExerciseLinkFragment(const Exercise& exercise);
Exercise ReadExerciseLinkFragment(std::string_view fragment);  // throws EExercise

// One student's sample: the run's parameters in model units and the data
// the student gets, the same bits on every machine for one exercise and
// student number (ignored where the exercise is not per student). Throws
// EExercise for an exercise ThrowIfExerciseInvalid refuses.
struct ExerciseSample {
    ModelParameters params;
    MeasuredData data;
};
ExerciseSample SampleOf(const Exercise& exercise, std::uint64_t studentNumber);

// A student's answer texts, one per question in order ("" unanswered), as
// typed: numbers as the parameter fields take them, "n"/"p", an element.
// A number's verdict names its tolerance; a text that is no number is
// answered and wrong, "不正解（数として読めません）"; the type and the
// element are "不正解" when wrong.
struct ExerciseVerdict {
    bool answered;
    bool correct;
    std::string text;         // "正解", "不正解（許容 ±20 %）", "不正解", "未回答"
    std::string explanation;  // the teacher's, once answered
};
std::vector<ExerciseVerdict> CheckAnswers(const Exercise& exercise, const ExerciseSample& sample,
                                          const std::vector<std::string>& answers);

// The right answers of the sample, one text per question, for the teacher:
// "n", "45", "1E16", "P、As" (every element the Dopant question accepts),
// "1.379", "661.1".
std::vector<std::string> ExerciseAnswerTexts(const Exercise& exercise, const ExerciseSample& sample);

// The summary a student saves or copies: the exercise's title, the student
// number, each question with its answer and verdict, and a check code over
// all of them keyed by the exercise.
std::string ExerciseSummary(const Exercise& exercise, std::uint64_t studentNumber,
                            const std::vector<std::string>& answers);
// Whether `summary` is one this exercise gave, unchanged.
bool SummaryVerifies(const Exercise& exercise, std::string_view summary);
