/*
 * Tests the teacher's exercise from end to end. An Exercise is validated, written as file text or
 * a link fragment and read back unchanged, then sampled into measured columns per student number
 * from its seed with relative noise. The tests go on to solve the sample with the program's own
 * fitting tools, grade answers into verdicts, and sign and verify answer summaries with the
 * exercise's check key. Bad files, links and settings must be refused with their messages. The
 * primitives these rest on are pinned too: the keyed hash, Base64 in both alphabets, the seeded
 * random draws and the parsing of student numbers and seeds.
 */
#include "core/exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/activation_fit.h"
#include "core/base64_text.h"
#include "core/dopant_table.h"
#include "core/double_bits.h"
#include "core/keyed_hash.h"
#include "core/seeded_random.h"

namespace {

// Each question starts with its kind's default tolerance, which the solving test relies on to
// grade a student's readings.
ExerciseQuestion Question(ExerciseQuestionKind kind, std::string explanation = {})
{
    return ExerciseQuestion{kind, DefaultTolerancePercent(kind), std::move(explanation)};
}

// Silicon with phosphorus drawn per student, a little boron, every column
// and every question.
Exercise SiliconExercise()
{
    Exercise exercise;
    // The title carries a quote, a semicolon, a newline and a backslash, so both the file and the
    // link must escape them to read the title back.
    exercise.title = "演習 1; \"Si\"\n二行目 \\ 記号";
    exercise.materialCode = 1;
    exercise.donor = ExerciseDopant{"P", 45, 1e15, 1e16};
    // An acceptor without an element has only a level; its equal low and high densities fix it at
    // 1e12 for every student.
    exercise.acceptor = ExerciseDopant{"", 60, 1e12, 1e12};
    exercise.columns = {ExerciseColumn::CarrierDensity, ExerciseColumn::Resistivity, ExerciseColumn::HallCoefficient};
    exercise.firstT = 20;
    exercise.lastT = 1000;
    exercise.stepT = 10;
    exercise.noisePercent = 2;
    exercise.seed = 0x0123456789abcdef;
    // With perStudent set, each student number draws its own donor density within 1e15–1e16.
    exercise.perStudent = true;
    for (ExerciseQuestionKind kind : {ExerciseQuestionKind::Type, ExerciseQuestionKind::Level,
                                      ExerciseQuestionKind::Density, ExerciseQuestionKind::Dopant,
                                      ExerciseQuestionKind::BandGap, ExerciseQuestionKind::IntrinsicOnset})
        exercise.questions.push_back(Question(kind, "説明; 改行\nあり"));
    // The check key is made last; ExpectSameExercise compares both of its words, so the file and
    // the link must carry it.
    MakeFreshCheckKey(exercise, "entropy of the test");
    return exercise;
}

void ExpectSameExercise(const Exercise& a, const Exercise& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.materialCode, b.materialCode);
    for (auto [x, y] : {std::pair{&a.donor, &b.donor}, std::pair{&a.acceptor, &b.acceptor}}) {
        EXPECT_EQ(x->element, y->element);
        EXPECT_EQ(x->levelMeV, y->levelMeV);
        EXPECT_EQ(x->densityLow, y->densityLow);
        EXPECT_EQ(x->densityHigh, y->densityHigh);
    }
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.firstT, b.firstT);
    EXPECT_EQ(a.lastT, b.lastT);
    EXPECT_EQ(a.stepT, b.stepT);
    EXPECT_EQ(a.noisePercent, b.noisePercent);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.perStudent, b.perStudent);
    ASSERT_EQ(a.questions.size(), b.questions.size());
    for (std::size_t i = 0; i < a.questions.size(); ++i) {
        EXPECT_EQ(a.questions[i].kind, b.questions[i].kind);
        EXPECT_EQ(a.questions[i].tolerancePercent, b.questions[i].tolerancePercent);
        EXPECT_EQ(a.questions[i].explanation, b.questions[i].explanation);
    }
    EXPECT_EQ(a.checkKey[0], b.checkKey[0]);
    EXPECT_EQ(a.checkKey[1], b.checkKey[1]);
}

