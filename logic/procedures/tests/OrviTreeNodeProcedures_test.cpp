#include "../../../model/forms/tests/DeptTreeFixture.h"
#include "CodeBlockTestBed.h"
#include "OrviProcedureRegister.h"
#include "OrviTreeNodeProcedures.h"

namespace OrviTreeNodeProceduresTest {

class TTreeNodeProcedures : public logictest::TLogicFixture
{
protected:
    bool Run(IOrviBizView &AView, const QString &ASteps) { return blocktest::RunFormSteps(
        dynamic_cast<TOrviBizView &>(AView), &Template, ASteps); }

    logictest::TLogicTableFuncView FView{QStringLiteral("销售订单")};
};

TEST_F(TTreeNodeProcedures, each_kind_hands_its_operation_the_bound_table)
{
    const struct
    {
        const char *Name;
        const char *Record;
    } cases[] = {
        {"addSlibingNode", "AddChildNode tableDefine1"}, {"addNode", "AddSlibingNode tableDefine1"},
        {"upNodeLevel", "UpNodeLevel tableDefine1"},     {"downNodeLevel", "DownNodeLevel tableDefine1"},
        {"upMoveNode", "UpMoveNode tableDefine1"},       {"downMoveNode", "DownMoveNode tableDefine1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        FView.Records.clear();

        EXPECT_TRUE(Run(FView, QStringLiteral(R"({"name":"%1","tableName":"tableDefine1"})").arg(QString::fromUtf8(c.Name))));

        EXPECT_EQ(FView.Records, QStringList{QString::fromUtf8(c.Record)});
    }
}

TEST_F(TTreeNodeProcedures, an_unbound_kind_names_itself_before_asking_the_view)
{
    const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("addSlibingNode"));

    EXPECT_EQ(logictest::RaisedLines([&] { Run(View, QStringLiteral(R"({"name":"addSlibingNode","caption":"%1"})")
                                                          .arg(procedure->Caption)); }),
              QStringLiteral("执行[添加子节点]操作时出错\n添加子节点操作[addSlibingNode]未指定目标表, 请联系设计人员检查!"));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TTreeNodeProcedures, a_view_without_trees_refuses)
{
    EXPECT_EQ(logictest::RaisedLines(
                  [&] { Run(View, QStringLiteral(R"({"name":"addNode","caption":"同级","tableName":"tableDefine1"})")); }),
              QStringLiteral("执行[同级]操作时出错\n当前表单不支持树操作"));
}

TEST_F(TTreeNodeProcedures, the_kinds_are_registered_with_captions_that_say_what_they_do)
{
    const struct
    {
        const char *Name;
        const char *ClassName;
        const char *Caption;
    } cases[] = {
        {"addSlibingNode", "TOrviAddChildNodeProcedure", "添加子节点"},
        {"addNode", "TOrviAddSlibingNodeProcedure", "添加同级节点"},
        {"upNodeLevel", "TOrviUpSelectNodeLevelProcedure", "升级节点"},
        {"downNodeLevel", "TOrviDownSelectNodeLevelProcedure", "降级节点"},
        {"upMoveNode", "TOrviUpMoveNodeProcedure", "上移节点"},
        {"downMoveNode", "TOrviDownMoveNodeProcedure", "下移节点"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf8(c.Name));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(plat::TJsonNode::Parse(
            QStringLiteral(R"({"name":"%1","caption":"节点","tableName":"tableDefine1"})").arg(QString::fromUtf8(c.Name))));

        EXPECT_EQ(procedure->ClassName(), QString::fromUtf8(c.ClassName));
        EXPECT_EQ(TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf8(c.Name))->Caption,
                  QString::fromUtf8(c.Caption));
        EXPECT_EQ(procedure->Scopes(), ScopesOf({lsForm}));
        EXPECT_EQ(procedure->Clone()->SaveToJson()->AsJson(),
                  QStringLiteral(R"({"caption":"节点","name":"%1","tableName":"tableDefine1","tableFullCaption":"订单明细"})")
                      .arg(QString::fromUtf8(c.Name)));
    }
}

// A recording view whose tree operations also reach the tables of its sets.
class TTreeView : public logictest::TLogicTableFuncView
{
public:
    using TLogicTableFuncView::TLogicTableFuncView;

    void AddChildNode(const QString &ATable) override
    {
        TLogicTableFuncView::AddChildNode(ATable);
        Tree(ATable).AddChildNode();
    }
    void AddSlibingNode(const QString &ATable) override
    {
        TLogicTableFuncView::AddSlibingNode(ATable);
        Tree(ATable).AddSlibingNode();
    }

private:
    TOrviVertExBizTable &Tree(const QString &ATable) { return dynamic_cast<TOrviVertExBizTable &>(*Sets->Find(ATable)); }
};

// The 部门 tree, on 华东区 (key 3, under 销售部).
class TDeptTreeProcedures : public depttreetest::TDeptTreeFixture
{
protected:
    TDeptTreeProcedures() { RegisterLogic(); }
    void SetUp() override
    {
        TDeptTreeFixture::SetUp();
        FSet = &OpenTree();
        FView.Sets = Manager.get();
        Tree.SetCurRow(ByKey(*FSet, QStringLiteral("3")).SrcPos());
    }

    bool Run(const char *AName)
    {
        return blocktest::RunFormSteps(FView, Template.get(),
                                       QStringLiteral(R"({"name":"%1","tableName":"tableDefine0"})").arg(QString::fromUtf8(AName)));
    }
    // The record added to the tree.
    TOrviVertExBizObject &Added()
    {
        for (int i = 0; i < FSet->GetObjectCount(); ++i)
            if (Key(&Record(*FSet, i)).isEmpty())
                return Record(*FSet, i);
        throw EOrviException(QStringLiteral("nothing added"));
    }

    TTreeView FView{QStringLiteral("部门")};
    TOrviVertExBizTable *FSet = nullptr;
};

TEST_F(TDeptTreeProcedures, the_child_node_kind_adds_a_child_of_the_selected_node)
{
    EXPECT_TRUE(Run("addSlibingNode"));

    ASSERT_EQ(FSet->GetObjectCount(), 6);
    EXPECT_EQ(Added().Parent(), &ByKey(*FSet, QStringLiteral("3")));
}

TEST_F(TDeptTreeProcedures, the_sibling_node_kind_adds_a_sibling_of_the_selected_node)
{
    EXPECT_TRUE(Run("addNode"));

    ASSERT_EQ(FSet->GetObjectCount(), 6);
    EXPECT_EQ(Added().Parent(), &ByKey(*FSet, QStringLiteral("2")));
    EXPECT_EQ(FView.Records, QStringList{"AddSlibingNode tableDefine0"});
}

} // namespace OrviTreeNodeProceduresTest
