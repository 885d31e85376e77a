/*
 * Adds three exercise commands to the File menu, grouped between two separators just before Close.
 * It creates the exercise dialog and its save and open file dialogs once. Making an exercise
 * writes what the dialog accepted. Opening one reads the file and asks for a student number when
 * the exercise is per student. It then loads that student's sample as a measured set, sets the
 * material, and shows a single answer panel.
 */
#include "app/main_form.h"

// ファイル's commands of exercises: the teacher sets one and saves it, the
// student opens it, gets its data as a measured set on the charts and
// answers in a panel beside the main window, and the teacher checks the
// summary a student hands in.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

#include "core/material_presets.h"
#include "dialogs/answer_panel.h"
#include "dialogs/exercise_dialog.h"
#include "dialogs/summary_check_dialog.h"
#include "files/exercise_file.h"
#include "platform/application.h"
#include "platform/file_dialog.h"
#include "results/charts.h"

void TForm1::CreateExerciseCommands()
{
    // The first separator sits before Close, and each command is inserted before Close in turn, so
    // the three end up in order between two separators.
    File1->insertSeparator(Close1);
    const auto addCommand = [this](const char* caption, void (TForm1::*handler)()) {
        auto* command = new QAction(QString::fromUtf8(caption), File1);
        File1->insertAction(Close1, command);
        ConnectHandler(command, &QAction::triggered, this, handler);
        return command;
    };
    MakeExercise1 = addCommand("演習を作る(&E)...", &TForm1::MakeExercise1Click);
    OpenExercise1 = addCommand("演習を開く(&L)...", &TForm1::OpenExercise1Click);
    CheckSummary1 = addCommand("演習の要約を確かめる(&V)...", &TForm1::CheckSummary1Click);
    File1->insertSeparator(Close1);

    exerciseDialog_ = new ExerciseDialog(this);
    const QString filter = QString::fromUtf8(ExerciseFileFilter);
    exerciseSaveDialog_ = std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Save, filter);
    exerciseOpenDialog_ = std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Open, filter);
    SaveDialog4 = exerciseSaveDialog_.get();
    OpenDialog3 = exerciseOpenDialog_.get();
}

AnswerPanel* TForm1::Answers() const
{
    return static_cast<AnswerPanel*>(answerPanel_.data());
}

void TForm1::MakeExercise1Click()
{
    if (exerciseDialog_->exec() != QDialog::Accepted || !SaveDialog4->Execute())
        return;
    WriteExerciseFile(WithExtension(SaveDialog4->FileName, QString::fromUtf8(ExerciseFileExtension)),
                      exerciseDialog_->Accepted());
}

void TForm1::OpenExercise1Click()
{
    if (!OpenDialog3->Execute())
        return;
    const Exercise exercise = ReadExerciseFileAt(OpenDialog3->FileName);
    // Zero is passed to SampleOf when the exercise is not per student.
    std::uint64_t studentNumber = 0;
    if (exercise.perStudent) {
        const std::optional<std::uint64_t> asked = AskStudentNumber(this);
        // Cancelling the student-number question opens nothing.
        if (!asked)
            return;
        studentNumber = *asked;
    }
    ShowExercise(exercise, studentNumber);
}

void TForm1::ShowExercise(const Exercise& exercise, std::uint64_t studentNumber)
{
    const ExerciseSample sample = SampleOf(exercise, studentNumber);
    // The material is the student's to know; the dopants are what is asked.
    for (const MaterialPreset& preset : materialPresets)
        if (preset.materialCode == exercise.materialCode) {
            ComboBox1->setCurrentText(QString::fromUtf8(preset.comboText));
            // Calling ComboBox1Change directly fills the material's fields and caption from the
            // preset.
            ComboBox1Change();
        }
    charts_->AddMeasured(QString::fromStdString(exercise.title), sample.data);
    EnableChartCommands();
    // The measured data goes on the chart of the first tab, so that tab is brought forward.
    PageControl1->setCurrentWidget(TabSheet1);
    // An earlier panel is deleted before the new one is made, so only one panel shows at a time.
    delete answerPanel_;
    answerPanel_ = new AnswerPanel(exercise, studentNumber, sample, this);
    answerPanel_->show();
}

// Each click opens a new dialog owned by the form.
void TForm1::CheckSummary1Click()
{
    (new SummaryCheckDialog(this))->show();
}