TEST(Exercise, FileAndLinkReadBackEverySetting)
{
    const Exercise exercise = SiliconExercise();
    ASSERT_NO_THROW(ThrowIfExerciseInvalid(exercise));
    const std::string text = ExerciseFileText(exercise);
    ExpectSameExercise(exercise, ReadExerciseFile(text));
    const std::string fragment = ExerciseLinkFragment(exercise);
    EXPECT_TRUE(fragment.starts_with("#exercise="));
    // After the prefix the fragment holds none of '+', '/' or '=', so it uses the URL-safe
    // alphabet without padding.
    EXPECT_EQ(fragment.find_first_of("+/=", std::string("#exercise=").size()), std::string::npos);
    ExpectSameExercise(exercise, ReadExerciseLinkFragment(fragment));
    // Answers are not readable in the file.
    EXPECT_EQ(text.find("1E15"), std::string::npos);
}

TEST(Exercise, SampleHasEveryColumnAtEveryTemperature)
{
    const ExerciseSample sample = SampleOf(SiliconExercise(), 7);
    // 20 K to 1000 K in steps of 10 K gives (1000 − 20) / 10 + 1 = 99 rows, and the columns come
    // in the exercise's order: n, rho, RH.
    ASSERT_EQ(sample.data.T.size(), 99u);
    ASSERT_EQ(sample.data.columns.size(), 3u);
    EXPECT_EQ(sample.data.columns[0].quantity, MeasuredQuantity::n);
    EXPECT_EQ(sample.data.columns[1].quantity, MeasuredQuantity::rho);
    EXPECT_EQ(sample.data.columns[2].quantity, MeasuredQuantity::RH);
    for (const MeasuredColumn& column : sample.data.columns)
        for (double value : column.values)
            EXPECT_TRUE(std::isfinite(value) && value != 0);
}

// Every bit of every column, to compare samples exactly.
std::vector<std::uint64_t> DataBits(const MeasuredData& data)
{
    // Comparing bit patterns instead of values makes equal samples mean identical draws, with no
    // tolerance at all.
    std::vector<std::uint64_t> bits;
    for (double T : data.T)
        bits.push_back(BitsOf(T));
    for (const MeasuredColumn& column : data.columns)
        for (double value : column.values)
            bits.push_back(BitsOf(value));
    return bits;
}

TEST(Exercise, EachStudentNumberGivesItsOwnSampleWithinTheRangesTheSameEveryTime)
{
    const Exercise exercise = SiliconExercise();
    std::set<double> donorDensities;
    for (std::uint64_t student = 1; student <= 40; ++student) {
        const ExerciseSample sample = SampleOf(exercise, student);
        // Sampling the same student twice gives the same bits, so the sample depends only on the
        // exercise and the number.
        EXPECT_EQ(DataBits(sample.data), DataBits(SampleOf(exercise, student).data));
        EXPECT_GE(sample.params.Nd, 1e15);
        EXPECT_LE(sample.params.Nd, 1e16);
        EXPECT_EQ(sample.params.Na, 1e12);
        EXPECT_EQ(sample.params.dEd, 0.045);
        donorDensities.insert(sample.params.Nd);
    }
    // 40 students give 40 distinct densities. 3.16e15 is the geometric middle of 1e15 and 1e16, so
    // a draw even in the logarithm puts about 20 on each side; more than 8 on each side is
    // required.
    EXPECT_EQ(donorDensities.size(), 40u);
    // Drawn evenly in decades: some in each half.
    EXPECT_GT(std::count_if(donorDensities.begin(), donorDensities.end(), [](double n) { return n < 3.16e15; }), 8);
    EXPECT_GT(std::count_if(donorDensities.begin(), donorDensities.end(), [](double n) { return n > 3.16e15; }), 8);
    EXPECT_NE(DataBits(SampleOf(exercise, 1).data), DataBits(SampleOf(exercise, 2).data));

    // Without perStudent all students share one sample, while changing the seed changes even a
    // single student's sample.
    Exercise shared = exercise;
    shared.perStudent = false;
    EXPECT_EQ(DataBits(SampleOf(shared, 1).data), DataBits(SampleOf(shared, 2).data));
    Exercise reseeded = exercise;
    reseeded.seed += 1;
    EXPECT_NE(DataBits(SampleOf(exercise, 1).data), DataBits(SampleOf(reseeded, 1).data));
}

