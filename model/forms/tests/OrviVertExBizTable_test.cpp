/*
 * Exercises a detail table bound to a block of grid rows, checking both the records and what the
 * grid then shows: text, merged cells, borders, colours, row counts. Each test first adjusts the
 * template or field map if it needs to, then calls Open, which runs Init and hands back the set
 * under test. From there it acts through the set or by writing into grid cells, and reads the
 * result from the other side. In the default template the first record sits on grid row 5 and
 * three one-row records follow each other, so record i is on row 5 + i. Changes to the range,
 * merges or field map come before Open because loading reads them.
 */
#include "DetailBandFixture.h"

#include "GxCellTypes.h"
#include "GxCheckBoxCell.h"
#include "GxCustomGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridSelection.h"
#include "OrviBizObjectManager.h"
#include "OrviBizObjectSetRender.h"
#include "GxFormulaValue.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviGridAreaRange.h"
#include "OrviGridRowColInfo.h"
#include "OrviGridSelectStatus.h"
#include "OrviMenuItemConstructor.h"
#include "OrviUserFormGridCell.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <QtCore/QStringList>

#include <vector>

using namespace detailbandtest;

namespace {

// Adds opening and selection shortcuts to the shared fixture, which supplies Grid, Manager, Vert
// and the record and cell lookups.
class TOrviVertExBizTableTest : public TDetailBandTest
{
protected:
    // The returned reference belongs to the fixture's manager, so a test that replaces Manager has
    // to call Open again and drop the earlier reference.
    TOrviVertExBizTable &Open()
    {
        Init();
        return VertSet();
    }
    // Two-row bands: 商品 is merged over rows 5-6 and 7-8 of the template.
    TOrviVertExBizTable &OpenTwoRowBands()
    {
        // The merges must precede Open, since loading splits the range into bands by them: rows 5
        // to 8 then give two records of span 2 instead of four of span 1. A QRect built from two
        // points includes both corners, so (1,5) to (1,6) is two rows high.
        SetVertRows(5, 8);
        Grid.Merge(QRect(QPoint(1, 5), QPoint(1, 6)));
        Grid.Merge(QRect(QPoint(1, 7), QPoint(1, 8)));
        return Open();
    }
    // Arguments to SelectRange go column, row, column, row; columns 1 to 4 cover the mapped fields
    // and leave column 5 outside.
    void SelectRows(std::int32_t ATop, std::int32_t ABottom) { Grid.SelectRange(1, ATop, 4, ABottom); }
    static std::vector<double> Orders(TOrviMultiBizObjectSet &ASet)
    {
        // Collects the orders in index order without sorting, so a comparison also proves where
        // each record stands in the set.
        std::vector<double> orders;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            orders.push_back(Record(ASet, i).GetRecOrder());
        return orders;
    }
};

} // namespace

TEST_F(TOrviVertExBizTableTest, loading_binds_one_record_per_band_of_the_range)
{
    TOrviVertExBizTable &set = Open();

    ASSERT_EQ(set.GetObjectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Three coordinates are tied together here: index from 0, grid row from 5 and record order
        // from 1. Index 2 is row 7, order 3 and the caption 记录行:3.
        EXPECT_EQ(Record(set, i).SrcPos(), 5 + i);
        EXPECT_EQ(Record(set, i).GetRecOrder(), i + 1);
    }
    EXPECT_EQ(set.GetMapTableType(), QStringLiteral("明细表"));
    EXPECT_EQ(set.DirectionCaption(), QStringLiteral("垂直方向"));
    EXPECT_EQ(Record(set, 2).RefName(), QStringLiteral("记录行:3"));
    EXPECT_EQ(Record(set, 2).PosRefName(Field(set, u"单价")), QStringLiteral("在[记录行:3]的数据项[单价]"));
    EXPECT_EQ(set.GetCellBizObject(&Grid, 3, 6), &Record(set, 1));
    EXPECT_EQ(set.GetCellBizField(&Grid, 3, 6), Field(set, u"单价"));
    // Column 5 lies beside the mapped fields, so the lookup yields null there even though row 6
    // belongs to a record.
    EXPECT_EQ(set.GetCellBizField(&Grid, 5, 6), nullptr);
}

TEST_F(TOrviVertExBizTableTest, a_load_range_outside_the_grid_makes_no_records)
{
    // The range reads left, top, right, bottom. The grid has 14 rows, so rows 20 to 22 do not
    // exist and loading ends with an empty set rather than an error.
    Vert().GridRange = {1, 20, 4, 22};

    EXPECT_EQ(Open().GetObjectCount(), 0);
}

