// The design helper's caption and fill fix-ups on the "销售订单" fixture: a
// master table (订单编号, 客户, 联系人, 下单日期, 金额合计, 状态), the
// vertical table 订单明细 and the horizontal table 收款计划.

#include "OrviUserTemplateDesignHelper.h"

#include "LogicRegistration.h"
#include "OrviAssignValueProcedure.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviReporter.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

// The template is read from the JSON fixture anew for each test, so tables and formulas changed by
// one test do not reach the next.
class TTemplateFixupTest : public ::testing::Test
{
protected:
    TTemplateFixupTest()
    {
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"))));
    }

    // The caption must exist in the template, because the pointer found is dereferenced at once.
    TOrviTableMap &Table(const QString &ACaption) { return *Template.FindTableMapByCaption(ACaption); }

    TOrviUserTemplate Template;
};

} // namespace

TEST_F(TTemplateFixupTest, a_table_caption_clashes_with_nothing)
{
    TOrviTableMap &filled = *Template.AddNewTableMap(QStringLiteral("新表"));
    // A fill direction makes this a filled table, while "single" below keeps its default. The
    // caption rules differ between the two kinds.
    filled.FillDirection = lfdVect;
    TOrviTableMap &single = *Template.AddNewTableMap(QStringLiteral("单值"));
    // A clash is settled by appending 1. Master field captions are closed to a filled table but
    // open to a single one, and a table does not clash with itself. In the last case the blanks
    // are removed first, and the cleaned caption 明细表 is free, so nothing is appended.
    const struct
    {
        const char *Name;
        TOrviTableMap *Table;
        QString Proposed;
        QString Expected;
    } cases[] = {
        {"the attachment caption", &single, "附件", "附件1"},
        {"a single table may take a master field's caption", &single, "金额合计", "金额合计"},
        {"a master field's caption", &filled, "金额合计", "金额合计1"},
        {"another table's caption", &filled, "订单明细", "订单明细1"},
        {"another table's caption in other case", &filled, "Abc", "Abc1"},
        {"its own caption", &Table("订单明细"), "订单明细", "订单明细"},
        {"cleaned into an identifier", &filled, " 明细 表", "明细表"},
    };
    // This is the table that "Abc" clashes with; the two differ only in case, and the proposed
    // spelling is kept in front of the appended 1.
    Template.AddNewTableMap(QStringLiteral("ABC"))->FillDirection = lfdVect;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(TOrviUserTemplateDesignHelper::FixedTableMapCaption(Template, *c.Table, c.Proposed), c.Expected);
    }
}

TEST_F(TTemplateFixupTest, a_caption_is_checked_again_after_each_append)
{
    TOrviTableMap &filled = *Template.AddNewTableMap(QStringLiteral("新表"));
    filled.FillDirection = lfdVect;
    // 金额合计 is taken by a master field, and the first attempt 金额合计1 by this table, so a second 1 is
    // appended. The suffix is not a counter, hence 金额合计11 and not 金额合计2.
    Template.AddNewTableMap(QStringLiteral("金额合计1"));

    EXPECT_EQ(TOrviUserTemplateDesignHelper::FixedTableMapCaption(Template, filled, QStringLiteral("金额合计")),
              QStringLiteral("金额合计11"));
}

