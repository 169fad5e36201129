/*
 * Tests the workflow designer page and its task view against demo rules served by a local server.
 * A rule is fetched, opened in the view and then edited through the toolbar, the grids or directly
 * in its definition; saving posts it back, and the tests read the posted JSON. The drawing and the
 * definitions are two structures joined by shape ids, and much of the file checks that they stay
 * in step when shapes are added, deleted or published. Questions and dialogs are answered by a spy
 * whose queued answers are used in order, and whose log must be cleared where a test compares it
 * exactly.
 */
#include "ProcessRuleView.h"

#include "ClientRegistration.h"
#include "ControlsRegistration.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "NetViewsModalSpy.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNProject.h"
#include "OrviBizContentProcess.h"
#include "OrviDateTimeEdit.h"
#include "OrviDrawPanel.h"
#include "OrviFieldMap.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessages.h"
#include "OrviNameValueItem.h"
#include "OrviNetResponse.h"
#include "OrviProcessRuleDefine.h"
#include "OrviProtocol.h"
#include "OrviTableMap.h"
#include "OrviTaskBizDefine.h"
#include "OrviTaskClientFormulaView.h"
#include "OrviVornGridNaviTreeView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviUserTemplate.h"
#include "OrviVariableConfigHelper.h"
#include "ProcessTaskView.h"
#include "ProcessTaskView_p.h"
#include "TableSelectView.h"
#include "OrviBizFormula.h"
#include "OrviBizCodeBlock.h"
#include "OrviConditionExpression.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "ShapesRegistration.h"
#include "pageapp/PageAppTestBed.h"

#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace processruletest {

// AQuery is appended as it stands, so it has to bring its own "&". The three values go into one
// arg call, which fills the markers in a single pass; with chained calls the percent signs of an
// encoded name could be taken for further markers.
QString RulePath(const QString &AName, const QString &AQuery = QString())
{
    return QStringLiteral("/design/%1?type=%2%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(AName)), TOrviProtocol::ParamEncode(TProcessRuleView::ContentType()),
             AQuery);
}

// SetUp calls this for each test, but the shapes and controls may be registered once per process.
// The static initializer sees to that.
void RegisterDrawing()
{
    static const bool registered = [] {
        RegisterShapesLibrary();
        RegisterControlsLibrary();
        return true;
    }();
    (void)registered;
}

// A rule of the demo server in its designer page, questions answered by
// the spy (OK unless queued otherwise).
class TProcessRuleViewTest : public TPageAppTestBed
{
protected:
    TProcessRuleViewTest() : TPageAppTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        RegisterDrawing();
        StartPageApp(QStringLiteral("/design/销售订单审批"));
        // Both registers are made before the client library fills them, and after the page
        // application has started.
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        // The library registers once per process, while TearDown frees the registers after each
        // test. From the second test on, just the rule view is therefore entered again.
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
        else
            RegisterProcessRuleView();
        // Drops the requests made while starting, so Posts() begins with those of the test.
        FServer.Reset();
    }
    void TearDown() override
    {
        // The view goes first, then the registers in reverse order of their creation, and the
        // application last.
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    TProcessRuleView &Open(const QString &AName = QStringLiteral("销售订单审批"))
    {
        const QString path = RulePath(AName);
        TOrviStringResponse answer;
        // Fetches the page as the client would and hands the whole answer to the view, so the
        // tests cover the reading of real server output.
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(path), QString(), answer);
        EXPECT_EQ(answer.ContentType(), TProcessRuleView::ContentType());
        // Replaces the view of an earlier call, so references from a previous Open, also those to
        // its tasks and shapes, end here. Tests that loop over cases take a new reference each
        // time.
        FView = std::make_unique<TProcessRuleView>();
        FView->resize(1200, 800);
        FView->InitPageService(FService);
        // The service and the address are set before InitView, which loads the rule from the
        // answer.
        FView->SetUrl(FServer.Url(path));
        FView->InitView(answer, QString());
        return *FView;
    }
    // Finds a tool by its visible caption and gives null if there is none, so a renamed caption
    // breaks the tests that trigger it.
    QAction *Tool(const QString &ACaption) const
    {
        for (QAction *action : FView->ToolBar().actions())
            if (action->text() == ACaption)
                return action;
        return nullptr;
    }
    int Count(int AType) const
    {
        TOrviBPMNIdList ids;
        FView->Project().EnumBPMN(AType, &ids);
        return int(ids.size());
    }
    IOrviBPMNShape *Shape(const QString &AId) const { return FView->Project().GetBPMNShape(AId); }
    // Gives null when nothing is selected, as well as for a selected shape of another base class.
    TOrviBPMNBase *Selected() const { return dynamic_cast<TOrviBPMNBase *>(FView->Project().SelectShape()); }
    // Covers the requests since the last FServer.Reset, oldest first, so last() is the latest
    // save.
    QList<plat::JsonPtr> Posts() const
    {
        QList<plat::JsonPtr> posts;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == u"POST")
                posts << request;
        return posts;
    }
    // A save is sent as several parts; the rule itself is the JSON text of the part "formJson".
    // Null means that the post had no such part.
    plat::JsonPtr PostedRule(const plat::JsonPtr &APost) const
    {
        for (const plat::JsonPtr &part : APost->Get("parts")->Elements())
            if (part->GetString("name") == u"formJson")
                return plat::TJsonNode::ParseUtf8(part->GetString("text").toUtf8());
        return nullptr;
    }
    // The id must exist, as the result is dereferenced. Tests for a removed task therefore call
    // FindByID themselves and compare with null.
    TOrviTaskBizDefine &Task(const QString &AId) const
    {
        return *FView->ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().FindByID(AId);
    }
    QString Shown() const { return FSpy.Shown.join(u'\n'); }

    netviewstest::TModalSpy FSpy;
    std::unique_ptr<TProcessRuleView> FView;
};

