/*
 * Checks the form controller as a whole: which rights, lock and template type let a form be edited
 * or saved, what its captions say, how opening can fail, and how a save or workflow action travels
 * to the server and back. The save path runs from GetDeltaFormJsonStr or GetExecuteWorkflowJson
 * through TOrviFormSaver::SaveForm, which replaces the text by the answer, to UpdateOnSaved, which
 * applies it by content type. BeginSave brackets that path and holds back timers and queued tasks.
 * Form JSON is edited before Open, since an open form does not follow later edits; LoadForm gives
 * a fresh copy where a loop needs one.
 */
#include "OrviUserFormController.h"

#include "ApiView.h"
#include "UserFormControllerFixture.h"
#include "GxCell.h"
#include "GxGridRowColumn.h"
#include "OrviBizClass.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataGrid.h"
#include "OrviDevHabit.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormTimer.h"
#include "OrviBizViewTask.h"
#include "OrviGuiTaskList.h"
#include "OrviFormPermission.h"
#include "OrviHorzExBizTable.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviUserFormLayout.h"
#include "OrviVertExBizTable.h"
#include "OrviWorkflowDefine.h"
#include "OrviUserTemplate.h"
#include "OrviFormPersister.h"
#include "QuillTest.h"
#include "SaveRoute.h"
#include "TestFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormController_test {

using namespace modelformstest;

// Returns an empty string when nothing is thrown, so tests of a silent call check for emptiness.
// Exceptions not derived from std::exception pass through.
QString MessageOf(const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const std::exception &E) {
        return QString::fromUtf8(E.what());
    }
    return {};
}

// The sales order's form opened by the controller. The form's JSON is the
// fixture's, edited per test.
class TOrviUserFormControllerTest : public TGridFormControllerFixture
{
protected:
    // Replaces the whole list, so a right not named here is gone even if the fixture's form had
    // it.
    void SetPermissions(const QStringList &AWords)
    {
        const plat::JsonPtr list = plat::TJsonNode::Array();
        for (const QString &word : AWords)
            list->Append(plat::TJsonNode::String(word));
        FormJo->Set(QStringLiteral("permissionList"), list);
    }
    void SetLocked(bool AValue)
    {
        const plat::JsonPtr master = FormJo->Get(QStringLiteral("dataTableList"))->Elements().front();
        const plat::JsonPtr row = master->Get(QStringLiteral("valueList"))->Elements().front();
        // The lock flag is the last value of the master's stored row, so it is taken off and
        // appended anew; the row must not be empty.
        row->RemoveAt(int(row->Elements().size()) - 1);
        row->Append(plat::TJsonNode::Boolean(AValue));
    }
    // The form id "0" marks a form that has not been saved yet, which makes the create right count
    // in place of the update right.
    void MakeNew() { FormJo->SetString(QStringLiteral("formId"), QStringLiteral("0")); }
};

