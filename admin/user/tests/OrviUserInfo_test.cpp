#include "OrviUserInfo.h"

#include "OrviException.h"
#include "OrviUserCipher.h"

#include <gtest/gtest.h>

namespace {

QStringList UserKeysOf(const plat::JsonPtr &AUserJo)
{
    QStringList result;
    for (const plat::TJsonMember &member : AUserJo->Members())
        result.append(member.Key);
    return result;
}

std::unique_ptr<TOrviUserInfo> ReadUser(const char *AJson)
{
    auto result = std::make_unique<TOrviUserInfo>();
    result->ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
    return result;
}

} // namespace

TEST(TOrviUserInfo, new_local_user_is_written_with_every_key_in_order_and_enciphered_credentials)
{
    TOrviUserInfo user;
    user.FAccount = QStringLiteral("zhang");
    user.FPassword = QStringLiteral("Abc123");
    TOrviDepartmentRef *department =
        user.FDepartList.Add(TOrviDepartmentRef::CreateByAssign(TOrviDepartmentCommInfo(QStringLiteral("d1"), QStringLiteral("S"), QStringLiteral("销售部"))));
    TOrviPostRef *post = department->FPostList.Add(std::make_unique<TOrviPostRef>());
    post->FID = QStringLiteral("p1");
    user.FDepartList.SetMainDepartment(department);
    department->SetMainPost(post);

    const plat::JsonPtr written = user.SaveToJson();

    EXPECT_EQ(UserKeysOf(written).join(u','),
              QStringLiteral("formId,orviVersion,classTemplateName,url,templateUrl,code,disabled,cmcAccount,name,"
                             "account,password,phone,email,roleList,orgList,mainDepartmentId,mainPostId,allowIP,"
                             "denyIP,allowDevice,notAllowUserModifyPassword,timePwdKey,secondaryVerification,"
                             "accessRestriction"));
    EXPECT_EQ(written->GetString(QStringLiteral("account")), TOrviUserCipher::EncryptAccount(QStringLiteral("zhang")));
    EXPECT_EQ(written->GetString(QStringLiteral("password")),
              TOrviUserCipher::EncryptPWD(QStringLiteral("Abc123"), lhtMD5));
    EXPECT_EQ(written->GetString(QStringLiteral("mainPostId")), QStringLiteral("p1"));
}

TEST(TOrviUserInfo, credentials_are_written_only_where_the_server_takes_them)
{
    TOrviUserInfo cloudUser;
    cloudUser.FAccount = QStringLiteral("zhang");
    cloudUser.FOnlyCloudAuthLogin = true;
    std::unique_ptr<TOrviUserInfo> existing = ReadUser(R"({"formId":"12","account":"zhang","password":"leaked"})");

    const plat::JsonPtr cloud = cloudUser.SaveToJson();
    const plat::JsonPtr unchanged = existing->SaveToJson();
    existing->FPassword = QStringLiteral("New123");
    const plat::JsonPtr changed = existing->SaveToJson();

    EXPECT_FALSE(cloud->Contains(QStringLiteral("account")));
    EXPECT_FALSE(cloud->Contains(QStringLiteral("password")));
    EXPECT_TRUE(cloud->GetBoolean(QStringLiteral("onlyCloudAuthLogin")));
    EXPECT_FALSE(unchanged->Contains(QStringLiteral("account")));
    EXPECT_FALSE(unchanged->Contains(QStringLiteral("password")));
    EXPECT_FALSE(changed->Contains(QStringLiteral("account")));
    EXPECT_EQ(changed->GetString(QStringLiteral("password")), TOrviUserCipher::EncryptPWD(QStringLiteral("New123"), lhtMD5));
}

TEST(TOrviUserInfo, read_password_is_never_kept)
{
    std::unique_ptr<TOrviUserInfo> user = ReadUser(R"({"formId":"12","password":"x","defaultAuthType":"CLOUDACCOUNT"})");

    EXPECT_TRUE(user->FPassword.isEmpty());
    EXPECT_EQ(user->FDefAuthType, datCloudAccount);
}

