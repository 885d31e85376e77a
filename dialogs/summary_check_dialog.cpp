/*
 * Keeps an exercise read from a file, possibly none, and a summary text, and recomputes the
 * verdict label whenever either changes. Choosing an exercise calls ShowVerdict directly. Reading
 * a summary file only sets the text and leaves the update to textChanged, as typing or pasting
 * does. The verdict checks, in order, whether an exercise is loaded, whether a summary is there,
 * and what SummaryVerifies says. The dialog deletes itself on close.
 */
#include "dialogs/summary_check_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/exercise_file.h"
#include "platform/application.h"
#include "platform/file_dialog.h"

SummaryCheckDialog::SummaryCheckDialog(QWidget* parent)
    : QDialog(parent),
      ExerciseName(new QLabel(QStringLiteral("（未選択）"))),
      ExerciseButton(new QPushButton(QStringLiteral("演習ファイルを選ぶ..."))),
      Summary(new QPlainTextEdit),
      SummaryButton(new QPushButton(QStringLiteral("要約ファイルを読む..."))),
      Verdict(new QLabel),
      exerciseDialog_(std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Open,
                                                    QString::fromUtf8(ExerciseFileFilter))),
      summaryDialog_(std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Open,
                                                   QString::fromUtf8(SummaryFileFilter)))
{
    setWindowTitle(QStringLiteral("演習の要約を確かめる"));
    setAttribute(Qt::WA_DeleteOnClose);
    Summary->setPlaceholderText(QStringLiteral("学生の要約をここに貼り付けるか、ファイルから読んでください。"));
    Verdict->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("演習")), 0, 0);
    grid->addWidget(ExerciseName, 0, 1);
    grid->addWidget(ExerciseButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("要約")), 1, 0, Qt::AlignTop);
    grid->addWidget(Summary, 1, 1);
    grid->addWidget(SummaryButton, 1, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Verdict);
    layout->addWidget(close);

    ConnectHandler(ExerciseButton, &QPushButton::clicked, this, &SummaryCheckDialog::ChooseExerciseClick);
    ConnectHandler(SummaryButton, &QPushButton::clicked, this, &SummaryCheckDialog::ReadSummaryClick);
    connect(Summary, &QPlainTextEdit::textChanged, this, &SummaryCheckDialog::ShowVerdict);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called once here so the label opens by asking for an exercise file.
    ShowVerdict();
    resize(560, 420);
}

SummaryCheckDialog::~SummaryCheckDialog() = default;

void SummaryCheckDialog::ChooseExerciseClick()
{
    // Cancelling the file dialog leaves the current exercise in place.
    if (!exerciseDialog_->Execute())
        return;
    // If reading throws, exercise_ and the name label keep their earlier values, because the
    // assignment never happens.
    exercise_ = ReadExerciseFileAt(exerciseDialog_->FileName);
    ExerciseName->setText(QStringLiteral("%1（%2）")
                              .arg(QString::fromStdString(exercise_->title), QFileInfo(exerciseDialog_->FileName).fileName()));
    ShowVerdict();
}

void SummaryCheckDialog::ReadSummaryClick()
{
    // Setting the text emits textChanged, which runs ShowVerdict. A cancelled dialog leaves the
    // text as it was.
    if (summaryDialog_->Execute())
        Summary->setPlainText(QString::fromStdString(ReadSummaryFile(summaryDialog_->FileName)));
}

void SummaryCheckDialog::ShowVerdict()
{
    // A summary is judged only once an exercise is loaded, and an empty text is asked for rather
    // than judged. Every edit of the text runs SummaryVerifies again on the whole text.
    if (!exercise_)
        Verdict->setText(QStringLiteral("演習ファイルを選んでください。"));
    else if (Summary->toPlainText().isEmpty())
        Verdict->setText(QStringLiteral("要約を貼り付けるか、要約ファイルを読んでください。"));
    else if (SummaryVerifies(*exercise_, Summary->toPlainText().toStdString()))
        Verdict->setText(QStringLiteral("確認できました：この演習の要約で、書き換えられていません。"));
    else
        Verdict->setText(QStringLiteral("確認できません：この演習の要約ではないか、書き換えられています。"));
}
