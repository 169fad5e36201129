/*
 * Drives the list and table pick dialogs without a user and checks their selection, paging, export
 * and results. Most tests set the server's row count through Hook, open a dialog over the answer
 * and then act on its widgets directly. Tests of the static entry points leave the opening to the
 * dialog code and act from OnDialog, which the modal hook calls with the dialog and whose return
 * value becomes the modal result. The helpers reach the dialog through Current, so they serve both
 * ways. Message boxes end up in FShown and take their answers from Answers.
 */
#include "DataListSelectView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "OrviExcelParams.h"
#include "OrviFieldMap.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviGridHelper.h"
#include "OrviSingleBizObjectSet.h"
#include "GxFormulaValue.h"
#include "OrviListSelectFiller.h"
#include "OrviListSelectViews.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviVertExBizTable.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <JsonNode.h>

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Compared with contains, since the recorded text of a message box also carries its title in
// front.
const QString SelectAllQuestion = QStringLiteral("目标记录超过200条，【全选】操作将会花费大量时间，确定继续操作吗?");

// The dialogs over the server's list interface func_list1 (rows
// "code<n>"/"name<n>"), opened through their modal hook: OnDialog drives
// the dialog, message boxes are recorded and answered from Answers (No
// when it is empty).
class DataListSelectViewTest : public servicestest::TServicesFixture
{
protected:
    // The base fixture must be set up first, because the manager is built on its page service.
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        Manager = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        Source.DataSpecName = QStringLiteral("func_list1");
        SetShowModalForm([this](QDialog &AForm) {
            // A pick dialog goes to OnDialog when one is set. Without one it is recorded like a
            // message box and answered from Answers, so a test that expects a dialog to be driven
            // has to set OnDialog before the call.
            if (auto *view = dynamic_cast<TDataListSelectBaseView *>(&AForm); view && OnDialog) {
                Current = view;
                return OnDialog(*view);
            }
            RecordModal(AForm);
            if (Answers.empty())
                return mrNo;
            // Each answer is used up by one box, so a test lists them in the order the questions
            // come. A question beyond the list gets No.
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    // The view goes before the helper it was given as a plain pointer, and both go before the base
    // fixture is taken down.
    void TearDown() override
    {
        View.reset();
        Helper.reset();
        TServicesFixture::TearDown();
    }

    // A dialog over the first page of ARows rows, APageSize a page (-1: all).
    TDataListSelectView &Open(bool AMultiSelect, int ARows, int APageSize = 20)
    {
        // The row count must be set before Execute below, which fetches the list. The old view and
        // helper are dropped before Body is replaced, because the helper holds a plain pointer to
        // the old body.
        Hook(QStringLiteral("listRows=%1").arg(ARows));
        View.reset();
        Helper.reset();
        Body = std::make_unique<TOrviListSelectQueryInfo>(true);
        Body->PageInfo()->PageSize = APageSize;
        Helper = std::make_unique<TOrviListSelectSpecQueryHelper>(*Manager, Source, Body.get());
        TOrviListSelectSpecResult *spec = Helper->Execute(true);
        EXPECT_NE(spec, nullptr);
        View = std::make_unique<TDataListSelectView>();
        View->InitBizPageService(FBizPageService);
        // The same helper that fetched the first page is handed to the view, where it serves the
        // page buttons. Tests that pass nullptr here find the page bar hidden.
        View->InitView(*spec, AMultiSelect, Helper.get());
        Current = View.get();
        return *View;
    }
    // Follows Current, not View, so that it gives the records of a dialog opened by Execute as
    // well.
    TOrviVertExBizTable &List() const { return *Current->GetDataListSet(); }
    // The index counts the records of the page now loaded, from 0. After paging, the same index
    // gives another record: with 20 a page, Record(0) is code1 on the first page and code21 on the
    // second.
    TOrviBizObject &Record(int AIndex) const { return *List().GetBizObject(AIndex); }
    void Tick(int AIndex, bool AValue = true) const { Current->SetRecordSelected(Record(AIndex), AValue); }
    // The record becomes the list's current one.
    void MakeCurrent(int AIndex) const
    {
        // A record's index is not its grid row, as headings and a query row may stand above it.
        // The rows are searched for the one whose cell in column 1 belongs to the very same record
        // object.
        TGxCustomDataGrid &grid = *Current->gridListValue;
        for (int row = 0; row < grid.RowCount(); ++row)
            if (List().GetCellBizObject(&grid, 1, row) == &Record(AIndex))
                return grid.ChangeCurrent(QPoint(1, row), true, true);
        ADD_FAILURE() << "no grid row for record " << AIndex;
    }
    // The first value of the rows of gridSelected.
    QStringList SelectedCodes() const
    {
        // Row 0 is the heading, so the chosen rows start at 1. A row without data adds an empty
        // text, which makes the comparison in the test fail instead of passing unnoticed. The
        // value is read from the data row, so the order of the grid's columns does not matter.
        QStringList codes;
        for (int row = 1; row < Current->gridSelected->RowCount(); ++row) {
            const TOrviDataRow *dataRow = TOrviListSelectFiller::GetGridRowData(*Current->gridSelected, row);
            codes << (dataRow ? dataRow->GetAsString(0) : QString());
        }
        return codes;
    }
    static QStringList Codes(const std::vector<std::unique_ptr<TOrviDataRow>> &ARows)
    {
        QStringList codes;
        for (const auto &row : ARows)
            codes << row->GetAsString(0);
        return codes;
    }

    // The order of these members matters: they are destroyed from the last to the first, and each
    // of the view, helper and body may be pointed to by one declared after it.
    std::unique_ptr<TOrviRunSpecManager> Manager;
    TOrviListQueryDataSrc Source;
    std::unique_ptr<TOrviListSelectQueryInfo> Body;
    std::unique_ptr<TOrviListSelectSpecQueryHelper> Helper;
    std::unique_ptr<TDataListSelectView> View;
    // The dialog the helpers look at: the one opened, or the one shown.
    TDataListSelectBaseView *Current = nullptr;
    // Returns the modal result the caller of the dialog sees, usually AView.GetModalResult() after
    // a click on OK.
    std::function<int(TDataListSelectBaseView &)> OnDialog;
    std::deque<int> Answers;
};

} // namespace

TEST_F(DataListSelectViewTest, multi_select_puts_the_check_box_column_in_front_once)
{
    TDataListSelectView &view = Open(true, 2);
    TOrviTableMap &map = *view.Spec()->TableMap();

    // The map has already been through InitView, so this call must not add a second check box
    // column: the box, code and name make 3.
    view.FixedupTableMap(map);

    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(map.Items(0)->Name(), TDataListSelectBaseView::SelectBoxFieldName);
    EXPECT_EQ(map.Items(0)->FriendlyName(), QStringLiteral("选中"));
    EXPECT_EQ(map.Items(0)->Col, 1);
    EXPECT_EQ(map.Items(1)->Col, 2);
    EXPECT_EQ(map.Items(2)->Col, 3);
    EXPECT_EQ(map.GridRange.Left, 1);
    TGxCustomDataGrid &grid = *view.gridListValue;
    int boxes = 0;
    // Rows without a record are passed over, and each check box cell adds 1, so two records must
    // give 2.
    for (int row = grid.FixedRowCount(); row < grid.RowCount(); ++row)
        if (List().GetCellBizObject(&grid, 1, row))
            boxes += grid.GetCells(1, row).GetCellType() == cellCheckBox;
    EXPECT_EQ(boxes, 2) << "every record shows a check box";
}

TEST_F(DataListSelectViewTest, the_hints_count_the_page_and_the_chosen_records)
{
    TDataListSelectView &view = Open(true, 201);

    // Codes count from 1 and records from 0, so record 3 is code4. The page label must say 20, the
    // size of the page, and not 201, the size of the whole list.
    Tick(3);

    EXPECT_EQ(view.lblCurRecCount->text(), QStringLiteral("(当前页有20条记录)"));
    EXPECT_EQ(view.lblSelectedHint->text(), QStringLiteral("(已选择1条记录)"));
    EXPECT_EQ(SelectedCodes(), QStringList{"code4"});
    EXPECT_EQ(view.windowTitle(), QStringLiteral("从列表中选择值"));
    EXPECT_EQ(view.BuildListKey(), QStringLiteral("3.func_list1"));
}

TEST_F(DataListSelectViewTest, select_all_asks_first_beyond_two_hundred_records)
{
    struct TCase
    {
        int Rows;
        std::deque<int> Answers;
        bool Asked;
        int Selected;
    };
    // The limit is tested on both sides: 201 records raise the question, with No leaving nothing
    // chosen and Yes choosing all 201, while 200 are chosen without a question.
    const TCase cases[] = {{201, {mrNo}, true, 0}, {201, {mrYes}, true, 201}, {200, {}, false, 200}};
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Rows);
        FShown.clear();
        Answers = item.Answers;
        // Page size -1 loads every record into one page; with the default of 20 the page would
        // stay far below the limit.
        TDataListSelectView &view = Open(true, item.Rows, -1);

