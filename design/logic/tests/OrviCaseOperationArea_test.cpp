#include "OrviCaseOperationArea.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviAlignSortController.h"
#include "OrviCodeFunction.h"
#include "OrviCollapsePanel.h"
#include "OrviUpdateController.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace caseoperationtest {

using namespace logicdesigntest;

// The operation area of a case whose destination is the fixture 销售订单
// (root process) or its 订单明细 (detail process), its panels stacked as
// the editor stacks them. The expression editor is the test's.
class TOrviCaseOperationAreaTest : public TLogicDesignFixture
{
protected:
    TOrviCaseOperationAreaTest()
    {
        FHost.resize(800, 600);
        FSorter = TOrviAlignSortController::CreateIn(FHost);
        FArea = std::make_unique<TOrviCaseOperationArea>(FSorter->Container(), FUpdate);
        FSorter->Add(FArea->OperationPanel(), QMargins(0, 10, 0, 0));
        FSorter->Add(FArea->SetValuePanel(), QMargins(0, 10, 0, 0));
        FSorter->Add(FArea->ConditionPanel());
        FArea->SetSortController(FSorter.get());
        FArea->OnGetExpressView = [this] { return &FExpressView; };
        QObject::connect(FArea.get(), &TOrviCaseOperationArea::CaseChanged, [this] { ++FChanged; });
        FHost.show();
        SwitchTo(true);
    }
    void SwitchTo(bool IsRoot)
    {
        IOrviBizClass *table =
            IsRoot ? Template->GetMasterBizClass() : Template->FindDetailTableByCaption(QStringLiteral("订单明细"));
        FArea->SwitchProcess(Template.get(), table,
                             IsRoot ? QStringLiteral("销售订单") : QStringLiteral("销售订单.订单明细"), IsRoot);
    }
    template <class TFunc>
    void Load(const QString &AParams)
    {
        TFunc func;
        func.ReadFromJson(Json(QStringLiteral(R"({"functionName":"%1","functionParam":%2})")
                                   .arg(TFunc::FuncName(), AParams)));
        FArea->LoadFunction(&func);
        FChanged = 0;
    }
    QComboBox &Operations() const { return Control<QComboBox>("cbbOperation"); }
    void Choose(const QString &AOperation) const
    {
        Operations().setCurrentIndex(Operations().findText(AOperation));
    }
    TGxCustomDataGrid &Grid(const char *AName) const { return Control<TGxCustomDataGrid>(AName); }
    QString Cell(const char *AGrid, int ACol, int ARow) const { return Grid(AGrid).GetCells(ACol, ARow).GetText(); }
    // Column ACol of the data rows.
    QStringList Column(const char *AGrid, int ACol) const
    {
        QStringList result;
        for (int row = 1; row < Grid(AGrid).RowCount(); ++row)
            result << Cell(AGrid, ACol, row);
        return result;
    }
    QString SavedFunc() const
    {
        const std::unique_ptr<TOrviCodeFunction> func = FArea->ExecuteFunc(QString());
        return func ? func->SaveToJson()->AsJson() : QString();
    }
    template <class T>
    T &Control(const char *AName) const
    {
        T *found = FHost.findChild<T *>(QString::fromLatin1(AName));
        if (!found)
            throw std::runtime_error(std::string("no control ") + AName);
        return *found;
    }
    void Click(const char *AButton) const { Control<QAbstractButton>(AButton).click(); }
    // The editor confirms AText through its own OK, as the designer does in quick mode.
    void ConfirmInEditor(const QString &AText)
    {
        OnExpressView = [AText](TExpressView &AView) {
            AView.SetExpressStr(AText);
            for (QAbstractButton *button : AView.findChildren<QAbstractButton *>())
                if (button->text() == u"确定") {
                    button->click();
                    return;
                }
        };
    }

    QWidget FHost;
    TOrviUpdateController FUpdate;
    TExpressView FExpressView;
    std::unique_ptr<TOrviAlignSortController> FSorter;
    std::unique_ptr<TOrviCaseOperationArea> FArea;
    int FChanged = 0;
};


QString AssignmentsJson(const QStringList &AProps)
{
    QStringList items;
    for (const QString &prop : AProps)
        items << QStringLiteral(R"({"destProp":"%1","onlyExecuteWhenInsert":false,"expressionList":[{"condition":"true","expression":"'%1'"}]})")
                     .arg(prop);
    return QStringLiteral("[%1]").arg(items.join(u','));
}

