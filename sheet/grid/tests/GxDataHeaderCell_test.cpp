/*
 * Tests the sort button in data grid headers by calling the header cell's MouseUp and GetCursor
 * directly, then reading the column's sort type and the recorded sort requests. The fixture shows
 * the grid first, so that the header cells have view rectangles from which the click points are
 * taken.
 */
#include "GxCanvasHelper.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxDataHeaderCell.h"
#include "GxGridCursors.h"
#include "GxPinnedScreenTest.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Records the sorts the header asks for.
class TGxHeaderTestGrid : public TGxCustomDataGrid
{
public:
    // The base is not called, so this records what was asked for, in order, and sorts nothing
    // itself.
    void SortByColumn(std::int32_t ACol, bool AAscending) override { Sorts.emplace_back(ACol, AAscending); }

    std::vector<std::pair<std::int32_t, bool>> Sorts;
};

class TGxDataHeaderCell2Test : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.resize(400, 200);
        Grid.show();
        QApplication::processEvents();
    }

    TGxDataHeaderCell2 &Header(std::int32_t ACol)
    {
        // The reference cast throws std::bad_cast if the cell in row 0 is of another class, which
        // fails the test at once.
        return dynamic_cast<TGxDataHeaderCell2 &>(Grid.GetCells(ACol, 0));
    }
    // A left release at the header's button, as the grid passes it on.
    void ClickButton(std::int32_t ACol)
    {
        const QRect cell = Header(ACol).GetViewRect();
        Header(ACol).MouseUp(Qt::LeftButton, {}, cell.right() - 3, cell.center().y());
    }

    TGxHeaderTestGrid Grid;
};

} // namespace

TEST_F(TGxDataHeaderCell2Test, the_button_sorts_ascending_then_descending)
{
    ClickButton(2);
    EXPECT_EQ(Grid.Columns(2).SortType(), cstAscending);
    ClickButton(2);

    EXPECT_EQ(Grid.Columns(2).SortType(), cstDescending);
    EXPECT_EQ(Grid.Sorts, (std::vector<std::pair<std::int32_t, bool>>{{2, true}, {2, false}}));
    const QRect cell = Header(2).GetViewRect();
    // Starts as another cursor so that ending at crDefault shows GetCursor wrote it.
    TCursor cursor = crGxColSel;
    EXPECT_TRUE(Header(2).GetCursor(cell.right() - 3, cell.center().y(), cursor));
    EXPECT_EQ(cursor, crDefault);
}

TEST_F(TGxDataHeaderCell2Test, a_handled_header_click_does_not_sort)
{
    std::vector<std::int32_t> clicked;
    Grid.OnHeaderMenuClick = [&clicked](TGxCustomGrid *, std::int32_t ACol, bool &AHandled) {
        clicked.push_back(ACol);
        AHandled = true;
    };

    ClickButton(3);

    EXPECT_EQ(clicked, std::vector<std::int32_t>{3});
    EXPECT_EQ(Grid.Columns(3).SortType(), cstNone);
    EXPECT_TRUE(Grid.Sorts.empty());
}

TEST_F(TGxDataHeaderCell2Test, a_header_narrower_than_its_text_and_button_neither_sorts_nor_changes_the_cursor)
{
    Grid.Columns(2).SetTitle(QStringLiteral("一个很长的列标题"));
    Grid.SetColWidths(2, 30);
    const QRect cell = Header(2).GetViewRect();

    ClickButton(2);

    EXPECT_TRUE(Grid.Sorts.empty());
    TCursor cursor = crGxColSel;
    EXPECT_FALSE(Header(2).GetCursor(cell.right() - 3, cell.center().y(), cursor));
    // The button still has an area, so the refusals above come from the lack of room, not from an
    // empty rectangle.
    EXPECT_FALSE(Header(2).ButtonRect(cell).isEmpty());
}

TEST_F(TGxDataHeaderCell2Test, only_the_last_header_row_of_client_columns_has_a_button)
{
    EXPECT_TRUE(Header(2).HasSortButton());
    // Column 0 is fixed, so its header has no button.
    EXPECT_FALSE(Header(0).HasSortButton());
    Grid.SetShowHeaderMenu(false);
    EXPECT_FALSE(Header(2).HasSortButton());
}