TEST_F(TOrviVertExBizTableTest, inserted_records_take_orders_between_their_neighbours)
{
    // One insertion case: the orders given to the first two records, the record to insert next to,
    // the side, the number of new records and the orders expected afterwards. The third record
    // keeps order 3 throughout.
    struct TCase
    {
        const char *Name;
        double FirstOrder, SecondOrder;
        int Index;
        bool IsUp;
        int Count;
        std::vector<double> Expected;
    };
    // With room between the neighbours the gap is divided evenly: three records between 1 and 2
    // use a step of 1 / (3 + 1) = 0.25. Equal neighbours leave no gap, yet the new record still
    // gets a distinct 5.5, even though the next order is 5. In front of the first record the
    // orders count down in whole steps, so 0 and -1 precede 1.
    const TCase cases[] = {
        {"between 1 and 2", 1, 2, 1, true, 3, {1, 1.25, 1.5, 1.75, 2, 3}},
        {"between equal orders", 5, 5, 0, false, 1, {5, 5.5, 5, 3}},
        {"above a first record of order 1", 1, 2, 0, true, 2, {-1, 0, 1, 2, 3}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Several cases run inside one test body, so the teardown is called by hand and a new
        // manager is built; otherwise the records inserted by one case would still be there in the
        // next.
        TearDown();
        Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
        TOrviVertExBizTable &set = Open();
        Record(set, 0).SetRecOrder(c.FirstOrder);
        Record(set, 1).SetRecOrder(c.SecondOrder);

        EXPECT_TRUE(set.InsertObjects(c.Index, c.IsUp, c.Count));

        EXPECT_EQ(Orders(set), c.Expected);
        // Indexes must be renumbered for the whole set, including the records pushed down by the
        // insertion.
        for (int i = 0; i < set.GetObjectCount(); ++i)
            EXPECT_EQ(Record(set, i).GetObjectIndex(), i);
    }
}

TEST_F(TOrviVertExBizTableTest, appending_below_the_last_record_takes_the_bottom_line_and_deleting_gives_it_back)
{
    TOrviVertExBizTable &set = Open();
    // The thick line marks the end of the table in the template, and it has to follow whichever
    // record is last.
    ASSERT_EQ(BottomBorder(set, 2), gbsThick);

    set.InsertObjects(2, false, 1);

    ASSERT_EQ(set.GetObjectCount(), 4);
    EXPECT_EQ(Record(set, 3).SrcPos(), 8);
    EXPECT_EQ(CellOf(set, 3, u"数量").GetStyle().BgColor(), BottomColor);
    EXPECT_EQ(BottomBorder(set, 3), gbsThick);
    // The former last record becomes a middle one, so its line changes to dashed; leaving it thick
    // would draw a table end inside the table.
    EXPECT_EQ(BottomBorder(set, 2), gbsDashed);
    EXPECT_EQ(Grid.RowCount(), 15);

    set.DelObject(3);

    EXPECT_EQ(set.GetObjectCount(), 3);
    EXPECT_EQ(BottomBorder(set, 2), gbsThick);
    // Deleting a record removes its grid row as well: 14 rows grow to 15 with the insertion and
    // return to 14.
    EXPECT_EQ(Grid.RowCount(), 14);
}

TEST_F(TOrviVertExBizTableTest, inserting_below_a_two_row_band_inserts_after_both_rows)
{
    TOrviVertExBizTable &set = OpenTwoRowBands();
    ASSERT_EQ(set.GetObjectCount(), 2);
    ASSERT_EQ(Record(set, 0).SrcSpan(), 2);

    // Inserting below record 0 must skip its whole span: 5 + 2 = 7 is the new record's row, and
    // the old second record moves from 7 to 9. Using row 6 would split the merged cell of the
    // first band.
    set.InsertObjects(0, false, 1);

    EXPECT_EQ(Record(set, 0).SrcPos(), 5);
    EXPECT_EQ(Record(set, 0).SrcSpan(), 2);
    EXPECT_EQ(Record(set, 1).SrcPos(), 7);
    EXPECT_EQ(Record(set, 2).SrcPos(), 9);
    // The new band is merged like its template, not merely given two plain rows.
    EXPECT_EQ(Grid.GetCellBounds(CellOf(set, 1, u"商品")).height(), 2);
}

TEST_F(TOrviVertExBizTableTest, inserting_into_an_empty_table_starts_right_after_the_line_in_front)
{
    TOrviVertExBizTable &set = Open();
    set.Clear();
    ASSERT_EQ(set.GetObjectCount(), 0);
    // With no record left there is no row to report, and the range answers 0 for both ends. The
    // insertion below therefore cannot take its position from a neighbour and still has to land on
    // row 5, where the table began.
    EXPECT_EQ(set.GetGridSrcRange(0).top(), 0);
    EXPECT_EQ(set.GetGridSrcRange(0).bottom(), 0);

    set.InsertObjects(0, false, 1);

    ASSERT_EQ(set.GetObjectCount(), 1);
    EXPECT_EQ(Record(set, 0).SrcPos(), 5);
}

TEST_F(TOrviVertExBizTableTest, moving_the_first_record_down_puts_the_second_in_front_with_the_top_border)
{
    // Both sizes matter: with three records the moved one becomes a middle record, with two it
    // becomes the last and must take over the thick closing line.
    for (int rows : {3, 2}) {
        SCOPED_TRACE(rows);
        TearDown();
        Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
        SetVertRows(5, 4 + rows);
        TOrviVertExBizTable &set = Open();
        // Addresses are kept to show that a move reorders the same objects. A copy with equal
        // contents would fail the comparisons below.
        TOrviDetailBizObject *first = &Record(set, 0);
        TOrviDetailBizObject *second = &Record(set, 1);
        CellOf(set, 0, u"商品").SetText(QStringLiteral("甲"));
        CellOf(set, 1, u"商品").SetText(QStringLiteral("乙"));
        SelectRows(5, 5);

        ASSERT_TRUE(set.CanMoveObjectDown(first));
        set.MoveSelectedDown();

        EXPECT_EQ(&Record(set, 0), second);
        EXPECT_EQ(&Record(set, 1), first);
        // The second record moves in front of order 1 and so gets 1 - 1 = 0, the same rule as
        // inserting above the first record.
        EXPECT_EQ(second->GetRecOrder(), 0);
        EXPECT_EQ(second->SrcPos(), 5);
        EXPECT_EQ(Grid.GetCells(1, 5).GetText(), QStringLiteral("乙"));
        EXPECT_EQ(Grid.GetCells(1, 6).GetText(), QStringLiteral("甲"));
        // Borders belong to the position and text to the record: the texts swap rows, while the
        // line below the first row stays thin whichever record is there.
        EXPECT_EQ(BottomBorder(set, 0), gbsThin);
        EXPECT_EQ(BottomBorder(set, 1), rows == 3 ? gbsDashed : gbsThick);
        EXPECT_TRUE(set.Changed());
    }
}

TEST_F(TOrviVertExBizTableTest, a_two_row_record_moved_down_takes_both_rows_with_it)
{
    TOrviVertExBizTable &set = OpenTwoRowBands();
    TOrviDetailBizObject *first = &Record(set, 0);
    CellOf(set, 0, u"数量").SetText(QStringLiteral("7"));
    // Column 5 is bound to no field, so this text shows that whole grid rows travel with the
    // record and not just its mapped cells.
    Grid.GetCells(5, 6).SetText(QStringLiteral("第二行"));
    // Selecting only the first row of the band is enough to move both; rows 5 and 6 end up as 7
    // and 8.
    SelectRows(5, 5);

    set.MoveSelectedDown();

    EXPECT_EQ(first->SrcPos(), 7);
    EXPECT_EQ(Grid.GetCells(2, 7).GetText(), QStringLiteral("7"));
    EXPECT_EQ(Grid.GetCells(5, 8).GetText(), QStringLiteral("第二行"));
    EXPECT_EQ(Grid.GetCellBounds(CellOf(set, 1, u"商品")).height(), 2);
    EXPECT_EQ(Grid.GetCellBounds(CellOf(set, 0, u"商品")).height(), 2);
}

TEST_F(TOrviVertExBizTableTest, deleting_the_only_saved_record_keeps_an_empty_new_one_and_lists_its_id)
{
    // A range of a single row makes the only record the last one that could be deleted.
    SetVertRows(5, 5);
    TOrviVertExBizTable &set = Open();
    ASSERT_EQ(set.GetObjectCount(), 1);
    // The id is what marks the record as saved here; it is the value that has to come back in the
    // removed list.
    Record(set, 0).SetObjectID(QStringLiteral("A1"));
    CellOf(set, 0, u"商品").SetText(QStringLiteral("甲"));
    QStringList removed;

    set.DelObject(0);
    set.GetRemovedObject(removed);

    // The count stays at 1 because the deleted record is replaced by a blank one, so the table
    // keeps a row to type into.
    EXPECT_EQ(set.GetObjectCount(), 1);
    EXPECT_TRUE(Record(set, 0).IsNew());
    EXPECT_TRUE(Record(set, 0).IsEmpty(true));
    EXPECT_EQ(removed, QStringList{QStringLiteral("A1")});
}

TEST_F(TOrviVertExBizTableTest, re_initialising_from_the_range_lists_no_removed_ids)
{
    TOrviVertExBizTable &set = Open();
    for (int i = 0; i < set.GetObjectCount(); ++i)
        Record(set, i).SetObjectID(QStringLiteral("id%1").arg(i));
    QStringList removed;

    // Building the records anew discards the ones with ids, but that is a reload and not a
    // deletion by the user. Listing id0 to id2 here would make them look deleted.
    set.InitObjects();
    set.GetRemovedObject(removed);

    EXPECT_EQ(set.GetObjectCount(), 3);
    EXPECT_TRUE(removed.isEmpty());

    set.Clear();
    set.GetRemovedObject(removed);
    EXPECT_TRUE(removed.isEmpty()) << "the records made anew have no ids";
}

TEST_F(TOrviVertExBizTableTest, changing_the_primary_key_of_a_saved_record_lists_its_id_and_makes_it_new)
{
    FieldMap(Vert(), u"商品").IsPrimaryKey = true;
    TOrviVertExBizTable &set = Open();
    Record(set, 1).SetObjectID(QStringLiteral("B2"));
    // The state is reset first so that ldsNew at the end can only come from the key edit.
    Record(set, 1).SetState(ldsNone);
    QStringList removed;

    // Row 6 is record 1. A saved record whose key changes is treated as the old one removed plus a
    // new one in its place, hence both the listed id and the new state.
    Grid.GetCells(1, 6).SetText(QStringLiteral("新商品"));
    set.GetRemovedObject(removed);

    EXPECT_EQ(removed, QStringList{QStringLiteral("B2")});
    EXPECT_TRUE(Record(set, 1).IsNew());
    EXPECT_EQ(Record(set, 1).State(), ldsNew);
}

TEST_F(TOrviVertExBizTableTest, typing_into_the_last_record_of_an_extensible_table_appends_exactly_one)
{
    TOrviVertExBizTable &set = Open();

    // Row 6 is a middle record, so writing there adds nothing; only row 7, the last one, triggers
    // an append.
    Grid.GetCells(2, 6).SetText(QStringLiteral("3"));
    EXPECT_EQ(set.GetObjectCount(), 3);
    Grid.GetCells(2, 7).SetText(QStringLiteral("4"));
    EXPECT_EQ(set.GetObjectCount(), 4);
    // Row 7 is no longer last after the append, so a second edit in it leaves the count at 4.
    Grid.GetCells(3, 7).SetText(QStringLiteral("5"));

    EXPECT_EQ(set.GetObjectCount(), 4);
    EXPECT_EQ(CellOf(set, 1, u"数量").GetText(), QStringLiteral("3"));
    EXPECT_TRUE(set.Changed());
}

TEST_F(TOrviVertExBizTableTest, a_text_changing_handler_is_asked_only_while_the_cell_is_edited)
{
    TOrviVertExBizTable &set = Open();
    int asked = 0;
    set.OnCellTextChanging = [&asked](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *, const QString &,
                                      bool &AAccept) {
        ++asked;
        AAccept = false;
    };
    QString text = QStringLiteral("x");
    // Starts out false so that the true expected below must have been set by the call, which
    // accepts the text without consulting the handler.
    bool accepted = false;

    set.DoCellTextChanging(&Grid, 1, 5, text, accepted);

    EXPECT_TRUE(accepted);
    EXPECT_EQ(asked, 0);

    Grid.SetCurCol(1);
    Grid.SetCurRow(5);
    // An open editor is what makes the set count as being edited. The handler then decides, and
    // its refusal turns accepted from true back to false.
    Grid.ShowEditor(false);
    ASSERT_TRUE(set.IsEditing());
    set.DoCellTextChanging(&Grid, 1, 5, text, accepted);

    EXPECT_FALSE(accepted);
    EXPECT_EQ(asked, 1);
}

TEST_F(TOrviVertExBizTableTest, a_table_that_may_not_extend_appends_nothing)
{
    // Has to be set before opening. Both ways of growing are then tried: typing into the last
    // record and pasting past it.
    Vert().SetIsAllowExtendData(false);
    TOrviVertExBizTable &set = Open();
    bool allow = false;

    Grid.GetCells(2, 7).SetText(QStringLiteral("4"));
    set.DoBeforeFillPasteInGrid(&Grid, QRect(QPoint(1, 7), QPoint(4, 11)), allow);

    EXPECT_EQ(set.GetObjectCount(), 3);
    // The paste is still allowed; it just gets no additional records to fill.
    EXPECT_TRUE(allow);
}

TEST_F(TOrviVertExBizTableTest, pasting_five_rows_at_the_last_of_three_records_first_adds_four)
{
    TOrviVertExBizTable &set = Open();
    bool allow = false;

    // The target covers rows 7 to 11, five rows. Record 3 already holds row 7, so 5 - 1 = 4 are
    // added: 3 + 4 = 7 records, the last on row 5 + 6 = 11. The rows have to exist before the
    // paste fills them, which is why this happens in the before event.
    set.DoBeforeFillPasteInGrid(&Grid, QRect(QPoint(1, 7), QPoint(4, 11)), allow);

    EXPECT_TRUE(allow);
    EXPECT_EQ(set.GetObjectCount(), 7);
    EXPECT_EQ(Record(set, 6).SrcPos(), 11);
}

TEST_F(TOrviVertExBizTableTest, a_handler_that_keeps_the_deletion_deletes_nothing)
{
    TOrviVertExBizTable &set = Open();
    int asked = 0;
    // The flag arrives as true, meaning that the handler has dealt with the request. A handler
    // must set it to false for the built-in deletion to run; leaving it alone makes DelSelectRow
    // return false.
    set.OnHandleDelSelectRow = [&asked](TOrviBizObjectSet *, bool &IsHandle) {
        ++asked;
        EXPECT_TRUE(IsHandle);
    };
    SelectRows(5, 6);

    EXPECT_FALSE(set.DelSelectRow());

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(set.GetObjectCount(), 3);
}

TEST_F(TOrviVertExBizTableTest, deleting_selected_rows_removes_the_bands_that_start_there)
{
    TOrviVertExBizTable &set = Open();
    TOrviDetailBizObject *last = &Record(set, 2);
    SelectRows(5, 6);

    EXPECT_TRUE(set.DelSelectRow());

    ASSERT_EQ(set.GetObjectCount(), 1);
    // The survivor is the same object, moved up from row 7 to row 5 and renumbered from 2 to 0.
    EXPECT_EQ(&Record(set, 0), last);
    EXPECT_EQ(last->SrcPos(), 5);
    EXPECT_EQ(last->GetObjectIndex(), 0);
    // Being both first and last, it shows the first record's thin line and not the thick closing
    // one.
    EXPECT_EQ(BottomBorder(set, 0), gbsThin);
}

TEST_F(TOrviVertExBizTableTest, a_selection_over_inner_rows_of_a_band_deletes_nothing)
{
    TOrviVertExBizTable &set = OpenTwoRowBands();
    // Only column 5 of row 6 is selected, the second row of the first band. A band counts as
    // selected by its starting row, which is 5, so nothing is deleted although the call still
    // returns true.
    Grid.SelectRange(5, 6, 5, 6);

    EXPECT_TRUE(set.DelSelectRow());

    EXPECT_EQ(set.GetObjectCount(), 2);
}

TEST_F(TOrviVertExBizTableTest, hidden_records_are_searched_only_when_asked)
{
    TOrviVertExBizTable &set = Open();
    CellOf(set, 1, u"商品").SetText(QStringLiteral("Pen"));
    Record(set, 1).SetVisible(false);

    // The third argument limits the search to visible records and the fourth makes it
    // case-sensitive. Record 1 is hidden, so Pen is found only without the limit, and pen only
    // when case is ignored.
    EXPECT_TRUE(set.HasTextValue(Field(set, u"商品"), QStringLiteral("Pen"), false, true));
    EXPECT_FALSE(set.HasTextValue(Field(set, u"商品"), QStringLiteral("Pen"), true, true));
    EXPECT_TRUE(set.HasTextValue(Field(set, u"商品"), QStringLiteral("pen"), false, false));
    EXPECT_FALSE(set.HasTextValue(Field(set, u"商品"), QStringLiteral("pen"), false, true));
}

TEST_F(TOrviVertExBizTableTest, inserting_at_the_selection_goes_above_or_below_the_current_record)
{
    TOrviVertExBizTable &set = Open();
    TOrviDetailBizObject *second = &Record(set, 1);
    // A single cell is enough to name the current record; row 6 is record 1.
    Grid.SelectRange(2, 6, 2, 6);

    EXPECT_TRUE(set.InsertRowsAtSelected(false, 2));

    EXPECT_EQ(set.GetObjectCount(), 5);
    EXPECT_EQ(&Record(set, 1), second);
    // Inserting below leaves the current record on row 6 and moves the cursor to the first new
    // row, 7.
    EXPECT_EQ(Grid.CurRow(), 7);

    Grid.SelectRange(2, 5, 2, 5);
    // Inserting above the first record puts the new one on row 5 itself and pushes the others
    // down.
    EXPECT_TRUE(set.InsertRowsAtSelected(true, 1));
    EXPECT_EQ(Record(set, 0).SrcPos(), 5);
    EXPECT_EQ(set.GetObjectCount(), 6);
}

TEST_F(TOrviVertExBizTableTest, an_unmapped_field_has_no_cell_and_names_itself)
{
    // A column of -1 means the field has no place in the grid. It stays in the set but drops out
    // of the column map, which then counts 3.
    FieldMap(Vert(), u"数量").Col = -1;
    TOrviVertExBizTable &set = Open();

    EXPECT_EQ(MessageOf([&] { set.BizColMap().GetSrcCell(Field(set, u"数量"), 5); }),
              QStringLiteral("没有找到数据项【数量】的表格映射,请联系设计人员检查!"));
    TGxCell *cell = nullptr;
    // The seeking form reports the missing mapping by its result, for callers that can do without
    // the cell; GetSrcCell ends in a message instead.
    EXPECT_FALSE(set.BizColMap().SeekSrcCell(Field(set, u"数量"), 5, cell));
    EXPECT_EQ(set.BizColMap().Count(), 3);
}

TEST_F(TOrviVertExBizTableTest, showing_the_selection_column_inserts_a_check_column_in_front)
{
    TOrviVertExBizTable &set = Open();

    set.ToggleSelectColVisible();

    // Casting to a reference throws when the type differs, so the test stops here rather than
    // going on with a null pointer.
    auto &select = dynamic_cast<TOrviVertSelectCol &>(set.GetSelectCol());
    ASSERT_NE(select.SelectGridCol(), nullptr);
    EXPECT_EQ(select.SelectGridCol()->ColIndex(), 1);
    EXPECT_EQ(Grid.GetColWidths(1), 50);
    EXPECT_EQ(Grid.GetCellTypes(1, 6), cellCheckBox);
    EXPECT_TRUE(select.Visible());
    // The new column takes grid column 1 and shifts the mapped ones right, so the column map has
    // to follow: 商品 goes from 1 to 2. A map left at 1 would read the check boxes as product text.
    EXPECT_EQ(set.BizColMap().FindItem(Field(set, u"商品"))->GetSrcPos(), 2);
    EXPECT_EQ(CellOf(set, 0, u"商品").GetCol(), 2);

    set.ToggleSelectColVisible();
    EXPECT_FALSE(select.Visible());
}

TEST_F(TOrviVertExBizTableTest, a_table_without_mapped_columns_has_no_place_for_the_selection_column)
{
    // The check column goes in front of the mapped columns, so with none mapped there is no
    // position to derive and the request ends in a message.
    for (int i = 0; i < Vert().Count(); ++i)
        Vert().Items(i)->Col = -1;
    TOrviVertExBizTable &set = Open();

    EXPECT_EQ(MessageOf([&] { set.ToggleSelectColVisible(); }), QStringLiteral("没有找到有效的列信息，无法插入选择列"));
}

TEST_F(TOrviVertExBizTableTest, selecting_all_fires_the_check_event_once_after_the_bracket)
{
    TOrviVertExBizTable &set = Open();
    TOrviSelectCol &select = set.GetSelectCol();
    select.Show(false);
    QStringList log;
    // Logs the record index, the new value and whether the set was still inside its update
    // bracket. The final 0 of every entry shows that a handler sees the finished state.
    select.OnCheckChanged = [&](TOrviSelectCol *, TOrviGridBizObject *ARecord, bool AValue) {
        log << QStringLiteral("%1 %2 %3").arg(set.FindObjectIndex(ARecord)).arg(AValue).arg(set.IsUpdating());
    };

    select.SelectAll();
    TOrviGridBizObjectList all;
    select.GetSelects(&all);
    // Unticking one record directly gives the inversion mixed input: from ticked, unticked, ticked
    // it makes only record 1 ticked.
    select.GetCheckCell(&Record(set, 1))->SetValue(false);
    select.SelectInvert();
    TOrviGridBizObjectList inverted;
    select.GetSelects(&inverted);
    select.UnSelectAll();
    TOrviGridBizObjectList none;
    select.GetSelects(&none);

    // Four operations give four entries, although three of them touch the whole column. Selecting
    // all reports record 0 as ticked, the single change reports record 1, the inversion reports
    // record 2 as unticked and clearing reports record 0.
    EXPECT_EQ(log, QStringList({QStringLiteral("0 1 0"), QStringLiteral("1 0 0"), QStringLiteral("2 0 0"),
                                QStringLiteral("0 0 0")}));
    EXPECT_EQ(all, TOrviGridBizObjectList({&Record(set, 0), &Record(set, 1), &Record(set, 2)}));
    EXPECT_EQ(inverted, TOrviGridBizObjectList{&Record(set, 1)});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(Record(set, 1).GetChecked());
}

// A form list's records are read-only outside quick edit; their check
// cells still take the user's ticks.
TEST_F(TOrviVertExBizTableTest, a_read_only_tables_check_cells_are_ticked_with_space)
{
    TOrviVertExBizTable &set = Open();
    set.SetAllowEdit(false);
    TOrviSelectCol &select = set.GetSelectCol();
    select.Show(false);
    TGxCell &check = *select.GetCheckCell(&Record(set, 1));
    // The check cell is made current first, as it would be when a user presses space on it.
    Grid.ChangeCurrent(check.Coord(), false, true);
    QStringList log;
    select.OnCheckChanged = [&](TOrviSelectCol *, TOrviGridBizObject *ARecord, bool AValue) {
        log << QStringLiteral("%1 %2").arg(set.FindObjectIndex(ARecord)).arg(AValue);
    };
    QChar space(u' ');

    Grid.GetCheckBoxCells(check.GetCol(), check.GetRow()).KeyPress(space);

    EXPECT_TRUE(select.GetObjectCheck(&Record(set, 1)));
    EXPECT_EQ(log, QStringList{QStringLiteral("1 1")});
    EXPECT_FALSE(CellOf(set, 1, u"商品").CanEdit()) << "the record's own cells stay read-only";
}

TEST_F(TOrviVertExBizTableTest, the_selection_column_observes_the_grid_events_while_its_set_lives)
{
    TOrviVertExBizTable &set = Open();
    // Read before the first GetSelectCol, because that call creates the column and registers it as
    // an observer.
    const int before = Manager->GridEvents().ObserverCount();

    set.GetSelectCol();

    EXPECT_EQ(Manager->GridEvents().ObserverCount(), before + 1);
    // Later calls return the same object, so repeated access does not register further observers.
    EXPECT_EQ(&set.GetSelectCol(), &set.GetSelectCol());
}

TEST_F(TOrviVertExBizTableTest, the_set_loader_fills_the_bands_and_a_reload_lists_no_removed_ids)
{
    TOrviVertExBizTable &set = Open();
    TOrviDataTable rows;
    // Column f1 feeds the field in grid column 1, and orviId becomes the record's object id.
    rows.AddColumn(QStringLiteral("f1"), lftString);
    rows.AddColumn(QStringLiteral("orviId"), lftString);
    for (int i = 0; i < 5; ++i) {
        TOrviDataRow &row = *rows.AddDataRow();
        row.SetAsString(0, QStringLiteral("商品%1").arg(i));
        row.SetAsString(1, QStringLiteral("id%1").arg(i));
    }
    QStringList removed;

    TOrviBizObjectSetLoader::ExecuteInit(set, rows, false);

    ASSERT_EQ(set.GetObjectCount(), 5);
    // Five data rows outgrow the three template records, so the fifth lands on row 5 + 4 = 9 and
    // the bottom styling moves there, while record 3 gets the middle colour.
    EXPECT_EQ(Grid.GetCells(1, 9).GetText(), QStringLiteral("商品4"));
    EXPECT_EQ(Record(set, 4).GetObjectID(), QStringLiteral("id4"));
    EXPECT_EQ(CellOf(set, 4, u"商品").GetStyle().BgColor(), BottomColor);
    EXPECT_EQ(CellOf(set, 3, u"商品").GetStyle().BgColor(), CenterColor);
    std::unique_ptr<TOrviDataTable> built = TOrviBizObjectDataBuilder::BuildDataTable(set);
    EXPECT_EQ(built->Count(), 5);

    // The records now carry ids, so this second load, and the rebuild after it, would fill the
    // removed list if replacing records counted as deleting them.
    TOrviBizObjectSetLoader::ExecuteInit(set, rows, false);
    set.InitObjects();
    set.GetRemovedObject(removed);
    EXPECT_TRUE(removed.isEmpty());
}

TEST_F(TOrviVertExBizTableTest, a_column_style_control_styles_the_cell_of_every_record)
{
    TOrviVertExBizTable &set = Open();
    TGxFormulaValue on;
    on.ValueType = fvBoolean;
    on.VBoolean = true;

    // The control belongs to the field's column, not to one cell, so one SetProp reaches every
    // record while the neighbouring column stays unchanged.
    TOrviCellBaseStyleCtrl *column = set.FindStyleCtrl(Field(set, u"单价"));
    ASSERT_NE(column, nullptr);
    column->SetProp(QStringLiteral("粗体"), on);
    column->SetProp(QStringLiteral("锁定"), on);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CellOf(set, i, u"单价").GetStyle().FontStyle().Contains(fsBold)) << i;
    EXPECT_FALSE(CellOf(set, 0, u"数量").GetStyle().FontStyle().Contains(fsBold));
    // Bold shows on the cells, whereas the lock property is kept by the field itself.
    EXPECT_TRUE(Field(set, u"单价")->Locked());
    EXPECT_TRUE(column->GetName().isEmpty());
}