TEST_F(TTemplateFixupTest, a_list_select_fill_inserts_only_when_it_fills_a_filled_table_record_by_record)
{
    // The first row meets all three conditions for an insert: multi-select, no composing and a
    // filled destination. Each later row breaks exactly one of them and falls back to update.
    struct
    {
        const char *Name;
        QString DestTable;
        bool MultiSelect;
        bool Compose;
        TOrviDestTableFuncType Expected;
        bool ClearsFirst;
    } const cases[] = {
        {"multi-select into a filled table", "订单明细", true, false, ldtInsert, true},
        {"a master destination", "销售订单", true, false, ldtUpdate, false},
        {"a single select", "订单明细", false, false, ldtUpdate, false},
        {"composing into one record", "订单明细", true, true, ldtUpdate, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TOrviListSelectSpecSrc listSelect;
        listSelect.IsMultiSelect = c.MultiSelect;
        listSelect.SetIsComposeMultiRecAsOne(c.Compose);
        TOrviObjectField destTable;
        TOrviTableMap *table = c.DestTable == u"销售订单" ? Template.GetMasterTableMap() : &Table(c.DestTable);
        destTable.SetBizClass(table);
        TOrviCustomFillManager fill;
        fill.SetFillTable(&destTable);
        // Starts from the opposite of the expected type, so the check passes only if the fixer
        // really wrote the value.
        fill.SetDestTableFuncType(c.Expected == ldtInsert ? ldtUpdate : ldtInsert);

        TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(listSelect, fill);

        EXPECT_EQ(fill.DestTableFuncType(), c.Expected);
        // Clearing goes together with inserting; the update cases must leave it off, or existing
        // rows would be marked for removal.
        EXPECT_EQ(fill.IsClearDataBeforeInsert, c.ClearsFirst);
    }
}

TEST_F(TTemplateFixupTest, a_fill_without_destination_table_updates)
{
    TOrviListSelectSpecSrc listSelect;
    listSelect.IsMultiSelect = true;
    // No fill table is set, so multi-select alone must not lead to an insert.
    TOrviCustomFillManager fill;

    TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(listSelect, fill);

    EXPECT_EQ(fill.DestTableFuncType(), ldtUpdate);
}

namespace {

// A client formula of the fixture: the block "带出商品" holds two
// assign-value procedures into 订单明细 ("取单价", "取数量") and one into the
// master table ("改主表"); AEvents are the handlers, AExtraSteps more steps.
QString FixupFormula(const QString &AEvents, const QString &AExtraSteps = QString())
{
    // AExtraSteps lands directly behind the last step and must therefore begin with its own comma,
    // while AEvents stands alone between brackets and must not. Both detail fills pair a value
    // item with a rowColMatch item, which shows later what the upgrade removes. None of the three
    // fills carries a version or a function type. The two-argument arg() fills both places in one
    // pass, so a percent sign inside the inserted JSON is not replaced again.
    return QStringLiteral(R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"带出商品",
        "executeList":[
         {"condition":"","procedure":{"name":"assignValue","caption":"取单价","fillConfig":{"destTable":"订单明细",
           "customFillList":[{"srcExpression":"1","destFieldCaption":"单价","assignType":"value"},
                             {"srcExpression":"2","destFieldCaption":"数量","assignType":"rowColMatch"}]}}},
         {"condition":"","procedure":{"name":"assignValue","caption":"取数量","fillConfig":{"destTable":"订单明细",
           "customFillList":[{"srcExpression":"3","destFieldCaption":"数量","assignType":"value"},
                             {"srcExpression":"4","destFieldCaption":"金额","assignType":"rowColMatch"}]}}},
         {"condition":"","procedure":{"name":"assignValue","caption":"改主表","fillConfig":{"destTable":"销售订单",
           "customFillList":[{"srcExpression":"5","destFieldCaption":"客户","assignType":"rowColMatch"}]}}}%2]}],
        "eventList":[%1]})")
        .arg(AEvents, AExtraSteps);
}

const QString FixupValueChanged =
    QStringLiteral(R"({"triggerEvent":"onValuedChanged","triggerObjList":"本表单.订单明细.商品","codeBlockList":["带出商品"]})");
// Refers to the same block as the value change handler; using both handlers makes the block
// shared, which is the conflict the later tests need.
const QString FixupToolbarButton =
    QStringLiteral(R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":"btn1","codeBlockList":["带出商品"]})");

// A fill item as "<destination>:<assign type>".
QStringList FixupFillItems(const TOrviCustomFillManager &AFill)
{
    // Items keep their order in the fill, so comparing lists also checks the order.
    QStringList result;
    for (const TOrviCustomFillItem *item : AFill)
        result << item->DestField->Caption() + u':' + EnumToName(OrviAssignTypeWords, item->AssignType);
    return result;
}

// A test stores a formula with UseFormula, runs Fix, then reads with Fill. Fix works on the
// template and Fill parses the template's JSON again, so the checks see what was written back and
// not objects left over from the upgrade.
class TFixedClientFormulaTest : public TTemplateFixupTest
{
protected:
    TFixedClientFormulaTest() { RegisterLogic(); }

    void UseFormula(const QString &AFormula) { Template.SetClientFormulaJo(plat::TJsonNode::Parse(AFormula)); }

    TOrviFixedAssignProcedureResult Fix(TOrviFixedTime ATime = TOrviFixedTime::OpenForm)
    {
        // The reporter is in place only during this call, so the questions and messages recorded
        // come from the upgrade itself.
        TOrviReporterScope scope(Reporter);
        return TOrviFixedClientFormulaAssignProcedure::Fixed(Template, ATime);
    }

