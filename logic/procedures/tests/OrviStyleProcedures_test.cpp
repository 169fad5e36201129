#include "CodeBlockTestBed.h"
#include "OrviFieldMap.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormObjectSet.h"
#include "OrviProcedureRegister.h"
#include "OrviStyleProcedures.h"
#include "OrviTableMap.h"
#include "OrviValueChangedEventArgs.h"

namespace OrviStyleProceduresTest {

class TStyleProcedures : public blocktest::TFormSetsFixture
{
protected:
    using TFormSetsFixture::Run;
    // The steps run from a value change of line ALine.
    bool Run(TOrviBizView &AView, const QString &ASteps, int ALine)
    {
        TOrviBizObjectSet *lines = FSets.Find(QStringLiteral("tableDefine1"));
        const TOrviValueChangedEventArgs args(lines, nullptr, lines->GetBizObject(ALine));
        return Run(AView, ASteps, &args);
    }
    static QString RowStyle(const char *AMatch, const char *ATarget = "")
    {
        return QStringLiteral(R"({"name":"setDataRowStyle","caption":"行样式",%1"matchType":"%2",)"
                              R"("condition":"本表单.订单明细.数量>1","style":{"bgColor":"0xFF"}})")
            .arg(QString::fromUtf8(ATarget), QString::fromUtf8(AMatch));
    }
};

TEST_F(TStyleProcedures, the_current_row_without_table_is_the_event_record)
{
    EXPECT_TRUE(Run(FView, RowStyle("currentRow"), 2));
    EXPECT_EQ(FView.Records, QStringList{"RowStyle 2 bg=ff"});

    FView.Records.clear();
    EXPECT_TRUE(Run(FView, RowStyle("currentRow")));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TStyleProcedures, row_styles_of_a_table_need_it_bound_and_the_view_s_selection)
{
    const char *target = R"("target":{"name":"tableDefine1"},)";

    EXPECT_TRUE(Run(FView, RowStyle("all", target)));
    EXPECT_TRUE(Run(FView, RowStyle("byCondition", target)));
    EXPECT_EQ(FView.Records,
              QStringList({"RowsStyle tableDefine1 bg=ff ", "RowsStyle tableDefine1 bg=ff 本表单.订单明细.数量>1"}));
    EXPECT_EQ(Error(FView, RowStyle("all")),
              QStringLiteral("执行[行样式]操作时出错\n设置行样式出错, 未指定明细表, 请联系设计人员检查!"));
    EXPECT_EQ(Error(FView, RowStyle("byCondition")),
              QStringLiteral("执行[行样式]操作时出错\n设置行样式出错, 未指定明细表, 请联系设计人员检查!"));
    EXPECT_EQ(Error(FView, RowStyle("currentRow", target)),
              QStringLiteral("执行[行样式]操作时出错\n当前表单不支持接口:OrviBizTableSelectFunc, 请联系开发人员检查！"));
    EXPECT_EQ(Error(View, RowStyle("all", target)),
              QStringLiteral("执行[行样式]操作时出错\n当前表单不支持接口:OrviBizTableStyleFunc, 请联系开发人员检查！"));
}

TEST_F(TStyleProcedures, row_styles_keep_their_target_match_and_style)
{
    const auto procedure = Read(RowStyle("byCondition", R"("target":{"name":"tableDefine1"},)"));

    const plat::JsonPtr written = procedure->Clone()->SaveToJson();

    EXPECT_EQ(logictest::JsonKeys(written), QStringList({"caption", "name", "target", "matchType", "condition", "style"}));
    EXPECT_EQ(written->Get(QStringLiteral("target"))->AsJson(),
              QStringLiteral(R"({"name":"tableDefine1","fullCaption":"订单明细"})"));
    const plat::JsonPtr other = Read(RowStyle("Other", R"("target":{"name":"gone"},)"))->SaveToJson();
    EXPECT_EQ(logictest::JsonKeys(other), QStringList({"caption", "name", "matchType", "style"}));
    EXPECT_EQ(other->GetString(QStringLiteral("matchType")), "currentRow");
}

TEST_F(TStyleProcedures, master_cell_styles_style_the_main_the_event_or_nothing)
{
    const QString steps = QStringLiteral(R"({"name":"setDataCellStyle","styleList":[)"
                                         R"({"field":"本表单.客户","style":{"bgColor":"0xFF"}},)"
                                         R"({"field":"本表单.订单明细.数量","style":{"bgColor":"0xFF00"}},)"
                                         R"({"field":"本表单.没有","style":{"bgColor":"0x1"}},)"
                                         R"({"field":"本表单.订单明细.单价"}]})");

    EXPECT_TRUE(Run(FView, steps, 1));
    EXPECT_TRUE(Run(FView, steps));

    // Without the event the lines' set has no selected record: skipped.
    EXPECT_EQ(FView.Records, QStringList({"CellStyle 客户 0 bg=ff", "CellStyle 数量 1 bg=ff00", "CellStyle 客户 0 bg=ff"}));
    EXPECT_EQ(Read(steps)->SaveToJson()->Get(QStringLiteral("styleList"))->Count(), 2);
}

TEST_F(TStyleProcedures, row_cell_styles_need_the_target_finder_unless_they_have_no_cells)
{
    const QString cells = QStringLiteral(R"({"name":"setDataRowCellStyle","caption":"单元格",)"
                                         R"("target":{"name":"tableDefine1"},"matchType":"all","cellStyleConfig":[%1]})");

    EXPECT_TRUE(Run(View, cells.arg(QString())));
    EXPECT_EQ(Error(FView, cells.arg(QStringLiteral(R"({"fieldName":"f2","style":{"bgColor":"0xFF"}})"))),
              QStringLiteral("执行[单元格]操作时出错\n当前表单不支持接口:IOrviTargetObjectFinder, 请联系开发人员检查！"));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TStyleProcedures, row_cell_styles_read_only_fields_of_their_bound_table)
{
    const QString items = QStringLiteral(R"({"fieldName":"f2","style":{"bgColor":"0xFF"}},{"fieldName":"f9","style":{}},)"
                                         R"({"fieldName":"f3"})");
    const QString bound = QStringLiteral(R"({"name":"setDataRowCellStyle","target":{"name":"tableDefine1"},)"
                                         R"("cellStyleConfig":[%1]})")
                              .arg(items);
    const QString unbound = QStringLiteral(R"({"name":"setDataRowCellStyle","cellStyleConfig":[%1]})").arg(items);

    const plat::JsonPtr kept = Read(bound)->SaveToJson()->Get(QStringLiteral("cellStyleConfig"));

    ASSERT_EQ(kept->Count(), 1);
    EXPECT_EQ(kept->At(0)->GetString(QStringLiteral("fieldName")), "f2");
    EXPECT_EQ(Read(unbound)->SaveToJson()->Get(QStringLiteral("cellStyleConfig"))->Count(), 0);
}

TEST_F(TStyleProcedures, the_style_kinds_are_form_kinds)
{
    for (const char *name : {"setDataCellStyle", "setDataRowStyle", "setDataRowCellStyle"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf8(name))->Scopes(),
                  ScopesOf({lsForm}));
    }
}

