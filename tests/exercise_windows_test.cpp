/*
 * Drives the main form's exercise features end to end through their real dialogs, and checks each
 * result against the core functions those dialogs wrap. A fixture shows a fresh TForm1 for each
 * test and offers helpers that answer the nested modal dialogs (exercise settings, file dialog,
 * student-number input, message box) in the order they appear. Each helper returns the text of any
 * message box, so a test can compare it with the core's own wording. The tests cover making an
 * exercise file, rejecting bad settings or files, loading an exercise as a measured set with an
 * answer panel, and verifying a saved or pasted summary, all inside one temporary folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "chart/chart.h"
#include "core/exercise.h"
#include "core/number_text.h"
#include "dialogs/answer_panel.h"
#include "dialogs/exercise_dialog.h"
#include "dialogs/summary_check_dialog.h"
#include "files/exercise_file.h"
#include "gui_helpers.h"
#include "platform/application.h"
#include "results/charts.h"

namespace {

// A phosphorus-doped silicon sample, each student's density drawn from two
// decades, with its n(T) from 20 K to 800 K.
Exercise PhosphorusExercise()
{
    Exercise exercise;
    exercise.title = "リンをドープした Si";
    exercise.materialCode = 1;
    exercise.donor = {"P", 45, 1e15, 1e17};
    exercise.columns = {ExerciseColumn::CarrierDensity};
    exercise.stepT = 20;
    exercise.noisePercent = 1;
    exercise.seed = 7;
    exercise.perStudent = true;
    // Each question is a kind, a tolerance in percent and an explanation; the 20 percent
    // tolerances leave room for later answers such as 46 for the level, or 1.1 times the sample's
    // donor density, to be judged right.
    exercise.questions = {{ExerciseQuestionKind::Type, 0, "電子が多数キャリア"},
                          {ExerciseQuestionKind::Level, 20, "凍結領域の傾きから"},
                          {ExerciseQuestionKind::Density, 20, ""}};
    exercise.checkKey[0] = 0x0123456789abcdef;
    exercise.checkKey[1] = 0xfedcba9876543210;
    return exercise;
}

// Members are built before SetUp, so the form already exists when SetUp shows it; they are
// destroyed in reverse order, so the form goes before the temporary folder it may have written
// into.
class ExerciseWindows : public testing::Test {
protected:
    void SetUp() override
    {
        form->show();
        // An ASSERT here stops the test before any dialog is driven when the form never gets
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Writes the bytes of `content` unchanged into the temporary folder and returns the path; a
    // failed open is recorded but the path is still returned, and the QFile closes at scope exit,
    // so the data is on disk before the caller reads it.
    QString WriteFile(const QString& name, const std::string& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(content));
        return path;
    }

    // 演習を作る with its dialog accepted as it is and the file dialog with
    // `path`; the text of a message it showed.
    QString MakeExercise(const QString& path)
    {
        // The file-dialog answer wraps the settings dialog because the file dialog opens only from
        // inside it. The message box wraps accept(), so `message` stays empty when no box appears,
        // as the success cases expect.
        QString message;
        AnswerModal<QFileDialog>(
            [&] {
                AnswerModal<ExerciseDialog>([&] { form->MakeExercise1->trigger(); },
                                            [&](ExerciseDialog& dialog) {
                                                message = AnswerMessageBox([&] { dialog.accept(); }, PressOk).text;
                                                // After a rejected setting the dialog is still open;
                                                // rejecting it ends its modal loop so the trigger
                                                // returns.
                                                if (dialog.isVisible())
                                                    dialog.reject();
                                            });
            },
            [&](QFileDialog& dialog) { Choose(dialog, path); });
        return message;
    }

    // 演習を開く with the file dialog accepted with `path` and the student
    // number, when asked, answered with `studentNumber`; the text of a
    // message it showed.
    QString OpenExercise(const QString& path, const QString& studentNumber)
    {
        // The message box wraps the trigger itself, so it catches either a fault in the file or a
        // rejected student number, whichever the form shows.
        QString message;
        AnswerModal<QFileDialog>(
            [&] {
                AnswerModal<QInputDialog>(
                    [&] { message = AnswerMessageBox([&] { form->OpenExercise1->trigger(); }, PressOk).text; },
                    [&](QInputDialog& dialog) {
                        dialog.setTextValue(studentNumber);
                        dialog.accept();
                    });
            },
            [&](QFileDialog& dialog) { Choose(dialog, path); });
        return message;
    }

    // Clicks `button` and answers the file dialog it opens with `path`.
    static void ClickChoosing(QPushButton* button, const QString& path)
    {
        AnswerModal<QFileDialog>([&] { button->click(); }, [&](QFileDialog& dialog) { Choose(dialog, path); });
    }

    // Answers map onto Fields by index, so `answers` must not be longer than Fields. A combo box
    // is chosen by item data equal to the answer; an answer matching no data gives findData -1,
    // leaving the box with no selection.
    static void Answer(AnswerPanel& panel, const std::vector<QString>& answers)
    {
        for (std::size_t question = 0; question < answers.size(); ++question) {
            if (auto* choice = qobject_cast<QComboBox*>(panel.Fields[question]))
                choice->setCurrentIndex(choice->findData(answers[question]));
            else
                static_cast<QLineEdit*>(panel.Fields[question])->setText(answers[question]);
        }
    }

    QTemporaryDir folder;
    // Unpaced is passed to the form as it stands.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

TEST_F(ExerciseWindows, MakingAnExerciseWritesAFileTheCoreReadsBack)
{
    ExerciseDialog& dialog = *form->ExerciseSettings();
    dialog.Title->setText(QStringLiteral("Ge の演習"));
    // Combo index 1 comes out of the file as material code 2, as checked below.
    dialog.Material->setCurrentIndex(1);
    dialog.Donor.Choice->setCurrentIndex(dialog.Donor.Choice->findText(QStringLiteral("As　ドナー　12.7 meV")));
    dialog.Donor.DensityLow->setText(QStringLiteral("1E15"));
    dialog.Donor.DensityHigh->setText(QStringLiteral("1e17"));
    // Choosing the specified-level entry must enable the level edit before a level can be typed.
    dialog.Acceptor.Choice->setCurrentIndex(dialog.Acceptor.Choice->findText(QStringLiteral("準位を指定")));
    EXPECT_TRUE(dialog.Acceptor.Level->isEnabled());
    dialog.Acceptor.Level->setText(QStringLiteral("11"));
    dialog.Acceptor.DensityLow->setText(QStringLiteral("1E13"));
    // Equal lower and upper densities are accepted, so the range may be a single value.
    dialog.Acceptor.DensityHigh->setText(QStringLiteral("1E13"));
    // Ticking column 1 appends Resistivity after CarrierDensity in the saved column list.
    dialog.Columns[1]->setChecked(true);
    dialog.Noise->setText(QStringLiteral("1.5"));
    dialog.Seed->setText(QStringLiteral("42"));
    dialog.PerStudent->setChecked(true);
    dialog.Questions[3].Asked->setChecked(true);
    dialog.Questions[1].Explanation->setText(QStringLiteral("凍結領域の傾き"));

    // The path is chosen without an extension; the file is read back under the same name with the
    // exercise extension added.
    EXPECT_EQ(MakeExercise(folder.filePath(QStringLiteral("ge"))), QString());
    const Exercise read = ReadExerciseFileAt(folder.filePath(QStringLiteral("ge.soremina-exercise")));
    EXPECT_EQ(read.title, "Ge の演習");
    EXPECT_EQ(read.materialCode, 2);
    EXPECT_EQ(read.donor.element, "As");
    EXPECT_EQ(read.donor.levelMeV, 12.7);
    EXPECT_EQ(read.donor.densityLow, 1e15);
    EXPECT_EQ(read.donor.densityHigh, 1e17);
    // A specified-level acceptor is saved with an empty element and the typed level of 11.
    EXPECT_EQ(read.acceptor.element, "");
    EXPECT_EQ(read.acceptor.levelMeV, 11);
    EXPECT_EQ(read.acceptor.densityLow, 1e13);
    EXPECT_EQ(read.columns, (std::vector{ExerciseColumn::CarrierDensity, ExerciseColumn::Resistivity}));
    EXPECT_EQ(read.noisePercent, 1.5);
    EXPECT_EQ(read.seed, 42u);
    EXPECT_TRUE(read.perStudent);
    ASSERT_EQ(read.questions.size(), 4u);
    EXPECT_EQ(read.questions[1].kind, ExerciseQuestionKind::Level);
    EXPECT_EQ(read.questions[1].tolerancePercent, DefaultTolerancePercent(ExerciseQuestionKind::Level));
    EXPECT_EQ(read.questions[1].explanation, "凍結領域の傾き");
    EXPECT_EQ(read.questions[3].kind, ExerciseQuestionKind::Dopant);

    // Every exercise its own check key: a summary of one is none of the other.
    EXPECT_EQ(MakeExercise(folder.filePath(QStringLiteral("again.soremina-exercise"))), QString());
    const Exercise again = ReadExerciseFileAt(folder.filePath(QStringLiteral("again.soremina-exercise")));
    // The same settings, made twice, must still give different check keys.
    EXPECT_TRUE(read.checkKey[0] != again.checkKey[0] || read.checkKey[1] != again.checkKey[1]);
    const std::vector<std::string> answers{"n", "12", "1E16", "As"};
    // A summary made for student 1 against the first file must fail against the second.
    EXPECT_FALSE(SummaryVerifies(again, ExerciseSummary(read, 1, answers)));
}

TEST_F(ExerciseWindows, BadSettingsAreNamedAndSaveNothing)
{
    ExerciseDialog& dialog = *form->ExerciseSettings();
    const QString path = folder.filePath(QStringLiteral("bad.soremina-exercise"));
    dialog.Donor.DensityHigh->setText(QStringLiteral("1E16x"));
    // Each bad field is named in the message together with its exact text, and the dialog stays
    // open for another try.
    EXPECT_EQ(MakeExercise(path), QStringLiteral("ドナー密度の上限：'1E16x' は浮動小数点数ではありません."));
    dialog.Donor.DensityHigh->setText(QStringLiteral("1E16"));
    dialog.Seed->setText(QStringLiteral("-1"));
    EXPECT_EQ(MakeExercise(path), QStringLiteral("乱数の種：'-1' は 0 以上の整数ではありません."));
    dialog.Seed->setText(QStringLiteral("1"));

    // No question: the core's word for it.
    for (const ExerciseQuestionRow& question : dialog.Questions)
        question.Asked->setChecked(false);
    Exercise unasked = PhosphorusExercise();
    unasked.questions.clear();
    std::string fault;
    try {
        // The expected text comes from the core's own validation of an exercise with no questions,
        // so the dialog has to surface the core's error rather than word one itself.
        ThrowIfExerciseInvalid(unasked);
    } catch (const EExercise& error) {
        fault = error.what();
    }
    ASSERT_FALSE(fault.empty());
    EXPECT_EQ(MakeExercise(path), ExceptionDisplayText(QString::fromStdString(fault)));
    // After three refused attempts, nothing has been written at the path.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExerciseWindows, TheStudentGetsTheDataAsAMeasuredSetAndThePanelChecksAnswers)
{
    const Exercise exercise = PhosphorusExercise();
    const QString path = WriteFile(QStringLiteral("si.soremina-exercise"), ExerciseFileText(exercise));
    // Switching to Ge first gives opening the exercise a visible change back to Si, and the donor
    // fields are recorded to show they are left alone.
    form->ComboBox1->setCurrentText(QStringLiteral(" Ge"));
    form->ComboBox1Change();
    const QString donorLevel = form->Edit1->text();
    const QString donorDensity = form->Edit2->text();

    // Full-width digits are read as the number 2024017, which matches the sample drawn below.
    EXPECT_EQ(OpenExercise(path, QStringLiteral("２０２４０１７")), QString());
    const ExerciseSample sample = SampleOf(exercise, 2024017);
    TChart& carrier = *form->Charts().Chart1;
    EXPECT_EQ(form->Charts().MeasuredCount(), 1);
    ASSERT_EQ(carrier.MarkerCurveCount(), 1);
    // The legend entry is the exercise title followed by " n", the carrier-density column.
    EXPECT_EQ(carrier.Legend().back().name, QStringLiteral("リンをドープした Si n"));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    // The material is set; the answers stay the student's to find.
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Si"));
    EXPECT_EQ(form->Edit10->text(), QStringLiteral("1.17"));
    EXPECT_EQ(form->Edit1->text(), donorLevel);
    EXPECT_EQ(form->Edit2->text(), donorDensity);

    AnswerPanel* panel = form->Answers();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->Fields.size(), 3u);
    // An answer 10 percent above the drawn donor density, in three significant digits, falls
    // inside the 20 percent tolerance; a density of 2e16, for example, would be answered as
    // 2.2e16.
    const QString density = QString::fromStdString(GeneralFloatText(sample.params.Nd * 1.1, 3));
    Answer(*panel, {QStringLiteral("n"), QStringLiteral("46"), density});
    EXPECT_EQ(panel->Answers(), (std::vector<std::string>{"n", "46", density.toStdString()}));
    panel->CheckButton->click();
    const std::vector<ExerciseVerdict> right = CheckAnswers(exercise, sample, panel->Answers());
    for (std::size_t question = 0; question < right.size(); ++question) {
        EXPECT_TRUE(right[question].correct) << question;
        // A panel verdict starts with the core's verdict text, and the explanation may follow on a
        // second line, as the first verdict shows.
        EXPECT_TRUE(panel->Verdicts[question]->text().startsWith(QString::fromStdString(right[question].text)));
    }
    EXPECT_EQ(panel->Verdicts[0]->text(), QStringLiteral("正解\n電子が多数キャリア"));

    // An empty third answer counts as unanswered rather than wrong; its verdict shows no
    // explanation line, while a wrong answer's does.
    Answer(*panel, {QStringLiteral("p"), QStringLiteral("70"), QString()});
    panel->CheckButton->click();
    const std::vector<ExerciseVerdict> wrong = CheckAnswers(exercise, sample, panel->Answers());
    EXPECT_FALSE(wrong[0].correct);
    EXPECT_FALSE(wrong[1].correct);
    EXPECT_FALSE(wrong[2].answered);
    EXPECT_EQ(panel->Verdicts[1]->text(), QString::fromStdString(wrong[1].text + "\n" + wrong[1].explanation));
    EXPECT_EQ(panel->Verdicts[2]->text(), QString::fromStdString(wrong[2].text));

    // The summary, copied, is the core's and verifies.
    panel->CopyButton->click();
    const QString copied = QGuiApplication::clipboard()->text();
    // The copied summary carries the student number typed into the input dialog, together with the
    // current answers.
    EXPECT_EQ(copied.toStdString(), ExerciseSummary(exercise, 2024017, panel->Answers()));
    EXPECT_TRUE(SummaryVerifies(exercise, copied.toStdString()));
}

TEST_F(ExerciseWindows, ABadFileOrStudentNumberIsNamedAndChangesNothing)
{
    const std::string good = ExerciseFileText(PhosphorusExercise());
    // Expected messages come from feeding the same text to the core reader and passing its error
    // through ExceptionDisplayText; an empty result would mean the reader accepted it, which the
    // check in the loop rules out.
    const auto faultOf = [](const std::string& text) {
        try {
            ReadExerciseFile(text);
        } catch (const EExercise& error) {
            return ExceptionDisplayText(QString::fromStdString(error.what()));
        }
        return QString();
    };
    struct Case {
        const char* name;
        std::string content;
        QString studentNumber;
        QString message;
    };
    std::string tampered = good;
    // Flipping one bit of the middle byte keeps the length but changes the content.
    tampered[tampered.size() / 2] ^= 1;
    const std::vector<Case> cases{
        {"damaged.soremina-exercise", "演習ではない\n", {}, faultOf("演習ではない\n")},
        {"truncated.soremina-exercise", good.substr(0, good.size() / 2), {}, faultOf(good.substr(0, good.size() / 2))},
        {"tampered.soremina-exercise", tampered, {}, faultOf(tampered)},
        {"good.soremina-exercise", good, QStringLiteral("A123"),
         QStringLiteral("学籍番号：'A123' は数字だけの番号ではありません.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.message.isEmpty());
        // Whether the file or only the student number is refused, the form keeps no measured set,
        // no answer panel and its starting Si material.
        EXPECT_EQ(OpenExercise(WriteFile(QString::fromUtf8(c.name), c.content), c.studentNumber), c.message);
        EXPECT_EQ(form->Charts().MeasuredCount(), 0);
        EXPECT_EQ(form->Answers(), nullptr);
        EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Si"));
    }
}

// The student saves the summary from the panel; the teacher reads it, or
// pastes one, beside the exercise file.
TEST_F(ExerciseWindows, TheTeacherSeesWhetherASummaryVerifies)
{
    const Exercise exercise = PhosphorusExercise();
    const QString exerciseFile = WriteFile(QStringLiteral("si.soremina-exercise"), ExerciseFileText(exercise));
    EXPECT_EQ(OpenExercise(exerciseFile, QStringLiteral("5")), QString());
    AnswerPanel& panel = *form->Answers();
    Answer(panel, {QStringLiteral("n"), QStringLiteral("45"), QStringLiteral("1E16")});
    // The summary is saved under a name without an extension and lands at summary.txt.
    ClickChoosing(panel.SaveButton, folder.filePath(QStringLiteral("summary")));
    const QString summaryFile = folder.filePath(QStringLiteral("summary.txt"));
    EXPECT_EQ(ReadSummaryFile(summaryFile), ExerciseSummary(exercise, 5, panel.Answers()));

    form->CheckSummary1->trigger();
    // The check dialog is looked up as a child of the form once the action has been triggered.
    auto* check = form->findChild<SummaryCheckDialog*>();
    ASSERT_NE(check, nullptr);
    // Until an exercise file is chosen, the verdict asks for one.
    EXPECT_EQ(check->Verdict->text(), QStringLiteral("演習ファイルを選んでください。"));
    ClickChoosing(check->ExerciseButton, exerciseFile);
    EXPECT_EQ(check->ExerciseName->text(), QStringLiteral("リンをドープした Si（si.soremina-exercise）"));
    ClickChoosing(check->SummaryButton, summaryFile);
    EXPECT_EQ(check->Verdict->text(), QStringLiteral("確認できました：この演習の要約で、書き換えられていません。"));

    // The edit changes only the density answer; the verdict below updates from the text change
    // alone, with no button pressed.
    const QString changed = check->Summary->toPlainText().replace(QStringLiteral("1E16"), QStringLiteral("2E16"));
    ASSERT_NE(changed, check->Summary->toPlainText());
    check->Summary->setPlainText(changed);
    EXPECT_EQ(check->Verdict->text(), QStringLiteral("確認できません：この演習の要約ではないか、書き換えられています。"));
    check->close();
}

}  // namespace