    // The fill of the block's procedure of that caption, as the template's
    // formula now reads.
    const TOrviCustomFillManager &Fill(const QString &ACaption)
    {
        // Each call replaces the parsed formula, so a reference returned earlier dangles after the
        // next call. Keep a reference only while no other fill is requested.
        FFormula = std::make_unique<TOrviClientFormula>();
        // The formula gets the template before the JSON is read, because the fills name their
        // tables and fields by caption.
        FFormula->InitTableMapHelper(&Template, &Template, &Template);
        FFormula->ReadFromJson(Template.ClientFormulaJo());
        TOrviClientCodeBlock *block = nullptr;
        // EXPECT is used because ASSERT needs a function returning void.
        EXPECT_TRUE(FFormula->GetCodeBlockByName(QStringLiteral("带出商品"), block));
        for (const TOrviExecute *item : dynamic_cast<TOrviConditionCodeBlock &>(*block).ExecuteList())
            if (item->ExecuteProcedure()->Caption == ACaption)
                return dynamic_cast<TOrviAssignValueProcedure &>(*item->ExecuteProcedure()).CustomFillManager();
        ADD_FAILURE() << "no procedure " << ACaption.toStdString();
        // An empty static fill gives the caller something valid to refer to after the failure is
        // recorded, so the test can run to its end.
        static const TOrviCustomFillManager none;
        return none;
    }

    TOrviRecordingReporter Reporter;

private:
    std::unique_ptr<TOrviClientFormula> FFormula;
};

} // namespace

TEST_F(TFixedClientFormulaTest, a_value_change_of_a_detail_field_makes_its_table_s_procedures_update)
{
    UseFormula(FixupFormula(FixupValueChanged));

    EXPECT_EQ(Fix(), fprFixed);

    for (const QString &caption : {QStringLiteral("取单价"), QStringLiteral("取数量")}) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(Fill(caption).DestTableFuncType(), ldtUpdate);
        EXPECT_EQ(Fill(caption).DestTableFuncTypeStr(), QStringLiteral("update"));
        EXPECT_FALSE(Fill(caption).IsClearDataBeforeInsert);
    }
    // Of 单价:value and 数量:rowColMatch only the value item survives, since a value change updates
    // the current row and has nothing left to match. 取数量 loses its 金额 item in the same way.
    EXPECT_EQ(FixupFillItems(Fill(QStringLiteral("取单价"))), QStringList{"单价:value"});
    EXPECT_EQ(FixupFillItems(Fill(QStringLiteral("取数量"))), QStringList{"数量:value"});
    // This fill goes into the master table, not the table of the changed field, so its rowColMatch
    // item stays.
    EXPECT_EQ(FixupFillItems(Fill(QStringLiteral("改主表"))), QStringList{"客户:rowColMatch"});
    EXPECT_TRUE(Reporter.Questions().empty());
    EXPECT_TRUE(Reporter.Messages().empty());
}

// An upgraded fill is written with its version, so that later opens neither
// upgrade it again nor ask about a shared block again.
TEST_F(TFixedClientFormulaTest, an_upgraded_fill_is_left_alone_by_the_next_open)
{
    UseFormula(FixupFormula(FixupValueChanged));
    // Asserted, because the rest compares against the upgraded text and means nothing if the first
    // run did no work.
    ASSERT_EQ(Fix(), fprFixed);
    const int version = Fill(QStringLiteral("取单价")).Version;
    const QString upgraded = Template.ClientFormulaJo()->AsJson();

    EXPECT_EQ(Fix(), fprNoChanged);

    EXPECT_EQ(Template.ClientFormulaJo()->AsJson(), upgraded);
    // Shows that the version was really stored in the JSON and is not just a default value.
    EXPECT_TRUE(Fill(QStringLiteral("取单价")).HasVersion);
    EXPECT_EQ(Fill(QStringLiteral("取单价")).Version, version);
}

TEST_F(TFixedClientFormulaTest, a_fill_that_has_its_function_text_and_a_version_is_left_alone)
{
    // The extra step starts with a comma, as FixupFormula requires. It sits in the same block and
    // fills the same table as the older steps, so only its version and function type set it apart.
    UseFormula(FixupFormula(FixupValueChanged, QStringLiteral(R"(,
         {"condition":"","procedure":{"name":"assignValue","caption":"新版","fillConfig":{"destTable":"订单明细",
           "version":1,"destTableFuncType":"insert",
           "customFillList":[{"srcExpression":"6","destFieldCaption":"单价","assignType":"rowColMatch"}]}}})")));

    // Still reports a fix, because the two older fills beside it are upgraded.
    EXPECT_EQ(Fix(), fprFixed);

    EXPECT_EQ(FixupFillItems(Fill(QStringLiteral("新版"))), QStringList{"单价:rowColMatch"});
    EXPECT_EQ(Fill(QStringLiteral("新版")).DestTableFuncType(), ldtInsert);
}

TEST_F(TFixedClientFormulaTest, an_ellipsis_button_list_query_without_dialog_inserts_after_clearing)
{
    // Multi-select into a detail table without a dialog is the case that inserts. Unlike after a
    // value change, the rowColMatch item is not dropped: 单价 is turned into a value item and both
    // items remain.
    UseFormula(QStringLiteral(R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"带出商品",
        "executeList":[{"condition":"","procedure":{"name":"assignValue","caption":"选商品","type":"dataSpec",
          "orviId":"sp","fillConfig":{"destTable":"订单明细","isMultiSelect":true,"isShowDialog":false,
           "customFillList":[{"srcExpression":"1","destFieldCaption":"单价","assignType":"rowColMatch"},
                             {"srcExpression":"2","destFieldCaption":"数量","assignType":"value"}]}}}]}],
        "eventList":[{"triggerEvent":"onCellEllipsisBtnClick","triggerObjList":"本表单.订单明细.商品",
                      "codeBlockList":["带出商品"]}]})"));

    EXPECT_EQ(Fix(), fprFixed);

    const TOrviCustomFillManager &fill = Fill(QStringLiteral("选商品"));
    EXPECT_EQ(fill.DestTableFuncType(), ldtInsert);
    EXPECT_TRUE(fill.IsClearDataBeforeInsert);
    EXPECT_EQ(FixupFillItems(fill), (QStringList{"单价:value", "数量:value"}));
}

