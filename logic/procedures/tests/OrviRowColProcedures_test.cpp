/*
 * Runs the row and column steps on a view that records its table functions and on one that has
 * none. Read creates a step from JSON, and Run executes it, either alone or as if a value had
 * changed in a given record. That trigger decides what the current row means: a record of the
 * step's own table is used directly, while a trigger from another table or no trigger leaves the
 * choice to the view. Detail and Plan own the record sets that FuncView, the events and the tests
 * share.
 */
#include "OrviFormObjectSet.h"
#include "OrviProcedureRegister.h"
#include "OrviRowColProcedures.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviValueChangedEventArgs.h"
#include "logic/LogicTestBed.h"

namespace {

// The sales-order template's tables as sets of three records each, a view
// that offers every table function and one that offers none.
class TRowColProcedures : public logictest::TLogicFixture
{
protected:
    TRowColProcedures()
    {
        // Member initialisers run before this body, so DetailSet already refers to a filled set
        // here.
        FuncView.RecordSet = &DetailSet;
    }

    void InitSet(std::unique_ptr<TOrviFormObjectSet> &ASet, const QString &ATableName)
    {
        auto *tableMap = dynamic_cast<TOrviTableMap *>(Template.FindBizClassByName(ATableName));
        // This assertion can only be used in a function returning void, which is why the new set
        // is handed back through ASet.
        ASSERT_NE(tableMap, nullptr);
        ASet = std::make_unique<TOrviFormObjectSet>();
        ASet->Init(tableMap);
        // Gives the records with indexes 0 to 2; the deletion test relies on having one on either
        // side of index 1.
        ASet->AddBizObject(3);
    }

    // A procedure of the register read from AJson.
    std::unique_ptr<TOrviClientProcedure> Read(const char *AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(AJson);
        std::unique_ptr<TOrviClientProcedure> result =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        result->InitBizTemplate(&Template);
        // The template has to be set before this call, because reading resolves tableName against
        // it. A name it does not know leaves the step without a table.
        result->ReadFromJson(json);
        return result;
    }

    // Runs AProcedure in AView, from a value change of record ARecord of ASet when given.
    bool Run(TOrviClientProcedure &AProcedure, IOrviBizView &AView, TOrviBizObjectSet *ASet = nullptr,
             int ARecord = -1)
    {
        // Declared before the context and the executor, so the event arguments are destroyed after
        // both. A caller that passes ASet must also pass a valid ARecord, since the default of -1
        // names no record.
        std::unique_ptr<TOrviEventArgs> args;
        if (ASet)
            args = std::make_unique<TOrviValueChangedEventArgs>(ASet, nullptr, ASet->GetBizObject(ARecord));
        const TspRef<IOrviCodeBlockContext> context = AView.CreateExceuteContext(args.get());
        const TspRef<IOrviProcedureExecutor> executor = AProcedure.CreateExecuter();
        executor->Init(*context);
        return executor->Execute(nullptr);
    }

    QString RaisedRunning(const char *AJson, IOrviBizView &AView)
    {
        const auto procedure = Read(AJson);
        return quilltest::RaisedMessage<Exception>([&] { Run(*procedure, AView); });
    }

