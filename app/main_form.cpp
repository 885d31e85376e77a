#include "app/main_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <optional>

#include "controls/controls.h"
#include "controls/frame_interval.h"
#include "core/material_presets.h"
#include "core/carrier_titles.h"
#include "core/kept_run_name.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/dopant_dialog.h"
#include "files/parameter_file.h"
#include "files/spreadsheet_export.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/cp932.h"
#include "platform/file_dialog.h"
#include "chart/chart.h"
#include "results/charts.h"
#include "results/energy_page.h"
#include "results/transport_charts.h"
#include "results/number_qtext.h"
#include "results/parameter_log.h"
#include "results/report.h"

TForm1* Form1 = nullptr;

namespace {

// The character a key press types, as the code-page-932 byte it would be:
// Ctrl with a letter types its control code, a double-byte character is
// judged by its lead byte. Keys that type nothing give none.
std::optional<char> TypedByte(const QKeyEvent& press)
{
    if ((press.modifiers() & Qt::ControlModifier) && press.key() >= Qt::Key_A && press.key() <= Qt::Key_Z)
        return static_cast<char>(press.key() - Qt::Key_A + 1);
    const QByteArray bytes = ToCp932(press.text());
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes.front();
}

// Column 0 of rows 0 to 11 as an open fills it: row 0 the number held before
// the open, rows 1 to 11 the file's first eleven, in texts a run reads back.
QStringList LoadedColumn(double before, const std::vector<double>& numbers)
{
    const auto text = [](double number) { return QString::fromStdString(ReadableFloatText(number)); };
    QStringList column{text(before)};
    for (int field = 0; field < ParameterFieldCount; ++field)
        column << text(numbers[field]);
    return column;
}

// Let through control codes, the blank and every byte from 0x80 (all below
// 0x21 as signed bytes), the digits and the full stop; discard the rest.
void FilterNumericKey(char& key)
{
    if (static_cast<signed char>(key) < 0x21)
        return;
    if ((key >= '0' && key <= '9') || key == '.')
        return;
    key = '\0';
}

}  // namespace

QString TForm1::StatusText() const
{
    return statusPanel_->text();
}

void TForm1::SetStatusText(const QString& text)
{
    statusPanel_->setText(text);
}

std::array<QLineEdit*, ParameterFieldCount> TForm1::ParameterFields() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
}

ParameterTexts TForm1::FieldTexts() const
{
    const auto fields = ParameterFields();
    ParameterTexts texts;
    for (int field = 0; field < ParameterFieldCount; ++field)
        texts[field] = fields[field]->text().toStdString();
    return texts;
}

void TForm1::Button2Click()
{
    if (runControl_->State() != RunState::Idle)
        return;
    // The fields hold the material last chosen; a name that is none is
    // pointed out rather than run as that material.
    const std::string material = ComboBox1->currentText().toStdString();
    if (!FindMaterialPreset(material)) {
        ShowMessage(QString::fromStdString(UnknownMaterialMessage(material)));
        return;
    }
    StartRun();
}

void TForm1::StartRun()
{
    for (QLineEdit* dopantField : {Edit1, Edit2, Edit3, Edit4})
        if (dopantField->text().isEmpty())
            SetFieldText(dopantField, IntegerNumberText(0));
    RunParameters run = ReadRunParameters(FieldTexts());
    run.neutralityModel = ChosenModel();
    LastRunDoping = {run.model.Nd, run.model.Na};
    PublishParameterBlock(*StringGrid1, *Memo1, run);
    charts_->Clear(QString::fromStdString(KeptRunName(run.texts[MaterialCodeField], run.model.Nd, run.model.Na) +
                                          ModelTag(run.neutralityModel)));
    charts_->ShowModel(run.neutralityModel);
    StartExplanation(run.model, run.neutralityModel);
    transport_->Start(run.model, run.texts[MaterialCodeField]);
    energyPage_->SetTransportMaterial(TransportMaterialOf(run.texts[MaterialCodeField]));
    SetStatusText(QStringLiteral("描画中・・・"));
    runControl_->Start(run.model, run.neutralityModel, FrameInterval(*this));
}

NeutralityModel TForm1::ChosenModel() const
{
    if (ExactBoltzmann1->isChecked())
        return NeutralityModel::ExactBoltzmann;
    if (ExactFermiDirac1->isChecked())
        return NeutralityModel::ExactFermiDirac;
    return NeutralityModel::StandardSearch;
}

