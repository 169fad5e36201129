// The member login page: the parameters of its address and its error face.

#include "OrviVipErrorForm.h"

#include "../../net/tests/LoginFixture.h"
#include "ShapeDocumentClasses.h"

#include "OrviButton.h"
#include "OrviDrawPanel.h"
#include "OrviLabel.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace OrviVipErrorFormTest {

TEST(OrviVipErrorForm, the_address_parameters_steer_the_login)
{
    struct TCase
    {
        QString Url;
        bool Interaction;
        bool NoError;
        bool CheckLoginStatus;
        QString Redirect;
    };
    const TCase cases[] = {
        {"quillgrid://viplogin", true, false, false, ""},
        {"quillgrid://viplogin?noError=1", true, true, false, ""},
        {"quillgrid://viplogin?noInteraction=1&redirect=http://h/a", false, false, false, "http://h/a"},
        {"quillgrid://viplogin?checkLoginStatus=1&redirect=http%3A%2F%2Fh%2Fa%3Fb%3D1", true, false, true,
         "http://h/a?b=1"},
        {"quillgrid://viplogin?noInteraction=0&checkLoginStatus=0", true, false, false, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());
        const TOrviVipLoginParams params = TOrviVipLoginParams::FromUrl(c.Url);
        EXPECT_EQ(params.Interaction, c.Interaction);
        EXPECT_EQ(params.NoError, c.NoError);
        EXPECT_EQ(params.CheckLoginStatus, c.CheckLoginStatus);
        EXPECT_EQ(params.Redirect, c.Redirect);
    }
}

TEST(OrviVipErrorForm, the_error_face_shows_the_text_and_a_retry_button)
{
    shelltest::RegisterDocumentClasses();
    QWidget page;
    TOrviVipErrorForm *form = TOrviVipErrorForm::Execute(page);

    form->ShowError(QStringLiteral("查询登录状态超时"));

    auto *label = dynamic_cast<TOrviLabel *>(form->FindShape(QStringLiteral("错误信息")));
    auto *retry = dynamic_cast<TOrviButton *>(form->FindShape(QStringLiteral("重试按钮")));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(label->Text(), "查询登录状态超时");
    EXPECT_EQ(retry->GetCaption(), "重试");
    EXPECT_EQ(form->DrawPanel().Status(), ssRun);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));

    // A second error replaces the first.
    form->ShowError(QStringLiteral("登录错误"));
    label = dynamic_cast<TOrviLabel *>(form->FindShape(QStringLiteral("错误信息")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "登录错误");
}

TEST(OrviVipErrorForm, the_retry_button_asks_the_main_process_to_log_in_again)
{
    shelltest::RegisterDocumentClasses();
    const auto link = spNew<logintest::TTestMainAppLink>();
    SetOrviMainAppLink(link);
    {
        QWidget page;
        TOrviVipErrorForm *form = TOrviVipErrorForm::Execute(page);
        form->ShowError(QStringLiteral("查询登录状态超时"));
        auto *retry = dynamic_cast<TOrviButton *>(form->FindShape(QStringLiteral("重试按钮")));
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(link->Main.Received().empty());

        retry->Click();

        EXPECT_TRUE(quilltest::WaitFor([&] { return !link->Main.Received().empty(); }));
    }
    SetOrviMainAppLink({});
    link->Pool->Terminate();
}

} // namespace OrviVipErrorFormTest