TEST_F(TOrviUserFormControllerTest, saving_needs_edit_rights_on_an_unlocked_form_and_create_rights_on_a_new_one)
{
    struct TCase
    {
        const char *Name;
        QStringList Permissions;
        bool IsNew;
        bool IsLocked;
        bool CanSave;
    };
    // The right must fit the state of the form: create does not help on a saved form, nor update
    // on a new one, and the lock overrides the update right.
    const TCase cases[] = {
        {"saved, update", {"query", "update"}, false, false, true},
        {"saved and locked, update", {"query", "update"}, false, true, false},
        {"saved, no update", {"query", "create"}, false, false, false},
        {"new, create", {"create"}, true, false, true},
        {"new, update only", {"update"}, true, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts from an unedited form, otherwise the id "0" or a lock set by one case would carry
        // over into the next.
        LoadForm();
        SetPermissions(c.Permissions);
        SetLocked(c.IsLocked);
        if (c.IsNew)
            MakeNew();

        Open();

        EXPECT_EQ(Controller->CanSave(), c.CanSave);
    }
}

TEST_F(TOrviUserFormControllerTest, captions_name_the_mode_and_the_form_code)
{
    Open();
    EXPECT_EQ(Controller->GetCaption(), QStringLiteral("编辑:销售订单[SO0001]"));

    // Without the update right the same form opens for viewing, and the prefix changes from 编辑 to
    // 查看 while the code stays.
    SetPermissions({"query"});
    Open();
    EXPECT_EQ(Controller->GetCaption(), QStringLiteral("查看:销售订单[SO0001]"));

    SetPermissions({"create", "update"});
    // A new form shows no code in brackets, even though its master row still holds SO0001 in this
    // JSON.
    MakeNew();
    Open();
    EXPECT_EQ(Controller->GetCaption(), QStringLiteral("新建:销售订单"));
}

TEST_F(TOrviUserFormControllerTest, a_report_template_shows_its_caption_alone_and_cannot_be_saved)
{
    Template()->SetString(QStringLiteral("type"), QStringLiteral("report"));

    Open();

    // Neither a mode prefix nor a form code is put around a report's caption.
    EXPECT_EQ(Controller->GetCaption(), QStringLiteral("销售订单"));
    EXPECT_FALSE(Controller->CanSave());
    EXPECT_TRUE(Controller->IsNonpersistent());
}

TEST_F(TOrviUserFormControllerTest, a_single_form_templates_caption_ignores_the_lock)
{
    Template()->SetString(QStringLiteral("formListViewClassId"), QString());
    SetLocked(true);

    Open();

    // Guards the premise: without a list view class the template must count as single, otherwise
    // the caption below would be checked on the wrong kind.
    ASSERT_TRUE(Controller->Template()->IsSingleTemp());
    EXPECT_TRUE(Controller->IsLocked());
    // The lock is in force, yet the prefix stays 编辑 and does not turn to 查看; the form code is
    // absent as well.
    EXPECT_EQ(Controller->GetCaption(), QStringLiteral("编辑:销售订单"));
}

TEST_F(TOrviUserFormControllerTest, read_only_switched_on_by_name_stops_editing)
{
    Open();
    ASSERT_TRUE(Controller->CanEdit());

    Controller->SetPropValue(QStringLiteral("只读"), true);

    EXPECT_FALSE(Controller->CanEdit());
    // The switch must reach the main object set too, as edits are made through the sets and not
    // through the controller alone.
    EXPECT_FALSE(Manager->GetMainBizObjectSet()->AllowEdit());
    EXPECT_FALSE(Controller->IsNeedSave());
}

TEST_F(TOrviUserFormControllerTest, initing_holds_only_while_init_runs_also_when_it_raises)
{
    bool initing = false;
    // The hook is called from within Init, which makes it the place to see the flag while it is
    // set; fprNoChanged lets the opening go on.
    FixedClientFormulaHook() = [&](TOrviUserTemplate &, TOrviFixedTime) {
        initing = Controller->IsIniting();
        return fprNoChanged;
    };

    Open();

    EXPECT_TRUE(initing);
    EXPECT_FALSE(Controller->IsIniting());
    // This also replaces the first hook, which refers to a local variable of this test.
    FixedClientFormulaHook() = [](TOrviUserTemplate &, TOrviFixedTime) -> TOrviFixedAssignProcedureResult {
        throw EOrviException(QStringLiteral("x"));
    };
    EXPECT_THROW(Open(), EOrviException);
    // The flag has to be cleared while the exception unwinds; left on, the controller would seem
    // to be opening forever.
    EXPECT_FALSE(Controller->IsIniting());
}

TEST_F(TOrviUserFormControllerTest, a_cancelled_fixed_assignment_closes_the_page_before_anything_is_set_up)
{
    FixedClientFormulaHook() = [](TOrviUserTemplate &, TOrviFixedTime) { return fprCancelFixed; };
    // The start value differs from the expected 2, so an Open that returns normally fails the test
    // as well.
    int result = -1;

    try {
        Open();
    } catch (const EOrviClosePageException &E) {
        result = E.FModelResult;
    }

    EXPECT_EQ(result, 2);
    // No object set exists yet, so the cancellation took effect before the form's tables were
    // bound.
    EXPECT_EQ(Manager->Count(), 0);
    EXPECT_FALSE(Controller->IsIniting());
}

TEST_F(TOrviUserFormControllerTest, the_selection_statistics_count_and_sum_the_selected_cells)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("甲"));
    Grid.GetCells(2, 1).SetAsString(QStringLiteral("乙"));
    Grid.GetCells(3, 1).SetAsFloat(4);
    // Selects columns ALeft to ARight of row 1. The statistics come from a static method that
    // needs just a grid, so no form is opened.
    const auto statOf = [&](std::int32_t ALeft, std::int32_t ARight) {
        Grid.SelectRange(ALeft, 1, ARight, 1);
        return TOrviUserFormController::GetSelectStatInfo(Grid);
    };

    EXPECT_EQ(statOf(1, 1), QString());
    EXPECT_EQ(statOf(1, 2), QStringLiteral("计数: 2"));
    // The text 乙 counts as a cell but not as a number: two cells, sum 4, and an average of 4 / 1 =
    // 4 rather than 4 / 2 = 2.
    EXPECT_EQ(statOf(2, 3), QStringLiteral("平均值: 4  计数: 2  求和: 4"));
}

TEST_F(TOrviUserFormControllerTest, a_page_break_by_number_counts_the_rows_after_the_fixed_ones)
{
    Open();
    Grid.SetFixedRowCount(2);
    // Numbers start at 1 after the fixed rows. With rows 0 and 1 fixed, number 1 means grid row 2
    // + 1 - 1 = 2; the rows on both sides must stay without a break.
    Controller->SetRowPagebreak(1, true);

    EXPECT_TRUE(Grid.GetRowObject(2).HasOption(roPageBreak));
    EXPECT_FALSE(Grid.GetRowObject(1).HasOption(roPageBreak));
    EXPECT_FALSE(Grid.GetRowObject(3).HasOption(roPageBreak));
}

