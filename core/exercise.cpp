/*
 * Builds, checks and grades teacher-set exercises. ThrowIfExerciseInvalid refuses bad settings
 * before SampleOf draws a student's densities from the seed, runs the Fermi search and transport
 * at each temperature, and fills the chosen columns with Gaussian noise. CheckAnswers and
 * ExerciseAnswerTexts work out the true answers from a sample's parameters and its last
 * temperature, so grading needs nothing but the exercise and the sample. ExerciseSummary makes the
 * sample again, grades the answers and appends a keyed-hash check code over the text.
 * SummaryVerifies recomputes that code after normalising line ends.
 */
#include "core/exercise.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/dopant_table.h"
#include "core/keyed_hash.h"
#include "core/material_presets.h"
#include "core/number_reader.h"
#include "core/number_text.h"
#include "core/rounded_math.h"
#include "core/seeded_random.h"
#include "core/transport.h"

namespace {

// These bounds serve both the validation of the teacher's temperatures and the bracket of the
// IntrinsicOnset bisection.
constexpr double LowestT = 10;     // K
constexpr double HighestT = 1000;  // K
constexpr double HighestNoisePercent = 15;  // keeps 1 + noise·g above 0 for |g| ≤ 6
// The validation messages spell out 1E21 and 500 meV as literal text, so they do not follow these
// constants on their own.
constexpr double HighestDensity = 1e21;     // cm^-3
constexpr double HighestLevelMeV = 500;
// The band gap needs an intrinsic slope: the data reach this far beyond
// the onset of the most heavily doped student's sample.
constexpr double IntrinsicSlopeSpan = 1.2;

// What the streams of one exercise's seed are drawn for.
enum Purpose : std::uint64_t { DensitiesPurpose = 1, NoisePurpose = 2 };

// Each student owns four consecutive stream numbers, and purposes 1 and 2 use two of them: student
// 3 gets stream 13 for densities and 14 for noise. Separate streams mean that changing the noise
// or the columns never changes a student's densities.
std::uint64_t StreamOf(Purpose purpose, std::uint64_t studentNumber)
{
    return studentNumber * 4 + purpose;
}

// A linear search over the presets; nullptr for an unknown code, which ThrowIfExerciseInvalid
// refuses before any caller dereferences the result.
const MaterialPreset* MaterialOf(int materialCode)
{
    for (const MaterialPreset& preset : materialPresets)
        if (preset.materialCode == materialCode)
            return &preset;
    return nullptr;
}

// Decides by address, so `dopant` must be the exercise's own member: a copy of the donor would
// count as an acceptor.
DopantKind KindOf(const ExerciseDopant& dopant, const Exercise& exercise)
{
    return &dopant == &exercise.donor ? DopantKind::Donor : DopantKind::Acceptor;
}

// Lower-cases ASCII only, whatever the locale; the bytes of UTF-8 multibyte characters pass
// through unchanged.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case-insensitive equality: "p" matches "P", but a full-width letter never matches an ASCII
// one, because its byte length differs.
bool SameSymbol(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// The table's entry of `element` (either case) among the material's
// dopants of `kind`, or nullptr.
const Dopant* TableDopant(int materialCode, std::string_view element, DopantKind kind)
{
    // The first entry with the same material, kind and symbol wins.
    for (const Dopant& dopant : dopantTable)
        if (dopant.materialCode == materialCode && dopant.kind == kind && SameSymbol(dopant.element, element))
            return &dopant;
    return nullptr;
}

// The table's level, meV, read with "." whatever the decimal separator.
double TableLevelMeV(const Dopant& dopant)
{
    // Relies on every table entry's meV text holding a number, because the result of Next() is
    // used directly.
    return *NumberReader(dopant.meV).Next();
}

// Validation allows only both ends 0 or a low end above 0, so a positive top end means a real
// dopant.
bool Present(const ExerciseDopant& dopant)
{
    return dopant.densityHigh > 0;
}

// The dopant's level, meV: the table's where it names an element.
double LevelMeV(const Exercise& exercise, const ExerciseDopant& dopant)
{
    // An element found in the table overrides the typed level; an empty element or an unlisted one
    // falls back to levelMeV, and validation has already refused unlisted elements.
    if (const Dopant* entry = TableDopant(exercise.materialCode, dopant.element, KindOf(dopant, exercise)))
        return TableLevelMeV(*entry);
    return dopant.levelMeV;
}

// A density between the dopant's ends, evenly in decades.
double DrawnDensity(const ExerciseDopant& dopant, SeededRandom& draws)
{
    // The draw is taken before the presence test, so the donor always uses exactly one draw and
    // the acceptor's draw keeps its place whether or not the donor exists.
    const double u = draws.Uniform();
    if (!Present(dopant))
        return 0;
    // low·(high/low)^u: with 1e15 and 1e17, u = 0.5 gives 1e15·100^0.5 = 1e16; equal ends give a
    // ratio of 1.
    return dopant.densityLow * RoundedPow(dopant.densityHigh / dopant.densityLow, u);
}

ModelParameters MaterialParameters(const MaterialPreset& material)
{
    // The dopant fields start at zero and SampleOf fills them; the preset's alpha is scaled by
    // 1e-4, and Mc and beta are converted to double.
    return ModelParameters{.dEd = 0,
                           .Nd = 0,
                           .dEa = 0,
                           .Na = 0,
                           .me = material.me,
                           .mh = material.mh,
                           .Mc = static_cast<double>(material.Mc),
                           .Eg0 = material.Eg0,
                           .alpha = material.alpha * 0.0001,
                           .beta = static_cast<double>(material.beta)};
}

// The intrinsic density at T with Boltzmann statistics: √(Nc·Nv)·exp(−Eg/2kT).
double IntrinsicDensity(const ModelParameters& params, double T)
{
    // A zeroed state with only the temperature set up; no Fermi level is needed for the intrinsic
    // density.
    CarrierState state{};
    SetUpTemperature(params, T, state);
    return std::sqrt(state.Nc * state.Nv) * RoundedExp(-state.Ec / (2 * kB * T));
}

// The temperature at which the intrinsic density reaches `net`, by
// bisection within 10–1000 K; infinity where it stays below it.
double IntrinsicOnset(const ModelParameters& params, double net)
{
    // Returns infinity if the density is still below `net` at 1000 K, and 10 K if it already
    // reaches `net` at 10 K.
    double low = LowestT;
    double high = HighestT;
    if (IntrinsicDensity(params, high) < net)
        return std::numeric_limits<double>::infinity();
    if (IntrinsicDensity(params, low) >= net)
        return low;
    // The intrinsic density rises with T, so a middle value below `net` moves the low end. Sixty
    // halvings of 990 K leave about 9e-16 K.
    for (int i = 0; i < 60; ++i) {
        const double middle = low + (high - low) / 2;
        (IntrinsicDensity(params, middle) < net ? low : high) = middle;
    }
    return low + (high - low) / 2;
}

std::vector<double> Temperatures(const Exercise& exercise)
{
    std::vector<double> temperatures;
    // Each step adds stepT to the running value, and lastT is included when the sum lands on it:
    // 20 to 800 by 10 gives 79 temperatures. Validation's firstT < lastT keeps at least one.
    for (double T = exercise.firstT; T <= exercise.lastT; T = T + exercise.stepT)
        temperatures.push_back(T);
    return temperatures;
}

bool NTypeSample(const ModelParameters& params)
{
    // After validation the ranges are disjoint or one dopant is absent, so Nd and Na never tie.
    return params.Nd > params.Na;
}

// The true answers of one sample.
struct Truth {
    bool nType;
    // The majority dopant's level, meV.
    double levelMeV;
    // |Nd − Na|, cm^-3, always positive.
    double density;
    // The slope value, or Eg0 where the data never reach the intrinsic range.
    double bandGap;
    // K; infinity where the intrinsic density never reaches the net density by 1000 K.
    double onset;
};

// What the intrinsic slope gives between `from` and `to`: twice the
// activation energy of the intrinsic density, kB·Δln n_i/Δ(1/T). It exceeds
// Eg0 by about 3kT (the T^3/2 of the densities of states) and by the
// curvature of Varshni's band gap.
double IntrinsicSlopeGap(const ModelParameters& params, double from, double to)
{
    // Both densities are positive, and from < to makes 1/from − 1/to positive, so a rising density
    // gives a positive gap.
    const double rise = LnByLog10(IntrinsicDensity(params, to)) - LnByLog10(IntrinsicDensity(params, from));
    return 2 * kB * rise / (1 / from - 1 / to);
}

Truth TruthOf(const ModelParameters& params, double lastT)
{
    const bool nType = NTypeSample(params);
    const double net = nType ? params.Nd - params.Na : params.Na - params.Nd;
    const double onset = IntrinsicOnset(params, net);
    // With onset 600 K and a last temperature of 800 K, the slope is taken over 600–800 K; an
    // infinite onset or one at or past lastT falls back to Eg0.
    const double bandGap = onset < lastT ? IntrinsicSlopeGap(params, onset, lastT) : params.Eg0;
    return Truth{nType, (nType ? params.dEd : params.dEa) * 1000, net, bandGap, onset};
}

struct QuestionEntry {
    ExerciseQuestionKind kind;
    const char* text;
    double defaultTolerancePercent;  // met by a student's work with the program's tools (README, Exercises)
};

// QuestionOf searches this table by kind, so its order only decides the fallback entry.
constexpr QuestionEntry questionEntries[] = {
    {ExerciseQuestionKind::Type, "伝導型（n または p）", 0},
    {ExerciseQuestionKind::Level, "多数側ドーパントのイオン化エネルギー（meV）", 30},
    {ExerciseQuestionKind::Density, "正味のドーピング密度 |Nd − Na|（cm^-3）", 20},
    {ExerciseQuestionKind::Dopant, "ドーパントの元素（記号）", 10},
    {ExerciseQuestionKind::BandGap, "真性領域の傾きから求めたバンドギャップ（eV）", 20},
    {ExerciseQuestionKind::IntrinsicOnset, "真性領域が始まる温度（K）", 10},
};

const QuestionEntry& QuestionOf(ExerciseQuestionKind kind)
{
    for (const QuestionEntry& entry : questionEntries)
        if (entry.kind == kind)
            return entry;
    // Reached only for a kind missing from the table; it falls back to the Type entry.
    return questionEntries[0];
}

[[noreturn]] void Invalid(const std::string& message)
{
    throw EExercise(message);
}

void ThrowIfDopantInvalid(const Exercise& exercise, const ExerciseDopant& dopant)
{
    const bool donor = KindOf(dopant, exercise) == DopantKind::Donor;
    const std::string name = donor ? "ドナー" : "アクセプタ";
    // Both ends 0 means no such dopant, and nothing else about it is checked.
    if (dopant.densityLow == 0 && dopant.densityHigh == 0)
        return;
    // The negated test also refuses NaN ends.
    if (!(dopant.densityLow > 0 && dopant.densityLow <= dopant.densityHigh && dopant.densityHigh <= HighestDensity))
        Invalid(name + "の密度は 0 より大きく 1E21 cm^-3 以下で、範囲は小さい方から大きい方へ入れてください。");
    // A named element must be in the material's table of that kind, and its typed level is then
    // ignored; without an element the typed level must lie in (0, 500] meV.
    if (!dopant.element.empty()) {
        if (!TableDopant(exercise.materialCode, dopant.element, KindOf(dopant, exercise)))
            Invalid(name + "「" + dopant.element + "」は " + DopantMaterialName(exercise.materialCode) + " の" + name +
                    "の表にありません。");
    } else if (!(dopant.levelMeV > 0 && dopant.levelMeV <= HighestLevelMeV)) {
        Invalid(name + "の準位は 0 より大きく 500 meV 以下にしてください。");
    }
}

// The dopant of every student's majority carriers, for ranges that do not
// overlap.
const ExerciseDopant& Majority(const Exercise& exercise)
{
    // With disjoint ranges the dopant with the higher top is the larger one in every draw, e.g.
    // donors 1e16–1e17 against acceptors 1e14–1e15. A tie picks the acceptor.
    return exercise.donor.densityHigh > exercise.acceptor.densityHigh ? exercise.donor : exercise.acceptor;
}

// The largest net density any student's sample can have.
double HighestNet(const Exercise& exercise)
{
    const ExerciseDopant& majority = Majority(exercise);
    const ExerciseDopant& minority = &majority == &exercise.donor ? exercise.acceptor : exercise.donor;
    // An absent minority has low end 0, so this is then just the majority's top.
    return majority.densityHigh - minority.densityLow;
}

bool Asks(const Exercise& exercise, ExerciseQuestionKind kind)
{
    for (const ExerciseQuestion& question : exercise.questions)
        if (question.kind == kind)
            return true;
    return false;
}

void ThrowIfIntrinsicRangeMissing(const Exercise& exercise)
{
    const bool bandGap = Asks(exercise, ExerciseQuestionKind::BandGap);
    if (!bandGap && !Asks(exercise, ExerciseQuestionKind::IntrinsicOnset))
        return;
    // The highest net density needs the highest intrinsic density, hence the latest onset of any
    // student. Only called after the material has been checked, so the dereference has a preset.
    const double onset = IntrinsicOnset(MaterialParameters(*MaterialOf(exercise.materialCode)), HighestNet(exercise));
    // The band gap needs data up to 1.2 × onset (onset 500 K needs a last temperature of at least
    // 600 K); the onset question needs only the onset. An infinite onset fails the comparison and
    // is refused.
    if (!((bandGap ? onset * IntrinsicSlopeSpan : onset) <= Temperatures(exercise).back()))
        Invalid("データの温度範囲に真性領域が入りません。最高温度を上げるか密度を下げてください（真性領域は " +
                GeneralFloatText(onset, 4) + " K から）。");
}

std::string Trimmed(std::string_view text)
{
    // Trims ASCII blanks only; an all-blank text gives "".
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first));
}

