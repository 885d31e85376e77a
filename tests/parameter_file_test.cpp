#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/main_form.h"
#include "gui_helpers.h"
#include "platform/file_dialog.h"
#include "results/report.h"

namespace {

const QString Finished = QStringLiteral("終了しました");

// Types `name` into the file dialog's name field and presses its OK button.
// The dialog keeps the file it offered selected in its list unless the name
// field has focus, and a selected file wins over a typed one; so the
// selection is cleared before typing.
void Choose(QFileDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>())
        list->clearSelection();
    field->setText(name);
    static_cast<QDialog&>(dialog).accept();
}

class ParameterFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Show(*form);
    }

    // Shortcuts need the window active.
    static void Show(TForm1& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // The save command, then its dialog accepted with `name` and filter
    // entry `entry`; `command` gives the command, the menu item by default.
    void SaveAs(const QString& name, int entry = 1, std::function<void()> command = {})
    {
        if (!command)
            command = [&] { form->Save1->trigger(); };
        const bool opened = AnswerModal<QFileDialog>(
            command,
            [&](QFileDialog& dialog) {
                dialog.selectNameFilter(dialog.nameFilters().at(entry - 1));
                Choose(dialog, name);
            });
        ASSERT_TRUE(opened);
    }

    // The open command with its dialog accepted with `name`, or dismissed
    // when `name` is empty; answers a notice and reports its text.
    QString Open(const QString& name)
    {
        QString notice;
        AnswerModal<QFileDialog>(
            [&] {
                notice = AnswerMessageBox([&] { form->Open1->trigger(); }, PressOk).text;
            },
            [&](QFileDialog& dialog) {
                if (name.isEmpty())
                    return dialog.reject();
                Choose(dialog, name);
            });
        return notice;
    }

    QByteArray Content(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    void Write(const QString& path, const QByteArray& content) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    bool WaitForEnd() { return WaitUntil([&] { return form->StatusText() == Finished; }); }

    QStringList FieldTexts() const
    {
        QStringList texts;
        for (const QLineEdit* field : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit7, form->Edit8,
                                       form->Edit9, form->Edit10, form->Edit11, form->Edit12, form->Edit13})
            texts << field->text();
        return texts;
    }

    QTemporaryDir folder;
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
};

TEST_F(ParameterFile, CtrlSSavesTheLogBeforeAnyRunAsOneLine)
{
    SaveAs(Path("before"), 1, [&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(Content(Path("before.txt")), QByteArray("Memo1\r\n"));
    EXPECT_EQ(form->LastFileName, Path("before"));
    EXPECT_EQ(form->SaveKind, 1);
}

TEST_F(ParameterFile, ASavedRunIsCodePage932WithCrLfAndAlwaysGetsTxtAppended)
{
    form->N5->trigger();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    Write(Path("run.txt"), "keep me");
    SaveAs(Path("run.txt"));
    EXPECT_EQ(Content(Path("run.txt")), QByteArray("keep me"));

    const QByteArray saved = Content(Path("run.txt.txt"));
    const QList<QByteArray> lines = saved.split('\n');
    ASSERT_EQ(lines.size(), 112);  // 111 lines and the empty rest after the last CR LF
    for (int i = 0; i < 111; ++i)
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[0], QByteArray("39\r"));
    EXPECT_EQ(lines[7], QByteArray("1.170\r"));
    EXPECT_TRUE(lines[11].startsWith("10   "));

    // Saving again under the same name and kind replaces the file.
    form->Edit1->setText(QStringLiteral("1"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("run.txt"));
    EXPECT_TRUE(Content(Path("run.txt.txt")).startsWith("1\r\n1E16\r\n"));
}

TEST_F(ParameterFile, DismissingTheSaveDialogWritesNothing)
{
    SaveAs(Path("first"));
    AnswerModal<QFileDialog>([&] { form->Save1->trigger(); }, [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(form->LastFileName, Path("first"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"first.txt"}));
}

TEST_F(ParameterFile, AFileThatCannotBeCreatedIsReported)
{
    const QString target = Path("missing-folder/name");
    const SeenMessageBox seen = AnswerMessageBox([&] { SaveAs(target); }, PressOk);
    EXPECT_EQ(seen.text, QStringLiteral("ファイル %1.txt を作成できません.").arg(target));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(form->LastFileName, target);
}

TEST_F(ParameterFile, OpeningASavedFileRestoresTheFieldsAndStartsARun)
{
    form->N5->trigger();
    form->Edit9->setText(QStringLiteral("4"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd());
    SaveAs(Path("saved"));

    auto reopened = std::make_unique<TForm1>();
    form.swap(reopened);
    Show(*form);
    EXPECT_EQ(Open(Path("saved.txt")), QString());
    EXPECT_EQ(FieldTexts(), QStringList({"39", "1E16", "45", "10000000000", "0.33", "0.55", "4", "1.17", "4.73",
                                         "636", "1"}));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Si"));
    EXPECT_FALSE(form->CheckBox1->isEnabled());  // no material choice ran
    EXPECT_EQ(form->LoadedNumber, 10);
    EXPECT_EQ(form->RunStatus(), RunState::Running);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(LogLines(*form->Memo1), LogLines(*reopened->Memo1).replaceInStrings("1.170", "1.17"));
}

TEST_F(ParameterFile, ShortOrNonNumericFilesFillTheRestWithTheLastNumberRead)
{
    Write(Path("short.txt"), "5\r\n6\r\n\r\n7 2");
    Open(Path("short.txt"));
    EXPECT_EQ(FieldTexts(), QStringList({"5", "6", "7", "2", "2", "2", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" Ge"));
    EXPECT_EQ(form->LoadedNumber, 2);
    ASSERT_TRUE(WaitForEnd());

    // "Memo1" is no number: every field gets the number held before.
    Write(Path("memo.txt"), "Memo1\r\n");
    Open(Path("memo.txt"));
    EXPECT_EQ(FieldTexts(), QStringList(11, "2"));
    ASSERT_TRUE(WaitForEnd());
}

TEST_F(ParameterFile, DismissingTheOpenDialogReopensTheFileLastAccepted)
{
    EXPECT_EQ(Open(QString()), QStringLiteral("ファイルを開けません"));
    EXPECT_EQ(form->RunStatus(), RunState::Idle);

    Write(Path("again.txt"), "1 2 3 4 0.33 0.55 6 1.17 4.73 636 3 10");
    Open(Path("again.txt"));
    ASSERT_TRUE(WaitForEnd());
    form->Edit1->setText(QStringLiteral("9"));
    EXPECT_EQ(Open(QString()), QString());
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral(" GaAs"));
    EXPECT_EQ(form->LoadedNumber, 10);
    ASSERT_TRUE(WaitForEnd());
}

TEST_F(ParameterFile, OpeningDuringARunEndsItBeforeTheNewRunStarts)
{
    Write(Path("next.txt"), "39 1E16 45 1E10 0.33 0.55 6 1.17 4.73 636 1");
    form->Edit2->setText(QStringLiteral("1e10"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return LogLines(*form->Memo1).size() > 20; }));
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    Open(Path("next.txt"));
    ASSERT_TRUE(WaitForEnd());
    const QStringList log = LogLines(*form->Memo1);
    ASSERT_EQ(log.size(), 111);
    EXPECT_EQ(log[1], QStringLiteral("1E16"));
    for (int k = 1; k <= 100; ++k)
        ASSERT_EQ(CellText(*form->StringGrid1, 0, 15 + k), QString::number(10 * k));
}

}  // namespace
