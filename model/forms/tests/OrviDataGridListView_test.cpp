// The list view over the form-list table manager: 订单明细 of the sales
// order on a list grid of one fixed row and column, and the 部门 tree on a
// tree grid.
#include "OrviDataGridListView.h"

#include "../../services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxTreeGrid.h"
#include "IniFile.h"
#include "OrviBizField.h"
#include "OrviBizObjectSetRender.h"
#include "OrviChoiceDialogs.h"
#include "OrviCodeBlockContext.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviExcelParams.h"
#include "OrviFieldMap.h"
#include "OrviFormListBizTableManager.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUpdateController.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

// A list view with its surroundings replaced by counters and switches, so that tests can see which
// hooks the base class calls, and how often. The habit code still runs for real.
class TListTestView : public TOrviDataGridListView
{
public:
    using TOrviDataGridListView::TOrviDataGridListView;

    // The grid belongs to the fixture, which sets the pointer in SetUp before a build can ask for
    // it.
    TGxCustomDataGrid *GetListGrid() override { return Grid; }
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override
    {
        // Throws before a record is touched, like a load that fails at once.
        if (FailLoad)
            throw EOrviException(QStringLiteral("加载失败"));
        TOrviVertExBizTable &list = *GetDataListSet();
        // A tree list needs its records linked to their parents, so it takes a different loader
        // from a flat list.
        if (list.IsTreeStruct())
            TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(list, ADataTable);
        else
            TOrviListBizObjectSetLoader::ExecuteLoad(list, ADataTable);
    }
    void ShowListStatus(const QString &AMsg, bool IsHide) override
    {
        // Text and flag go into one entry, so a test can compare both and the order of calls in a
        // single list.
        Statuses << AMsg + (IsHide ? QStringLiteral("|hide") : QStringLiteral("|show"));
    }
    void DoListViewUpdated() override { ++Updated; }
    // A reload saves the layout as a column change would.
    void RefreshDataList() override
    {
        // Saving from within the reload is deliberate: it lets the reset test prove that a save at
        // this moment does not bring the deleted habit file back.
        ++Refreshes;
        SaveListHabit();
    }
    void SaveListHabit() override
    {
        // Counts requests, including those for which the base class writes no file.
        ++Saves;
        TOrviDataGridListView::SaveListHabit();
    }
    bool IsGridLoadedStyle() override { return LoadedStyle; }
    // Also names the habit file, so it has to match the name used by DeleteHabit and HabitFile in
    // the fixture.
    QString TemplateName() override { return QStringLiteral("销售订单"); }
    void DoBizObjectDblClick(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviBizField *AField) override
    {
        DblClicks.emplace_back(ABizObject, AField);
    }
    // Notes which render's toolbar was published, in order.
    void PublishToolBarManager(IOrviBizObjectSetRender *ARender) override { Published << ARender->GetRenderName(); }

    TGxCustomDataGrid *Grid = nullptr;
    bool FailLoad = false;
    bool LoadedStyle = false;
    QStringList Statuses;
    QStringList Published;
    int Updated = 0;
    int Saves = 0;
    int Refreshes = 0;
    // The pointers are only compared and not owned; the records belong to the list and can vanish
    // with a reload.
    std::vector<std::pair<TOrviBizObject *, TOrviBizField *>> DblClicks;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// Takes the place of the pivot view. Its methods do nothing except for the name and the export,
// which passes the parameters on to OnSave.
class TListPivotRender : public IOrviBizObjectSetRender
{
public:
    void Show(const QString &) override {}
    void Hide() override {}
    void Rebuild() override {}
    void Refresh() override {}
    void ActivateView(bool) override {}
    QString GetRenderName() const override { return QStringLiteral("pivotTableView"); }
    void UpdateToolBar(TOrviToolbarManager &) override {}
    void SaveToExcel(const IOrviExcelSaveParams &ASaveParams, IOrviExportExcelContentParams *) override
    {
        // Calling an empty std::function throws, so a render without a handler skips the export.
        if (OnSave)
            OnSave(ASaveParams);
    }

    std::function<void(const IOrviExcelSaveParams &ASaveParams)> OnSave;
};

// Returns the message of an EOrviException, or an empty text when nothing was thrown. Other
// exception types pass through and fail the test.
QString ListViewMessageOf(const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const EOrviException &E) {
        return E.Message();
    }
    return {};
}