TEST_F(TOrviUserFormControllerTest, read_only_leaves_row_insertion_alone)
{
    Open();
    auto &details = dynamic_cast<TOrviVertExBizTable &>(*Manager->GetFormObjectSet(QStringLiteral("tableDefine1")));
    const int before = details.GetObjectCount();
    details.GetDetailBizObject(0)->GetCellByField(details.FindFieldByCaption(QStringLiteral("商品")))->SetAsString(QStringLiteral("x"));
    Grid.SelectRange(1, 5, 1, 5);

    // While read-only is on, the insertion does nothing and raises nothing, so the count is
    // unchanged.
    Controller->SetIsReadOnly(true);
    Controller->InsertRowsAtSelected(QStringLiteral("tableDefine1"), false, 1);
    EXPECT_EQ(details.GetObjectCount(), before);

    Controller->SetIsReadOnly(false);
    // The identical call now adds a record, which proves that the read-only switch and not the
    // selection stopped the first one.
    Controller->InsertRowsAtSelected(QStringLiteral("tableDefine1"), false, 1);
    EXPECT_EQ(details.GetObjectCount(), before + 1);
}

TEST_F(TOrviUserFormControllerTest, table_operations_refuse_tables_of_the_wrong_kind)
{
    Open();

    // Each message names both the kind of table and the operation, so the refused call can be
    // recognised from the text alone.
    EXPECT_EQ(MessageOf([&] { Controller->MergeCellAtAllRow(QStringLiteral("tableDefine0"), 1, 2, false); }),
              QStringLiteral("不支持基本信息的合并单元格操作"));
    EXPECT_EQ(MessageOf([&] { Controller->SetFilterRowVisible(QStringLiteral("tableDefine2"), true); }),
              QStringLiteral("不支持横向明细表的显示过滤行操作"));
    EXPECT_EQ(MessageOf([&] { Controller->AutoAllRowHeight(QStringLiteral("tableDefine0")); }),
              QStringLiteral("不支持基本信息的调整行高操作"));
}

TEST_F(TOrviUserFormControllerTest, a_detail_tables_menu_offers_column_settings_and_their_reset_while_saved)
{
    TOrviDataGrid detailGrid;
    detailGrid.setObjectName(QStringLiteral("detail"));
    detailGrid.SetColCount(6);
    detailGrid.SetRowCount(12);
    detailGrid.resize(500, 300);
    // The layout has to know the grid under the name "detail" before Open, because tables find
    // their grid by that name.
    static_cast<TOrviGridExInfo *>(
        Controller->Layout().ContentSheetInfoList().AddSheetExInfo("dataGrid", "detail", "detail"))
        ->SetGrid(&detailGrid);
    const plat::JsonPtr details = Template()->Get(QStringLiteral("tableMapList"))->Elements()[1];
    details->SetString(QStringLiteral("gridName"), QStringLiteral("detail"));
    // Table and fields each carry a grid name, and both must change together to move the whole
    // table onto the second grid.
    for (const plat::JsonPtr &field : details->Get(QStringLiteral("fieldMapList"))->Elements())
        field->SetString(QStringLiteral("gridName"), QStringLiteral("detail"));
    Open();
    auto &table = dynamic_cast<TOrviVertExBizTable &>(*Manager->GetFormObjectSet(QStringLiteral("tableDefine1")));
    // The entries after the table's own ones.
    const auto menuAt = [&] {
        table.DoMouseUp(&detailGrid, Qt::RightButton, {}, detailGrid.CalcLeft(1) + 3, detailGrid.CalcTop(5) + 3);
        QStringList entries;
        // Separators and the clipboard entries are left out, so the list holds just the entries
        // under test and the table's own.
        for (const QAction *item : table.PopupMenu()->actions())
            if (!item->isSeparator() && item->text() != u"复制" && item->text() != u"剪切" && item->text() != u"粘贴")
                entries << item->text();
        table.PopupMenu()->close();
        // Cuts everything up to and including 筛选数据. If that entry were absent, indexOf would give
        // -1 and mid(0) would keep the whole list, which the comparisons would then report.
        return entries.mid(entries.indexOf(QStringLiteral("筛选数据")) + 1);
    };
    QString habitFile;
    ASSERT_TRUE(Manager->GetColumnHabitFile(table, habitFile));
    // A settings file left by an earlier run would make the reset entry appear at once.
    QFile::remove(habitFile);

    EXPECT_EQ(menuAt(), QStringList({"列可视设置", "数据透视表"}));
    table.BizColMap().SaveColUserHabitToFile(habitFile);
    // The menu is built anew at each click, so the file written in between is enough to bring in
    // the reset entry.
    EXPECT_EQ(menuAt(), QStringList({"列可视设置", "恢复列设置", "数据透视表"}));
    // Closing the menu has not cleared its actions, so the reset can still be triggered from here.
    for (QAction *item : table.PopupMenu()->actions())
        if (item->text() == u"恢复列设置")
            item->trigger();
    EXPECT_FALSE(QFileInfo::exists(habitFile));
}

