#include "OrviFillerUserForm.h"

#include "../../../model/bizdata/tests/BizObjectFixture.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "LogicRegistration.h"
#include "OrviBizCell.h"
#include "OrviBizView.h"
#include "OrviCtrlFormLayoutIntf.h"
#include "OrviDataRow.h"
#include "OrviDataSrcDefine.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFitlerInfo.h"
#include "JsonNode.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviParamBindManager.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviTableMap.h"
#include "OrviUserFormParamBizCellFinder.h"
#include "OrviUserTemplate.h"
#include "OrviValueChangedEventArgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviFillerUserForm_test {

using OrviFillerUserForm::IOrviFormulaLisenter;
using OrviFillerUserForm::TOrviUserFormFiller;

// A group item reduced to the record it stands for, which is what the filler needs to delete that
// record.
class TRecordingItem : public IOrviCtrlDetailGroupItem
{
public:
    explicit TRecordingItem(TOrviBizObject *ABizObject) : FBizObject(ABizObject) {}
    TOrviBizObject *BizObject() const override { return FBizObject; }

private:
    TOrviBizObject *FBizObject;
};

// A detail group that logs what it is asked, prefixed with its set's caption.
class TRecordingGroup : public IOrviCtrlDetailGroup
{
public:
    // The log belongs to the layout and is shared by its groups, so calls to the layout and to its
    // groups stand in one list in their true order.
    TRecordingGroup(TOrviBizObjectSet &ASet, QStringList &ALog) : FSet(ASet), FLog(ALog) {}

    TOrviBizObjectSet *BizObjectSet() const override { return &FSet; }
    void UpdateValue() override { Log(QStringLiteral("UpdateValue")); }
    // A record is visible unless a test has put it in Hidden.
    bool IsVisible(TOrviBizObject *AObject) override { return !Hidden.contains(AObject); }
    void Clear() override { Log(QStringLiteral("Clear")); }
    void BeginUpdate() override { Log(QStringLiteral("BeginUpdate")); }
    void EndUpdate() override { Log(QStringLiteral("EndUpdate")); }

    std::set<TOrviBizObject *> Hidden;

private:
    // The set's caption in front tells the groups apart: the detail group writes its caption, a
    // colon and then the call's name.
    void Log(const QString &AWhat) { FLog << FSet.GetBizClassCaption() + u':' + AWhat; }

    TOrviBizObjectSet &FSet;
    QStringList &FLog;
};

// One group per detail set; every call is logged.
class TRecordingLayout : public IOrviCtrlFormLayout
{
public:
    QStringList Log;
    TOrviBizCell *LocatedCell = nullptr;

    // Rebuilds the groups, so group pointers taken before an Init are no longer valid after it.
    // The order of the sets is kept, which makes group 0 the detail set and group 1 the plan set
    // in this fixture.
    void Init(TOrviFormBizObjectSetList &AList) override
    {
        Log << QStringLiteral("Init");
        FGroups.clear();
        for (int i = 0; i < AList.Count(); ++i)
            if (AList.GetBizObjectSet(i) != AList.GetMainBizObjectSet())
                FGroups.push_back(std::make_unique<TRecordingGroup>(*AList.GetBizObjectSet(i), Log));
    }
    int DetailGroupCount() const override { return int(FGroups.size()); }
    // Returns the recording type, so tests can reach Hidden without a cast; an index out of range
    // throws through at().
    TRecordingGroup *DetailGroup(int AIndex) const override { return FGroups.at(std::size_t(AIndex)).get(); }
    IOrviCtrlDetailGroup *FindDetailGroup(TOrviBizObjectSet *ASet) const override
    {
        for (const auto &group : FGroups)
            if (group->BizObjectSet() == ASet)
                return group.get();
        // The main set has no group and therefore gives null, as does an unknown set.
        return nullptr;
    }
    void UpdateFormValue() override { Log << QStringLiteral("UpdateFormValue"); }
    void UpdateMainInfoValue() override { Log << QStringLiteral("UpdateMainInfoValue"); }
    void UpdateSize() override { Log << QStringLiteral("UpdateSize"); }
    void SelectCtrl(TOrviBizField *AField) override { Log << QStringLiteral("SelectCtrl:") + AField->FieldCaption(); }
    void Locate(TOrviBizCell *ACell) override
    {
        // The cell is kept beside the log entry, so a test can check which record and field were
        // pointed at. It stays null if Locate was not called.
        LocatedCell = ACell;
        Log << QStringLiteral("Locate");
    }
    void BeginUpdate() override { Log << QStringLiteral("BeginUpdate"); }
    void EndUpdate() override { Log << QStringLiteral("EndUpdate"); }
    void Clear() override { Log << QStringLiteral("Clear"); }

private:
    std::vector<std::unique_ptr<TRecordingGroup>> FGroups;
};

