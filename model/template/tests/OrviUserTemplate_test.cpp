#include "OrviUserTemplate.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormPermission.h"
#include "OrviSideBarConfig.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviTeamWork.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplatePrivilege.h"
#include "TemplateFixture.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;
using templatetest::FirstDifference;
using templatetest::LoadFixture;

namespace {

class TOrviUserTemplateFixture : public ::testing::Test
{
protected:
    void SetUp() override { Template.ReadFromJson(LoadFixture("sales_order.template.json")); }

    // A document of the fixture with AKey replaced by AValue (removed for none).
    static plat::JsonPtr FixtureWith(const QString &AKey, const plat::JsonPtr &AValue)
    {
        plat::JsonPtr document = LoadFixture("sales_order.template.json");
        if (AValue)
            document->Set(AKey, AValue);
        else
            document->Remove(AKey);
        return document;
    }

    TOrviUserTemplate Template;
};

// A template read from ADocument and written again.
plat::JsonPtr Rewritten(const plat::JsonPtr &ADocument)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(ADocument);
    return templ.SaveToJson();
}

QStringList FieldKeys(const plat::JsonPtr &ADocument)
{
    QStringList keys;
    for (const plat::JsonPtr &table : ADocument->Get(QStringLiteral("tableMapList"))->Elements())
        for (const plat::JsonPtr &field : table->Get(QStringLiteral("fieldMapList"))->Elements())
            for (const plat::TJsonMember &member : field->Members())
                keys << member.Key;
    return keys;
}

} // namespace

TEST_F(TOrviUserTemplateFixture, the_first_write_is_the_saved_fixture_and_a_second_round_changes_nothing)
{
    const plat::JsonPtr first = Template.SaveToJson();
    const plat::JsonPtr second = Rewritten(first);

    EXPECT_EQ(FirstDifference(first, LoadFixture("sales_order.saved.json")), "");
    EXPECT_EQ(FirstDifference(second, first), "");
}

TEST_F(TOrviUserTemplateFixture, the_written_document_leaves_server_keys_and_configuration_out_of_the_tables)
{
    const plat::JsonPtr saved = Template.SaveToJson();

    EXPECT_EQ(saved->Get(QStringLiteral("dataTableList"))->AsJson(), "[]");
    for (const char *key : {"styleFileUrl", "permissionList", "allowedLayoutDesignerList"})
        EXPECT_FALSE(saved->Contains(QString::fromUtf8(key))) << key;
    const QStringList fieldKeys = FieldKeys(saved);
    EXPECT_FALSE(fieldKeys.contains(QStringLiteral("controlConfig")));
    EXPECT_FALSE(fieldKeys.contains(QStringLiteral("byWorkflowTask")));
    const plat::JsonPtr controls = saved->Get(QStringLiteral("clientFormConfig"))->Get(QStringLiteral("fieldControlList"));
    ASSERT_EQ(controls->Count(), 2);
    EXPECT_EQ(controls->At(0)->GetString(QStringLiteral("table")), "本表单");
    EXPECT_EQ(controls->At(1)->GetString(QStringLiteral("field")), "数量");
    const plat::JsonPtr states = saved->Get(QStringLiteral("serverConfig"))->Get(QStringLiteral("stateFieldList"));
    ASSERT_EQ(states->Count(), 1);
    EXPECT_TRUE(states->At(0)->Contains(QStringLiteral("byWorkflowTask")));
}

TEST_F(TOrviUserTemplateFixture, what_was_read_is_what_the_template_holds)
{
    EXPECT_EQ(Template.ClassTemplateInfo.Version, 1);
    EXPECT_EQ(Template.TableMaps().Count(), 3);
    EXPECT_EQ(Template.GetFormCodeField()->Caption(), "订单编号");
    EXPECT_EQ(Template.Functions().Count(), 2);
    EXPECT_TRUE(Template.GetIsActivedWorkflow());
    EXPECT_TRUE(Template.AllowedLayoutDesigners().Contains(QStringLiteral("PAGE")));
    EXPECT_TRUE(Template.TeamWork().DesignByTeamWork);
    EXPECT_TRUE(Template.TableMaps().Items(2)->AppHideDefaultNewRecordBtn);
    EXPECT_FALSE(Template.AllowManualLock);
    EXPECT_EQ(Template.Permissions().Count(), 3);
    std::vector<TOrviFieldMap *> states;
    Template.GetStateFieldList(states);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.front()->Caption(), "状态");
}

