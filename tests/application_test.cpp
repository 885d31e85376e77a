#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "gui_helpers.h"
#include "platform/application.h"
#include "core/exceptions.h"

namespace {

TEST(ExceptionDisplay, AddsAFullStopOnlyAfterACharacterAboveIt)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'' は浮動小数点数ではありません", "'' は浮動小数点数ではありません."},
        {"abc", "abc."},
        {"abc.", "abc."},
        {"a-", "a-"},   // '-' sorts below '.'
        {"a/", "a/."},  // '/' sorts above '.'
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ExceptionDisplay, AnExceptionFromAnEventHandlerIsShownAndTheLoopGoesOn)
{
    struct Form : QPushButton {
        void Click() { throw EConvertError("'x' は浮動小数点数ではありません"); }
    } button;
    ConnectHandler(&button, &QPushButton::clicked, &button, &Form::Click);
    button.show();

    const SeenMessageBox seen = AnswerMessageBox([&] { QTest::mouseClick(&button, Qt::LeftButton); }, PressOk);
    EXPECT_EQ(seen.title, QStringLiteral("ソレミナ"));
    EXPECT_EQ(seen.text, QStringLiteral("'x' は浮動小数点数ではありません."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);

    // The loop still delivers events.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
}

}  // namespace
