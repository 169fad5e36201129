/*
 * Runs the steps that show or hide fields and move the cursor, and checks what they ask of the
 * form's view. Each test writes a step as JSON and either runs it against a view, or reads it into
 * a procedure and saves it again to see which members survive. FView logs each call as a line in
 * Records, so the expected texts spell out table, record, field and flags. FSetsView finds the
 * same tables but lacks the interfaces for columns and cursor, which brings out the errors for
 * unsupported forms.
 */
#include "CodeBlockTestBed.h"
#include "OrviFieldMap.h"
#include "OrviFormBizTableManager.h"
#include "OrviLocateFieldCtrlProcedure.h"
#include "OrviProcedureRegister.h"
#include "OrviTableMap.h"
#include "OrviVisibleProcedures.h"

namespace OrviVisibleProceduresTest {

// A view of the form's sets that offers no function interface.
class TSetsView : public logictest::TLogicTestView
{
public:
    TSetsView(TOrviBizObjectSetList &ASets, IOrviBizTemplate &ATemplate)
        : TLogicTestView(QStringLiteral("销售订单")), FSets(ASets), FTemplate(ATemplate)
    {
    }

    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override { return FSets.Find(ABizClassName); }
    IOrviBizClass *FindBizClassByField(const TOrviField *AField) override
    {
        return FTemplate.FindBizClassOfField(AField);
    }

private:
    // Both references are borrowed, so the sets and the template have to outlive the view.
    TOrviBizObjectSetList &FSets;
    IOrviBizTemplate &FTemplate;
};

class TViewProcedures : public blocktest::TFormSetsFixture
{
protected:
    // The cast result is dereferenced at once, so the template must have a table map named
    // tableDefine1.
    TOrviTableMap &Lines() const { return *dynamic_cast<TOrviTableMap *>(Template.FindBizClassByName(QStringLiteral("tableDefine1"))); }

    // Built from members of the base fixture, which exist before this one is initialised and are
    // destroyed after it.
    TSetsView FSetsView{FSets, Template};
};

TEST_F(TViewProcedures, master_rows_and_columns_go_to_the_views_field_positions)
{
    EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"setMasterTableRowVisible","fieldName":"f2","visible":"1=2"},)"
                                          R"({"name":"setMasterTableColVisible","fieldName":"f3","visible":"1=1"})")));

    // The row step arrives with row=1 and the column step with row=0, through the same view call.
    // The condition 1=2 gives visible 0 and 1=1 gives 1.
    EXPECT_EQ(FView.Records, QStringList({"MasterFieldVisible f2 0 row=1", "MasterFieldVisible f3 1 row=0"}));
    EXPECT_TRUE(Run(View, QStringLiteral(R"({"name":"setMasterTableRowVisible","fieldName":"f2","visible":"1=2"})")));
}

TEST_F(TViewProcedures, an_unbound_master_field_is_named_by_its_caption)
{
    // Without a fieldName the message names the field by its caption 备注. With the unknown name f9
    // the message carries no field name, although a caption was given.
    EXPECT_EQ(Error(FView, QStringLiteral(R"({"name":"setMasterTableRowVisible","caption":"隐藏","fieldCaption":"备注"})")),
              QStringLiteral("执行[隐藏]操作时出错\n基本数据项备注未找到，无法隐藏"));
    EXPECT_EQ(Error(FView, QStringLiteral(R"({"name":"setMasterTableColVisible","caption":"隐藏","fieldName":"f9",)"
                                          R"("fieldCaption":"备注"})")),
              QStringLiteral("执行[隐藏]操作时出错\n基本数据项未找到，无法隐藏"));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TViewProcedures, master_field_kinds_write_their_field_only_when_bound)
{
    const auto bound = Read(QStringLiteral(R"({"name":"setMasterTableRowVisible","fieldName":"f2","visible":"v"})"));
    const auto unbound = Read(QStringLiteral(R"({"name":"setMasterTableRowVisible","fieldCaption":"备注","visible":"v"})"));

    EXPECT_EQ(logictest::JsonKeys(bound->SaveToJson()), QStringList({"caption", "name", "fieldName", "fieldCaption", "visible"}));
    // The step gave no caption, so 客户 comes from the bound field f2. The unbound step below loses
    // even the caption it was read with.
    EXPECT_EQ(bound->SaveToJson()->GetString(QStringLiteral("fieldCaption")), "客户");
    EXPECT_EQ(logictest::JsonKeys(unbound->SaveToJson()), QStringList({"caption", "name", "visible"}));
}

TEST_F(TViewProcedures, a_detail_column_shows_or_hides_by_its_expression)
{
    EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"detailFieldVisible","field":"本表单.订单明细.单价","visible":"1=2"})")));
    // A column that does not exist is passed over: the step succeeds and Records gets no line for
    // it.
    EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"detailFieldVisible","field":"本表单.订单明细.没有","visible":"1=2"})")));

    EXPECT_EQ(FView.Records, QStringList{"ColVisible tableDefine1 单价 0"});
    EXPECT_EQ(Error(FSetsView, QStringLiteral(R"({"name":"detailFieldVisible","caption":"列","field":"本表单.订单明细.单价",)"
                                              R"("visible":"1=1"})")),
              QStringLiteral("执行[列]操作时出错\n当前表单不支持接口:IOrviGridFieldMapVisibleFunc, 请联系开发人员检查！"));
}

