#include "dialogs/Unit3.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "platform/application.h"
#include "controls/controls.h"

TForm3* Form3 = nullptr;

namespace {

// The guide, line by line. The leading blanks belong to the text: \u3000 is
// the full-width (ideographic) space, and line 4 starts with two ASCII blanks.
constexpr const char* UsageLines[] = {
    "半導体の種類",
    "\u3000温度依存性を知りたい半導体を選択します。",
    "\u3000基本設定はＳｉです。",
    "  詳細の設定は各材料事の特性値を変更することができます。",
    "\u3000",
    "ドーパント",
    "\u3000半導体に添加する不純物をそれぞれ入力してください。",
    "\u3000添加しない場合はそのままにしてください。",
    "",
    "実行",
    "\u3000本プログラムを実行します。",
    "",
    "\u3000\u3000",
};

QString UsageText()
{
    QStringList lines;
    for (const char* line : UsageLines)
        lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TForm3::TForm3()
{
    setWindowTitle(QStringLiteral("使い方"));
    setFont(FontOf(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // A plain memo: editable, no scroll bars, long lines run on rather than wrap.
    Memo1 = Place<QPlainTextEdit>(this, 8, 16, 729, 393);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(UsageText());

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