TEST_F(TOrviUserFormControllerTest, targets_are_the_trigger_all_records_or_need_a_table)
{
    Open();
    const auto context = spNew<TOrviCodeBlockContext>(FView.get(), nullptr, TOrviEventArgsInEngine::No);
    TOrviBizObject *trigger = Manager->GetMainBizObject();
    const auto find = [&](IOrviBizClass *ATable, TOrviSetDataRowType AType, const QString &ACondition) {
        TOrviBizObjectList found;
        // The target is the trigger, the table, the way of choosing rows and the condition, in
        // this order.
        Controller->Find(*context, {trigger, ATable, AType, ACondition}, found);
        return found;
    };
    IOrviBizClass *details = Controller->Template()->FindBizClassByName(QStringLiteral("tableDefine1"));
    TOrviBizObjectSet &detailSet = *Manager->GetFormObjectSet(QStringLiteral("tableDefine1"));

    // Without a table, the current row is the trigger itself.
    EXPECT_EQ(find(nullptr, sdtCurrentRow, {}), TOrviBizObjectList{trigger});
    EXPECT_EQ(int(find(details, sdtAll, {}).size()), detailSet.GetObjectCount());
    // An empty condition restricts nothing and finds the same number of records as sdtAll.
    EXPECT_EQ(int(find(details, sdtByCondition, {}).size()), detailSet.GetObjectCount());
    EXPECT_EQ(MessageOf([&] { find(nullptr, sdtByCondition, QStringLiteral("本表单.订单明细.数量>1")); }),
              QStringLiteral("目标表为空, 请联系设计人员检查！"));
    EXPECT_EQ(MessageOf([&] { find(nullptr, sdtAll, {}); }), QStringLiteral("目标表为空, 请联系设计人员检查！"));
    // A value outside the handled ones must raise and not return an empty list, which a caller
    // could take for "no rows"; its number appears in the message.
    EXPECT_EQ(MessageOf([&] { find(details, TOrviSetDataRowType(7), {}); }),
              QStringLiteral("在查找目标数据行时未处理7枚举变量，请联系开发人员检查"));
}

TEST_F(TOrviUserFormControllerTest, name_value_data_holds_the_master_fields_the_class_and_the_detail_records)
{
    Open();

    // Master fields lie at the top level under their captions, next to className; a detail table
    // is an array under its own caption, with one object per record.
    const plat::JsonPtr data = Controller->GetFormData(lctNameValueJson);

    EXPECT_EQ(data->GetString(QStringLiteral("className")), QStringLiteral("销售订单"));
    EXPECT_EQ(data->GetString(QStringLiteral("订单编号")), QStringLiteral("SO0001"));
    EXPECT_EQ(data->GetString(QStringLiteral("客户")), QStringLiteral("华为"));
    const plat::JsonPtr details = data->Get(QStringLiteral("订单明细"));
    ASSERT_TRUE(details);
    // Stops the test before index 1 is read from a list that is too short.
    ASSERT_GE(details->Elements().size(), 3u);
    EXPECT_EQ(details->Elements()[1]->GetString(QStringLiteral("商品")), QStringLiteral("鼠标"));
    EXPECT_EQ(MessageOf([&] { Controller->GetFormData(lctOrviForm); }),
              QStringLiteral("现在只支持获取Json, Delta格式的数据, 请联系开发人员检查!"));
}

TEST_F(TOrviUserFormControllerTest, a_form_file_must_hold_an_object_and_saving_writes_the_name_value_data)
{
    Open();
    const QString folder = quilltest::MakeTempDir(QStringLiteral("form-files"));
    const QString bad = folder + QStringLiteral("bad.json");
    // Valid JSON, but an array: the refusal is about the kind of the root value and not about a
    // parse error.
    quilltest::WriteFileBytes(bad, "[1]");
    // No step here creates the folder "sub", so SaveToFile has to do it.
    const QString saved = folder + QStringLiteral("sub/form.json");

    EXPECT_EQ(MessageOf([&] { Controller->LoadFromFile(bad); }),
              QStringLiteral("文件%1不是正确的表单格式，请检查!").arg(bad));
    Controller->SaveToFile(saved);

    const QByteArray bytes = quilltest::ReadFileBytes(saved);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the UTF-8 byte order mark checked above; what follows is the JSON
    // text.
    const plat::JsonPtr written = plat::TJsonNode::ParseUtf8(bytes.mid(3));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetString(QStringLiteral("className")), QStringLiteral("销售订单"));
    EXPECT_TRUE(bytes.contains("\r\n"));
}