        view.btnSelectAll->trigger();

        // The test for an empty list comes first, since front() must not be called on one, and
        // nothing is shown in the case of 200 records.
        EXPECT_EQ(!FShown.isEmpty() && FShown.front().contains(SelectAllQuestion), item.Asked);
        EXPECT_EQ(!FShown.isEmpty() && FShown.front().startsWith(QStringLiteral("询问")), item.Asked);
        EXPECT_EQ(view.SelectedCount(), item.Selected);
    }
}

TEST_F(DataListSelectViewTest, select_all_ticks_the_query_row_and_its_check_box_selects_the_page)
{
    TDataListSelectView &view = Open(true, 201, -1);
    TOrviFormlistQueryRowController &queryRow = *view.QueryRowController();
    TOrviBizField *box = queryRow.QueryBizSet()->GetBizFieldByName(TDataListSelectBaseView::SelectBoxFieldName);
    TOrviBizCell &queryBox = *queryRow.QueryRow()->GetCellByField(box);
    // Two answers are needed, because clearing the selection of 201 records through the query
    // row's box asks as well.
    Answers = {mrYes, mrYes};

    view.btnSelectAll->trigger();
    EXPECT_TRUE(queryBox.AsBoolean());
    EXPECT_EQ(view.SelectedCount(), 201);
    // Still one question: ticking the query row's box as part of select-all must not start a
    // second round of its own.
    EXPECT_EQ(FShown.size(), 1);
    bool same = false;
    // Changing the cell's value is enough to make the page follow, with no click on the grid. All
    // 201 records lose their tick, down to the last one, Record(200).
    queryBox.SetValue(BooleanValue(false), same);

    EXPECT_EQ(view.SelectedCount(), 0);
    EXPECT_EQ(FShown.size(), 2);
    EXPECT_FALSE(view.IsRecordSelected(Record(200)));
}