class TRecordingRunner : public IOrviUserFormEventRunner
{
public:
    QStringList Log;

    void ExecuteOpenForm() override { Log << QStringLiteral("onOpenForm"); }
    void ExecuteNewForm() override { Log << QStringLiteral("onNewForm"); }
    void ExecuteActivateView() override { Log << QStringLiteral("onActivateView"); }
    void ExecuteDeActivateView() override { Log << QStringLiteral("onDeActivateView"); }
    // Logs the field's caption and leaves out set and record, so a test cannot tell from this log
    // which record changed.
    void CellValueChanged(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) override
    {
        Log << QStringLiteral("onValuedChanged:") + AField->FieldCaption();
    }
    void ExecuteTimer() override { Log << QStringLiteral("timers"); }
};

class TRecordingListener : public IOrviFormulaLisenter
{
public:
    // Keeps duplicates, so a listener that is called twice for one change would be noticed.
    std::vector<TOrviBizObject *> Changed;
    void BizObjectChanged(TOrviBizObjectSet *, TOrviBizObject *ABizObject) override { Changed.push_back(ABizObject); }
};

// The view of the form: its tables and contexts are the filler's.
class TFillerView : public TOrviBizView
{
public:
    // Set at the end of the fixture's SetUp; the overrides below use it without a null check.
    TOrviUserFormFiller *Filler = nullptr;

    // Contexts asked for by way of the view come from the same filler, so they see the same sets
    // as the test does.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        return Filler->CreateExceuteContext(AEventArgs);
    }
    // This is the way back into the filler when a data source asks the view for a local table.
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                      const IOrviFitlerInfo &AFitlerInfo) override
    {
        return Filler->BuildSrcDataTable(ABizClassName, AFitlerInfo);
    }
    using TOrviBizView::BuildSrcDataTable;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

class TOrviUserFormFillerTest : public ::testing::Test
{
protected:
    using TManager = OrviFormBizTableManager::TOrviUserFormBizTableManager;

    // The form has to be read before InitFormObject hands it to the filler, and the view is
    // introduced before the form object. The view gets its filler last, once that is fully set up.
    void SetUp() override
    {
        RegisterLogic();
        scripttest::PinClock();
        Form.ReadFromJson(templatetest::LoadFixture("sales_order.form.json"));
        Filler.InitFormClient(&View);
        Filler.InitFormObject(&Form, &Manager);
        Filler.InitClientFormulaRunner(&Runner);
        View.Filler = &Filler;
    }
    // The formula environment is process-wide, so the system one is put back for the tests that
    // follow.
    void TearDown() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    void Render()
    {
        // Loading writes to both logs itself; emptying them afterwards means that a test sees just
        // the calls it causes.
        Filler.RenderFormData(&Form.DataTableList());
        Layout.Log.clear();
        Runner.Log.clear();
    }
    TOrviBizObjectSet &Master() const { return *Manager.GetMainBizObjectSet(); }
    // Sets are addressed by their position in the form: the master first, then the order detail,
    // then the payment plan.
    TOrviBizObjectSet &Detail() const { return *Manager.GetBizObjectSet(1); }
    TOrviBizObjectSet &Plan() const { return *Manager.GetBizObjectSet(2); }
    QString MasterText(const char *ACaption) const
    {
        TOrviBizField *field = Master().FindFieldByCaption(QString::fromUtf8(ACaption));
        return Manager.MainBizObject()->GetCellByField(field)->AsString();
    }
    // Gives null if the template has no such item or if it is not a field map, which would end a
    // test that uses the result directly.
    TOrviFieldMap *MasterFieldMap(const char *ACaption) const
    {
        TOrviTableMap *master = Form.Template()->GetMasterTableMap();
        return dynamic_cast<TOrviFieldMap *>(master->FindFieldByCaption(QString::fromUtf8(ACaption)));
    }
    QStringList Captions(const TOrviDataTable &ATable) const
    {
        QStringList captions;
        for (int i = 0; i < ATable.GetDataColumnCount(); ++i)
            captions << ATable.GetFieldName(i);
        return captions;
    }