TEST(TOrviUserTemplate, the_legacy_template_reads_and_is_written_in_the_current_form)
{
    TOrviUserTemplate templ;

    templ.ReadFromJson(LoadFixture("legacy_order.template.json"));
    const plat::JsonPtr saved = templ.SaveToJson();

    EXPECT_TRUE(templ.ClassTemplateInfo.IsUnversionedClassInfo());
    EXPECT_EQ(templ.AttachmentTableVersion, 0);
    EXPECT_TRUE(templ.FormListConfig().IsShowDetail);
    EXPECT_EQ(templ.TableMaps().Items(0)->Items(1)->InputValidateSet().Count(), 1);
    EXPECT_EQ(templ.TableMaps().Items(0)->Items(2)->InputValidateSet().Count(), 0);
    auto *workflow = dynamic_cast<TOrviSimpleWorkflowDefine *>(templ.WorkflowDefine());
    ASSERT_NE(workflow, nullptr);
    EXPECT_EQ(workflow->TaskManager().Count(), 1);
    EXPECT_FALSE(saved->Contains(QStringLiteral("clientValidateDefineSet")));
    EXPECT_EQ(saved->Get(QStringLiteral("oldAttachmentTableVersion"))->AsJson(), "0");
    EXPECT_EQ(saved->Get(QStringLiteral("classInfo"))->AsJson(), R"({"version":0,"name":"")" "}");
    EXPECT_EQ(saved->Get(QStringLiteral("formListConfig"))->GetBoolean(QStringLiteral("isShowDetail")), true);
    EXPECT_EQ(saved->Get(QStringLiteral("workflowDefine"))->Get(QStringLiteral("taskList"))->Get(QStringLiteral("itemList"))->Count(), 1);
    EXPECT_FALSE(saved->Get(QStringLiteral("workflowDefine"))->Contains(QStringLiteral("userDataSpecId")));
    EXPECT_TRUE(saved->Get(QStringLiteral("clientFormConfig"))->Contains(QStringLiteral("layout")));
}

TEST(TOrviUserTemplate, document_rules_of_the_own_keys)
{
    struct TCase
    {
        const char *Document;
        const char *Key;
        const char *Written; // "-" when the key is not written
    };
    const TCase cases[] = {
        {R"({"type":"form","oldAttachmentTableVersion":"x"})", "oldAttachmentTableVersion", "0"},
        {R"({"type":"form"})", "oldAttachmentTableVersion", "-"},
        {R"({"type":"form","dontSupportPC":true})", "dontSupportPC", "-"},
        {R"({"type":"form","isSupportMultiDevice":true,"dontSupportPC":true})", "dontSupportPC", "true"},
        {R"({"type":"report","allowDeleteInProcess":true})", "allowDeleteInProcess", "-"},
        {R"({"type":"form","isNonpersistent":true,"allowDeleteInProcess":true})", "allowDeleteInProcess", "-"},
        {R"({"type":"form","allowDeleteInProcess":true,"cascadeDeleteInProcess":true})", "cascadeDeleteInProcess", "true"},
        {R"({"type":"form","cascadeDeleteInProcess":true})", "cascadeDeleteInProcess", "-"},
        {R"({"type":"form","workflowDefine":{"type":"flow","enable":true}})", "workflowDefine", "-"},
        {R"({"type":"form","isUseAttachment":true})", "isUseAttachment", "false"},
        {R"({"type":"form","tableMapList":[{"tableCaption":""},{"tableCaption":"附件","fillDirection":1}]})",
         "isUseAttachment", "true"},
        {R"({"type":"form"})", "classInfo", R"({"version":0,"name":""})"},
        {R"({"type":"form","remoteTemplate":"r","remoteAccessType":{"a":1}})", "remoteAccessType", R"({"a":1})"},
        {R"({"type":"form","remoteTemplate":"r"})", "remoteAccessType", "null"},
        {R"({"type":"form","remoteAccessType":{"a":1}})", "remoteAccessType", "-"},
        {R"({"type":"form","teamwork":true})", "teamwork", R"({"designByTeamWork":false})"},
        {R"({"type":"form","allowedLayoutDesignerList":["page"]})", "allowedLayoutDesignerList", "-"},
        {R"({"type":"form","appClientConfig":{"tableMapConfig":[{"tableName":"tableDefine0","hideDefaultNewRecordBtn":true}]}})",
         "appClientConfig", "-"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Document);

        const plat::JsonPtr saved = Rewritten(Json(c.Document));

        const plat::JsonPtr value = saved->Get(QString::fromUtf8(c.Key));
        EXPECT_EQ(value ? value->AsJson() : QStringLiteral("-"), QString::fromUtf8(c.Written));
    }
}