TEST_F(TOrviUserFormControllerTest, a_saves_answer_is_applied_by_its_content_type)
{
    // "form" answers the whole form; other types send the delta under that type.
    struct TCase
    {
        const char *SaveType;
        QString Raised;
    };
    // An empty Raised means that the answer must be accepted; text/html stands for a reply that
    // cannot be applied.
    const TCase cases[] = {
        {"application/json; charset=utf-8", {}},
        {"", {}},
        {"form", {}},
        {"text/html", QStringLiteral("更新表单时出错，无法处理为text/html的数据, 请联系开发人员处理！")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.SaveType);
        FServer.Reset();
        // The content type is percent-encoded because its slash, semicolon and space would not
        // survive plainly in a query value.
        FServer.Get("/_test/bizforms?saveType=" + QUrl::toPercentEncoding(QString::fromLatin1(c.SaveType)));
        LoadForm();
        Open();
        auto &details = dynamic_cast<TOrviVertExBizTable &>(*Manager->GetFormObjectSet(QStringLiteral("tableDefine1")));
        TOrviBizCell &amount = *details.GetBizObject(0)->GetCellByField(details.FindFieldByCaption(QStringLiteral("数量")));
        // Without a changed value there would be no delta to send, and the ASSERT on the text
        // below would stop the test.
        amount.SetAsInteger(7);
        QString text = Controller->GetDeltaFormJsonStr();
        ASSERT_FALSE(text.isEmpty());
        QString contentType;
        // The text goes out as the delta and comes back as the server's answer, so the delta is no
        // longer available after this call.
        TOrviFormSaver::SaveForm(*FView, FServer.Url(sheetformtest::FormPath(QStringLiteral("销售订单"), "5001")), text,
                                 contentType);
        // Taken after the edit, so the comparison shows that neither an accepted nor a refused
        // answer disturbs what the grid displays.
        const QString before = Grid.GetCells(2, 5).GetAsString();
        // Starts as true so that the later check for false proves that UpdateOnSaved sets the
        // value itself.
        bool permissionsChanged = true;

        const QString raised = MessageOf([&] { Controller->UpdateOnSaved(text, contentType, permissionsChanged); });

        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(Grid.GetCells(2, 5).GetAsString(), before);
        if (c.Raised.isEmpty()) {
            EXPECT_FALSE(permissionsChanged);
            // Accepting the answer clears the changed state, while the 7 typed before the save
            // stays in the cell.
            EXPECT_FALSE(Controller->GetIsChanged());
            EXPECT_EQ(amount.AsInteger(), 7);
        }
    }
}

TEST_F(TOrviUserFormControllerTest, a_lock_given_by_the_answer_counts_as_a_permission_change)
{
    Open();
    // The form is already open, so this edits nothing but the JSON that serves as the server's
    // answer below.
    SetLocked(true);
    FormJo->Remove(QStringLiteral("classInfo"));
    bool permissionsChanged = false;

    // This type stands for a whole form and not a delta; the lock inside it must take effect at
    // once and end editing.
    Controller->UpdateOnSaved(FormJo->AsJson(), QStringLiteral("application/x-orvi-form+json"), permissionsChanged);

    EXPECT_TRUE(Controller->IsLocked());
    EXPECT_TRUE(permissionsChanged);
    EXPECT_FALSE(Controller->CanEdit());
}

// Writes its name into the log when the view's queue runs it.
class TLogGuiTask : public TOrviBizViewGuiTask
{
public:
    TLogGuiTask(QStringList &ALog, const QString &AName) : TOrviBizViewGuiTask(nullptr), FLog(ALog), FName(AName) {}

protected:
    void DoExecute() override { FLog << FName; }

private:
    // A reference, because the task outlives the statement that queues it; the list must live
    // until the queue has run or dropped the task.
    QStringList &FLog;
    QString FName;
};

// The opened form with the form controls of the client, two timers among
// them: "running" switched on, "idle" off.
class TOrviUserFormControllerSaveTest : public TOrviUserFormControllerTest
{
protected:
    void SetUp() override
    {
        // The maker must be in place before Open, so that the opened form's event analyser has a
        // control center with timers. The previous maker is kept for TearDown.
        MakerBefore = SetFormCtrlCenterMaker(&TOrviFormCtrlCenter::Make);
        TOrviUserFormControllerTest::SetUp();
        Open();
        TOrviTimerManager &timers = Controller->EventAnalyser().CtrlCenter()->TimerManager();
        // The manager takes ownership and returns a plain pointer, valid as long as the form's
        // control center lives.
        Running = timers.Add(std::make_unique<TOrviTimer>());
        Running->SetInterval(60000);
        Running->SetEnabled(true);
        Idle = timers.Add(std::make_unique<TOrviTimer>());
        Idle->SetEnabled(false);
    }
    void TearDown() override
    {
        // The controller is taken down first, while the maker it was opened with is still set;
        // then the previous maker goes back, so later tests are not affected.
        TOrviUserFormControllerTest::TearDown();
        SetFormCtrlCenterMaker(std::move(MakerBefore));
    }
    TOrviFormCtrlCenterMaker MakerBefore;
    // Both strings are replaced by the answer; a failed request raises and does not return.
    void Post(const QString &AUrl, QString &AText, QString &AContentType)
    {
        TOrviFormSaver::SaveForm(*FView, AUrl, AText, AContentType);
    }
    void QueueTask(const QString &AName)
    {
        FView->AddGUITask(spNew<TLogGuiTask>(Log, AName), TOrviGuiTaskList::gtAppend);
    }

