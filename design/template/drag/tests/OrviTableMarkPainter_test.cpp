/*
 * Shows a real grid whose cells are painted through TOrviTableMarkPainter and searches the picture
 * for the colours of the marks: red corner handles and green triangles in filled cells. SetUp
 * binds the sales order template to the grid and connects the painter to its draw event. Each
 * painting test changes the grid or the template, takes one picture with View and looks at small
 * squares in the cells' corners. The last test works on the rectangles kept per table and paints
 * nothing.
 */
#include "OrviTableMarkPainter.h"

#include "GxCanvasHelper.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "../../../../model/services/tests/TemplateFixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Pixels are compared with these colours exactly, so the fixture fixes the resolution and turns
// themes off.
const QColor HandleRed = plat::ToQColor(255);
const QColor FilledGreen = plat::ToQColor(0x8000);

// The sales order template on "sheet1" (12 × 16, one fixed row and column)
// of a form's grids, shown at 96 ppi without themes, each cell painted
// with the marks.
class TOrviTableMarkPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This and the theme switch are not tied to the fixture's grid, so TearDown has to set
        // them back for the tests that follow.
        plat::PinPixelsPerInch(96);
        TGxCanvasHelper::SetThemesEnabled(false);
        RegisterSheetClasses();
        Grid = Manager.AddDataSheet();
        Grid->setObjectName(QStringLiteral("sheet1"));
        Manager.AddDataSheet()->setObjectName(QStringLiteral("sheet2"));
        Grid->SetColCount(12);
        Grid->SetRowCount(16);
        Grid->SetFixedColCount(1);
        Grid->SetFixedRowCount(1);
        // The selection would otherwise be drawn over cells whose pixels are examined.
        Grid->Selection().SetVisible(false);
        for (TOrviTableMap *table : Template->TableMaps())
            table->GridName = QStringLiteral("sheet1");
        // A field with a column below 0 has no place on a sheet and gets no grid name.
        for (const auto &field : *Template->GetMasterTableMap())
            field->SetGridName(field->Col >= 0 ? QStringLiteral("sheet1") : QString());
        Grid->OnDrawCell = [this](TGxCustomGrid *ASender, TGxCanvas &ACanvas, const QRect &ARect,
                                  const QPoint &ACoord, TGqCustomDrawStage AStage, bool &ADefaultDraw) {
            Painter.DoDrawCell(ASender, ACanvas, ARect, ACoord, AStage, ADefaultDraw);
        };
        // Without a parent the grid is a window of its own and can be shown at a known size.
        Grid->setParent(nullptr);
        Grid->resize(900, 400);
        Grid->show();
    }
    void TearDown() override
    {
        TGxCanvasHelper::SetThemesEnabled(true);
        plat::PinPixelsPerInch(0);
    }

    QImage View() const
    {
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        return Grid->viewport()->grab().toImage();
    }
    QRect Cell(int ACol, int ARow) const { return Grid->CalcRangeRect(QRect(ACol, ARow, 1, 1)); }
    // ASize × ASize pixels at a corner of the cell.
    static QRect TopLeft(const QRect &ACell, int ASize) { return QRect(ACell.topLeft(), QSize(ASize, ASize)); }
    static QRect BottomLeft(const QRect &ACell, int ASize)
    {
        // bottom() is the last row inside the cell, hence the + 1: with bottom 19 and size 8 the
        // square covers rows 12 to 19.
        return QRect(ACell.left(), ACell.bottom() - ASize + 1, ASize, ASize);
    }
    // A single matching pixel is enough. Expected triangles are therefore sought in a tight 3
    // pixel square, and missing ones in a wider 8 pixel square.
    static bool Shows(const QImage &AView, const QRect &AArea, const QColor &AColor)
    {
        for (int y = AArea.top(); y <= AArea.bottom(); ++y)
            for (int x = AArea.left(); x <= AArea.right(); ++x)
                if (AView.pixelColor(x, y) == AColor)
                    return true;
        return false;
    }

    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviDataGrid *Grid = nullptr;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    // Declared last because it borrows the template and the manager, which must exist before it
    // and outlive it.
    TOrviTableMarkPainter Painter{Template.get(), &Manager};
};

