#include "OrviSystemServiceView.h"

#include "AppMsgServiceConfigView.h"
#include "AppTimeoutConfigView.h"
#include "CMCServiceConfigView.h"
#include "MailConfigView.h"
#include "MsgServiceConfigView.h"
#include "OrviMailServerControls.h"
#include "PhoneMonitorServiceConfigView.h"
#include "SMSConfigView.h"
#include "SideBarServiceConfigView.h"
#include "UserRegisterConfigView.h"
#include "UserResetPwdServiceView.h"
#include "VerifiCodeServiceConfigView.h"
#include "ServiceViewTestKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// A service of the table: how its view is opened and filled in so that it
// passes its checks.
struct TServiceCase
{
    QString Service;
    QString Caption;
    QString ClassId;
    QString SaveQuestion;
    std::function<std::unique_ptr<TOrviSystemServiceView>()> Open;
    std::function<void(TOrviSystemServiceView &)> FillIn;
};

template <class TView>
std::function<void(TOrviSystemServiceView &)> FillerOf(std::function<void(TView &)> AFill)
{
    return [AFill](TOrviSystemServiceView &AView) { AFill(dynamic_cast<TView &>(AView)); };
}

class TSystemServiceViewTest : public admintest::TServiceViewTest
{
protected:
    template <class TView>
    std::function<std::unique_ptr<TOrviSystemServiceView>()> Opener(const QString &AName)
    {
        return [this, AName]() -> std::unique_ptr<TOrviSystemServiceView> { return OpenService<TView>(AName); };
    }

    std::vector<TServiceCase> Cases()
    {
        return {
            {"mail", "邮件设置", "mailConfigView", "是否保存邮件设置", Opener<TMailConfigView>("mail"),
             FillerOf<TMailConfigView>([](TMailConfigView &AView) {
                 AView.Mail->edtHost->setText("smtp.qq.com");
                 AView.Mail->edtPort->setText("25");
                 AView.Mail->edtAddress->setText("a@b.cn");
                 AView.edtSender->setText("s");
                 AView.Mail->edtPassword->setText("p");
             })},
            {"sms", "短信设置", "smsConfigView", "是否保存短信通知设置", Opener<TSMSConfigView>("sms"),
             FillerOf<TSMSConfigView>([](TSMSConfigView &AView) {
                 AView.edtPort->setText("COM3");
                 AView.cbbBaudRate->setCurrentText("9600");
                 AView.cbbManuFacturer->setEditText("wavecom");
             })},
            {"msgservice", "设置消息服务", "msgServiceConfigView", "定义消息服务做了修改，是否保存?",
             Opener<TMsgServiceConfigView>("msgservice"),
             FillerOf<TMsgServiceConfigView>([](TMsgServiceConfigView &AView) {
                 AView.edtName->setText("网关");
                 AView.edtUrl->setText("http://gw.example.com/");
                 AView.edtUserName->setText("u");
             })},
            {"appmsgservice", "设置消息服务", "AppMsgServiceConfigView", "定义APP消息服务做了修改，是否保存?",
             Opener<TAppMsgServiceConfigView>("appmsgservice"),
             FillerOf<TAppMsgServiceConfigView>([](TAppMsgServiceConfigView &AView) {
                 AView.edtName->setText("推送");
                 AView.edtUserName->setText("u");
             })},
            {"verificode", "验证码服务", "verifiCodeServiceConfigView", "验证码服务做了修改，是否保存?",
             Opener<TVerifiCodeServiceConfigView>("verificode"),
             FillerOf<TVerifiCodeServiceConfigView>([](TVerifiCodeServiceConfigView &AView) {
                 AView.cbbPassService->setEditText("短信");
             })},
            {"userregister", "用户注册服务", "userRegisterConfigView", "用户注册服务做了修改，是否保存?",
             Opener<TUserRegisterConfigView>("userregister"),
             FillerOf<TUserRegisterConfigView>([](TUserRegisterConfigView &AView) {
                 AView.edtDefaultRole->setText("访客");
                 AView.edtVerifiCodeService->setText("短信验证");
             })},
            {"autoauth", "自动授权服务", "autoAuthServiceView", "用户注册服务做了修改，是否保存?",
             Opener<TAutoAuthServiceView>("autoauth"),
             FillerOf<TAutoAuthServiceView>([](TAutoAuthServiceView &AView) { AView.edtDefaultRole->setText("访客"); })},
            {"userresetpwd", "用户重置密码服务", "userResetPwdConfigView", "用户重置密码服务做了修改，是否保存?",
             Opener<TUserResetPwdServiceView>("userresetpwd"),
             FillerOf<TUserResetPwdServiceView>([](TUserResetPwdServiceView &AView) {
                 AView.edtVerifiCodeService->setText("短信验证");
             })},
            {"apptimeout", "应用超时配置", "appTimeoutConfigView", "应用超时做了修改，是否保存?",
             Opener<TAppTimeoutConfigView>("apptimeout"),
             FillerOf<TAppTimeoutConfigView>([](TAppTimeoutConfigView &AView) { AView.edtTimeout->setText("20"); })},
            {"sidebar", "浏览器边栏配置", "sidebarServiceConfigView", "定义边栏配置服务做了修改，是否保存?",
             Opener<TSideBarServiceConfigView>("sidebar"),
             FillerOf<TSideBarServiceConfigView>([](TSideBarServiceConfigView &AView) { AView.chkEnabled->click(); })},
            {"phonemonitor", "电话盒子服务", "phoneMonintorServiceConfigView", "电话盒子服务做了修改，是否保存?",
             Opener<TPhoneMonitorServiceConfigView>("phonemonitor"),
             FillerOf<TPhoneMonitorServiceConfigView>([](TPhoneMonitorServiceConfigView &AView) {
                 AView.edtName->setText("前台电话");
             })},
            {"ivr", "呼叫中心服务", "IVRProcessServiceConfigView", "呼叫中心服务配置做了修改，是否保存?",
             Opener<TCMCServiceConfigView>("ivr"),
             FillerOf<TCMCServiceConfigView>([](TCMCServiceConfigView &AView) { AView.actNewCase->trigger(); })},
        };
    }
};

} // namespace

