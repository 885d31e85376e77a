/*
 * Builds the program's three windows for each test and drives the main one through simulated mouse
 * and key events, checking what a user would see. The fixture shows the main form and waits until
 * it is exposed, because clicks sent earlier could miss. Its helpers pick or type a material,
 * click tabs, and read the material and dopant fields in fixed orders that the tests compare
 * against. The tests cover the numeric key filters, material presets and their group title, dopant
 * defaults and the dopant dialog, the panels that follow the tick and tab, the non-modal dialogs,
 * resizing, tab order, the close confirmation and placement on a small screen. Several loops rely
 * on the state the previous step left.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "app/main_form.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/dopant_dialog.h"
#include "gui_helpers.h"
#include "results/parameter_log.h"

namespace {

// The three windows as the program creates them.
class MainWindow : public testing::Test {
protected:
    // The windows already exist here, because member initializers run before SetUp. This step only
    // publishes them and shows the main form.
    void SetUp() override
    {
        // Form1, Form2 and Form3 are pointed at the fixture's windows, which stay owned by the
        // unique_ptr members. The placement test reaches the windows through these names.
        Form2 = about.get();
        Form3 = usage.get();
        Form1 = form.get();
        form->show();
        // ASSERT ends the test when the window is never exposed, since mouse clicks computed from
        // widget geometry would otherwise land on nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The unique_ptr members destroy the windows only after TearDown returns, so the three names
    // are cleared here to leave none pointing at a deleted window.
    void TearDown() override { Form1 = nullptr, Form2 = nullptr, Form3 = nullptr; }

    // A pick from the material list with the mouse.
    void PickMaterial(int index)
    {
        // The popup is opened and waited for before clicking, because the item rectangle is only
        // meaningful once the list is shown. visualRect gives viewport coordinates, which is why
        // the click goes to the viewport.
        form->ComboBox1->showPopup();
        QAbstractItemView* list = form->ComboBox1->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

    // Types `name` key by key into the emptied material box.
    void TypeMaterial(const QString& name)
    {
        // The box is emptied with selectAll and a Delete key rather than clear(), so that, like
        // the typing after it, the change arrives as user editing. TypeMaterial("") just leaves
        // the box empty.
        QLineEdit* text = form->ComboBox1->lineEdit();
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, name);
    }

    void ClickTab(QTabWidget* pages, int index)
    {
        // tabRect is in tab-bar coordinates, so the click is sent to the tab bar itself.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    }

    // Returns Edit10, Edit11, Edit12, Edit7, Edit8, Edit9 and Edit13 in that order, the order in
    // which every expected material list below is written.
    QStringList MaterialTexts() const
    {
        return {form->Edit10->text(), form->Edit11->text(), form->Edit12->text(), form->Edit7->text(),
                form->Edit8->text(),  form->Edit9->text(),  form->Edit13->text()};
    }

    QStringList DopantTexts() const
    {
        // Returns Edit1 to Edit4 in order; after the defaults action they read 39, 1E16, 45 and
        // 10000000000.
        return {form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()};
    }

    // Members are built in this order and destroyed in reverse, so form is destroyed first and
    // about last.
    std::unique_ptr<TForm2> about = std::make_unique<TForm2>();
    std::unique_ptr<TForm3> usage = std::make_unique<TForm3>();
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
};

// Types `text` into `field`, one key press per character.
void Type(QLineEdit* field, const QString& text)
{
    // Each character is sent as its own key event with Qt::Key_unknown and the character as its
    // text. This way characters with no key code, such as the katakana in the cases, still reach
    // the field as typed keys.
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Each field is emptied and given every case. A filtered field turns "1e-5" into "15", while the
// two unfiltered fields keep whatever is typed.
TEST_F(MainWindow, TheNumericFieldsTakeDigitsFullStopsBlanksAndBytesFrom0x80OnlyTheDensitiesAnything)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abzeE", ""},
        {"-+,/:*!~", ""},
        {"0123456789", "0123456789"},
        {"1..2", "1..2"},
        {" 3 ", " 3 "},
        {"ｱ", "ｱ"},      // half-width katakana, one byte 0xB1
        {"ソ", "ソ"},    // double-byte, judged by its lead byte 0x83
        {"1e-5", "15"},
    };
    // The material group is locked for the user; its fields are unlocked
    // here to show that their filter is wired all the same.
    form->GroupBox1->setEnabled(true);
    // filtered is false only for Edit2 and Edit4, the two fields the test name exempts.
    const struct {
        const char* name;
        QLineEdit* field;
        bool filtered;
    } fields[] = {
        {"Edit1", form->Edit1, true},   {"Edit2", form->Edit2, false},  {"Edit3", form->Edit3, true},
        {"Edit4", form->Edit4, false},  {"Edit7", form->Edit7, true},   {"Edit8", form->Edit8, true},
        {"Edit9", form->Edit9, true},   {"Edit10", form->Edit10, true}, {"Edit11", form->Edit11, true},
        {"Edit12", form->Edit12, true},
    };
    for (const auto& f : fields) {
        for (const auto& c : cases) {
            f.field->clear();
            Type(f.field, QString::fromUtf8(c.typed));
            // The expected text is the kept column for filtered fields and the typed text itself
            // for the others.
            EXPECT_EQ(f.field->text(), QString::fromUtf8(f.filtered ? c.kept : c.typed)) << f.name << ": " << c.typed;
        }
        // Control keys pass the filter and edit as usual.
        QTest::keyClick(f.field, Qt::Key_Backspace);
        // After the last case a filtered field holds "15", and Backspace leaves "1". An unfiltered
        // field holds "1e-5", and Backspace leaves "1e-".
        EXPECT_EQ(f.field->text(), QString::fromUtf8(f.filtered ? "1" : "1e-")) << f.name;
    }
}

// Ctrl+V skips the key filter. Typed key by key, "-1,5e" would leave only "15" in Edit1, but
// pasted it stays whole.
TEST_F(MainWindow, PastingIsNotFiltered)
{
    QApplication::clipboard()->setText(QStringLiteral("-1,5e"));
    form->Edit1->clear();
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("-1,5e"));
}

// Calls the key handlers directly with a char passed by reference. A kept byte comes back
// unchanged and a rejected one is overwritten with '\0'.
TEST_F(MainWindow, EveryFilterHandlerJudgesBytesAlike)
{
    // The two control bytes below 0x20, the blank, the full stop, the digits and every byte from
    // 0x80 pass. '-', '/', ':', letters and 0x7F are dropped.
    const struct {
        unsigned char byte;
        bool kept;
    } bytes[] = {{0x08, true}, {0x1B, true}, {0x20, true}, {0x21, false}, {'-', false}, {'.', true},
                 {'/', false}, {'0', true},  {'9', true},  {':', false}, {'E', false}, {0x7F, false},
                 {0x80, true}, {0xB1, true}, {0xFF, true}};
    // The same eight fields that were filtered in the typing test.
    for (auto handler : {&TForm1::Edit1KeyPress, &TForm1::Edit3KeyPress, &TForm1::Edit7KeyPress,
                         &TForm1::Edit8KeyPress, &TForm1::Edit9KeyPress, &TForm1::Edit10KeyPress,
                         &TForm1::Edit11KeyPress, &TForm1::Edit12KeyPress}) {
        for (const auto& b : bytes) {
            // A fresh copy is made for each call, since a handler may have set the previous one to
            // '\0'.
            char key = static_cast<char>(b.byte);
            (form.get()->*handler)(key);
            EXPECT_EQ(key, b.kept ? static_cast<char>(b.byte) : '\0') << int(b.byte);
        }
    }
}

TEST_F(MainWindow, PickingAMaterialFillsItsPresetsAndEnablesTheDetails)
{
    const struct {
        int index;
        QStringList texts;  // Edit10, Edit11, Edit12, Edit7, Edit8, Edit9, Edit13
        const char* caption;
    } picks[] = {
        {0, {"1.17", "4.73", "636", "0.33", "0.55", "6", "1"}, " Siの性質"},
        {1, {"0.7437", "4.774", "235", "0.22", "0.29", "4", "2"}, " Geの性質"},
        {2, {"1.519", "5.405", "204", "0.067", "0.47", "1", "3"}, " GaAsの性質"},
        {0, {"1.17", "4.73", "636", "0.33", "0.55", "6", "1"}, " Siの性質"},
    };
    // Before any pick Edit10 reads "1.170", while the Si preset writes "1.17", so the startup text
    // is not a preset's. CheckBox1 stays disabled until the first pick.
    EXPECT_EQ(form->Edit10->text(), QStringLiteral("1.170"));
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    // Index 0 comes again last, to show that returning to an earlier material refills its values.
    // Each pick's caption starts with a blank.
    for (const auto& pick : picks) {
        PickMaterial(pick.index);
        EXPECT_EQ(MaterialTexts(), pick.texts) << pick.index;
        EXPECT_EQ(form->GroupBox1->title(), QString::fromUtf8(pick.caption));
        EXPECT_TRUE(form->CheckBox1->isEnabled());
    }
    // Neither the tick nor the panels move.
    EXPECT_FALSE(form->CheckBox1->isChecked());
    // The group stays hidden and Panel2 shown because the tick is still off; a pick only enables
    // the checkbox.
    EXPECT_FALSE(form->GroupBox1->isVisible());
    EXPECT_TRUE(form->Panel2->isVisible());
}

TEST_F(MainWindow, ATypedNameChoosesItsMaterialWhateverTheBlanksAroundAndTheCase)
{
    const QStringList germanium{"0.7437", "4.774", "235", "0.22", "0.29", "4", "2"};
    const QStringList galliumArsenide{"1.519", "5.405", "204", "0.067", "0.47", "1", "3"};
    const struct {
        const char* typed;
        QStringList texts;
        const char* caption;
    } names[] = {
        {"gaas ", galliumArsenide, " GaAsの性質"},
        {" GE", germanium, " Geの性質"},
        {"xyz", germanium, " Geの性質"},  // no material: nothing changes
        {"GaAs", galliumArsenide, " GaAsの性質"},
    };
    // Each row depends on the one before it. "xyz" matches no material, so the Ge values left by "
    // GE" are still expected.
    for (const auto& name : names) {
        TypeMaterial(QString::fromUtf8(name.typed));
        EXPECT_EQ(MaterialTexts(), name.texts) << name.typed;
        EXPECT_EQ(form->GroupBox1->title(), QString::fromUtf8(name.caption)) << name.typed;
    }
    EXPECT_TRUE(form->CheckBox1->isEnabled());
}

TEST_F(MainWindow, RunningANameThatIsNoMaterialSaysSoAndStartsNothing)
{
    // " Ge" is typed first, so that a real material is chosen before the unknown name replaces it.
    TypeMaterial(QStringLiteral(" Ge"));
    TypeMaterial(QStringLiteral("xyz"));
    // The Button2 click is run inside AnswerMessageBox with PressOk as the answer, and the text of
    // the returned record is compared.
    const SeenMessageBox seen =
        AnswerMessageBox([&] { QTest::mouseClick(form->Button2, Qt::LeftButton); }, PressOk);
    EXPECT_EQ(seen.text, QStringLiteral("材料「xyz」は一覧にありません。Si、Ge、GaAs のどれかを選ぶか入力してください。"));
    // Nothing starts: the state stays Idle and Memo1 keeps its single initial line.
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
    EXPECT_EQ(form->Memo1->Lines(), QStringList{QStringLiteral("Memo1")});

    TypeMaterial(QStringLiteral("gaas "));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // The run must end before Memo1 is read. value(10) gives an empty string when there are fewer
    // than eleven lines, so a short memo fails the check instead of crashing.
    ASSERT_TRUE(WaitForRunEnd(*form));
    // The eleventh line is "3", the Edit13 value that the GaAs preset writes.
    EXPECT_EQ(form->Memo1->Lines().value(10), QStringLiteral("3"));
}

TEST_F(MainWindow, TextTheProgramAssignsToTheMaterialChoiceChangesNothingElse)
{
    // setCurrentText changes the box without user editing. The fields keep their startup texts,
    // the title stays "Siの性質" without the leading blank a pick adds, and the checkbox stays
    // disabled.
    form->ComboBox1->setCurrentText(QStringLiteral(" Ge"));
    EXPECT_EQ(MaterialTexts(), QStringList({"1.170", "4.73", "636", "0.33", "0.55", "6", "1"}));
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Siの性質"));
    EXPECT_FALSE(form->CheckBox1->isEnabled());
}

TEST_F(MainWindow, DefaultValuesFillTheDopantFieldsOnly)
{
    form->Edit1->clear();
    // N5 restores all four dopant fields, including the emptied Edit1, while the material fields
    // keep their startup texts and no run starts.
    form->N5->trigger();
    EXPECT_EQ(DopantTexts(), QStringList({"39", "1E16", "45", "10000000000"}));
    EXPECT_EQ(MaterialTexts(), QStringList({"1.170", "4.73", "636", "0.33", "0.55", "6", "1"}));
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
}

// Opens 編集 > ドーパントを選ぶ... and double-clicks the line `label`;
// returns the lines the dialog listed.
QStringList ChooseDopant(TForm1& form, const QString& label)
{
    form.ChooseDopant1->trigger();
    // The dialog is found as a child of the form. If there is none, an empty list is returned and
    // the caller's size checks fail.
    auto* dialog = form.findChild<DopantDialog*>();
    if (dialog == nullptr)
        return {};
    QStringList lines;
    QListWidgetItem* wanted = nullptr;
    for (int row = 0; row < dialog->List->count(); ++row) {
        lines << dialog->List->item(row)->text();
        // Every row text is gathered, headings included. The row equal to label is remembered; if
        // several match, the last one wins.
        if (lines.back() == label)
            wanted = dialog->List->item(row);
    }
    if (wanted != nullptr) {
        const QRect place = dialog->List->visualItemRect(wanted);
        // A single click precedes the double click, as a real user's would. When no row matches,
        // no click is made and the list is still returned.
        QTest::mouseClick(dialog->List->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(dialog->List->viewport(), Qt::LeftButton, {}, place.center());
    }
    dialog->close();
    // Pending deferred deletes are delivered here, so a dialog deleted through deleteLater is gone
    // before the next call's findChild looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return lines;
}

TEST_F(MainWindow, ADopantChosenByNameFillsItsLevelField)
{
    // Without a material the dialog lists all dopants under their materials.
    TypeMaterial("");
    // Zn is chosen while no material is set, so its 31 goes to Edit3, which is DopantTexts()[2].
    const QStringList all = ChooseDopant(*form, QStringLiteral("Zn　アクセプタ　31 meV"));
    // The 23 lines include the material headings. The first two are the Si heading followed by its
    // first dopant.
    EXPECT_EQ(all.size(), 23);
    EXPECT_EQ(all.mid(0, 2), QStringList({"Si", "P　ドナー　45 meV"}));
    EXPECT_EQ(DopantTexts()[2], "31");

    TypeMaterial("si");
    // Both level fields are emptied so each later choice shows which field it fills. Donor P goes
    // to Edit1 only, and acceptors B and In go to Edit3, each replacing the last, while Edit1
    // keeps 45.
    form->Edit1->clear();
    form->Edit3->clear();
    const QStringList silicon = ChooseDopant(*form, QStringLiteral("P　ドナー　45 meV"));
    EXPECT_EQ(silicon.size(), 7);
    EXPECT_FALSE(silicon.contains("Ge"));
    EXPECT_EQ(form->Edit1->text(), "45");
    EXPECT_EQ(form->Edit3->text(), "");
    ChooseDopant(*form, QStringLiteral("B　アクセプタ　45 meV"));
    EXPECT_EQ(form->Edit3->text(), "45");
    ChooseDopant(*form, QStringLiteral("In　アクセプタ　160 meV"));
    EXPECT_EQ(form->Edit3->text(), "160");
    EXPECT_EQ(form->Edit1->text(), "45");
    EXPECT_EQ(form->RunStatus(), RunState::Idle);
}

TEST_F(MainWindow, TheDetailsAndTheReferencePanelFollowTheTickAndTheTab)
{
    // Before any material choice the details cannot be ticked.
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    // The click does nothing while CheckBox1 is disabled. TabSheet5, the page at index 1, is
    // current at startup, with Panel2 shown.
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->PageControl2->currentWidget(), form->TabSheet5);
    EXPECT_TRUE(form->Panel2->isVisible());

    // Tab 0 shows Panel1 in place of Panel2, and going back to tab 1 brings Panel2 back.
    ClickTab(form->PageControl2, 0);
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());
    ClickTab(form->PageControl2, 1);
    EXPECT_TRUE(form->Panel2->isVisible());

    PickMaterial(1);
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    // Ticking after a pick swaps Panel2 for GroupBox1.
    EXPECT_TRUE(form->GroupBox1->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());
    // Shown but locked: nothing in the group takes focus or keys.
    EXPECT_FALSE(form->Edit10->isEnabled());
    // A disabled widget refuses setFocus, so Edit10 never takes focus.
    form->Edit10->setFocus();
    EXPECT_FALSE(form->Edit10->hasFocus());

    // Leaving tab 1 and returning keeps the group showing while the box is ticked.
    ClickTab(form->PageControl2, 0);
    ClickTab(form->PageControl2, 1);
    EXPECT_TRUE(form->GroupBox1->isVisible());
    EXPECT_FALSE(form->Panel2->isVisible());

    // Unticking hides the group and shows Panel2 again.
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(form->GroupBox1->isVisible());
    EXPECT_TRUE(form->Panel2->isVisible());
}

TEST_F(MainWindow, TheDialogsOpenSideBySideAndLeaveTheMainWindowUsable)
{
    form->About1->trigger();
    EXPECT_TRUE(about->isVisible());
    // Both dialogs stay open together.
    form->About1->trigger();  // already open: nothing changes
    EXPECT_TRUE(about->isVisible());
    form->Tutorial1->trigger();
    EXPECT_TRUE(usage->isVisible());
    EXPECT_TRUE(about->isVisible());
    // No modal widget is active, so N5 still acts on the main form while both dialogs are open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    form->N5->trigger();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("39"));
}

TEST_F(MainWindow, OnlyTheStatusBarFollowsAResizeAndTabWalksTheDopantFields)
{
    const QRect button = form->Button2->geometry();
    const QRect results = form->PageControl1->geometry();
    // The window grows by 120 by 80 pixels. The status bar may be laid out later, hence the wait
    // until its width matches.
    form->resize(form->width() + 120, form->height() + 80);
    ASSERT_TRUE(WaitUntil([&] { return form->StatusBar1->width() == form->width(); }));
    EXPECT_EQ(form->StatusBar1->geometry().bottom(), form->height() - 1);
    EXPECT_EQ(form->StatusBar1->height(), 19);
    // Button2 and PageControl1 keep their exact geometry, so they sit at fixed positions rather
    // than in a stretching layout.
    EXPECT_EQ(form->Button2->geometry(), button);
    EXPECT_EQ(form->PageControl1->geometry(), results);

    ClickTab(form->PageControl2, 0);
    // The window is activated first, since Tab presses go to the focus widget of the active
    // window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Edit1->setFocus();
    for (QLineEdit* next : {form->Edit2, form->Edit3, form->Edit4}) {
        // Each Tab press goes to whichever widget holds focus, walking from Edit1 through Edit2,
        // Edit3 and Edit4.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// The button of the box captioned `caption`.
QAbstractButton* ButtonOf(QMessageBox& box, const char* caption)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == QString::fromUtf8(caption))
            return button;
    // nullptr when no button carries the caption.
    return nullptr;
}

TEST_F(MainWindow, EveryWayOfClosingAsksFirstAndOnlyOkCloses)
{
    // Enter counts as OK, while Esc, キャンセル and closing the box all keep the window open.
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool closes;
    } answers[] = {
        {"OK", [](QMessageBox& box) { ButtonOf(box, "OK")->click(); }, true},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"キャンセル", [](QMessageBox& box) { ButtonOf(box, "キャンセル")->click(); }, false},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"the box's close box", [](QMessageBox& box) { box.close(); }, false},
    };
    const struct {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"終了(&X)", [&] { form->Close1->trigger(); }},
        {"the close box", [&] { form->close(); }},
    };
    // The dopant defaults are set once, so each round can show that no answer disturbs the fields.
    form->N5->trigger();
    for (const auto& way : ways) {
        for (const auto& answer : answers) {
            // The form is shown again each round, since an OK answer in the previous round hid it.
            form->show();
            // Each of the two ways is paired with each of the five answers, ten rounds in all, and
            // the box's title, text and icon must be the same every time.
            const SeenMessageBox seen = AnswerMessageBox(way.close, answer.answer);
            EXPECT_EQ(seen.title, QStringLiteral("確認")) << way.name;
            EXPECT_EQ(seen.text, QStringLiteral("終了してもよろしいですか？"));
            EXPECT_EQ(seen.icon, QMessageBox::Question);
            EXPECT_EQ(form->isVisible(), !answer.closes) << way.name << ", " << answer.name;
            EXPECT_EQ(DopantTexts(), QStringList({"39", "1E16", "45", "10000000000"}));
        }
    }
}

}  // namespace

TEST_F(MainWindow, TheWindowsOpenOnAScreenSmallerThanTheirDesignPlaces)
{
    // The offscreen screen, 800 × 600, is as small as a 1280 × 1024 one at a
    // scale factor of about 1.6: the main window and the usage dialog reach
    // past its right edge where they were designed.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The test stops unless the available width is below 964. On a wider screen the windows could
    // open at their design places, and the containment checks would show nothing.
    ASSERT_LT(screen.width(), 195 + 769);
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // frameGeometry includes the window frame, so the whole window, border included, must lie
        // on the screen.
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->metaObject()->className();
    }
    // Where it fits, a window opens at its design place.
    EXPECT_EQ(Form2->pos(), QPoint(309, 251));
}
