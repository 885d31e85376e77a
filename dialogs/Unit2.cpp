#include "dialogs/Unit2.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "controls/controls.h"
#include "core/version.h"
#include "dialogs/about_picture.h"
#include "platform/application.h"

TForm2* Form2 = nullptr;

namespace {

// The heavy display face of the program's name. Asked for in its heavy
// weight, so that a substitute face is drawn heavy too.
QFont PopFont(int pixelSize)
{
    QFont font = FontOf(QStringLiteral("HG創英角ﾎﾟｯﾌﾟ体"), pixelSize);
    font.setWeight(QFont::Black);
    return font;
}

}  // namespace

TForm2::TForm2()
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(FontOf(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // The picture keeps its own size, anchored at the area's top left corner.
    Image1 = Place<QLabel>(this, 16, 24, 113, 105);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setPixmap(QPixmap::fromImage(AboutPicture()));

    Label1 = PlaceLabel(this, 160, 16, QStringLiteral("ソレミナ"), PopFont(16));
    Label5 = PlaceLabel(this, 280, 40, QStringLiteral("Ver." SOREMINA_VERSION), PopFont(15));

    Button1 = Place<QPushButton>(this, 320, 104, 81, 33);
    Button1->setFont(PopFont(16));
    Button1->setText(QStringLiteral("O.K."));
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    // Outer size 423 × 177 with the frame.
    PlaceWindow(this, 309, 251, 415, 150);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click()
{
    hide();
}
