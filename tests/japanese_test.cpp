/*
 * Shows the main window with its working folder in a temporary folder that holds a text file and a
 * folder with Japanese names, and checks what a user reads and how it is drawn. The checks cover
 * the open and save dialogs and their detailed file list, a field's context menu, the texts shown
 * for exceptions passed to RunHandler, whether the fields show their whole text, the sizes of
 * report rows after a run, the legend samples and bars, and where the material group's caption
 * sits. SetUp changes into the folder before it creates the form, and TearDown destroys the form
 * before it changes back. Dialogs block the code that opens them, so they are answered through the
 * helpers that poll for the active modal widget.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#include "app/main_form.h"
#include "core/exceptions.h"
#include "gui_helpers.h"
#include "platform/application.h"
#include "results/report.h"

namespace {

// A text as it reads on screen: without the "&" that marks its access key
// and without the shortcut a menu shows after a tab.
QString Shown(QString text)
{
    // The tab is cut off first and the "&" removed after that, so "保存(&S)\tCtrl+S" becomes
    // "保存(S)".
    text = text.section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

// Every text the dialog shows in its labels, buttons, tool tips and list
// headers, each as `name=text`.
QStringList DialogTexts(QFileDialog& dialog)
{
    // Entries come in a fixed order: title, labels, tool tips, visible push buttons, then column
    // headers. The expected lists in the tests follow this same order.
    QStringList texts{QStringLiteral("title=") + dialog.windowTitle()};
    // These object names belong to the file dialog that Qt builds from widgets. Labels go through
    // Shown because they carry access keys; tool tips are compared as they are.
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        texts << QString::fromUtf8(name) + QLatin1Char('=') +
                     Shown(dialog.findChild<QLabel*>(QString::fromUtf8(name))->text());
    for (const char* name :
         {"backButton", "forwardButton", "toParentButton", "newFolderButton", "listModeButton", "detailModeButton"})
        texts << QString::fromUtf8(name) + QLatin1Char('=') +
                     dialog.findChild<QAbstractButton*>(QString::fromUtf8(name))->toolTip();
    // Hidden push buttons are left out, so only the buttons on screen are compared.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible())
            texts << QStringLiteral("button=") + Shown(button->text());
    const QAbstractItemModel* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))->model();
    for (int column = 0; column < details->columnCount(); ++column)
        texts << QStringLiteral("column=") + details->headerData(column, Qt::Horizontal).toString();
    return texts;
}

// The main window, shown, in a working folder holding a text file and a
// folder.
class Japanese : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The file is created empty, so the size column must read 0 bytes.
        QFile file(folder.filePath(QStringLiteral("Ge試料.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("測定")));
        previousFolder = QDir::currentPath();
        // The form is created only after the working folder is changed, and the dialog is expected
        // to list this folder's entries.
        QDir::setCurrent(folder.path());
        // Unpaced lets the report test's run finish as fast as it computes.
        form = std::make_unique<TForm1>(Unpaced);
        form->show();
        // Waiting until the window is exposed ensures that grabs and geometry reflect a window
        // that has been laid out and painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        // The form is destroyed while the temporary folder is still the current folder; the
        // fixture's members are released only after TearDown.
        form.reset();
        QDir::setCurrent(previousFolder);
    }

    // What the dialog that `command` opens shows, and how its detailed list
    // describes the text file and the folder; the dialog is then dismissed.
    QStringList DialogOf(QAction* command)
    {
        QStringList texts;
        // A command may show a message box before its dialog. The inner helper presses OK on any
        // box, while the outer one keeps polling for the file dialog; each casts the active modal
        // widget to its own type, so they do not take each other's window.
        const bool opened = AnswerModal<QFileDialog>(
            [&] { AnswerMessageBox([&] { command->trigger(); }, PressOk); },
            [&](QFileDialog& dialog) {
                texts = DialogTexts(dialog);
                auto* files = dialog.findChild<QFileSystemModel*>();
                const auto shown = [&](const char* name, int column) {
                    // The model fills its rows asynchronously, so each cell is waited on for up to
                    // 10 s. Its text is then read through the dialog's proxy model, which is what
                    // the view shows. If the wait times out, the empty text makes the comparison
                    // fail.
                    const QModelIndex cell = files->index(folder.filePath(QString::fromUtf8(name)), column);
                    WaitUntil([&] { return !cell.data().toString().isEmpty(); }, 10000);
                    return dialog.proxyModel()->mapFromSource(cell).data().toString();
                };
                // Columns 1, 2 and 3 are size, type and modification date.
                texts << QStringLiteral("file=") + shown("Ge試料.txt", 1) + QStringLiteral(", ") +
                             shown("Ge試料.txt", 2);
                texts << QStringLiteral("folder=") + shown("測定", 2);
                // Dates as Japanese write them: 2026/12/17 1:35.
                const QString date = shown("Ge試料.txt", 3);
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$")).match(date).hasMatch())
                    << date.toStdString();
                // Rejecting closes the dialog without a choice, so nothing is opened or saved.
                dialog.reject();
            });
        // opened is false when the command showed no file dialog at all, and the returned texts
        // are then empty.
        EXPECT_TRUE(opened);
        return texts;
    }

    QTemporaryDir folder;
    QString previousFolder;
    std::unique_ptr<TForm1> form;
};

const QStringList commonDialogTexts = {
    QStringLiteral("lookInLabel=アドレス:"),
    QStringLiteral("fileNameLabel=ファイル名(N):"),
    QStringLiteral("fileTypeLabel=ファイルの種類:"),
    QStringLiteral("backButton=戻る"),
    QStringLiteral("forwardButton=進む"),
    QStringLiteral("toParentButton=親ディレクトリ"),
    QStringLiteral("newFolderButton=新しいフォルダの作成"),
    QStringLiteral("listModeButton=一覧表示"),
    QStringLiteral("detailModeButton=詳細表示"),
};

TEST_F(Japanese, TheFileDialogsSpeakJapanese)
{
    // Each case pairs a menu command with the texts its dialog must show, in DialogTexts' order.
    const struct {
        QAction* command;
        QStringList texts;
    } cases[] = {
        {form->Open1,
         QStringList{QStringLiteral("title=開く")} + commonDialogTexts +
             QStringList{QStringLiteral("button=開く(O)"), QStringLiteral("button=キャンセル")}},
        {form->Save1,
         QStringList{QStringLiteral("title=名前を付けて保存")} + commonDialogTexts +
             QStringList{QStringLiteral("button=保存(S)"), QStringLiteral("button=キャンセル")}},
    };
    // Appended to each dialog's own texts: the four headers and then the two lines DialogOf adds
    // for the file and the folder.
    const QStringList columnsAndType = {
        QStringLiteral("column=名前"), QStringLiteral("column=サイズ"), QStringLiteral("column=タイプ"),
        QStringLiteral("column=更新日"), QStringLiteral("file=0 バイト, 平文テキストドキュメント"),
        QStringLiteral("folder=フォルダー"),
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogOf(c.command), c.texts + columnsAndType) << c.command->text().toStdString();
}

TEST_F(Japanese, AFieldsContextMenuSpeaksJapanese)
{
    // The event is sent at the field's centre, and the menu the field opens is found as the active
    // popup.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, form->Edit1->rect().center(),
                                 form->Edit1->mapToGlobal(form->Edit1->rect().center()));
    QApplication::sendEvent(form->Edit1, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << Shown(action->text());
    // The menu is closed before the comparison, so a failing check does not leave a popup open for
    // later tests.
    menu->close();

    EXPECT_EQ(items, (QStringList{QStringLiteral("元に戻す(U)"), QStringLiteral("やり直す(R)"),
                                  QStringLiteral("切り取り(T)"), QStringLiteral("コピー(C)"),
                                  QStringLiteral("貼り付け(P)"), QStringLiteral("削除"),
                                  QStringLiteral("すべてを選択")}));
}

// RunHandler must catch what it runs and show a critical box. Library exceptions get a fixed text
// of the program's own rather than their what(), while EConvertError keeps its message and gains a
// final period.
TEST(RuntimeErrors, AreShownWithAJapaneseTextOfOurs)
{
    const struct {
        std::function<void()> raise;
        const char* shown;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "メモリが不足しています."},
        {[] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
         "システムの操作が失敗しました."},
        {[] { throw std::out_of_range("vector::_M_range_check"); }, "内部エラーが発生しました."},
        // The program's own errors keep their message.
        {[] { throw EConvertError("'x' は浮動小数点数ではありません"); }, "'x' は浮動小数点数ではありません."},
    };
    for (const auto& c : cases) {
        // If no box opened, seen.text stays empty and the comparison fails.
        const SeenMessageBox seen = AnswerMessageBox([&] { RunHandler(c.raise); }, PressOk);
        EXPECT_EQ(seen.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
    }
}

// Whether `field` shows all of `text`. A field scrolls its text when the
// cursor would leave the content area, so the text fits when the cursor at
// its end lies exactly the text's width right of the cursor at its start.
bool ShowsWhole(QLineEdit* field, const QString& text)
{
    field->setText(text);
    const auto cursorX = [&](bool atEnd) {
        // Passing false moves the cursor without selecting.
        atEnd ? field->end(false) : field->home(false);
        field->grab();  // the field scrolls its text as it paints
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int start = cursorX(false);
    // For example, with the start cursor at x=2 and a text 60 pixels wide, the text fits when the
    // end cursor is at 62; if the field scrolled, the end cursor lies left of that.
    return cursorX(true) - start == field->fontMetrics().horizontalAdvance(text);
}

TEST_F(Japanese, FieldsShowTheirWholeTextAtTheirDesignSize)
{
    // The cases below are judged at this 73 by 20 size.
    EXPECT_EQ(form->Edit2->size(), QSize(73, 20));
    EXPECT_EQ(form->Edit4->size(), QSize(73, 20));
    const struct {
        QLineEdit* field;
        const char* text;
        bool whole;
    } cases[] = {
        {form->Edit2, "10000000000", true},
        {form->Edit4, "10000000000", true},
        {form->Edit4, "1000000000000000", false},  // too long for any face at this size
        // The longest texts of the defaults and the presets.
        {form->Edit2, "1E16", true},
        {form->Edit10, "0.7437", true},
        {form->Edit11, "4.774", true},
        {form->Edit7, "0.067", true},
        {form->Edit9, "6", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsWhole(c.field, QString::fromUtf8(c.text)), c.whole) << c.text;
}

TEST_F(Japanese, ReportRowsHoldTheirWholeTextAfterARun)
{
    form->N5Click();
    // The handlers are called directly rather than through clicks; the test then waits until the
    // run control is back to idle.
    form->Button2Click();
    ASSERT_TRUE(WaitForRunEnd(*form));

    QTableWidget& grid = *form->StringGrid1;
    // Cells take the grid's type; their text keeps a margin on each side.
    const QFontMetrics metrics(grid.font());
    // The margin on each side is the style's focus frame margin plus one pixel.
    const int textMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (int row = 14; row < ReportRowCount; ++row) {
        EXPECT_EQ(grid.rowHeight(row), 12);
        for (int column = 0; column < ReportColumnCount; ++column) {
            EXPECT_EQ(grid.columnWidth(column), 128);
            const QTableWidgetItem* cell = grid.item(row, column);
            // Cells with no item are skipped.
            if (!cell)
                continue;
            const QRect area = grid.visualItemRect(cell);
            EXPECT_LE(metrics.height(), area.height()) << row << ' ' << column;
            EXPECT_LE(metrics.horizontalAdvance(cell->text()) + 2 * textMargin, area.width())
                << cell->text().toStdString();
        }
    }
}

// How many separate runs of `ink` the row with the most of it has: one for
// an unbroken line.
int RunsInFullestRow(const QImage& image, const std::function<bool(QRgb)>& ink)
{
    int fullest = 0;
    int runsThere = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        int runs = 0;
        for (int x = 0; x < image.width(); ++x) {
            const bool inked = ink(image.pixel(x, y));
            count += inked;
            // A run starts at an inked pixel at the left edge or after an uninked one. For
            // example, the row ..##.#.. has 3 inked pixels in 2 runs.
            runs += inked && (x == 0 || !ink(image.pixel(x - 1, y)));
        }
        // The comparison is strict, so among equally full rows the topmost counts.
        if (count > fullest)
            fullest = count, runsThere = runs;
    }
    return runsThere;
}

TEST_F(Japanese, LegendSamplesAndFractionBarsAreUnbrokenLines)
{
    // Each test picks out the pixels of one kind: the red sample, the green sample, and the dark
    // ink of the bars.
    const auto reddish = [](QRgb pixel) { return qRed(pixel) > 160 && qGreen(pixel) < 120 && qBlue(pixel) < 120; };
    const auto greenish = [](QRgb pixel) { return qGreen(pixel) > 60 && qRed(pixel) < 80 && qBlue(pixel) < 80; };
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 100; };
    // The check box's text is the sample line itself.
    EXPECT_EQ(form->CheckBox3->text(), QStringLiteral("――――"));
    EXPECT_EQ(RunsInFullestRow(form->CheckBox3->grab().toImage(), reddish), 1);
    EXPECT_EQ(RunsInFullestRow(form->CheckBox4->grab().toImage(), greenish), 1);

    // The group is shown so its labels can be grabbed as they paint.
    form->GroupBox1->show();
    int bars = 0;
    for (QLabel* label : form->GroupBox1->findChildren<QLabel*>()) {
        if (label->text() != QStringLiteral("――＝"))
            continue;
        ++bars;
        // The bar's row, left of the "＝".
        const QImage image = label->grab().toImage();
        const int barWidth = label->fontMetrics().horizontalAdvance(QStringLiteral("――"));
        // The crop to the width of the two dashes keeps the "＝" from adding runs.
        EXPECT_EQ(RunsInFullestRow(image.copy(0, 0, barWidth, image.height()), dark), 1);
    }
    EXPECT_EQ(bars, 2);
}

TEST_F(Japanese, TheMaterialGroupsCaptionLiesOnItsFrameClearOfItsControls)
{
    QGroupBox& group = *form->GroupBox1;
    group.show();
    // The option is filled as the style fills it when painting, so the style can report where it
    // draws the caption and the frame.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.rect = group.rect();
    option.text = group.title();
    const QRect caption = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    const QRect frame = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
    EXPECT_GT(caption.left(), frame.left());
    // The caption starts right of the frame's left edge and straddles its top line: its top lies
    // above that line and its bottom below it.
    EXPECT_LT(caption.top(), frame.top());
    EXPECT_GT(caption.bottom(), frame.top());
    // Every control inside the frame's lines, none under the caption.
    const QRect inside = frame.adjusted(2, 2, -2, -2);
    for (const QWidget* control : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(inside.contains(control->geometry())) << control->metaObject()->className();
        EXPECT_FALSE(caption.intersects(control->geometry())) << control->metaObject()->className();
    }
}

TEST_F(Japanese, CreatingTheWindowBuildsNoFileDialog)
{
    // No file dialog may exist until a command needs one.
    EXPECT_TRUE(form->findChildren<QFileDialog*>().isEmpty());
}

}  // namespace