TEST_F(TOrviCaseOperationAreaTest, the_root_process_offers_form_operations_and_a_detail_process_record_operations)
{
    const QStringList shared{"报错", "启动动态流程", "启动业务流程", "中止流程", "删除流程(但不删除表单)"};
    const auto items = [this] {
        QStringList result;
        for (int i = 0; i < Operations().count(); ++i)
            result << Operations().itemText(i);
        return result;
    };

    EXPECT_EQ(items(), (QStringList{"", "新建表单", "更新表单", "删除表单"} + shared +
                        QStringList{"删除流程(和所有关联表单)"}));
    SwitchTo(false);
    EXPECT_EQ(items(), (QStringList{"", "插入记录", "更新记录", "删除记录"} + shared));
}

TEST_F(TOrviCaseOperationAreaTest, update_to_insert_copies_the_assignments_once)
{
    Load<TOrviModifyObjFunc>(QStringLiteral(R"({"destMatch":"a=1","setValue":%1,"version":2})")
                                 .arg(AssignmentsJson({"销售订单.客户"})));
    ASSERT_EQ(Operations().currentText(), "更新表单");

    Choose(QStringLiteral("新建表单"));

    EXPECT_EQ(FArea->InsertFunc().CreatePropManager().Count(), 1);
    EXPECT_EQ(Cell("gridSetValue", 1, 1), "销售订单.客户");
    EXPECT_EQ(Cell("gridSetValue", 3, 1), "'销售订单.客户'");
    EXPECT_EQ(FChanged, 1);
    FArea->InsertFunc().CreatePropManager().AddExpress()->DestProp = QStringLiteral("销售订单.联系人");
    Choose(QStringLiteral("更新表单"));
    EXPECT_EQ(FArea->ModifyFunc().ModifyPropManager().Count(), 1);
    Choose(QStringLiteral("新建表单"));
    EXPECT_EQ(FArea->InsertFunc().CreatePropManager().Count(), 2);
}

TEST_F(TOrviCaseOperationAreaTest, assigned_properties_stand_on_top_in_assignment_order)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":%1,"version":2})")
                                 .arg(AssignmentsJson({"销售订单.金额合计", "销售订单.客户"})));

    EXPECT_EQ(Column("gridSetValue", 1),
              QStringList({"销售订单.金额合计", "销售订单.客户", "销售订单.订单编号", "销售订单.联系人", "销售订单.下单日期",
                           "销售订单.状态"}));
    EXPECT_EQ(Column("gridSetValue", 2), QStringList({"=", "=", "=", "=", "=", "="}));
    EXPECT_EQ(Column("gridSetValue", 3).mid(0, 3), QStringList({"'销售订单.金额合计'", "'销售订单.客户'", ""}));
    EXPECT_TRUE(Control<QWidget>("pnlLostSetValue").isHidden());
    EXPECT_TRUE(Control<QWidget>("pnlMatch").isHidden());
    EXPECT_EQ(FArea->OperationPanel().height(), 86);
    EXPECT_EQ(Grid("gridSetValue").CurRow(), 1);
    EXPECT_EQ(Cell("gridCE", 3, 1), "'销售订单.金额合计'");
}

TEST_F(TOrviCaseOperationAreaTest, an_assignment_of_a_vanished_field_is_lost_until_rebound_to_a_free_property)
{
    Load<TOrviModifyObjFunc>(QStringLiteral(R"({"destMatch":"","setValue":%1,"version":2})")
                                 .arg(AssignmentsJson({"销售订单.客户", "销售订单.旧字段"})));
    QWidget &lost = Control<QWidget>("pnlLostSetValue");
    ASSERT_FALSE(lost.isHidden());
    EXPECT_EQ(lost.height(), 18 + 45);
    EXPECT_EQ(Column("gridLostSetValue", 1), QStringList{"销售订单.旧字段"});
    EXPECT_EQ(Cell("gridLostSetValue", 4, 1), "'销售订单.旧字段'");

    Grid("gridLostSetValue").GetCells(2, 1).SetText(QStringLiteral("销售订单.联系人"));
    QCoreApplication::processEvents();

    EXPECT_TRUE(lost.isHidden());
    EXPECT_EQ(Column("gridSetValue", 1).mid(0, 2), QStringList({"销售订单.客户", "销售订单.联系人"}));
    EXPECT_EQ(Cell("gridSetValue", 3, 2), "'销售订单.旧字段'");
    EXPECT_GE(FChanged, 1);
}