TEST_F(DataListSelectViewTest, a_record_ticked_again_after_paging_away_and_back_stays_one_row)
{
    Open(true, 201);
    Tick(0);
    // Runs inside the dialog that Execute opens below. The hook has set Current to it by then, so
    // Record and Tick act on that dialog and not on the one made by Open.
    OnDialog = [this](TDataListSelectBaseView &AView) {
        AView.btnNextPage->trigger();
        // With 20 records a page, the second page starts at code21. This proves the page was
        // really changed before going back.
        EXPECT_EQ(Record(0).GetCellByField(List().GetBizFieldByName("code"))->AsString(), "code21");
        AView.btnPrePage->trigger();
        Tick(0);
        Tick(1);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    // Taken while the view still exists; Execute then shows a dialog of its own over the same
    // result and helper.
    TOrviListSelectSpecResult *spec = View->Spec();
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;
    View.reset();

    EXPECT_TRUE(TDataListSelectView::Execute(FBizPageService, spec, true, chosen, Helper.get()));

    EXPECT_EQ(Codes(chosen), (QStringList{"code1", "code2"}));
    // After OK the result's table holds just the chosen rows, and the pointers in chosen are those
    // very rows, not copies of them.
    ASSERT_EQ(spec->DataTable()->GetDataRowCount(), 2);
    EXPECT_EQ(spec->DataTable()->DataRows(1), chosen[1].get());
}

TEST_F(DataListSelectViewTest, records_whose_rows_differ_only_in_letter_case_are_one_choice)
{
    TOrviListSelectSpecResult spec(QStringLiteral("func_case"));
    spec.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"tableMapList": [{"tableName": "dataList", "fieldMapList": [{"name": "code", "caption": "编号",
            "type": 0, "col": 1, "row": 1}]}],
            "dataTableList": [{"metaList": [{"fieldName": "code", "fieldCaption": "编号", "fieldType": 0}],
            "valueList": [["Ab"], ["aB"], ["c"]]}]})")));
    View = std::make_unique<TDataListSelectView>();
    View->InitBizPageService(FBizPageService);
    View->InitView(spec, true, nullptr);
    Current = View.get();

    Tick(0);
    // "aB" equals "Ab" when case is ignored, so this tick adds no second row. Unticking record 1
    // then takes away the row that record 0 brought in, and "c" is all that is left.
    Tick(1);
    Tick(2);
    Tick(1, false);

    EXPECT_EQ(SelectedCodes(), QStringList{"c"});
    EXPECT_TRUE(View->toolBarPage->isHidden());
}

