// The demo's mail settings, EDI channel and application time-out in the real
// program on a virtual X display: the test finds the view's edit fields on a
// picture of the page, retypes one as a user does, goes on with Tab to "确定"
// and presses it, then reads the record back from the server.

#include "AdminX11Kit.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace AdminServicesX11_test {

using quilltest::WaitFor;

class AdminServicesX11 : public adminx11::TAdminX11Test
{
protected:
    // From the password field Tab passes the enabled box to "确定", which
    // the space bar presses.
    bool ConfirmFrom(const QPoint &APassword) const
    {
        return ClickAt(APassword) && XDoTool({"key", "--delay", "100", "Tab", "Tab", "space"});
    }
    // Whether the page of that caption went away (waited for).
    bool Closes(const QString &ACaption) const
    {
        return WaitFor([&] { return !Captions().contains(ACaption + QStringLiteral(" - 栖格企业浏览器")); },
                       std::chrono::seconds(30));
    }
    // The stored configuration of a service.
    plat::JsonPtr StoredConfig(const QString &AService = QStringLiteral("mail")) const
    {
        const plat::JsonPtr record = FServer.Get("/admin/service/" + AService);
        const plat::JsonPtr tables = record ? record->Get("dataTableList") : plat::JsonPtr();
        if (!tables || tables->Count() == 0)
            return plat::TJsonNode::Object();
        return tables->At(0)->Get("valueList")->At(0)->At(2);
    }
};

} // namespace AdminServicesX11_test

using namespace AdminServicesX11_test;

TEST_F(AdminServicesX11, a_user_renames_the_mail_sender_and_confirms_the_settings)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/service/mail");
    ASSERT_TRUE(Shows("邮件设置")) << CaptionsText();
    // 密码, 发件人, 邮件地址, 端口号 and 邮件服务器 from the bottom.
    const QList<QPoint> fields = EditFieldsUp();
    ASSERT_EQ(fields.size(), 5) << "the page shows other edit fields";

    ASSERT_TRUE(Retype(fields[1], "Quill Notice")) << "xdotool failed";
    // Ctrl+A selects the port too, so that the typed digits replace it.
    ASSERT_TRUE(Retype(fields[3], "465")) << "xdotool failed";
    ASSERT_TRUE(ConfirmFrom(fields[0])) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredConfig()->GetString("sender") == u"Quill Notice"; },
                        std::chrono::seconds(30)))
        << StoredConfig()->AsJson().toStdString();
    const plat::JsonPtr config = StoredConfig();
    EXPECT_EQ(config->GetString("host"), "smtp.qq.com");
    EXPECT_EQ(config->GetString("port"), "465");
    EXPECT_EQ(config->GetString("password"), "demo1234");
    EXPECT_TRUE(Closes("邮件设置")) << CaptionsText();
}

TEST_F(AdminServicesX11, a_user_renames_the_edi_channel_and_confirms_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/edi/1");
    ASSERT_TRUE(Shows("EDI设置")) << CaptionsText();
    // 密码, 邮件地址, 端口号, 邮件服务器 and 名称 from the bottom.
    const QList<QPoint> fields = EditFieldsUp();
    ASSERT_EQ(fields.size(), 5) << "the page shows other edit fields";

    ASSERT_TRUE(Retype(fields[4], "Purchasing")) << "xdotool failed";
    ASSERT_TRUE(ConfirmFrom(fields[0])) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return FServer.Get("/admin/edi/1")->GetString("name") == u"Purchasing"; },
                        std::chrono::seconds(30)))
        << FServer.Get("/admin/edi/1")->AsJson().toStdString();
    const plat::JsonPtr channel = FServer.Get("/admin/edi/1");
    EXPECT_EQ(channel->GetString("type"), "Email");
    EXPECT_EQ(channel->Get("config")->GetString("host"), "imap.qq.com");
    EXPECT_EQ(channel->Get("config")->GetString("password"), "demo1234");
    EXPECT_TRUE(Closes("EDI设置")) << CaptionsText();
}

TEST_F(AdminServicesX11, a_user_sets_the_time_out_in_minutes_and_confirms_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/admin/service/apptimeout");
    ASSERT_TRUE(Shows("应用超时配置")) << CaptionsText();
    // 超时时间 alone.
    const QList<QPoint> fields = EditFieldsUp();
    ASSERT_EQ(fields.size(), 1) << "the page shows other edit fields";

    ASSERT_TRUE(Retype(fields[0], "45")) << "xdotool failed";
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "Tab", "space"})) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredConfig("apptimeout")->GetInteger("timeout") == 2700; },
                        std::chrono::seconds(30)))
        << StoredConfig("apptimeout")->AsJson().toStdString();
    EXPECT_TRUE(Closes("应用超时配置")) << CaptionsText();
}
