// The vertical table's column habits and header sort, on a grid that shows
// 订单明细 alone (the master and 收款计划 sit on a second grid), so columns
// may move and the header menu sorts.
#include "DetailBandFixture.h"

#include "GxCanvas.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "IniFile.h"
#include "OrviBizColGridMap.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <vector>

using namespace detailbandtest;

namespace {

// SetUp edits the template and registers the second grid but does not call Init. A test can
// therefore still unmap fields, merge cells or change the rows, and then call Open, which runs
// Init and returns the set.
class TOrviVertColumnsTest : public TDetailBandTest
{
protected:
    void SetUp() override
    {
        TDetailBandTest::SetUp();
        Other.setObjectName(QStringLiteral("other"));
        Other.SetColCount(7);
        Other.SetRowCount(14);
        // The same name serves the grid object, its sheet info and the GridName of the tables
        // moved below, so a rename has to change them together.
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "other", "other"))->SetGrid(&Other);
        for (TOrviTableMap *table : {Template->TableMaps().Items(0), &Horz()}) {
            table->GridName = QStringLiteral("other");
            // A field with a negative Col has no place on a grid, so only the placed ones get the
            // new grid name.
            for (int i = 0; i < table->Count(); ++i)
                if (table->Items(i)->Col >= 0)
                    table->Items(i)->SetGridName(QStringLiteral("other"));
        }
        Vert().SetIsAllowExtendData(false);
    }
    TOrviVertExBizTable &Open()
    {
        Init();
        return VertSet();
    }
    // The field name shown in each column from 1 to 4, "-" where none is.
    QStringList Layout(TOrviVertExBizTable &ASet) const
    {
        QStringList names;
        // A column without a field gives a null item. With 数量 unmapped the result is f1, -, f3,
        // f4, so a gap stays visible in the comparison instead of closing up.
        for (std::int32_t col = 1; col <= 4; ++col) {
            const TOrviBizColGridMapItem *item = ASet.BizColMap().FindItemBySrcPos(col);
            names << (item ? item->BizField()->FieldName() : QStringLiteral("-"));
        }
        return names;
    }
    // Sections in order, each a name with its other keys.
    QString WriteHabit(const std::vector<QStringList> &ASections) const
    {
        // Every call in a test writes the same file inside the temporary directory. Sections are
        // numbered from 1: {{"name=f3"}, {"name=f2", "width=77"}} becomes Col1 with name=f3 and
        // Col2 with name=f2 and width=77.
        const QString file = Dir.filePath(QStringLiteral("habit.ini"));
        plat::TIniFile ini(file);
        int n = 0;
        for (const QStringList &keys : ASections) {
            const QString section = QStringLiteral("Col") + QString::number(++n);
            // Splits at the first '=' only: the key is the part before it and the value is the
            // whole rest, so a value may itself contain '='.
            for (const QString &pair : keys)
                ini.WriteString(section, pair.section(u'=', 0, 0), pair.section(u'=', 1));
        }
        return file;
    }
    // Value i goes to record i, so AValues may not be longer than the set. A shorter list leaves
    // the remaining records as they are.
    void SetNumbers(TOrviVertExBizTable &ASet, const QStringList &AValues)
    {
        for (int i = 0; i < AValues.size(); ++i)
            CellOf(ASet, i, u"数量").SetText(AValues[i]);
    }
    // Reads in set order, so a sort shows as the same texts in another order.
    QStringList Numbers(TOrviVertExBizTable &ASet)
    {
        QStringList values;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            values << CellOf(ASet, i, u"数量").GetText();
        return values;
    }

    // SetUp hands the address of this grid to Sheets, so it has to live as long as the test does.
    TOrviDataGrid Other;
    QTemporaryDir Dir;
};

} // namespace

// Name becomes the suffix of the test name, so it may hold only letters, digits and underscores
// and must be unique in the suite. Sections goes to WriteHabit and Expected is compared with
// Layout.
struct TOrviVertHabitOrderCase
{
    const char *Name;
    std::vector<QStringList> Sections;
    QStringList Expected;
};