    TOrviRangeForm Form;
    TManager Manager;
    TRecordingLayout Layout;
    TRecordingRunner Runner;
    TFillerView View;
    // The filler takes the layout by reference, so the layout is declared above it: it is built
    // earlier and destroyed later.
    TOrviUserFormFiller Filler{Layout};
    netviewstest::TModalSpy Modals;
    QStringList &Shown = Modals.Shown;
};

TEST_F(TOrviUserFormFillerTest, an_empty_form_takes_initial_values_of_editable_master_fields_only)
{
    // The field map is changed before the form is built, since the initial values are applied
    // during that call.
    MasterFieldMap("联系人")->Editable = false;

    // The three entries stand for an editable field, a field just made read-only and a name that
    // the form does not have; the last must be passed over without an error.
    Filler.BuildEmptyForm(plat::TJsonNode::Parse(QStringLiteral(R"({"客户":"甲","联系人":"乙","无此项":"丙"})")));

    EXPECT_EQ(MasterText("客户"), "甲");
    EXPECT_EQ(MasterText("联系人"), "");
    // The groups are cleared and built inside the update bracket, and the values are shown after
    // it closes.
    EXPECT_EQ(Layout.Log, (QStringList{"BeginUpdate", "Clear", "Init", "EndUpdate", "UpdateFormValue"}));
    EXPECT_EQ(Runner.Log, (QStringList{"onNewForm", "timers", "onActivateView"}));
}

TEST_F(TOrviUserFormFillerTest, rendering_loads_the_tables_then_runs_the_open_events)
{
    // Calls the filler directly and not Render(), which would wipe the logs that are checked here.
    Filler.RenderFormData(&Form.DataTableList());

    EXPECT_EQ(MasterText("客户"), "华为");
    EXPECT_EQ(Detail().ObjectCount(), 3);
    // The form has three sets, and the master has no group, which leaves two.
    EXPECT_EQ(Layout.DetailGroupCount(), 2);
    EXPECT_EQ(Layout.Log, (QStringList{"BeginUpdate", "Clear", "Init", "EndUpdate", "UpdateFormValue"}));
    // An existing form runs the open event where an empty one runs the new event; timers and
    // activation follow in both cases.
    EXPECT_EQ(Runner.Log, (QStringList{"onOpenForm", "timers", "onActivateView"}));
}

TEST_F(TOrviUserFormFillerTest, the_sets_report_changes_values_and_the_first_record_added)
{
    Render();
    int changes = 0;
    Filler.OnDataChanged = [&changes] { ++changes; };
    // Without this request the filler is not asked to remember an added record, so it is switched
    // on before the records are added.
    Filler.SetNeedOpenAddedBizObject(true);

    TOrviBizField *customer = Master().FindFieldByCaption(QStringLiteral("客户"));
    Manager.MainBizObject()->GetCellByField(customer)->SetAsString(QStringLiteral("甲"));
    TOrviBizObject *first = Detail().AddBizObject();
    Detail().AddBizObject();

    // At least one, because the edit and the two added records may each report a change.
    EXPECT_GE(changes, 1);
    // The added detail records give no value event; the single entry is from the master's edit.
    EXPECT_EQ(Runner.Log, QStringList{"onValuedChanged:客户"});
    // Two records were added, and the first is the one remembered.
    EXPECT_EQ(Filler.List1stAddedBizObject(), first);
    EXPECT_EQ(Filler.GetSelectBizObject(Master().GetBizClassName()), Manager.MainBizObject());
    // The master has its one record to offer, whereas for a detail table nothing is selected, so
    // the answer is null.
    EXPECT_EQ(Filler.GetSelectBizObject(Detail().GetBizClassName()), nullptr);
}

TEST_F(TOrviUserFormFillerTest, deleting_a_group_item_deletes_its_record)
{
    Render();
    TOrviBizObject *second = Detail().GetBizObject(1);
    TRecordingItem item(second);
    bool isContinue = false;

    // Plays the part of a group whose item the user deletes: the handler on the group was
    // installed by the filler.
    Layout.DetailGroup(0)->OnDeletingItem(item, isContinue);

    EXPECT_TRUE(isContinue);
    EXPECT_EQ(Detail().ObjectCount(), 2);
    // Three records less one leaves two, and the count alone would not show that the right one
    // went, so the record itself is looked for.
    EXPECT_EQ(Detail().FindObjectIndex(second), -1);
}

