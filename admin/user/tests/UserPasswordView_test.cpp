#include "UserPasswordView.h"

#include "../../services/tests/ServiceViewTestKit.h"
#include "OrviUserCipher.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

class TUserPasswordViewTest : public admintest::TServiceViewTest
{
protected:
    std::unique_ptr<TUserPasswordView> OpenPasswordView()
    {
        std::unique_ptr<TUserPasswordView> view = Open<TUserPasswordView>(QStringLiteral("/admin/userpassword"));
        FServer.Reset();
        Hints();
        return view;
    }
    static void TypePasswords(TUserPasswordView &AView, const QString &AOld, const QString &ANew,
                              const QString &AConfirm)
    {
        AView.edtOldPwd->setText(AOld);
        AView.edtNewPwd->setText(ANew);
        AView.edtConfirmPwd->setText(AConfirm);
    }
};

} // namespace

TEST_F(TUserPasswordViewTest, new_passwords_are_checked_in_order)
{
    struct TCase { QString Pwd1, Pwd2, Hint; };
    const QString thirty = QStringLiteral("Aa1").repeated(10);
    const TCase cases[] = {
        {"12345", "12345", "提示|密码至少要6位!"},
        {thirty + "x", thirty + "x", "提示|密码长度不能超过30位!"},
        {"abc中文def", "abc中文def", "提示|密码中不能有中文, 请修改!"},
        {"Abcdef1", "Abcdef2", "提示|两次密码输入不一致!"},
        {"abcdefg", "abcdefg", "提示|为了安全，密码必须包含大写,小写,数字,特殊字符至少三种, 请检查!"},
        {"Abcdef1", "Abcdef1", ""},
        {"Abc12!", "Abc12!", ""},
        {thirty, thirty, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Pwd1.toStdString());
        int focused = 0;

        const bool passed = TUserPasswordView::CheckPwd(c.Pwd1, c.Pwd2, [&] { ++focused; });

        EXPECT_EQ(passed, c.Hint.isEmpty());
        EXPECT_EQ(Hints(), c.Hint.isEmpty() ? QStringList() : QStringList{c.Hint});
        EXPECT_EQ(focused, c.Hint.isEmpty() ? 0 : 1);
    }
}

TEST_F(TUserPasswordViewTest, success_posts_both_digests_enciphered_and_says_so)
{
    std::unique_ptr<TUserPasswordView> view = OpenPasswordView();
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("修改密码"));
    TypePasswords(*view, QStringLiteral("Old123"), QStringLiteral("  New123 "), QStringLiteral("New123"));

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(Hints(), QStringList{"提示|修改密码成功!"});
    const plat::JsonPtr posted = PostedFormJson();
    ASSERT_NE(posted, nullptr);
    ASSERT_EQ(posted->Count(), 2);
    EXPECT_EQ(posted->Members()[0].Key, QStringLiteral("new"));
    EXPECT_EQ(posted->GetString(QStringLiteral("new")), TOrviUserCipher::EncryptPWD(QStringLiteral("New123"), lhtMD5));
    EXPECT_EQ(posted->GetString(QStringLiteral("old")), TOrviUserCipher::EncryptPWD(QStringLiteral("Old123"), lhtMD5));
}

TEST_F(TUserPasswordViewTest, wrong_old_password_shows_the_server_message_and_keeps_the_dialog)
{
    std::unique_ptr<TUserPasswordView> view = OpenPasswordView();
    ASSERT_NE(view, nullptr);
    TypePasswords(*view, QStringLiteral("Wrong1"), QStringLiteral("New123"), QStringLiteral("New123"));

    EXPECT_FALSE(view->Save());

    const QStringList hints = Hints();
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints.front().startsWith(QStringLiteral("提示|旧密码不正确!"))) << hints.front().toStdString();
    EXPECT_EQ(view->edtNewPwd->text(), QStringLiteral("New123"));
}

TEST_F(TUserPasswordViewTest, too_long_label_follows_typing_and_blanks_cannot_be_typed)
{
    std::unique_ptr<TUserPasswordView> view = OpenPasswordView();
    ASSERT_NE(view, nullptr);

    QTest::keyClicks(view->edtNewPwd, QStringLiteral("a b"));
    EXPECT_EQ(view->edtNewPwd->text(), QStringLiteral("ab"));
    view->edtNewPwd->setText(QString(31, u'a'));
    EXPECT_FALSE(view->lblTooLong->isHidden());
    view->edtNewPwd->setText(QString(30, u'a'));
    EXPECT_TRUE(view->lblTooLong->isHidden());
}

TEST_F(TUserPasswordViewTest, holding_a_show_button_reveals_the_text_and_keeps_the_selection)
{
    std::unique_ptr<TUserPasswordView> view = OpenPasswordView();
    ASSERT_NE(view, nullptr);
    ShowActive(*view);
    view->edtOldPwd->setText(QStringLiteral("Secret1"));
    view->edtOldPwd->setSelection(1, 3);
    ASSERT_EQ(view->edtOldPwd->echoMode(), QLineEdit::Password);

    QTest::mousePress(view->btnShowOldPwd, Qt::LeftButton);
    EXPECT_EQ(view->edtOldPwd->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(view->edtOldPwd->selectedText(), QStringLiteral("ecr"));
    QTest::mouseRelease(view->btnShowOldPwd, Qt::LeftButton);

    EXPECT_EQ(view->edtOldPwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(view->edtOldPwd->selectionStart(), 1);
    EXPECT_EQ(view->edtOldPwd->selectionLength(), 3);
    EXPECT_EQ(view->edtNewPwd->echoMode(), QLineEdit::Password);
}

TEST_F(TUserPasswordViewTest, the_hint_names_the_three_classes_rule_the_check_applies)
{
    std::unique_ptr<TUserPasswordView> view = OpenPasswordView();
    ASSERT_NE(view, nullptr) << OpenErrorText().toStdString();

    QStringList shown;
    for (const QLabel *label : view->findChildren<QLabel *>())
        shown << label->text();

    EXPECT_TRUE(shown.contains("(6-30字符, 区分大小写, 不能有中文, 大写/小写/数字/特殊字符至少三种)")) << shown.join('|').toStdString();
}
