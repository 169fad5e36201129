#include "OrviEdiConfig.h"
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