TEST_F(TOrviUserFormFillerTest, nested_assignments_refresh_each_touched_set_once_at_the_outermost_end)
{
    Render();
    TRecordingListener listener;
    Filler.AddFormulaLisenter(&listener);
    // Added a second time on purpose: the listener must still be told once about each change.
    Filler.AddFormulaLisenter(&listener);
    int changes = 0;
    Filler.OnDataChanged = [&changes] { ++changes; };
    TOrviBizField *customer = Master().FindFieldByCaption(QStringLiteral("客户"));
    TOrviBizField *goods = Detail().FindFieldByCaption(QStringLiteral("商品"));

    Filler.DoStartAssignValueToBizTable(&Master());
    // This change, passed with false, shows up in the runner's log; the detail change below,
    // passed with true, reaches the listener instead.
    Filler.DoAssignValueChanged(&Master(), Manager.MainBizObject(), customer, false);
    Filler.DoStartAssignValueToBizTable(&Detail());
    Filler.DoAssignValueChanged(&Detail(), Detail().GetBizObject(2), goods, true);
    // Opens the master inside its own bracket, with the detail between the two. Nothing may be
    // refreshed until the outer master bracket ends.
    Filler.DoStartAssignValueToBizTable(&Master());
    Filler.DoEndAssignValueToBizTable(&Master());
    Filler.DoEndAssignValueToBizTable(&Detail());
    // Two of the three brackets are closed by now, and the change must still not be reported.
    EXPECT_EQ(changes, 0);
    Filler.DoEndAssignValueToBizTable(&Master());

    // The first six entries are the three brackets opening and the two inner ones closing. Then
    // each touched set is refreshed once, the master by UpdateMainInfoValue and the detail by its
    // group's UpdateValue. The size follows, and the layout's own bracket closes last, so the
    // refresh happens inside it.
    EXPECT_EQ(Layout.Log, (QStringList{"BeginUpdate", "订单明细:BeginUpdate", "BeginUpdate", "EndUpdate",
                                       "订单明细:EndUpdate", "UpdateMainInfoValue", "订单明细:UpdateValue",
                                       "UpdateSize", "EndUpdate"}));
    EXPECT_EQ(Runner.Log, QStringList{"onValuedChanged:客户"});
    EXPECT_EQ(listener.Changed, std::vector<TOrviBizObject *>{Detail().GetBizObject(2)});
    EXPECT_EQ(changes, 1);
}

TEST_F(TOrviUserFormFillerTest, a_bracket_without_changes_refreshes_nothing)
{
    Render();

    Filler.DoStartAssignValueToBizTable(&Plan());
    Filler.DoEndAssignValueToBizTable(&Plan());

    // The group's bracket is still opened and closed, but neither UpdateValue nor UpdateSize comes
    // between or after, as no record was reported.
    EXPECT_EQ(Layout.Log, (QStringList{"收款计划:BeginUpdate", "收款计划:EndUpdate"}));
}

TEST_F(TOrviUserFormFillerTest, an_empty_master_parameter_points_at_its_field_and_warns)
{
    // An empty object gives no initial values, so the customer cell stays empty.
    Filler.BuildEmptyForm(plat::TJsonNode::Parse(QStringLiteral("{}")));
    Layout.Log.clear();
    TOrviParamBindManager binds;
    binds.AddParamBind(QStringLiteral("customer"), QStringLiteral("本表单.客户"), true);
    TOrviBizField *customer = Master().FindFieldByCaption(QStringLiteral("客户"));
    // Starts with some text to show that a failed build empties it and does not leave an old query
    // behind.
    QString queryInfo = QStringLiteral("old");

    EXPECT_FALSE(Filler.GetBuildQueryInfo(&Master(), Manager.MainBizObject(), queryInfo, &binds, customer));

    EXPECT_EQ(Layout.LocatedCell, Manager.MainBizObject()->GetCellByField(customer));
    // The spy joins title and text with a bar. The message names the field by its caption, not the
    // parameter by its name.
    EXPECT_EQ(Shown, QStringList{"警告|客户值为空,请检查!"});
    EXPECT_EQ(queryInfo, "");
}

