/*
 * Checks how an assign-value procedure is created, read from stored JSON, written back, copied and
 * cleared, without running a fill. The fixture loads the sales order template from a file and
 * gives it to the procedure, which resolves the captions of tables and fields against it while
 * reading. The last test goes through the formula of a form instead and asks the event analyser
 * which fields the blocks lock.
 */
#include "OrviAssignValueProcedure.h"

#include "AssignValueTestBed.h"
#include "OrviDataSrcDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviClientFormula.h"
#include "OrviProcedureRegister.h"

namespace OrviAssignValueProcedure_test {

using assignvaluetest::TAssignValueTest;

class TAssignValueSettingsTest : public ::testing::Test
{
protected:
    TAssignValueSettingsTest()
    {
        RegisterLogic();
        const QString fileName =
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
        Procedure.InitBizTemplate(&Template);
    }

    void Read(const QString &AJson) { Procedure.ReadFromJson(plat::TJsonNode::Parse(AJson)); }

    // Declared before the procedure, so it is destroyed after it; the procedure is initialised
    // with this template.
    TOrviUserTemplate Template;
    TOrviAssignValueProcedure Procedure;
};

TEST_F(TAssignValueSettingsTest, the_register_creates_the_kind)
{
    // The register finds the kind by the name stored in the JSON, so renaming it would cut off
    // procedures already saved.
    const std::unique_ptr<TOrviClientProcedure> made = TOrviProcedureRegister::Instance().CreateProcedure(u"assignValue"_qs);

    ASSERT_TRUE(dynamic_cast<TOrviAssignValueProcedure *>(made.get()));
    EXPECT_EQ(made->Scopes(), ScopesOf({lsForm}));
}

TEST_F(TAssignValueSettingsTest, an_old_procedure_reads_as_a_list_query_and_is_written_back_in_the_current_form)
{
    // In this older layout the query id stands on the procedure itself, and the multi-select and
    // dialog flags stand in fillConfig.
    Read(uR"({"caption":"取客户","name":"assignValue","type":"dataSpec","orviId":"kh",
              "paramBindList":[{"param":"code","value":"1"}],
              "fillConfig":{"destTable":"订单明细","isMultiSelect":true,"isShowDialog":true,
                            "customFillList":[{"srcExpression":"数据源.名称","destFieldCaption":"商品"}]}})"_qs);

    // Reading moves those settings into a list query source: orviId becomes its DataSpecName, the
    // two flags become its own, and the template id, absent from the JSON, reads as "0".
    const auto *query = dynamic_cast<const TOrviListQueryDataSrc *>(Procedure.DataSrc());
    ASSERT_TRUE(query);
    EXPECT_EQ(query->DataSpecName, "kh");
    EXPECT_EQ(query->TemplateID(), "0");
    EXPECT_EQ(query->ParamBindManager().Count(), 1);
    EXPECT_TRUE(query->IsMultiSelect);
    EXPECT_TRUE(query->IsShowDlg());
    EXPECT_FALSE(query->IsComposeMultiRecAsOne());
    ASSERT_EQ(Procedure.CustomFillManager().Count(), 1);
    const plat::JsonPtr saved = Procedure.SaveToJson();
    // Saving does not restore the old keys; the id "kh" now appears as functionName under
    // srcObject.
    EXPECT_FALSE(saved->Contains(u"type"_qs));
    EXPECT_FALSE(saved->Contains(u"orviId"_qs));
    EXPECT_EQ(saved->Get(u"srcObject"_qs)->GetString(u"functionName"_qs), "kh");
    EXPECT_EQ(saved->Get(u"fillConfig"_qs)->GetString(u"destTable"_qs), "订单明细");
}