TEST_F(DataListSelectViewTest, the_client_formula_fills_the_function_bar_which_shows_only_with_items)
{
    const plat::JsonPtr answer = plat::TJsonNode::Parse(QStringLiteral(
        R"({"tableMapList": [{"tableName": "dataList", "fieldMapList": [{"name": "code", "caption": "编号",
            "type": 0, "col": 1, "row": 1}]}],
            "dataTableList": [{"metaList": [{"fieldName": "code", "fieldCaption": "编号", "fieldType": 0}],
            "valueList": [["a"]]}]})"));
    TOrviListSelectSpecResult plain(QStringLiteral("func_plain"));
    // Must be read before the formula is put into the same JSON node below, or this result would
    // have buttons too.
    plain.ReadFromJson(answer);
    answer->Set(QStringLiteral("clientFormula"),
                TOrviClientFormulaHelper::BuildSysTemplateClientFormula(false)->SaveToJson());
    TOrviListSelectSpecResult withButtons(QStringLiteral("func_buttons"));
    withButtons.ReadFromJson(answer);

    TDataListSelectView plainView;
    plainView.InitView(plain, false, nullptr);
    TDataListSelectView buttonsView;
    buttonsView.InitView(withButtons, false, nullptr);

    // isHidden gives the bar's own state. isVisible would be false for both bars, since neither
    // dialog is shown.
    EXPECT_TRUE(plainView.toolBarFunc->isHidden());
    EXPECT_FALSE(buttonsView.toolBarFunc->isHidden());
    EXPECT_FALSE(buttonsView.toolBarFunc->actions().isEmpty());
}

TEST_F(DataListSelectViewTest, deleting_a_chosen_row_leaves_the_record_ticked_and_ok_returns_the_rest)
{
    TDataListSelectView &view = Open(true, 5);
    Tick(0);
    Tick(2);
    // Row 1 of the chosen grid is code1, the first record ticked.
    view.gridSelected->ChangeCurrent(QPoint(1, 1), true, true);

    view.btnDel->click();

    EXPECT_EQ(SelectedCodes(), QStringList{"code3"});
    // Ticks and chosen rows are kept apart here: record 0 still counts as selected though its row
    // is gone. The count in the hint and the result of GetSelect follow the chosen rows.
    EXPECT_TRUE(view.IsRecordSelected(Record(0)));
    EXPECT_EQ(view.lblSelectedHint->text(), QStringLiteral("(已选择1条记录)"));
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;
    EXPECT_TRUE(view.GetSelect(chosen));
    EXPECT_EQ(Codes(chosen), QStringList{"code3"});
}

TEST_F(DataListSelectViewTest, deleting_takes_the_rows_of_every_selected_range)
{
    TDataListSelectView &view = Open(true, 5);
    for (int record = 0; record < 5; ++record)
        Tick(record);
    view.gridSelected->ChangeCurrent(QPoint(1, 4), true, true);
    // The rectangle is column, row, width and height, so it covers rows 1 and 2. Together with the
    // current row 4, this deletes code1, code2 and code4 and leaves code3 and code5.
    view.gridSelected->Selection().AddRange(QRect(1, 1, 1, 2));

    view.btnDel->click();

    EXPECT_EQ(SelectedCodes(), (QStringList{"code3", "code5"}));
    EXPECT_EQ(view.lblSelectedHint->text(), QStringLiteral("(已选择2条记录)"));
}

TEST_F(DataListSelectViewTest, a_double_click_ticks_and_closes_except_on_the_check_box)
{
    TDataListSelectView &view = Open(true, 3);
    TOrviBizField *box = List().GetBizFieldByName(TDataListSelectBaseView::SelectBoxFieldName);

    // A double click in the check box column must neither tick the record nor close the dialog; a
    // modal result of 0 means it is still open.
    view.DoBizObjectDblClick(&List(), &Record(1), box);
    EXPECT_EQ(view.SelectedCount(), 0);
    EXPECT_EQ(view.GetModalResult(), 0);
    view.DoBizObjectDblClick(&List(), &Record(1), List().GetBizFieldByName("name"));

    EXPECT_EQ(SelectedCodes(), QStringList{"code2"});
    EXPECT_EQ(view.GetModalResult(), mrOk);
}

