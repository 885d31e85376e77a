/*
 * Builds the teacher's exercise form and turns it into an Exercise. Each dopant row's combo box
 * holds either an index into dopantTable or one of two negative markers. ListDopants refills both
 * rows from the chosen material, keeping a marker choice but dropping a table dopant. Settings
 * reads every field and throws an Exception that begins with the faulty field's accessible name.
 * accept runs Settings, ThrowIfExerciseInvalid and GiveFreshCheckKey in turn inside RunHandler,
 * and keeps the result for Accepted() only when all three return.
 */
#include "dialogs/exercise_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <random>

#include "core/dopant_table.h"
#include "core/material_presets.h"
#include "core/number_text.h"
#include "platform/application.h"

namespace {

// What a dopant choice holds besides a place in the dopant table.
constexpr int ByLevel = -1;
// Both markers are negative, so they never collide with a table index, which is 0 or more.
// ListDopantChoices tells markers from dopants by this sign alone.
constexpr int NoDopant = -2;

// The order of this array is the order of the Questions rows. Settings maps row i back to its kind
// through QuestionKinds[i].
constexpr ExerciseQuestionKind QuestionKinds[] = {
    ExerciseQuestionKind::Type,    ExerciseQuestionKind::Level,   ExerciseQuestionKind::Density,
    ExerciseQuestionKind::Dopant,  ExerciseQuestionKind::BandGap, ExerciseQuestionKind::IntrinsicOnset,
};

// A field whose accessible name a fault in its text is reported by;
// `width` pixels wide, or as wide as its place with a width of 0.
QLineEdit* NamedField(const QString& text, const QString& name, int width = 90)
{
    auto* field = new QLineEdit(text);
    field->setAccessibleName(name);
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

double NumberIn(const QLineEdit* field)
{
    try {
        // FloatFromText's message is rethrown behind the field's accessible name and a full-width
        // colon, e.g. "最初の温度：" followed by the original text.
        return FloatFromText(field->text().toStdString());
    } catch (const Exception& error) {
        throw Exception(field->accessibleName().toStdString() + "：" + error.what());
    }
}

ExerciseDopant DopantOf(const ExerciseDopantRow& row)
{
    ExerciseDopant dopant;
    const int choice = row.Choice->currentData().toInt();
    // No dopant leaves a default ExerciseDopant and reads no field, so text in the disabled fields
    // can cause no error.
    if (choice == NoDopant)
        return dopant;
    if (choice == ByLevel) {
        dopant.levelMeV = NumberIn(row.Level);
    } else {
        dopant.element = dopantTable[choice].element;
        // A table dopant's level comes from the table's meV text, not from the level field. That
        // text goes through FloatFromText with no field name added.
        dopant.levelMeV = FloatFromText(dopantTable[choice].meV);
    }
    // The densities are read both for a table dopant and for a level of the teacher's own.
    dopant.densityLow = NumberIn(row.DensityLow);
    dopant.densityHigh = NumberIn(row.DensityHigh);
    return dopant;
}

// The level field is open for a level of the teacher's own, the densities
// for any dopant.
void EnableDopantFields(const ExerciseDopantRow& row)
{
    const int choice = row.Choice->currentData().toInt();
    row.Level->setEnabled(choice == ByLevel);
    row.DensityLow->setEnabled(choice != NoDopant);
    row.DensityHigh->setEnabled(choice != NoDopant);
}

// The material's dopants of `kind`, a level of the teacher's own and none;
// the choice of either of these two stays, a dopant gives way to the
// material's first.
void ListDopantChoices(const ExerciseDopantRow& row, const char* material, DopantKind kind)
{
    // The current data is saved before clear(), because clearing drops the current item and its
    // data.
    const QVariant kept = row.Choice->currentData();
    row.Choice->clear();
    for (const Dopant* dopant : DopantsOf(material))
        if (dopant->kind == kind)
            row.Choice->addItem(QString::fromStdString(DopantLabel(*dopant)), static_cast<int>(dopant - dopantTable));
    row.Choice->addItem(QStringLiteral("準位を指定"), ByLevel);
    row.Choice->addItem(QStringLiteral("なし"), NoDopant);
    // Only a marker is looked up again, since a table index kept from another material could name
    // a dopant of the wrong material. With nothing kept, an empty QVariant reads as 0, keptIndex
    // becomes -1 and index 0 is chosen. That is the material's first dopant of this kind, or 準位を指定
    // when the material has none.
    const int keptIndex = kept.toInt() < 0 ? row.Choice->findData(kept) : -1;
    row.Choice->setCurrentIndex(std::max(keptIndex, 0));
}

ExerciseDopantRow PlaceDopantRow(QGridLayout* grid, int line, const QString& name, const QString& density)
{
    // The level field is 60 pixels wide. Both density fields start with the same text, so a single
    // density is the default.
    const ExerciseDopantRow row{new QComboBox, NamedField({}, name + QStringLiteral("の準位"), 60),
                                NamedField(density, name + QStringLiteral("密度の下限")),
                                NamedField(density, name + QStringLiteral("密度の上限"))};
    grid->addWidget(new QLabel(name), line, 0);
    grid->addWidget(row.Choice, line, 1);
    grid->addWidget(row.Level, line, 2);
    grid->addWidget(row.DensityLow, line, 3);
    grid->addWidget(row.DensityHigh, line, 4);
    // The lambda copies `row`, which holds only widget pointers, so it stays usable after this
    // function returns. Every change of the choice, including those made by ListDopantChoices,
    // updates which fields are enabled.
    QObject::connect(row.Choice, &QComboBox::currentIndexChanged, row.Choice, [row] { EnableDopantFields(row); });
    return row;
}

QGroupBox* DopantGroup(ExerciseDopantRow& donor, ExerciseDopantRow& acceptor)
{
    auto* group = new QGroupBox(QStringLiteral("ドーパント"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("準位 (meV)")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("密度の下限 (cm^-3)")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("上限")), 0, 4);
    // The donor row starts at a density of 1E16 and the acceptor row at 1E14, each as both low and
    // high end.
    donor = PlaceDopantRow(grid, 1, QStringLiteral("ドナー"), QStringLiteral("1E16"));
    acceptor = PlaceDopantRow(grid, 2, QStringLiteral("アクセプタ"), QStringLiteral("1E14"));
    auto* note = new QLabel(QStringLiteral("学籍番号ごとの試料の密度は下限から上限までの間から選ばれます。"
                                           "下限と上限が同じなら一つの密度です。"));
    note->setWordWrap(true);
    grid->addWidget(note, 3, 0, 1, 5);
    return group;
}

// The check key: fresh for every exercise, from the system's entropy, so
// that no one can make a summary the teacher's program would take.
void GiveFreshCheckKey(Exercise& exercise)
{
    std::random_device entropy;
    std::string bytes;
    // Eight draws of an unsigned int are appended as their raw bytes, giving 8 × sizeof(unsigned)
    // bytes, which is 32 where unsigned is 4 bytes.
    for (int word = 0; word < 8; ++word) {
        const unsigned drawn = entropy();
        bytes.append(reinterpret_cast<const char*>(&drawn), sizeof drawn);
    }
    MakeFreshCheckKey(exercise, bytes);
}

}  // namespace

ExerciseDialog::ExerciseDialog(QWidget* parent)
    : QDialog(parent),
      Title(NamedField(QStringLiteral("ドーピングを求める"), QStringLiteral("題名"), 0)),
      Material(new QComboBox),
      Columns{new QCheckBox(QStringLiteral("キャリア濃度")), new QCheckBox(QStringLiteral("抵抗率")),
              new QCheckBox(QStringLiteral("ホール係数"))},
      FirstT(NamedField(QStringLiteral("20"), QStringLiteral("最初の温度"), 50)),
      LastT(NamedField(QStringLiteral("800"), QStringLiteral("最後の温度"), 50)),
      StepT(NamedField(QStringLiteral("10"), QStringLiteral("温度の刻み"), 50)),
      Noise(NamedField(QStringLiteral("2"), QStringLiteral("ノイズ"), 50)),
      Seed(NamedField(QString::number(std::random_device{}() % 1000000), QStringLiteral("乱数の種"), 70)),
      PerStudent(new QCheckBox(QStringLiteral("学籍番号で試料を変える")))
{
    setWindowTitle(QStringLiteral("演習を作る"));
    for (const MaterialPreset& preset : materialPresets)
        Material->addItem(QString::fromUtf8(preset.comboText + 1), preset.materialCode);
    // The signal is connected only after the items are added, so filling the box does not call
    // ListDopants before the dopant rows exist.
    connect(Material, &QComboBox::currentIndexChanged, this, &ExerciseDialog::ListDopants);

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("題名"), Title);
    head->addRow(QStringLiteral("半導体"), Material);
    QGroupBox* dopants = DopantGroup(Donor, Acceptor);
    // This must come after DopantGroup has set Donor and Acceptor, because ListDopants writes into
    // their combo boxes.
    ListDopants();
    // The acceptor starts at なし, so a new exercise has a donor only.
    Acceptor.Choice->setCurrentIndex(Acceptor.Choice->findData(NoDopant));

