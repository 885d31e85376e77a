/*
 * Builds the panel where a student answers an exercise: one row per question, with a field chosen
 * by the question's kind and a verdict label beside it, plus buttons to check, save and copy.
 * Answers() reads the fields in the order the rows were built, so its texts line up with
 * exercise.questions. CheckClick passes those answers and the sample to CheckAnswers and writes
 * each verdict into the label of the same row. SaveClick and CopyClick both go through Summary(),
 * which hands the same answers to ExerciseSummary. AskStudentNumber stands apart from the panel:
 * it only asks for the number and parses it with ReadStudentNumber.
 */
#include "dialogs/answer_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dopant_table.h"
#include "core/material_presets.h"
#include "files/exercise_file.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/file_dialog.h"

namespace {

// Every choice field opens with an item of empty text whose data is an empty QString, so an
// untouched field reads back as "" and counts as unanswered. Each later item shows its text and
// carries its answer as data, e.g. "n 型" shown with "n" stored.
QComboBox* ChoiceField(const std::vector<std::pair<QString, QString>>& choices)
{
    auto* field = new QComboBox;
    field->addItem({}, QString());
    for (const auto& [text, answer] : choices)
        field->addItem(text, answer);
    return field;
}

// The field a question is answered in: a choice of n and p, a choice of the
// material's dopants, or a number as the parameter fields take it.
QWidget* AnswerField(ExerciseQuestionKind kind, int materialCode)
{
    if (kind == ExerciseQuestionKind::Type)
        return ChoiceField({{QStringLiteral("n 型"), QStringLiteral("n")}, {QStringLiteral("p 型"), QStringLiteral("p")}});
    if (kind == ExerciseQuestionKind::Dopant) {
        std::vector<std::pair<QString, QString>> dopants;
        // The dopants come from the material name looked up by the exercise's material code. The
        // stored answer is the element, not the label shown.
        for (const Dopant* dopant : DopantsOf(DopantMaterialName(materialCode)))
            dopants.emplace_back(QString::fromStdString(DopantLabel(*dopant)), QString::fromUtf8(dopant->element));
        return ChoiceField(dopants);
    }
    // Every other kind gets a free-text line. Answers() relies on this and treats any field that
    // is not a combo box as a QLineEdit.
    return new QLineEdit;
}

QString TextOf(const ExerciseVerdict& verdict)
{
    QString text = QString::fromStdString(verdict.text);
    // The explanation goes on a second line only when the verdict has one.
    if (!verdict.explanation.empty())
        text += QLatin1Char('\n') + QString::fromStdString(verdict.explanation);
    return text;
}

QString ColourOf(const ExerciseVerdict& verdict)
{
    // An unanswered question is grey whatever `correct` holds. An answered one is dark green when
    // correct and firebrick when not.
    if (!verdict.answered)
        return QStringLiteral("color: gray");
    return verdict.correct ? QStringLiteral("color: darkgreen") : QStringLiteral("color: firebrick");
}

}  // namespace

AnswerPanel::AnswerPanel(const Exercise& exercise, std::uint64_t studentNumber, const ExerciseSample& sample,
                         QWidget* parent)
    : QDialog(parent),
      CheckButton(new QPushButton(QStringLiteral("答え合わせ"))),
      SaveButton(new QPushButton(QStringLiteral("要約を保存..."))),
      CopyButton(new QPushButton(QStringLiteral("要約をコピー"))),
      exercise_(exercise),
      studentNumber_(studentNumber),
      sample_(sample),
      summaryDialog_(std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Save,
                                                   QString::fromUtf8(SummaryFileFilter)))
{
    setWindowTitle(QStringLiteral("解答欄"));
    auto* layout = new QVBoxLayout(this);
    // The panel grows with the verdicts and explanations written into it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    QString heading = QString::fromStdString(exercise.title);
    // Only a per-student exercise shows the student number in the heading.
    if (exercise.perStudent)
        heading += QStringLiteral("　（学籍番号 %1）").arg(studentNumber);
    auto* title = new QLabel(heading);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    for (const ExerciseQuestion& question : exercise.questions) {
        // The row index is taken before the push, so Fields[i], Verdicts[i] and grid row i all
        // belong to question i.
        const int line = static_cast<int>(Fields.size());
        Fields.push_back(AnswerField(question.kind, exercise.materialCode));
        auto* verdict = new QLabel;
        Verdicts.push_back(verdict);
        grid->addWidget(new QLabel(QString::fromStdString(ExerciseQuestionText(question.kind))), line, 0);
        grid->addWidget(Fields.back(), line, 1);
        grid->addWidget(verdict, line, 2);
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckButton);
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(CopyButton);
    layout->addLayout(buttons);
    ConnectHandler(CheckButton, &QPushButton::clicked, this, &AnswerPanel::CheckClick);
    ConnectHandler(SaveButton, &QPushButton::clicked, this, &AnswerPanel::SaveClick);
    ConnectHandler(CopyButton, &QPushButton::clicked, this, &AnswerPanel::CopyClick);
}

AnswerPanel::~AnswerPanel() = default;

std::vector<std::string> AnswerPanel::Answers() const
{
    std::vector<std::string> answers;
    for (const QWidget* field : Fields) {
        // The combo box's data is the answer, not its visible text, e.g. "n" rather than "n 型".
        if (const auto* choice = qobject_cast<const QComboBox*>(field))
            answers.push_back(choice->currentData().toString().toStdString());
        else
            answers.push_back(static_cast<const QLineEdit*>(field)->text().toStdString());
    }
    return answers;
}

std::string AnswerPanel::Summary() const
{
    return ExerciseSummary(exercise_, studentNumber_, Answers());
}

void AnswerPanel::CheckClick()
{
    const std::vector<ExerciseVerdict> verdicts = CheckAnswers(exercise_, sample_, Answers());
    // Verdict i goes into the label of question i.
    for (std::size_t question = 0; question < verdicts.size(); ++question) {
        Verdicts[question]->setText(TextOf(verdicts[question]));
        Verdicts[question]->setStyleSheet(ColourOf(verdicts[question]));
    }
}

void AnswerPanel::SaveClick()
{
    // A cancelled file dialog writes nothing.
    if (!summaryDialog_->Execute())
        return;
    WriteSummaryFile(WithExtension(summaryDialog_->FileName, QStringLiteral(".txt")), Summary());
}

void AnswerPanel::CopyClick()
{
    SetClipboardUnicode(QString::fromStdString(Summary()));
}

std::optional<std::uint64_t> AskStudentNumber(QWidget* owner)
{
    // `given` stays false when the input dialog is cancelled, which gives nullopt. An empty text
    // that is confirmed still goes to ReadStudentNumber.
    bool given = false;
    const QString text =
        QInputDialog::getText(owner, QStringLiteral("学籍番号"),
                              QStringLiteral("学籍番号（数字）を入力してください。番号ごとに試料が変わります。"),
                              QLineEdit::Normal, {}, &given);
    if (!given)
        return std::nullopt;
    return ReadStudentNumber(text.toStdString());
}
