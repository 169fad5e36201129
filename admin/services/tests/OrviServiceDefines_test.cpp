#include "OrviAccountServiceDefine.h"
#include "OrviBrowserServiceDefine.h"
#include "OrviEdiConfig.h"
#include "OrviIVRConfig.h"
#include "OrviMailInfo.h"
#include "OrviMsgServiceDefine.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TBeanCase
{
    const char *Name;
    std::function<std::unique_ptr<TOrviItemBean>()> Make;
    // Its JSON, every key in its order.
    QString Json;

    // The JSON as the client writes it.
    QString Written() const { return plat::TJsonNode::Parse(Json)->AsJson(); }
};

const TBeanCase BeanCases[] = {
    {"mail", [] { return std::make_unique<TOrviStmpConfig>(); },
     R"({"host":"smtp.qq.com","port":"25","isEncrypt":true,"credentialType":"BaseIdentity",)"
     R"("address":"a@b.cn","password":"pw","sender":"通知"})"},
    {"mail box", [] { return std::make_unique<TOrviMailInfo>(); },
     R"({"host":"imap.qq.com","port":"143","isEncrypt":false,"credentialType":"Anoymous",)"
     R"("address":"a@b.cn","password":"pw"})"},
    {"sms", [] { return std::make_unique<TOrviSMSConfig>(); },
     R"({"comPort":"COM3","baudRate":"9600","manuFacturer":"wavecom"})"},
    {"gateway", [] { return std::make_unique<TOrviMsgServiceDefine>(); },
     R"({"format":"json","url":"http://gw/","userName":"u","password":"pw","name":"网关一"})"},
    {"app message", [] { return std::make_unique<TOrviAppMsgServiceDefine>(); },
     R"({"appName":"app1","appKey":"key1","url":"","userName":"u","password":"pw"})"},
    {"self-registration", [] { return std::make_unique<TOrviUserRegisterDefine>(); },
     R"({"defaultRole":"访客","dDefaultPostUrl":"/总部/销售岗","verifiCodeServiceName":"短信验证"})"},
    {"password reset", [] { return std::make_unique<TOrviUserResetPwdDefine>(); },
     R"({"condition":{"and":[{"field":"m_mobile","op":"notEmpty"}],"n":[1,2.5,true,null]},)"
     R"("verifiCodeServiceName":"短信验证"})"},
    {"time-out", [] { return std::make_unique<TOrviAppTimeoutConfig>(); }, R"({"timeout":1200})"},
    {"phone box", [] { return std::make_unique<TOrviPhoneMonitorServiceDefine>(); }, "{}"},
};

} // namespace

TEST(TOrviServiceDefines, each_bean_writes_back_what_it_read_in_its_key_order)
{
    for (const TBeanCase &c : BeanCases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TOrviItemBean> bean = c.Make();

        bean->ReadFromJsonStr(c.Json);

        EXPECT_EQ(bean->SaveToJsonStr(), c.Written());
    }
}

TEST(TOrviServiceDefines, reading_no_object_changes_nothing_and_absent_keys_read_empty)
{
    for (const TBeanCase &c : BeanCases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TOrviItemBean> bean = c.Make();
        bean->ReadFromJsonStr(c.Json);

        for (const char *notAnObject : {"", "null", "[1]", "\"text\"", "{bad"})
            bean->ReadFromJsonStr(QString::fromLatin1(notAnObject));

        EXPECT_EQ(bean->SaveToJsonStr(), c.Written());
        const std::unique_ptr<TOrviItemBean> empty = c.Make();
        bean->ReadFromJsonStr("{}");
        EXPECT_EQ(bean->SaveToJsonStr(), empty->SaveToJsonStr());
    }
}