TEST_F(TProcessRuleViewTest, the_demo_rule_opens_with_its_drawing_and_definitions)
{
    TProcessRuleView &view = Open();

    EXPECT_EQ(view.windowTitle(), QStringLiteral("设计工作流:销售订单审批"));
    // Three tasks with a start and an end event make five nodes, joined in a row by four flows.
    EXPECT_EQ(Count(TProcessRuleView::pstStartEvent) + Count(TProcessRuleView::pstUserTask)
                  + Count(TProcessRuleView::pstEndEvent),
              5);
    EXPECT_EQ(Count(TProcessRuleView::pstSequenceFlow), 4);
    EXPECT_EQ(view.NameEdit().text(), QStringLiteral("销售订单审批"));
    EXPECT_EQ(view.CatalogEdit().Text(), QStringLiteral("销售"));
    EXPECT_EQ(view.PublishButton().text(), QStringLiteral("发布流程"));
    EXPECT_TRUE(view.PublishButton().isEnabled());
    EXPECT_FALSE(view.GetIsChanged());
    EXPECT_EQ(view.ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().Count(), 3);
}

TEST_F(TProcessRuleViewTest, start_twice_selects_the_existing_start_event)
{
    TProcessRuleView &view = Open(QStringLiteral("新流程"));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("新建工作流定义"));
    EXPECT_EQ(view.ProcessRuleDefine()->CatalogID, QStringLiteral("12"));

    Tool(QStringLiteral("开始"))->trigger();
    const QString first = Selected()->GetBPMNId();
    // Clears the selection, so that the second trigger has to select the existing start event
    // itself.
    view.Project().SetSelectShape(nullptr);
    Tool(QStringLiteral("开始"))->trigger();

    EXPECT_EQ(Count(TProcessRuleView::pstStartEvent), 1);
    EXPECT_EQ(Selected()->GetBPMNId(), first);
    EXPECT_EQ(view.ElementTitle().text(), QStringLiteral("开始事件"));
    // Choosing the start event must bring up page 0 of the element pages.
    EXPECT_EQ(&*view.ElementPages().currentWidget(), view.ElementPages().widget(0));
}

TEST_F(TProcessRuleViewTest, new_elements_appear_at_ten_ten_and_deleting_asks_first)
{
    TProcessRuleView &view = Open(QStringLiteral("新流程"));
    Tool(QStringLiteral("任务"))->trigger();
    TOrviBPMNBase *task = Selected();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetPosition().X, 10);
    EXPECT_EQ(task->GetPosition().Y, 10);
    EXPECT_TRUE(view.GetIsChanged());
    // Copied now, since the task pointer must not be used once the shape is deleted.
    const QString id = task->GetBPMNId();
    // Adding the shape has also made a task definition, linked to it by the same id.
    ASSERT_TRUE(Task(id).LinkItemId == id);

    FSpy.Answers = {mrNo, mrYes};
    Tool(QStringLiteral("删除"))->trigger();
    EXPECT_TRUE(Shape(id));
    // Selects the shape again, so the second deletion does not depend on what the refused one left
    // selected.
    view.Project().SetSelectShape(Shape(id));
    Tool(QStringLiteral("删除"))->trigger();

    EXPECT_FALSE(Shape(id));
    // The definition must go together with the shape; left behind, it would still be in the rule's
    // task list.
    EXPECT_EQ(view.ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().FindByID(id), nullptr);
    EXPECT_EQ(FSpy.Shown.count(QStringLiteral("询问|是否删除任务[任务]")), 2) << Shown().toStdString();
}

TEST_F(TProcessRuleViewTest, deleting_a_flow_or_the_start_event_drops_its_definition)
{
    TProcessRuleView &view = Open();
    FSpy.Answers = {mrYes, mrYes};
    view.Project().SetSelectShape(view.Project().GetBPMNFlow(QStringLiteral("flow1")));
    ASSERT_EQ(view.ElementTitle().text(), QStringLiteral("连接线"));
    view.DeleteSelection();
    view.Project().SetSelectShape(Shape(QStringLiteral("startevent1")));
    view.DeleteSelection();

    EXPECT_TRUE(FSpy.Shown.contains(QStringLiteral("询问|是否删除连线"))) << Shown().toStdString();
    EXPECT_EQ(view.ProcessRuleDefine()->ProcessItemBizInfo().ConnectionManager().FindByID(QStringLiteral("flow1")),
              nullptr);
    EXPECT_EQ(view.ProcessRuleDefine()->ProcessItemBizInfo().EventManager().Count(), 0);
    // With nothing selected, the side panel falls back to the process itself.
    EXPECT_EQ(view.ElementTitle().text(), QStringLiteral("流程定义"));
}

TEST_F(TProcessRuleViewTest, a_plain_save_posts_the_rule_unpublished_with_its_drawing)
{
    TProcessRuleView &view = Open();
    // Leaves just the requests of the save, so exactly one post can be expected.
    FServer.Reset();

    ASSERT_TRUE(view.Save()) << Shown().toStdString();

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    const plat::JsonPtr rule = PostedRule(posts[0]);
    ASSERT_TRUE(rule);
    // A plain save always sends the rule as not published; Publish is the way to send true.
    EXPECT_FALSE(rule->GetBoolean("enabled"));
    EXPECT_EQ(rule->GetString("formListViewClassId"), QStringLiteral("formListGridView"));
    EXPECT_EQ(rule->GetString("startEventFormKey"), QStringLiteral("销售订单"));
    QStringList parts;
    // Each part becomes "name|filename|type", so the drawing's part can be checked as one text.
    // Its file is named after the rule.
    for (const plat::JsonPtr &part : posts[0]->Get("parts")->Elements())
        parts << part->GetString("name") + u'|' + part->GetString("filename") + u'|' + part->GetString("type");
    EXPECT_TRUE(parts.contains(QStringLiteral("file|销售订单审批.bpmn|application/x-orvi-bpmn2.0")))
        << parts.join(u' ').toStdString();
    EXPECT_EQ(view.windowTitle(), QStringLiteral("流程定义:销售订单审批"));
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TProcessRuleViewTest, an_empty_name_is_refused)
{
    TProcessRuleView &view = Open();
    // Blanks alone count as an empty name, and the refusal comes before anything is sent.
    view.NameEdit().setText(QStringLiteral("  "));
    FServer.Reset();

    EXPECT_FALSE(view.Save());

    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(Shown().contains(QStringLiteral("流程定义名称不能为空，请检查！"))) << Shown().toStdString();
}

