/*
 * Tests the program's two modeless dialogs and the picture from AboutPicture under Qt. The fixture
 * makes one of each and holds them in QPointers, so a dialog deleted during a test reads as null
 * and TearDown deletes only what still exists. Tests show a dialog and wait until it is exposed,
 * then find buttons by their caption text and click them. They check that dismissing a dialog only
 * hides it, that the two work independently, the memo and label texts, the picture's size and
 * placement, and the switch between the two memos.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/about_picture.h"
#include "gui_helpers.h"

namespace {

// Both dialogs, as the program has them: made once and never deleted by
// their own windows. Whatever still exists at the end is deleted here.
class Dialogs : public testing::Test {
protected:
    // Deleting a QPointer that has become null deletes nothing.
    void TearDown() override
    {
        delete about;
        delete usage;
    }

    QPointer<TForm2> about = new TForm2;
    QPointer<TForm3> usage = new TForm3;
};

// An ASSERT here only leaves this helper; the calling test carries on.
void ShowAndWait(QWidget* dialog)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
}

// The dialog's push button with `caption`, or nullptr.
QPushButton* ButtonCaptioned(QWidget* dialog, const QString& caption)
{
    // The first child with a matching caption wins; nullptr tells the caller none was found.
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void Click(QWidget* dialog, const char* caption)
{
    QPushButton* button = ButtonCaptioned(dialog, QString::fromUtf8(caption));
    ASSERT_NE(button, nullptr) << caption;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Deferred deletes are flushed after each dismissal, so a dialog removed with deleteLater would
// turn the QPointer null and fail the check that it was kept.
TEST_F(Dialogs, ButtonAndCloseBoxHideTheDialogAndKeepIt)
{
    const struct {
        const char* way;
        QPointer<QWidget> dialog;
        std::function<void(QWidget*)> put_away;
    } cases[] = {
        {"O.K.", about.data(), [](QWidget* d) { Click(d, "O.K."); }},
        {"もどる", usage.data(), [](QWidget* d) { Click(d, "もどる"); }},
        {"About close box", about.data(), [](QWidget* d) { EXPECT_TRUE(d->close()); }},
        {"usage close box", usage.data(), [](QWidget* d) { EXPECT_TRUE(d->close()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ShowAndWait(c.dialog);
        c.put_away(c.dialog);
        EXPECT_TRUE(WaitUntil([&] { return c.dialog->isHidden(); }, 2000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(c.dialog.isNull());
    }
    // Put away, both can be shown again.
    ShowAndWait(about);
    ShowAndWait(usage);
}

TEST_F(Dialogs, BothCanBeOpenAtOnceAndEachAnswersWhileTheOtherIsOpen)
{
    // Neither is modal, and showing or putting away one leaves the other be.
    ShowAndWait(about);
    ShowAndWait(usage);
    EXPECT_TRUE(about->isVisible());
    // No active modal widget shows that neither dialog blocks the other.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Click(usage, "もどる");
    EXPECT_TRUE(usage->isHidden());
    EXPECT_TRUE(about->isVisible());

    ShowAndWait(usage);
    Click(about, "O.K.");
    EXPECT_TRUE(about->isHidden());
    EXPECT_TRUE(usage->isVisible());
}

// The twelve newlines make thirteen blocks, and the last block holds only the two ideographic
// spaces.
TEST_F(Dialogs, UsageMemoHoldsTheGuideLineByLine)
{
    // U+3000 is the ideographic (full-width) space; line 4 starts with two
    // ASCII blanks; line 13 is two ideographic spaces and nothing else.
    const QString guide = QString::fromUtf8(
        "半導体の種類\n"
        "\u3000温度依存性を知りたい半導体を選択します。\n"
        "\u3000基本設定はＳｉです。\n"
        "\x20\x20詳細の設定は各材料事の特性値を変更することができます。\n"
        "\u3000\n"
        "ドーパント\n"
        "\u3000半導体に添加する不純物をそれぞれ入力してください。\n"
        "\u3000添加しない場合はそのままにしてください。\n"
        "\n"
        "実行\n"
        "\u3000本プログラムを実行します。\n"
        "\n"
        "\u3000\u3000");
    EXPECT_EQ(usage->Memo1->toPlainText(), guide);
    EXPECT_EQ(usage->Memo1->blockCount(), 13);
}

TEST_F(Dialogs, UsageMemoKeepsTypedTextWhileHidden)
{
    ShowAndWait(usage);
    QPlainTextEdit* memo = usage->Memo1;
    EXPECT_FALSE(memo->isReadOnly());
    memo->setFocus();
    // Ctrl+End moves the cursor to the end, so the typed words are appended and endsWith can find
    // them.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("my notes"));
    const QString typed = memo->toPlainText();
    ASSERT_TRUE(typed.endsWith(QStringLiteral("my notes"))) << typed.toStdString();

    Click(usage, "もどる");
    ASSERT_TRUE(usage->isHidden());
    ShowAndWait(usage);
    // The same memo object is checked, since hiding keeps the dialog and its contents.
    EXPECT_EQ(memo->toPlainText(), typed);
}

TEST_F(Dialogs, AboutNamesTheProgramAndItsVersion)
{
    EXPECT_EQ(about->Label1->text(), QStringLiteral("ソレミナ"));
    EXPECT_EQ(about->Label5->text(), QStringLiteral("Ver.1.0.0"));
}

TEST(AboutPicture, Is106By96In24BitColourAndNotFlat)
{
    const QImage picture = AboutPicture();
    EXPECT_EQ(picture.size(), QSize(106, 96));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);

    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    // More than 16 distinct colours rules out a blank or few-colour picture.
    EXPECT_GT(colours.size(), 16);
}

TEST_F(Dialogs, AboutPictureIsShownUnscaledFromTheTopLeftCorner)
{
    ShowAndWait(about);
    QLabel* image = about->Image1;
    const QImage picture = AboutPicture();
    EXPECT_EQ(image->pixmap().size(), picture.size());

    // What the label paints, cut to the picture's size at its top left corner.
    ASSERT_GE(image->width(), picture.width());
    ASSERT_GE(image->height(), picture.height());
    // The label's rendering is converted to the picture's format so that the cropped top-left
    // region can be compared pixel for pixel.
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), picture.size())), picture);
}

}  // namespace

TEST_F(Dialogs, TheChartGuideTakesTheUsageMemosPlaceAndGivesItBack)
{
    ShowAndWait(usage);
    EXPECT_TRUE(usage->Memo1->isVisible());
    EXPECT_FALSE(usage->Memo2->isVisible());
    Click(usage, "グラフの説明");
    EXPECT_FALSE(usage->Memo1->isVisible());
    EXPECT_TRUE(usage->Memo2->isVisible());
    // Memo2 takes exactly Memo1's place, so switching does not move the layout.
    EXPECT_EQ(usage->Memo2->geometry(), usage->Memo1->geometry());
    const QString guide = usage->Memo2->toPlainText();
    // Every command, mark and model of the charts is told.
    for (const char* word :
         {"読み取り", "拡大し", "スクロール", "右クリック", "比較用に残す（Ctrl+R）", "比較を消す（Ctrl+Shift+R）",
          "画像として保存（Ctrl+Shift+S）", "画像をコピー（Ctrl+Shift+C）", "印刷（Ctrl+P）", "全体表示（Ctrl+0）",
          "拡大表示（F11）", "計算メニュー", "標準の探索", "厳密解（ボルツマン統計）", "厳密解（フェルミ・ディラック統計）",
          "○（輪）", "×（バツ）", "縮退（ボルツマン統計の適用範囲外）", "エネルギー準位", "領域を表示（Ctrl+B）",
          "不完全電離領域：多い方の不純物のイオン化率", "真性領域：ni ≧ |Nd − Na|", "Shift", "E = …（1000/T a–b, N 点）",
          "測定データを重ねる（Ctrl+Shift+M）", "UTF-8 または Shift-JIS", "T または 温度"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(word))) << word;
    Click(usage, "基本の説明");
    EXPECT_TRUE(usage->Memo1->isVisible());
    EXPECT_FALSE(usage->Memo2->isVisible());
}