TEST(Exercise, NoiseScattersAboutTheModelByItsPercentage)
{
    Exercise exercise = SiliconExercise();
    // Zero noise gives the model's own values, so each ratio minus one below is the relative
    // scatter the noise added.
    exercise.noisePercent = 0;
    const ExerciseSample exact = SampleOf(exercise, 3);
    exercise.noisePercent = 2;
    const ExerciseSample noisy = SampleOf(exercise, 3);
    double sum = 0, squares = 0;
    int count = 0;
    for (std::size_t c = 0; c < exact.data.columns.size(); ++c)
        for (std::size_t i = 0; i < exact.data.T.size(); ++i) {
            const double deviation = noisy.data.columns[c].values[i] / exact.data.columns[c].values[i] - 1;
            sum += deviation;
            squares += deviation * deviation;
            ++count;
        }
    // Over 3 columns × 99 rows = 297 values the scatter must average about zero with an RMS near
    // 0.02, so noisePercent acts as the relative standard deviation.
    EXPECT_NEAR(sum / count, 0, 0.003);
    EXPECT_NEAR(std::sqrt(squares / count), 0.02, 0.003);
}

// A student's work on the carrier-density column with the program's own
// tools: the plateau read where the curve is flattest, the slope tool on
// the freeze-out range (below a tenth of the plateau) and on the intrinsic
// range (above twice the plateau), the onset where the intrinsic line meets
// the plateau, and the element whose table level is nearest the measured one.
struct StudentWork {
    // Answers are kept as text because CheckAnswers grades what a student would type.
    std::string type, level, density, dopant, bandGap, onset;
};

std::optional<ArrheniusLine> FitWhere(const std::vector<CurvePoint>& points, auto inRange)
{
    // With no point in range the bounds stay at +INFINITY and −INFINITY, and FitArrhenius is
    // handed that empty range.
    double from = INFINITY, to = -INFINITY;
    for (const CurvePoint& point : points)
        if (inRange(point)) {
            from = std::min(from, point.x);
            to = std::max(to, point.x);
        }
    return FitArrhenius(points, from, to);
}

StudentWork SolveAsAStudent(const ExerciseSample& sample, int materialCode)
{
    // Only the first column is read; the tests that call this give the carrier density there.
    const MeasuredColumn& column = sample.data.columns.front();
    std::vector<CurvePoint> points;
    for (std::size_t i = 0; i < sample.data.T.size(); ++i)
        points.push_back({1000 / sample.data.T[i], column.values[i]});
    constexpr std::size_t window = 5;
    std::size_t flattest = 0;
    double leastSpread = INFINITY;
    // Slides a five-point window and keeps the one whose largest-to-smallest ratio is least; the
    // mean of that window is taken as the plateau density.
    for (std::size_t i = 0; i + window <= points.size(); ++i) {
        const auto [low, high] = std::minmax_element(points.begin() + i, points.begin() + i + window,
                                                     [](auto a, auto b) { return a.y < b.y; });
        if (high->y / low->y < leastSpread) {
            leastSpread = high->y / low->y;
            flattest = i;
        }
    }
    double plateau = 0;
    for (std::size_t i = flattest; i < flattest + window; ++i)
        plateau += points[i].y / window;
    // The window's first point is its coldest, so x > plateauX selects the colder side and x <
    // plateauX the hotter side.
    const double plateauX = points[flattest].x;

    StudentWork work;
    work.type = column.quantity == MeasuredQuantity::n ? "n" : "p";
    work.density = std::to_string(plateau);
    const auto freezeOut = FitWhere(points, [&](CurvePoint p) { return p.x > plateauX && p.y < plateau / 10; });
    if (freezeOut) {
        // The freeze-out density falls with half the ionisation energy, so the fitted energy in eV
        // is doubled and scaled to meV.
        const double levelMeV = 2 * freezeOut->energy * 1000;
        work.level = std::to_string(levelMeV);
        const Dopant* nearest = nullptr;
        // Picks, among the entries for the material and of the kind the column implies (a donor
        // for n), the one whose table level lies nearest the measured level.
        for (const Dopant& dopant : dopantTable)
            if (dopant.materialCode == materialCode &&
                (dopant.kind == DopantKind::Donor) == (column.quantity == MeasuredQuantity::n) &&
                (!nearest || std::fabs(std::stod(dopant.meV) - levelMeV) < std::fabs(std::stod(nearest->meV) - levelMeV)))
                nearest = &dopant;
        work.dopant = nearest->element;
    }
    const auto intrinsic = FitWhere(points, [&](CurvePoint p) { return p.x < plateauX && p.y > 2 * plateau; });
    if (intrinsic) {
        // The intrinsic density also falls with half its energy, so doubling the fitted energy
        // gives the band gap in eV.
        work.bandGap = std::to_string(2 * intrinsic->energy);
        // Solves ln(plateau) = intercept + slope·x for x, the point where the intrinsic line meets
        // the plateau, and turns it back into a temperature as 1000/x.
        work.onset = std::to_string(1000 / ((std::log(plateau) - intrinsic->intercept) / intrinsic->slope));
    }
    return work;
}

