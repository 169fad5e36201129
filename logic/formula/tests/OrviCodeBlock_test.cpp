/*
 * Runs the client code blocks and round-trips them through JSON, then compares the answer, the
 * stored text and the captions that the test procedures leave in View.Records, which is the
 * evidence of what ran and in which order. A condition block works through its steps as a list, a
 * graph block starts at RootExecute and follows its links, and a single-procedure block holds one
 * procedure. Steps have to be added and named before Link can find them, and the hand-built graphs
 * get their RootExecute before they run. Answers matter as much as records: a skipped block or
 * step answers true, while a false answer stops what would follow.
 */
#include "OrviClientCodeBlock.h"

#include "OrviException.h"
#include "OrviGraphCodeBlock.h"
#include "OrviProcedureRegister.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

class TCodeBlockTest : public TLogicFixture
{
protected:
    bool Run(TOrviClientCodeBlock &ABlock) { return ABlock.Execute(Handler, *Context); }

    // Appends a step named AName holding a test kind of that caption.
    template <class T>
    T &AddStep(TOrviConditionCodeBlock &ABlock, const QString &AName)
    {
        // The reference is taken before the move, because the block's list owns the procedure
        // afterwards. It stays valid while the block keeps that step, so a test can still change
        // Answer or Times after adding it.
        auto procedure = Make<T>(AName);
        T &result = *procedure;
        ABlock.ExecuteList().AddByProcedure(std::move(procedure))->Name = AName;
        return result;
    }
    static void Link(TOrviGraphCodeBlock &ABlock, const QString &ASource, const QString &ATarget, int ASequence = 1)
    {
        // Both ends are looked up by exact name, so the steps must already be in the list under
        // these names. If two steps shared a name, Find would give the first. The default sequence
        // of 1 suits a source with a single link; siblings need their own numbers to fix their
        // order.
        ABlock.LinkList().AddLink(ABlock.ExecuteList().Find(ASource), ABlock.ExecuteList().Find(ATarget), ASequence);
    }
    static std::unique_ptr<TOrviClientProcedure> Kind(const QString &AName)
    {
        // Gives a new procedure with its registered caption, or null for an id the register does
        // not know.
        return TOrviProcedureRegister::Instance().CreateProcedure(AName);
    }
    static plat::JsonPtr Json(const QString &AText) { return plat::TJsonNode::Parse(AText); }
};

} // namespace

// The only step would answer false, so the true answer proves that the step was skipped and that a
// skipped block counts as success. Performed staying 0 shows that the handler was not reached
// either.
TEST_F(TCodeBlockTest, a_false_pre_condition_skips_the_block)
{
    TOrviConditionCodeBlock block;
    AddStep<TTestActionProcedure>(block, "a").Answer = false;
    block.PreConidition = QStringLiteral("1=2");

    EXPECT_TRUE(Run(block));

    EXPECT_TRUE(View.Records.isEmpty());
    EXPECT_EQ(Handler.Performed, 0);
}

// The pre-condition holds, so the steps run in list order. The step "b" is recorded although it
// answers false, and "c" is missing because the first false ends the list and becomes the block's
// answer.
TEST_F(TCodeBlockTest, a_step_answering_false_stops_the_condition_block)
{
    TOrviConditionCodeBlock block;
    AddStep<TTestActionProcedure>(block, "a");
    AddStep<TTestActionProcedure>(block, "b").Answer = false;
    AddStep<TTestActionProcedure>(block, "c");
    block.PreConidition = QStringLiteral("1=1");

    EXPECT_FALSE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"a", "b"}));
}

// CreateAndAdd appends a step that holds no procedure; it must let the list go on to "r". With
// Times = 2 there is still one record, because the repeats call what lies below the step, and in a
// condition block the steps are not linked below each other.
TEST_F(TCodeBlockTest, a_step_without_procedure_in_a_condition_block_answers_true)
{
    TOrviConditionCodeBlock block;
    block.ExecuteList().CreateAndAdd();
    AddStep<TTestRepeatProcedure>(block, "r").Times = 2;

    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, QStringList{"r"});
}