TEST_F(TViewProcedures, a_freed_field_unbinds_its_procedure)
{
    const auto procedure = Read(QStringLiteral(R"({"name":"detailFieldVisible","field":"本表单.订单明细.单价","visible":"v"})"));
    EXPECT_EQ(procedure->SaveToJson()->GetString(QStringLiteral("field")), "本表单.订单明细.单价");

    // Removing the field map frees the field while the procedure still refers to it. The procedure
    // must let go of it, after which neither the saved JSON nor BizClass mentions the field or its
    // table.
    Lines().Remove(Lines().FindFieldMapByCaption(QStringLiteral("单价")));

    EXPECT_FALSE(procedure->SaveToJson()->Contains(QStringLiteral("field")));
    EXPECT_EQ(dynamic_cast<TOrviBindFieldProcedure &>(*procedure).BizClass(), nullptr);
}

TEST_F(TViewProcedures, position_visibility_is_kept_but_not_implemented)
{
    const QString step = QStringLiteral(R"({"caption":"行列","name":"positionVisible","field":"本表单.订单明细.单价",)"
                                        R"("includeUpRowCount":1,"includeDownRowCount":2,"isColPosition":true,"visible":"v"})");

    EXPECT_EQ(Error(FView, step),
              QStringLiteral("执行[行列]操作时出错\nTOrviPositionVisibleExecutor的方法DoExecute未实现，请联系开发人员检查!"));
    // Although running it raises an error, the step is saved with all its members, so a design
    // that contains it is not changed by loading and saving.
    EXPECT_EQ(Read(step)->SaveToJson()->AsJson(), plat::TJsonNode::Parse(step)->AsJson());
}

TEST_F(TViewProcedures, the_cursor_goes_to_the_record_of_the_number_kept_inside_the_table)
{
    const struct
    {
        const char *Expression;
        const char *Record;
    } cases[] = {{"2.9", "2"}, {"-1", "0"}, {"7", "2"}, {"", "0"}};
    // The number is held within the table's records: -1 goes to record 0 and 7 goes to record 2.
    // An empty expression also gives record 0 and is not an error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expression);
        // The view is shared by all the cases, so its log is emptied to leave one line for each.
        FView.Records.clear();

        EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"location","location":"本表单.订单明细.数量",)"
                                              R"("multiRecordOption":{"type":"NO","locationExpression":"%1"}})")
                                   .arg(QString::fromUtf8(c.Expression))));

        EXPECT_EQ(FView.Records,
                  QStringList{QStringLiteral("Locate tableDefine1 %1 focus=1 offset=- 数量").arg(QString::fromUtf8(c.Record))});
    }
}

TEST_F(TViewProcedures, a_record_number_that_is_no_number_is_refused)
{
    // The inner quotes make 'abc' a text constant, so the expression can be calculated and only
    // its result is refused. The message quotes the expression, not the result.
    EXPECT_EQ(Error(FView, QStringLiteral(R"({"name":"location","caption":"定位","location":"本表单.订单明细.数量",)"
                                          R"("multiRecordOption":{"type":"NO","locationExpression":"'abc'"}})")),
              QStringLiteral("执行[定位]操作时出错\n定位光标操作中，计算行号表达式('abc')的结果不是整数，请联系设计人员检查！"));
}

TEST_F(TViewProcedures, the_top_row_offset_is_passed_only_when_given)
{
    EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"location","location":"本表单.客户","topRowOffset":0,"notSetFocus":true},)"
                                          R"({"name":"location","location":"本表单.客户","topRowOffset":3})")));

    // An offset of 0 is logged as 0, whereas a missing one is logged as "-" in the tests above, so
    // zero and absent must be kept apart. The flag notSetFocus true becomes focus=0.
    EXPECT_EQ(FView.Records, QStringList({"Locate tableDefine0 0 focus=0 offset=0 客户", "Locate tableDefine0 0 focus=1 offset=3 客户"}));
    const auto procedure = Read(QStringLiteral(R"({"name":"location","location":"本表单.客户"})"));
    // A missing offset is not written back, while notSetFocus is written even when the step did
    // not give it.
    EXPECT_EQ(logictest::JsonKeys(procedure->SaveToJson()), QStringList({"caption", "name", "location", "notSetFocus"}));
}

TEST_F(TViewProcedures, the_record_option_is_written_for_fields_of_tables_of_several_records)
{
    const auto lines = Read(QStringLiteral(R"({"name":"location","location":"本表单.订单明细.数量",)"
                                           R"("multiRecordOption":{"type":"match","locationExpression":"x"}})"));
    const auto master = Read(QStringLiteral(R"({"name":"location","location":"本表单.客户",)"
                                            R"("multiRecordOption":{"type":"Match","locationExpression":"x"}})"));

    // The type is read without regard to case, as "match" comes back as "Match". The master table
    // has a single record, so its option is dropped on saving.
    EXPECT_EQ(lines->SaveToJson()->Get(QStringLiteral("multiRecordOption"))->AsJson(),
              QStringLiteral(R"({"type":"Match","locationExpression":"x"})"));
    EXPECT_FALSE(master->SaveToJson()->Contains(QStringLiteral("multiRecordOption")));
}

TEST_F(TViewProcedures, a_view_without_the_cursor_interface_or_without_the_field_s_table)
{
    EXPECT_EQ(Error(FSetsView, QStringLiteral(R"({"name":"location","caption":"定位","location":"本表单.客户"})")),
              QStringLiteral("执行[定位]操作时出错\n当前表单不支持接口:IOrviBizTableLocateFunc, 请联系开发人员检查！"));
    EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"location","location":"本表单.收款计划.期数"},{"name":"location"})")));
    // The field of 收款计划 is located with "-" in place of a record number. The second step has no
    // location, succeeds and adds no line.
    EXPECT_EQ(FView.Records, QStringList{"Locate tableDefine2 - focus=1 offset=- 期数"});
}

} // namespace OrviVisibleProceduresTest