TEST_F(TOrviUserFormFillerTest, filled_parameters_give_the_query_body)
{
    Render();
    TOrviParamBindManager binds;
    binds.AddParamBind(QStringLiteral("customer"), QStringLiteral("本表单.客户"), true);
    QString queryInfo;

    // The trigger field may be null when the parameters have values.
    EXPECT_TRUE(Filler.GetBuildQueryInfo(&Master(), Manager.MainBizObject(), queryInfo, &binds, nullptr));
    EXPECT_TRUE(queryInfo.contains(QStringLiteral("华为"))) << queryInfo.toStdString();

    // Having no bindings at all counts as success with an empty body, and it overwrites the text
    // of the call before.
    EXPECT_TRUE(Filler.GetBuildQueryInfo(&Master(), Manager.MainBizObject(), queryInfo, nullptr, nullptr));
    EXPECT_EQ(queryInfo, "");
    EXPECT_TRUE(Shown.isEmpty());
}

// The detail record reaches the expression from outside the event, so the
// parameter names a table whose active record the filler cannot tell.
TEST_F(TOrviUserFormFillerTest, an_empty_parameter_of_a_detail_table_that_is_not_the_trigger_raises_its_own_error)
{
    Render();
    TOrviBizObject *line = Detail().GetBizObject(0);
    line->GetCellByField(Detail().FindFieldByCaption(QStringLiteral("商品")))->SetAsString(QString());
    TOrviParamBindManager binds;
    binds.AddParamBind(QStringLiteral("goods"), QStringLiteral("本表单.订单明细.商品"), true);
    // The trigger is the master record, so by itself the context says nothing about which detail
    // line is meant.
    const TOrviValueChangedEventArgs args(&Master(), nullptr, Manager.MainBizObject());
    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&args);
    // Adds the line by hand, so the expression can be worked out and gives an empty value.
    context->GetScriptEngine().AddObject(QStringLiteral("本表单.订单明细"), line);
    TOrviParamValueList params;

    const QString message =
        bizobjecttest::RaisedText([&] { Filler.BuildQueryParamList(*context, binds, params); });

    // With no record to point at, the message uses the parameter's name instead of a caption, and
    // no cell is located and no dialog shown.
    EXPECT_EQ(message, "goods值为空，请检查!");
    EXPECT_EQ(Layout.LocatedCell, nullptr);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TOrviUserFormFillerTest, an_empty_parameter_of_the_trigger_table_points_at_the_trigger_record)
{
    Render();
    // The second line is used, so pointing at the first line of the table by mistake would be
    // noticed.
    TOrviBizObject *line = Detail().GetBizObject(1);
    TOrviBizField *goods = Detail().FindFieldByCaption(QStringLiteral("商品"));
    line->GetCellByField(goods)->SetAsString(QString());
    TOrviParamBindManager binds;
    binds.AddParamBind(QStringLiteral("goods"), QStringLiteral("本表单.订单明细.商品"), true);
    QString queryInfo;

    // Set and record passed here become the trigger, and the parameter is from the same table, so
    // the filler knows which line to point at.
    EXPECT_FALSE(Filler.GetBuildQueryInfo(&Detail(), line, queryInfo, &binds, goods));

    EXPECT_EQ(Layout.LocatedCell, line->GetCellByField(goods));
    EXPECT_EQ(Shown, QStringList{"警告|商品值为空,请检查!"});
}

TEST_F(TOrviUserFormFillerTest, local_source_tables_refuse_bad_names_and_filters)
{
    Render();
    struct TCase
    {
        const char *Name;
        const char *Filter;
        const char *Message;
    } cases[] = {
        {"", "", "获取本表单数据源时，数据源名为空"},
        {"x", "", "数据表[x]未找到!"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Message);
        const TOrviFitlerInfo filter(QString::fromUtf8(item.Filter), false);

        const QString message = bizobjecttest::RaisedText(
            [&] { Filler.BuildSrcDataTable(QString::fromUtf8(item.Name), filter); });

        EXPECT_EQ(message, QString::fromUtf8(item.Message));
    }
}