TEST_F(TOrviVertExBizTableTest, the_popup_menu_moves_the_selected_record)
{
    TOrviVertExBizTable &set = Open();
    TOrviDetailBizObject *first = &Record(set, 0);
    SelectRows(5, 5);
    set.InitPopupMenu();

    // The items are worked out for the given cell at the time of the call, so this has to run
    // before the actions are read.
    set.UpdatePopupMenuAtCell(&Grid, Field(set, u"单价"), false, first);

    const QList<QAction *> actions = set.PopupMenu()->actions();
    ASSERT_EQ(actions.size(), 5) << "the moves, then the filter row's item";
    EXPECT_EQ(actions[4]->text(), QStringLiteral("筛选数据"));
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("向上移"));
    EXPECT_EQ(TOrviMenuItemConstructor::ImageIndex(*actions[1]), 70);
    // The first record has nothing above it, so moving up is shown but disabled.
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("向下移"));
    EXPECT_EQ(TOrviMenuItemConstructor::ImageIndex(*actions[2]), 69);
    ASSERT_TRUE(actions[2]->isEnabled());
    // The item works on the grid selection made earlier, row 5, and so moves the first record to
    // index 1.
    actions[2]->trigger();
    EXPECT_EQ(&Record(set, 1), first);
}

TEST_F(TOrviVertExBizTableTest, the_popup_menu_has_no_move_items_without_a_record_or_editing)
{
    TOrviVertExBizTable &set = Open();
    set.InitPopupMenu();

    // Without a field and a record the menu stays completely empty, filter item included.
    set.UpdatePopupMenuAtCell(&Grid, nullptr, false, nullptr);
    EXPECT_TRUE(set.PopupMenu()->actions().isEmpty());

    // With editing off the moves disappear even for a valid record, but filtering changes no data
    // and stays available.
    set.SetAllowEdit(false);
    set.UpdatePopupMenuAtCell(&Grid, Field(set, u"单价"), true, &Record(set, 0));
    const QList<QAction *> actions = set.PopupMenu()->actions();
    ASSERT_EQ(actions.size(), 2) << "only the filter row's item";
    EXPECT_EQ(actions[1]->text(), QStringLiteral("筛选数据"));
}