    TOrviTimer *Running = nullptr;
    TOrviTimer *Idle = nullptr;
    QStringList Log;
};

TEST_F(TOrviUserFormControllerSaveTest, gui_tasks_and_timers_wait_from_the_delta_until_the_answer_is_applied)
{
    {
        // The scope of this object is the save: creating it pauses the queue and the timers, and
        // leaving the block lets them go on.
        const auto bracket = Controller->BeginSave();
        QString text = Controller->GetDeltaFormJsonStr();
        QueueTask(QStringLiteral("task"));
        QString contentType;
        Post(FServer.Url(sheetformtest::FormPath(QStringLiteral("销售订单"), "5001")), text, contentType);
        // Gives the event loop a chance to run the queued task; it must stay in the queue because
        // the bracket is still open.
        QCoreApplication::processEvents();
        EXPECT_FALSE(Running->Enabled());
        bool permissionsChanged = false;

        Controller->UpdateOnSaved(text, contentType, permissionsChanged);
        // Written while the bracket still holds, so its place before "task" in the log proves that
        // the task waited until after the answer was applied.
        Log << QStringLiteral("saved");
    }

    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.size() == 2; }));
    EXPECT_EQ(Log, QStringList({QStringLiteral("saved"), QStringLiteral("task")}));
    // The timers return to their earlier state: the running one is on again, the idle one is not
    // switched on by mistake.
    EXPECT_TRUE(Running->Enabled());
    EXPECT_FALSE(Idle->Enabled());
    EXPECT_TRUE(FView->GUITasksActive());
}

TEST_F(TOrviUserFormControllerSaveTest, a_failed_post_lets_the_gui_tasks_and_timers_go_on)
{
    // The exception leaves the lambda and destroys the bracket on its way, which is the sole step
    // here that resumes queue and timers.
    const QString raised = MessageOf([&] {
        const auto bracket = Controller->BeginSave();
        QString text = Controller->GetDeltaFormJsonStr();
        QueueTask(QStringLiteral("task"));
        QString contentType;
        // Nothing listens on port 1.
        Post(QStringLiteral("http://127.0.0.1:1/app/x/5001"), text, contentType);
    });

    EXPECT_FALSE(raised.isEmpty());
    // One entry is expected, as no "saved" is written when the request fails.
    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.size() == 1; }));
    EXPECT_TRUE(Running->Enabled());
    EXPECT_FALSE(Idle->Enabled());
}

TEST_F(TOrviUserFormControllerSaveTest, a_bracket_inside_a_paused_queue_leaves_it_paused)
{
    FView->SetGUITasksActive(false);

    // Opens and ends a bracket at once. It must bring back the state it found, not simply switch
    // the queue on, or an outer pause would be lifted too early.
    Controller->BeginSave().reset();

    EXPECT_FALSE(FView->GUITasksActive());
    FView->SetGUITasksActive(true);
}