// With two procedures AddDefalut builds three steps: dataSrc1, which is the root and has no
// procedure, then execute1 and execute2, linked from it with sequences 1 and 2. Writing the block
// that was read and comparing the text also catches a lost key or a changed key order.
TEST_F(TCodeBlockTest, the_default_graph_writes_its_start_and_links_and_reads_back_equal)
{
    TOrviGraphCodeBlock block;
    block.Caption = QStringLiteral("默认");
    block.AddDefalut(Kind("refresh"), Kind("saveForm"));

    const plat::JsonPtr json = block.SaveToJson();
    TOrviGraphCodeBlock read;
    read.ReadFromJson(json);

    EXPECT_EQ(json->GetString("start"), "dataSrc1");
    // Links are stored by step name and not by position, so reading can resolve a link only
    // through the names in the step list. A change to these generated names changes the stored
    // format.
    EXPECT_EQ(json->Get("linkList")->AsJson(), R"([{"source":"dataSrc1","target":"execute1","seq":1},)"
                                               R"({"source":"dataSrc1","target":"execute2","seq":2}])");
    EXPECT_EQ(json->GetString("codeTemplateType"), "graphcBlock");
    EXPECT_EQ(read.SaveToJson()->AsJson(), json->AsJson());
    // The root must be found again from the name under "start"; the assertion guards the
    // dereferences below.
    ASSERT_TRUE(read.RootExecute);
    EXPECT_EQ(read.RootExecute->Name, "dataSrc1");
    EXPECT_EQ(read.RootExecute->ExecuteProcedure(), nullptr);
    EXPECT_EQ(read.LinkList().Items(1)->Sequence, 2);
}

TEST_F(TCodeBlockTest, a_link_naming_a_missing_step_is_dropped_when_read)
{
    TOrviGraphCodeBlock block;
    block.AddDefalut(Kind("refresh"));
    const plat::JsonPtr json = block.SaveToJson();
    // Three broken links join the good one: an unknown target, an empty source and no source key
    // at all. Reading drops each of them without raising, so 1 of the 4 links remains.
    json->Get("linkList")->Append(Json(R"({"source":"dataSrc1","target":"nope","seq":3})"));
    json->Get("linkList")->Append(Json(R"({"source":"","target":"execute1","seq":4})"));
    json->Get("linkList")->Append(Json(R"({"target":"dataSrc1","seq":5})"));

    TOrviGraphCodeBlock read;
    read.ReadFromJson(json);

    ASSERT_EQ(read.LinkList().Count(), 1);
    EXPECT_EQ(read.LinkList().Items(0)->TargetRef->Name, "execute1");
}

// The step "A" is recorded once and then calls its continuation three times; each call runs "B"
// again, which gives A, B, B, B. The steps below run inside the step above, not after it has
// finished.
TEST_F(TCodeBlockTest, a_step_runs_the_steps_below_it_each_time_it_goes_on)
{
    TOrviGraphCodeBlock block;
    block.RootExecute = block.ExecuteList().CreateAndAdd();
    block.RootExecute->Name = QStringLiteral("start");
    TTestRepeatProcedure &repeat = AddStep<TTestRepeatProcedure>(block, "A");
    repeat.Times = 3;
    AddStep<TTestActionProcedure>(block, "B");
    Link(block, "start", "A");
    Link(block, "A", "B");

    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"A", "B", "B", "B"}));
}

// The condition is checked before the procedure starts, so none of the 3 repeats happens and "B"
// is not reached. The block still answers true, since a skipped step is no failure.
TEST_F(TCodeBlockTest, a_step_whose_condition_is_false_runs_nothing_below_it)
{
    TOrviGraphCodeBlock block;
    AddStep<TTestRepeatProcedure>(block, "A").Times = 3;
    AddStep<TTestActionProcedure>(block, "B");
    block.RootExecute = block.ExecuteList().Find("A");
    block.RootExecute->Condition = QStringLiteral("1=2");
    Link(block, "A", "B");

    EXPECT_TRUE(Run(block));

    EXPECT_TRUE(View.Records.isEmpty());
}