TEST_F(TProcessRuleViewTest, publishing_marks_the_button_and_a_plain_save_unpublishes)
{
    TProcessRuleView &view = Open();

    ASSERT_TRUE(view.Publish()) << Shown().toStdString();
    EXPECT_TRUE(PostedRule(Posts().last())->GetBoolean("enabled"));
    EXPECT_EQ(view.PublishButton().text(), QStringLiteral("已发布"));
    EXPECT_FALSE(view.PublishButton().isEnabled());

    // Changes the name and changes it back. The text ends as it was, yet the edit must enable the
    // publish button again.
    view.NameEdit().setText(QStringLiteral("销售订单"));
    view.NameEdit().setText(QStringLiteral("销售订单审批"));
    EXPECT_TRUE(view.PublishButton().isEnabled());
    ASSERT_TRUE(view.Save());
    // The rule was published a moment ago; a plain save takes that back, and the button returns to
    // its first caption.
    EXPECT_FALSE(PostedRule(Posts().last())->GetBoolean("enabled"));
    EXPECT_EQ(view.PublishButton().text(), QStringLiteral("发布流程"));
    EXPECT_TRUE(view.PublishButton().isEnabled());
}

TEST_F(TProcessRuleViewTest, fill_in_items_without_flags_are_left_out)
{
    TProcessRuleView &view = Open();
    TOrviFormDataConfigItem &area = Task(QStringLiteral("usertask1")).DataConfig().AddItem();
    // This item has no flag set and says nothing about the field, so it must be missing from the
    // posted rule. The next one is hidden and stays.
    area.AddItem(QStringLiteral("本表单.f1"));
    area.AddItem(QStringLiteral("本表单.f2")).Hidden = true;

    ASSERT_TRUE(view.Save());

    const plat::JsonPtr task = PostedRule(Posts().last())->Get("taskList")->Elements().front();
    const plat::JsonPtr items = task->Get("dataConfig")->Elements().front()->Get("filedEditConfig");
    ASSERT_EQ(items->Elements().size(), 1);
    EXPECT_EQ(items->Elements().front()->GetString("field"), QStringLiteral("本表单.f2"));
}

TEST_F(TProcessRuleViewTest, a_user_without_template_editing_gets_the_server_refusal)
{
    TProcessRuleView &view = Open();
    // Lets the server refuse template editing for the user, so the publish gets past the view's
    // own checks and fails at the server.
    FServer.Get("/_test/design?noEdit=1");
    // The refusal text stands in the details of the error, which the spy logs only with this
    // switch.
    FSpy.WithDetails = true;

    EXPECT_FALSE(view.Publish());

    EXPECT_TRUE(Shown().contains(QStringLiteral("当前用户没有编辑模板的权限"))) << Shown().toStdString();
}

// Publish checks: each case breaks the demo rule in one way.
struct TPublishCheckCase
{
    const char *Name;
    // Damages a freshly opened rule, so the cases do not build on each other.
    std::function<void(TProcessRuleView &)> Break;
    QString Message;
    // The shape that must be selected after the refusal, so the user sees where to look. Empty
    // means no selection, as when there is no start event to point to.
    QString SelectedId;
};

TEST_F(TProcessRuleViewTest, publishing_checks_the_drawing_in_order)
{
    const auto events = [](TProcessRuleView &AView) -> TOrviEventBizDefineManager & {
        return AView.ProcessRuleDefine()->ProcessItemBizInfo().EventManager();
    };
    const auto task = [](TProcessRuleView &AView, const char *AId) -> TOrviTaskBizDefine & {
        return *AView.ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().FindByID(QString::fromLatin1(AId));
    };
    const std::vector<TPublishCheckCase> cases = {
        {"no start event", [&](TProcessRuleView &AView) { events(AView).Clear(); },
         QStringLiteral("流程定义还未定义开始事件，请检查!"), QString()},
        {"no start form",
         [&](TProcessRuleView &AView) { events(AView).Items(0).FormTemplateName.clear(); },
         QStringLiteral("流程定义开始事件，还未选择流程开始模板，请选择!"), QStringLiteral("startevent1")},
        {"start variable without expression",
         [&](TProcessRuleView &AView) { events(AView).Items(0).VariableConfig().AddItem(QStringLiteral("v"), QString()); },
         QStringLiteral("开始事件的值传递中,变量[v]还未赋值，请检查!"), QStringLiteral("startevent1")},
        {"task without executor",
         [&](TProcessRuleView &AView) { task(AView, "usertask2").Assignee().ByAccount().Enabled = false; },
         QStringLiteral("任务[财务审批]未选择执行人, 请检查!"), QStringLiteral("usertask2")},
        {"task variable without expression",
         [&](TProcessRuleView &AView) {
             task(AView, "usertask1").VariableManager().AddItem(QStringLiteral("x"), QString());
         },
         QStringLiteral("任务[部门经理审批]的值传递中,变量[x]还未赋值，请检查!"), QStringLiteral("usertask1")},
        {"flow without target",
         [this](TProcessRuleView &AView) {
             // Deleting the end event leaves flow4 in the drawing without a target. The deletion
             // asks first, hence the queued yes.
             AView.Project().SetSelectShape(AView.Project().GetBPMNShape(QStringLiteral("endevent1")));
             FSpy.Answers = {mrYes};
             AView.DeleteSelection();
         },
         QStringLiteral("连接线的终点没有连接到任何图形上, 请检查!"), QStringLiteral("flow4")},
    };
    for (const TPublishCheckCase &check : cases) {
        SCOPED_TRACE(check.Name);
        TProcessRuleView &view = Open();
        check.Break(view);
        // Cleared after the damage is done, because deleting a shape logs its own question.
        FSpy.Shown.clear();
        FServer.Reset();

        EXPECT_FALSE(view.Publish());

        // The checks run before the rule is sent, so a refused publish posts nothing.
        EXPECT_TRUE(Posts().isEmpty());
        EXPECT_TRUE(FSpy.Shown.contains(QStringLiteral("警告|") + check.Message)) << Shown().toStdString();
        IOrviBPMNShape *selected = view.Project().SelectShape();
        EXPECT_EQ(selected ? selected->GetBPMNId() : QString(), check.SelectedId);
    }
}