TEST(TOrviUserFormControllerContentType, delta_answers_are_recognised_by_containment_in_any_case)
{
    struct TCase
    {
        const char *Type;
        bool IsDelta;
    };
    // A missing type counts as a delta, a charset after the type does no harm, and case is
    // ignored. "application/x-orvi-form+json" does not contain "application/json", so it is taken
    // for a whole form.
    const TCase cases[] = {
        {"", true},
        {"application/json", true},
        {"application/json; charset=utf-8", true},
        {"Application/X-Orvi-Form-Delta+JSON", true},
        {"application/x-orvi-form+json", false},
        {"text/html", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(TOrviUserFormController::IsDeltaContentType(QString::fromLatin1(c.Type)), c.IsDelta);
    }
}

// A workflow process that offers every allowed action, accepts all but
// "refuse" and notes what the controller asked of it.
class TRecordingWorkflowProcess : public IOrviSimpleWorkflowProcess
{
public:
    // Kept outside the process, because the process is handed over to the controller and may be
    // gone or replaced when a test reads the counts.
    struct TLog
    {
        int Made = 0;
        int Inits = 0;
        bool HadMainSet = false;
        bool HadWorkflow = false;
        QStringList Executed;
    };
    explicit TRecordingWorkflowProcess(TLog &ALog) : FLog(ALog) {}
    void Init(TOrviBizObjectSet *AMainTableSet, TOrviRunSpecManager *, TOrviWorkflowDefine &, TOrviWorkflow *AWorkflow) override
    {
        ++FLog.Inits;
        FLog.HadMainSet = AMainTableSet != nullptr;
        FLog.HadWorkflow = AWorkflow != nullptr;
    }
    void GetWorkflowActionNameList(const TOrviFormPermissions &, QStringList &ANames) override
    {
        // Appends without clearing, so a list passed in twice holds the names twice.
        ANames << QStringLiteral("simpleSign") << QStringLiteral("undo");
    }
    bool Execute(const QString &AActionName, plat::JsonPtr &AActionList) override
    {
        FLog.Executed << AActionName;
        // A refusal leaves AActionList untouched; an accepted action returns a one-element array
        // with its name, which the commit carries as actionList.
        if (AActionName == QLatin1String("refuse"))
            return false;
        AActionList = plat::TJsonNode::Array();
        AActionList->Append(plat::TJsonNode::String(AActionName));
        return true;
    }
    // This and IsUnDo decide which state is written to the task state field: the current one for a
    // task action, the previous one for an undo.
    bool IsTaskAction(const QString &AActionName) const override { return AActionName == QLatin1String("simpleSign"); }
    bool IsUnDo(const QString &AActionName) const override { return AActionName == QLatin1String("undo"); }
    QString TaskStateField() const override { return QStringLiteral("f2"); }
    QString GetCurTaskStateValue() const override { return QStringLiteral("审核中"); }
    QString GetPreTaskStateValue() const override { return QStringLiteral("草稿"); }

private:
    TLog &FLog;
};

class TOrviUserFormControllerWorkflowTest : public TOrviUserFormControllerTest
{
protected:
    void InstallProcess()
    {
        // The factory counts its calls in this fixture's Log, so it must not be used after the
        // fixture is gone.
        OrviUserFormControllerHooks().SimpleWorkflowProcess = [this](const TOrviBizPageService &) {
            ++Log.Made;
            return std::make_unique<TRecordingWorkflowProcess>(Log);
        };
    }
    // The master's 联系人 changed, so that the commit carries its record.
    void EditMaster()
    {
        TOrviBizObject &master = *Manager->GetMainBizObject();
        TOrviBizObjectSet &set = *Manager->GetMainBizObjectSet();
        master.GetCellByField(set.FindFieldByCaption(QStringLiteral("联系人")))->SetAsString(QStringLiteral("李四"));
        master.DoChange();
    }
    plat::JsonPtr Commit(const QString &AAction)
    {
        // Empty text means that nothing is to be sent; it becomes a null pointer here, which tests
        // can tell from a parsed commit.
        const QString text = Controller->GetExecuteWorkflowJson(AAction);
        return text.isEmpty() ? plat::JsonPtr() : plat::TJsonNode::Parse(text);
    }
    // The master's updated record of a commit as field -> value text.
    static QMap<QString, QString> MasterRecord(const plat::JsonPtr &ACommit)
    {
        QMap<QString, QString> record;
        for (const plat::JsonPtr &table : ACommit->Get(QStringLiteral("dataTableList"))->Elements()) {
            // Detail tables are skipped, since their field names could overlap with the master's
            // and overwrite its values in the map.
            if (table->GetString(QStringLiteral("tableCaption")) != QStringLiteral("销售订单"))
                continue;
            const auto fields = table->Get(QStringLiteral("fieldList"))->Elements();
            const auto values = table->Get(QStringLiteral("updatedRecList"))->Elements().front()->Elements();
            // Names and values are paired by position in two separate lists; the shorter one ends
            // the loop, so a mismatch cannot read past the end.
            for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
                record[fields[i]->AsString()] = values[i]->AsString();
        }
        return record;
    }
    TRecordingWorkflowProcess::TLog Log;
};

TEST_F(TOrviUserFormControllerWorkflowTest, actions_come_from_the_process_only_while_the_definition_is_enabled)
{
    QStringList actions;
    Open();
    Controller->GetSimpleWorkflowActions(actions);
    EXPECT_TRUE(actions.isEmpty()) << "no process installed";

    InstallProcess();
    // The process could be made by now, but a disabled definition must keep it from being asked at
    // all, hence no Init and no commit text.
    Template()->Get(QStringLiteral("workflowDefine"))->Set(QStringLiteral("enable"), plat::TJsonNode::Boolean(false));
    Open();
    Controller->GetSimpleWorkflowActions(actions);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_EQ(Log.Inits, 0);
    EXPECT_TRUE(Controller->GetExecuteWorkflowJson(QStringLiteral("simpleSign")).isEmpty());

    // Fetches the form again, whose workflow definition is enabled, in place of the copy edited
    // above.
    LoadForm();
    Open();
    Controller->GetSimpleWorkflowActions(actions);
    Controller->GetSimpleWorkflowActions(actions);
    // Two requests into the same list give 2 * 2 names. That just one process was made in total
    // also shows that the disabled form did not make any.
    EXPECT_EQ(actions, QStringList({"simpleSign", "undo", "simpleSign", "undo"}));
    EXPECT_EQ(Log.Made, 1) << "made once";
    EXPECT_EQ(Log.Inits, 2) << "told the current state at every request";
    EXPECT_TRUE(Log.HadMainSet);
    EXPECT_TRUE(Log.HadWorkflow);

    Open();
    Controller->GetSimpleWorkflowActions(actions);
    EXPECT_EQ(Log.Made, 2) << "made again for the form opened next";
}

TEST_F(TOrviUserFormControllerWorkflowTest, a_locked_forms_action_sends_the_action_list_without_data_tables)
{
    InstallProcess();
    SetLocked(true);
    Open();
    // The locked form gets a pending change on purpose: the commit must leave it out and still
    // send the action.
    EditMaster();

    const plat::JsonPtr commit = Commit(QStringLiteral("simpleSign"));

    ASSERT_TRUE(commit);
    EXPECT_FALSE(commit->Get(QStringLiteral("dataTableList")));
    ASSERT_TRUE(commit->Get(QStringLiteral("actionList")));
    EXPECT_EQ(commit->Get(QStringLiteral("actionList"))->AsJson(), QStringLiteral(R"(["simpleSign"])"));
    // Building the commit must not leave tables behind in the form, or they would be carried into
    // a later one.
    EXPECT_EQ(Controller->Form()->DataTableList().Count(), 0);
}

TEST_F(TOrviUserFormControllerWorkflowTest, an_action_writes_its_task_state_into_the_masters_first_row)
{
    struct TCase
    {
        const char *Action;
        QString State;
    };
    // undo takes the state before the current one, 草稿; simpleSign takes the current one, 审核中.
    const TCase cases[] = {{"undo", QStringLiteral("草稿")}, {"simpleSign", QStringLiteral("审核中")}};
    InstallProcess();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Action);
        LoadForm();
        Open();
        EditMaster();

        const plat::JsonPtr commit = Commit(QString::fromLatin1(c.Action));

        ASSERT_TRUE(commit);
        const QMap<QString, QString> master = MasterRecord(commit);
        // The test edits the contact alone, so f2 can have come into the record only through the
        // action; f3 shows that the user's change travels with it.
        EXPECT_EQ(master.value(QStringLiteral("f2")), c.State);
        EXPECT_EQ(master.value(QStringLiteral("f3")), QStringLiteral("李四"));
        EXPECT_EQ(commit->Get(QStringLiteral("actionList"))->AsJson(),
                  QStringLiteral("[\"%1\"]").arg(QString::fromLatin1(c.Action)));
        EXPECT_EQ(Controller->Form()->DataTableList().Count(), 0);
    }
}

