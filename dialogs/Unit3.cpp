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