struct SolvableCase {
    int materialCode;
    const char* element;
    DopantKind kind;
    double density;
    double stepT;
    // When false, the band gap and onset questions are left out, since validation refuses them
    // without an intrinsic range in the data.
    bool intrinsicQuestions;  // the intrinsic range inside the data
};

// Freeze-out inside 10–1000 K: Ge and the shallow GaAs donor need fine
// steps at the lowest temperatures; heavily doped GaAs reaches no intrinsic
// range below 1000 K.
const SolvableCase solvable[] = {
    {1, "P", DopantKind::Donor, 1e16, 5, true},    {1, "B", DopantKind::Acceptor, 1e16, 5, true},
    {2, "As", DopantKind::Donor, 1e16, 2, true},   {2, "Ga", DopantKind::Acceptor, 1e16, 2, true},
    {3, "Si", DopantKind::Donor, 1e16, 2, false},  {3, "Zn", DopantKind::Acceptor, 1e15, 5, true},
};

TEST(Exercise, AStudentSolvesEachMaterialAndDopantWithTheProgramsToolsWithinTheDefaultTolerances)
{
    for (const SolvableCase& c : solvable) {
        SCOPED_TRACE(std::string(DopantMaterialName(c.materialCode)) + " " + c.element);
        Exercise exercise;
        exercise.materialCode = c.materialCode;
        (c.kind == DopantKind::Donor ? exercise.donor : exercise.acceptor) =
            ExerciseDopant{c.element, 0, c.density, c.density};
        exercise.columns = {ExerciseColumn::CarrierDensity};
        exercise.firstT = 10;
        exercise.lastT = 1000;
        exercise.stepT = c.stepT;
        exercise.noisePercent = 2;
        for (ExerciseQuestionKind kind : {ExerciseQuestionKind::Type, ExerciseQuestionKind::Level,
                                          ExerciseQuestionKind::Density, ExerciseQuestionKind::Dopant})
            exercise.questions.push_back(Question(kind));
        if (c.intrinsicQuestions)
            for (ExerciseQuestionKind kind : {ExerciseQuestionKind::BandGap, ExerciseQuestionKind::IntrinsicOnset})
                exercise.questions.push_back(Question(kind));
        // Three seeds give three noise draws; every answer must be graded correct for each, with
        // the true answer printed on failure.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            exercise.seed = seed;
            ASSERT_NO_THROW(ThrowIfExerciseInvalid(exercise));
            const ExerciseSample sample = SampleOf(exercise, 0);
            const StudentWork work = SolveAsAStudent(sample, c.materialCode);
            std::vector<std::string> answers = {work.type, work.level, work.density, work.dopant};
            if (c.intrinsicQuestions)
                answers.insert(answers.end(), {work.bandGap, work.onset});
            const std::vector<ExerciseVerdict> verdicts = CheckAnswers(exercise, sample, answers);
            const std::vector<std::string> truth = ExerciseAnswerTexts(exercise, sample);
            for (std::size_t i = 0; i < verdicts.size(); ++i)
                EXPECT_EQ(verdicts[i].text, "正解") << ExerciseQuestionText(exercise.questions[i].kind) << ": "
                                                   << answers[i] << " for " << truth[i];
        }
    }
}