void TForm1::Button3Click()
{
    runControl_->Pause();
}

void TForm1::Button5Click()
{
    runControl_->Resume();
}

void TForm1::FormActivate()
{
    if (runControl_->State() == RunState::Idle)
        ShowRunButton(RunState::Idle);
}

void TForm1::ShowRunButton(RunState state)
{
    QPushButton* shown = state == RunState::Idle ? Button2 : state == RunState::Running ? Button3 : Button5;
    bool hadFocus = false;
    for (QPushButton* button : {Button2, Button3, Button5}) {
        if (button == shown)
            continue;
        hadFocus = hadFocus || focusWidget() == button;
        button->hide();
    }
    shown->show();
    if (hadFocus)
        shown->setFocus();
}

void TForm1::ShowPoint(int ordinal, const SweepPoint& point)
{
    PublishSweepPoint(*StringGrid1, *Memo1, ordinal, point);
    charts_->AddPoint(point);
}

void TForm1::ShowEnd(const ModelParameters& params)
{
    charts_->Chart1->SetTitle(QString::fromUtf8(CarrierTitlesFor(true, true, DopingTypeOf(params.Nd, params.Na)).chart));
    SetStatusText(QStringLiteral("終了しました"));
}

void TForm1::ComboBox1Change()
{
    // Text that names no material leaves the caption naming the material
    // whose values the fields hold.
    if (const MaterialPreset* preset = FindMaterialPreset(ComboBox1->currentText().toStdString())) {
        GroupBox1->setTitle(QString::fromUtf8(preset->comboText) + QStringLiteral("の性質"));
        SetFieldText(Edit10, NumberText(preset->Eg0));
        SetFieldText(Edit11, NumberText(preset->alpha));
        SetFieldText(Edit12, IntegerNumberText(preset->beta));
        SetFieldText(Edit7, NumberText(preset->me));
        SetFieldText(Edit8, NumberText(preset->mh));
        SetFieldText(Edit9, IntegerNumberText(preset->Mc));
        SetFieldText(Edit13, IntegerNumberText(preset->materialCode));
    }
    CheckBox1->setEnabled(true);
}

void TForm1::CheckBox1Click()
{
    const bool details = CheckBox1->isChecked();
    GroupBox1->setVisible(details);
    Panel2->setVisible(!details);
}

void TForm1::CheckBox3Click()
{
    charts_->Series1->SetPenStyle(CheckBox3->isChecked() ? PenStyle::Solid : PenStyle::Clear);
    RetitleCarrierChart();
}

void TForm1::CheckBox4Click()
{
    charts_->Series4->SetPenStyle(CheckBox4->isChecked() ? PenStyle::Solid : PenStyle::Clear);
    RetitleCarrierChart();
}

void TForm1::RetitleCarrierChart()
{
    const CarrierTitles titles = CarrierTitlesFor(CheckBox3->isChecked(), CheckBox4->isChecked(),
                                                  DopingTypeOf(LastRunDoping.Nd, LastRunDoping.Na));
    charts_->Chart1->SetAxisTitle(ChartAxis::Left, QString::fromUtf8(titles.leftAxis));
    charts_->Chart1->SetTitle(QString::fromUtf8(titles.chart));
}

void TForm1::PageControl2Change()
{
    if (PageControl2->currentWidget() == TabSheet4)
        Panel2->hide();
    else if (!CheckBox1->isChecked())
        Panel2->show();
}

void TForm1::N5Click()
{
    SetFieldText(Edit1, IntegerNumberText(39));
    SetFieldText(Edit2, NumberText(1e16));
    SetFieldText(Edit3, IntegerNumberText(45));
    SetFieldText(Edit4, NumberText(1e10));
}

// The dialog lists the dopants of the material in ComboBox1 (all of them when
// it names none); the one chosen fills ΔEd or ΔEa with its level in meV.
void TForm1::ChooseDopant1Click()
{
    auto* dialog = new DopantDialog(ComboBox1->currentText(), this);
    connect(dialog, &DopantDialog::DopantChosen, this, [this](const Dopant& dopant) {
        SetFieldText(dopant.kind == DopantKind::Donor ? Edit1 : Edit3, QString::fromUtf8(dopant.meV));
    });
    dialog->open();
}

