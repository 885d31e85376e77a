#pragma once
// The panel in which a student answers an exercise while working on its
// data in the main window: a field per question, 答え合わせ, which says
// 正解 or 不正解 with the tolerance and the teacher's explanation, and the
// summary for the teacher, saved as a file or copied.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exercise.h"

class QLabel;
class QPushButton;
class TFileDialog;

class AnswerPanel : public QDialog {
    Q_OBJECT

public:
    // A panel for the student `studentNumber` (0 where the exercise is not
    // per student), whose data are `sample`'s.
    AnswerPanel(const Exercise& exercise, std::uint64_t studentNumber, const ExerciseSample& sample, QWidget* parent);
    ~AnswerPanel() override;

    // One text per question as typed or chosen, "" where unanswered.
    std::vector<std::string> Answers() const;

    void CheckClick();
    // The summary into a text file, ".txt" appended to a name without it.
    void SaveClick();
    void CopyClick();

    std::vector<QWidget*> Fields;   // a QComboBox for the type and the dopant, else a QLineEdit
    std::vector<QLabel*> Verdicts;  // empty until checked
    QPushButton* CheckButton;
    QPushButton* SaveButton;
    QPushButton* CopyButton;

private:
    std::string Summary() const;

    Exercise exercise_;
    std::uint64_t studentNumber_;
    ExerciseSample sample_;
    std::unique_ptr<TFileDialog> summaryDialog_;
};

// Asks for the student number that picks the student's sample; none when
// the student cancels. Throws Exception when the text is no number of
// digits (full-width ones taken).
std::optional<std::uint64_t> AskStudentNumber(QWidget* owner);