TEST(Exercise, ASummaryVerifiesUnchangedAndFailsWithAChangedAnswerOrAnotherExercisesKey)
{
    const Exercise exercise = SiliconExercise();
    // The third answer is empty, so the summary must show it as unanswered; the last answer is
    // deliberately not a number.
    const std::vector<std::string> answers = {"n", "48", "", "P", "1.4", "abc"};
    const std::string summary = ExerciseSummary(exercise, 1234, answers);
    EXPECT_NE(summary.find("学籍番号: 1234"), std::string::npos);
    EXPECT_NE(summary.find("問3 " + ExerciseQuestionText(ExerciseQuestionKind::Density) + ": 「」 未回答"),
              std::string::npos);
    EXPECT_TRUE(SummaryVerifies(exercise, summary));

    std::string windows;
    for (char c : summary)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Line ends turned into CRLF and blank lines added around the summary still verify, so a copy
    // through an editor passes.
    EXPECT_TRUE(SummaryVerifies(exercise, "\n" + windows + "\n"));

    std::string changed = summary;
    changed.replace(changed.find("「48」"), std::string("「48」").size(), "「45」");
    // Changing one answer, the student number, dropping everything from the check code on, or
    // verifying with another exercise's fresh key must each fail, so the code covers the number
    // and the answers under the exercise's key.
    EXPECT_FALSE(SummaryVerifies(exercise, changed));
    std::string otherStudent = summary;
    otherStudent.replace(otherStudent.find("1234"), 4, "1235");
    EXPECT_FALSE(SummaryVerifies(exercise, otherStudent));
    EXPECT_FALSE(SummaryVerifies(exercise, summary.substr(0, summary.find("検査コード"))));

    Exercise other = exercise;
    MakeFreshCheckKey(other, "other entropy");
    EXPECT_FALSE(SummaryVerifies(other, summary));
}

struct VerdictCase {
    ExerciseQuestionKind kind;
    const char* answer;
    const char* verdict;
};

// The sample of Si with P at 1E16 (no acceptor): n-type, 45 meV.
const VerdictCase verdictCases[] = {
    {ExerciseQuestionKind::Type, "n", "正解"},
    {ExerciseQuestionKind::Type, " Ｎ型 ", "正解"},
    {ExerciseQuestionKind::Type, "p", "不正解"},
    {ExerciseQuestionKind::Type, "  ", "未回答"},
    {ExerciseQuestionKind::Level, "54", "正解"},
    {ExerciseQuestionKind::Level, "58.6", "不正解（許容 ±30 %）"},
    {ExerciseQuestionKind::Level, "forty", "不正解（数として読めません）"},
    {ExerciseQuestionKind::Density, "1.19E16", "正解"},
    {ExerciseQuestionKind::Density, "8.1e15", "正解"},
    {ExerciseQuestionKind::Density, "7.9E15", "不正解（許容 ±20 %）"},
    {ExerciseQuestionKind::Dopant, "p", "正解"},
    {ExerciseQuestionKind::Dopant, "As", "不正解"},
    {ExerciseQuestionKind::Dopant, "B", "不正解"},
    {ExerciseQuestionKind::Dopant, "", "未回答"},
};

TEST(Exercise, AnswersGetTheirVerdictsAndTheTeachersExplanationOnceAnswered)
{
    Exercise exercise;
    exercise.donor = ExerciseDopant{"P", 45, 1e16, 1e16};
    exercise.columns = {ExerciseColumn::CarrierDensity};
    // Each case adds one question of its kind, so verdicts line up with verdictCases by index.
    for (const VerdictCase& c : verdictCases)
        exercise.questions.push_back(Question(c.kind, "説明"));
    ASSERT_NO_THROW(ThrowIfExerciseInvalid(exercise));
    std::vector<std::string> answers;
    for (const VerdictCase& c : verdictCases)
        answers.push_back(c.answer);
    const ExerciseSample sample = SampleOf(exercise, 0);
    const std::vector<ExerciseVerdict> verdicts = CheckAnswers(exercise, sample, answers);
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        SCOPED_TRACE(answers[i]);
        EXPECT_EQ(verdicts[i].text, verdictCases[i].verdict);
        // A verdict is correct only with the exact text 正解, counts as answered unless it is 未回答,
        // and carries the teacher's explanation only once answered.
        EXPECT_EQ(verdicts[i].correct, verdicts[i].text == "正解");
        EXPECT_EQ(verdicts[i].answered, verdicts[i].text != "未回答");
        EXPECT_EQ(verdicts[i].explanation, verdicts[i].answered ? "説明" : "");
    }

    const std::vector<std::string> right = ExerciseAnswerTexts(exercise, sample);
    // Indices 0, 4, 7 and 10 are the first question of each kind's block in verdictCases; grading
    // the true texts themselves must give all correct.
    EXPECT_EQ(right[0], "n");
    EXPECT_EQ(right[4], "45");
    EXPECT_EQ(right[7], "1E16");
    EXPECT_EQ(right[10], "P");
    for (const ExerciseVerdict& verdict : CheckAnswers(exercise, sample, right))
        EXPECT_EQ(verdict.text, "正解");
}

