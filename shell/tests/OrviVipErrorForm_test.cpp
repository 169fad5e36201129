// The member login page: the parameters of its address and its error face.

#include "OrviVipErrorForm.h"

#include "QuillTest.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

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
    QWidget page;
    TOrviVipErrorForm *form = TOrviVipErrorForm::Execute(page);
    form->ShowError(QStringLiteral("查询登录状态超时"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("错误信息"));
    auto *retry = form->findChild<QPushButton *>(QStringLiteral("重试按钮"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(label->text(), "查询登录状态超时");
    EXPECT_EQ(retry->text(), "重试");
}

} // namespace OrviVipErrorFormTest