TEST(TOrviServiceDefines, the_gateway_s_name_is_its_own_service_name_not_the_record_s)
{
    TOrviSystemServiceForm record(std::make_unique<TOrviMsgServiceDefine>());
    auto &gateway = static_cast<TOrviMsgServiceDefine &>(record.ServiceDefine());
    record.SetName(QStringLiteral("短信网关"));

    gateway.ReadFromJsonStr(R"({"name":"gw-service"})");

    EXPECT_EQ(gateway.ServiceName, u"gw-service");
    EXPECT_EQ(gateway.GetName(), u"短信网关");
    EXPECT_EQ(gateway.SaveToJson()->GetString("name"), u"gw-service");
}

TEST(TOrviServiceDefines, a_mail_box_outside_a_record_has_no_name)
{
    TOrviMailInfo mailBox;

    mailBox.SetName(QStringLiteral("x"));

    EXPECT_EQ(mailBox.GetName(), u"");
    EXPECT_EQ(mailBox.ConfigTemplateName(), u"");
}

TEST(TOrviEdiConfig, a_channel_is_its_own_keys_with_the_mail_box_under_config)
{
    TOrviEdiConfig channel;
    EXPECT_EQ(channel.EdiType, u"Email");
    EXPECT_FALSE(channel.Enabled);
    const QString text = QStringLiteral(R"({"name":"销售部","type":"Fax","enabled":true,"config":{"host":"imap.qq.com",)"
                                        R"("port":"143","isEncrypt":false,"credentialType":"BaseIdentity",)"
                                        R"("address":"s@b.cn","password":"pw"}})");

    channel.ReadFromJsonStr(text);

    EXPECT_EQ(channel.Name, u"销售部");
    EXPECT_EQ(channel.EdiType, u"Fax");
    EXPECT_EQ(channel.MailConfig.Host, u"imap.qq.com");
    EXPECT_EQ(channel.SaveToJson()->AsJson(), text);
    EXPECT_FALSE(channel.SaveToJson()->Contains("formId"));
    channel.ReadFromJsonStr(R"({"name":"b"})");
    EXPECT_EQ(channel.MailConfig.Host, u"");
}

TEST(TOrviVerifiCodeServiceDefine, a_new_bean_waits_15_minutes_and_sends_once_but_absent_keys_read_0)
{
    TOrviVerifiCodeServiceDefine define;
    EXPECT_EQ(define.SaveToJsonStr(), R"({"passServiceName":"","sendMaxCount":1,"msgSubject":"","timeout":15,)"
                                      R"("msgTemplate":"","paramBindList":[]})");
    const QString text = R"({"passServiceName":"短信","sendMaxCount":3,"msgSubject":"验证码","timeout":10,)"
                         R"("msgTemplate":"码${code}","paramBindList":[{"param":"code","value":"验证码","mustFill":true}]})";

    define.ReadFromJsonStr(text);

    EXPECT_EQ(define.SaveToJsonStr(), plat::TJsonNode::Parse(text)->AsJson());
    define.ReadFromJsonStr("{}");
    EXPECT_EQ(define.SendMaxCount, 0);
    EXPECT_EQ(define.Timeout, 0);
    EXPECT_EQ(define.ParamBindManager().Count(), 0);
}

TEST(TOrviUserRegisterDefine, without_verification_service_the_key_is_left_out)
{
    TOrviUserRegisterDefine define;

    define.ReadFromJsonStr(R"({"defaultRole":"访客","dDefaultPostUrl":"/总部","verifiCodeServiceName":""})");

    EXPECT_EQ(define.SaveToJsonStr(), plat::TJsonNode::Parse(R"({"defaultRole":"访客","dDefaultPostUrl":"/总部"})")->AsJson());
}

TEST(TOrviAppTimeoutConfig, a_missing_time_out_reads_as_900_seconds)
{
    TOrviAppTimeoutConfig config;
    config.ReadFromJsonStr(R"({"timeout":60})");

    config.ReadFromJsonStr(R"({"other":1})");

    EXPECT_EQ(config.Timeout, 900);
}