void TForm1::Close1Click()
{
    close();
}

void TForm1::About1Click()
{
    Form2->show();
}

void TForm1::Tutorial1Click()
{
    Form3->show();
}

void TForm1::Save1Click()
{
    if (!SaveDialog1->Execute())
        return;
    LastFileName = SaveDialog1->FileName;
    SaveKind = SaveDialog1->FilterIndex;
    if (SaveKind == 1)
        SaveText();
    else if (SaveKind == 2)
        ExportSheet(QStringLiteral(".xls"));
    else if (SaveKind == 3)
        ExportSheet(QStringLiteral(".csv"));
}

void TForm1::SaveText()
{
    // The extension is appended always, also to a name that has one.
    WriteParameterFile(LastFileName + QStringLiteral(".txt"), Memo1->Lines());
}

void TForm1::ExportSheet(const QString& extension)
{
    ExportText = ExportGridText(*StringGrid1);
    SetClipboardText(ExportText);
    OleApp = CreateOleObject(QStringLiteral("Excel.Application"));
    OleBooks = OleApp.Get(QStringLiteral("Workbooks"));
    OleBooks.Exec(QStringLiteral("Add"));
    OleSheet = OleApp.Get(QStringLiteral("ActiveSheet"));
    OleSheet.Exec(QStringLiteral("Paste"));
    // The extension is appended always, also to a name that has one.
    OleSheet.Exec(QStringLiteral("SaveAs"), {LastFileName + extension});
    OleApp.Exec(QStringLiteral("Quit"));
}

void TForm1::Open1Click()
{
    if (!OpenDialog1->Execute())
        return;
    const std::optional<std::vector<double>> numbers = ReadOpenedFile();
    if (!numbers)
        return;
    const QStringList column = LoadedColumn(LoadedNumber, *numbers);
    ShowLoadedNumbers(column, numbers->back());
    ShowLoadedMaterial();
    // Two runs never publish at once: the one in progress ends first.
    runControl_->Stop();
    StartRun();
}

std::optional<std::vector<double>> TForm1::ReadOpenedFile() const
{
    try {
        return ReadParameterNumbers(OpenDialog1->FileName);
    } catch (const EFOpenError&) {
        ShowMessage(QStringLiteral("ファイルを開けません"));
        return std::nullopt;
    }
}

void TForm1::ShowLoadedNumbers(const QStringList& column, double last)
{
    for (int row = 0; row < column.size(); ++row)
        SetCellText(*StringGrid1, 0, row, column[row]);
    LoadedNumber = last;
    const auto fields = ParameterFields();
    for (int field = 0; field < ParameterFieldCount; ++field)
        SetFieldText(fields[field], CellText(*StringGrid1, 0, field + 1));
}

void TForm1::ShowLoadedMaterial()
{
    // The combo box shows the material; its presets are not applied.
    const QString code = Edit13->text();
    for (const MaterialPreset& preset : materialPresets)
        if (code == IntegerNumberText(preset.materialCode))
            ComboBox1->setCurrentText(QString::fromUtf8(preset.comboText));
}

void TForm1::Edit1KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit3KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit7KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit8KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit9KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit10KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit11KeyPress(char& Key) { FilterNumericKey(Key); }
void TForm1::Edit12KeyPress(char& Key) { FilterNumericKey(Key); }

bool TForm1::FormCloseQuery()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("終了してもよろしいですか？"),
                         QMessageBox::NoButton, this);
    QPushButton* ok = question.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = question.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    question.setDefaultButton(ok);
    question.setEscapeButton(cancel);  // also the box's own close box
    question.exec();
    return question.clickedButton() == ok;
}

bool TForm1::event(QEvent* event)
{
    // Being shown counts as an activation too: without a window manager
    // that activates it, the window would keep its design state.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        FormActivate();
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        for (const auto& [field, handler] : keyPressHandlers_) {
            if (field != watched)
                continue;
            std::optional<char> typed = TypedByte(*press);
            if (!typed)
                break;
            RunHandler([&] { (this->*handler)(*typed); });
            if (*typed == '\0')
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    RunHandler([&] { canClose = FormCloseQuery(); });
    event->setAccepted(canClose);
}