TEST_F(TProcessRuleViewTest, a_task_whose_shape_went_away_is_dropped_at_publish)
{
    TProcessRuleView &view = Open();
    // A definition without a shape. Publishing removes it silently instead of warning about its
    // missing executor, and the three demo tasks remain.
    view.ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().AddTask(QStringLiteral("gone"));

    ASSERT_TRUE(view.Publish()) << Shown().toStdString();

    EXPECT_EQ(view.ProcessRuleDefine()->ProcessItemBizInfo().TaskManager().FindByID(QStringLiteral("gone")), nullptr);
    EXPECT_EQ(PostedRule(Posts().last())->Get("taskList")->Elements().size(), 3);
}

TEST_F(TProcessRuleViewTest, a_flow_condition_goes_into_the_engine_expression_and_clears)
{
    TProcessRuleView &view = Open();
    // Plays the user in the expression editor: enters a condition with blanks at both ends, which
    // must be trimmed, and confirms.
    FSpy.OnView = [](TApiView &AView) {
        if (auto *express = dynamic_cast<TExpressView *>(&AView)) {
            express->SetExpressStr(QStringLiteral(" 流程变量.金额 > 100 "));
            AView.SetModalResult(mrOk);
        }
    };
    IOrviBPMNFlow *flow = view.Project().GetBPMNFlow(QStringLiteral("flow1"));
    view.Project().SetSelectShape(flow);

    view.EditFlowCondition();

    EXPECT_EQ(view.ConditionMemo().toPlainText(), QStringLiteral("流程变量.金额 > 100"));
    // The drawing does not carry the typed condition. It gets a fixed call that names the flow by
    // its id, while the text itself is kept in the connection's definition.
    EXPECT_EQ(flow->GetBPMNData()->GetPropertyValue(QStringLiteral("conditionExpression")).ToText(),
              QStringLiteral("${var_orvi_flowListeren.isCondition('flow1',var_orvi_processTemplateId,"
                             "var_orvi_processDefinitionId,var_orvi_varMap,var_orvi_current_account)}"));
    EXPECT_TRUE(QString::fromUtf8(view.Project().AsXML()).contains(QStringLiteral("conditionExpression")));

    // Must clear both places: the call in the drawing and the text in the definition. If the call
    // stayed, the engine would still ask for a condition that is gone.
    view.ClearFlowCondition();

    EXPECT_FALSE(QString::fromUtf8(view.Project().AsXML()).contains(QStringLiteral("conditionExpression")));
    EXPECT_TRUE(view.ProcessRuleDefine()->ProcessItemBizInfo().ConnectionManager().FindByID(QStringLiteral("flow1"))
                    ->Condtion.isEmpty());
}

TEST_F(TProcessRuleViewTest, a_flow_id_that_is_no_xml_name_is_refused)
{
    TProcessRuleView &view = Open();
    auto *flow = dynamic_cast<TOrviBPMNFlowBase *>(view.Project().GetBPMNFlow(QStringLiteral("flow1")));

    // The id is written between single quotes in the condition call, so an apostrophe in it would
    // end the quoted text early. The old id must survive the refusal.
    EXPECT_THROW(flow->SetPropertyValue(QStringLiteral("名称"), TOrviVariant(QStringLiteral("a'b"))), EOrviException);
    EXPECT_EQ(flow->GetBPMNId(), QStringLiteral("flow1"));
    // An XML name without colon allows no brace and may not begin with a digit, but it does allow
    // letters of other scripts, and digits, dots and hyphens after the first character.
    EXPECT_FALSE(OrviIsXmlNCName(QStringLiteral("a}b")));
    EXPECT_FALSE(OrviIsXmlNCName(QStringLiteral("1a")));
    EXPECT_TRUE(OrviIsXmlNCName(QStringLiteral("流程_1.a-b")));
}

TEST_F(TProcessRuleViewTest, moving_a_shape_marks_the_view_changed_at_the_next_idle)
{
    TProcessRuleView &view = Open();
    // Lets the view settle after loading, so a change found later comes from the move.
    view.DoApplicationIdle();
    ASSERT_FALSE(view.GetIsChanged());

    dynamic_cast<TOrviBPMNBase *>(Shape(QStringLiteral("usertask1")))->MoveTo(300, 300);
    // The move itself tells the view nothing. The drawing is compared at idle time, so the flag is
    // set with the next DoApplicationIdle.
    EXPECT_FALSE(view.GetIsChanged());
    view.DoApplicationIdle();

    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TProcessRuleViewTest, a_letter_case_change_of_the_drawing_is_no_change)
{
    TProcessRuleView &view = Open();
    auto *task = dynamic_cast<TOrviBPMNBase *>(Shape(QStringLiteral("usertask1")));
    task->SetCaption(QStringLiteral("review"));
    // Makes "review" the saved state that the next idle compares with.
    ASSERT_TRUE(view.Save());

    task->SetCaption(QStringLiteral("REVIEW"));
    view.DoApplicationIdle();

    // The comparison of the drawing ignores letter case, so "REVIEW" against "review" does not
    // count as a change.
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TProcessRuleViewTest, start_variables_are_stored_as_typed_with_unique_names)
{
    TProcessRuleView &view = Open();
    view.Project().SetSelectShape(Shape(QStringLiteral("startevent1")));
    TVornDataGrid &grid = view.StartVariableGrid();
    // Setting the cell alone does not store the text here, so the handler that follows a user's
    // typing is called by hand.
    const auto type = [&grid](int ACol, int ARow, const QString &AText) {
        grid.GetCells(ACol, ARow).SetAsString(AText);
        grid.OnCellValueChanged2(&grid, ACol, ARow);
    };
    // A reference to the stored list, so the checks below see its current state after each edit.
    const TOrviNameValueItemManager &variables =
        view.ProcessRuleDefine()->ProcessItemBizInfo().EventManager().Items(0).VariableConfig();

    type(TOrviVariableConfigHelper::NameCol, 1, QStringLiteral("X"));
    // Names are compared without regard to case, so "x" clashes with "X" in row 1. It is stored as
    // x1, while the cell goes on showing what was typed.
    type(TOrviVariableConfigHelper::NameCol, 2, QStringLiteral("x"));
    type(TOrviVariableConfigHelper::ExpressionCol, 2, QStringLiteral("本表单.f1"));

    ASSERT_EQ(variables.Count(), 2);
    EXPECT_EQ(variables.Items(1).Name, QStringLiteral("x1"));
    EXPECT_EQ(variables.Items(1).Value, QStringLiteral("本表单.f1"));
    EXPECT_EQ(grid.GetCells(TOrviVariableConfigHelper::NameCol, 2).GetAsString(), QStringLiteral("x"));
    // The title row, two variables and one empty row for the next entry.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_TRUE(view.GetIsChanged());

    // Emptying the name removes the variable of row 1. Emptying row 3, which has none, must
    // neither add nor remove anything, so x1 is left.
    type(TOrviVariableConfigHelper::NameCol, 1, QString());
    type(TOrviVariableConfigHelper::NameCol, 3, QString());

    ASSERT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.Items(0).Name, QStringLiteral("x1"));
}