void RunListEventsFor(int AMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Timers fire only while events are processed. The call returns as soon as nothing is pending,
    // so the loop repeats it until the time is up.
    while (timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Habits are files on disk and outlive a test, so they are deleted before and after each one.
// Otherwise a saved layout would rearrange the columns of the next test.
class TDataGridListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        // One fixed column and four for the fields f1 to f4.
        Grid.SetColCount(5);
        Grid.SetRowCount(2);
        View.Grid = &Grid;
        DeleteHabit();
    }
    void TearDown() override
    {
        DeleteHabit();
        // The factory is static, and some tests install one that refers to a local variable.
        // Clearing it keeps a later test from calling it after that variable is gone.
        TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory({});
    }
    void DeleteHabit()
    {
        TOrviUserFormListHabit::DeleteFormListHabit(*View.GetSessionInfo(), QStringLiteral("销售订单"), fhtFormList);
    }

    TOrviTableMap &Detail() const { return *Template->TableMaps().Items(1); }
    TOrviFieldMap &FieldMap(const char16_t *ACaption) const
    {
        // The result is dereferenced at once, so the caption must exist in the detail table.
        return *Detail().FindFieldMapByCaption(QString::fromUtf16(ACaption));
    }
    void Open(bool IsHasQueryRow = true)
    {
        // May be called again in the same test; the view then rebuilds its list on the same grid.
        View.InitBizTableManager(Grid, QStringLiteral("销售订单"), Detail(), IsHasQueryRow, QStringLiteral("查询"));
    }
    TOrviFormListBizTableManager &Manager() const { return *View.BizTableManager(); }
    TOrviVertExBizTable &List() const { return *View.GetDataListSet(); }
    // Goods of the rows, each with quantity 1.
    static std::unique_ptr<TOrviDataTable> Rows(const QStringList &AGoods)
    {
        // Columns are matched by field name, not by caption: f1 holds the goods and f2 the
        // quantity, while f3 and f4 stay unset.
        auto table = std::make_unique<TOrviDataTable>();
        for (const char *name : {"f1", "f2", "f3", "f4"})
            table->AddColumn(QString::fromLatin1(name), lftString);
        for (const QString &goods : AGoods) {
            TOrviDataRow &row = *table->AddDataRow();
            row.SetAsString(0, goods);
            row.SetAsString(1, QStringLiteral("1"));
        }
        return table;
    }
    QString HabitFile()
    {
        return TOrviUserFormListHabit::GetFormListHabitFile(*View.GetSessionInfo(), QStringLiteral("销售订单"),
                                                            fhtFormList);
    }
    // The first column moved last, saved as the user's layout.
    void SaveMovedLayout()
    {
        Open();
        // Leaves the order f2, f3, f4, f1. A later build that applies the habit therefore starts
        // with f2, and one that ignores it starts with f1.
        Grid.MoveCol(1, 4);
        View.SaveListHabit();
    }
    QString ColumnName(std::int32_t ACol)
    {
        const TOrviFieldMap *field = OrviColumnFieldMap(Grid.Columns(ACol));
        // A column without a field gives a dash, so it shows up in a comparison instead of
        // crashing.
        return field ? field->Name() : QStringLiteral("-");
    }
    QString Goods(int AIndex) const
    {
        return List().GetBizObject(AIndex)->GetStrValue(QStringLiteral("商品"));
    }

    // Members are destroyed in reverse order, so the view goes first, while the grid it points to
    // and the template still exist.
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviDataGrid Grid;
    TListTestView View;
};

} // namespace