ExerciseVerdict Verdict(const ExerciseQuestion& question, bool correct, std::string text)
{
    // A correct answer always reads "正解", and `text` is used only when wrong.
    return ExerciseVerdict{true, correct, correct ? "正解" : std::move(text), question.explanation};
}

std::string ToleranceVerdict(const ExerciseQuestion& question)
{
    return "不正解（許容 ±" + GeneralFloatText(question.tolerancePercent) + " %）";
}

bool WithinTolerance(double answer, double truth, double tolerancePercent)
{
    // Relative to the truth: truth 45 with 30 % accepts |a − 45| ≤ 13.5. An infinite truth is
    // never met, and a NaN answer fails the comparison.
    return std::isfinite(truth) && std::fabs(answer - truth) <= tolerancePercent / 100 * std::fabs(truth);
}

ExerciseVerdict NumberVerdict(const ExerciseQuestion& question, const std::string& answer, double truth)
{
    double value;
    try {
        // A text FloatFromText cannot read becomes a wrong answer here, not an error.
        value = FloatFromText(answer);
    } catch (const Exception&) {
        return Verdict(question, false, "不正解（数として読めません）");
    }
    return Verdict(question, WithinTolerance(value, truth, question.tolerancePercent), ToleranceVerdict(question));
}

// "n", "N", "ｎ", "n型" and the like.
ExerciseVerdict TypeVerdict(const ExerciseQuestion& question, std::string answer, bool nType)
{
    // Drops one trailing "型", then accepts ASCII n or p in either case or the full-width lower-
    // and upper-case letters.
    if (answer.ends_with("型"))
        answer.resize(answer.size() - std::string("型").size());
    const std::string n = nType ? "n" : "p";
    const bool correct = SameSymbol(answer, n) || answer == (nType ? "ｎ" : "ｐ") || answer == (nType ? "Ｎ" : "Ｐ");
    return Verdict(question, correct, "不正解");
}