// The file of SiliconExercise with one change.
struct BadFile {
    const char* fault;
    std::string (*change)(std::string text);
    const char* message;
};

const char* const damaged = "演習ファイルが壊れているか、書き換えられています。";
const char* const truncated = "演習ファイルが途中で切れています。";
const char* const notExercise = "これはソレミナの演習ファイルではありません。";

std::string ReplacedAt(std::string text, std::size_t at, char c)
{
    // Writes c, or 'A' where the byte already is c, so the text always changes.
    text[at] = text[at] == c ? 'A' : c;
    return text;
}

const BadFile badFiles[] = {
    {"a damaged byte in the body", [](std::string t) { return ReplacedAt(t, t.find("本体:") + 40, 'B'); }, damaged},
    {"a changed readable title",
     [](std::string t) { return t.replace(t.find("題名: 演習 1"), std::string("題名: 演習 1").size(), "題名: 演習 2"); }, damaged},
    {"another body under the checksum",
     [](std::string) {
         Exercise e = SiliconExercise();
         e.donor.densityHigh = 2e16;
         const std::string other = ExerciseFileText(e);
         std::string t = ExerciseFileText(SiliconExercise());
         const std::size_t body = other.find("本体:");
         return t.substr(0, t.find("本体:")) + other.substr(body, other.find("検査:") - body) + t.substr(t.find("検査:"));
     },
     damaged},
    {"a damaged checksum", [](std::string t) { return ReplacedAt(t, t.size() - 3, '0'); }, damaged},
    {"cut in half", [](std::string t) { return t.substr(0, t.size() / 2); }, truncated},
    {"without its last line end", [](std::string t) { return t.substr(0, t.size() - 1); }, truncated},
    {"a newer version",
     [](std::string t) { return "ソレミナ演習 2" + t.substr(t.find('\n')); },
     "この演習ファイルは新しい形式（第 2 版）です。開くには新しいソレミナが必要です。"},
    {"measured data", [](std::string) { return std::string("T,n\n10,1E15\n"); }, notExercise},
    {"empty", [](std::string) { return std::string(); }, notExercise},
    {"too large",
     [](std::string t) { return t + std::string(MaxExerciseFileBytes, ' '); },
     "演習ファイルが大きすぎます（1 MiB まで）。"},
};

TEST(Exercise, BadFilesAreRefusedWithTheirMessage)
{
    const std::string good = ExerciseFileText(SiliconExercise());
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.fault);
        try {
            ReadExerciseFile(bad.change(good));
            ADD_FAILURE() << "read";
        } catch (const EExercise& refusal) {
            EXPECT_TRUE(std::string(refusal.what()).starts_with(bad.message)) << refusal.what();
        }
    }
    // Line ends changed by an editor and a byte order mark are no damage.
    std::string windows = "\xEF\xBB\xBF";
    for (char c : good)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_NO_THROW(ReadExerciseFile(windows));
}

TEST(Exercise, BadLinksAreRefusedWithTheirMessage)
{
    const std::string good = ExerciseLinkFragment(SiliconExercise());
    // Half a link, a character outside the alphabet, or a changed but valid character all read as
    // a broken link; another fragment name is not an exercise.
    const std::pair<std::string, const char*> bad[] = {
        {good.substr(0, good.size() / 2), "演習のリンクが壊れています。"},
        {ReplacedAt(good, good.size() / 2, '*'), "演習のリンクが壊れています。"},
        {ReplacedAt(good, good.size() / 2, 'B'), "演習のリンクが壊れています。"},
        {"#measured=abc", notExercise},
    };
    for (const auto& [fragment, message] : bad) {
        SCOPED_TRACE(fragment.substr(0, 30));
        try {
            ReadExerciseLinkFragment(fragment);
            ADD_FAILURE() << "read";
        } catch (const EExercise& refusal) {
            EXPECT_TRUE(std::string(refusal.what()).starts_with(message)) << refusal.what();
        }
    }
    // The fragment is accepted without its leading '#'.
    EXPECT_NO_THROW(ReadExerciseLinkFragment(good.substr(1)));
}