TEST_F(TAssignValueSettingsTest, a_current_procedure_reads_back_what_it_wrote)
{
    Read(uR"({"caption":"复制","name":"assignValue","concurrent":true,
              "srcObject":{"type":"selfForm","objClassName":"tableDefine2"},
              "fillConfig":{"destTable":"订单明细","destTableFuncType":"update",
                            "customFillList":[{"srcExpression":"数据源.期数","destFieldCaption":"数量","isSilent":true}]}})"_qs);
    TOrviAssignValueProcedure copy;
    // The copy needs the template before it reads, because destTable and destFieldCaption are
    // captions that must be looked up in it.
    copy.InitBizTemplate(&Template);

    copy.ReadFromJson(Procedure.SaveToJson());

    EXPECT_TRUE(copy.IsConcurrent);
    EXPECT_EQ(copy.Caption, "复制");
    ASSERT_TRUE(dynamic_cast<const TOrviSelfData *>(copy.DataSrc()));
    EXPECT_EQ(copy.CustomFillManager().DestTableFuncType(), ldtUpdate);
    ASSERT_EQ(copy.CustomFillManager().Count(), 1);
    EXPECT_TRUE(copy.CustomFillManager().Items(0)->IsSilent);
    // Comparing the whole JSON also covers settings that have no check of their own above.
    EXPECT_EQ(copy.SaveToJson()->AsJson(), Procedure.SaveToJson()->AsJson());
}

// An unknown table does not raise on reading. Its items are dropped with it, even though 商品 is a
// field of another table, and without srcObject the data source stays null.
TEST_F(TAssignValueSettingsTest, a_destination_the_template_lacks_leaves_the_fill_empty)
{
    Read(uR"({"name":"assignValue","fillConfig":{"destTable":"已删除的表",
              "customFillList":[{"srcExpression":"1","destFieldCaption":"商品"}]}})"_qs);

    EXPECT_EQ(Procedure.CustomFillManager().FillTable(), nullptr);
    EXPECT_EQ(Procedure.CustomFillManager().Count(), 0);
    EXPECT_EQ(Procedure.DataSrc(), nullptr);
}

TEST_F(TAssignValueSettingsTest, a_data_source_is_assigned_as_a_copy_and_cleared_with_the_items)
{
    TOrviSelfData source;
    source.ObjClassName = QStringLiteral("tableDefine2");
    Read(uR"({"name":"assignValue","fillConfig":{"destTable":"订单明细",
              "customFillList":[{"srcExpression":"1","destFieldCaption":"商品"}]}})"_qs);

    Procedure.AssignDataSrc(&source);
    // Changing the original after the assignment shows that the procedure owns a copy; a shared
    // object would now have an empty class name.
    source.ObjClassName.clear();

    ASSERT_TRUE(Procedure.DataSrc());
    EXPECT_EQ(dynamic_cast<const TOrviSelfData &>(*Procedure.DataSrc()).ObjClassName, "tableDefine2");
    // Clear drops the source and the fill items together, so neither is left to refer to the
    // other.
    Procedure.Clear();
    EXPECT_EQ(Procedure.DataSrc(), nullptr);
    EXPECT_EQ(Procedure.CustomFillManager().Count(), 0);
}

TEST_F(TAssignValueSettingsTest, the_form_analyser_locks_the_locking_items_of_every_assign_value_block)
{
    // The block is linked to the event by its caption, "b1".
    const plat::JsonPtr formula = plat::TJsonNode::Parse(uR"({"version":1,
        "codeBlockList":[{"codeTemplateType":"assignValue","name":"assignValue","caption":"b1",
            "fillConfig":{"destTable":"订单明细","customFillList":[
                {"srcExpression":"1","destFieldCaption":"单价","editable":true},
                {"srcExpression":"2","destFieldCaption":"数量","editable":false}]}}],
        "eventList":[{"triggerEvent":"onOpenForm","codeBlockList":["b1"]}]})"_qs);
    TOrviClientFormula clientFormula;
    // The table map helper is set before reading, since the block names its table and fields by
    // caption.
    clientFormula.InitTableMapHelper(&Template, &Template, &Template);
    clientFormula.ReadFromJson(formula);
    logictest::TLogicTestView view(QStringLiteral("销售订单"));
    TOrviUserFormEventAnalyser analyser(view);
    const TOrviTableMap &detail = *Template.FindTableMapByCaption(u"订单明细"_qs);

    analyser.InitPraseParam(Template, clientFormula);

    ASSERT_EQ(clientFormula.Count(), 1);
    // The item stored with editable true is the one reported as locked, and the one with false is
    // not; keep this direction in mind when changing the flag.
    EXPECT_TRUE(analyser.IsLockedInCodeBlock(detail.FindFieldMapByCaption(u"单价"_qs)));
    EXPECT_FALSE(analyser.IsLockedInCodeBlock(detail.FindFieldMapByCaption(u"数量"_qs)));
}

} // namespace OrviAssignValueProcedure_test
