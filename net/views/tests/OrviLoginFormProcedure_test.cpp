#include "OrviLoginFormProcedure.h"

#include "OrviProcedureRegister.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace OrviLoginFormProcedure_test {

QStringList KeysOf(const plat::JsonPtr &AJson)
{
    QStringList keys;
    for (const plat::TJsonMember &member : AJson->Members())
        keys << member.Key;
    return keys;
}

TEST(TOrviLoginFormProcedure, each_login_type_writes_its_own_keys_after_the_base_keys_and_reads_back_equal)
{
    struct TCase
    {
        bool ByAuthCode;
        QStringList Keys;
    };
    const TCase cases[] = {
        {false, {"caption", "name", "appUrl", "redirectUrl", "redirectTarget", "loginType", "account", "password"}},
        {true, {"caption", "name", "appUrl", "redirectUrl", "redirectTarget", "loginType", "openID"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.ByAuthCode);
        TOrviLoginFormProcedure procedure;
        procedure.Caption = QStringLiteral("登录");
        procedure.AppUrl = QStringLiteral("http://h/app/");
        procedure.RedirectUrl = QStringLiteral("/app/entry");
        procedure.RedirectTarget = QStringLiteral("_blank");
        procedure.IsLoginByAuthCode = c.ByAuthCode;
        procedure.Account = QStringLiteral("u1");
        procedure.Password = QStringLiteral("p1");
        procedure.OpenID = QStringLiteral("app1");

        const plat::JsonPtr json = procedure.SaveToJson();
        TOrviLoginFormProcedure read;
        read.ReadFromJson(json);

        EXPECT_EQ(KeysOf(json), c.Keys);
        EXPECT_EQ(json->GetString("name"), u"appLogin");
        EXPECT_EQ(json->GetString("loginType"), c.ByAuthCode ? u"authCode" : u"standard");
        EXPECT_EQ(read.SaveToJson()->AsJson(), json->AsJson());
        EXPECT_EQ(read.IsLoginByAuthCode, c.ByAuthCode);
    }
}

TEST(TOrviLoginFormProcedure, its_executor_does_nothing_and_stops_the_block)
{
    TOrviLoginFormProcedure procedure;

    const TspRef<IOrviProcedureExecutor> executor = procedure.CreateExecuter();

    ASSERT_TRUE(executor);
    EXPECT_FALSE(executor->Execute(nullptr));
}

} // namespace OrviLoginFormProcedure_test