struct InvalidCase {
    const char* fault;
    void (*change)(Exercise& exercise);
    const char* message;
};

// Each case changes SiliconExercise in one way, and the message must begin with the text given. In
// "overlapping ranges" the acceptor's upper bound of 2e15 reaches into the donor's 1e15–1e16; in
// "no intrinsic range" ending at 700 K leaves the intrinsic range outside the data.
const InvalidCase invalidCases[] = {
    {"no material", [](Exercise& e) { e.materialCode = 4; }, "材料は"},
    {"no question", [](Exercise& e) { e.questions.clear(); }, "問題がありません。"},
    {"no column", [](Exercise& e) { e.columns.clear(); }, "学生に渡すデータがありません。"},
    {"a column twice", [](Exercise& e) { e.columns.push_back(ExerciseColumn::Resistivity); }, "データの列が重なって"},
    {"below 10 K", [](Exercise& e) { e.firstT = 5; }, "温度は 10 K から 1000 K"},
    {"falling", [](Exercise& e) { e.firstT = 900, e.lastT = 800; }, "温度は 10 K から 1000 K"},
    {"no step", [](Exercise& e) { e.stepT = 0; }, "温度の刻みは"},
    {"too many rows", [](Exercise& e) { e.stepT = 0.01; }, "温度の刻みは"},
    {"too much noise", [](Exercise& e) { e.noisePercent = 20; }, "ノイズは"},
    {"a range the wrong way round", [](Exercise& e) { e.donor.densityLow = 1e17; }, "ドナーの密度は"},
    {"an element of another kind", [](Exercise& e) { e.donor.element = dopantTable[3].element; /* B */ }, "ドナー「B」は Si のドナーの表にありません。"},
    {"a level alone out of range", [](Exercise& e) { e.acceptor.levelMeV = 0; }, "アクセプタの準位は"},
    {"no dopant", [](Exercise& e) { e.donor = e.acceptor = {}; }, "ドナーもアクセプタもありません。"},
    {"overlapping ranges", [](Exercise& e) { e.acceptor.densityHigh = 2e15; }, "ドナーとアクセプタの密度の範囲が重なって"},
    {"no tolerance", [](Exercise& e) { e.questions[1].tolerancePercent = 0; }, "「多数側ドーパントのイオン化エネルギー（meV）」の許容幅は"},
    {"a dopant question without an element", [](Exercise& e) { e.donor.element.clear(); }, "「ドーパントの元素（記号）」を問うには"},
    {"no intrinsic range", [](Exercise& e) { e.lastT = 700; }, "データの温度範囲に真性領域が入りません。"},
};

TEST(Exercise, InvalidSettingsAreNamed)
{
    for (const InvalidCase& c : invalidCases) {
        SCOPED_TRACE(c.fault);
        Exercise exercise = SiliconExercise();
        c.change(exercise);
        try {
            ThrowIfExerciseInvalid(exercise);
            ADD_FAILURE() << "valid";
        } catch (const EExercise& fault) {
            EXPECT_TRUE(std::string(fault.what()).starts_with(c.message)) << fault.what();
        }
        // Writing the file and sampling also refuse invalid settings, so no invalid exercise can
        // be saved or handed out.
        EXPECT_THROW(ExerciseFileText(exercise), EExercise);
        EXPECT_THROW(SampleOf(exercise, 1), EExercise);
    }
}