TEST_F(TOrviCaseOperationAreaTest, a_condition_typed_for_an_unassigned_property_creates_its_assignment)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":[],"version":2})"));
    Grid("gridSetValue").SetCurRow(3);

    Grid("gridCE").GetCells(1, 1).SetText(QStringLiteral("a>1"));

    TOrviObjExpressionManager &list = FArea->InsertFunc().CreatePropManager();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First()->DestProp, "销售订单.联系人");
    ASSERT_EQ(list.First()->Count(), 1);
    EXPECT_EQ(list.First()->First()->Condition, "a>1");
    EXPECT_EQ(Grid("gridCE").RowCount(), 3);
    EXPECT_EQ(FChanged, 1);
}

TEST_F(TOrviCaseOperationAreaTest, deleting_the_last_pair_removes_an_assignment_but_keeps_a_workflow_row)
{
    Load<TOrviInsertObjFunc>(
        QStringLiteral(R"({"setValue":%1,"version":2})").arg(AssignmentsJson({"销售订单.客户"})));
    Grid("gridCE").SetCurRow(1);

    Click("btnDelCE");

    EXPECT_EQ(FArea->InsertFunc().CreatePropManager().Count(), 0);
    EXPECT_EQ(Cell("gridSetValue", 3, 1), "");
    EXPECT_EQ(Grid("gridCE").RowCount(), 2);

    FArea->LoadFunction(nullptr);
    Choose(QStringLiteral("启动动态流程"));
    EXPECT_EQ(Column("gridWorkflowConfig", 1), QStringList({"执行类型", "执行人", "抄送人"}));
    EXPECT_EQ(Cell("gridWorkflowConfig", 3, 1), "审批");
    EXPECT_EQ(Cell("gridCE", 1, 1), "true");
    Grid("gridCE").SetCurRow(1);
    Click("btnDelCE");
    EXPECT_EQ(FArea->StartWorkflowFunc().WorkflowPropManager().Count(), 3);
    EXPECT_EQ(FArea->StartWorkflowFunc().WorkflowPropManager().ActionType().Count(), 0);
    EXPECT_EQ(Cell("gridWorkflowConfig", 1, 1), "执行类型");
}

TEST_F(TOrviCaseOperationAreaTest, a_new_workflow_holds_the_default_action_type)
{
    Choose(QStringLiteral("启动动态流程"));

    EXPECT_EQ(Cell("gridWorkflowConfig", 3, 1), "审批");
    EXPECT_EQ(FArea->SetValuePanel().Title().text(), "工作流设置");
    EXPECT_TRUE(Control<QWidget>("btnSetValueUp").isHidden());
    EXPECT_EQ(Control<QPlainTextEdit>("mmoMatch").height(), 60);
    EXPECT_EQ(Control<QWidget>("pnlMatch").height(), 60 + 28);
    EXPECT_EQ(FArea->OperationPanel().height(), 60 + 28 + 85);
}

TEST_F(TOrviCaseOperationAreaTest, starting_a_business_process_shows_the_single_process_template_row)
{
    Choose(QStringLiteral("启动业务流程"));

    EXPECT_EQ(Column("gridSetValue", 1), QStringList{"流程模板名称"});
    EXPECT_EQ(FArea->SetValuePanel().Title().text(), "赋值");
}

TEST_F(TOrviCaseOperationAreaTest, the_match_condition_is_stored_trimmed_and_the_update_flag_shows_its_column)
{
    Choose(QStringLiteral("更新表单"));
    ExpressAnswer = QStringLiteral("  a = 1 ");

    Click("btnEditMatch");
    Control<QCheckBox>("chkInsertWhenNotExist").click();

    EXPECT_EQ(FArea->ModifyFunc().DestMatch, "a = 1");
    EXPECT_TRUE(FArea->ModifyFunc().IsInsertWhenNotExist);
    EXPECT_TRUE(Grid("gridSetValue").GetColVisible(4));
    EXPECT_EQ(Control<QPlainTextEdit>("mmoMatch").height(), 31);
    EXPECT_EQ(FExpressView.windowTitle(), "匹配条件表达式");
    EXPECT_GE(FChanged, 2);
}

