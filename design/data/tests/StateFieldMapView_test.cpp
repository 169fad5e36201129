/*
 * Drives the state-field dialog without a user. The modal hook hands each opened dialog to the
 * test's Act callback, which clicks, types and picks, and then returns the dialog's own result,
 * while other forms are recorded and answered with Yes. Execute works on the fixture's template
 * and tables, so once it returns a test can compare what was written back or left alone. Act has
 * to be assigned before Execute, because the hook runs inside that call.
 */
#include "StateFieldMapView.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviDataSpecHelper.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviProcessExecutorConfig.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace statefieldmapviewtest {

// Logs what the dialog asks of the assignee editor.
class TLoggingExecutorView : public IOrviProcessExecutorConfigView
{
public:
    // The log is kept by reference, so its entries outlive the view and the list must live at
    // least as long.
    explicit TLoggingExecutorView(QStringList &ALog) : FLog(ALog) {}

    void VisibleRelationConfig(bool AVisible) override { FLog << QStringLiteral("relation:%1").arg(AVisible); }
    void VisibleDepartmentSopeCol(bool AVisible) override { FLog << QStringLiteral("scope:%1").arg(AVisible); }
    void InitParam(const TOrviBizPageService &, IOrviProcessExecutorContext &AContext) override
    {
        // The reference cast throws when the context offers no role fields, which fails the test
        // at once. The pointer cast for the accounts below only logs 1 or 0.
        auto &roles = dynamic_cast<IOrviRoleFieldContext &>(AContext);
        FLog << QStringLiteral("context:") + roles.GetRoleNameField().Caption() + u'/' + roles.GetRoleObjIdFieldName();
        FLog << QStringLiteral("accounts:%1").arg(dynamic_cast<IOrviAccountFieldContext *>(&AContext) != nullptr);
    }
    void InitActiveViewProc(std::function<void()>) override {}
    void InitTaskTemplate(TOrviUserTemplate *ATemplate) override { FLog << QStringLiteral("template:") + ATemplate->GetName(); }
    void UpdateExecutorConfig(TOrviProcessExecutorConfig *AConfig) override
    {
        FLog << (AConfig ? QStringLiteral("config") : QStringLiteral("no config"));
    }
    void UpdateView() override { FLog << QStringLiteral("update"); }
    void SetOnChanged(std::function<void()>) override {}
    bool CheckSave() override { return true; }
    int GetDefHeight() const override { return 0; }

private:
    QStringList &FLog;
};

class TStateFieldMapViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IOrviProcessExecutorConfigView::SetMaker([this](QWidget &) {
            return std::make_unique<TLoggingExecutorView>(ActorLog);
        });
        // The dialog is not executed here: Act runs on it synchronously and has to leave a modal
        // result, by a button or by SetModalResult.
        SetShowModalForm([this](QDialog &AForm) {
            if (auto *view = dynamic_cast<TStateFieldMapView *>(&AForm)) {
                Act(*view);
                return view->GetModalResult();
            }
            // A form that is not a TMessageForm is still logged, with nothing after the bar, so an
            // unexpected dialog shows up in Shown.
            const auto *message = dynamic_cast<TMessageForm *>(&AForm);
            Shown << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
            return int(mrYes);
        });
        std::unique_ptr<TOrviFieldMap> name = Roles.CreateDataField();
        name->SetName(QStringLiteral("name"));
        name->SetCaption(QStringLiteral("角色名"));
        Roles.Add(std::move(name));
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they are emptied before it is destroyed.
        SetShowModalForm({});
        IOrviProcessExecutorConfigView::SetMaker({});
    }

    TOrviTableMap &Master() const { return *Template->GetMasterTableMap(); }
    // Passes the fixture's own master table rather than a copy, so Master() shows what OK stores
    // and what a cancel leaves.
    bool Execute() { return TStateFieldMapView::Execute(TOrviBizPageService(), Template.get(), &Roles, &Master(), &Helper); }

    static TVornDataGrid &Grid(TStateFieldMapView &AView)
    {
        return *AView.findChild<TVornDataGrid *>(QStringLiteral("gridStateField"));
    }
    static int Col(TStateFieldMapView &AView, const char *AName)
    {
        return Grid(AView).ColumnByName(QString::fromLatin1(AName)).ColIndex();
    }
    static void Type(TStateFieldMapView &AView, const char *AColumn, int ARow, const QString &AText)
    {
        Grid(AView).GetCells(Col(AView, AColumn), ARow).SetAsString(AText);
    }
    static void Click(TStateFieldMapView &AView, const char *AButton)
    {
        AView.findChild<QAbstractButton *>(QString::fromLatin1(AButton))->click();
    }
    static void Choose(TStateFieldMapView &AView, const char *ACombo, int AIndex)
    {
        QComboBox &combo = *AView.findChild<QComboBox *>(QString::fromLatin1(ACombo));
        combo.setCurrentIndex(AIndex);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted by hand.
        Q_EMIT combo.activated(AIndex);
    }
    static bool Shows(TStateFieldMapView &AView, const char *APanel)
    {
        // Asks whether the panel would be visible if the dialog were; isVisible() would be false
        // for every panel of a dialog that is not shown.
        return AView.findChild<QWidget *>(QString::fromLatin1(APanel))->isVisibleTo(&AView);
    }
    static void AddStateFields(TStateFieldMapView &AView, const QStringList &ACaptions)
    {
        for (const QString &caption : ACaptions) {
            Click(AView, "btnAddField");
            // The new field is expected on the last row. With the header at 0 and 状态 at 1, the
            // first added caption goes to row 2.
            Type(AView, "FieldCaption", Grid(AView).RowCount() - 1, caption);
        }
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviTableMap Roles;
    TOrviDataSpecHelper Helper;
    // A test that sets no Act of its own cancels the dialog.
    std::function<void(TStateFieldMapView &)> Act = [](TStateFieldMapView &AView) { AView.SetModalResult(mrCancel); };
    QStringList Shown;
    QStringList ActorLog;
};

} // namespace statefieldmapviewtest

using namespace statefieldmapviewtest;