TEST_F(DataListSelectViewTest, the_chosen_rows_move_up_and_down_but_not_with_two_ranges)
{
    TDataListSelectView &view = Open(true, 3);
    for (int index = 0; index < 3; ++index)
        Tick(index);
    TVornDataGrid &grid = *view.gridSelected;
    grid.ChangeCurrent(QPoint(1, 2), true, true);

    view.btnUp->click();
    EXPECT_EQ(SelectedCodes(), (QStringList{"code2", "code1", "code3"}));
    EXPECT_EQ(grid.CurRow(), 1);
    // The moved row is now at the top and stays current, so a further move up changes nothing and
    // the next move down takes the same row back to place 2.
    view.btnUp->click();
    EXPECT_EQ(SelectedCodes(), (QStringList{"code2", "code1", "code3"}));
    view.btnDown->click();
    EXPECT_EQ(SelectedCodes(), (QStringList{"code1", "code2", "code3"}));
    // Row 2 is still selected from the move, so row 3 makes a second range. The move is then
    // refused with a message and the order stays as it was.
    grid.Selection().AddRange(QRect(1, 3, 1, 1));
    view.btnDown->click();

    EXPECT_EQ(SelectedCodes(), (QStringList{"code1", "code2", "code3"}));
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown.front().startsWith(QStringLiteral("提示|你选择了多个区域，请检查!")));
}

TEST_F(DataListSelectViewTest, moving_a_list_column_moves_the_chosen_grid_column_one_to_the_left)
{
    TDataListSelectView &view = Open(true, 2);
    Tick(0);
    TVornDataGrid &chosen = *view.gridSelected;
    const QString first = chosen.GetCells(1, 1).GetAsString();
    const QString second = chosen.GetCells(2, 1).GetAsString();
    // The saved column layout of an earlier run may have swapped them.
    ASSERT_EQ(QStringList({first, second}).filter(QStringLiteral("1")).size(), 2);
    ASSERT_NE(first, second);

    // The list has the check box in column 1, which the chosen grid lacks, so list columns 2 and 3
    // are columns 1 and 2 there. The move must therefore swap these two.
    view.gridListValue->MoveCol(2, 3);

    EXPECT_EQ(chosen.GetCells(1, 1).GetAsString(), second);
    EXPECT_EQ(chosen.GetCells(2, 1).GetAsString(), first);
}

TEST_F(DataListSelectViewTest, the_statistics_line_follows_the_selection_of_either_grid)
{
    TDataListSelectView &view = Open(true, 3);
    Tick(0);
    Tick(1);
    view.show();

    view.gridSelected->Selection().Select(QRect(1, 1, 2, 2), false);
    // Read before the list's selection changes, because both grids write to the same label.
    const QString chosenStat = view.lblStatInfo->text();
    view.gridListValue->Selection().Select(QRect(2, 2, 1, 2), false);

    EXPECT_EQ(chosenStat, TOrviGridHelper::StatSelectInfo(*view.gridSelected, false));
    EXPECT_FALSE(chosenStat.isEmpty());
    EXPECT_EQ(view.lblStatInfo->text(), TOrviGridHelper::StatSelectInfo(*view.gridListValue, false));
    // The two selections must give different texts, or the test could not tell whether the label
    // had changed over to the other grid.
    EXPECT_NE(view.lblStatInfo->text(), chosenStat);
}

TEST_F(DataListSelectViewTest, multi_select_saves_the_list_grid_to_the_chosen_file_under_the_list_key)
{
    TDataListSelectView &view = Open(true, 3);
    QTemporaryDir dir;
    QString proposed;
    TOrviChoiceDialogs choices;
    // Stands in for the save dialog: it notes the proposed name, which must start with the list
    // key, and puts a path in the temporary directory in its place.
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        proposed = AChoice.FileName;
        AChoice.FileName = dir.filePath(QStringLiteral("list.xlsx"));
        return true;
    };
    const TOrviChoiceDialogsScope scope(choices);

    view.SaveToExcel(false, {});

    EXPECT_TRUE(proposed.startsWith(QStringLiteral("3.func_list1")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("list.xlsx"))).size(), 0);
}

