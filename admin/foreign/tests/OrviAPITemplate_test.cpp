// The proxy template's remote names through its documents.
#include "OrviAPITemplate.h"

#include "JsonNode.h"

#include <gtest/gtest.h>

namespace {

// Two tables shared by the tests below. Only the field "code" carries a remoteName, "title" has
// none, and the caption of tableDefine0 equals the templateName. Tests count on these details, so
// a change here shifts their expected values. Each call parses the text anew, which lets one test
// alter its document without touching another's.
plat::JsonPtr ApiTemplateDocument()
{
    return plat::TJsonNode::Parse(QStringLiteral(
        R"({"templateName":"客户","isUpdateOnDuplicateKey":true,"tableMapList":[)"
        R"({"name":"tableDefine0","tableCaption":"客户","remoteName":"Customer","fieldMapList":[)"
        R"({"name":"code","caption":"编号","remoteName":"Code"},{"name":"title","caption":"名称"}]},)"
        R"({"name":"tableDefine1","tableCaption":"联系人","remoteName":"Contacts","fieldMapList":[]}]})"));
}

TEST(TOrviAPITemplate, reads_remote_names_and_takes_the_field_name_when_one_is_missing)
{
    TOrviAPITemplate apiTemplate;

    apiTemplate.ReadFromJson(ApiTemplateDocument());

    // The cast is unchecked: it relies on the template building its table maps as
    // TOrviRemoteTableMap.
    auto &master = static_cast<TOrviRemoteTableMap &>(*apiTemplate.GetMasterTableMap());
    // ASSERT rather than EXPECT, because Items(1) below needs two fields to be there.
    ASSERT_EQ(master.Count(), 2);
    EXPECT_EQ(master.RemoteName, QStringLiteral("Customer"));
    EXPECT_EQ(RemoteNameOf(*master.Items(0)), QStringLiteral("Code"));
    // "title" has no remoteName in the document, so its own field name stands in.
    EXPECT_EQ(RemoteNameOf(*master.Items(1)), QStringLiteral("title"));
    EXPECT_TRUE(apiTemplate.IsUpdateOnDuplicateKey);
}

TEST(TOrviAPITemplate, a_template_renamed_without_its_master_caption_keeps_its_master_table)
{
    TOrviAPITemplate apiTemplate;
    plat::JsonPtr document = ApiTemplateDocument();
    // The caption 客户 of tableDefine0 now differs from the template's name 客户代理. The count of 2
    // below shows that no extra master table is added for it; tableDefine0 stays master and takes
    // the new name as its caption.
    document->SetString(QStringLiteral("templateName"), QStringLiteral("客户代理"));

    apiTemplate.ReadFromJson(document);

    ASSERT_EQ(apiTemplate.TableMaps().Count(), 2);
    auto &master = static_cast<TOrviRemoteTableMap &>(*apiTemplate.GetMasterTableMap());
    EXPECT_EQ(master.Count(), 2);
    EXPECT_EQ(master.Name(), QStringLiteral("tableDefine0"));
    EXPECT_EQ(master.RemoteName, QStringLiteral("Customer"));
    EXPECT_EQ(master.Caption(), QStringLiteral("客户代理"));
    EXPECT_EQ(apiTemplate.TableMaps().Items(1)->Caption(), QStringLiteral("联系人"));
    // Saving, reading and saving again must give the same text, so the renamed caption settles
    // after one read.
    TOrviAPITemplate reread;
    reread.ReadFromJson(apiTemplate.SaveToJson());
    EXPECT_EQ(reread.SaveToJson()->AsJson(), apiTemplate.SaveToJson()->AsJson());
}

TEST(TOrviAPITemplate, finds_tables_ignoring_case_and_fields_by_exact_remote_name)
{
    TOrviAPITemplate apiTemplate;
    apiTemplate.ReadFromJson(ApiTemplateDocument());
    auto &master = static_cast<TOrviRemoteTableMap &>(*apiTemplate.GetMasterTableMap());

    // The document says "Contacts", so the lower-case search must still hit, while the field
    // "Code" is not found as "code".
    EXPECT_EQ(apiTemplate.FindTableMapByRemoteName(QStringLiteral("contacts")), apiTemplate.TableMaps().Items(1));
    EXPECT_EQ(apiTemplate.FindTableMapByRemoteName(QStringLiteral("Orders")), nullptr);
    EXPECT_EQ(master.FindRemoteField(QStringLiteral("Code")), master.Items(0));
    EXPECT_EQ(master.FindRemoteField(QStringLiteral("code")), nullptr);
}

TEST(TOrviRemoteTableMap, writes_an_empty_remote_name_once_then_its_database_name)
{
    TOrviAPITemplate apiTemplate;
    auto &master = static_cast<TOrviRemoteTableMap &>(*apiTemplate.GetMasterTableMap());
    master.UpdateDBName(QStringLiteral("t_customer"));

    // The order of the two saves matters: the first writes the name while it is still empty, and
    // the second, on the same map, gives the database name.
    const QString first = master.SaveToJson(false, false, false)->GetString(QStringLiteral("remoteName"));
    const QString second = master.SaveToJson(false, false, false)->GetString(QStringLiteral("remoteName"));

    EXPECT_EQ(first, QString());
    EXPECT_EQ(second, QStringLiteral("t_customer"));
}

TEST(TOrviAPITemplate, keeps_its_flag_tables_and_remote_names_through_save_and_clone)
{
    TOrviAPITemplate apiTemplate;
    apiTemplate.ReadFromJson(ApiTemplateDocument());
    auto &master = static_cast<TOrviRemoteTableMap &>(*apiTemplate.GetMasterTableMap());
    std::unique_ptr<TOrviFieldMap> copy = master.Items(0)->SimpleClone();

    // CreateBlank returns the base type. Reading through that pointer and casting afterwards
    // checks that the blank is again a TOrviAPITemplate and picks up the flag and the remote
    // names.
    std::unique_ptr<TOrviUserTemplate> blank = apiTemplate.CreateBlank();
    blank->ReadFromJson(apiTemplate.SaveToJson());

    auto *reread = dynamic_cast<TOrviAPITemplate *>(blank.get());
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->IsUpdateOnDuplicateKey);
    ASSERT_NE(reread->FindTableMapByRemoteName(QStringLiteral("CONTACTS")), nullptr);
    EXPECT_EQ(RemoteNameOf(*reread->GetMasterTableMap()->Items(0)), QStringLiteral("Code"));
    EXPECT_EQ(RemoteNameOf(*copy), QStringLiteral("Code"));
    EXPECT_TRUE(apiTemplate.SaveToJson()->Contains(QStringLiteral("isUpdateOnDuplicateKey")));
}

TEST(TOrviAPITemplate, reads_the_duplicate_key_flag_as_false_when_absent)
{
    TOrviAPITemplate apiTemplate;
    // Set to true beforehand, so that the false below can only come from reading a document
    // without the key.
    apiTemplate.IsUpdateOnDuplicateKey = true;

    apiTemplate.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"name":"x"})")));

    EXPECT_FALSE(apiTemplate.IsUpdateOnDuplicateKey);
}

} // namespace