TEST_F(TStateFieldMapViewTest, adding_makes_a_boolean_state_field_that_ok_writes_back_named)
{
    int rowsBefore = 0;
    Act = [&](TStateFieldMapView &AView) {
        rowsBefore = Grid(AView).RowCount();
        AddStateFields(AView, {QStringLiteral("审核")});
        Type(AView, "DoCaption", 2, QStringLiteral("审核通过"));
        Click(AView, "btnOK");
    };

    EXPECT_TRUE(Execute());

    // The template's own state field 状态.
    EXPECT_EQ(rowsBefore, 2);
    EXPECT_EQ(Shown, QStringList());
    const TOrviFieldMap *field = Master().FindFieldMapByCaption(QStringLiteral("审核"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetFieldKind(), lfkState);
    EXPECT_EQ(field->FieldType(), lftBoolean);
    // Only captions were typed, so a name that is not empty was given by the dialog.
    EXPECT_FALSE(field->Name().isEmpty());
    EXPECT_EQ(static_cast<const TOrviStateFieldMap *>(field)->DoCaption, QStringLiteral("审核通过"));
}

TEST_F(TStateFieldMapViewTest, repeated_and_data_field_captions_are_refused_ignoring_case)
{
    // Rows in the hints count from the header at 0: 状态 is row 1 and the added captions are rows 2
    // and 3. For a pair differing in case, the hint quotes the later spelling.
    const struct
    {
        QStringList Captions;
        QString Hint;
    } cases[] = {
        {{"审核", "审核"}, "提示|显示名:审核，在第2行与3行存在重复!"},
        {{"Audit", "audit"}, "提示|显示名:audit，在第2行与3行存在重复!"},
        {{"状态"}, "提示|显示名:状态，在第1行与2行存在重复!"},
        {{"金额合计"}, "提示|显示名:金额合计，在基本信息中已经存在!"},
        {{"订单明细"}, "提示|数据项显示名称[订单明细]与明细表重名，请检查！"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Captions.join(u',').toStdString());
        // All cases share one fixture, so messages of the case before must go.
        Shown.clear();
        // Starts at -1, so the expected 0 proves both that Act ran and that the refused OK left no
        // result.
        int resultAfterOk = -1;
        Act = [&](TStateFieldMapView &AView) {
            AddStateFields(AView, test.Captions);
            Click(AView, "btnOK");
            resultAfterOk = AView.GetModalResult();
            // The refused OK leaves the dialog without a result, so the test ends it itself.
            AView.SetModalResult(mrCancel);
        };

        EXPECT_FALSE(Execute());

        EXPECT_EQ(resultAfterOk, 0);
        EXPECT_EQ(Shown, QStringList{test.Hint});
    }
}

TEST_F(TStateFieldMapViewTest, a_workflow_trigger_shows_its_point_and_the_assignees_after_the_start)
{
    bool pointShown = false;
    bool actorShown = true;
    int point = -1;
    bool actorAfterStart = true;
    Act = [&](TStateFieldMapView &AView) {
        AddStateFields(AView, {QStringLiteral("审核")});
        EXPECT_FALSE(Shows(AView, "pnlExecutionPoint"));
        Choose(AView, "cbbTriggerType", lttByWorkflowTask);
        pointShown = Shows(AView, "pnlExecutionPoint");
        actorShown = Shows(AView, "pnlTaskActor");
        // Read before any point is chosen, so this is the default the dialog offers.
        point = AView.findChild<QComboBox *>(QStringLiteral("cbbExecutionPoint"))->currentIndex();
        Choose(AView, "cbbExecutionPoint", tepAtProcessStart);
        actorAfterStart = Shows(AView, "pnlTaskActor");
        AView.SetModalResult(mrCancel);
    };

    Execute();

    EXPECT_TRUE(pointShown);
    EXPECT_TRUE(actorShown);
    EXPECT_EQ(point, tepAtProcessFinish);
    EXPECT_FALSE(actorAfterStart);
    // Once for 状态 when the dialog opens, once for the new field; made once.
    EXPECT_EQ(ActorLog, (QStringList{"relation:0", "scope:0", "context:角色名/orviId", "accounts:1", "template:销售订单",
                                     "config", "update", "template:销售订单", "config", "update"}));
}

TEST_F(TStateFieldMapViewTest, cancelling_leaves_the_callers_table_as_it_was)
{
    // Comparing the whole table as JSON also catches changes to fields the test does not touch.
    const QString before = Master().SaveToJson(true, true, true)->AsJson();
    Act = [](TStateFieldMapView &AView) {
        AddStateFields(AView, {QStringLiteral("审核"), QStringLiteral("作废")});
        Choose(AView, "cbbTriggerType", lttByWorkflowTask);
        Click(AView, "btnCancel");
    };

    EXPECT_FALSE(Execute());

    EXPECT_EQ(Master().SaveToJson(true, true, true)->AsJson(), before);
}

TEST_F(TStateFieldMapViewTest, deleting_asks_and_moving_swaps_the_state_fields)
{
    QStringList order;
    Act = [&](TStateFieldMapView &AView) {
        AddStateFields(AView, {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        // The move acts on the field added last: rows 2 to 4 go from 甲, 乙, 丙 to 甲, 丙, 乙.
        Click(AView, "btnMoveUp");
        // Row 2 holds 甲 after the move, so deleting it leaves 丙, 乙.
        Grid(AView).SelectRange(QRect(Col(AView, "FieldCaption"), 2, 1, 1));
        Click(AView, "btnDelField");
        for (int row = 2; row < Grid(AView).RowCount(); ++row)
            order << Grid(AView).GetCells(Col(AView, "FieldCaption"), row).GetAsString();
        Click(AView, "btnOK");
    };

    EXPECT_TRUE(Execute());

    EXPECT_EQ(order, (QStringList{"丙", "乙"}));
    // One message in all: deleting asks, moving does not.
    EXPECT_EQ(Shown, QStringList{QStringLiteral("询问|是否要删除选中数据项?")});
    EXPECT_FALSE(Master().FindFieldMapByCaption(QStringLiteral("甲")));
}