// Each case runs on a fresh fixture, so the columns moved by one case are back in place for the
// next.
class TOrviVertHabitOrderTest : public TOrviVertColumnsTest, public ::testing::WithParamInterface<TOrviVertHabitOrderCase>
{
};

TEST_P(TOrviVertHabitOrderTest, a_habit_file_lays_the_columns_out_in_its_order)
{
    TOrviVertExBizTable &set = Open();

    set.BizColMap().LoadColUserHabitFromFile(WriteHabit(GetParam().Sections));

    EXPECT_EQ(Layout(set), GetParam().Expected);
}

// Named fields take the columns from the left in file order, and the fields the file leaves out
// follow in their old order. With f1 and f4 named, these take columns 1 and 2 and push f2 and f3
// to 3 and 4. An unknown name uses up no column: zz is passed over and f2 lands in column 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TOrviVertHabitOrderTest,
    ::testing::Values(TOrviVertHabitOrderCase{"reversed", {{"name=f3"}, {"name=f2"}, {"name=f1"}}, {"f3", "f2", "f1", "f4"}},
                      TOrviVertHabitOrderCase{"unknown_name_skipped", {{"name=zz"}, {"name=f2"}}, {"f2", "f1", "f3", "f4"}},
                      TOrviVertHabitOrderCase{"named_first_column_stays", {{"name=f1"}, {"name=f4"}}, {"f1", "f4", "f2", "f3"}}),
    [](const ::testing::TestParamInfo<TOrviVertHabitOrderCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(TOrviVertColumnsTest, an_empty_column_block_keeps_the_unmapped_column_between_the_placed_ones)
{
    // Unmapped before Open, because Init works from the field maps. The assertion on the layout
    // confirms that column 2 then holds no item.
    FieldMap(Vert(), u"数量").Col = -1;
    // Keeps the column object and not its index, so the last check can tell that this very column
    // is still in position 2 and not another empty one.
    TGxDataGridColumn *unmapped = &Grid.Columns(2);
    TOrviVertExBizTable &set = Open();
    ASSERT_EQ(Layout(set), QStringList({"f1", "-", "f3", "f4"}));

    // The middle section stands for a run of columns without a field, and count gives its length.
    // Here f3 takes column 1, the empty one stays at 2, f1 takes 3, and f4, which the file does
    // not name, remains last.
    set.BizColMap().LoadColUserHabitFromFile(
        WriteHabit({{"name=f3"}, {"name=_user_empty_col", "count=1"}, {"name=f1"}}));

    EXPECT_EQ(Layout(set), QStringList({"f3", "-", "f1", "f4"}));
    EXPECT_EQ(unmapped->ColIndex(), 2);
}

TEST_F(TOrviVertColumnsTest, widths_and_visibility_apply_and_an_unknown_name_changes_nothing)
{
    TOrviVertExBizTable &set = Open();
    TOrviMultiBizObjectColMapItem &first = *set.BizColMap().FindColMapByFieldName(QStringLiteral("f1"));
    TOrviMultiBizObjectColMapItem &second = *set.BizColMap().FindColMapByFieldName(QStringLiteral("f2"));
    // The section of f1 has neither a width nor a visible key. Absent keys must leave both as they
    // were, so the width is compared with this earlier value.
    const std::int32_t width = first.GetWidth();

    set.BizColMap().LoadColUserHabitFromFile(
        WriteHabit({{"name=zz", "width=99", "visible=0"}, {"name=f1"}, {"name=f2", "width=77", "visible=0"}}));

    EXPECT_EQ(Layout(set), QStringList({"f1", "f2", "f3", "f4"}));
    EXPECT_EQ(first.GetWidth(), width);
    EXPECT_TRUE(first.GetVisible());
    EXPECT_FALSE(second.GetVisible());
    // f2 is hidden by now, so its width is read from the saved widths.
    EXPECT_EQ(Grid.ColWidths().SavedWidth(second.GetSrcPos()), 77);
}

TEST_F(TOrviVertColumnsTest, a_grid_shared_with_other_tables_keeps_its_order_but_takes_widths)
{
    // The derived SetUp has already moved the other tables away. Running the base SetUp again
    // brings back the arrangement in which the tables share Grid, which the assertion on
    // CheckAllowMoveCol confirms.
    TDetailBandTest::SetUp();
    TOrviVertExBizTable &set = Open();
    ASSERT_FALSE(set.CheckAllowMoveCol());

    set.BizColMap().LoadColUserHabitFromFile(WriteHabit({{"name=f3", "width=66"}, {"name=f1"}}));

    EXPECT_EQ(Layout(set), QStringList({"f1", "f2", "f3", "f4"}));
    // The file lists f3 first, but it had to stay in column 3, so the width is found there and not
    // in column 1.
    EXPECT_EQ(Grid.GetColWidths(3), 66);
}

TEST_F(TOrviVertColumnsTest, a_merged_header_cell_over_two_mapped_columns_allows_no_moves)
{
    // The merged cell covers the titles of f1 and f2 in row 0. Neither column could move alone
    // without splitting it, so one such cell rules out moves for the whole table.
    Grid.Merge(QRect(QPoint(1, 0), QPoint(2, 0)));

    EXPECT_FALSE(Open().CheckAllowMoveCol());
}

TEST_F(TOrviVertColumnsTest, a_saved_layout_lists_the_unmapped_block_and_loads_back)
{
    FieldMap(Vert(), u"数量").Col = -1;
    TOrviVertExBizTable &set = Open();
    // Column 3 belongs to f3, so this width has to turn up in the section of f3 and in no other.
    Grid.SetColWidths(3, 55);
    const QString file = Dir.filePath(QStringLiteral("saved.ini"));

    set.BizColMap().SaveColUserHabitToFile(file);

    const plat::TIniFile ini(file);
    // Four columns give four sections. The unmapped column 2 gets one of its own with count=1, in
    // the same form as the empty block test loads; without it f3 would read as the second column.
    ASSERT_EQ(ini.ReadSections(), QStringList({"Col1", "Col2", "Col3", "Col4"}));
    EXPECT_EQ(ini.ReadString("Col1", "name", {}), QStringLiteral("f1"));
    EXPECT_EQ(ini.ReadString("Col2", "name", {}), QStringLiteral("_user_empty_col"));
    EXPECT_EQ(ini.ReadInteger("Col2", "count", 0), 1);
    EXPECT_EQ(ini.ReadString("Col3", "name", {}), QStringLiteral("f3"));
    EXPECT_EQ(ini.ReadInteger("Col3", "width", 0), 55);
    EXPECT_TRUE(ini.ReadBool("Col4", "visible", false));
}

TEST_F(TOrviVertColumnsTest, two_fixed_rows_save_no_layout)
{
    Grid.SetFixedRowCount(2);
    TOrviVertExBizTable &set = Open();
    const QString file = Dir.filePath(QStringLiteral("none.ini"));

    set.BizColMap().SaveColUserHabitToFile(file);

    // With two title rows the save ends without creating a file at all, so a reader finds no
    // layout instead of an empty one.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TOrviVertColumnsTest, header_clicks_sort_descending_then_ascending_and_mark_the_column)
{
    TOrviVertExBizTable &set = Open();
    SetNumbers(set, {"2", "5", "1"});
    std::vector<bool> sorted;
    set.OnSortedBizObject = [&sorted](TOrviBizObjectSet *, TOrviBizField *, bool IsDesc) { sorted.push_back(IsDesc); };
    // Setting the numbers may have marked the set as changed. Clearing the flag here means that
    // the check after the click sees only what the sort did.
    set.SetChanged(false);

    EXPECT_TRUE(Grid.DoHeaderMenuClick(2));

    EXPECT_EQ(Numbers(set), QStringList({"5", "2", "1"}));
    EXPECT_EQ(Grid.Columns(2).SortType(), cstDescending);
    // The sort also renumbers the records from 0 in their new order, so RecOrder agrees with the
    // place in the set.
    EXPECT_EQ(Record(set, 0).GetRecOrder(), 0);
    EXPECT_EQ(Record(set, 2).GetRecOrder(), 2);
    EXPECT_TRUE(set.Changed());

    // A second click on the same column turns the direction round: 5, 2, 1 becomes 1, 2, 5, and
    // the event reports false for IsDesc.
    EXPECT_TRUE(Grid.DoHeaderMenuClick(2));

    EXPECT_EQ(Numbers(set), QStringList({"1", "2", "5"}));
    EXPECT_EQ(Grid.Columns(2).SortType(), cstAscending);
    EXPECT_EQ(sorted, std::vector<bool>({true, false}));
    // Sorting shifts no rows as a whole: the three records still fill rows 5 to 7, and set order
    // still equals row order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Record(set, i).SrcPos(), 5 + i);
}

TEST_F(TOrviVertColumnsTest, a_handling_sort_event_skips_the_sort_but_the_column_is_marked)
{
    TOrviVertExBizTable &set = Open();
    SetNumbers(set, {"2", "5", "1"});
    // Setting IsHandle tells the table that the handler has taken over the sort, so the numbers
    // stay 2, 5, 1. The mark on the column shows the direction asked for and is set all the same.
    set.OnSortBizObject = [](TOrviBizObjectSet *, TOrviBizField *, bool IsDesc, bool &IsHandle) {
        EXPECT_TRUE(IsDesc);
        IsHandle = true;
    };

    EXPECT_TRUE(Grid.DoHeaderMenuClick(2));

    EXPECT_EQ(Numbers(set), QStringList({"2", "5", "1"}));
    EXPECT_EQ(Grid.Columns(2).SortType(), cstDescending);
}

TEST_F(TOrviVertColumnsTest, one_record_only_marks_the_click_handled)
{
    // Rows 5 to 5 leave one record of one row. There is nothing to order, so the click returns
    // true but the column gets no sort mark.
    SetVertRows(5, 5);
    TOrviVertExBizTable &set = Open();
    ASSERT_EQ(set.GetObjectCount(), 1);

    EXPECT_TRUE(Grid.DoHeaderMenuClick(2));

    EXPECT_EQ(Grid.Columns(2).SortType(), cstNone);
}

TEST_F(TOrviVertColumnsTest, two_row_records_sort_by_their_first_row_and_keep_their_rows)
{
    SetVertRows(5, 8);
    // Merging column 1 over rows 5 and 6 and over rows 7 and 8 makes each record two rows high, so
    // four rows hold two records.
    Grid.Merge(QRect(QPoint(1, 5), QPoint(1, 6)));
    Grid.Merge(QRect(QPoint(1, 7), QPoint(1, 8)));
    TOrviVertExBizTable &set = Open();
    ASSERT_EQ(set.GetObjectCount(), 2);
    // Points to the record object and not to a position. The object is expected at row 7 after the
    // sort, which shows that the record itself moves with its values.
    TOrviDetailBizObject *first = &Record(set, 0);
    SetNumbers(set, {"1", "3"});
    // Column 5 lies beyond the mapped fields, and rows 6 and 8 are the second rows of the records.
    // If these texts change places too, a record moves with its whole band and not just with its
    // field cells.
    Grid.GetCells(5, 6).SetText(QStringLiteral("一"));
    Grid.GetCells(5, 8).SetText(QStringLiteral("三"));

    EXPECT_TRUE(Grid.DoHeaderMenuClick(2));

    EXPECT_EQ(Numbers(set), QStringList({"3", "1"}));
    EXPECT_EQ(first->SrcPos(), 7);
    EXPECT_EQ(Grid.GetCells(5, 6).GetText(), QStringLiteral("三"));
    EXPECT_EQ(Grid.GetCells(5, 8).GetText(), QStringLiteral("一"));
    // 商品 sits in the merged column. Both cells must still be two rows high, as a swap that lost
    // the merges would change where records begin.
    EXPECT_EQ(Grid.GetCellBounds(CellOf(set, 0, u"商品")).height(), 2);
    EXPECT_EQ(Grid.GetCellBounds(CellOf(set, 1, u"商品")).height(), 2);
}

TEST_F(TOrviVertColumnsTest, the_column_switches_set_and_clear_the_grid_options)
{
    TOrviVertExBizTable &set = Open();

    const bool moved = set.SetCanBizColMoved(true);
    const bool sized = set.SetCanChangeBizColWidth(true);
    // A copy taken while both switches are on, because the next two calls clear the same options
    // again.
    const TGridOptions on = Grid.Options();
    set.SetCanBizColMoved(false);
    set.SetCanChangeBizColWidth(false);

    EXPECT_TRUE(moved);
    EXPECT_TRUE(sized);
    EXPECT_TRUE(on.Contains(goColMoving));
    EXPECT_TRUE(on.Contains(goColSizing));
    EXPECT_FALSE(Grid.Options().Contains(goColMoving));
    EXPECT_FALSE(Grid.Options().Contains(goColSizing));
}

TEST_F(TOrviVertColumnsTest, a_header_cell_over_two_mapped_columns_keeps_them_in_place_but_sizable)
{
    Grid.Merge(QRect(QPoint(1, 0), QPoint(2, 0)));
    TOrviVertExBizTable &set = Open();

    // The return value tells whether the switch took effect. A merged title blocks only moves, so
    // this one is refused and its option stays off, while the width switch goes through.
    EXPECT_FALSE(set.SetCanBizColMoved(true));
    EXPECT_TRUE(set.SetCanChangeBizColWidth(true));
    EXPECT_FALSE(Grid.Options().Contains(goColMoving));
    EXPECT_TRUE(Grid.Options().Contains(goColSizing));
}

// Runs on the base fixture, where the tables share one grid. A grid option would reach the other
// tables as well, so both switches return false and the options must stay exactly as they were.
TEST_F(TDetailBandTest, a_table_sharing_its_grid_switches_no_column_option)
{
    Init();
    const TGridOptions before = Grid.Options();

    EXPECT_FALSE(VertSet().SetCanBizColMoved(true));
    EXPECT_FALSE(VertSet().SetCanChangeBizColWidth(true));
    EXPECT_EQ(Grid.Options(), before);
}

TEST_F(TOrviVertColumnsTest, width_changes_and_moves_name_the_item_of_their_column)
{
    TOrviVertExBizTable &set = Open();
    QString widened;
    QString moved;
    std::int32_t width = 0;
    set.OnBizColWidthChanged = [&](TOrviBizObjectSet *, TOrviBizColGridMapItem *AItem, std::int32_t AWidth) {
        widened = AItem->BizField()->FieldName();
        width = AWidth;
    };
    set.OnBizColMoved = [&](TOrviBizObjectSet *, TOrviBizColGridMapItem *AItem) {
        moved = AItem->BizField()->FieldName();
    };

    // The set's handlers are called directly, so no column of the grid really moves. Column 1
    // still holds f1, and with the positions 3 and 1 the move event names the item found at 1.
    set.DoColWidthChanged(&Grid, 2, 90);
    set.DoColMoved(&Grid, 3, 1);

    EXPECT_EQ(widened, QStringLiteral("f2"));
    EXPECT_EQ(width, 90);
    EXPECT_EQ(moved, QStringLiteral("f1"));
}

namespace {

class TOrviVertRowSelectTest : public TOrviVertColumnsTest
{
protected:
    // Adds the row select bit to the options already set and keeps the others, so the rest of the
    // table behaves as in the tests above.
    TOrviVertExBizTable &OpenRowSelect()
    {
        TOrviVertExBizTable &set = Open();
        set.SetOptions(set.GetOptions() | (1u << uboRowSelect));
        return set;
    }
    // The cell (1, ARow) drawn at one stage into a white image.
    QImage Draw(TOrviVertExBizTable &ASet, std::int32_t ARow, TGqCustomDrawStage AStage)
    {
        // The image starts white and is larger than CellRect, so a painted pixel stands out. ARow
        // only says which cell is meant; where it is drawn in the image depends on CellRect alone.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        bool defaultDraw = true;
        ASet.DoDrawCell(&Grid, canvas, CellRect, 1, ARow, AStage, defaultDraw);
        return image;
    }

    // QRect::bottom() is top + height - 1, here 5 + 10 - 1 = 14, which is still inside the 30 rows
    // of the image.
    const QRect CellRect{5, 5, 20, 10};
};

} // namespace

TEST_F(TOrviVertRowSelectTest, the_row_under_the_mouse_is_hot_until_the_mouse_leaves_the_grid)
{
    TOrviVertExBizTable &set = OpenRowSelect();
    const std::int32_t row = Record(set, 1).SrcPos();

    set.DoCellMouseEnter(&Grid, 1, row);
    const std::int32_t hot = set.HotRow();
    // Row 0 is the title row and belongs to no record, so entering it clears the hot row to -1
    // just as leaving the grid does.
    set.DoCellMouseEnter(&Grid, 1, 0);
    const std::int32_t onHeader = set.HotRow();
    set.DoCellMouseEnter(&Grid, 1, row);
    bool stop = false;
    set.DoMouseLeave(&Grid, stop);

    EXPECT_EQ(hot, row);
    EXPECT_EQ(onHeader, -1);
    EXPECT_TRUE(stop);
    EXPECT_EQ(set.HotRow(), -1);
}

TEST_F(TOrviVertRowSelectTest, the_hot_row_is_filled_before_the_default_drawing_unless_it_is_current)
{
    TOrviVertExBizTable &set = OpenRowSelect();
    const std::int32_t hot = Record(set, 1).SrcPos();
    set.DoCellMouseEnter(&Grid, 1, hot);

    // The same hot row is drawn twice, first with the current row elsewhere and then on it. The
    // second image must stay white, since being current outranks being hot.
    Grid.SetCurRow(Record(set, 0).SrcPos());
    const QImage other = Draw(set, hot, cdPrePaint);
    Grid.SetCurRow(hot);
    const QImage current = Draw(set, hot, cdPrePaint);

    EXPECT_EQ(other.pixelColor(CellRect.center()), QColor(229, 243, 255));
    EXPECT_EQ(current.pixelColor(CellRect.center()), QColor(Qt::white));
}

TEST_F(TOrviVertRowSelectTest, the_current_row_is_framed_after_the_default_drawing)
{
    TOrviVertExBizTable &set = OpenRowSelect();
    const std::int32_t row = Record(set, 0).SrcPos();
    Grid.SetCurCol(1);
    Grid.SetCurRow(row);

    const QImage framed = Draw(set, row, cdPostPaint);
    const QImage outside = Draw(set, Record(set, 1).SrcPos(), cdPostPaint);

    const QPoint top(CellRect.center().x(), CellRect.top());
    const QPoint bottom(CellRect.center().x(), CellRect.bottom());
    EXPECT_EQ(framed.pixelColor(top), QColor(123, 195, 255));
    EXPECT_EQ(framed.pixelColor(bottom), QColor(123, 195, 255));
    // The center stays white while the top and bottom edges are coloured: the current row gets a
    // frame and no fill, so the text drawn before it is not covered.
    EXPECT_EQ(framed.pixelColor(CellRect.center()), QColor(Qt::white));
    EXPECT_EQ(outside.pixelColor(top), QColor(Qt::white));
}