TEST_F(TOrviVertExBizTableTest, the_grid_area_of_a_field_is_its_cell_in_every_record)
{
    FieldMap(Vert(), u"数量").Col = -1;
    TOrviVertExBizTable &set = Open();
    Grid.GetCells(3, 6).SetText(QStringLiteral("12.5"));

    auto *area = dynamic_cast<TOrviGridAreaRange *>(set.GetGridArea(Field(set, u"单价")));
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Count(), 3);
    // Comparing addresses shows that the area refers to the grid's own cells in record order, so
    // entry 1 is the cell on row 6.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(&area->Items(i), &CellOf(set, i, u"单价")) << i;
    EXPECT_EQ(area->GetCellText(1), QStringLiteral("12.5"));

    set.InsertObjects(2, false, 1);
    // The set reuses one area object per field, so a pointer obtained earlier shows the new
    // contents after the next GetGridArea call; a caller needing the old list must copy it.
    EXPECT_EQ(set.GetGridArea(Field(set, u"单价")), area) << "the one list is refilled";
    EXPECT_EQ(area->Count(), 4);
    EXPECT_EQ(&area->Items(3), &CellOf(set, 3, u"单价"));
    EXPECT_EQ(MessageOf([&] { set.GetGridArea(Field(set, u"数量")); }),
              QStringLiteral("数据项%1没有绑定表格").arg(Field(set, u"数量")->FriendlyName()));
}