// The first pass through "B" answers false. That ends the two remaining repeats of "A" and also
// keeps the later sibling "C" from running, so the records are A, B and not A, B, C or A, B, B, B.
TEST_F(TCodeBlockTest, a_false_below_a_step_travels_up_to_the_block)
{
    TOrviGraphCodeBlock block;
    AddStep<TTestRepeatProcedure>(block, "A").Times = 3;
    AddStep<TTestActionProcedure>(block, "B").Answer = false;
    AddStep<TTestActionProcedure>(block, "C");
    block.RootExecute = block.ExecuteList().Find("A");
    Link(block, "A", "B", 1);
    Link(block, "A", "C", 2);

    EXPECT_FALSE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"A", "B"}));
}

// Sharing a step does not merge the paths: "C" runs below "A" and once more below "B", in link
// sequence and depth first.
TEST_F(TCodeBlockTest, a_step_reached_by_two_links_runs_in_both_places)
{
    TOrviGraphCodeBlock block;
    block.RootExecute = block.ExecuteList().CreateAndAdd();
    block.RootExecute->Name = QStringLiteral("start");
    AddStep<TTestActionProcedure>(block, "A");
    AddStep<TTestActionProcedure>(block, "B");
    AddStep<TTestActionProcedure>(block, "C");
    Link(block, "start", "A", 1);
    Link(block, "start", "B", 2);
    Link(block, "A", "C");
    Link(block, "B", "C");

    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"A", "C", "B", "C"}));
    // The built graph counts places on paths, not steps: start, A, C, B, C make 5 nodes from 4
    // steps.
    EXPECT_EQ(block.BuildGraph()->Count(), 5);
}

// From "B" one link leads back to "A", which is already on the path, and one to "B" itself.
// Following either would never end, so the built graph has 2 nodes. The links themselves stay in
// the list, all 3 of them, and are not lost when the block is saved.
TEST_F(TCodeBlockTest, links_leading_back_on_their_path_are_not_followed)
{
    TOrviGraphCodeBlock block;
    AddStep<TTestActionProcedure>(block, "A");
    AddStep<TTestActionProcedure>(block, "B");
    block.RootExecute = block.ExecuteList().Find("A");
    Link(block, "A", "B");
    Link(block, "B", "A");
    Link(block, "B", "B");

    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"A", "B"}));
    EXPECT_EQ(block.BuildGraph()->Count(), 2);
    EXPECT_EQ(block.LinkList().Count(), 3);
}

// Each step links to both steps of the next level, so the number of places doubles per level
// although there are just 34 steps and 64 links. From "0l" down to level 16 that is 1 + 2 + 4 +
// ... + 65536 = 131071 nodes. No link leads back, so the check for loops does not help here; the
// block has to refuse by size.
TEST_F(TCodeBlockTest, links_fanning_out_too_often_are_refused)
{
    TOrviGraphCodeBlock block;
    const int levels = 16;
    // Runs to levels inclusive, because the last round of links below needs steps at level 16 as
    // targets.
    for (int level = 0; level <= levels; ++level)
        for (const char *side : {"l", "r"})
            block.ExecuteList().CreateAndAdd()->Name = QString::number(level) + QLatin1String(side);
    for (int level = 0; level < levels; ++level)
        for (const char *from : {"l", "r"})
            for (const char *to : {"l", "r"})
                Link(block, QString::number(level) + QLatin1String(from), QString::number(level + 1) + QLatin1String(to));
    block.RootExecute = block.ExecuteList().Find("0l");

    EXPECT_THROW(Run(block), EOrviException);
}

// A graph kept from an earlier run would hold on to replaced steps. The second AddDefalut replaces
// "A" instead of adding to it, and reading an empty list leaves nothing to run, so three runs
// record just A and B. The last run still answers true.
TEST_F(TCodeBlockTest, the_graph_follows_the_steps_when_they_are_replaced)
{
    TOrviGraphCodeBlock block;
    block.AddDefalut(Make<TTestActionProcedure>("A"));
    EXPECT_TRUE(Run(block));

    block.AddDefalut(Make<TTestActionProcedure>("B"));
    EXPECT_TRUE(Run(block));
    block.ReadFromJson(Json(R"({"codeTemplateType":"graphcBlock","executeList":[]})"));
    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, (QStringList{"A", "B"}));
}