TEST_F(TOrviUserTemplateFixture, a_clone_keeps_inner_ids_and_system_flags)
{
    Template.PrivilegeManager().Items(1)->IsSystem = true;
    Template.PrivilegeManager().Items(0)->IsSystem = false;

    const std::unique_ptr<TOrviUserTemplate> clone = Template.Clone();

    ASSERT_EQ(clone->TableMaps().Count(), Template.TableMaps().Count());
    for (int t = 0; t < Template.TableMaps().Count(); ++t)
        for (int f = 0; f < Template.TableMaps().Items(t)->Count(); ++f) {
            EXPECT_GE(Template.TableMaps().Items(t)->Items(f)->InnerID, 0);
            EXPECT_EQ(clone->TableMaps().Items(t)->Items(f)->InnerID, Template.TableMaps().Items(t)->Items(f)->InnerID);
        }
    EXPECT_FALSE(clone->PrivilegeManager().Items(0)->IsSystem);
    EXPECT_TRUE(clone->PrivilegeManager().Items(1)->IsSystem);
}

TEST_F(TOrviUserTemplateFixture, expressions_find_fields_across_the_tables)
{
    TOrviField *total = Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("金额合计"));
    TOrviField *quantity = Template.TableMaps().Items(1)->FindFieldMapByCaption(QStringLiteral("数量"));
    struct TCase
    {
        const char *Expression;
        TOrviField *Field;
    };
    const TCase cases[] = {
        {"本表单.金额合计", total},    {"金额合计", total},       {"基本信息.金额合计", total},
        {"订单明细.数量", quantity},   {"本表单.订单明细.数量", quantity}, {" 订单明细 . 数量 ", quantity},
        {"", nullptr},                 {"收款计划.不存在", nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Template.FindFieldByExpress(QString::fromUtf8(c.Expression)), c.Field);
    }

    TOrviTableMap *table = nullptr;
    TOrviFieldMap *field = nullptr;
    EXPECT_FALSE(Template.FindTableFieldMap(QStringLiteral("收款计划.不存在"), table, field));
    EXPECT_EQ(table, Template.TableMaps().Items(2));
    EXPECT_EQ(Template.GetFiledMapExpress(total), "本表单.金额合计");
    EXPECT_EQ(Template.GetFiledMapExpress(quantity), "本表单.订单明细.数量");
    EXPECT_EQ(Template.FindFieldByName(QStringLiteral("f5")), total);
    EXPECT_EQ(MessageOf([&] { Template.GetTableMapByCaption(QStringLiteral("x")); }), "模板销售订单中未找到数据表x");
}