TEST_F(TDataGridListViewTest, the_query_row_is_a_frozen_19_pixel_row_of_filter_cells_after_the_header)
{
    std::unique_ptr<TOrviFieldMap> selected = Detail().CreateDataField();
    selected->SetName(QStringLiteral("m_c_selected"));
    selected->SetCaption(QStringLiteral("选择"));
    selected->SetFieldType(lftBoolean);
    // Columns 1 to 4 are taken by the template's fields, so the extra one goes to column 5, which
    // the grid gains below.
    selected->Col = 5;
    selected->Row = 5;
    Detail().Add(std::move(selected));
    Grid.SetColCount(6);

    Open();

    View.UpdateListView(*Rows({"a", "b"}));

    // Stops the test here, as the next lines use the row.
    ASSERT_NE(Manager().QueryGridRow(), nullptr);
    EXPECT_EQ(Manager().QueryGridRow()->RowIndex(), 1);
    EXPECT_EQ(Grid.GetRowHeights(1), 19);
    // Header and query row stay in view while the records scroll, so the first two rows are
    // locked.
    EXPECT_EQ(Grid.ViewLockRow(), 2);
    EXPECT_EQ(Grid.FixedColFirstNo(), 0);
    EXPECT_EQ(Grid.GetCells(0, 1).GetText(), QStringLiteral("查询"));
    for (std::int32_t col = 1; col <= 5; ++col) {
        SCOPED_TRACE(col);
        const bool isSelection = ColumnName(col) == u"m_c_selected";
        // The query cell depends on the field: the selection column gets a check box, the other
        // four an ellipsis button.
        EXPECT_EQ(Grid.GetCells(col, 1).GetCellType(), isSelection ? cellCheckBox : cellEllipsisBtn);
    }
    // With a query row its own set is the main one. It can be edited, while the record list is
    // read-only and starts at row 2.
    EXPECT_EQ(Manager().GetMainBizObjectSet(), Manager().QueryRowObjectSet());
    EXPECT_EQ(List().TableMap()->GridRange.Top, 2);
    EXPECT_FALSE(List().GetAllowEdit());
    EXPECT_TRUE(Manager().QueryRowObjectSet()->GetAllowEdit());
}

TEST_F(TDataGridListViewTest, without_query_row_the_data_starts_after_the_header_and_the_row_switches_do_nothing)
{
    Open(false);
    View.UpdateListView(*Rows({"a", "b"}));
    // Taken before the two calls, to show that neither moves the lock.
    const std::int32_t locked = Grid.ViewLockRow();

    Manager().FixedQueryGridRow();
    Manager().VisibleQueryRow(false);

    EXPECT_EQ(Manager().GetMainBizObjectSet(), nullptr);
    EXPECT_EQ(Manager().QueryGridRow(), nullptr);
    EXPECT_EQ(Grid.ViewLockRow(), locked);
    // Row 1 holds the first record here, so hiding the query row must not hide it.
    EXPECT_TRUE(Grid.GetRowVisible(1));
    EXPECT_EQ(List().GetDetailBizObject(0)->SrcPos(), 1);
    EXPECT_EQ(Grid.FixedColFirstNo(), 1);
    EXPECT_EQ(List().TableMap()->GridRange.Top, 1);
}

TEST_F(TDataGridListViewTest, a_column_without_field_stops_the_build_and_leaves_the_manager_cleared)
{
    View.LoadedStyle = true;
    Grid.SetFixedRowCount(2);
    Grid.SetRowCount(3);
    // Column 2 loses its field, and the message expected below names that column.
    FieldMap(u"数量").Col = -1;

    const QString message = ListViewMessageOf([this] { Open(); });

    EXPECT_EQ(message, QStringLiteral("构建数据列表时，第2列没有绑定数据项，请联系开发人员检查！"));
    // The sets built before the error must not stay behind, or later calls would work on half a
    // list. The grid's update bracket has to be closed as well.
    EXPECT_EQ(Manager().GetCount(), 0);
    EXPECT_EQ(Manager().DataListSet(), nullptr);
    EXPECT_EQ(Manager().QueryRowObjectSet(), nullptr);
    EXPECT_EQ(Manager().QueryGridRow(), nullptr);
    EXPECT_FALSE(Grid.IsUpdating());
}

TEST_F(TDataGridListViewTest, a_memo_field_lists_as_text)
{
    FieldMap(u"商品").SetFieldType(lftMemo);

    Open();

    EXPECT_EQ(List().FindFieldByCaption(QStringLiteral("商品"))->FieldType(), lftString);
    EXPECT_EQ(Manager().QueryRowObjectSet()->FindFieldByCaption(QStringLiteral("商品"))->FieldType(), lftString);
    // The list and the query row show text, but the template's own field must stay a memo, as the
    // form uses it too.
    EXPECT_EQ(FieldMap(u"商品").FieldType(), lftMemo);
}