    // Owns the set that DetailSet refers to. Detail and Plan must stay declared above the two
    // references, whose initialisers fill them.
    std::unique_ptr<TOrviFormObjectSet> Detail;
    std::unique_ptr<TOrviFormObjectSet> Plan;
    // The comma operator calls InitSet first and only then binds the reference, so the set exists
    // by the time it is dereferenced.
    TOrviFormObjectSet &DetailSet = (InitSet(Detail, QStringLiteral("tableDefine1")), *Detail);
    TOrviFormObjectSet &PlanSet = (InitSet(Plan, QStringLiteral("tableDefine2")), *Plan);
    logictest::TLogicTableFuncView FuncView{QStringLiteral("销售订单")};
};

TEST_F(TRowColProcedures, active_table_kinds_act_on_the_focused_table)
{
    // These steps name no table; they work on the one the view reports as active.
    FuncView.ActiveSet = &DetailSet;
    // A step without settings inserts one row below: the second case gives up=0 and count=1.
    const struct
    {
        const char *Json;
        const char *Record;
    } cases[] = {
        {R"({"name":"insertRow","caption":"插入","isUpInsert":true,"count":2})", "InsertRows tableDefine1 up=1 count=2"},
        {R"({"name":"insertRow","caption":"插入"})", "InsertRows tableDefine1 up=0 count=1"},
        {R"({"name":"insertCol","caption":"插入列","isLeftInsert":true,"count":3})",
         "InsertCols tableDefine1 left=1 count=3"},
        {R"({"name":"deleteSelectRow","caption":"删除"})", "DeleteSelectedRow tableDefine1"},
        {R"({"name":"deleteSelectCol","caption":"删除列"})", "DeleteSelectedCol tableDefine1"},
    };
    for (const auto &c : cases) {
        FuncView.Records.clear();
        EXPECT_TRUE(Run(*Read(c.Json), FuncView)) << c.Json;
        EXPECT_EQ(FuncView.Records, QStringList{QString::fromUtf8(c.Record)}) << c.Json;
    }
}

TEST_F(TRowColProcedures, active_table_kinds_without_focused_table_do_nothing)
{
    // ActiveSet is left unset here, so each step finds no table, returns true and records nothing
    // instead of raising.
    for (const char *json : {R"({"name":"insertRow"})", R"({"name":"insertCol"})", R"({"name":"deleteSelectRow"})",
                             R"({"name":"deleteSelectCol"})"}) {
        EXPECT_TRUE(Run(*Read(json), FuncView)) << json;
        EXPECT_TRUE(FuncView.Records.isEmpty()) << json;
    }
}

TEST_F(TRowColProcedures, kinds_raise_when_the_view_lacks_their_interface)
{
    // View offers none of the interfaces. The steps that need a table name one here, because a
    // missing table would raise its own message first. showFilterRow is given a visible expression
    // as well.
    const struct
    {
        const char *Json;
        const char *Message;
    } cases[] = {
        {R"({"name":"insertRow"})", "当前表单不支持插入行"},
        {R"({"name":"insertCol"})", "当前表单不支持插入列"},
        {R"({"name":"deleteSelectRow"})", "当前表单不支持删除行"},
        {R"({"name":"deleteSelectCol"})", "当前表单不支持删除列"},
        {R"({"name":"deleteRow","tableName":"tableDefine1"})", "当前表单不支持明细表功能接口, 请联系开发人员检查!"},
        {R"({"name":"showFilterRow","tableName":"tableDefine1","visible":"1=1"})",
         "当前视图未实现接口IOrviBizTableFilterFunc，请联系开发人员检查!"},
        {R"({"name":"setRowPagebreak"})", "当前表单不支持设置分页符, 请联系开发人员检查!"},
        {R"({"name":"autoRowHeight","tableName":"tableDefine1"})",
         "当前表单不支持明细表执行自动行高接口, 请联系开发人员检查!"},
        {R"({"name":"horzMergeCells","tableName":"tableDefine1"})",
         "当前表单不支持明细表执行横向合并功能接口, 请联系开发人员检查!"},
        {R"({"name":"mergeifsamevalue","tableName":"tableDefine1"})",
         "当前表单不支持明细表同值合并功能接口, 请联系开发人员检查!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RaisedRunning(c.Json, View), QString::fromUtf8(c.Message)) << c.Json;
}

TEST_F(TRowColProcedures, bound_kinds_without_table_raise_before_asking_the_view)
{
    // A table the template no longer has reads without error as no binding.
    for (const char *json : {R"({"name":"deleteRow","caption":"删除行"})",
                             R"({"name":"deleteRow","caption":"删除行","tableName":"gone"})"}) {
        const auto procedure = Read(json);
        // The unknown name is dropped on reading and so is not saved again, which makes both texts
        // behave alike.
        EXPECT_FALSE(procedure->SaveToJson()->Contains(QStringLiteral("tableName")));
        EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Run(*procedure, View); }),
                  QStringLiteral("删除行操作[deleteRow]未指定目标表, 请联系设计人员检查!"));
    }
    EXPECT_EQ(RaisedRunning(R"({"name":"autoRowHeight","caption":"行高"})", View),
              QStringLiteral("行高操作[autoRowHeight]未指定目标表, 请联系设计人员检查!"));
    // The filter row step words its error differently from the other table steps, and neither its
    // caption nor its name appears in it.
    EXPECT_EQ(RaisedRunning(R"({"name":"showFilterRow","visible":"1=1"})", View),
              QStringLiteral("明细表未配置，无法显示过滤行，请联系设计人员检查！"));
}