TEST_F(TOrviUserFormControllerWorkflowTest, a_refused_action_builds_nothing)
{
    InstallProcess();
    Open();
    EditMaster();

    EXPECT_TRUE(Controller->GetExecuteWorkflowJson(QStringLiteral("refuse")).isEmpty());
    // The process was asked, so the empty text is the result of its refusal and not of a missing
    // process.
    EXPECT_EQ(Log.Executed, QStringList({"refuse"}));
    EXPECT_TRUE(Controller->GetIsChanged()) << "the changes wait for the next save";
}

TEST_F(TOrviUserFormControllerWorkflowTest, a_posted_sign_brings_the_servers_new_state_into_the_form)
{
    InstallProcess();
    FServer.Reset();
    FServer.Get("/_test/bizforms");
    Open();
    const int before = Controller->Form()->Workflow()->Count();
    // No field was edited here; the action alone is enough for a text to be sent.
    QString text = Controller->GetExecuteWorkflowJson(QStringLiteral("simpleSign"));
    ASSERT_FALSE(text.isEmpty());
    QString contentType;

    TOrviFormSaver::SaveForm(*FView, FServer.Url(sheetformtest::FormPath(QStringLiteral("销售订单"), "5001")), text,
                             contentType);
    bool permissionsChanged = true;
    Controller->UpdateOnSaved(text, contentType, permissionsChanged);

    EXPECT_TRUE(FServer.Get("/_test/log")->AsJson().contains(QStringLiteral("simpleSign")));
    const TOrviWorkflow &workflow = *Controller->Form()->Workflow();
    ASSERT_EQ(workflow.Count(), before + 1);
    ASSERT_TRUE(workflow.CurState());
    // The state comes from the server's answer: it is 已签核 and not the 审核中 that the local process
    // reports.
    EXPECT_EQ(workflow.CurState()->Status, QStringLiteral("已签核"));
    EXPECT_EQ(workflow.CurState()->OperatorName, QStringLiteral("管理员"));
}

TEST_F(TOrviUserFormControllerTest, with_the_developer_switch_the_delta_passes_through_the_text_viewer)
{
    LoadForm();
    Open();
    // Asking for the delta does not use up the changes, so this text can be compared with the one
    // asked for later.
    const QString delta = Controller->GetDeltaFormJsonStr();
    ASSERT_TRUE(FShown.isEmpty()) << "nothing shown without the switch";
    TOrviDevHabit::SetIsDeveloper(true);
    // The switch is stored in a file, which must go even if an assertion leaves the test early;
    // otherwise later tests would run with it on.
    const auto removeSwitch = qScopeGuard([] { QFile::remove(TOrviDevHabit::DevIniFileName()); });
    // The modal viewer must be given its answer beforehand, as nobody is there to close it.
    AnswerModal = 1;

    const QString shownDelta = Controller->GetDeltaFormJsonStr();

    EXPECT_EQ(shownDelta, delta);
    // The viewer is recorded as title and text joined by "|", so it must have been shown once,
    // with the complete delta.
    EXPECT_EQ(FShown, QStringList{QStringLiteral("文本显示器|") + delta});
}

} // namespace OrviUserFormController_test