TEST_F(TDataGridListViewTest, a_second_build_reuses_the_manager_and_rebinds_the_columns_to_the_new_list)
{
    Open();
    TOrviFormListBizTableManager *manager = View.BizTableManager();
    View.UpdateListView(*Rows({"a", "b"}));

    // The grid still holds the columns and rows of the first build when the second one starts.
    Open();
    View.UpdateListView(*Rows({"c"}));

    EXPECT_EQ(View.BizTableManager(), manager);
    EXPECT_EQ(List().GetObjectCount(), 1);
    EXPECT_EQ(Goods(0), QStringLiteral("c"));
    // The query row set and the list set; had the old sets been kept, there would be four.
    EXPECT_EQ(Manager().GetCount(), 2);
}

TEST_F(TDataGridListViewTest, an_update_shows_the_loaded_count_then_clears_it)
{
    Open();

    View.UpdateListView(*Rows({"a", "b", "c"}));

    // The count is reported first and then replaced by an empty text, both with the hide flag.
    EXPECT_EQ(View.Statuses, QStringList({"成功加载数据3条|hide", "|hide"}));
    EXPECT_EQ(View.Updated, 1);
    EXPECT_EQ(List().GetObjectCount(), 3);
    EXPECT_EQ(Goods(2), QStringLiteral("c"));
    EXPECT_EQ(Grid.ViewLockRow(), 2);
    EXPECT_FALSE(View.GetUpdateCtrl().IsUpdating());
}

TEST_F(TDataGridListViewTest, a_failed_load_clears_the_status_closes_the_bracket_and_passes_the_error_on)
{
    Open();
    View.FailLoad = true;

    const QString message = ListViewMessageOf([this] { View.UpdateListView(*Rows({"a"})); });

    EXPECT_EQ(message, QStringLiteral("加载失败"));
    // No count is reported, only the clearing, and the updated hook does not run.
    EXPECT_EQ(View.Statuses, QStringList({"|hide"}));
    EXPECT_EQ(View.Updated, 0);
    EXPECT_FALSE(View.GetUpdateCtrl().IsUpdating());
}

TEST_F(TDataGridListViewTest, width_changes_within_200_ms_save_the_habit_once)
{
    Open();
    View.UpdateListView(*Rows({"a"}));

    for (std::int32_t width : {81, 82, 83}) {
        Grid.SetColWidths(1, width);
        // The handler is called directly with each new width, as a user's drag would cause many
        // calls in quick succession.
        List().DoColWidthChanged(&Grid, 1, width);
    }
    // Nothing is written at once: the save waits for a timer, which cannot fire before events are
    // processed.
    EXPECT_EQ(View.Saves, 0);
    // Twice the delay of 200 ms, so the single save is done by then and a second one would have
    // shown up.
    RunListEventsFor(400);

    EXPECT_EQ(View.Saves, 1);
    plat::TIniFile ini(
        TOrviUserFormListHabit::GetFormListHabitFile(*View.GetSessionInfo(), QStringLiteral("销售订单"), fhtFormList));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Col1"), QStringLiteral("name"), QString()), QStringLiteral("f1"));
    // The saved width is the last of the three.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Col1"), QStringLiteral("width"), 0), 83);
}

TEST_F(TDataGridListViewTest, a_saved_habit_lays_out_the_next_build)
{
    Open();
    // Moves f4 to the front, which pushes f1 to column 2. The second build starts from the
    // template's order and has to restore this from the file.
    Grid.MoveCol(4, 1);
    View.SaveListHabit();

    Open();

    EXPECT_EQ(ColumnName(1), QStringLiteral("f4"));
    EXPECT_EQ(ColumnName(2), QStringLiteral("f1"));
}

TEST_F(TDataGridListViewTest, a_header_cell_over_two_columns_loads_no_habit_but_saves_one)
{
    SaveMovedLayout();
    // Both corners count, so the merged header cell covers columns 1 and 2.
    Grid.Merge(QRect(QPoint(1, 0), QPoint(2, 0)));

    Open();
    const QString first = ColumnName(1);
    // The file of SaveMovedLayout is removed, so its presence afterwards proves that this save
    // wrote it.
    QFile::remove(HabitFile());
    View.SaveListHabit();

    // Column 1 would show f2 if the saved layout had been applied.
    EXPECT_EQ(first, QStringLiteral("f1"));
    EXPECT_TRUE(QFile::exists(HabitFile()));
}