TEST_F(TOrviUserFormFillerTest, a_failing_filter_names_its_error_and_expression)
{
    Render();
    // The table exists but the field in the expression does not, so the error arises while the
    // filter is worked out.
    const TOrviFitlerInfo filter(QStringLiteral("本表单.订单明细.无此项>1"), false);

    const QString message =
        bizobjecttest::RaisedText([&] { Filler.BuildSrcDataTable(Detail().GetBizClassName(), filter); });

    // Start and end of the message are checked; the engine's own error text stands between them
    // and is left open.
    EXPECT_TRUE(message.startsWith(QStringLiteral("在对数据源进行过滤时出错:"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("，过滤表达式:\"本表单.订单明细.无此项>1\""))) << message.toStdString();
}

TEST_F(TOrviUserFormFillerTest, a_local_source_table_holds_the_shown_records_that_pass_the_filter)
{
    Render();
    // Hides the first of the three lines, so the table without a filter has 2 rows and starts with
    // the second line.
    Layout.DetailGroup(0)->Hidden.insert(Detail().GetBizObject(0));

    const auto shown = Filler.BuildSrcDataTable(Detail().GetBizClassName(), TOrviFitlerInfo(QString(), false));
    const auto filtered = Filler.BuildSrcDataTable(Detail().GetBizClassName(),
                                                   TOrviFitlerInfo(QStringLiteral("本表单.订单明细.数量>1"), false));
    const auto none = Filler.BuildSrcDataTable(Detail().GetBizClassName(),
                                               TOrviFitlerInfo(QStringLiteral("本表单.订单明细.数量>100"), false));

    ASSERT_EQ(shown->GetDataRowCount(), 2);
    EXPECT_EQ(shown->DataRows(0)->GetAsString(0), "鼠标");
    // The hidden line is left out here as well: hiding and filter both have to let a record
    // through.
    ASSERT_EQ(filtered->GetDataRowCount(), 1);
    EXPECT_EQ(filtered->DataRows(0)->GetAsString(0), "鼠标");
    EXPECT_EQ(none->GetDataRowCount(), 0);
    // A table without rows still has its full set of 4 columns, so code that looks up a column
    // works on an empty result too.
    EXPECT_EQ(Captions(*none), Captions(*shown));
    EXPECT_EQ(Captions(*none).size(), 4);
}

TEST_F(TOrviUserFormFillerTest, a_data_source_builds_its_table_through_the_view)
{
    Render();
    TOrviSelfData define;
    define.ObjClassName = Detail().GetBizClassName();
    // The filter is part of the data source here, not an argument of the call.
    define.SetFilter(QStringLiteral("本表单.订单明细.单价<100"));
    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(nullptr);
    std::unique_ptr<TOrviDataTable> table;

    // Having no data source is not an error: the call succeeds and leaves the table null, so
    // callers must check the pointer as well as the result.
    EXPECT_TRUE(Filler.BuildSrcDataTable(*context, nullptr, table));
    EXPECT_FALSE(table);
    ASSERT_TRUE(Filler.BuildSrcDataTable(*context, &define, table));

    ASSERT_TRUE(table);
    // Nothing is hidden in this test, so the filter on the price alone reduces three lines to two,
    // kept in their order.
    ASSERT_EQ(table->GetDataRowCount(), 2);
    EXPECT_EQ(table->DataRows(0)->GetAsString(0), "鼠标");
    EXPECT_EQ(table->DataRows(1)->GetAsString(0), "键盘");
}

TEST_F(TOrviUserFormFillerTest, an_empty_parameter_of_a_data_source_points_at_its_field_before_any_query)
{
    Filler.BuildEmptyForm(plat::TJsonNode::Parse(QStringLiteral("{}")));
    TOrviListQueryDataSrc define;
    define.ParamBindManager().AddParamBind(QStringLiteral("customer"), QStringLiteral("本表单.客户"), true);
    // The master record is the trigger, which lets the filler find the cell of the empty customer
    // field.
    const TOrviValueChangedEventArgs args(&Master(), nullptr, Manager.MainBizObject());
    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&args);
    std::unique_ptr<TOrviDataTable> table;

    // The user has already been shown the warning, and the exception then ends the whole
    // operation.
    EXPECT_THROW(Filler.BuildSrcDataTable(*context, &define, table), EOrviIgnoreException);

    TOrviBizField *customer = Master().FindFieldByCaption(QStringLiteral("客户"));
    EXPECT_EQ(Layout.LocatedCell, Manager.MainBizObject()->GetCellByField(customer));
    EXPECT_EQ(Shown, QStringList{"警告|客户值为空,请检查!"});
    // The exception leaves the caller's table pointer as it was, that is null.
    EXPECT_FALSE(table);
}

