/*
 * Builds the chart menu and places it in the menu bar. It holds commands to keep a run for
 * comparison and clear kept runs, to save, copy or print the current page's picture, and to show a
 * chart's full view. The same menu pops up on a context request from any of the three main charts.
 * CurrentChart maps the open tab to a chart. PictureShown also accepts the energy-levels tab,
 * whose picture comes from energyPage_ when there is no chart. EnableChartCommands recomputes
 * every command's enabled state after each event that can change it. CreateChartMenu must run
 * before CreateExplanation, which appends to ChartMenu1.
 */
#include "app/main_form.h"

// The chart menu: keeping runs for comparison, the chart shown as an image
// file, on the clipboard or on paper, and back to its full view. The same
// menu opens on a right click over a chart.

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include "platform/application.h"
#include "platform/file_dialog.h"
#include "platform/whole_file.h"
#include "chart/chart.h"
#include "chart/chart_image.h"
#include "results/charts.h"
#include "results/transport_charts.h"
#include "results/energy_page.h"

namespace {

// Asks whether `fileName`, which exists, may be replaced; no unless the
// user says yes.
bool ReplaceAgreed(QWidget* owner, const QString& fileName)
{
    QMessageBox question(QMessageBox::Warning, QStringLiteral("名前を付けて保存の確認"),
                         QStringLiteral("%1 は既に存在します。\n上書きしますか？").arg(QFileInfo(fileName).fileName()),
                         QMessageBox::NoButton, owner);
    QPushButton* yes = question.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = question.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    // No is both the default and the escape button, so Enter, Escape or closing the box all count
    // as a refusal.
    question.setDefaultButton(no);
    question.setEscapeButton(no);
    question.exec();
    return question.clickedButton() == yes;
}

}  // namespace

void TForm1::CreateChartMenu()
{
    ChartMenu1 = new QMenu(QStringLiteral("グラフ(&G)"), this);
    // Inserting before Help's action puts the chart menu just left of Help.
    menuBar()->insertMenu(Help1->menuAction(), ChartMenu1);
    // None of the shortcuts is a key a focused field or the material box
    // takes for itself.
    const auto addCommand = [this](const char* caption, const QKeySequence& shortcut, void (TForm1::*handler)()) {
        QAction* command = ChartMenu1->addAction(QString::fromUtf8(caption));
        command->setShortcut(shortcut);
        // The handler is a member-function pointer, called on this form when the command is
        // triggered.
        ConnectHandler(command, &QAction::triggered, this, handler);
        return command;
    };
    KeepRun1 = addCommand("比較用に残す(&K)", Qt::CTRL | Qt::Key_R, &TForm1::KeepRun1Click);
    ClearKept1 = addCommand("比較を消す(&D)", Qt::CTRL | Qt::SHIFT | Qt::Key_R, &TForm1::ClearKept1Click);
    ChartMenu1->addSeparator();
    SaveImage1 = addCommand("画像として保存(&S)...", Qt::CTRL | Qt::SHIFT | Qt::Key_S, &TForm1::SaveImage1Click);
    CopyImage1 = addCommand("画像をコピー(&C)", Qt::CTRL | Qt::SHIFT | Qt::Key_C, &TForm1::CopyImage1Click);
    Print1 = addCommand("印刷(&P)...", Qt::CTRL | Qt::Key_P, &TForm1::Print1Click);
    ChartMenu1->addSeparator();
    FullView1 = addCommand("全体表示(&A)", Qt::CTRL | Qt::Key_0, &TForm1::FullView1Click);

    // The filter lists PNG, SVG and PDF in that order, and SaveImage1Click turns the 1-based
    // filter index into a ChartImageType by that order.
    imageDialog_ = std::make_unique<TFileDialog>(
        this, TFileDialog::Purpose::Save, QStringLiteral("PNG画像(*.png)|*.png|SVG画像(*.svg)|*.svg|PDF文書(*.pdf)|*.pdf"));
    // SaveDialog2 only aliases the dialog that imageDialog_ owns.
    SaveDialog2 = imageDialog_.get();

    for (TChart* chart : {charts_->Chart1, charts_->Chart2, charts_->Chart3})
        connect(chart, &TChart::ContextMenuRequested, ChartMenu1, [this](QPoint at) { ChartMenu1->popup(at); });
    // Tab changes, run state changes and each published point can all change which commands apply,
    // so each one recomputes them.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::EnableChartCommands);
    connect(runControl_.get(), &RunControl::stateChanged, this, &TForm1::EnableChartCommands);
    connect(runControl_.get(), &RunControl::pointPublished, this, &TForm1::EnableChartCommands);
    EnableChartCommands();
}