TEST_F(TDataGridListViewTest, two_fixed_rows_neither_load_nor_save_a_habit)
{
    SaveMovedLayout();
    // The second fixed row is added only after a habit exists, so the build has a file it could
    // load.
    Grid.SetFixedRowCount(2);
    Grid.SetRowCount(3);

    Open();
    const QString first = ColumnName(1);
    QFile::remove(HabitFile());
    View.SaveListHabit();

    EXPECT_EQ(first, QStringLiteral("f1"));
    // The old file was removed above and the save wrote no new one, unlike the merged header case.
    EXPECT_FALSE(QFile::exists(HabitFile()));
}

TEST_F(TDataGridListViewTest, resetting_the_habit_deletes_it_and_reloads_without_saving_meanwhile)
{
    SaveMovedLayout();
    View.SetHasLoadBizTable(true);
    // Scrolls to the right, so that the return to the first column after the fixed ones can be
    // seen.
    Grid.SetLeftCol(3);

    View.ResetListHabit();

    EXPECT_EQ(View.Refreshes, 1);
    EXPECT_FALSE(View.HasLoadBizTable());
    // The reload calls SaveListHabit in the test view, so a missing file shows that saving is held
    // back during the reset.
    EXPECT_FALSE(QFile::exists(HabitFile()));
    EXPECT_EQ(Grid.LeftCol(), Grid.FixedColCount());
}

TEST_F(TDataGridListViewTest, the_form_reads_the_selected_record_and_null_without_selection)
{
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    // The context is created once, before a record is selected. It reads the current row at each
    // evaluation, so the same expression gives null first and b later.
    const TspRef<IOrviCodeBlockContext> context = View.CreateExceuteContext(nullptr);

    const TGxFormulaValue none = context->CalcExpression(QStringLiteral("本表单.商品"));
    Grid.SetCurRow(List().GetDetailBizObject(1)->SrcPos());
    const QString selected = context->CalcString(QStringLiteral("本表单.商品"));

    EXPECT_EQ(none.ValueType, fvNull);
    EXPECT_EQ(selected, QStringLiteral("b"));
}

TEST_F(TDataGridListViewTest, a_list_view_has_no_form_data)
{
    plat::JsonPtr data;

    // Reading and updating form data throw, each with its own message, while SetData only returns
    // false. None of this prevents closing.
    EXPECT_EQ(ListViewMessageOf([&] { View.GetFormData(QStringLiteral("json"), data); }),
              QStringLiteral("总表暂时不支持获取表单数据"));
    EXPECT_EQ(ListViewMessageOf([&] { View.UpdateFormData(QStringLiteral("json"), data); }),
              QStringLiteral("总表暂时不支持更新表单数据操作"));
    EXPECT_FALSE(View.SetData(QStringLiteral("a"), TGxFormulaValue()));
    EXPECT_TRUE(View.CanClose());
}

TEST_F(TDataGridListViewTest, a_double_click_runs_after_the_mouse_handling_for_a_record_still_loaded)
{
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    TOrviBizObject *record = List().GetBizObject(1);
    TOrviBizField *field = List().FindFieldByCaption(QStringLiteral("商品"));

    // Calls the handler that the view has set on the list, as the grid does on a double click.
    List().OnBizObjectDbClick()(&List(), record, field);
    // Noted before events run, to show that the handler only queues the work.
    const bool ranAtOnce = !View.DblClicks.empty();
    QCoreApplication::processEvents();

    EXPECT_FALSE(ranAtOnce);
    ASSERT_EQ(View.DblClicks.size(), 1u);
    EXPECT_EQ(View.DblClicks[0].first, record);
    EXPECT_EQ(View.DblClicks[0].second, field);
}

TEST_F(TDataGridListViewTest, a_double_click_on_a_record_reloaded_or_deleted_meanwhile_is_dropped)
{
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    TOrviBizField *field = List().FindFieldByCaption(QStringLiteral("商品"));

    List().OnBizObjectDbClick()(&List(), List().GetBizObject(0), field);
    // Replaces the records while the first double click is still queued, so the record it was made
    // on no longer exists.
    View.UpdateListView(*Rows({"c", "d"}));
    List().OnBizObjectDbClick()(&List(), List().GetBizObject(1), field);
    // The second click is queued after the reload and its record is deleted, so both cases are
    // pending when events finally run.
    List().DelObject(1);
    QCoreApplication::processEvents();

    EXPECT_TRUE(View.DblClicks.empty());
}