TEST_F(TFixedClientFormulaTest, a_handler_on_another_table_or_of_another_kind_changes_nothing)
{
    // The toolbar handler names no field at all. The second handler watches 客户, a master field,
    // and here even the fill into the master table keeps its rowColMatch item.
    const struct
    {
        const char *Name;
        QString Events;
    } cases[] = {
        {"no field handler", FixupToolbarButton},
        {"a field of another table", QStringLiteral(R"({"triggerEvent":"onValuedChanged",)"
                                                    R"("triggerObjList":"本表单.客户","codeBlockList":["带出商品"]})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        UseFormula(FixupFormula(c.Events));
        // Taken after the formula is stored, so both texts come from the same serializer and
        // differ only if the fix-up changed something, such as adding a version.
        const QString before = Template.ClientFormulaJo()->AsJson();

        EXPECT_EQ(Fix(), fprNoChanged);

        EXPECT_EQ(Template.ClientFormulaJo()->AsJson(), before);
    }
}

TEST_F(TFixedClientFormulaTest, at_design_time_a_block_shared_with_a_toolbar_button_gives_a_hint)
{
    UseFormula(FixupFormula(FixupValueChanged + u',' + FixupToolbarButton));

    EXPECT_EQ(Fix(TOrviFixedTime::DesignTime), fprFixed);

    // Two messages for one shared block match its two upgraded fills, 取单价 and 取数量; the untouched
    // master fill adds none. The size is asserted because the first message is indexed next.
    ASSERT_EQ(Reporter.Messages().size(), 2u);
    EXPECT_EQ(Reporter.Messages()[0].Kind, TOrviMsgKind::Information);
    EXPECT_EQ(Reporter.Messages()[0].Text,
              QStringLiteral("升级【填表公式】的【值改变】事件中的赋值操作【带出商品】时,出现冲突！\r\n"
                             "【工具栏按钮单击】事件同时引用了此公式，可能会导制表单在运行此公式时，结果不一致，请手动调整！"));
    // At design time the conflict is only reported and the upgrade goes on without asking.
    EXPECT_TRUE(Reporter.Questions().empty());
}

TEST_F(TFixedClientFormulaTest, an_opening_form_asks_and_goes_on_with_no)
{
    // No answer is queued here, and the run continues as it would after a No.
    UseFormula(FixupFormula(FixupValueChanged + u',' + FixupToolbarButton));

    EXPECT_EQ(Fix(), fprFixed);

    // One question for each of the two upgraded fills, so answering No to the first does not
    // silence the second.
    ASSERT_EQ(Reporter.Questions().size(), 2u);
    EXPECT_EQ(Reporter.Questions()[0],
              QStringLiteral("表单的填表公式中存在冲突，有可能会影响您的操作，请联系设计人员检查! 或者点击\"否\"继续操作表单"));
    // Going on means the full upgrade: the first fill becomes an update and the second has lost
    // its rowColMatch item.
    EXPECT_EQ(Fill(QStringLiteral("取单价")).DestTableFuncType(), ldtUpdate);
    EXPECT_EQ(FixupFillItems(Fill(QStringLiteral("取数量"))), QStringList{"数量:value"});
}

TEST_F(TFixedClientFormulaTest, an_opening_form_answered_yes_cancels_at_once)
{
    UseFormula(FixupFormula(FixupValueChanged + u',' + FixupToolbarButton));
    // Has to be queued before Fix, which asks while it runs.
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    EXPECT_EQ(Fix(), fprCancelFixed);

    // The same formula leads to two questions when the run goes on, so a single one shows that Yes
    // stops it at the first conflict.
    EXPECT_EQ(Reporter.Questions().size(), 1u);
}