TEST_F(TOrviUserFormFillerTest, contexts_bind_the_sets_and_the_trigger_record)
{
    Render();
    // The second detail line is the trigger, so a detail expression without a row number must read
    // that line.
    const TOrviValueChangedEventArgs args(&Detail(), nullptr, Detail().GetBizObject(1));

    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&args);

    EXPECT_EQ(context->CalcString(QStringLiteral("本表单.客户")), "华为");
    EXPECT_EQ(context->CalcString(QStringLiteral("本表单.订单明细.商品")), "鼠标");
    // A name that the context does not know reads as empty text and does not raise.
    EXPECT_EQ(context->GetValue(QStringLiteral("x")), "");
    // The context's form is the view given to InitFormClient, not the filler.
    EXPECT_EQ(context->GetBizForm(), &View);
}

TEST_F(TOrviUserFormFillerTest, a_context_calls_the_functions_of_the_template_client_script)
{
    // Put into the template before the form is rendered and the context is made, so the function
    // is there when the expression calls it: twice(21) gives 21 * 2 = 42.
    Form.Template()->SetClientScriptJo(plat::TJsonNode::Parse(
        QStringLiteral(R"([{"type":"text/javascript","script":"function twice(a){return a*2}"}])")));
    Render();
    const TOrviValueChangedEventArgs args(&Detail(), nullptr, Detail().GetBizObject(1));

    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&args);

    EXPECT_EQ(context->CalcInt(QStringLiteral("twice(21)")), 42);
}

TEST_F(TOrviUserFormFillerTest, saving_and_refreshing_go_through_the_table_manager)
{
    Render();
    Filler.ActivateView();
    Filler.DeActivateView();
    // Locating a master field selects its control, which is the first entry expected in the
    // layout's log.
    Filler.LocateTo(&Master(), Manager.MainBizObject(), Master().FindFieldByCaption(QStringLiteral("客户")), false,
                    QString());
    Filler.Refresh();

    EXPECT_EQ(Runner.Log, (QStringList{"onActivateView", "onDeActivateView"}));
    // Refresh shows the values again without building the groups anew, so neither Clear nor Init
    // appears.
    EXPECT_EQ(Layout.Log, (QStringList{"SelectCtrl:客户", "UpdateFormValue"}));
    EXPECT_EQ(Filler.FindDetailGroup(&Detail()), Layout.DetailGroup(0));
    // The fixture's data counts as completely filled in, so the check passes without a message
    // being needed.
    EXPECT_TRUE(Filler.CheckFill());
}

TEST_F(TOrviUserFormFillerTest, a_whole_form_answer_after_saving_reloads_the_sets_and_empties_the_form_tables)
{
    Render();
    TOrviFormDataTableList delta;
    Filler.SaveChangedData(delta);
    // One table for each of the three sets, although no value was edited beforehand.
    EXPECT_EQ(delta.Count(), 3);
    plat::JsonPtr answer = templatetest::LoadFixture("sales_order.form.json");
    // Goes to the first table and its first row, which is the master record; position 1 in that
    // row is the customer, and it is replaced so that the reload can be seen.
    const plat::JsonPtr masterRow = answer->Get(QStringLiteral("dataTableList"))->At(0)->Get(QStringLiteral("valueList"))->At(0);
    masterRow->SetAt(1, plat::TJsonNode::Parse(QStringLiteral("\"中兴\"")));

    // The content type tells the filler that the answer is a whole form and not some smaller
    // reply.
    Filler.RefreshAfterSave(answer->AsJson(), QStringLiteral("application/x-orvi-form+json"));

    EXPECT_EQ(MasterText("客户"), "中兴");
    // The existing groups stay in place: the sets are loaded again and the layout is just told to
    // show the values.
    EXPECT_EQ(Layout.Log, QStringList{"UpdateFormValue"});
    // The records now live in the sets, and the form's own table list is left empty.
    EXPECT_EQ(Form.DataTableList().Count(), 0);
}

} // namespace OrviFillerUserForm_test