TEST_F(TProcessRuleViewTest, a_variable_of_the_start_and_of_an_earlier_task_gives_one_field)
{
    TProcessRuleView &view = Open();
    view.ProcessRuleDefine()->ProcessItemBizInfo().EventManager().Items(0).VariableConfig().AddItem(
        QStringLiteral("金额"), QStringLiteral("1"));
    // The same name as the start variable, so the two must merge into one field.
    Task(QStringLiteral("usertask1")).VariableManager().AddItem(QStringLiteral("金额"), QStringLiteral("2"));
    Task(QStringLiteral("usertask1")).VariableManager().AddItem(QStringLiteral("意见"), QStringLiteral("3"));
    // A variable of the task asked about is not yet available to that task, so 结论 must be missing
    // from the result.
    Task(QStringLiteral("usertask3")).VariableManager().AddItem(QStringLiteral("结论"), QStringLiteral("4"));

    TOrviUserTemplate &variables = view.GetTaskVariableTemplate(QStringLiteral("usertask3"));

    QStringList captions;
    for (const auto &field : *variables.GetMasterTableMap())
        captions << field->Caption();
    EXPECT_EQ(variables.GetName(), QStringLiteral("流程变量"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("金额"), QStringLiteral("意见")}));
}

TEST_F(TProcessRuleViewTest, the_executor_contexts_answer_the_source_template_fields)
{
    TProcessRuleView &view = Open();

    EXPECT_EQ(view.GetAccountField().Name(), QStringLiteral("account"));
    EXPECT_EQ(view.GetRoleNameField().Name(), QStringLiteral("name"));
    std::vector<TOrviTaskBizDefine *> others;
    view.GetOtherTasks(others, QStringLiteral("usertask2"));
    // The given task is left out of the three, which leaves usertask1 and usertask3 in that order.
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[1]->LinkItemId, QStringLiteral("usertask3"));
}

// The broadcasts the page sent so far.
std::size_t BroadcastCount(const TProxyWindow &ABrowser)
{
    // Passes zero as the wanted number, so no particular broadcast is expected and what has
    // arrived so far is counted.
    return Got(ABrowser, orviMsg::Broadcast, 0).size();
}

// The catalogues of the "updateCatalog" broadcasts after the AFrom first, in
// order; a save ends with the template and form updates, so there are at
// least two.
QStringList CatalogBroadcasts(const TProxyWindow &ABrowser, std::size_t AFrom)
{
    QStringList ids;
    // Asks for the AFrom earlier broadcasts plus the two that end each save. The subspan below
    // needs at least AFrom messages.
    const std::vector<TProxyMessage> messages = Got(ABrowser, orviMsg::Broadcast, AFrom + 2);
    for (const TProxyMessage &message : std::span(messages).subspan(AFrom)) {
        // The broadcast text is JSON in URL encoding, so it is decoded before parsing. Messages of
        // other types are passed over.
        const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text()));
        if (json->GetString("type") == u"updateCatalog")
            ids << json->GetString("catalogId");
    }
    return ids;
}

TEST_F(TProcessRuleViewTest, a_save_broadcasts_the_catalogue_update_for_the_old_and_the_new_catalogue)
{
    // A changed image or sequence concerns one catalogue, yet its old and new value are both
    // announced, which gives "12" twice. A move from 12 to 7 gives the old one first.
    const struct {
        const char *Name;
        std::function<void(TOrviProcessRuleDefine &)> Change;
        QStringList Catalogues;
    } cases[] = {
        {"another catalogue", [](TOrviProcessRuleDefine &ARule) { ARule.CatalogID = QStringLiteral("7"); }, {"12", "7"}},
        {"another image", [](TOrviProcessRuleDefine &ARule) { ARule.ImgIndex = 81; }, {"12", "12"}},
        {"another sequence", [](TOrviProcessRuleDefine &ARule) { ARule.Seq = 9; }, {"12", "12"}},
        {"the catalogue kept", [](TOrviProcessRuleDefine &) {}, {}},
    };
    for (const auto &check : cases) {
        SCOPED_TRACE(check.Name);
        TProcessRuleView &view = Open();
        // Taken after Open and before the save, so broadcasts of earlier cases are not counted.
        const std::size_t before = BroadcastCount(FBrowser);
        check.Change(*view.ProcessRuleDefine());
        // The rule was altered directly, which the view does not notice, so it is marked as
        // changed by hand.
        view.SetIsChanged(true);

        ASSERT_TRUE(view.Save()) << Shown().toStdString();

        EXPECT_EQ(CatalogBroadcasts(FBrowser, before), check.Catalogues);
        FServer.Reset();
    }
}