TEST_F(TOrviCaseOperationAreaTest, the_match_panel_spans_the_operation_panel_when_the_stack_re_widths_it)
{
    Choose(QStringLiteral("更新表单"));

    FHost.resize(1100, 600);
    QCoreApplication::processEvents();

    QWidget &operation = FArea->OperationPanel();
    EXPECT_EQ(operation.width(), FSorter->Container().viewport()->width() - 56);
    EXPECT_EQ(Control<QWidget>("pnlMatch").geometry(), QRect(0, 84, operation.width(), Control<QWidget>("pnlMatch").height()));
}

TEST_F(TOrviCaseOperationAreaTest, a_report_with_a_condition_and_no_message_asks_before_it_is_stored)
{
    Choose(QStringLiteral("报错"));
    Spy.Answers = {mrNo};

    EXPECT_FALSE(FArea->CheckSave(QStringLiteral("a>1")));

    EXPECT_EQ(Spy.Shown, QStringList{"询问|报错信息为空，请检查! 是否继续操作?"});
    EXPECT_TRUE(FArea->CheckSave(QString()));
    EXPECT_EQ(SavedFunc(), "");
    EXPECT_EQ(FArea->SetValuePanel().isHidden(), true);
}

TEST_F(TOrviCaseOperationAreaTest, an_expression_confirmed_for_an_unassigned_property_creates_its_assignment)
{
    Choose(QStringLiteral("新建表单"));
    Grid("gridSetValue").SetCurRow(2);
    ConfirmInEditor(QStringLiteral("'甲'"));

    Click("btnEditSetValue");

    TOrviObjExpressionManager &list = FArea->InsertFunc().CreatePropManager();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First()->DestProp, "销售订单.客户");
    EXPECT_EQ(list.First()->Expression(), "'甲'");
    EXPECT_EQ(Cell("gridSetValue", 1, 1), "销售订单.客户");
    EXPECT_EQ(Grid("gridSetValue").CurRow(), 1);
    EXPECT_EQ(FExpressView.windowTitle(), "[销售订单.客户]表达式");
}

TEST_F(TOrviCaseOperationAreaTest, a_renamed_source_variable_is_rewritten_in_the_operation)
{
    Load<TOrviModifyObjFunc>(QStringLiteral(R"({"destMatch":"客户.编号 = 1","setValue":[{"destProp":"销售订单.客户",)"
                                            R"("expressionList":[{"condition":"客户.x>1","expression":"客户.名称"}]}],"version":2})"));

    FArea->ReplaceObjName(QStringLiteral("客户"), QStringLiteral("买方"));

    EXPECT_EQ(FArea->ModifyFunc().DestMatch, "买方.编号 = 1");
    EXPECT_EQ(Cell("gridSetValue", 3, 1), "买方.名称");
    EXPECT_EQ(Cell("gridCE", 1, 1), "买方.x>1");
    EXPECT_EQ(Control<QPlainTextEdit>("mmoMatch").toPlainText(), "买方.编号 = 1");
}

TEST_F(TOrviCaseOperationAreaTest, assignments_move_and_delete_in_list_order)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":%1,"version":2})")
                                 .arg(AssignmentsJson({"销售订单.客户", "销售订单.联系人"})));
    Grid("gridSetValue").SetCurRow(1);

    Click("btnSetValueDown");

    TOrviObjExpressionManager &list = FArea->InsertFunc().CreatePropManager();
    EXPECT_EQ(list.First()->DestProp, "销售订单.联系人");
    EXPECT_EQ(Column("gridSetValue", 1).mid(0, 2), QStringList({"销售订单.联系人", "销售订单.客户"}));
    EXPECT_EQ(Grid("gridSetValue").CurRow(), 2);
    Grid("gridSetValue").SetCurRow(1);
    Click("btnDelSetValue");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Column("gridSetValue", 1).first(), "销售订单.客户");
    EXPECT_EQ(Column("gridSetValue", 1).last(), "销售订单.联系人");
    EXPECT_EQ(FChanged, 2);
}

