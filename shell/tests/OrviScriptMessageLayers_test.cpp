#include "OrviScriptMessageLayers.h"

#include "OrviCustomScript.h"
#include "OrviMessageLayer.h"
#include "OrviScriptDialogs.h"
#include "OrviScriptEngine.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// A script function that hands its text to eval, in an engine.
class TScriptLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallScriptMessageLayers();
        Script.LoadFuncs(Engine.UserFunctions());
    }

    TGxFormulaValue Js(const QString &ASource)
    {
        return Engine.CalcExpression(QStringLiteral("js(\"%1\")").arg(ASource));
    }

    TOrviCustomScript Script{"function js(s){ return eval(s) }"};
    TOrviScriptEngine Engine;
};

} // namespace

TEST_F(TScriptLayers, confirm_asks_with_ok_and_cancel_under_the_javascript_caption_cancel_first)
{
    QString caption;
    QString message;
    bool cancelIsDefault = false;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        caption = AForm.windowTitle();
        message = AForm.Message()->text();
        cancelIsDefault = AForm.findChild<QPushButton *>("Cancel")->isDefault();
        AForm.findChild<QPushButton *>("OK")->click();
    });

    EXPECT_TRUE(Js("confirm('继续?')").VBoolean);

    EXPECT_EQ(caption, "JavaScript");
    EXPECT_EQ(message, "继续?");
    EXPECT_TRUE(cancelIsDefault);
}

TEST_F(TScriptLayers, prompt_starts_with_the_default_and_alert_shows_information)
{
    QString initial;
    WhenShown<QDialog>([&](QDialog &AForm) {
        initial = AForm.findChild<QLineEdit *>()->text();
        AForm.findChild<QLineEdit *>()->setText("李");
        AForm.findChild<QPushButton *>("OK")->click();
    });
    EXPECT_EQ(Js("prompt('姓名', '张')").VString, "李");
    EXPECT_EQ(initial, "张");

    TOrviMsgDlgType type = mtWarning;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        type = AForm.DialogType();
        AForm.close();
    });
    EXPECT_EQ(Js("alert('完成')").ValueType, fvNull);
    EXPECT_EQ(type, mtInformation);
}