TEST_F(DataListSelectViewTest, single_select_exports_the_rows_the_list_shows_as_a_form_list_does)
{
    TDataListSelectView &view = Open(false, 3);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("single.xls"));
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&fileName](TOrviFileChoice &AChoice) {
        AChoice.FileName = fileName;
        return true;
    };
    const TOrviChoiceDialogsScope scope(choices);

    view.SaveToExcel(false, {});

    // The file is read back into a fresh grid and the texts of all its cells are gathered, so the
    // check does not depend on where headings or columns were placed.
    TVornDataGrid saved;
    saved.LoadFromExcel(fileName, 0, false);
    QStringList texts;
    for (int row = 0; row < saved.RowCount(); ++row)
        for (int col = 0; col < saved.ColCount(); ++col)
            texts << saved.GetCells(col, row).GetAsString();
    for (const char *code : {"code1", "code2", "code3"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(code))) << code << ": " << texts.join(u',').toStdString();
}

TEST_F(DataListSelectViewTest, multi_select_ok_with_nothing_chosen_hints_and_stays_open)
{
    TDataListSelectView &view = Open(true, 2);

    // Nothing is ticked, so OK must show the hint and leave the modal result at 0.
    view.btnOK->click();

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown.front().startsWith(QStringLiteral("提示|未有选择项，请选择一条以上的数据!")));
    EXPECT_EQ(view.GetModalResult(), 0);
}

