// The batch picture upload's settings against the fixture template 销售订单:
// fields kept as paths, and the checks made before any dialog opens.

#include "OrviImportProcedures.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "OrviFieldMap.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviTableMap.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// Reads batch upload settings against the sales order template and runs the procedure with a
// performer that takes no parameters. Template is kept by the fixture because the procedures
// receive it as a raw pointer.
class TBatchUpdateImageTest : public ::testing::Test
{
protected:
    TBatchUpdateImageTest() { RegisterLogic(); }

    std::unique_ptr<TOrviBatchUpdateImageProcedure> Read(const char *AJson)
    {
        auto procedure = std::make_unique<TOrviBatchUpdateImageProcedure>();
        // The template has to be set before the JSON is read, since the stored paths are looked up
        // in it to find the fields.
        procedure->InitBizTemplate(Template.get());
        procedure->ReadFromJson(plat::TJsonNode::ParseUtf8(AJson));
        return procedure;
    }
    QString RunError(TOrviClientProcedure &AProcedure)
    {
        return RaisedLines([&] {
            TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviNoParamPerformer>(), AProcedure, {}, *Context);
        });
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TLogicTestView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
};

} // namespace

TEST_F(TBatchUpdateImageTest, fields_are_stored_as_their_paths_in_the_template)
{
    const auto procedure = Read(R"({"name":"batchUpdateImage","caption":"图片","matchField":"本表单.订单编号",)"
                                R"("imageFiled":"本表单.客户"})");

    ASSERT_TRUE(procedure->MatchField());
    EXPECT_EQ(procedure->MatchField()->Caption(), u"订单编号"_qs);
    // The expected text is parsed and written again, so both sides come from the same writer and
    // differences in spacing do not count.
    EXPECT_EQ(procedure->SaveToJson()->AsJson(),
              plat::TJsonNode::ParseUtf8(R"({"caption":"图片","name":"batchUpdateImage",)"
                                         R"("matchField":"本表单.订单编号","imageFiled":"本表单.客户"})")
                  ->AsJson());
    EXPECT_EQ(procedure->Scopes(), ScopesOf({lsFormList}));
}

TEST_F(TBatchUpdateImageTest, missing_or_unfit_fields_are_refused_before_any_dialog)
{
    struct TCase
    {
        const char *Json;
        const char *Error;
    };
    // The match field is checked before the picture field. A path that finds no field gives the
    // same message as an absent one, and the last case has both fields but 客户 is not a picture
    // field.
    const std::vector<TCase> cases = {
        {R"({"imageFiled":"本表单.客户"})", "批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!"},
        {R"({"matchField":"本表单.不存在的项","imageFiled":"本表单.客户"})",
         "批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!"},
        {R"({"matchField":"本表单.订单编号"})", "批量上传图片操作配置中图片数据项为空, 请联系设计人员检查!"},
        {R"({"matchField":"本表单.订单编号","imageFiled":"本表单.客户"})",
         "批量上传图片操作配置中[客户]不是图形数据项, 请联系设计人员检查!"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Json);
        const auto procedure = Read(item.Json);

        EXPECT_EQ(RunError(*procedure), QString::fromUtf8(item.Error));
    }
}

TEST_F(TBatchUpdateImageTest, a_path_that_names_no_field_is_not_written_back)
{
    const auto procedure = Read(R"({"name":"batchUpdateImage","caption":"图片","matchField":"本表单.旧项"})");

    EXPECT_FALSE(procedure->MatchField());
    // Since just the resolved field is kept, the unknown path 旧项 is lost on saving: the key is
    // left out, not written empty.
    EXPECT_FALSE(procedure->SaveToJson()->Contains(QStringLiteral("matchField")));
}

TEST_F(TBatchUpdateImageTest, a_removed_field_clears_its_reference)
{
    const auto procedure = Read(R"({"matchField":"本表单.订单编号","imageFiled":"本表单.客户"})");
    TOrviTableMap *master = Template->FindTableMapByCaption(QStringLiteral("销售订单"));
    ASSERT_TRUE(master);

    // Deleting the field from its table in the template must also clear the procedure's pointer to
    // it, which would otherwise dangle. The match field, still in the table, keeps its reference.
    master->Delete(master->IndexOf(procedure->ImageField()));

    EXPECT_FALSE(procedure->ImageField());
    EXPECT_TRUE(procedure->MatchField());
}
