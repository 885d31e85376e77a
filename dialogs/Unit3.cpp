/*
 * Builds the usage dialog: two memos of one size and place, the usage guide shown and the chart
 * guide hidden, with one button that swaps them and one that hides the window. Both texts come
 * from usage_text.
 */
#include "dialogs/Unit3.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/application.h"
#include "controls/controls.h"
#include "core/usage_text.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
{
    setWindowTitle(QStringLiteral("使い方"));
    setFont(FontOf(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // A plain memo: editable, no scroll bars, long lines run on rather than wrap.
    Memo1 = Place<QPlainTextEdit>(this, 8, 16, 729, 393);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(QString::fromStdString(UsageText()));

    // Memo2 keeps the default scroll bars and line wrapping, unlike Memo1.
    Memo2 = Place<QPlainTextEdit>(this, 8, 16, 729, 393);
    Memo2->setPlainText(QString::fromStdString(ChartGuideText()));
    Memo2->hide();

    Button2 = Place<QPushButton>(this, 472, 416, 97, 25);
    Button2->setText(QStringLiteral("グラフの説明"));
    ConnectHandler(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    Button1 = Place<QPushButton>(this, 576, 416, 89, 25);
    Button1->setText(QStringLiteral("もどる"));
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    // Outer size 753 × 482 with the frame.
    PlaceWindow(this, 187, 232, 745, 455);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click()
{
    hide();
}

void TForm3::Button2Click()
{
    // Only Memo1's visibility decides the state: if it shows, the chart guide takes its place and
    // the button then offers the basic guide; otherwise the two swap back.
    const bool charts = Memo1->isVisible();
    Memo1->setVisible(!charts);
    Memo2->setVisible(charts);
    Button2->setText(charts ? QStringLiteral("基本の説明") : QStringLiteral("グラフの説明"));
}