TEST_F(TOrviVertExBizTableTest, entering_the_grid_on_a_record_shows_the_selection_frame_and_saves_the_grid)
{
    TOrviVertExBizTable &set = Open();
    Grid.ChangeCurrent(QPoint(3, 6), false, true);
    // Hidden on purpose, so that a visible frame afterwards must be the work of DoGridEnter.
    Grid.Selection().SetVisible(false);
    bool stop = false;

    set.DoGridEnter(&Grid, stop);

    EXPECT_TRUE(stop);
    EXPECT_TRUE(Grid.Selection().Visible());
    EXPECT_TRUE(set.GetSelected());
    TspRef<IOrviUserFormBizObjectSetSelectStatus> status = set.SaveSelectStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(dynamic_cast<TOrviGridSelectStatus &>(*status).Grid(), &Grid);
}

TEST_F(TOrviVertExBizTableTest, a_field_that_hides_the_selection_box_hides_the_frame_on_grid_enter)
{
    // The setting is per field, so the cursor has to stand in column 3, the cell of that field,
    // for it to matter.
    FieldMap(Vert(), u"单价").ControlConfig().HideSelectionBox = true;
    TOrviVertExBizTable &set = Open();
    Grid.ChangeCurrent(QPoint(3, 6), false, true);
    bool stop = false;

    set.DoGridEnter(&Grid, stop);

    EXPECT_TRUE(stop);
    EXPECT_FALSE(Grid.Selection().Visible());
}

