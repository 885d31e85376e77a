#pragma once
// The dialog in which a teacher checks a student's summary: the exercise
// file chosen, the summary pasted or read from its file, and whether its
// check code shows it as that exercise gave it, unchanged.

#include <QDialog>

#include <memory>
#include <optional>

#include "core/exercise.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFileDialog;

class SummaryCheckDialog : public QDialog {
    Q_OBJECT

public:
    explicit SummaryCheckDialog(QWidget* parent);
    ~SummaryCheckDialog() override;

    void ChooseExerciseClick();
    void ReadSummaryClick();

    QLabel* ExerciseName;
    QPushButton* ExerciseButton;
    QPlainTextEdit* Summary;
    QPushButton* SummaryButton;
    QLabel* Verdict;  // follows every change of the exercise or the summary

private:
    void ShowVerdict();

    std::optional<Exercise> exercise_;
    std::unique_ptr<TFileDialog> exerciseDialog_;
    std::unique_ptr<TFileDialog> summaryDialog_;
};