TEST_F(TOrviUserTemplateFixture, the_client_form_configuration_reads_its_older_and_newer_keys)
{
    const plat::JsonPtr publicOnly = FixtureWith(
        QStringLiteral("clientFormConfig"),
        Json(R"({"publicSideBar":[{"type":"formList","align":"top","object":"T"}],)"
             R"("fieldControlList":[{"table":"基本信息","field":"联系人","isLocked":true},{"table":"基本信息","field":"无"}]})"));

    Template.ReadFromJson(publicOnly);
    const plat::JsonPtr config = Template.SaveToJson()->Get(QStringLiteral("clientFormConfig"));

    EXPECT_FALSE(Template.SideBarConfig().IsEmpty());
    EXPECT_TRUE(config->Contains(QStringLiteral("sharedGlobalPanel")));
    EXPECT_FALSE(config->Contains(QStringLiteral("publicSideBar")));
    EXPECT_TRUE(Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("联系人"))->ControlConfig().IsLocked);
    EXPECT_EQ(config->Get(QStringLiteral("scriptList"))->AsJson(), R"([{"type":"text\/javascript","script":""}])");
}

TEST_F(TOrviUserTemplateFixture, a_sort_tree_source_of_a_newer_kind_leaves_the_template_loading_and_is_saved_as_read)
{
    const plat::JsonPtr source = Json(R"({"type":"templateFunction","functionType":7,"functionName":"新树"})");
    const plat::JsonPtr document = FixtureWith(
        QStringLiteral("formListConfig"),
        Json(R"({"caption":"列表","sortTreeDefine":{"version":1,"itemList":[{"caption":"分类","srcObject":)"
             R"({"type":"templateFunction","functionType":7,"functionName":"新树"}}]}})"));

    Template.ReadFromJson(document);
    const plat::JsonPtr saved = Template.SaveToJson();

    EXPECT_EQ(Template.TableMaps().Count(), 3);
    const plat::JsonPtr item =
        saved->Get(QStringLiteral("formListConfig"))->Get(QStringLiteral("sortTreeDefine"))->Get(QStringLiteral("itemList"))->Elements()[0];
    EXPECT_EQ(item->Get(QStringLiteral("srcObject"))->AsJson(), source->AsJson());
}

TEST(TOrviUserTemplate, an_automatic_attachment_panel_without_maximum_writes_no_height)
{
    TOrviUserTemplate templ;

    templ.ReadFromJson(Json(R"({"type":"form","tableMapList":[{"tableCaption":""},{"tableCaption":"附件"}],)"
                            R"("clientFormConfig":{"layout":{"attachment":{"autoHeight":true,"defHeight":70}}}})"));

    EXPECT_EQ(templ.SaveToJson()->Get(QStringLiteral("clientFormConfig"))->Get(QStringLiteral("layout"))->AsJson(),
              R"({"attachment":{"autoHeight":true,"showTitleRow":false}})");
    EXPECT_EQ(templ.AttachmentPnlConfig().DefHeight, 100);
}

TEST(TOrviUserTemplate, a_read_error_names_the_template_and_keeps_the_document)
{
    TOrviUserTemplate templ;
    const plat::JsonPtr document = Json(R"({"type":"form","functions":{"itemList":[{"type":0}]}})");

    const auto error = quilltest::Raised<EOrviLoadJsonErrorException>([&] { templ.ReadFromJson(document); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "加载用户模板格式串时出错:系统变量数据接口无法创建定义对象，请联系开发人员检查!");
    EXPECT_EQ(error->JSONStr, document->AsJson());
}

TEST_F(TOrviUserTemplateFixture, a_template_made_new_forgets_its_server_identity)
{
    Template.TableMaps().Items(1)->UpdateDBName(QStringLiteral("t_detail"));

    Template.UpdateToNew();

    EXPECT_EQ(Template.FormID(), "0");
    EXPECT_EQ(Template.Version(), 0);
    EXPECT_EQ(Template.StyleFileID, "");
    EXPECT_EQ(Template.StyleFileUrl(), "");
    EXPECT_EQ(Template.PrivilegeManager().Items(0)->OrviID(), "");
    EXPECT_EQ(Template.TableMaps().Items(1)->DBName, "");
    EXPECT_EQ(Template.GetName(), "销售订单");
}