TEST_F(TDataGridListViewTest, toggling_the_pivot_twice_shows_it_then_the_grid_saving_the_habit_first)
{
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory(
        [](TOrviBizObjectSetRenderToggle &) { return std::make_unique<TListPivotRender>(); });
    Open();
    View.UpdateListView(*Rows({"a", "b"}));

    View.ShowPivotTable();
    const QString shown = View.GetCurrRenderName();
    const bool isNonList = View.IsNonListRender();
    // The same call serves both directions: with the pivot shown it goes back to the grid.
    View.ShowPivotTable();

    EXPECT_EQ(shown, QStringLiteral("pivotTableView"));
    EXPECT_TRUE(isNonList);
    EXPECT_EQ(View.GetCurrRenderName(), QStringLiteral("dataListView"));
    // One save for each switch.
    EXPECT_EQ(View.Saves, 2);
    EXPECT_EQ(View.Published, QStringList({"pivotTableView", "dataListView"}));
}

TEST_F(TDataGridListViewTest, an_export_leaves_the_query_row_out_and_shows_it_again_also_after_a_failed_write)
{
    TListPivotRender *render = nullptr;
    // The toggle owns the render; the raw pointer only lets the test reach it. It is null until
    // the factory has run, so OnSave is set after ShowPivotTable.
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory([&render](TOrviBizObjectSetRenderToggle &) {
        auto made = std::make_unique<TListPivotRender>();
        render = made.get();
        return made;
    });
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    View.ShowPivotTable();
    QTemporaryDir dir;
    QString proposed;
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        // Keeps the proposed name for the check and then answers with a path in the temporary
        // folder.
        proposed = AChoice.FileName;
        AChoice.FileName = dir.filePath(QStringLiteral("x.xls"));
        return true;
    };
    // Declared after choices, so it is destroyed first and the dialogs stay valid for as long as
    // they are installed.
    const TOrviChoiceDialogsScope scope(choices);
    // Starts as true, so the check fails if the export never reaches the render.
    bool visibleWhileWriting = true;
    QStringList written;
    render->OnSave = [&](const IOrviExcelSaveParams &AParams) {
        visibleWhileWriting = Grid.GetRowVisible(1);
        written << AParams.GetFileName() << AParams.GetSheetName() << QString::number(AParams.GetTitleRowCount());
    };

    View.SaveToExcel(false, {});
    const bool visibleAfter = Grid.GetRowVisible(1);
    // The second export fails inside the render, after the row was hidden. The row must come back
    // and the error must still reach the caller.
    render->OnSave = [](const IOrviExcelSaveParams &) { throw EOrviException(QStringLiteral("写入失败")); };
    const QString failure = ListViewMessageOf([this] { View.SaveToExcel(false, {}); });

    EXPECT_TRUE(proposed.startsWith(QStringLiteral("销售订单")));
    EXPECT_FALSE(visibleWhileWriting);
    EXPECT_TRUE(visibleAfter);
    // The 1 is the number of title rows: the header alone, without the query row.
    EXPECT_EQ(written, QStringList({dir.filePath(QStringLiteral("x.xls")), "销售订单", "1"}));
    EXPECT_EQ(failure, QStringLiteral("写入失败"));
    EXPECT_TRUE(Grid.GetRowVisible(1));
}

TEST_F(TDataGridListViewTest, a_cancelled_export_writes_nothing)
{
    TListPivotRender *render = nullptr;
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory([&render](TOrviBizObjectSetRenderToggle &) {
        auto made = std::make_unique<TListPivotRender>();
        render = made.get();
        return made;
    });
    Open();
    View.ShowPivotTable();
    int writes = 0;
    render->OnSave = [&writes](const IOrviExcelSaveParams &) { ++writes; };
    TOrviChoiceDialogs choices;
    // A false answer stands for a cancelled dialog.
    choices.ChooseSaveFile = [](TOrviFileChoice &) { return false; };
    const TOrviChoiceDialogsScope scope(choices);

    View.SaveToExcel(false, {});

    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(Grid.GetRowVisible(1));
}

TEST_F(TDataGridListViewTest, the_current_cell_leaves_hidden_rows_and_columns)
{
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    // Hides the very cell that becomes current below: column 1 and the row of the first record.
    Grid.SetColVisible(1, false);
    Grid.SetRowVisible(2, false);
    Grid.SetCurCol(1);
    Grid.SetCurRow(2);

    View.EnsureCurCellVisible();

    // The column moves on to the next one, while the row goes back to row 1, the query row,
    // although the second record is visible.
    EXPECT_EQ(Grid.CurCol(), 2);
    EXPECT_EQ(Grid.CurRow(), 1);
}