    auto* data = new QGroupBox(QStringLiteral("学生に渡すデータ"));
    auto* dataLines = new QVBoxLayout(data);
    auto* columns = new QHBoxLayout;
    for (QCheckBox* column : Columns)
        columns->addWidget(column);
    columns->addStretch();
    // A new exercise hands out the first column, carrier concentration, by default.
    Columns[0]->setChecked(true);
    auto* temperatures = new QHBoxLayout;
    for (QWidget* part : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("温度")), FirstT,
                                                         new QLabel(QStringLiteral("K から")), LastT,
                                                         new QLabel(QStringLiteral("K まで")), StepT,
                                                         new QLabel(QStringLiteral("K おき"))})
        temperatures->addWidget(part);
    temperatures->addStretch();
    auto* scatter = new QHBoxLayout;
    for (QWidget* part : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("ノイズ")), Noise,
                                                         new QLabel(QStringLiteral("%　乱数の種")), Seed})
        scatter->addWidget(part);
    scatter->addStretch();
    dataLines->addLayout(columns);
    dataLines->addLayout(temperatures);
    dataLines->addLayout(scatter);
    dataLines->addWidget(PerStudent);

    auto* questions = new QGroupBox(QStringLiteral("設問"));
    auto* questionGrid = new QGridLayout(questions);
    questionGrid->addWidget(new QLabel(QStringLiteral("許容 (±%)")), 0, 1);
    questionGrid->addWidget(new QLabel(QStringLiteral("答えの後に見せる解説")), 0, 2);
    for (ExerciseQuestionKind kind : QuestionKinds) {
        const QString text = QString::fromStdString(ExerciseQuestionText(kind));
        // The type is right or wrong: no tolerance.
        const QString tolerance = kind == ExerciseQuestionKind::Type
                                      ? QString()
                                      : QString::fromStdString(GeneralFloatText(DefaultTolerancePercent(kind)));
        const ExerciseQuestionRow row{new QCheckBox(text),
                                      NamedField(tolerance, QStringLiteral("「%1」の許容").arg(text), 50),
                                      NamedField({}, QStringLiteral("「%1」の解説").arg(text), 0)};
        row.Tolerance->setEnabled(kind != ExerciseQuestionKind::Type);
        // The type, level and density questions are asked by default.
        row.Asked->setChecked(kind == ExerciseQuestionKind::Type || kind == ExerciseQuestionKind::Level ||
                              kind == ExerciseQuestionKind::Density);
        // Row 0 holds the headings, so question i goes on grid row i + 1.
        const int line = static_cast<int>(Questions.size()) + 1;
        questionGrid->addWidget(row.Asked, line, 0);
        questionGrid->addWidget(row.Tolerance, line, 1);
        questionGrid->addWidget(row.Explanation, line, 2);
        row.Explanation->setMinimumWidth(280);
        Questions.push_back(row);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("保存..."));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExerciseDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dopants);
    layout->addWidget(data);
    layout->addWidget(questions);
    layout->addWidget(buttons);
}