TEST_F(TOrviVertExBizTableTest, opening_the_update_bracket_renders_a_copy_taken_from_the_grid)
{
    TOrviVertExBizTable &set = Open();
    Grid.GetCells(3, 6).SetText(QStringLiteral("7"));
    // This QRect constructor takes x, y, width and height, so it covers just the cell in column 3,
    // row 6, unlike the two-point form used for pasting.
    Grid.CopyToClipboard(QRect(3, 6, 1, 1));
    ASSERT_TRUE(Grid.IsCurrentClipboard());

    // Until now the copy still depends on the grid. Opening the bracket turns it into plain
    // clipboard content before any cell can change; without that step the later 8 could be pasted
    // in place of the copied 7.
    set.BeginUpdate();
    Grid.GetCells(3, 6).SetText(QStringLiteral("8"));
    set.EndUpdate();

    EXPECT_FALSE(Grid.IsCurrentClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("7"));
}

TEST_F(TOrviVertExBizTableTest, a_record_background_goes_back_when_its_controls_are_initialised_again)
{
    TOrviVertExBizTable &set = Open();
    auto &record = dynamic_cast<TOrviVertExBizObject &>(Record(set, 1));
    // Taken before the colour is set, as the value to which the row must return.
    const TColor bound = Grid.GetRowObject(6).Style().BgColor();
    record.SetBgColor(0x123456);
    EXPECT_EQ(Grid.GetRowObject(6).Style().BgColor(), 0x123456u);
    EXPECT_EQ(Grid.GetRowObject(7).Style().BgColor(), bound) << "only the record's first row";

    // Two edits are needed to see the reset: the first creates the record's controls and keeps the
    // colour, the second initialises them again and restores the original one.
    Grid.GetCells(3, 6).SetText(QStringLiteral("9"));
    EXPECT_EQ(Grid.GetRowObject(6).Style().BgColor(), 0x123456u) << "the controls were made only now";
    Grid.GetCells(3, 6).SetText(QStringLiteral("10"));
    EXPECT_EQ(Grid.GetRowObject(6).Style().BgColor(), bound);
}

