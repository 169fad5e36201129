// A new user made in the real program on a virtual X display: from the
// demo home page the test reaches "新建用户" with Tab and Enter, types the
// user's fields through the X server and presses "确定", then reads what
// the server stored.

#include "AdminX11Kit.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

namespace AdminOrganizationX11_test {

using quilltest::WaitFor;

class AdminOrganizationX11 : public adminx11::TAdminX11Test
{
protected:
    // The stored user whose name is AName; none while there is none.
    plat::JsonPtr StoredUser(const QString &AName) const
    {
        const plat::JsonPtr users = FServer.Get(QStringLiteral("/_test/adminusers"))->Get("users");
        for (const plat::TJsonMember &user : users->Members())
            if (user.Value->Get("record")->GetString("name") == AName)
                return user.Value;
        return {};
    }
    static QString Md5(const QString &AText)
    {
        return QString::fromLatin1(QCryptographicHash::hash(AText.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    bool Type(const QString &AText) const { return XDoTool({"type", "--delay", "40", AText}); }
    bool Keys(const QStringList &AKeys) const { return XDoTool(QStringList{"key", "--delay", "100"} + AKeys); }
};

} // namespace AdminOrganizationX11_test

using namespace AdminOrganizationX11_test;

TEST_F(AdminOrganizationX11, a_user_made_from_the_home_page_is_stored_in_the_sales_department)
{
    Start();
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    SettledPage();

    ASSERT_TRUE(FollowHomeLink("/admin/account/new")) << "no link to a new user, or xdotool failed";
    ASSERT_TRUE(Shows("用户信息")) << CaptionsText();
    SettledPage();
    // The name has the focus; Enter moves to the account, the password, its
    // confirmation and the phone.
    for (const char *text : {"Wang Wu", "wangwu", "Ww123456", "Ww123456"})
        ASSERT_TRUE(Type(QString::fromLatin1(text)) && Keys({"Return"})) << "xdotool failed";
    ASSERT_TRUE(Type("13812345678")) << "xdotool failed";
    // Back from the phone past the member fields and the page tabs to
    // "取消" and "确定", which the space bar presses.
    ASSERT_TRUE(Keys(QStringList(8, QStringLiteral("shift+Tab")) << "space")) << "xdotool failed";

    plat::JsonPtr stored;
    EXPECT_TRUE(WaitFor([&] { return bool(stored = StoredUser("Wang Wu")); }, std::chrono::seconds(30)))
        << "no user was stored";
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetString("account"), "wangwu");
    EXPECT_EQ(stored->GetString("digest"), Md5("Ww123456"));
    const plat::JsonPtr record = stored->Get("record");
    EXPECT_FALSE(record->Contains("password"));
    EXPECT_EQ(record->GetString("phone"), "13812345678");
    EXPECT_EQ(record->GetString("mainDepartmentId"), "2");
    ASSERT_EQ(record->Get("orgList")->Count(), 1);
    EXPECT_EQ(record->Get("orgList")->At(0)->GetString("name"), "销售部");
}

TEST_F(AdminOrganizationX11, the_find_box_of_the_organisation_opens_the_department_it_finds)
{
    Start();
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    SettledPage();

    ASSERT_TRUE(FollowHomeLink("/admin/organization")) << "no link to the organisation, or xdotool failed";
    ASSERT_TRUE(Shows("组织机构")) << CaptionsText();
    // Once the tree shows, the page asks for the first department's details
    // and drops clicks until they are back, as it does for every request.
    ASSERT_TRUE(WaitFor([&] { return FServer.Paths().contains("GET /app/组织机构/1"); }, quilltest::DemoEventBound))
        << FServer.Paths().join(", ").toStdString();
    // The find box is the one white field at the page's left edge, above
    // the tree's grey row numbers.
    const testpeer::TXWindow page = SettledPage();
    const QImage picture = quilltest::XwdImage(Picture(page.Id));
    const QList<QRect> fields = quilltest::WhiteFieldsUp(picture, picture.rect(), 15);
    ASSERT_FALSE(fields.isEmpty()) << "no find box at the page's left edge";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + fields.back().center() + QPoint(40, 0))) << "xdotool failed";
    // The search ignores case.
    ASSERT_TRUE(Type("cw") && Keys({"Return"})) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return FServer.Paths().contains("GET /app/组织机构/3"); }, std::chrono::seconds(30)))
        << FServer.Paths().join(", ").toStdString();
}
