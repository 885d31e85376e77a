/*
 * Builds the main window by hand, each control at fixed pixel coordinates, and stores every
 * control in its published member while the unique pointers keep ownership of the dialogs and
 * chart objects. The constructor's order matters. runControl_ exists before anything connects to
 * it. The page controls exist before their tabs are added. charts_ is created by the result pages
 * before the chart menu and the transport page use it, and the transport page also needs File1,
 * Close1, ChartMenu1 and Regions1 from the steps before it. Key filters are registered through
 * FilterKeys so that the window's event filter can route each field's keys to its handler.
 */
#include "app/main_form.h"

// How the main window is put together: menus, the parameter pages, the run
// buttons, the result pages and the status bar, at their designed places.

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include "core/material_presets.h"
#include "platform/application.h"
#include "controls/controls.h"
#include "controls/narrow_tabs.h"
#include "platform/file_dialog.h"
#include "results/charts.h"
#include "results/transport_charts.h"
#include "results/parameter_log.h"
#include "results/region_marks.h"
#include "results/report.h"

namespace {

// Every typed field is made here, so all of them share the fixed-pitch face; `text` is read as
// UTF-8 and set through SetFieldText.
QLineEdit* PlaceEdit(QWidget* parent, int left, int top, int width, int height, const char* text)
{
    auto* edit = Place<QLineEdit>(parent, left, top, width, height);
    // The fixed-pitch face: its half-width digits let eleven of them fit the
    // 73-pixel dopant fields, where the proportional face's need 83 pixels.
    edit->setFont(FontOf(QStringLiteral("ＭＳ ゴシック"), 12));
    SetFieldText(edit, QString::fromUtf8(text));
    return edit;
}

// All three run buttons take the same rectangle, 176,368 at 81 x 33, so ShowRunButton can swap
// them in place by showing one and hiding the other two.
QPushButton* PlaceRunButton(QWidget* parent, const char* caption)
{
    auto* button = Place<QPushButton>(parent, 176, 368, 81, 33);
    button->setText(QString::fromUtf8(caption));
    return button;
}

// The filled background makes the panel cover whatever lies beneath it; Panel2 relies on this to
// hide part of the parameter tabs.
QFrame* PlacePanel(QWidget* parent, int left, int top, int width, int height)
{
    auto* panel = Place<QFrame>(parent, left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

// A dopant row's name at labelTop and its field, reading "0", at fieldTop.
QLineEdit* PlaceDopantRow(QWidget* panel, int labelTop, int fieldTop, const QString& name)
{
    PlaceLabel(panel, 8, labelTop, name);
    return PlaceEdit(panel, 104, fieldTop, 73, 20, "0");
}

// "(cm  )" with a small "-3" as the exponent between the blanks. The
// exponent follows "(cm" as the face on this machine draws it.
void PlaceDensityUnit(QWidget* panel, int top)
{
    // The "-3" starts where "(cm" ends in the unit label's font; if "(cm" advances 24 pixels, the
    // exponent lands at x 216 in 10-pixel type, over the blanks.
    QLabel* unit = PlaceLabel(panel, 192, top, QStringLiteral("(cm  )"), 16);
    PlaceLabel(panel, 192 + unit->fontMetrics().horizontalAdvance(QStringLiteral("(cm")), top, QStringLiteral("-3"), 10);
}

// A mass ratio drawn as a fraction: "ｍ" with `subscript` over "ｍ" with 0,
// the bar ending in "＝" just left of its field.
void PlaceMassFraction(QWidget* group, int left, const char* subscript)
{
    // Offsets are relative to `left`: the numerator ｍ sits at +8, its subscript at +24, 8 pixels
    // lower, the bar at 124, and the denominator at 140 and 148. With left 8 the field Edit7
    // follows at 64, and with left 136 the field Edit8 follows at 192.
    PlaceLabel(group, left + 8, 108, QStringLiteral("ｍ"));
    PlaceLabel(group, left + 24, 116, QString::fromUtf8(subscript), 12);
    PlaceLabel(group, left, 124, QStringLiteral("――＝"), JoinedBars(group->font()));
    PlaceLabel(group, left + 8, 140, QStringLiteral("ｍ"));
    PlaceLabel(group, left + 24, 148, QStringLiteral("0"), 12);
}

// One legend row in 13-pixel type: "ｍ" with its subscript and the meaning.
void PlaceMassLegend(QWidget* group, int top, const char* subscript, const char* meaning)
{
    PlaceLabel(group, 24, top, QStringLiteral("ｍ"), 13);
    PlaceLabel(group, 37, top + 5, QString::fromUtf8(subscript), 10);
    PlaceLabel(group, 52, top, QString::fromUtf8(meaning), 13);
}
}  // namespace

// runControl_ is built in the initializer list because CreateRunButtons and CreateTransportPage
// connect to its signals.
TForm1::TForm1(RunOptions runOptions) : runControl_(std::make_unique<RunControl>(runOptions))
{
    setWindowTitle(QStringLiteral("ソレミナ"));
    setFont(FontOf(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    CreateMenus();
    // Filters are "description|pattern" pairs. The save dialog lists text, workbook and CSV in the
    // same order as SaveKind's 1, 2 and 3.
    openDialog_ = std::make_unique<TFileDialog>(this, TFileDialog::Purpose::Open, QStringLiteral("テキスト(*.txt)|*.txt"));
    saveDialog_ = std::make_unique<TFileDialog>(
        this, TFileDialog::Purpose::Save,
        QStringLiteral("テキスト(*.txt)|*.txt|Ｅｘｃｅｌ形式（*.xls)|*.xls|CSV形式(*.csv)|*.csv"));
    // The published members get plain pointers, while openDialog_ and saveDialog_ keep ownership.
    OpenDialog1 = openDialog_.get();
    SaveDialog1 = saveDialog_.get();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The page control must exist before CreateDopantPage and CreateMaterialPage add their tabs to
    // it.
    PageControl2 = Place<QTabWidget>(client, 0, 0, 273, 297);
    CreateDopantPage();
    CreateMaterialPage();
    // This runs before currentChanged is connected, so neither adding the tabs nor selecting the
    // material page calls PageControl2Change while the window is being built.
    PageControl2->setCurrentWidget(TabSheet5);
    ConnectHandler(PageControl2, &QTabWidget::currentChanged, this, &TForm1::PageControl2Change);
    // Created after the page control, the panel is the later sibling and is therefore drawn over
    // the tabs.
    CreateReferencePanel(client);
    CreateRunButtons(client);
    CreateResultPages(client);
    // The chart menu comes after the result pages, because it works on the charts they create.
    CreateChartMenu();
    CreateExplanation();
    // The transport page needs charts_, ChartMenu1, Regions1, File1 and Close1, so it must follow
    // every step above.
    CreateTransportPage();
    // Whenever it is built, the calculation menu is inserted before Help1, so the menu bar reads
    // File, Edit, Calculation, Help.
    CreateCalculationMenu();
    CreateStatusBar();

    // Edit13 and Memo1 are zero-sized and hidden; they hold text for the published members without
    // taking space on the window.
    Edit13 = PlaceEdit(client, 0, 0, 0, 0, "1");
    Edit13->hide();
    Memo1 = Place<ParameterLog>(client, 0, 0, 0, 0);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    Memo1->hide();

    // Outer 769 x 486 at 195, 118: a client area of 761 x 440 below the menu bar.
    PlaceWindow(this, 195, 118, 761, menuBar()->sizeHint().height() + 440);
}

TForm1::~TForm1() = default;

// Only File, Edit and Help are built here. SaveTransport1 is later inserted before Close1, and the
// calculation menu before Help.
void TForm1::CreateMenus()
{
    File1 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    Open1 = File1->addAction(QStringLiteral("開く(&O)"));
    Save1 = File1->addAction(QStringLiteral("保存(&S)"));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Close1 = File1->addAction(QStringLiteral("終了(&X)"));
    ConnectHandler(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    ConnectHandler(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    ConnectHandler(Close1, &QAction::triggered, this, &TForm1::Close1Click);

    EditMenu1 = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    N5 = EditMenu1->addAction(QStringLiteral("デフォルト値"));
    ConnectHandler(N5, &QAction::triggered, this, &TForm1::N5Click);
    ChooseDopant1 = EditMenu1->addAction(QStringLiteral("ドーパントを選ぶ..."));
    ConnectHandler(ChooseDopant1, &QAction::triggered, this, &TForm1::ChooseDopant1Click);

    Help1 = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    Tutorial1 = Help1->addAction(QStringLiteral("使い方(&C)"));
    About1 = Help1->addAction(QStringLiteral("バージョン情報(&A)"));
    ConnectHandler(Tutorial1, &QAction::triggered, this, &TForm1::Tutorial1Click);
    ConnectHandler(About1, &QAction::triggered, this, &TForm1::About1Click);
}

// A QActionGroup is exclusive by default, so checking one model unchecks the others.
// StandardSearch1 starts checked, so ChosenModel always has a choice. The menu items are labelled
// with ModelName of each model.
void TForm1::CreateCalculationMenu()
{
    Calculation1 = new QMenu(QStringLiteral("計算(&C)"), this);
    menuBar()->insertMenu(Help1->menuAction(), Calculation1);
    auto* choice = new QActionGroup(Calculation1);  // one of the three at a time
    const auto addChoice = [&](NeutralityModel model) {
        QAction* item = Calculation1->addAction(QString::fromUtf8(ModelName(model)));
        item->setCheckable(true);
        choice->addAction(item);
        return item;
    };
    StandardSearch1 = addChoice(NeutralityModel::StandardSearch);
    ExactBoltzmann1 = addChoice(NeutralityModel::ExactBoltzmann);
    ExactFermiDirac1 = addChoice(NeutralityModel::ExactFermiDirac);
    StandardSearch1->setChecked(true);
}

// Only the two level fields, Edit1 and Edit3, get key filters; the density fields Edit2 and Edit4
// take keys unfiltered. Tab moves through the fields from top to bottom.
void TForm1::CreateDopantPage()
{
    TabSheet4 = new QWidget;
    PageControl2->addTab(TabSheet4, QStringLiteral("ドーパント"));
    Panel1 = PlacePanel(TabSheet4, 0, 0, 265, 249);

    Edit1 = PlaceDopantRow(Panel1, 16, 8, QStringLiteral("ドナー準位"));
    PlaceLabel(Panel1, 192, 16, QStringLiteral("(meV)"), 16);
    Edit2 = PlaceDopantRow(Panel1, 48, 40, QStringLiteral("ドナー密度"));
    PlaceDensityUnit(Panel1, 40);
    Edit3 = PlaceDopantRow(Panel1, 80, 72, QStringLiteral("アクセプタ準位"));
    PlaceLabel(Panel1, 192, 72, QStringLiteral("(meV)"), 16);
    Edit4 = PlaceDopantRow(Panel1, 108, 104, QStringLiteral("アクセプタ密度"));
    PlaceDensityUnit(Panel1, 104);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    FilterKeys(Edit1, &TForm1::Edit1KeyPress);
    FilterKeys(Edit3, &TForm1::Edit3KeyPress);
}

// NoInsert keeps typed names out of the list.
void TForm1::CreateMaterialPage()
{
    TabSheet5 = new QWidget;
    PageControl2->addTab(TabSheet5, QStringLiteral("半導体の種類"));

    PlaceLabel(TabSheet5, 8, 16, QStringLiteral("半導体"));
    ComboBox1 = Place<QComboBox>(TabSheet5, 56, 8, 89, 20);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);  // the text is exactly what the user typed
    for (const MaterialPreset& preset : materialPresets)
        ComboBox1->addItem(QString::fromUtf8(preset.comboText));
    // The change handler is connected only after this, and the signals chosen (textActivated,
    // textEdited) fire only for user actions, so this assignment does not call ComboBox1Change.
    ComboBox1->setCurrentText(QStringLiteral(" Si"));
    // Picks from the list and the user's own edits; text the program assigns
    // raises neither.
    ConnectHandler(ComboBox1, &QComboBox::textActivated, this, &TForm1::ComboBox1Change);
    ConnectHandler(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox1Change);

    // The check box starts disabled.
    CheckBox1 = Place<QCheckBox>(TabSheet5, 160, 8, 97, 17);
    CheckBox1->setText(QStringLiteral("詳細の設定"));
    CheckBox1->setEnabled(false);
    ConnectHandler(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);

    // The group's fields start out holding the silicon defaults, which are placed below.
    GroupBox1 = Place<QGroupBox>(TabSheet5, 0, 32, 265, 233);
    GroupBox1->setTitle(QStringLiteral("Siの性質"));
    SetPixelSize(GroupBox1, 16);
    PutCaptionOnFrame(*GroupBox1);

    PlaceLabel(GroupBox1, 48, 24, QStringLiteral("Eg(0)="));
    Edit10 = PlaceEdit(GroupBox1, 96, 20, 81, 23, "1.170");
    PlaceLabel(GroupBox1, 184, 24, QStringLiteral("(eV)"));
    PlaceLabel(GroupBox1, 48, 56, QStringLiteral("α="));
    Edit11 = PlaceEdit(GroupBox1, 72, 52, 65, 24, "4.73");
    PlaceLabel(GroupBox1, 144, 56, QStringLiteral("×10^-4 (eV/K)"));
    PlaceLabel(GroupBox1, 48, 88, QStringLiteral("β="));
    Edit12 = PlaceEdit(GroupBox1, 72, 88, 65, 24, "636");
    PlaceLabel(GroupBox1, 152, 92, QStringLiteral("(K)"));

    PlaceMassFraction(GroupBox1, 8, "e");
    Edit7 = PlaceEdit(GroupBox1, 64, 120, 57, 24, "0.33");
    PlaceMassFraction(GroupBox1, 136, "h");
    Edit8 = PlaceEdit(GroupBox1, 192, 120, 57, 24, "0.55");
    PlaceMassLegend(GroupBox1, 160, "e", "電子の有効質量");
    PlaceMassLegend(GroupBox1, 174, "h", "正孔の有効質量");
    PlaceMassLegend(GroupBox1, 188, "0", "電子の真空中での静止質量");

    PlaceLabel(GroupBox1, 48, 208, QStringLiteral("Ｍｃ="));
    Edit9 = PlaceEdit(GroupBox1, 80, 204, 49, 24, "6");

    // The group starts hidden and locked.
    GroupBox1->hide();
    GroupBox1->setEnabled(false);
    // Locked, the fields grey out but the captions stay readable.
    QPalette readable = GroupBox1->palette();
    // The disabled WindowText colour is copied from the active one.
    readable.setColor(QPalette::Disabled, QPalette::WindowText, readable.color(QPalette::Active, QPalette::WindowText));
    GroupBox1->setPalette(readable);

    FilterKeys(Edit7, &TForm1::Edit7KeyPress);
    FilterKeys(Edit8, &TForm1::Edit8KeyPress);
    FilterKeys(Edit9, &TForm1::Edit9KeyPress);
    FilterKeys(Edit10, &TForm1::Edit10KeyPress);
    FilterKeys(Edit11, &TForm1::Edit11KeyPress);
    FilterKeys(Edit12, &TForm1::Edit12KeyPress);
}

// The panel spans 56 to 297 vertically, the same bottom edge and width, 273, as PageControl2.
void TForm1::CreateReferencePanel(QWidget* client)
{
    // Lies over the lower part of the parameter tabs; for reading only.
    Panel2 = PlacePanel(client, 0, 56, 273, 241);
    SetPixelSize(Panel2, 16);
    PlaceLabel(Panel2, 40, 40, QStringLiteral("300[K]におけるバンドギャップ"));
    PlaceLabel(Panel2, 40, 72, QStringLiteral("各材料の参考値"));
    PlaceLabel(Panel2, 40, 112, QStringLiteral("Si    :  1.12 [eV]"));
    PlaceLabel(Panel2, 40, 152, QStringLiteral("Ge   :  0.66 [eV]"));
    PlaceLabel(Panel2, 40, 192, QStringLiteral("GaAs:  1.42 [eV]"));
}

// The buttons use ConnectHandler, while the run control's signals are connected directly.
// stateChanged swaps the visible button, and each published point and the run's end are applied to
// the results in order.
void TForm1::CreateRunButtons(QWidget* client)
{
    Button2 = PlaceRunButton(client, "実  行");
    Button3 = PlaceRunButton(client, "一時停止");
    Button5 = PlaceRunButton(client, "再  開");
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ConnectHandler(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(runControl_.get(), &RunControl::stateChanged, this, &TForm1::ShowRunButton);
    connect(runControl_.get(), &RunControl::pointPublished, this, &TForm1::ShowPoint);
    connect(runControl_.get(), &RunControl::runEnded, this, &TForm1::ShowEnd);
}

// Only four of the six tabs are added here; the energy levels and transport pages come later. The
// charts are created before the legend, so the legend's check boxes are drawn above the carrier
// chart.
void TForm1::CreateResultPages(QWidget* client)
{
    PageControl1 = Place<QTabWidget>(client, 272, 0, 481, 417);
    // Six tabs side by side in the bar's 481 pixels.
    NarrowTabs(*PageControl1->tabBar());
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet6 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("温度依存性"));
    PageControl1->addTab(TabSheet2, QStringLiteral("フェルミ準位"));
    PageControl1->addTab(TabSheet3, QStringLiteral("バンドギャップ"));
    PageControl1->addTab(TabSheet6, QStringLiteral("レポート"));

    charts_ = std::make_unique<RunCharts>(TabSheet1, TabSheet2, TabSheet3);
    CreateCarrierLegend();

    StringGrid1 = Place<QTableWidget>(TabSheet6, 0, 0, 473, 389);
    SetUpReportGrid(*StringGrid1);
}

// The toggles sit at x 400, 73 wide, so they end at 473, the page width the report grid also uses.
// Both start checked, so both curves begin shown.
void TForm1::CreateCarrierLegend()
{
    // Right of the carrier chart: each check box's caption is its curve's
    // line sample, in the curve's colour.
    const auto placeToggle = [&](int top, const QColor& color) {
        auto* toggle = Place<QCheckBox>(TabSheet1, 400, top, 73, 17);
        toggle->setText(QStringLiteral("――――"));
        QFont font = FontOf(QStringLiteral("ＭＳ Ｐゴシック"), 13);
        font.setBold(true);
        toggle->setFont(JoinedBars(font));
        QPalette palette = toggle->palette();
        palette.setColor(QPalette::WindowText, color);
        toggle->setPalette(palette);
        toggle->setChecked(true);
        return toggle;
    };
    PlaceLabel(TabSheet1, 408, 40, QStringLiteral("電子濃度"));
    PlaceLabel(TabSheet1, 416, 56, QStringLiteral("n(T)"), 16);
    CheckBox3 = placeToggle(72, Qt::red);
    PlaceLabel(TabSheet1, 408, 128, QStringLiteral("正孔濃度"));
    PlaceLabel(TabSheet1, 416, 144, QStringLiteral("p(T)"), 16);
    CheckBox4 = placeToggle(160, Qt::darkGreen);
    ConnectHandler(CheckBox3, &QCheckBox::clicked, this, &TForm1::CheckBox3Click);
    ConnectHandler(CheckBox4, &QCheckBox::clicked, this, &TForm1::CheckBox4Click);
}

// A single permanent label with stretch 1 fills the bar and holds the status text. Permanent
// widgets are not covered by temporary status-bar messages.
void TForm1::CreateStatusBar()
{
    StatusBar1 = new QStatusBar;
    StatusBar1->setFixedHeight(19);
    statusPanel_ = new QLabel;
    StatusBar1->addPermanentWidget(statusPanel_, 1);
    setStatusBar(StatusBar1);
}

// Records which handler belongs to `field` and makes the window filter that field's events. A
// field registered twice would get two entries.
void TForm1::FilterKeys(QLineEdit* field, KeyPressHandler handler)
{
    keyPressHandlers_.emplace_back(field, handler);
    field->installEventFilter(this);
}