// The style list over the sales-order template's fields.
class TFieldCellStyleList : public logictest::TLogicFixture
{
protected:
    TOrviTableMap &Table(const char *AName) const
    {
        return *dynamic_cast<TOrviTableMap *>(Template.FindBizClassByName(QString::fromUtf8(AName)));
    }
    static std::unique_ptr<TOrviCellStyleDefine> Style() { return std::make_unique<TOrviCellStyleDefine>(); }

    TOrviFieldCellStyleList FList;
};

TEST_F(TFieldCellStyleList, a_field_has_one_style_and_fields_of_one_name_in_two_tables_one_each)
{
    TOrviTableMap &lines = Table("tableDefine1");
    TOrviFieldMap *quantity = lines.FindFieldMapByCaption(QStringLiteral("数量"));
    TOrviFieldMap &linesF1 = *lines.FindFieldMap(QStringLiteral("f1"));
    TOrviFieldMap &ordersF1 = *Table("tableDefine0").FindFieldMap(QStringLiteral("f1"));
    FList.Add(&lines, quantity, Style());

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { FList.Add(&lines, quantity, Style()); }),
              QStringLiteral("表[订单明细]的数据项[数量]已经存在，请检查!"));
    FList.Add(&lines, &linesF1, Style());
    FList.Add(&Table("tableDefine0"), &ordersF1, Style());
    EXPECT_EQ(FList.Count(), 3);
    EXPECT_EQ(FList.Find(&ordersF1)->TableMap(), &Table("tableDefine0"));
    EXPECT_EQ(FList.Find(quantity)->Field(), quantity);
}

TEST_F(TFieldCellStyleList, a_freed_field_takes_its_item_along)
{
    TOrviTableMap &lines = Table("tableDefine1");
    TOrviFieldMap *price = lines.FindFieldMapByCaption(QStringLiteral("单价"));
    FList.Add(&lines, lines.FindFieldMapByCaption(QStringLiteral("数量")), Style());
    FList.Add(&lines, price, Style());

    lines.Remove(lines.FindFieldMapByCaption(QStringLiteral("数量")));

    ASSERT_EQ(FList.Count(), 1);
    EXPECT_EQ(FList.Items(0)->Field(), price);
}

TEST_F(TFieldCellStyleList, an_item_the_list_takes_over_goes_with_its_field_too)
{
    TOrviTableMap &lines = Table("tableDefine1");
    TOrviFieldMap *price = lines.FindFieldMapByCaption(QStringLiteral("单价"));
    FList.Add(std::make_unique<TOrviFieldStyleItem>(&lines, lines.FindFieldMapByCaption(QStringLiteral("数量")), Style()));
    FList.Add(&lines, price, Style());

    lines.Remove(lines.FindFieldMapByCaption(QStringLiteral("数量")));

    ASSERT_EQ(FList.Count(), 1);
    EXPECT_EQ(FList.Items(0)->Field(), price);
}

TEST_F(TFieldCellStyleList, reading_keeps_the_items_with_a_field_and_a_style_in_order)
{
    FList.ReadFromJson(plat::TJsonNode::ParseUtf8(R"([{"field":"本表单.订单明细.数量","style":{"bgColor":"0xFF"}},)"
                                                  R"({"field":"本表单.客户","style":{}},{"field":"本表单.没有","style":{}},)"
                                                  R"({"field":"本表单.联系人"},7])"),
                       &Template);

    const plat::JsonPtr written = FList.SaveToJson(&Template);

    ASSERT_EQ(written->Count(), 2);
    EXPECT_EQ(written->At(0)->GetString(QStringLiteral("field")), "本表单.订单明细.数量");
    EXPECT_EQ(written->At(1)->GetString(QStringLiteral("field")), "本表单.客户");
    EXPECT_EQ(FList.Items(0)->Style().BgColor(), 0xFFu);
}

} // namespace OrviStyleProceduresTest