// The task view on a task of the demo rule.
class TProcessTaskViewTest : public TProcessRuleViewTest
{
protected:
    TProcessTaskView &ShowTask(const QString &AId = QStringLiteral("usertask1"))
    {
        // Keeps a view that is already open, so a test can call Open, prepare the task's
        // definition and then show it.
        if (!FView)
            Open();
        // Selecting the shape that is already selected might not reload the task view, so the
        // selection is cleared first.
        FView->Project().SetSelectShape(nullptr);
        FView->Project().SetSelectShape(Shape(AId));
        EXPECT_EQ(FView->ElementTitle().text(), QStringLiteral("任务"));
        // Showing a task must not raise a message; the check also means that the log has to be
        // empty when a test calls this.
        EXPECT_TRUE(FSpy.Shown.isEmpty()) << Shown().toStdString();
        return *FView->TaskView();
    }
    // Stands for typing into a cell: the text is set, then the change handler is called, as the
    // grid does not store the value by itself here.
    static void Type(TVornDataGrid &AGrid, int ACol, int ARow, const QString &AText)
    {
        AGrid.GetCells(ACol, ARow).SetAsString(AText);
        AGrid.OnCellValueChanged2(&AGrid, ACol, ARow);
    }
    QStringList Names(const TOrviNameValueItemManager &AList) const
    {
        QStringList names;
        for (int i = 0; i < AList.Count(); ++i)
            names << AList.Items(i).Name;
        return names;
    }
};

TEST_F(TProcessTaskViewTest, a_task_without_fill_in_areas_gains_one_and_the_view_shows_its_pages)
{
    TProcessTaskView &view = ShowTask();

    // The demo task has no fill-in area; showing it adds one, so later tests can use Items(0) at
    // once.
    EXPECT_EQ(Task(QStringLiteral("usertask1")).DataConfig().Count(), 1);
    EXPECT_EQ(view.TaskBizDefine(), &Task(QStringLiteral("usertask1")));
    EXPECT_TRUE(view.UseStartFormRadio().isChecked());
    EXPECT_FALSE(view.FieldDeleteButton().isEnabled());
    EXPECT_NE(view.AssigneeConfigView(), nullptr);
    QStringList pages;
    for (int i = 0; i < view.Pages().count(); ++i)
        pages << view.Pages().tabText(i);
    EXPECT_EQ(pages, (QStringList{"任务表单", "任务摘要", "任务类型", "执行人", "填写区域", "数据传递"}));
}

TEST_F(TProcessTaskViewTest, an_area_item_whose_field_left_the_template_is_removed)
{
    Open();
    TOrviFormDataConfigItem &area = Task(QStringLiteral("usertask1")).DataConfig().AddItem();
    // The flag matters: the item is removed because its field is unknown, not because it says
    // nothing.
    area.AddItem(QStringLiteral("不存在")).Editable = true;
    TProcessTaskView &view = ShowTask();
    ASSERT_TRUE(view.TaskTemplate());
    // Takes a caption from the template itself, so the test does not depend on a particular field
    // name.
    const QString field = (*view.TaskTemplate()->GetMasterTableMap()->begin())->Caption();
    area.AddItem(field).MustFill = true;

    // Goes to another task and back, so that the first one is loaded again with the item just
    // added.
    ShowTask(QStringLiteral("usertask2"));
    ShowTask();

    ASSERT_EQ(area.Count(), 1);
    EXPECT_EQ(area.Items(0).Field, field);
    TVornDataGrid &grid = view.AreaFieldGrid();
    // The bound on the row ends the search if the field is not shown, and the assertion after it
    // reports that. Cell texts are trimmed before comparing.
    int row = 1;
    while (row < grid.RowCount() && grid.GetCells(1, row).GetAsString().trimmed() != field)
        ++row;
    ASSERT_LT(row, grid.RowCount());
    EXPECT_TRUE(grid.GetCheckBoxCells(TProcessTaskView::FFieldMustFillCol, row).Checked());

    // Row 2 holds the same field. Ticking another flag must change its existing item and keep
    // MustFill, not start a second item.
    grid.GetCheckBoxCells(TProcessTaskView::FFieldEditCol, 2).SetChecked(true);
    grid.OnCellValueChanged2(&grid, TProcessTaskView::FFieldEditCol, 2);

    EXPECT_TRUE(area.Items(0).Editable);
    EXPECT_TRUE(area.Items(0).MustFill);
}

TEST_F(TProcessTaskViewTest, typing_a_binding_of_the_other_form_stores_it_and_tells_of_the_change)
{
    Open();
    TOrviTaskBizDefine &task = Task(QStringLiteral("usertask1"));
    task.FormConfig().IsUseStartEventForm = false;
    task.FormConfig().NewActionForm().FormTemplateName = QStringLiteral("销售订单");
    // A binding to a field the form does not have; showing the task drops it, so the count below
    // is 0.
    task.FormConfig().NewActionForm().FieldParamList().AddItem(QStringLiteral("不存在"), QStringLiteral("1"));
    TProcessTaskView &view = ShowTask();
    ASSERT_TRUE(view.TaskTemplate());
    EXPECT_TRUE(view.UseOtherFormRadio().isChecked());
    EXPECT_EQ(task.FormConfig().NewActionForm().FieldParamList().Count(), 0);
    ASSERT_GT(view.FieldGrid().RowCount(), 1);
    const QString field = view.FieldGrid().GetCells(1, 1).GetAsString();
    // Cleared after the task is shown, so the flag checked below can come only from the typing.
    FView->SetIsChanged(false);

    Type(view.FieldGrid(), 2, 1, QStringLiteral(" 流程变量.金额 "));

    TOrviFieldExpressList &items = task.FormConfig().NewActionForm().FieldParamList();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Items(0).Name, field);
    EXPECT_EQ(items.Items(0).Value, QStringLiteral("流程变量.金额"));
    EXPECT_TRUE(FView->GetIsChanged());

    // An empty expression deletes the binding instead of storing a blank one.
    Type(view.FieldGrid(), 2, 1, QString());

    EXPECT_EQ(items.Count(), 0);
}

