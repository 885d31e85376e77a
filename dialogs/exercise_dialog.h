#pragma once
// The dialog in which a teacher sets an exercise: its title, the material,
// the donor and the acceptor, each by name or by level, with one density or
// the range each student's is drawn from, the data the students get, and
// the questions with their tolerances and explanations.

#include <QDialog>

#include <array>
#include <vector>

#include "core/exercise.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// A dopant's settings: a dopant of the material's table, a level of the
// teacher's own or none; its level; the ends of its density range.
struct ExerciseDopantRow {
    QComboBox* Choice;
    QLineEdit* Level;  // meV, open for a level of the teacher's own
    QLineEdit* DensityLow;
    QLineEdit* DensityHigh;
};

struct ExerciseQuestionRow {
    QCheckBox* Asked;
    QLineEdit* Tolerance;  // %, closed for the type
    QLineEdit* Explanation;
};

class ExerciseDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExerciseDialog(QWidget* parent);

    // Closes with the settings when they make an exercise, which gets a
    // check key of its own; otherwise shows the first fault and stays open.
    void accept() override;
    // The exercise last accepted.
    const Exercise& Accepted() const { return accepted_; }

    QLineEdit* Title;
    QComboBox* Material;
    ExerciseDopantRow Donor;
    ExerciseDopantRow Acceptor;
    std::array<QCheckBox*, 3> Columns;  // in the order of ExerciseColumn
    QLineEdit* FirstT;
    QLineEdit* LastT;
    QLineEdit* StepT;
    QLineEdit* Noise;
    QLineEdit* Seed;
    QCheckBox* PerStudent;
    std::vector<ExerciseQuestionRow> Questions;  // in the order of ExerciseQuestionKind

private:
    // Lists the material's dopants in both choices.
    void ListDopants();
    // Throws Exception naming the field whose text is no number.
    Exercise Settings() const;

    Exercise accepted_;
};