TEST_F(TOrviVertExBizTableTest, records_matching_a_data_row_in_every_mapped_pair_are_found)
{
    TOrviVertExBizTable &set = Open();
    Grid.GetCells(1, 5).SetText(QStringLiteral("苹果"));
    Grid.GetCells(1, 7).SetText(QStringLiteral("苹果"));
    Grid.GetCells(3, 7).SetText(QStringLiteral("3"));
    TOrviDataTable rows;
    // The columns are deliberately in the opposite order to the grid fields, so a search that
    // ignored the index pairs would compare the wrong values.
    rows.AddColumn(QStringLiteral("price"), lftFloat);
    rows.AddColumn(QStringLiteral("name"), lftString);
    TOrviDataRow &row = *rows.AddDataRow();
    row.SetAsString(1, QStringLiteral("苹果"));
    row.SetAsFloat(0, 3);
    const int name = Field(set, u"商品")->FieldIndex();
    const int price = Field(set, u"单价")->FieldIndex();
    // The list starts with a record that does not match, to show that each search replaces the
    // earlier contents.
    TOrviBizObjectList found{&Record(set, 1)};

    // Each pair holds a field index and a data column index. Name alone matches rows 5 and 7;
    // adding the price of 3 leaves only row 7, since all pairs must agree.
    EXPECT_TRUE(set.FindBizObject1({{name, 1}}, row, found));
    EXPECT_EQ(found, TOrviBizObjectList({&Record(set, 0), &Record(set, 2)}));
    EXPECT_TRUE(set.FindBizObject1({{name, 1}, {price, 0}}, row, found));
    EXPECT_EQ(found, TOrviBizObjectList({&Record(set, 2)}));
    row.SetAsString(1, QStringLiteral("梨"));
    EXPECT_FALSE(set.FindBizObject1({{name, 1}}, row, found));
    EXPECT_TRUE(found.empty());
}

