// The demo's password change and role dialog in the real program on a
// virtual X display: the test finds the edit fields on a picture of the
// page, types into them as a user does and confirms with the keyboard, then
// reads what the server stored.

#include "AdminX11Kit.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

namespace AdminUsersX11_test {

using quilltest::WaitFor;

class AdminUsersX11 : public adminx11::TAdminX11Test
{
protected:
    // Whether a message box shows on the page (waited for).
    bool ShowsBox() const
    {
        return WaitFor([&] { return !quilltest::BoxRect(quilltest::XwdImage(Picture(PageWindow().Id))).isEmpty(); },
                       std::chrono::seconds(30));
    }
    plat::JsonPtr Stored() const { return FServer.Get(QStringLiteral("/_test/adminusers")); }
    static QString Md5(const QString &AText)
    {
        return QString::fromLatin1(QCryptographicHash::hash(AText.toUtf8(), QCryptographicHash::Md5).toHex());
    }
};

} // namespace AdminUsersX11_test

using namespace AdminUsersX11_test;

TEST_F(AdminUsersX11, a_user_types_the_old_and_new_password_and_presses_enter)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/userpassword");
    ASSERT_TRUE(Shows("修改密码")) << CaptionsText();
    // 确认密码, 新密码 and 旧密码 from the bottom.
    const QList<QPoint> fields = EditFieldsUp();
    ASSERT_EQ(fields.size(), 3) << "the page shows other edit fields";

    ASSERT_TRUE(Retype(fields[2], "Old123")) << "xdotool failed";
    ASSERT_TRUE(Retype(fields[1], "New 123")) << "xdotool failed";
    ASSERT_TRUE(Retype(fields[0], "New123")) << "xdotool failed";
    ASSERT_TRUE(XDoTool({"key", "Return"})) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return Stored()->GetString("passwordDigest") == Md5("New123"); },
                        std::chrono::seconds(30)))
        << Stored()->GetString("passwordDigest").toStdString();
    EXPECT_TRUE(ShowsBox()) << "no box says the password changed";
}

TEST_F(AdminUsersX11, a_user_renames_a_role_and_confirms_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/role/1");
    ASSERT_TRUE(Shows("角色设置")) << CaptionsText();
    // 角色名称 alone: the description is a box of several lines.
    const QList<QPoint> fields = EditFieldsUp();
    ASSERT_EQ(fields.size(), 1) << "the page shows other edit fields";

    ASSERT_TRUE(Retype(fields[0], "Senior")) << "xdotool failed";
    // Back from the name past "取消" to "确定", which the space bar presses.
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "shift+Tab", "shift+Tab", "space"})) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return FServer.Get("/admin/role/1")->GetString("name") == u"Senior"; },
                        std::chrono::seconds(30)))
        << FServer.Get("/admin/role/1")->AsJson().toStdString();
    EXPECT_EQ(FServer.Get("/admin/role/1")->GetString("desc"), QStringLiteral("录入销售订单"));
}