TEST_F(TOrviTableMarkPainterTest, a_merged_cell_inside_a_table_is_marked_once_on_its_main_cell)
{
    // Both cells lie inside the detail table, so the hidden one at (3, 6) would qualify for a
    // triangle if it were painted by itself.
    Grid->Merge(QRect(QPoint(2, 6), QPoint(3, 6)));
    Grid->GetCells(2, 6).SetText(QStringLiteral("苹果"));

    const QImage view = View();

    EXPECT_TRUE(Shows(view, TopLeft(Cell(2, 6), 3), FilledGreen));
    EXPECT_FALSE(Shows(view, TopLeft(Cell(3, 6), 8), FilledGreen));
}

TEST_F(TOrviTableMarkPainterTest, only_filled_text_cells_of_a_table_get_the_green_triangle)
{
    // Row 7 holds one example of each case: filled text in column 1, a blank cell in column 2, a
    // check box with a value in column 3 and filled text outside the table in column 8.
    Grid->GetCells(1, 7).SetText(QStringLiteral("苹果"));
    Grid->SetCellTypes(3, 7, cellCheckBox);
    Grid->GetCells(3, 7).SetValue(true);
    Grid->GetCells(8, 7).SetText(QStringLiteral("表外"));

    const QImage view = View();

    EXPECT_TRUE(Shows(view, TopLeft(Cell(1, 7), 3), FilledGreen));
    EXPECT_FALSE(Shows(view, TopLeft(Cell(2, 7), 8), FilledGreen));
    EXPECT_FALSE(Shows(view, TopLeft(Cell(3, 7), 8), FilledGreen));
    EXPECT_FALSE(Shows(view, TopLeft(Cell(8, 7), 8), FilledGreen));
}

TEST_F(TOrviTableMarkPainterTest, the_corner_handles_sit_in_the_first_shown_column)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "first column hidden" : "all shown");
        // Width 0 hides the first column, and the handles have to move on to column 2.
        Grid->SetColWidths(1, hidden ? 0 : 60);

        const QImage view = View();

        // Column 2 shows handles exactly when column 1 is hidden. Row 7 never does, as it is
        // neither the first row (5) nor the last row (9) of the table.
        EXPECT_EQ(Shows(view, TopLeft(Cell(2, 5), 8), HandleRed), hidden);
        EXPECT_EQ(Shows(view, BottomLeft(Cell(2, 9), 8), HandleRed), hidden);
        EXPECT_FALSE(Shows(view, TopLeft(Cell(2, 7), 8), HandleRed));
        if (!hidden) {
            EXPECT_TRUE(Shows(view, TopLeft(Cell(1, 5), 8), HandleRed));
            EXPECT_TRUE(Shows(view, BottomLeft(Cell(1, 9), 8), HandleRed));
        }
    }
}

TEST_F(TOrviTableMarkPainterTest, a_master_field_is_marked_only_on_its_own_grid)
{
    // Only this field goes to the other sheet. 订单编号 at (2, 1) stays and shows that painting still
    // works.
    Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户"))->SetGridName(QStringLiteral("sheet2"));

    const QImage view = View();

    EXPECT_TRUE(Shows(view, TopLeft(Cell(2, 1), 8), HandleRed));
    EXPECT_TRUE(Shows(view, BottomLeft(Cell(2, 1), 8), HandleRed));
    // The whole cell is searched, so a red mark anywhere in it would fail the test.
    EXPECT_FALSE(Shows(view, Cell(2, 2), HandleRed));
}

TEST(TOrviTableDrawInfoMap, an_edge_moved_keeps_the_rectangle_before_and_goes_back_to_it)
{
    RegisterSheetClasses();
    TVornDataGrid grid;
    TOrviTableDrawInfoMap map;
    TOrviTableMap table;
    TOrviDrawInfoItem &item = map.GetDrawInfoItem(&table, {1, 5, 4, 9});

    item.UpdateRectLeft(grid, 2);

    EXPECT_EQ(item.CurrRect(), (plat::TRect{2, 5, 4, 9}));
    EXPECT_EQ(item.LastRect(), (plat::TRect{1, 5, 4, 9}));
    // More than plain containment: (3, 9) lies within {2, 5, 4, 9} and is still refused, while the
    // corner (2, 9) is accepted.
    EXPECT_TRUE(item.InRect(2, 9));
    EXPECT_FALSE(item.InRect(3, 9));
    // The table already has its item, so the rectangle passed here is ignored and the same item
    // comes back.
    EXPECT_EQ(&map.GetDrawInfoItem(&table, {0, 0, 1, 1}), &item);
    item.UpdateToLast(grid);
    EXPECT_EQ(item.CurrRect(), (plat::TRect{1, 5, 4, 9}));
}

} // namespace