// A missing scopeList means the form scope, whereas an empty list means no scope at all; the two
// must not be mixed up. In the mixed list "x" and the number 1 add nothing, and "Form" makes no
// difference beside "form".
TEST_F(TCodeBlockTest, scopes_are_read_and_written_as_words)
{
    const struct
    {
        const char *Json;
        TOrviScopes Scopes;
    } cases[] = {
        {R"({"caption":"a"})", ScopesOf({lsForm})},
        {R"({"scopeList":[]})", 0},
        {R"({"scopeList":["statics","form","x",1,"Form"]})", ScopesOf({lsStatList, lsForm})},
        {R"({"scopeList":["formList","tempateFunc"]})", ScopesOf({lsFormList, lsTempateFunc})},
    };

    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Json);
        TOrviConditionCodeBlock block;
        block.ReadFromJson(Json(QString::fromUtf8(entry.Json)));
        EXPECT_EQ(block.Scopes, entry.Scopes);
    }
    TOrviConditionCodeBlock all;
    all.Scopes = ScopesOf({lsStatList, lsTempateFunc, lsFormList, lsForm});
    // The words come out in a fixed order of their own, not in the order in which the test names
    // the scopes.
    EXPECT_EQ(all.SaveToJson()->Get("scopeList")->AsJson(), R"(["form","formList","tempateFunc","statics"])");
}

// The whole text is compared, so key order counts. Enabled is stored inverted, false becoming
// "disable":true, and a step without condition or name still writes both keys as empty strings.
TEST_F(TCodeBlockTest, a_condition_block_is_written_with_its_keys_in_order)
{
    TOrviConditionCodeBlock block;
    block.Caption = QStringLiteral("保存前");
    block.Enabled = false;
    block.PreConidition = QStringLiteral("1=1");
    block.AddProcedure(Kind("saveForm"));

    const plat::JsonPtr json = block.SaveToJson();
    TOrviConditionCodeBlock read;
    read.ReadFromJson(json);

    EXPECT_EQ(json->AsJson(), u"{\"codeTemplateType\":\"conditionBlock\",\"caption\":\"保存前\",\"disable\":true,"
                              "\"scopeList\":[\"form\"],\"preCondition\":\"1=1\",\"executeList\":[{\"condition\":\"\","
                              "\"name\":\"\",\"procedure\":{\"caption\":\"保存\",\"name\":\"saveForm\"}}]}"_qs);
    EXPECT_EQ(read.SaveToJson()->AsJson(), json->AsJson());
    // The stored text has no key for the code name; a condition block that was read answers with
    // its caption instead.
    EXPECT_EQ(read.CodeName(), u"保存前"_qs);
    EXPECT_FALSE(read.Enabled);
}

// The answer follows the steps held at the time of the call: false with saveForm alone, true once
// addAttachment joins it. The dedicated attachment block answers true straight after construction.
TEST_F(TCodeBlockTest, a_block_holding_an_attachment_step_may_add_attachments)
{
    TOrviConditionCodeBlock block;
    block.AddProcedure(Kind("saveForm"));
    EXPECT_FALSE(block.HasAddAttachment());

    block.AddProcedure(Kind("addAttachment"));

    EXPECT_TRUE(block.HasAddAttachment());
    EXPECT_TRUE(TOrviAddFormAttachmentCodeBlock().HasAddAttachment());
}