TEST_F(TProcessTaskViewTest, replacing_the_other_form_asks_and_clears_the_formulas_and_areas)
{
    Open();
    TOrviTaskBizDefine &task = Task(QStringLiteral("usertask1"));
    task.FormConfig().IsUseStartEventForm = false;
    task.FormConfig().NewActionForm().FormTemplateName = QStringLiteral("销售订单");
    // Formulas, client formula and fill-in fields refer to the form that is about to be replaced,
    // so each gets a value here that must be gone afterwards.
    task.BizFormula().GetOnAfterCompleteEvent()->Add(std::make_unique<TOrviBizEditCodeBlock>());
    task.SetClientFormula(plat::TJsonNode::Object());
    TProcessTaskView &view = ShowTask();
    task.DataConfig().Items(0).AddItem(QStringLiteral("客户")).Editable = true;
    QStringList pickers;
    // Picks another template in the table picker and confirms. The window titles are collected to
    // prove that exactly one picker opened.
    FSpy.OnView = [&pickers](TApiView &AView) {
        if (auto *picker = dynamic_cast<TTableSelectView *>(&AView)) {
            pickers << AView.windowTitle();
            picker->LocateTemplateNode(QStringLiteral("客户档案"));
            AView.SetModalResult(mrOk);
        }
    };
    FSpy.Answers = {mrYes};

    view.ChooseOtherFormTemplate();

    EXPECT_TRUE(FSpy.Shown.contains(
        QStringLiteral("询问|替换表单模板,会影响到已配置的数据及流程的后续任务,确定替换吗?"))) << Shown().toStdString();
    EXPECT_EQ(pickers, QStringList{QStringLiteral("表单模板选择")});
    EXPECT_EQ(task.FormConfig().NewActionForm().FormTemplateName, QStringLiteral("客户档案"));
    EXPECT_FALSE(task.ClientFormula());
    EXPECT_EQ(task.BizFormula().GetOnAfterCompleteEvent()->Count(), 0);
    // One area remains, but empty, since a task keeps at least one for the view to show.
    ASSERT_EQ(task.DataConfig().Count(), 1);
    EXPECT_EQ(task.DataConfig().Items(0).Count(), 0);
    EXPECT_TRUE(FView->GetIsChanged());
}

TEST_F(TProcessTaskViewTest, the_client_formula_button_opens_the_task_editor_on_the_form_tree_alone)
{
    TProcessTaskView &view = ShowTask();
    ASSERT_TRUE(view.TaskTemplate());
    QStringList opened;
    // Expectations in here run only if the editor opens. The comparison of opened after the click
    // makes sure that it did.
    FSpy.OnView = [&opened](TApiView &AView) {
        auto *editor = dynamic_cast<TOrviTaskClientFormulaView *>(&AView);
        if (!editor)
            return;
        opened << AView.windowTitle();
        EXPECT_TRUE(editor->PageControl().isTabVisible(0));
        EXPECT_FALSE(editor->PageControl().isTabVisible(1));
        EXPECT_EQ(editor->PageControl().currentIndex(), 0);
        const TGxTree &tree = editor->FormEventTree().Tree();
        QStringList roots;
        for (int i = 0; i < tree.RootItemCount(); ++i)
            roots << tree.RootItems(i)->Caption();
        EXPECT_FALSE(roots.isEmpty());
        // 状态改变 must not be among the roots of the tree when the editor is opened for a task.
        EXPECT_FALSE(roots.contains(QStringLiteral("状态改变"))) << roots.join(u',').toStdString();
        // A cancelled editor must leave the rule unchanged, which the last check confirms.
        AView.SetModalResult(mrCancel);
    };
    FView->SetIsChanged(false);

    view.findChild<QPushButton *>(QStringLiteral("btnClientFormula"))->click();

    EXPECT_EQ(opened, QStringList{QStringLiteral("填表公式管理")}) << Shown().toStdString();
    EXPECT_FALSE(FView->GetIsChanged());
}

TEST_F(TProcessTaskViewTest, switching_forms_back_and_forth_restores_each_choice)
{
    TProcessTaskView &view = ShowTask();
    TOrviTaskBizDefine &task = Task(QStringLiteral("usertask1"));
    task.VariableManager().AddItem(QStringLiteral("start"), QStringLiteral("1"));

    // The first switch takes the present settings along, so "start" is also in the variables of
    // the other form. From then on each choice keeps its own variables, executors and areas.
    view.UseStartEventForm(false);
    task.VariableManager().AddItem(QStringLiteral("other"), QStringLiteral("2"));
    task.Assignee().ByAccount().Account = QStringLiteral("a9");
    task.DataConfig().AddItem();
    view.UseStartEventForm(true);

    // What was added under the other form must not show here: the variable "other", the account a9
    // and the second area stay with that choice.
    EXPECT_EQ(Names(task.VariableManager()), QStringList{"start"});
    EXPECT_EQ(task.Assignee().ByAccount().Account, QStringLiteral("a1"));
    EXPECT_EQ(task.DataConfig().Count(), 1);
    EXPECT_TRUE(task.FormConfig().IsUseStartEventForm);

    view.UseStartEventForm(false);

    // Switching again brings back what was entered for the other form, not a new copy of the start
    // form's settings.
    EXPECT_EQ(Names(task.VariableManager()), (QStringList{"start", "other"}));
    EXPECT_EQ(task.Assignee().ByAccount().Account, QStringLiteral("a9"));
    EXPECT_EQ(task.DataConfig().Count(), 2);
    EXPECT_TRUE(FView->GetIsChanged());
}

TEST_F(TProcessTaskViewTest, countersign_starts_with_ballot_and_zero_and_the_blank_end_condition_stores_nothing)
{
    TProcessTaskView &view = ShowTask();
    TOrviTaskBizDefine &task = Task(QStringLiteral("usertask1"));
    EXPECT_FALSE(view.ExecutePanel().Toggle().isVisibleTo(&view.ExecutePanel()));
    // Collapsed first, so that the expansion below is seen to come from SetJointly. The panel's
    // toggle is hidden until the task is a countersign.
    view.ExecutePanel().SetExpanded(false);
    EXPECT_EQ(view.OtherPanel().height(), 125);
    view.OtherPanel().Toggle().click();
    EXPECT_FALSE(view.OtherPanel().IsExpanded());
    EXPECT_LT(view.OtherPanel().height(), 40);
    EXPECT_FALSE(view.OtherPanel().Content().isVisibleTo(&view.OtherPanel()));

    view.SetJointly();

    EXPECT_TRUE(view.ExecutePanel().IsExpanded());
    EXPECT_EQ(view.ExecutePanel().height(), 126);
    EXPECT_TRUE(view.ExecutePanel().Toggle().isVisibleTo(&view.ExecutePanel()));

    // Asserted, because the static_cast that follows is valid only for this type.
    ASSERT_EQ(task.Assignee().ExecuteType(), tetJointly);
    auto &jointly = static_cast<TOrviTaskJointlyExecute &>(task.Assignee().Execute());
    EXPECT_EQ(jointly.EndCondition, lecBallot);
    EXPECT_EQ(jointly.Quantity, 0);
    EXPECT_TRUE(view.RoleGrid().isVisibleTo(&view.Pages()) || !view.isVisible());

    // The fraction is cut off and not rounded: 2.7 is stored as 2.
    view.QuantityEdit().setValue(2.7);
    EXPECT_EQ(jointly.Quantity, 2);
    // Entry 2 is the blank one. activated is sent by hand, as setCurrentIndex does not emit it,
    // and the stored lecBallot must stay.
    view.EndConditionCombo().setCurrentIndex(2);
    Q_EMIT view.EndConditionCombo().activated(2);

    EXPECT_EQ(jointly.EndCondition, lecBallot);
    ASSERT_TRUE(FView->Save()) << Shown().toStdString();
}