TEST_F(TRowColProcedures, delete_row_in_current_row_mode)
{
    // The same step is run from two triggers, because currentRow depends on where the event came
    // from.
    const auto procedure = Read(R"({"name":"deleteRow","tableName":"tableDefine1","matchType":"currentRow"})");
    // From an event of another table: the bound table's selected row.
    EXPECT_TRUE(Run(*procedure, FuncView, &PlanSet, 1));
    EXPECT_EQ(FuncView.Records, QStringList{QStringLiteral("DeleteSelectedRow tableDefine1")});
    // The trigger record belongs to tableDefine2 and must not be deleted in place of a row of
    // tableDefine1.
    EXPECT_EQ(PlanSet.GetObjectCount(), 3);
    // From its own table: the trigger record.
    FuncView.Records.clear();
    // Counting alone would not tell which record went, so the neighbours are remembered: once
    // index 1 is deleted, the former index 2 must have moved to index 1.
    TOrviBizObject *kept0 = DetailSet.GetBizObject(0);
    TOrviBizObject *kept2 = DetailSet.GetBizObject(2);
    EXPECT_TRUE(Run(*procedure, FuncView, &DetailSet, 1));
    // The record is removed from its set directly, without asking the view to delete its selected
    // row.
    EXPECT_TRUE(FuncView.Records.isEmpty());
    // Ends the test on a wrong count, before index 1 is read from a set that may be too short.
    ASSERT_EQ(DetailSet.GetObjectCount(), 2);
    EXPECT_EQ(DetailSet.GetBizObject(0), kept0);
    EXPECT_EQ(DetailSet.GetBizObject(1), kept2);
}

TEST_F(TRowColProcedures, delete_row_other_modes)
{
    // No event is passed, so a step that ends up in the current row mode shows as
    // DeleteSelectedRow.
    const struct
    {
        const char *Json;
        const char *Record;
    } cases[] = {
        {R"({"name":"deleteRow","tableName":"tableDefine1","matchType":"all"})", "ClearRows tableDefine1"},
        {R"({"name":"deleteRow","tableName":"tableDefine1","matchType":"byCondition","condition":"a>1"})",
         "DeleteRowsWhere tableDefine1 a>1"},
        {R"({"name":"deleteRow","tableName":"tableDefine1","matchType":"emptyRow"})", "DeleteEmptyRows tableDefine1"},
        // Unknown and differently cased texts read as the current row.
        {R"({"name":"deleteRow","tableName":"tableDefine1","matchType":"ALL"})", "DeleteSelectedRow tableDefine1"},
    };
    for (const auto &c : cases) {
        FuncView.Records.clear();
        EXPECT_TRUE(Run(*Read(c.Json), FuncView)) << c.Json;
        EXPECT_EQ(FuncView.Records, QStringList{QString::fromUtf8(c.Record)}) << c.Json;
    }
}

