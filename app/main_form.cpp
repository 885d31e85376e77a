#include "app/main_form.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include "platform/application.h"
#include "results/number_text.h"
#include "results/report.h"

TForm1* Form1 = nullptr;

namespace {

template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

QLineEdit* PlaceEdit(QWidget* parent, int left, int top, int width, int height, const char* text)
{
    auto* edit = Place<QLineEdit>(parent, left, top, width, height);
    edit->setText(QString::fromUtf8(text));
    return edit;
}

QPushButton* PlaceButton(QWidget* parent, const char* caption)
{
    auto* button = Place<QPushButton>(parent, 176, 368, 81, 33);
    button->setText(QString::fromUtf8(caption));
    return button;
}

}  // namespace

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("ソレミナ"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    CreateParameterPages(client);
    CreateRunButtons(client);
    CreateResultPages(client);
    CreateStatusBar();

    Edit13 = PlaceEdit(client, 0, 0, 0, 0, "1");
    Edit13->hide();
    Memo1 = Place<QPlainTextEdit>(client, 0, 0, 0, 0);
    Memo1->setPlainText(QStringLiteral("Memo1"));
    Memo1->hide();

    move(195, 118);
    resize(761, 440);
}

TForm1::~TForm1() = default;

void TForm1::CreateParameterPages(QWidget* client)
{
    PageControl2 = Place<QTabWidget>(client, 0, 0, 273, 297);
    TabSheet4 = new QWidget;
    TabSheet5 = new QWidget;
    PageControl2->addTab(TabSheet4, QStringLiteral("ドーパント"));
    PageControl2->addTab(TabSheet5, QStringLiteral("半導体の種類"));
    PageControl2->setCurrentWidget(TabSheet5);

    Panel1 = Place<QWidget>(TabSheet4, 0, 0, 265, 249);
    Edit1 = PlaceEdit(Panel1, 104, 8, 73, 20, "0");
    Edit2 = PlaceEdit(Panel1, 104, 40, 73, 20, "0");
    Edit3 = PlaceEdit(Panel1, 104, 72, 73, 20, "0");
    Edit4 = PlaceEdit(Panel1, 104, 104, 73, 20, "0");

    GroupBox1 = Place<QWidget>(TabSheet5, 0, 32, 265, 233);
    Edit10 = PlaceEdit(GroupBox1, 96, 20, 81, 23, "1.170");
    Edit11 = PlaceEdit(GroupBox1, 72, 52, 65, 24, "4.73");
    Edit12 = PlaceEdit(GroupBox1, 72, 88, 65, 24, "636");
    Edit7 = PlaceEdit(GroupBox1, 64, 120, 57, 24, "0.33");
    Edit8 = PlaceEdit(GroupBox1, 192, 120, 57, 24, "0.55");
    Edit9 = PlaceEdit(GroupBox1, 80, 204, 49, 24, "6");
    GroupBox1->hide();
    GroupBox1->setEnabled(false);
}

void TForm1::CreateRunButtons(QWidget* client)
{
    Button2 = PlaceButton(client, "実  行");
    Button3 = PlaceButton(client, "一時停止");
    Button5 = PlaceButton(client, "再  開");
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ConnectHandler(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    runControl_ = std::make_unique<RunControl>(*Button2, *Button3, *Button5);
}

void TForm1::CreateResultPages(QWidget* client)
{
    PageControl1 = Place<QTabWidget>(client, 272, 0, 481, 417);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    TabSheet6 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("温度依存性"));
    PageControl1->addTab(TabSheet2, QStringLiteral("フェルミ準位"));
    PageControl1->addTab(TabSheet3, QStringLiteral("バンドギャップ"));
    PageControl1->addTab(TabSheet6, QStringLiteral("レポート"));

    StringGrid1 = Place<QTableWidget>(TabSheet6, 0, 0, 473, 389);
    SetUpReportGrid(*StringGrid1);
}

void TForm1::CreateStatusBar()
{
    StatusBar1 = new QStatusBar;
    StatusBar1->setFixedHeight(19);
    statusPanel_ = new QLabel;
    StatusBar1->addPermanentWidget(statusPanel_, 1);
    setStatusBar(StatusBar1);
}

QString TForm1::StatusText() const
{
    return statusPanel_->text();
}

void TForm1::SetStatusText(const QString& text)
{
    statusPanel_->setText(text);
}

ParameterTexts TForm1::FieldTexts() const
{
    const QLineEdit* fields[ParameterFieldCount] = {Edit1, Edit2, Edit3,  Edit4,  Edit7, Edit8,
                                                    Edit9, Edit10, Edit11, Edit12, Edit13};
    ParameterTexts texts;
    for (int field = 0; field < ParameterFieldCount; ++field)
        texts[field] = fields[field]->text().toStdString();
    return texts;
}

void TForm1::Button2Click()
{
    if (runControl_->State() != RunState::Idle)
        return;
    for (QLineEdit* dopantField : {Edit1, Edit2, Edit3, Edit4})
        if (dopantField->text().isEmpty())
            dopantField->setText(QString::fromStdString(IntegerText(0)));
    const RunParameters run = ReadRunParameters(FieldTexts());
    LastRunDoping = {run.model.Nd, run.model.Na};
    PublishParameterBlock(*StringGrid1, *Memo1, run);
    SetStatusText(QStringLiteral("描画中・・・"));
    runControl_->Start(run.model, *this);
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
    runControl_->Activated();
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TForm1::PublishPoint(int ordinal, const SweepPoint& point)
{
    PublishSweepPoint(*StringGrid1, *Memo1, ordinal, point);
}

void TForm1::PublishEnd()
{
    SetStatusText(QStringLiteral("終了しました"));
    runControl_->Finished();
}