TEST_F(TSystemServiceViewTest, each_service_opens_in_its_view_under_its_caption)
{
    for (const TServiceCase &c : Cases()) {
        SCOPED_TRACE(c.Service.toStdString());

        const std::unique_ptr<TOrviSystemServiceView> view = c.Open();

        ASSERT_NE(view, nullptr);
        EXPECT_EQ(OpenErrorText(), "(opened)");
        EXPECT_EQ(view->windowTitle(), c.Caption);
        EXPECT_EQ(view->GetFormViewClassID(), c.ClassId);
        EXPECT_EQ(view->ServiceForm().ClassTemplateName(), "系统服务");
        EXPECT_FALSE(view->GetIsChanged());
    }
}

TEST_F(TSystemServiceViewTest, after_every_save_the_pages_hear_of_the_system_service_class)
{
    for (const TServiceCase &c : Cases()) {
        SCOPED_TRACE(c.Service.toStdString());
        const std::unique_ptr<TOrviSystemServiceView> view = c.Open();
        c.FillIn(*view);
        const qsizetype before = Broadcasts().size();

        ASSERT_TRUE(view->DoSave(false)) << FShown.join('\n').toStdString();

        const QString formId = view->ServiceForm().FormID();
        EXPECT_NE(formId, "0");
        EXPECT_EQ(Broadcasts(std::size_t(before) + 1).mid(before), QStringList{"updateForm|系统服务|" + formId + "||"});
        EXPECT_EQ(StoredService(c.Service).value("formId")->AsString(), formId);
        EXPECT_FALSE(view->GetIsChanged());
    }
}

TEST_F(TSystemServiceViewTest, closing_a_changed_view_asks_its_own_question)
{
    for (const TServiceCase &c : Cases()) {
        SCOPED_TRACE(c.Service.toStdString());
        const std::unique_ptr<TOrviSystemServiceView> view = c.Open();
        c.FillIn(*view);
        FAnswers = {mrCancel};

        EXPECT_FALSE(view->CanClose());

        EXPECT_EQ(Hints(), QStringList{"询问|" + c.SaveQuestion});
        EXPECT_TRUE(view->GetIsChanged());
    }
}

TEST_F(TSystemServiceViewTest, a_record_without_tables_or_without_its_config_column_does_not_open)
{
    const std::pair<QString, QString> cases[] = {
        {"noTables", "系统服务数据中没有找到数据表, 请联系开发人员检查！"},
        {"noConfigColumn", "未能找到表格的列[m_config]"},
    };
    for (const auto &[hook, message] : cases) {
        SCOPED_TRACE(hook.toStdString());
        ServiceHook({{hook, "1"}});

        Open<TMailConfigView>(ServicePath("mail"));

        EXPECT_TRUE(OpenErrorText().contains(message)) << OpenErrorText().toStdString();
        FServer.Reset();
    }
}

TEST_F(TSystemServiceViewTest, a_save_answer_takes_over_an_address_of_the_own_server_only)
{
    const std::unique_ptr<TOrviSystemServiceView> view = Cases()[0].Open();
    Cases()[0].FillIn(*view);
    const QString own = view->Url();
    ServiceHook({{"answerUrl", "http://127.0.0.2:9/admin/service/mail"}});

    ASSERT_TRUE(view->DoSave(false));

    EXPECT_EQ(view->Url(), own);
    ServiceHook({{"answerUrl", "/admin/service/mail?saved=1"}});
    view->SetIsChanged(true);
    ASSERT_TRUE(view->DoSave(false));
    EXPECT_TRUE(view->Url().endsWith("/admin/service/mail?saved=1")) << view->Url().toStdString();
    EXPECT_EQ(Posts().size(), 2);
}