TEST_F(TProcessTaskViewTest, the_only_summary_row_typed_in_the_expression_gets_the_condition_true)
{
    TProcessTaskView &view = ShowTask();
    TOrviTaskBizDefine &task = Task(QStringLiteral("usertask1"));

    // The panel starts folded to its header of 28 pixels; the toggle opens it to 146 and shows the
    // grid.
    EXPECT_EQ(view.ConditionPanel().height(), 28);
    EXPECT_FALSE(view.SummaryGrid().isVisibleTo(&view.ConditionPanel()));
    view.ConditionToggle().click();
    EXPECT_EQ(view.ConditionPanel().height(), 146);
    EXPECT_TRUE(view.SummaryGrid().isVisibleTo(&view.ConditionPanel()));

    // Column 1 is the condition, column 2 the expression. As the only row it may have no condition
    // of its own, so "true" is filled in, both in the list and in the cell.
    Type(view.SummaryGrid(), 2, 1, QStringLiteral("本表单.订单编号"));

    ASSERT_EQ(task.SummaryExpression().GetCount(), 1);
    EXPECT_EQ(task.SummaryExpression().GetItem(0)->Condition, QStringLiteral("true"));
    EXPECT_EQ(task.SummaryExpression().GetItem(0)->Expression, QStringLiteral("本表单.订单编号"));
    EXPECT_EQ(view.SummaryGrid().GetCells(1, 1).GetAsString(), QStringLiteral("true"));
    EXPECT_GE(view.SummaryGrid().RowCount(), 7);

    Type(view.SummaryGrid(), 1, 1, QString());
    // The entry goes once both cells are empty, so no blank condition is left in the list.
    Type(view.SummaryGrid(), 2, 1, QString());

    EXPECT_EQ(task.SummaryExpression().GetCount(), 0);
}

TEST_F(TProcessTaskViewTest, deleting_condition_rows_asks_and_removes_the_entries_of_the_selected_rows)
{
    TProcessTaskView &view = ShowTask();
    const TOrviConditionExpressionList &summary = Task(QStringLiteral("usertask1")).SummaryExpression();
    view.ConditionToggle().click();
    for (int row = 1; row <= 3; ++row)
        Type(view.SummaryGrid(), 2, row, QStringLiteral("本表单.订单编号%1").arg(row));
    ASSERT_EQ(summary.GetCount(), 3);
    QAction *remove = nullptr;
    // The button is found by its caption, since the panel offers no accessor for it; the assertion
    // after the loop catches a changed caption.
    for (QAction *button : view.ConditionPanel().findChildren<QAction *>())
        if (button->text() == QStringLiteral("删除条件表达式"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    // Rows 1 and 2, each selected in both columns. Each row must cost one entry, so the third
    // expression is left.
    view.SummaryGrid().Selection().Select(QRect(QPoint(1, 1), QPoint(2, 2)), false);

    FSpy.Answers = {mrNo};
    remove->trigger();
    EXPECT_EQ(summary.GetCount(), 3);
    // The first answer has been used up by the refused deletion, so a new one is queued.
    FSpy.Answers = {mrYes};
    remove->trigger();

    EXPECT_EQ(FSpy.Shown.count(QStringLiteral("询问|是否要删除选中项?")), 2) << Shown().toStdString();
    ASSERT_EQ(summary.GetCount(), 1);
    EXPECT_EQ(summary.GetItem(0)->Expression, QStringLiteral("本表单.订单编号3"));
}

TEST_F(TProcessTaskViewTest, publishing_a_task_without_executor_shows_its_executor_page)
{
    TProcessTaskView &view = ShowTask(QStringLiteral("usertask2"));
    // Switches off the account rule of this task, which leaves it without an executor.
    Task(QStringLiteral("usertask2")).Assignee().ByAccount().Enabled = false;

    EXPECT_FALSE(FView->Publish());

    EXPECT_EQ(view.Pages().tabText(view.Pages().currentIndex()), QStringLiteral("执行人"));
    EXPECT_TRUE(FSpy.Shown.contains(QStringLiteral("警告|任务[财务审批]未选择执行人, 请检查!"))) << Shown().toStdString();
}

TEST_F(TProcessTaskViewTest, publishing_checks_the_executors_of_every_task_and_not_only_the_one_in_the_executor_view)
{
    TProcessTaskView &view = ShowTask(QStringLiteral("usertask1"));
    // Puts the view on a page other than 执行人 and on a task whose executor is fine, so both
    // switches below must come from the publish.
    view.Pages().setCurrentIndex(0);
    Task(QStringLiteral("usertask2")).Assignee().ByAccount().Enabled = false;

    EXPECT_FALSE(FView->Publish());

    // The check goes through the tasks of the rule and moves the selection to the one that fails,
    // which loads it into the task view.
    EXPECT_EQ(view.TaskBizDefine(), &Task(QStringLiteral("usertask2")));
    EXPECT_EQ(view.Pages().tabText(view.Pages().currentIndex()), QStringLiteral("执行人"));
    EXPECT_EQ(Selected()->GetBPMNId(), QStringLiteral("usertask2"));
    // Compared as a whole: the publish stops at the first finding and gives exactly one warning.
    EXPECT_EQ(FSpy.Shown, QStringList{QStringLiteral("警告|任务[财务审批]未选择执行人, 请检查!")});
}

} // namespace processruletest