TEST(TOrviUserInfo, unknown_main_department_reads_none_and_writes_the_first_as_main)
{
    std::unique_ptr<TOrviUserInfo> user = ReadUser(R"({"formId":"12","mainDepartmentId":"zz","mainPostId":"p1",)"
                                  R"("orgList":[{"orviId":"d1","postList":[{"orviId":"p1"}]},{"orviId":"d2"}]})");

    ASSERT_EQ(user->FDepartList.FindMainDepartment(), nullptr);
    const plat::JsonPtr written = user->SaveToJson();

    EXPECT_EQ(written->GetString(QStringLiteral("mainDepartmentId")), QStringLiteral("d1"));
    EXPECT_FALSE(written->Contains(QStringLiteral("mainPostId")));
}

TEST(TOrviUserInfo, main_department_and_post_are_read_by_id)
{
    std::unique_ptr<TOrviUserInfo> user = ReadUser(R"({"formId":"12","mainDepartmentId":"d2","mainPostId":"p2",)"
                                  R"("orgList":[{"orviId":"d1"},{"orviId":"d2","postList":[{"orviId":"p1"},{"orviId":"p2"}]}]})");

    TOrviDepartmentRef *main = user->FDepartList.FindMainDepartment();

    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FID, QStringLiteral("d2"));
    ASSERT_NE(main->FindMainPost(), nullptr);
    EXPECT_EQ(main->FindMainPost()->FID, QStringLiteral("p2"));
}

TEST(TOrviUserSecurity, texts_read_and_write_as_the_server_spells_them)
{
    struct TCase { const char *Json; TOrvi2ndVerification Verification; TOrviAccessRestriction Restriction; };
    const TCase cases[] = {
        {R"({"secondaryVerification":"dynPasswordKey","accessRestriction":"OPENAPI"})", svDynPwyKey, atrOpenAPI},
        {R"({"secondaryVerification":"DYNPASSWORDKEY","accessRestriction":"x"})", svNone, atrNone},
        {R"({"accessRestriction":"apigateway"})", svNone, atrAPIGateway},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviUserSecurity security;

        security.ReadJosn(plat::TJsonNode::Parse(QString::fromUtf8(c.Json)));

        EXPECT_EQ(security.FSecondaryVerification, c.Verification);
        EXPECT_EQ(security.FAccessRestriction, c.Restriction);
    }
    EXPECT_EQ(TOrvi2ndVerificationHelper::ValueToText(svDynPwyKey), QStringLiteral("dynPasswordKey"));
    EXPECT_EQ(TOrviAccessRestrictionHelper::ValueToText(atrAPIGateway), QStringLiteral("aPIGateway"));
    EXPECT_EQ(TOrviAccessRestrictionHelper::ValueToText(atrNone), QString());
}

TEST(TOrviUserSecurity, unknown_value_raises_when_written)
{
    TOrviUserSecurity security;
    security.FSecondaryVerification = TOrvi2ndVerification(7);
    plat::JsonPtr out = plat::TJsonNode::Object();

    try {
        security.SaveJosn(out);
        FAIL() << "no error raised";
    } catch (const EOrviException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("未处理二次校验(")));
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(")转文本，请联系开发人员检查!")));
    }
}

TEST(TOrviUserSecurity, no_object_clears_every_setting)
{
    TOrviUserSecurity security;
    security.FTimePwdKey = QStringLiteral("K123");
    security.FDenyUserModifyPassword = true;
    security.FAccessRestriction = atrOpenAPI;

    security.ReadJosn(nullptr);

    EXPECT_TRUE(security.FTimePwdKey.isEmpty());
    EXPECT_FALSE(security.FDenyUserModifyPassword);
    EXPECT_EQ(security.FAccessRestriction, atrNone);
}