// The elements of the majority's kind whose table level is within the
// question's tolerance of the true level.
std::vector<const Dopant*> AcceptedDopants(const ExerciseQuestion& question, int materialCode, const Truth& truth)
{
    // Every table element of the majority's kind within tolerance is accepted. The true level of
    // an element-named majority is its own table level, so that element always qualifies.
    std::vector<const Dopant*> accepted;
    for (const Dopant& dopant : dopantTable)
        if (dopant.materialCode == materialCode &&
            dopant.kind == (truth.nType ? DopantKind::Donor : DopantKind::Acceptor) &&
            WithinTolerance(TableLevelMeV(dopant), truth.levelMeV, question.tolerancePercent))
            accepted.push_back(&dopant);
    return accepted;
}

ExerciseVerdict DopantVerdict(const ExerciseQuestion& question, const std::string& answer, int materialCode,
                              const Truth& truth)
{
    bool correct = false;
    for (const Dopant* dopant : AcceptedDopants(question, materialCode, truth))
        correct = correct || SameSymbol(dopant->element, answer);
    return Verdict(question, correct, "不正解");
}

// The number a question of a numeric kind asks for.
double TrueNumber(const Truth& truth, ExerciseQuestionKind kind)
{
    // Type and Dopant never arrive here, because both callers handle them first, so the default
    // serves IntrinsicOnset.
    switch (kind) {
    case ExerciseQuestionKind::Level:
        return truth.levelMeV;
    case ExerciseQuestionKind::Density:
        return truth.density;
    case ExerciseQuestionKind::BandGap:
        return truth.bandGap;
    default:
        return truth.onset;
    }
}

