/*
 * Checks the two procedures that set control properties from expressions. The first fixture runs
 * setObjectProp on a view that records each property set, choosing controls by a list of names or
 * by a condition, with the current control bound to the name 目标控件. The second runs SetCtrlProp on
 * a real toolbar button and reads the caption back. They differ on a control that is not there:
 * setObjectProp raises an error, SetCtrlProp passes over it.
 */
#include "../../analysers/tests/AnalyserTestBed.h"
#include "CodeBlockTestBed.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviProcedureRegister.h"

namespace OrviCtrlPropProceduresTest {

// The recording view's buttons b1, b2 and b3 of the class "btn", a label l1.
class TCtrlPropProcedures : public logictest::TLogicFixture
{
protected:
    TCtrlPropProcedures()
    {
        for (const char *name : {"b1", "b2", "b3"})
            FView.AddCtrl(QStringLiteral("btn"), QString::fromUtf8(name));
        FView.AddCtrl(QStringLiteral("label"), QStringLiteral("l1"));
    }

    bool Run(const QString &ASteps) { return blocktest::RunFormSteps(FView, &Template, ASteps); }
    QString Error(TOrviBizView &AView, const QString &ASteps)
    {
        return logictest::RaisedLines([&] { blocktest::RunFormSteps(AView, &Template, ASteps); });
    }
    // ANames goes in as a raw JSON array. The second assignment, 禁用, has an empty expression on
    // purpose: the tests expect no record for it, which shows that such assignments are skipped.
    static QString ByName(const char *ANames, const char *AClass = "btn")
    {
        return QStringLiteral(R"({"name":"setObjectProp","caption":"属性","className":"%1","matchType":"name",)"
                              R"("nameList":%2,"assignList":[{"propName":"标题","expression":"'按钮'+目标控件.名称"},)"
                              R"({"propName":"禁用","expression":""}]})")
            .arg(QString::fromUtf8(AClass), QString::fromUtf8(ANames));
    }

    logictest::TLogicTableFuncView FView{QStringLiteral("销售订单")};
};

TEST_F(TCtrlPropProcedures, controls_by_name_take_each_assignment_as_target_control)
{
    EXPECT_TRUE(Run(ByName(R"(["b3","b1"])")));

    // The order is that of the name list, b3 before b1, and not the order in which the controls
    // were added.
    EXPECT_EQ(FView.Records, QStringList({"SetProp b3 标题=按钮b3", "SetProp b1 标题=按钮b1"}));
}

TEST_F(TCtrlPropProcedures, a_missing_control_is_refused_before_any_property_is_set)
{
    // b1 exists and stands first, yet it gets no property: the whole list of names is resolved
    // before the first assignment. l1 exists too, but as a label, so it is not found under the
    // class btn.
    EXPECT_EQ(Error(FView, ByName(R"(["b1","b9"])")), QStringLiteral("没有找到控件对象:b9"));
    EXPECT_EQ(Error(FView, ByName(R"(["l1"])")), QStringLiteral("没有找到控件对象:l1"));

    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TCtrlPropProcedures, controls_by_condition_are_those_the_condition_keeps)
{
    // The condition is evaluated with 目标控件 bound to the control being tried, so b2 drops out. The
    // value 1=2 arrives as FALSE.
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"setObjectProp","className":"btn","matchType":"byCondition",)"
                                   R"("matchCondition":"目标控件.名称<>'b2'","assignList":[{"propName":"可视","expression":"1=2"}]})")));

    EXPECT_EQ(FView.Records, QStringList({"SetProp b1 可视=FALSE", "SetProp b3 可视=FALSE"}));
}

TEST_F(TCtrlPropProcedures, the_target_control_name_is_gone_afterwards)
{
    // The test makes its own context instead of calling Run, because it has to ask the same
    // context for 目标控件 after the block has ended.
    const TspRef<IOrviCodeBlockContext> context = FView.CreateExceuteContext(nullptr);
    TOrviUserFormEventAnalyser analyser(FView);

    blocktest::Block(&Template, ByName(R"(["b1"])"))->Execute(*analyser.CreateProcedureHandler(), *context);

    EXPECT_EQ(FView.Records.size(), 1);
    EXPECT_TRUE(quilltest::Raised<std::exception>([&] { context->CalcExpression(QStringLiteral("目标控件.名称")); }));
}