TEST_F(DataListSelectViewTest, single_select_without_a_current_record_closes_and_answers_false)
{
    // An empty list has no current record. Unlike multi-select with nothing chosen, OK closes the
    // dialog here without a message, and Execute reports the lack of a choice by returning false.
    Open(false, 0);
    OnDialog = [](TDataListSelectBaseView &AView) {
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    TOrviListSelectSpecResult *spec = View->Spec();
    View.reset();
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;

    EXPECT_FALSE(TDataListSelectView::Execute(FBizPageService, spec, false, chosen, Helper.get()));

    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(DataListSelectViewTest, single_select_hides_the_selection_parts)
{
    TDataListSelectView &view = Open(false, 3);

    EXPECT_TRUE(view.pnlSelected->isHidden());
    // The button is an action, whose isVisible gives its own setting even though the dialog is not
    // shown.
    EXPECT_FALSE(view.btnSelectAll->isVisible());
    EXPECT_EQ(view.lblCurRecCount->parentWidget(), view.pnlBottom);
}

TEST_F(DataListSelectViewTest, the_list_helper_runs_and_picks_in_one_call)
{
    Hook(QStringLiteral("listRows=3"));
    OnDialog = [this](TDataListSelectBaseView &AView) {
        // In single-select mode the current record is the choice, so no tick is needed; record 1
        // gives code2.
        MakeCurrent(1);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    TOrviListSelectSpecResult *spec = nullptr;
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;

    EXPECT_TRUE(TOrviListSelectHepler::GetListSelect(FBizPageService, *Manager, Source, spec, chosen, false));

    EXPECT_EQ(Codes(chosen), QStringList{"code2"});
}

TEST_F(DataListSelectViewTest, the_helper_opens_no_dialog_when_the_run_gives_nothing)
{
    Hook(QStringLiteral("answer=text"));
    int dialogs = 0;
    // Counts the dialog and answers OK, so one opened by mistake would show up in the count.
    OnDialog = [&dialogs](TDataListSelectBaseView &) { return ++dialogs, mrOk; };
    TOrviListSelectSpecResult *spec = nullptr;
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;

    EXPECT_FALSE(TOrviListSelectHepler::GetListSelect(FBizPageService, *Manager, Source, spec, chosen, true));

    EXPECT_EQ(dialogs, 0);
}

namespace {

// Works on a table and a map made in memory instead of the server's list. The table has name
// before code, while the map adds code first with column 5 and then name with column 2, so an
// order taken from the columns differs from the order in which the map was filled.
class DataTableSelectViewTest : public DataListSelectViewTest
{
protected:
    void SetUp() override
    {
        DataListSelectViewTest::SetUp();
        Table.AddColumn(QStringLiteral("name"), QStringLiteral("名称"), lftString);
        Table.AddColumn(QStringLiteral("code"), QStringLiteral("编号"), lftString);
        for (const char *code : {"a", "b", "c"}) {
            TOrviDataRow *row = Table.AddDataRow();
            row->SetAsString(0, QStringLiteral("名称") + QString::fromLatin1(code));
            row->SetAsString(1, QString::fromLatin1(code));
        }
        Map.SetName(QStringLiteral("items"));
        for (const auto &[name, col] : {std::pair{"code", 5}, std::pair{"name", 2}}) {
            auto field = std::make_unique<TOrviDataFieldMap>();
            field->SetName(QString::fromLatin1(name));
            field->Col = col;
            field->Row = 3;
            Map.Add(std::move(field));
        }
    }

    TOrviDataTable Table;
    TOrviTableMap Map;
};

} // namespace

TEST_F(DataTableSelectViewTest, its_map_is_ordered_by_column_and_keyed_by_template_and_table)
{
    TOrviDataTableSelectView view;

    view.InitView(false, QStringLiteral("销售订单"), Map, Table);

    // The columns are renumbered without gaps: name goes from 2 to 1 and code from 5 to 2. The row
    // goes from 3 to 1.
    ASSERT_EQ(view.TableMap().Count(), 2);
    EXPECT_EQ(view.TableMap().Items(0)->Name(), "name");
    EXPECT_EQ(view.TableMap().Items(0)->Col, 1);
    EXPECT_EQ(view.TableMap().Items(1)->Col, 2);
    EXPECT_EQ(view.TableMap().Items(1)->Row, 1);
    EXPECT_EQ(view.BuildListKey(), QStringLiteral("销售订单.table_items"));
    EXPECT_TRUE(view.toolBarPage->isHidden());
}

TEST_F(DataTableSelectViewTest, ok_answers_true_with_the_rows_chosen_or_none)
{
    OnDialog = [](TDataListSelectBaseView &AView) {
        AView.SetRecordSelected(*AView.GetDataListSet()->GetBizObject(2), true);
        AView.SetRecordSelected(*AView.GetDataListSet()->GetBizObject(0), true);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    std::vector<TOrviDataRow *> chosen;

    EXPECT_TRUE(
        TOrviDataTableSelectView::Execute(FBizPageService, true, QStringLiteral("销售订单"), Map, Table, chosen));

    // The rows come in the order they were ticked, 2 before 0, and are the caller's own table
    // rows, not copies.
    EXPECT_EQ(chosen, (std::vector<TOrviDataRow *>{Table.DataRows(2), Table.DataRows(0)}));
}

TEST_F(DataTableSelectViewTest, the_installed_hooks_pick_through_the_dialogs)
{
    RegisterListSelectViews();
    // The hooks outlive a test, so they are cleared on every way out, including the early return
    // of a failed ASSERT.
    const auto restore = qScopeGuard([] {
        SetListSelectSpecQueryMaker({});
        SetDataListSelectView({});
        SetDataTableSelectView({});
    });
    OnDialog = [](TDataListSelectBaseView &AView) {
        AView.SetRecordSelected(*AView.GetDataListSet()->GetBizObject(1), true);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    std::vector<int> rows;

    EXPECT_TRUE(ExecuteDataTableSelectView(FBizPageService, true, rows, Table, Map, QStringLiteral("销售订单")));
    // The answer is the row's index in the table that was passed in: record 1 is row 1.
    EXPECT_EQ(rows, std::vector<int>{1});

    Hook(QStringLiteral("listRows=3"));
    TOrviListSelectQueryInfo body(false);
    const std::unique_ptr<IOrviListSelectSpecQuery> query = MakeListSelectSpecQuery(*Manager, body, Source);
    TOrviListSelectSpecResult *spec = query->Execute();
    ASSERT_NE(spec, nullptr);
    rows.clear();

    EXPECT_TRUE(ExecuteDataListSelectView(FBizPageService, spec, *query, rows, true));

    // Here the index counts in the result's table after it was cut down to the chosen rows. Record
    // 1 was ticked, but its row code2 is the one row left, so its index is 0.
    EXPECT_EQ(rows, std::vector<int>{0});
    ASSERT_EQ(spec->DataTable()->GetDataRowCount(), 1);
    EXPECT_EQ(spec->DataTable()->DataRows(0)->GetAsString(0), "code2");
}