ExerciseVerdict VerdictOf(const Exercise& exercise, const ExerciseQuestion& question, const std::string& typed,
                          const Truth& truth)
{
    // A blank answer is unanswered, and the teacher's explanation stays hidden.
    const std::string answer = Trimmed(typed);
    if (answer.empty())
        return ExerciseVerdict{false, false, "未回答", {}};
    if (question.kind == ExerciseQuestionKind::Type)
        return TypeVerdict(question, answer, truth.nType);
    if (question.kind == ExerciseQuestionKind::Dopant)
        return DopantVerdict(question, answer, exercise.materialCode, truth);
    return NumberVerdict(question, answer, TrueNumber(truth, question.kind));
}

// The right answer of `question` as a text.
std::string AnswerText(const ExerciseQuestion& question, int materialCode, const Truth& truth)
{
    if (question.kind == ExerciseQuestionKind::Type)
        return truth.nType ? "n" : "p";
    if (question.kind != ExerciseQuestionKind::Dopant)
        return GeneralFloatText(TrueNumber(truth, question.kind), 4);
    std::string elements;
    for (const Dopant* dopant : AcceptedDopants(question, materialCode, truth))
        elements.append(elements.empty() ? "" : "、").append(dopant->element);
    return elements;
}

// An answer as one line of the summary: control characters as blanks.
std::string OneLine(const std::string& text)
{
    std::string line = text;
    // Line breaks become blanks, so an answer cannot add lines of its own, such as a false
    // check-code line, to the summary.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return line;
}