TEST_F(TOrviVertExBizTableTest, a_picture_field_gets_picture_cells)
{
    // The type is set before opening because the cells are created to suit the field while
    // loading.
    FieldMap(Vert(), u"商品").SetFieldType(lftImage);
    TOrviVertExBizTable &set = Open();

    EXPECT_NE(dynamic_cast<TOrviImageCell *>(Record(set, 0).GetCellByField(Field(set, u"商品"))), nullptr);
    EXPECT_EQ(dynamic_cast<TOrviImageCell *>(Record(set, 0).GetCellByField(Field(set, u"单价"))), nullptr);
}

TEST_F(TOrviVertExBizTableTest, the_selection_answers_the_current_record_field_and_leftmost_visible_field)
{
    TOrviVertExBizTable &set = Open();
    // The selection spans two records; its first row, 6, decides the single current record, while
    // GetSelects returns both.
    Grid.SelectRange(3, 6, 3, 7);
    TOrviGridBizObjectList selects;

    set.GetSelects(selects);
    set.SetFieldVisible(QStringLiteral("f1"), false);

    EXPECT_EQ(set.GetSelect(), &Record(set, 1));
    EXPECT_EQ(set.GetSelectField(), Field(set, u"单价"));
    EXPECT_EQ(selects, TOrviGridBizObjectList({&Record(set, 1), &Record(set, 2)}));
    EXPECT_FALSE(Grid.GetColVisible(1));
    // Hiding f1 hides grid column 1, so the leftmost visible field becomes the one in column 2.
    EXPECT_EQ(set.GetLeftPosVisibleBizField(), Field(set, u"数量"));
    EXPECT_EQ(MessageOf([&] { set.SetFieldVisible(QStringLiteral("无此项"), false); }),
              QStringLiteral("数据项[无此项]未找到!"));
}

TEST_F(TOrviVertExBizTableTest, the_grid_rendering_shows_and_hides_the_table_grid)
{
    TOrviVertExBizTable &set = Open();
    IOrviBizObjectSetRender &grid = *set.RenderToggle().CurrRender();

    grid.Hide();
    // Saved while the grid is hidden, since Show follows before the checks.
    const bool hidden = Grid.isHidden();
    grid.Show(QString());

    EXPECT_TRUE(hidden);
    EXPECT_FALSE(Grid.isHidden());
    EXPECT_EQ(grid.GetRenderName(), QStringLiteral("dataListView"));
}

TEST_F(TOrviVertExBizTableTest, an_auto_sized_record_keeps_at_least_its_template_row_height)
{
    // Set before opening so that it belongs to the template; the inserted record on row 6 then
    // starts with a height of 40.
    Grid.SetRowHeights(6, 40);
    TOrviVertExBizTable &set = Open();
    set.InsertObjects(0, false, 1);
    ASSERT_EQ(Grid.GetRowHeights(6), 40);
    // Squeezing the row to 5 makes AutoSize do some work. The content alone may need less than 40,
    // so the template height acts as a lower bound and a larger result is accepted too.
    Grid.SetRowHeights(6, 5);

    Record(set, 1).AutoSize();

    EXPECT_GE(Grid.GetRowHeights(6), 40);
}