// Block and procedure each have a caption, and they must not overwrite one another: the outer one
// stays with the block, the inner one with the procedure. The outer "name" is the kind id, which
// the read block gives back as its code name.
TEST_F(TCodeBlockTest, a_single_procedure_block_reads_back_with_the_kind_as_its_code_name)
{
    TOrviSingleExecuteCodeBlock block;
    block.Caption = QStringLiteral("保存表单");
    block.Conidtion = QStringLiteral("1=2");
    block.SetExecuteProcedure(Kind("saveForm"));

    const plat::JsonPtr json = block.SaveToJson();
    TOrviSingleExecuteCodeBlock read;
    // Set before reading, so that the procedure created during the read receives the template too.
    read.InitBizTemplate(&Template);
    read.ReadFromJson(json);

    EXPECT_EQ(json->AsJson(), u"{\"caption\":\"保存表单\",\"name\":\"saveForm\",\"codeTemplateType\":\"singleProcedureBlock\","
                              "\"disable\":false,\"condition\":\"1=2\",\"procedure\":{\"caption\":\"保存\",\"name\":\"saveForm\"}}"_qs);
    EXPECT_EQ(read.CodeName(), "saveForm");
    EXPECT_EQ(read.Caption, u"保存表单"_qs);
    EXPECT_EQ(read.Conidtion, "1=2");
    ASSERT_TRUE(read.GetExecuteProcedure());
    EXPECT_EQ(read.GetExecuteProcedure()->Caption, u"保存"_qs);
    EXPECT_EQ(read.GetExecuteProcedure()->BizTemplate(), &Template);
    // This block type writes no scopeList, and after reading it has the form scope.
    EXPECT_EQ(read.Scopes, ScopesOf({lsForm}));
}

// The condition 1=2 is stored but not applied when the block runs: a skip would answer true, yet
// the action's false comes through. Without a procedure the block answers true.
TEST_F(TCodeBlockTest, a_single_procedure_block_runs_its_procedure_without_its_condition)
{
    TOrviSingleExecuteCodeBlock block;
    block.Conidtion = QStringLiteral("1=2");
    EXPECT_TRUE(Run(block));
    auto action = Make<TTestActionProcedure>(QStringLiteral("a"));
    action->Answer = false;
    block.SetExecuteProcedure(std::move(action));

    EXPECT_FALSE(Run(block));
    // The unknown kind replaces the earlier action with null, so the next run records nothing and
    // answers true.
    block.ReadFromJson(Json(R"({"codeTemplateType":"singleProcedureBlock","procedure":{"name":"noSuchKind"}})"));
    EXPECT_TRUE(Run(block));

    EXPECT_EQ(View.Records, QStringList{"a"});
    EXPECT_EQ(block.GetExecuteProcedure(), nullptr);
}

// The stored text with its nested fillConfig must survive reading, writing and cloning unchanged,
// down to the key order. The template has to reach both the clone and the procedure inside the
// block.
TEST_F(TCodeBlockTest, the_older_blocks_hold_a_procedure_of_their_kind)
{
    const plat::JsonPtr stored = Json(
        uR"({"caption":"赋值","name":"assignValue","concurrent":false,"fillConfig":{"IsClearDataBeforeInsert":false,)"
        uR"("destMatch":"","isAppendDataWhenNotMatch":false,"isClearCellData":false,"isDelFreeColRow":false,)"
        uR"("version":1,"destTableFuncType":"insert","customFillList":[]},"codeTemplateType":"assignValue",)"
        uR"("disable":false})"_qs);
    TOrviAssignValueCodeBlock assign;
    assign.InitBizTemplate(&Template);
    assign.ReadFromJson(stored);
    const std::unique_ptr<TOrviClientCodeBlock> copy = assign.Clone();
    // These blocks are not read from anything; their constructors alone must supply a procedure
    // whose kind id equals the block's template type.
    const std::unique_ptr<TOrviClientCodeBlock> blocks[] = {std::make_unique<TOrviOpenFormBlock>(),
                                                            std::make_unique<TOrviNewFormCodeBlock>(),
                                                            std::make_unique<TOrviAddFormAttachmentCodeBlock>()};

    EXPECT_EQ(assign.SaveToJson()->AsJson(), stored->AsJson());
    EXPECT_EQ(copy->SaveToJson()->AsJson(), stored->AsJson());
    EXPECT_EQ(copy->BizTemplate(), &Template);
    EXPECT_EQ(assign.AssignValueProcedure()->BizTemplate(), &Template);
    for (const auto &block : blocks) {
        SCOPED_TRACE(block->GetCodeTemplateType().toStdString());
        const auto &single = dynamic_cast<const TOrviSingleProcedureCodeBlock &>(*block);
        ASSERT_TRUE(single.GetExecuteProcedure());
        EXPECT_EQ(single.GetExecuteProcedure()->GetName(), block->GetCodeTemplateType());
    }
}