constexpr std::string_view CheckCodeLabel = "検査コード: ";

std::string CheckCode(const Exercise& exercise, std::string_view body)
{
    // The two stored halves form the hash key. The 64-bit code is written as 16 hexadecimal
    // digits, most significant first, with a dash after each group of four: XXXX-XXXX-XXXX-XXXX.
    const std::uint64_t code = KeyedHash(HashKey{exercise.checkKey[0], exercise.checkKey[1]}, body);
    constexpr const char* digits = "0123456789ABCDEF";
    std::string text;
    for (int i = 15; i >= 0; --i) {
        text += digits[(code >> (4 * i)) & 0xF];
        if (i % 4 == 0 && i > 0)
            text += '-';
    }
    return text;
}

// `text` with CR LF and lone CR as LF, without the blanks and line ends
// around it.
std::string NormalisedLines(std::string_view text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF and lone CR both become LF, so a summary saved with any line ends hashes the same.
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            lines += text[i];
        }
    }
    // Trimming keeps trailing blank lines from separating the code line from the end of the text.
    const std::size_t first = lines.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return {};
    return lines.substr(first, lines.find_last_not_of(" \t\n") + 1 - first);
}

// `typed` with full-width digits and ideographic spaces made ASCII and the
// blanks around it dropped.
std::string AsciiDigits(const std::string& typed)
{
    // Past the end, byte() gives 0, which matches no lead byte, so the look-ahead stays inside the
    // text.
    const auto byte = [&](std::size_t at) { return at < typed.size() ? static_cast<unsigned char>(typed[at]) : 0; };
    std::string digits;
    for (std::size_t at = 0; at < typed.size(); ++at) {
        if (byte(at) == 0xEF && byte(at + 1) == 0xBC && byte(at + 2) >= 0x90 && byte(at + 2) <= 0x99) {
            digits += static_cast<char>('0' + byte(at + 2) - 0x90);  // U+FF10-FF19, a full-width digit
            at += 2;
        } else if (byte(at) == 0xE3 && byte(at + 1) == 0x80 && byte(at + 2) == 0x80) {
            digits += ' ';  // U+3000, the ideographic space
            at += 2;
        } else {
            digits += typed[at];
        }
    }
    const std::size_t first = digits.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return digits.substr(first, digits.find_last_not_of(" \t\r\n") - first + 1);
}