void ExerciseDialog::ListDopants()
{
    // The combo box's position indexes materialPresets, which holds because the box was filled
    // from that array in order. DopantsOf gets the full combo text.
    const char* material = materialPresets[Material->currentIndex()].comboText;
    ListDopantChoices(Donor, material, DopantKind::Donor);
    ListDopantChoices(Acceptor, material, DopantKind::Acceptor);
}

Exercise ExerciseDialog::Settings() const
{
    Exercise exercise;
    exercise.title = Title->text().toStdString();
    exercise.materialCode = Material->currentData().toInt();
    exercise.donor = DopantOf(Donor);
    exercise.acceptor = DopantOf(Acceptor);
    // The checkbox at position i maps to ExerciseColumn value i.
    for (std::size_t column = 0; column < Columns.size(); ++column)
        if (Columns[column]->isChecked())
            exercise.columns.push_back(static_cast<ExerciseColumn>(column));
    exercise.firstT = NumberIn(FirstT);
    exercise.lastT = NumberIn(LastT);
    exercise.stepT = NumberIn(StepT);
    exercise.noisePercent = NumberIn(Noise);
    // The seed is read by ReadExerciseSeed, without the field-name prefix that NumberIn adds.
    exercise.seed = ReadExerciseSeed(Seed->text().toStdString());
    exercise.perStudent = PerStudent->isChecked();
    for (std::size_t question = 0; question < Questions.size(); ++question) {
        const ExerciseQuestionRow& row = Questions[question];
        if (!row.Asked->isChecked())
            continue;
        const ExerciseQuestionKind kind = QuestionKinds[question];
        // The type question stores a tolerance of 0 and never reads its field, which is empty and
        // disabled.
        exercise.questions.push_back({kind, kind == ExerciseQuestionKind::Type ? 0 : NumberIn(row.Tolerance),
                                      row.Explanation->text().toStdString()});
    }
    return exercise;
}

void ExerciseDialog::accept()
{
    RunHandler([this] {
        // Settings and the validity check come before the key, so a refused exercise draws no
        // entropy. accepted_ changes only when every step returned, so Accepted() keeps the last
        // good exercise. It is set before QDialog::accept, so the exercise is ready when the
        // dialog reports acceptance.
        Exercise exercise = Settings();
        ThrowIfExerciseInvalid(exercise);
        GiveFreshCheckKey(exercise);
        accepted_ = std::move(exercise);
        QDialog::accept();
    });
}
