// The registration records of outside data sources and their documents.
#include "OrviForeignSourceTemplate.h"

#include "JsonNode.h"
#include "OrviUserCipher.h"

#include <gtest/gtest.h>

namespace {

// The password is the plain marker STORED, which makes it easy to see whether a save passed it
// through or replaced it. The parameter "empty" has no value, so that a save can be seen to drop
// it.
plat::JsonPtr ApiRegistration()
{
    return plat::TJsonNode::Parse(QStringLiteral(
        R"({"name":"ERP","formId":"31","apiSourceConfig":{"account":"erp","password":"STORED","appKey":"k1",)"
        R"("appName":"erpApp","apiSourceName":"erpService","apiSourceParamInfo":{"region":"east","empty":""}}})"));
}

TEST(TOrviApiSourceDefine, keeps_the_stored_password_until_one_is_typed)
{
    TOrviApiSourceDefine source;
    source.ReadFromJson(ApiRegistration());

    // Saved before anything is typed, with PasswordChanged still unset, so this document has to
    // carry the password exactly as it was read.
    const plat::JsonPtr untouched = source.SaveToJson()->Get(QStringLiteral("apiSourceConfig"));
    source.Config().PassWord = QStringLiteral("x");
    // The flag, not the new text, marks the password as typed; the next save then writes
    // EncryptPWD of "x" instead of "x" itself.
    source.Config().PasswordChanged = true;
    const plat::JsonPtr typed = source.SaveToJson()->Get(QStringLiteral("apiSourceConfig"));

    EXPECT_EQ(untouched->GetString(QStringLiteral("password")), QStringLiteral("STORED"));
    EXPECT_EQ(typed->GetString(QStringLiteral("password")), TOrviUserCipher::EncryptPWD(QStringLiteral("x"), lhtMD5));
    // Saving also changes the source: the flag is cleared and the encrypted text replaces the
    // typed one. A further save therefore passes it through as stored and does not encrypt it
    // twice.
    EXPECT_FALSE(source.Config().PasswordChanged);
    EXPECT_EQ(source.Config().PassWord, TOrviUserCipher::EncryptPWD(QStringLiteral("x"), lhtMD5));
}

// The registration read in has no type, image, view classes, style or formula, so the values
// checked here come from the define itself when it saves.
TEST(TOrviApiSourceDefine, writes_its_kind_settings_and_registration_formula)
{
    TOrviApiSourceDefine source;
    source.ReadFromJson(ApiRegistration());

    const plat::JsonPtr document = source.SaveToJson();

    EXPECT_EQ(document->GetString(QStringLiteral("type")), QStringLiteral("apiProxy"));
    EXPECT_EQ(document->GetInteger(QStringLiteral("imageIndex")), 39);
    EXPECT_EQ(document->GetString(QStringLiteral("formViewClassId")), QStringLiteral("rangeFormView"));
    EXPECT_EQ(document->GetString(QStringLiteral("formListViewClassId")), QStringLiteral("formListGridView"));
    EXPECT_EQ(document->GetString(QStringLiteral("formStyle")), QStringLiteral("dlg"));
    const plat::JsonPtr config = document->Get(QStringLiteral("apiSourceConfig"));
    // Two parameters were read, but "empty" has no value and is left out, which leaves region
    // alone.
    EXPECT_EQ(config->Get(QStringLiteral("apiSourceParamInfo"))->AsJson(), QStringLiteral(R"({"region":"east"})"));
    EXPECT_EQ(config->GetString(QStringLiteral("apiSourceName")), QStringLiteral("erpService"));
    const QString formula = document->Get(QStringLiteral("clientFormula"))->AsJson();
    EXPECT_TRUE(formula.contains(QStringLiteral("外部API表单定义")));
    EXPECT_TRUE(formula.contains(QStringLiteral("本表单.模板名")));
    // The input has no privilegeList, yet the saved document must hold one as an array.
    EXPECT_TRUE(document->Get(QStringLiteral("privilegeList"))->IsKind(plat::TJsonKind::Array));
}

TEST(TOrviApiSourceConfig, keeps_one_parameter_per_name_and_drops_empty_values)
{
    TOrviApiSourceConfig config;

    // The name "K" meets the existing "k" regardless of case: the first spelling stays and the
    // later value wins, giving the single pair k and 2. The empty value for "n" adds no entry.
    config.SetParam(QStringLiteral("k"), QStringLiteral("1"));
    config.SetParam(QStringLiteral("K"), QStringLiteral("2"));
    config.SetParam(QStringLiteral("n"), QString());

    ASSERT_EQ(config.ParamInfo().size(), 1u);
    EXPECT_EQ(config.ParamInfo()[0], std::make_pair(QStringLiteral("k"), QStringLiteral("2")));
}

TEST(TOrviForeignDBSourceDefine, keeps_its_database_settings_as_typed)
{
    TOrviForeignDBSourceDefine source;
    source.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"name":"仓库库","dataSourceConfig":{"type":"DB2","dataBaseName":"wh","anonymous":false,)"
        R"("host":"10.0.0.5","port":"50000","user":"dba","password":"secret"}})")));

    const plat::JsonPtr document = source.SaveToJson();

    EXPECT_EQ(document->GetString(QStringLiteral("type")), QStringLiteral("dBSource"));
    // The comparison is on the text, so it also fixes the order of the keys and their kinds: the
    // port stays a string and anonymous stays a boolean.
    EXPECT_EQ(document->Get(QStringLiteral("dataSourceConfig"))->AsJson(),
              QStringLiteral(R"({"type":"DB2","dataBaseName":"wh","anonymous":false,"host":"10.0.0.5",)"
                             R"("port":"50000","user":"dba","password":"secret"})"));
    EXPECT_TRUE(document->Get(QStringLiteral("clientFormula"))->AsJson().contains(QStringLiteral("外部表单定义")));
}

} // namespace