TEST_F(TCtrlPropProcedures, the_class_the_condition_and_the_finder_are_required)
{
    EXPECT_EQ(Error(FView, ByName(R"(["b1"])", "")), QStringLiteral("没有设置控件类型, 请联系设计人员检查！"));
    EXPECT_EQ(Error(FView, QStringLiteral(R"({"name":"setObjectProp","className":"btn","matchType":"byCondition"})")),
              QStringLiteral("设置控制属性中没有设置匹配条件，请联系设计人员检查！"));
    // View, the fixture's plain view, does not implement the finder interface, unlike FView. This
    // error is wrapped with the step's caption, 属性.
    EXPECT_EQ(Error(View, ByName(R"(["b1"])")),
              QStringLiteral("执行[属性]操作时出错\n当前页面未实现接口IOrviCtrlFinder，请联系开发人员检查!"));
    EXPECT_TRUE(FView.Records.isEmpty());
}

TEST_F(TCtrlPropProcedures, object_properties_keep_their_match_and_write_assignments_only_when_there_are_some)
{
    const auto read = [](const QString &AJson) {
        auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("setObjectProp"));
        procedure->ReadFromJson(plat::TJsonNode::Parse(AJson));
        // Saving goes through a clone, so a setting that Clone forgets would show up here as well.
        return procedure->Clone()->SaveToJson()->AsJson();
    };

    EXPECT_EQ(read(ByName(R"(["b1"])")),
              QStringLiteral(R"({"caption":"属性","name":"setObjectProp","className":"btn","matchType":"name",)"
                             R"("nameList":["b1"],"assignList":[{"propName":"标题","expression":"'按钮'+目标控件.名称"},)"
                             R"({"propName":"禁用","expression":""}]})"));
    // With byCondition the name list that was read is not written back, and without assignments
    // there is no assignList key.
    EXPECT_EQ(read(QStringLiteral(R"({"name":"setObjectProp","caption":"c","className":"btn","matchType":"byCondition",)"
                                  R"("matchCondition":"1=1","nameList":["b1"]})")),
              QStringLiteral(R"({"caption":"c","name":"setObjectProp","className":"btn","matchType":"byCondition",)"
                             R"("matchCondition":"1=1"})"));
    // An unknown match type falls back to "name", which then writes its list even when it is
    // empty.
    EXPECT_EQ(read(QStringLiteral(R"({"name":"setObjectProp","caption":"c","matchType":"other"})")),
              QStringLiteral(R"({"caption":"c","name":"setObjectProp","className":"","matchType":"name","nameList":[]})"));
}

// A toolbar button of the analyser's view, "b1" captioned "旧".
class TSetCtrlProp : public analysertest::TAnalyserFixture
{
protected:
    TSetCtrlProp()
    {
        FAnalyser->AddToolBtnClickEvent(&CtrlHandler<TOrviFormToolBtnCLickEventHandler>(
            QStringLiteral(R"({"name":"b1","caption":"旧","visible":true,"enabled":true})"), {}));
        // The view is initialised after the button's event is registered, so that the toolbar is
        // built with b1 in it.
        FAnalyser->InitView();
    }
    QString Caption(const QString &AName) const
    {
        for (const QAction *item : FView->ToolBar().actions())
            if (item->objectName() == AName)
                return item->text();
        // A text of its own for "no such button", so that it is not mistaken for an empty caption.
        return QStringLiteral("(none)");
    }
};

TEST_F(TSetCtrlProp, configured_controls_take_their_properties_and_missing_ones_are_skipped)
{
    // b9 comes first and is not on the toolbar, so b1 getting its caption shows that the loop went
    // on after it. The empty value for 可视 must not stop the step either.
    const QString steps = QStringLiteral(
        R"({"name":"SetCtrlProp","confingList":[{"name":"b9","className":"orviToolBarBtn",)"
        R"("propExpressionList":[{"name":"标题","value":"'无'"}]},{"name":"b1","className":"orviToolBarBtn",)"
        R"("propExpressionList":[{"name":"标题","value":"'新'+'标题'"},{"name":"可视","value":""}]}]})");

    EXPECT_TRUE(blocktest::RunFormSteps(*FView, nullptr, steps));

    EXPECT_EQ(Caption(QStringLiteral("b1")), QStringLiteral("新标题"));
    const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("SetCtrlProp"));
    procedure->ReadFromJson(plat::TJsonNode::Parse(steps));
    // Reading and writing keeps the whole list, including the unknown control b9 and the empty
    // value.
    EXPECT_EQ(procedure->SaveToJson()->Get(QStringLiteral("confingList"))->AsJson(),
              plat::TJsonNode::Parse(steps)->Get(QStringLiteral("confingList"))->AsJson());
    EXPECT_EQ(procedure->Scopes(), 0);
}

} // namespace OrviCtrlPropProceduresTest