TEST_F(TOrviCaseOperationAreaTest, conditions_move_within_their_assignment_and_empty_rows_can_be_inserted)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":[{"destProp":"销售订单.客户","expressionList":[)"
                                            R"({"condition":"a","expression":"1"},{"condition":"b","expression":"2"}]}],"version":2})"));
    ASSERT_TRUE(FArea->ConditionPanel().IsExpanded());
    Grid("gridCE").SetCurRow(2);

    Click("btnCEUp");

    TOrviPropExpression &expression = *FArea->InsertFunc().CreatePropManager().First();
    EXPECT_EQ(expression.First()->Condition, "b");
    EXPECT_EQ(Cell("gridSetValue", 3, 1), "2");
    EXPECT_EQ(Grid("gridCE").CurRow(), 1);
    Click("btnInsertDown");
    EXPECT_EQ(Column("gridCE", 1), QStringList({"b", "", "a", ""}));
    EXPECT_EQ(expression.Count(), 2);
    EXPECT_EQ(FChanged, 1);
}

TEST_F(TOrviCaseOperationAreaTest, deleting_a_lost_assignment_removes_it_from_the_operation)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":%1,"version":2})").arg(AssignmentsJson({"销售订单.旧字段"})));
    Grid("gridLostSetValue").SetCurRow(1);

    Click("btnDelLostSetValue");
    QCoreApplication::processEvents();

    EXPECT_EQ(FArea->InsertFunc().CreatePropManager().Count(), 0);
    EXPECT_TRUE(Control<QWidget>("pnlLostSetValue").isHidden());
    EXPECT_GE(FChanged, 1);
}

TEST_F(TOrviCaseOperationAreaTest, the_panels_collapse_to_26_and_expand_to_their_content_and_30)
{
    TOrviCollapsePanel &panel = FArea->ConditionPanel();
    ASSERT_FALSE(panel.IsExpanded());
    EXPECT_EQ(panel.height(), 26);
    EXPECT_EQ(panel.Toggle().toolTip(), "展开");

    panel.Toggle().click();

    EXPECT_EQ(panel.height(), panel.Content()->height() + 30);
    EXPECT_EQ(panel.Content()->geometry().topLeft(), QPoint(1, 26));
    EXPECT_EQ(panel.Content()->width(), panel.width() - 2);
    EXPECT_EQ(panel.Toggle().toolTip(), "收拢");
}

TEST_F(TOrviCaseOperationAreaTest, the_process_template_name_is_edited_through_its_cell_button)
{
    Choose(QStringLiteral("启动业务流程"));
    ConfirmInEditor(QStringLiteral("'请假流程'"));

    Click("btnEditSetValue");
    EXPECT_EQ(FArea->StartProcessFunc().PropExpressionManager().First()->Expression(), "");
    Grid("gridSetValue").OnCellButtonClick(&Grid("gridSetValue"), 3, 1);

    EXPECT_EQ(FArea->StartProcessFunc().PropExpressionManager().First()->Expression(), "'请假流程'");
    EXPECT_TRUE(SavedFunc().contains(QStringLiteral("processTemplateName"))) << SavedFunc().toStdString();
    EXPECT_TRUE(SavedFunc().contains(QStringLiteral("'请假流程'")));
}

TEST_F(TOrviCaseOperationAreaTest, the_wheel_over_the_operation_list_chooses_nothing)
{
    Choose(QStringLiteral("报错"));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);

    QCoreApplication::sendEvent(&Operations(), &wheel);

    EXPECT_EQ(Operations().currentText(), "报错");
}

TEST_F(TOrviCaseOperationAreaTest, without_an_operation_nothing_is_assigned_and_nothing_is_stored)
{
    Load<TOrviInsertObjFunc>(QStringLiteral(R"({"setValue":%1,"version":2})").arg(AssignmentsJson({"销售订单.客户"})));
    Choose(QString());

    Grid("gridCE").GetCells(1, 1).SetText(QStringLiteral("a>1"));
    Grid("gridSetValue").OnCellButtonClick(&Grid("gridSetValue"), 3, 1);

    EXPECT_TRUE(FArea->SetValuePanel().isHidden());
    EXPECT_TRUE(FArea->ConditionPanel().isHidden());
    EXPECT_EQ(FArea->SelectedFunction(), nullptr);
    EXPECT_EQ(SavedFunc(), "");
    EXPECT_EQ(FArea->InsertFunc().CreatePropManager().Count(), 1);
}

} // namespace caseoperationtest