TEST_F(TRowColProcedures, json_round_trip_keeps_stored_spellings)
{
    // The keys tagertRow and mergeColmuns are the stored spellings. Templates hold them in this
    // form, so a key renamed on one side would no longer be read or saved.
    const char *json =
        R"({"caption":"合并","name":"horzMergeCells","tableName":"tableDefine1","tableFullCaption":"订单明细",)"
        R"("tagertRow":{"matchType":"byCondition","condition":"x=1"},"mergeColmuns":{"col":"2","span":"3"},)"
        R"("isTriggerValueChanged":true})";
    // Both sides go through AsJson, so only the content is compared and not the layout of the
    // text.
    EXPECT_EQ(Read(json)->SaveToJson()->AsJson(), plat::TJsonNode::ParseUtf8(json)->AsJson());
    const char *deleteJson = R"({"caption":"","name":"deleteRow","tableName":"tableDefine1",)"
                             R"("tableFullCaption":"订单明细","matchType":"byCondition","condition":"a>1"})";
    EXPECT_EQ(Read(deleteJson)->SaveToJson()->AsJson(), plat::TJsonNode::ParseUtf8(deleteJson)->AsJson());
    // The condition is kept only with its mode.
    EXPECT_FALSE(Read(R"({"name":"deleteRow","matchType":"all","condition":"a"})")
                     ->SaveToJson()
                     ->Contains(QStringLiteral("condition")));
}

TEST_F(TRowColProcedures, horz_merge_checks_its_columns)
{
    // The start column and the span must each be at least 1. Each case breaks one rule and keeps
    // the other value valid, so the message shows which check raised.
    const struct
    {
        const char *Col;
        const char *Span;
        const char *Message;
    } cases[] = {
        {"", "2", "横向合并单元格的起始列为空!"},
        {"1", "", "横向合并单元格的合并列数为空!"},
        {"0", "2", "横向合并单元格的起始列不能小于1!"},
        {"1", "0", "横向合并单元格的合并列数小于1!"},
    };
    for (const auto &c : cases) {
        const QString json = QStringLiteral(R"({"name":"horzMergeCells","tableName":"tableDefine1",)"
                                            R"("mergeColmuns":{"col":"%1","span":"%2"}})")
                                 .arg(QString::fromUtf8(c.Col), QString::fromUtf8(c.Span));
        EXPECT_EQ(RaisedRunning(json.toUtf8().constData(), FuncView), QString::fromUtf8(c.Message)) << c.Col;
    }
    // The checks come before the merge, so a refused step leaves the view untouched.
    EXPECT_TRUE(FuncView.Records.isEmpty());
}

TEST_F(TRowColProcedures, horz_merge_by_row_match)
{
    // A span of 1 has nothing to merge, so the step succeeds without calling the view. Spans are
    // expressions: 1+2 gives 3. Only the default row match names a record, the trigger at index 2;
    // the other two pass the whole table or the condition c.
    const struct
    {
        const char *Json;
        const char *Record;
    } cases[] = {
        {R"({"name":"horzMergeCells","tableName":"tableDefine1","mergeColmuns":{"col":"1","span":"1"}})", nullptr},
        {R"({"name":"horzMergeCells","tableName":"tableDefine1","mergeColmuns":{"col":"2","span":"1+2"}})",
         "HorzMerge tableDefine1 2 changes=0 span=3 col=2"},
        {R"({"name":"horzMergeCells","tableName":"tableDefine1","isTriggerValueChanged":true,)"
         R"("tagertRow":{"matchType":"all"},"mergeColmuns":{"col":"1","span":"2"}})",
         "HorzMergeAll tableDefine1 changes=1 span=2 col=1"},
        {R"({"name":"horzMergeCells","tableName":"tableDefine1","tagertRow":{"matchType":"byCondition",)"
         R"("condition":"c"},"mergeColmuns":{"col":"3","span":"2"}})",
         "HorzMergeWhere tableDefine1 changes=0 span=2 col=3 c"},
    };
    for (const auto &c : cases) {
        FuncView.Records.clear();
        EXPECT_TRUE(Run(*Read(c.Json), FuncView, &DetailSet, 2)) << c.Json;
        // A null Record stands for a case that must leave no trace in the view.
        EXPECT_EQ(FuncView.Records, c.Record ? QStringList{QString::fromUtf8(c.Record)} : QStringList()) << c.Json;
    }
}