TEST_F(TDataGridListViewTest, a_row_beyond_the_end_selects_the_last_row_and_hands_it_back)
{
    Open();
    View.UpdateListView(*Rows({"a", "b"}));
    // Passed by reference: the call replaces it with the row that was really selected, so the
    // caller can go on with a valid number.
    std::int32_t row = 99;

    View.SetCurRowClipped(row);

    EXPECT_EQ(row, Grid.RowCount() - 1);
    EXPECT_EQ(Grid.CurRow(), row);
}

namespace {

// 部门 on a tree grid: key 编号, parent key 上级部门, tree column 名称.
class TDataGridTreeListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        // One fixed column and three fields. There is just the header row, because the tree tests
        // build without a query row.
        TreeGrid.SetColCount(4);
        TreeGrid.SetRowCount(1);
        View.Grid = &TreeGrid;
        QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/dept_tree.template.json"));
        file.open(QIODevice::ReadOnly);
        Template->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    }

    TOrviTableMap &Dept() const { return *Template->TableMaps().Items(0); }
    void Open() { View.InitBizTableManager(TreeGrid, QStringLiteral("部门"), Dept(), false, QString()); }
    static std::unique_ptr<TOrviDataTable> DeptRows()
    {
        QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/dept_tree.rows.json"));
        file.open(QIODevice::ReadOnly);
        auto table = std::make_unique<TOrviDataTable>();
        for (const char *name : {"f1", "f2", "f3"})
            table->AddColumn(QString::fromLatin1(name), lftString);
        // The fixture rows are keyed by caption, the table by field name. A value that is not
        // text, such as null, turns into an empty string, which leaves a department without a
        // parent.
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject row = value.toObject();
            TOrviDataRow &data = *table->AddDataRow();
            data.SetAsString(0, row.value(QStringLiteral("编号")).toString());
            data.SetAsString(1, row.value(QStringLiteral("名称")).toString());
            data.SetAsString(2, row.value(QStringLiteral("上级部门")).toString());
        }
        return table;
    }

    std::unique_ptr<TOrviUserTemplate> Template = std::make_unique<TOrviUserTemplate>();
    TVornTreeGrid TreeGrid;
    TListTestView View;
};

} // namespace

TEST_F(TDataGridTreeListViewTest, the_tree_sits_in_the_tree_column_field_s_column_or_in_column_1_without_it)
{
    Open();
    const std::int32_t placed = TreeGrid.TreeColumn();
    TreeGrid.SetFixedRowCount(2);
    View.LoadedStyle = true;
    // Without a column for 名称 the tree has nowhere of its own and falls back to column 1. The list
    // remains a tree all the same.
    Dept().FindFieldMapByCaption(QStringLiteral("名称"))->Col = -1;

    Open();

    EXPECT_EQ(placed, 2);
    EXPECT_EQ(TreeGrid.TreeColumn(), 1);
    EXPECT_TRUE(View.GetDataListSet()->IsTreeStruct());
}

TEST_F(TDataGridTreeListViewTest, the_parent_proxy_reads_the_parent_record_and_none_at_top_level)
{
    Open();
    View.UpdateListView(*DeptRows());
    TOrviVertExBizTable &list = *View.GetDataListSet();
    ASSERT_EQ(list.GetObjectCount(), 5);
    TOrviVertExBizObject *child = nullptr;
    // Stops at the first record that has a parent. If parents are listed ahead of their children,
    // that parent is itself at top level, which the check for null relies on.
    for (int i = 0; i < list.GetObjectCount() && !child; ++i)
        if (static_cast<TOrviVertExBizObject *>(list.GetBizObject(i))->Parent())
            child = static_cast<TOrviVertExBizObject *>(list.GetBizObject(i));
    ASSERT_NE(child, nullptr);
    // One proxy serves both checks: it looks up the current row at each call and does not keep the
    // record from its creation.
    TOrviSelectParentBizRowProxy parent(View);

    TreeGrid.SetCurRow(child->Parent()->SrcPos());
    TOrviBizObject *atTop = parent.GetTargetBizObject();
    TreeGrid.SetCurRow(child->SrcPos());
    TOrviBizObject *atChild = parent.GetTargetBizObject();

    EXPECT_EQ(atTop, nullptr);
    EXPECT_EQ(atChild, child->Parent());
}