TEST(KeyedHash, GivesTheReferenceVectorsOfSipHash24)
{
    // The SipHash paper's key 00..0f; messages 00, 01, .., n-1.
    const HashKey key{0x0706050403020100, 0x0f0e0d0c0b0a0908};
    // Lengths 0, 1, 7, 8, 15 and 63 fall on both sides of 8-byte block boundaries, where a tail of
    // the message must be padded.
    const std::pair<std::size_t, std::uint64_t> vectors[] = {
        {0, 0x726fdb47dd0e0e31}, {1, 0x74f839c593dc67fd}, {7, 0xab0200f58b01d137},
        {8, 0x93f5f5799a932462}, {15, 0xa129ca6149be45e5}, {63, 0x958a324ceb064572},
    };
    for (const auto& [length, expected] : vectors) {
        std::string message;
        for (std::size_t i = 0; i < length; ++i)
            message += static_cast<char>(i);
        EXPECT_EQ(KeyedHash(key, message), expected) << length;
    }
}

TEST(Base64Text, GivesTheReferenceVectorsAndRefusesWhatNoEncoderWrites)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Text(bytes, Base64Alphabet::Standard), text);
        EXPECT_EQ(BytesOfBase64(text, Base64Alphabet::Standard), bytes);
        // The URL-safe form is the standard text with its padding dropped and '+' and '/' replaced
        // by '-' and '_'.
        std::string urlSafe = text.substr(0, text.find('='));
        std::replace(urlSafe.begin(), urlSafe.end(), '+', '-');
        std::replace(urlSafe.begin(), urlSafe.end(), '/', '_');
        EXPECT_EQ(Base64Text(bytes, Base64Alphabet::UrlSafe), urlSafe);
        EXPECT_EQ(BytesOfBase64(urlSafe, Base64Alphabet::UrlSafe), bytes);
    }
    // Each text here is one no encoder writes, and decoding it must give no bytes.
    for (const char* bad : {"Zg=", "Zh==", "Z===", "Zm9v!", "Zm9vY"})
        EXPECT_FALSE(BytesOfBase64(bad, Base64Alphabet::Standard)) << bad;
}

// Pinned values: every target (the core's tests also run under wine and
// node) must draw the same bits.
TEST(SeededRandom, DrawsTheSameBitsOnEveryMachine)
{
    // The numbers drawn after seeding with 2026 and 5 are fixed bit for bit, including one
    // Gaussian, so any change to the generator changes them.
    SeededRandom draws(2026, 5);
    EXPECT_EQ(draws.Next(), 0xcb19453b243a1c7au);
    EXPECT_EQ(draws.Next(), 0x179ee1548f0b6875u);
    EXPECT_EQ(draws.Next(), 0x2da8906776270b13u);
    EXPECT_EQ(draws.Gaussian(), 0x1.938380b142p-9);

    Exercise exercise;
    exercise.donor = ExerciseDopant{"P", 45, 1e15, 1e16};
    exercise.columns = {ExerciseColumn::CarrierDensity};
    exercise.questions = {Question(ExerciseQuestionKind::Type)};
    exercise.perStudent = true;
    exercise.seed = 2026;
    // The per-student density for student 1234 is pinned exactly, so the sampling draws themselves
    // must not change.
    EXPECT_EQ(SampleOf(exercise, 1234).params.Nd, 0x1.16562a6ffda22p+52);
}

}  // namespace

TEST(Exercise, StudentNumbersAndSeedsAreWholeNumbersAsTyped)
{
    const struct {
        const char* typed;
        std::uint64_t number;
    } read[] = {{"2026001", 2026001}, {" ２０２６００１　", 2026001}, {"0", 0},
                {"18446744073709551615", 18446744073709551615ull}};
    for (const auto& c : read) {
        EXPECT_EQ(ReadStudentNumber(c.typed), c.number) << c.typed;
        EXPECT_EQ(ReadExerciseSeed(c.typed), c.number) << c.typed;
    }
    // Empty text, letters, signs, fractions, exponents and one past the 64-bit maximum are refused
    // by both readers.
    for (const char* typed : {"", "12a", "-5", "+5", "1.5", "1E3", "18446744073709551616"}) {
        EXPECT_THROW(ReadStudentNumber(typed), Exception) << typed;
        EXPECT_THROW(ReadExerciseSeed(typed), Exception) << typed;
    }
    try {
        ReadStudentNumber("12a");
        FAIL();
    } catch (const Exception& error) {
        // The message quotes the input as typed.
        EXPECT_STREQ(error.what(), "学籍番号：'12a' は数字だけの番号ではありません");
    }
}