TEST_F(TRowColProcedures, auto_row_height_fits_the_trigger_record_by_default)
{
    const auto procedure = Read(R"({"name":"autoRowHeight","tableName":"tableDefine1"})");
    EXPECT_TRUE(Run(*procedure, FuncView, &DetailSet, 1));
    // The trigger is a record of tableDefine2, so no record is handed on for tableDefine1 and the
    // view notes a dash instead of an index.
    EXPECT_TRUE(Run(*procedure, FuncView, &PlanSet, 1));
    // Fitting all rows needs no trigger, so this run passes no event.
    EXPECT_TRUE(Run(*Read(R"({"name":"autoRowHeight","tableName":"tableDefine1","tagertRow":{"matchType":"all"}})"),
                    FuncView));
    EXPECT_EQ(FuncView.Records, (QStringList{QStringLiteral("AutoRowHeight tableDefine1 1"),
                                             QStringLiteral("AutoRowHeight tableDefine1 -"),
                                             QStringLiteral("AutoAllRowHeight tableDefine1")}));
}

TEST_F(TRowColProcedures, row_pagebreak)
{
    // A missing pageBreak reads as true, so the bare step below sets a break at the current row.
    EXPECT_TRUE(Read(R"({"name":"setRowPagebreak"})")->SaveToJson()->GetBoolean(QStringLiteral("pageBreak")));
    EXPECT_TRUE(Run(*Read(R"({"name":"setRowPagebreak"})"), FuncView));
    EXPECT_TRUE(Run(*Read(R"({"name":"setRowPagebreak","matchType":"all","pageBreak":false})"), FuncView));
    // The row number is an expression: 2*3 gives 6, and the final 1 in the record is the default
    // pageBreak.
    EXPECT_TRUE(Run(*Read(R"({"name":"setRowPagebreak","matchType":"rowNo","rowNo":"2*3"})"), FuncView));
    EXPECT_EQ(FuncView.Records, (QStringList{QStringLiteral("CurRowPagebreak 1"), QStringLiteral("AllRowPagebreak 0"),
                                             QStringLiteral("RowPagebreak 6 1")}));
    // Only the rowNo mode needs an expression; the bare step above ran without one.
    EXPECT_EQ(RaisedRunning(R"({"name":"setRowPagebreak","matchType":"rowNo"})", FuncView),
              QStringLiteral("没有设置行号表达式，请联系设计人员检查！"));
}

TEST_F(TRowColProcedures, filter_row_and_merge_same_value)
{
    // The visibility is evaluated as a condition: 1>2 is false, so the view is told 0.
    EXPECT_TRUE(Run(*Read(R"({"name":"showFilterRow","tableName":"tableDefine1","visible":"1>2"})"), FuncView));
    EXPECT_TRUE(Run(*Read(R"({"name":"mergeifsamevalue","tableName":"tableDefine2"})"), FuncView));
    EXPECT_EQ(FuncView.Records,
              (QStringList{QStringLiteral("FilterRow tableDefine1 0"), QStringLiteral("MergeSameValue tableDefine2")}));
}

TEST_F(TRowColProcedures, freed_table_clears_the_binding)
{
    const auto procedure = Read(R"({"name":"mergeifsamevalue","caption":"同值","tableName":"tableDefine2"})");
    // Refers to the same object as procedure and gives access to the bound table, which the base
    // class does not show here.
    auto &bound = dynamic_cast<TOrviBindTableProcedure &>(*procedure);
    ASSERT_NE(bound.BizClass(), nullptr);
    // The set was initialised with this table map, so it is released before the map goes. PlanSet
    // refers to it and must not be used from here on.
    Plan.reset();
    auto *tableMap = dynamic_cast<TOrviTableMap *>(Template.FindBizClassByName(QStringLiteral("tableDefine2")));
    Template.TableMaps().Remove(tableMap);
    // The step drops its pointer when the table is removed, so it never reaches a freed table and
    // raises the same message as a step that had no table from the start.
    EXPECT_EQ(bound.BizClass(), nullptr);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Run(*procedure, FuncView); }),
              QStringLiteral("同值操作[mergeifsamevalue]未指定目标表, 请联系设计人员检查!"));
}

} // namespace
