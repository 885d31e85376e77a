#include "core/exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <set>

#include "core/activation_fit.h"
#include "core/base64_text.h"
#include "core/dopant_table.h"
#include "core/keyed_hash.h"

namespace {

ExerciseQuestion Question(ExerciseQuestionKind kind, std::string explanation = {})
{
    return ExerciseQuestion{kind, DefaultTolerancePercent(kind), std::move(explanation)};
}

// Silicon with phosphorus drawn per student, a little boron, every column
// and every question.
Exercise SiliconExercise()
{
    Exercise exercise;
    exercise.title = "演習 1; \"Si\"\n二行目 \\ 記号";
    exercise.materialCode = 1;
    exercise.donor = ExerciseDopant{"P", 45, 1e15, 1e16};
    exercise.acceptor = ExerciseDopant{"", 60, 1e12, 1e12};
    exercise.columns = {ExerciseColumn::CarrierDensity, ExerciseColumn::Resistivity, ExerciseColumn::HallCoefficient};
    exercise.firstT = 20;
    exercise.lastT = 1000;
    exercise.stepT = 10;
    exercise.noisePercent = 2;
    exercise.seed = 0x0123456789abcdef;
    exercise.perStudent = true;
    for (ExerciseQuestionKind kind : {ExerciseQuestionKind::Type, ExerciseQuestionKind::Level,
                                      ExerciseQuestionKind::Density, ExerciseQuestionKind::Dopant,
                                      ExerciseQuestionKind::BandGap, ExerciseQuestionKind::IntrinsicOnset})
        exercise.questions.push_back(Question(kind, "説明; 改行\nあり"));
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
    EXPECT_EQ(fragment.find_first_of("+/=", std::string("#exercise=").size()), std::string::npos);
    ExpectSameExercise(exercise, ReadExerciseLinkFragment(fragment));
    // Answers are not readable in the file.
    EXPECT_EQ(text.find("1E15"), std::string::npos);
}

TEST(Exercise, SampleHasEveryColumnAtEveryTemperature)
{
    const ExerciseSample sample = SampleOf(SiliconExercise(), 7);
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
    std::vector<std::uint64_t> bits;
    for (double T : data.T)
        bits.push_back(std::bit_cast<std::uint64_t>(T));
    for (const MeasuredColumn& column : data.columns)
        for (double value : column.values)
            bits.push_back(std::bit_cast<std::uint64_t>(value));
    return bits;
}

TEST(Exercise, EachStudentNumberGivesItsOwnSampleWithinTheRangesTheSameEveryTime)
{
    const Exercise exercise = SiliconExercise();
    std::set<double> donorDensities;
    for (std::uint64_t student = 1; student <= 40; ++student) {
        const ExerciseSample sample = SampleOf(exercise, student);
        EXPECT_EQ(DataBits(sample.data), DataBits(SampleOf(exercise, student).data));
        EXPECT_GE(sample.params.Nd, 1e15);
        EXPECT_LE(sample.params.Nd, 1e16);
        EXPECT_EQ(sample.params.Na, 1e12);
        EXPECT_EQ(sample.params.dEd, 0.045);
        donorDensities.insert(sample.params.Nd);
    }
    EXPECT_EQ(donorDensities.size(), 40u);
    // Drawn evenly in decades: some in each half.
    EXPECT_GT(std::count_if(donorDensities.begin(), donorDensities.end(), [](double n) { return n < 3.16e15; }), 8);
    EXPECT_GT(std::count_if(donorDensities.begin(), donorDensities.end(), [](double n) { return n > 3.16e15; }), 8);
    EXPECT_NE(DataBits(SampleOf(exercise, 1).data), DataBits(SampleOf(exercise, 2).data));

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
    EXPECT_NEAR(sum / count, 0, 0.003);
    EXPECT_NEAR(std::sqrt(squares / count), 0.02, 0.003);
}

// A student's work on the carrier-density column with the program's own
// tools: the plateau read where the curve is flattest, the slope tool on
// the freeze-out range (below a tenth of the plateau) and on the intrinsic
// range (above twice the plateau), the onset where the intrinsic line meets
// the plateau, and the element whose table level is nearest the measured one.
struct StudentWork {
    std::string type, level, density, dopant, bandGap, onset;
};

std::optional<ArrheniusLine> FitWhere(const std::vector<CurvePoint>& points, auto inRange)
{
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
    const MeasuredColumn& column = sample.data.columns.front();
    std::vector<CurvePoint> points;
    for (std::size_t i = 0; i < sample.data.T.size(); ++i)
        points.push_back({1000 / sample.data.T[i], column.values[i]});
    constexpr std::size_t window = 5;
    std::size_t flattest = 0;
    double leastSpread = INFINITY;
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
    const double plateauX = points[flattest].x;

    StudentWork work;
    work.type = column.quantity == MeasuredQuantity::n ? "n" : "p";
    work.density = std::to_string(plateau);
    const auto freezeOut = FitWhere(points, [&](CurvePoint p) { return p.x > plateauX && p.y < plateau / 10; });
    if (freezeOut) {
        const double levelMeV = 2 * freezeOut->energy * 1000;
        work.level = std::to_string(levelMeV);
        const Dopant* nearest = nullptr;
        for (const Dopant& dopant : dopantTable)
            if (dopant.materialCode == materialCode &&
                (dopant.kind == DopantKind::Donor) == (column.quantity == MeasuredQuantity::n) &&
                (!nearest || std::fabs(std::stod(dopant.meV) - levelMeV) < std::fabs(std::stod(nearest->meV) - levelMeV)))
                nearest = &dopant;
        work.dopant = nearest->element;
    }
    const auto intrinsic = FitWhere(points, [&](CurvePoint p) { return p.x < plateauX && p.y > 2 * plateau; });
    if (intrinsic) {
        work.bandGap = std::to_string(2 * intrinsic->energy);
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

}  // namespace
