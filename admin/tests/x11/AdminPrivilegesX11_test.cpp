// The demo's module privileges in the real program on a virtual X display:
// the dialog opens from its address and a user confirms it with the
// keyboard, then the test reads what the server stored.
#include "AdminX11Kit.h"

#include <gtest/gtest.h>

namespace AdminPrivilegesX11_test {

using quilltest::WaitFor;

class AdminPrivilegesX11 : public adminx11::TAdminX11Test
{
protected:
    plat::JsonPtr Posts() const { return FServer.Get(QStringLiteral("/_test/adminprivileges"))->Get("posts"); }
};

} // namespace AdminPrivilegesX11_test

using namespace AdminPrivilegesX11_test;

TEST_F(AdminPrivilegesX11, a_user_opens_the_sales_module_privileges_and_confirms_them)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/privilege/销售");
    ASSERT_TRUE(Shows("权限设置-[销售]")) << CaptionsText();

    // Back from the first control past "取消" to "确定", which the space bar presses.
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "shift+Tab", "shift+Tab", "space"})) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return Posts()->Count() == 1; }, std::chrono::seconds(30))) << Posts()->AsJson().toStdString();
    ASSERT_GE(Posts()->Count(), 1);
    EXPECT_EQ(Posts()->At(0)->GetString("moduleName"), QStringLiteral("销售"));
    EXPECT_EQ(Posts()->At(0)->Get("privilegeList")->Count(), 2);
}
