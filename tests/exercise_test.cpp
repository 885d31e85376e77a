#include "core/exercise.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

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

}  // namespace