TChart* TForm1::CurrentChart() const
{
    const QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet1)
        return charts_->Chart1;
    if (page == TabSheet2)
        return charts_->Chart2;
    if (page == TabSheet3)
        return charts_->Chart3;
    // The transport tab holds several charts, and the one transport_ shows is the one the commands
    // act on.
    if (page == TabSheet8)
        return transport_->Shown();
    // Every other tab, the energy-levels tab included, gives null, so callers fall back to
    // energyPage_ once PictureShown holds.
    return nullptr;
}

bool TForm1::PictureShown() const
{
    return CurrentChart() || PageControl1->currentWidget() == TabSheet7;
}

void TForm1::EnableChartCommands()
{
    // A run is kept whole, and once.
    KeepRun1->setEnabled(runControl_->State() == RunState::Idle && charts_->Series1->Count() > 0 &&
                         !charts_->RunKept());
    // Clearing applies while anything is overlaid, whether a kept run or a measured set.
    ClearKept1->setEnabled(charts_->KeptRunCount() > 0 || charts_->MeasuredCount() > 0);
    for (QAction* command : {SaveImage1, CopyImage1, Print1})
        command->setEnabled(PictureShown());
    // Full view needs a TChart, so it stays off on the energy-levels tab.
    FullView1->setEnabled(CurrentChart() != nullptr);
}

void TForm1::KeepRun1Click()
{
    charts_->KeepRun();
    // Keeping changes RunKept and KeptRunCount, so both keep commands are re-evaluated.
    EnableChartCommands();
}

void TForm1::ClearKept1Click()
{
    charts_->RemoveKeptRuns();
    EnableChartCommands();
}

void TForm1::SaveImage1Click()
{
    if (!PictureShown() || !SaveDialog2->Execute())
        return;
    // The index is 1-based. For example, choosing SVG (index 2) gives type 1.
    const ImageFile file = ImageFileFor(SaveDialog2->FileName, static_cast<ChartImageType>(SaveDialog2->FilterIndex - 1));
    // The replace question is about file.name, the name actually written, not the raw name from
    // the dialog.
    if (QFileInfo::exists(file.name) && !ReplaceAgreed(this, file.name))
        return;
    TChart* chart = CurrentChart();
    WriteWholeFile(file.name, chart ? ChartImageFile(*chart, file.type) : ChartImageFile(*energyPage_, file.type));
}

void TForm1::CopyImage1Click()
{
    if (!PictureShown())
        return;
    TChart* chart = CurrentChart();
    QGuiApplication::clipboard()->setImage(chart ? ChartPicture(*chart) : ChartPicture(*energyPage_));
}

void TForm1::Print1Click()
{
    if (!PictureShown())
        return;
    // The printer is created on the first print and then kept, so the choices made in the print
    // dialog carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (TChart* chart = CurrentChart())
        PrintChart(*chart, *printer_);
    else
        PrintChart(*energyPage_, *printer_);
}

void TForm1::FullView1Click()
{
    // On the energy-levels tab there is no chart, and nothing happens.
    if (TChart* chart = CurrentChart())
        chart->ShowFullView();
}