TEST(TOrviGlobalSideBarConfigServiceDefine, an_array_is_the_default_bars_alone_and_an_object_gives_all_three)
{
    TOrviGlobalSideBarConfigServiceDefine define;
    const QString bars = R"([{"type":"formList","align":"left","object":"客户","width":"200","height":"","params":""}])";
    define.ReadFromJsonStr(R"({"default":[],"forFormList":)" + bars + R"(,"forNaviForm":[]})");
    EXPECT_EQ(define.FormListConfig().Left().SideBarObject, u"客户");

    define.ReadFromJsonStr(bars);

    EXPECT_EQ(define.DefaultConfig().Left().SideBarObject, u"客户");
    EXPECT_TRUE(define.FormListConfig().IsEmpty());
    EXPECT_TRUE(define.NaviFormConfig().IsEmpty());
    const plat::JsonPtr written = define.SaveToJson();
    EXPECT_EQ(written->Get("default")->AsJson(), define.DefaultConfig().SaveToJson()->AsJson());
    EXPECT_EQ(written->Get("forFormList")->AsJson(), "[]");
    EXPECT_EQ(written->Get("forNaviForm")->AsJson(), "[]");
}

TEST(TOrviCaseList, a_generated_caption_counts_the_cases_and_skips_the_captions_in_use)
{
    const struct
    {
        QStringList Captions;
        QString Next;
    } cases[] = {
        {{}, "情况1"},
        {{"情况1", "情况3"}, "情况4"},
        {{"情况2", "情况5"}, "情况3"},
        {{"情况2", "其他"}, "情况3"},
        {{"other", "CASE3"}, "情况3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Captions.join(',').toStdString());
        TOrviCaseList list;
        for (const QString &caption : c.Captions)
            list.AddCase()->Caption = caption;

        EXPECT_EQ(list.AddCaseWithCaption()->Caption, c.Next);
    }
}

TEST(TCMCServiceConfig, the_older_layout_is_the_ivr_itself_enabled_as_the_record_is)
{
    for (const bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        TOrviSystemServiceForm record(std::make_unique<TCMCServiceConfig>());
        record.SetServiceEnable(enable);
        auto &config = static_cast<TCMCServiceConfig &>(record.ServiceDefine());

        config.ReadFromJsonStr(R"({"enabled":)" + QString(enable ? "false" : "true") +
                               R"(,"startProcess":{"caseList":[{"caption":"甲"},{"caption":"乙"}]}})");

        EXPECT_EQ(config.IVRConfig().Enabled, enable);
        ASSERT_EQ(config.IVRConfig().CaseList().Count(), 2);
        EXPECT_EQ(config.IVRConfig().CaseList().Items(1)->Caption, u"乙");
        EXPECT_EQ(config.SaveToJson()->Get("version")->AsInteger(), 1);
        EXPECT_TRUE(config.SaveToJson()->Get("ivr")->Contains("startProcess"));
    }
}

TEST(TCMCServiceConfig, the_current_layout_writes_back_what_it_read_and_no_object_empties_the_cases)
{
    TCMCServiceConfig config;
    const QString text = R"({"ivr":{"startProcess":{"caseList":[{"caption":"情况1","condition":"用户按键=\"1\"",)"
                         R"("templateName":"来电登记","templateId":"77"}]},"enabled":true},"version":1})";

    config.ReadFromJsonStr(text);

    EXPECT_EQ(config.SaveToJsonStr(), plat::TJsonNode::Parse(text)->AsJson());
    config.ReadFromJsonStr("null");
    EXPECT_EQ(config.IVRConfig().CaseList().Count(), 0);
}

TEST(TOrviProcessBindCase, clearing_a_case_keeps_its_caption)
{
    TOrviProcessBindCase item;
    item.ReadFromJson(plat::TJsonNode::Parse(R"({"caption":"情况1","condition":"a","templateName":"t","templateId":"9"})"));

    item.Clear();

    EXPECT_EQ(item.SaveToJson()->AsJson(), R"({"caption":"情况1","condition":"","templateName":"","templateId":""})");
}