// The parent is checked before the new step is appended. Otherwise the failed call would leave an
// unlinked step behind, which the count of 0 rules out.
TEST_F(TCodeBlockTest, adding_a_linked_step_needs_a_parent)
{
    TOrviGraphCodeBlock block;

    const auto raised = quilltest::Raised<EOrviException>([&] { block.AddLinkItem(nullptr, Kind("refresh"), 1); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), "Parent is null");
    EXPECT_EQ(block.ExecuteList().Count(), 0);
}

// Three steps become four, as the graph needs a start step, from which links 1 to 3 lead to
// execute1 to execute3. The source's names do not carry over, but its caption, code name and
// template do.
TEST_F(TCodeBlockTest, a_condition_block_converts_into_a_graph_of_linked_copies)
{
    TOrviConditionCodeBlock source;
    source.InitBizTemplate(&Template);
    source.Caption = QStringLiteral("源");
    source.SetCodeName(QStringLiteral("源码"));
    source.PreConidition = QStringLiteral("1=2");
    AddStep<TTestActionProcedure>(source, "a");
    AddStep<TTestActionProcedure>(source, "b");
    AddStep<TTestActionProcedure>(source, "c");
    source.ExecuteList().Items(1)->Condition = QStringLiteral("2=2");
    source.ExecuteList().Items(2)->Condition = QStringLiteral("1=1");

    TOrviGraphCodeBlock graph;
    graph.ConvertFrom(source);

    ASSERT_EQ(graph.ExecuteList().Count(), 4);
    ASSERT_EQ(graph.LinkList().Count(), 3);
    // The graph's pre-condition is 1=1, neither the source's 1=2 nor the second step's 2=2, and
    // the copied steps have no condition. That is why all three actions run below, although the
    // source block itself would be skipped.
    EXPECT_EQ(graph.PreConidition, "1=1");
    EXPECT_EQ(graph.Caption, u"源"_qs);
    EXPECT_EQ(graph.CodeName(), u"源码"_qs);
    EXPECT_EQ(graph.BizTemplate(), &Template);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TOrviGraphItemLink &link = *graph.LinkList().Items(i);
        EXPECT_EQ(link.SourceRef, graph.RootExecute);
        EXPECT_EQ(link.TargetRef->Name, QStringLiteral("execute%1").arg(i + 1));
        EXPECT_EQ(link.Sequence, i + 1);
        EXPECT_EQ(link.TargetRef->Condition, QString());
        // Different pointers with equal captions: the graph owns copies, so later changes to the
        // source do not reach it.
        EXPECT_NE(link.TargetRef->ExecuteProcedure(), source.ExecuteList().Items(i)->ExecuteProcedure());
        EXPECT_EQ(link.TargetRef->ExecuteProcedure()->Caption, source.ExecuteList().Items(i)->ExecuteProcedure()->Caption);
    }
    EXPECT_TRUE(Run(graph));
    EXPECT_EQ(View.Records, (QStringList{"a", "b", "c"}));
}

// Clone returns the base type, so the cast proves that the copy is a graph. Scopes is 0 on
// purpose: the copy must keep the empty set and not fall back to the form scope.
TEST_F(TCodeBlockTest, copies_of_blocks_have_their_class_and_settings)
{
    TOrviGraphCodeBlock graph;
    graph.InitBizTemplate(&Template);
    graph.Caption = QStringLiteral("图");
    graph.Scopes = 0;
    graph.AddDefalut(Kind("refresh"), Kind("saveForm"));

    const std::unique_ptr<TOrviClientCodeBlock> copy = graph.Clone();

    ASSERT_TRUE(dynamic_cast<TOrviGraphCodeBlock *>(copy.get()));
    EXPECT_EQ(copy->SaveToJson()->AsJson(), graph.SaveToJson()->AsJson());
    EXPECT_EQ(copy->BizTemplate(), &Template);
}
