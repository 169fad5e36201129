// The filter row of 订单明细 (fields in columns 1 to 4, bands from row 5).
#include "DetailBandFixture.h"

#include "GxCellTypes.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviMenuItemConstructor.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

using namespace detailbandtest;

namespace {

// Open turns the filter row option on without showing the row. The row comes into the grid with
// the first ShowFilerRow(true), so a test can compare the grid before and after.
class TOrviVertFilterRowTest : public TDetailBandTest
{
protected:
    TOrviVertExBizTable &Open()
    {
        Init();
        TOrviVertExBizTable &set = VertSet();
        set.SetOptions(set.GetOptions() | (1u << uboFilerRow));
        return set;
    }
    QStringList RecordMenu(TOrviVertExBizTable &ASet)
    {
        ASet.InitPopupMenu();
        // Clears what InitPopupMenu may have put in, so only the items of the record remain. Each
        // is returned as its text and image index, such as "筛选数据 54"; separators are left out.
        ASet.PopupMenu()->clear();
        ASet.AddObjectPopupMenuItems(&Record(ASet, 0));
        QStringList items;
        for (QAction *action : ASet.PopupMenu()->actions())
            if (!action->isSeparator())
                items << QStringLiteral("%1 %2").arg(action->text()).arg(TOrviMenuItemConstructor::ImageIndex(*action));
        return items;
    }
};

} // namespace

TEST_F(TOrviVertFilterRowTest, shown_first_it_is_inserted_before_the_bands_with_its_title_and_ellipsis_cells)
{
    TOrviVertExBizTable &set = Open();
    const std::int32_t before = Grid.RowCount();

    set.ShowFilerRow(true);

    ASSERT_NE(set.FilterGridRow(), nullptr);
    const std::int32_t row = set.FilterGridRow()->RowIndex();
    EXPECT_EQ(row, 5);
    EXPECT_EQ(Grid.RowCount(), before + 1);
    // The new row takes row 5, where the first record was, and pushes the records down by one. Row
    // numbers read before the first showing are therefore out of date.
    EXPECT_EQ(Record(set, 0).SrcPos(), 6);
    EXPECT_TRUE(set.IsFilterRowVisible());
    TGxCell &title = Grid.GetCells(0, row);
    EXPECT_EQ(title.GetText(), QStringLiteral("筛选:"));
    EXPECT_TRUE(title.GetStyle().FontStyle().Contains(fsBold));
    EXPECT_EQ(title.GetStyle().FontColor(), TColor(0x808080));
    EXPECT_EQ(title.GetStyle().HorzAlign(), haRight);
    for (std::int32_t col = 1; col <= 4; ++col)
        EXPECT_EQ(Grid.GetCells(col, row).GetCellType(), cellEllipsisBtn) << col;
    // The filter row has a record set of its own, whose fields map to the same columns as those of
    // the table.
    EXPECT_EQ(set.GetFilterRowSet().FindFieldByCaption(QStringLiteral("数量"))->FieldMap()->Col, 2);
}

TEST_F(TOrviVertFilterRowTest, the_popup_offers_to_filter_then_to_hide_the_row)
{
    TOrviVertExBizTable &set = Open();

    EXPECT_TRUE(RecordMenu(set).contains(QStringLiteral("筛选数据 54")));

    set.ShowFilerRow(true);

    const QStringList shown = RecordMenu(set);
    // filter() matches parts of a string, so the caption is found whatever image index follows it.
    EXPECT_EQ(shown.filter(QStringLiteral("隐藏筛选行")).size(), 1);
    EXPECT_TRUE(shown.filter(QStringLiteral("筛选数据")).isEmpty());
    set.ShowFilerRow(false);
    EXPECT_FALSE(set.IsFilterRowVisible());
    EXPECT_TRUE(RecordMenu(set).contains(QStringLiteral("筛选数据 54")));
}

TEST_F(TOrviVertFilterRowTest, printing_hides_a_visible_filter_row_and_shows_it_again)
{
    TOrviVertExBizTable &set = Open();
    set.ShowFilerRow(true);

    set.BeforePrint(false);

    EXPECT_FALSE(set.IsFilterRowVisible());

    set.AfterPrint(false);

    EXPECT_TRUE(set.IsFilterRowVisible());

    // The pair of calls around an export restores the state it found. Starting from a hidden row
    // covers the case in which simply showing the row afterwards would be wrong.
    set.ShowFilerRow(false);
    set.BeforeSaveToExcel();
    set.AfterSaveToExcel();
    EXPECT_FALSE(set.IsFilterRowVisible()) << "a hidden row stays hidden";
}

TEST_F(TOrviVertFilterRowTest, the_head_check_is_set_only_when_every_record_is_checked_and_ticking_it_checks_all)
{
    TOrviVertExBizTable &set = Open();
    auto &select = static_cast<TOrviVertSelectCol &>(set.GetSelectCol());
    select.Show(false);
    // The head check cell belongs to both the selection column and the filter row, so both are
    // shown before it is asked for.
    set.ShowFilerRow(true);
    TGxCell *head = select.HeadCheckCell();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->GetCellType(), cellCheckBox);

    for (int i = 0; i < 2; ++i)
        select.GetCheckCell(&Record(set, i))->SetValue(true);

    EXPECT_FALSE(head->GetAsBoolean());

    // The third check completes the set: with two of three records ticked the head has to stay
    // off.
    select.GetCheckCell(&Record(set, 2))->SetValue(true);

    EXPECT_TRUE(head->GetAsBoolean());

    select.UnSelectAll();

    EXPECT_FALSE(head->GetAsBoolean());

    // Now the value travels the other way, from the head to the records. After UnSelectAll, every
    // tick found below comes from this one call.
    head->SetValue(true);

    for (int i = 0; i < set.GetObjectCount(); ++i)
        EXPECT_TRUE(select.GetObjectCheck(&Record(set, i))) << i;
}

TEST_F(TOrviVertFilterRowTest, a_selection_column_shown_after_the_filter_row_keeps_its_cells_mapped)
{
    TOrviVertExBizTable &set = Open();
    set.ShowFilerRow(true);
    const std::int32_t row = set.FilterGridRow()->RowIndex();
    TOrviSingleBizObjectSet &filter = set.GetFilterRowSet();
    // Looked up before the selection column exists, so the checks below show that the existing
    // filter fields are remapped and not only new ones.
    TOrviBizField *quantity = filter.FindFieldByCaption(QStringLiteral("数量"));

    auto &select = static_cast<TOrviVertSelectCol &>(set.GetSelectCol());
    select.Show(false);

    // The selection column goes in at column 1 and pushes 数量 from 2 to 3. The cell lookup and the
    // field map both have to follow, or a filter typed in one column would apply to another field.
    EXPECT_EQ(filter.GetCellBizField(&Grid, 3, row), quantity);
    EXPECT_EQ(filter.GetCellBizField(&Grid, 1, row), nullptr) << "the selection column holds no filter field";
    EXPECT_EQ(quantity->FieldMap()->Col, 3);
    EXPECT_EQ(Grid.GetCells(3, row).GetCellType(), cellEllipsisBtn);
    ASSERT_NE(select.HeadCheckCell(), nullptr);
    EXPECT_EQ(select.HeadCheckCell()->GetCellType(), cellCheckBox);
}