std::uint64_t WholeNumberOf(const std::string& typed, const std::string& field, const std::string& fault)
{
    const std::string digits = AsciiDigits(typed);
    std::uint64_t number = 0;
    // from_chars takes neither a sign nor "+", and reports values above 2^64 − 1 as out of range.
    // The end test refuses trailing text such as "12a", and the emptiness test refuses an
    // all-blank entry.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw Exception(field + "：'" + typed + "' は" + fault);
    return number;
}

}  // namespace

std::string ExerciseQuestionText(ExerciseQuestionKind kind)
{
    return QuestionOf(kind).text;
}

double DefaultTolerancePercent(ExerciseQuestionKind kind)
{
    return QuestionOf(kind).defaultTolerancePercent;
}

void ThrowIfExerciseInvalid(const Exercise& exercise)
{
    // Checked first, because later checks dereference MaterialOf.
    if (!MaterialOf(exercise.materialCode))
        Invalid("材料は Si、Ge、GaAs のどれかにしてください。");
    if (exercise.questions.empty())
        Invalid("問題がありません。問題を一つ以上選んでください。");
    if (exercise.columns.empty())
        Invalid("学生に渡すデータがありません。データの列を一つ以上選んでください。");
    // Each column is compared with every earlier one.
    for (std::size_t i = 0; i < exercise.columns.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (exercise.columns[i] == exercise.columns[j])
                Invalid("データの列が重なっています。同じ列は一度だけ選んでください。");
    // Negated comparisons also refuse NaN values.
    if (!(exercise.firstT >= LowestT && exercise.firstT < exercise.lastT && exercise.lastT <= HighestT))
        Invalid("温度は 10 K から 1000 K の間で、始めを終わりより低くしてください。");
    if (!(exercise.stepT > 0) || (exercise.lastT - exercise.firstT) / exercise.stepT >= MaxMeasuredRows)
        Invalid("温度の刻みは 0 より大きく、行が 10000 を超えない幅にしてください。");
    if (!(exercise.noisePercent >= 0 && exercise.noisePercent <= HighestNoisePercent))
        Invalid("ノイズは 0 % から 15 % の間にしてください。");
    ThrowIfDopantInvalid(exercise, exercise.donor);
    ThrowIfDopantInvalid(exercise, exercise.acceptor);
    // At least one dopant must exist, or no type could be decided.
    if (!Present(exercise.donor) && !Present(exercise.acceptor))
        Invalid("ドナーもアクセプタもありません。少なくとも一方の密度を入れてください。");
    // Disjoint ranges make Majority and NTypeSample agree for every draw.
    if (Present(exercise.donor) && Present(exercise.acceptor) &&
        !(exercise.donor.densityLow > exercise.acceptor.densityHigh ||
          exercise.acceptor.densityLow > exercise.donor.densityHigh))
        Invalid("ドナーとアクセプタの密度の範囲が重なっています。どちらが多いかが決まるよう、範囲を分けてください。");
    // Type ignores its tolerance, so it is not checked.
    for (const ExerciseQuestion& question : exercise.questions)
        if (question.kind != ExerciseQuestionKind::Type &&
            !(question.tolerancePercent > 0 && question.tolerancePercent <= 100))
            Invalid("「" + ExerciseQuestionText(question.kind) + "」の許容幅は 0 % より大きく 100 % 以下にしてください。");
    // Without an element the majority has no table entry, so AcceptedDopants would find no element
    // to accept.
    if (Asks(exercise, ExerciseQuestionKind::Dopant) && Majority(exercise).element.empty())
        Invalid("「" + ExerciseQuestionText(ExerciseQuestionKind::Dopant) +
                "」を問うには、多い方のドーパントを元素で選んでください。");
    // Last, because it relies on a known material, checked ranges and valid temperatures.
    ThrowIfIntrinsicRangeMissing(exercise);
}

void MakeFreshCheckKey(Exercise& exercise, std::string_view entropy)
{
    // Two fixed keys hash the same entropy into the two halves of the check key.
    constexpr HashKey first{0x5f1e5ce7a11c0de1, 0x0ddba11cafef00d5};
    constexpr HashKey second{0x7e57ab1e5eed0001, 0xc0ffee0ddf00dba5};
    exercise.checkKey[0] = KeyedHash(first, entropy);
    exercise.checkKey[1] = KeyedHash(second, entropy);
}

ExerciseSample SampleOf(const Exercise& exercise, std::uint64_t studentNumber)
{
    // Validated on every call, so the dereferences below always find a preset.
    ThrowIfExerciseInvalid(exercise);
    // An exercise that is not per student gives every student the streams of number 0, hence the
    // same sample.
    const std::uint64_t student = exercise.perStudent ? studentNumber : 0;
    ExerciseSample sample{MaterialParameters(*MaterialOf(exercise.materialCode)), {}};
    ModelParameters& params = sample.params;
    SeededRandom densities(exercise.seed, StreamOf(DensitiesPurpose, student));
    // Donor first, then acceptor: swapping them would change every student's densities.
    params.Nd = DrawnDensity(exercise.donor, densities);
    params.Na = DrawnDensity(exercise.acceptor, densities);
    // meV to eV; an absent dopant still gets its level but has zero density.
    params.dEd = LevelMeV(exercise, exercise.donor) * 0.001;
    params.dEa = LevelMeV(exercise, exercise.acceptor) * 0.001;

    const TransportMaterial* transport = TransportMaterialOf(IntegerText(exercise.materialCode));
    const bool nType = NTypeSample(params);
    MeasuredData& data = sample.data;
    for (ExerciseColumn column : exercise.columns) {
        // A carrier-density column becomes n or p by the drawn type.
        const MeasuredQuantity quantity = column == ExerciseColumn::Resistivity       ? MeasuredQuantity::rho
                                          : column == ExerciseColumn::HallCoefficient ? MeasuredQuantity::RH
                                          : nType                                     ? MeasuredQuantity::n
                                                                                      : MeasuredQuantity::p;
        data.columns.push_back(MeasuredColumn{quantity, {}});
    }
    // Noise is drawn temperature by temperature, column by column in the teacher's order.
    SeededRandom noise(exercise.seed, StreamOf(NoisePurpose, student));
    CarrierState state{};
    for (double T : Temperatures(exercise)) {
        const SweepPoint point = FermiSearch(params, T, state);
        const Transport carriers = TransportAt(*transport, ChargesOfPoint(params, point), HallFactor::Unity);
        data.T.push_back(T);
        for (MeasuredColumn& column : data.columns) {
            const double value = column.quantity == MeasuredQuantity::rho  ? carriers.rho
                                 : column.quantity == MeasuredQuantity::RH ? carriers.RH
                                 : column.quantity == MeasuredQuantity::n  ? point.n
                                                                           : point.p;
            // One Gaussian per value: 5 % noise with g = −1.2 scales the value by 0.94.
            column.values.push_back(value * (1 + exercise.noisePercent / 100 * noise.Gaussian()));
        }
    }
    return sample;
}

std::vector<ExerciseVerdict> CheckAnswers(const Exercise& exercise, const ExerciseSample& sample,
                                          const std::vector<std::string>& answers)
{
    // The truth must come from the same sample SampleOf gave this student, since the bisection's
    // bound is its last temperature.
    const Truth truth = TruthOf(sample.params, sample.data.T.back());
    std::vector<ExerciseVerdict> verdicts;
    for (std::size_t i = 0; i < exercise.questions.size(); ++i)
        verdicts.push_back(VerdictOf(exercise, exercise.questions[i], i < answers.size() ? answers[i] : "", truth));
    return verdicts;
}

std::vector<std::string> ExerciseAnswerTexts(const Exercise& exercise, const ExerciseSample& sample)
{
    const Truth truth = TruthOf(sample.params, sample.data.T.back());
    std::vector<std::string> texts;
    for (const ExerciseQuestion& question : exercise.questions)
        texts.push_back(AnswerText(question, exercise.materialCode, truth));
    return texts;
}

std::string ExerciseSummary(const Exercise& exercise, std::uint64_t studentNumber,
                            const std::vector<std::string>& answers)
{
    // The sample is made again from the exercise, and a non-per-student exercise prints no student
    // number.
    const std::uint64_t student = exercise.perStudent ? studentNumber : 0;
    const std::vector<ExerciseVerdict> verdicts = CheckAnswers(exercise, SampleOf(exercise, student), answers);
    std::string body = "ソレミナ演習の結果\n演習: " + OneLine(exercise.title) + "\n";
    if (exercise.perStudent)
        body += "学籍番号: " + std::to_string(student) + "\n";
    for (std::size_t i = 0; i < verdicts.size(); ++i)
        body += "問" + std::to_string(i + 1) + " " + ExerciseQuestionText(exercise.questions[i].kind) + ": 「" +
                OneLine(i < answers.size() ? Trimmed(answers[i]) : "") + "」 " + verdicts[i].text + "\n";
    // The code covers the body up to and including its final newline, which SummaryVerifies takes
    // back as the body.
    return body + std::string(CheckCodeLabel) + CheckCode(exercise, body) + "\n";
}

bool SummaryVerifies(const Exercise& exercise, std::string_view summary)
{
    const std::string lines = NormalisedLines(summary);
    // The last label line is taken; OneLine keeps answers from adding a label line of their own.
    const std::size_t codeLine = lines.rfind(std::string("\n") + std::string(CheckCodeLabel));
    if (codeLine == std::string::npos)
        return false;
    // The body keeps the newline before the label, just as ExerciseSummary hashed it.
    const std::string body = lines.substr(0, codeLine + 1);
    // Everything after the label, trimmed, is the code, so any extra text after it fails the
    // comparison.
    const std::string code = Trimmed(std::string_view(lines).substr(codeLine + 1 + CheckCodeLabel.size()));
    return code == CheckCode(exercise, body);
}

std::uint64_t ReadStudentNumber(const std::string& typed)
{
    return WholeNumberOf(typed, "学籍番号", "数字だけの番号ではありません");
}

std::uint64_t ReadExerciseSeed(const std::string& typed)
{
    return WholeNumberOf(typed, "乱数の種", " 0 以上の整数ではありません");
}
