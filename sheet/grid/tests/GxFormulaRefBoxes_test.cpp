/*
 * Checks the coloured boxes a grid draws around the cells named by the formula in its open editor.
 * Key events go to the editor, the grid keeps a list of the references in the text, and the tests
 * read this list through its count or ForEachFormulaRef and the drawn boxes from a grab of the
 * viewport. Pixel positions hold only for the pinned resolution and the sizes set in the fixture.
 */
#include "GxCanvasHelper.h"
#include "GxCustomDataGrid.h"
#include "GxEditor.h"
#include "GxGridCalcExpress.h"
#include "GxGridFormulas.h"
#include "GxPinnedScreenTest.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// A shown data grid at 96 ppi: columns 40, 73, 73, ... and rows 19 high.
class TGxFormulaRefBoxesTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetColCount(8);
        Grid.SetRowCount(12);
        // A visible selection would draw over the same cells and disturb the pixel checks.
        Grid.Selection().SetVisible(false);
        Grid.resize(500, 300);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        QApplication::processEvents();
    }

    void Edit(std::int32_t ACol, std::int32_t ARow)
    {
        Grid.ChangeCurrent(QPoint(ACol, ARow), false, true);
        Grid.ActivateCell(QPoint(ACol, ARow));
        Grid.ShowEditor(true);
    }

    void Type(const QString &AText)
    {
        QWidget *control = Grid.Editor().Control();
        // The control may pass its focus on to an inner widget; the keys must go to the one that
        // really takes input.
        QWidget *edit = control->focusProxy() ? control->focusProxy() : control;
        for (QChar c : AText) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            // sendEvent delivers just the event it is given, so the release has to be sent as well
            // to make a full keystroke.
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
        }
    }

    QImage View()
    {
        QApplication::processEvents();
        return Grid.viewport()->grab().toImage();
    }

    // Collects the positions that get a box. A reference without one leaves a gap here although
    // FormulaRefCount still counts it.
    std::vector<std::int32_t> BoxIndexes()
    {
        std::vector<std::int32_t> indexes;
        Grid.ForEachFormulaRef([&indexes](std::int32_t AIndex, const QRect &) { indexes.push_back(AIndex); });
        return indexes;
    }

    TGxCustomDataGrid Grid;
};

} // namespace

TEST_F(TGxFormulaRefBoxesTest, an_equals_sign_starts_an_empty_reference_list)
{
    Edit(3, 3);
    // No list at all differs from an empty one: the list comes into being with the equals sign,
    // before there is a reference to put in it.
    EXPECT_FALSE(Grid.HasFormulaRefList());

    Type(QStringLiteral("="));

    EXPECT_TRUE(Grid.HasFormulaRefList());
    EXPECT_EQ(Grid.FormulaRefCount(), 0);
}

TEST_F(TGxFormulaRefBoxesTest, each_reference_gets_a_box_in_the_colour_of_its_position)
{
    Edit(4, 6);

    Type(QStringLiteral("=A1+B2"));
    const QImage view = View();

    ASSERT_EQ(Grid.FormulaRefCount(), 2);
    // A1 spans x 40..112 and y 19..37: its outline runs on its left and top
    // lines and one pixel past its right and bottom ones.
    const QColor blue = plat::ToQColor(0xFF0000), green = plat::ToQColor(0x008000);
    EXPECT_EQ(view.pixelColor(70, 19), blue);
    EXPECT_EQ(view.pixelColor(113, 28), blue);
    EXPECT_EQ(view.pixelColor(42, 21), blue); // a corner square, cut off where the headers are
    // A point inside A1, away from outline and corners: the box must not fill the cell.
    EXPECT_NE(view.pixelColor(60, 28), blue);
    // B2 starts at x 113 and y 38, so this point lies on its top line.
    EXPECT_EQ(view.pixelColor(150, 38), green);
    // The colours come round again: position 7 has the colour of position 0.
    EXPECT_EQ(Grid.FormulaRefColor(7), Grid.FormulaRefColor(0));
    // Compares what the partial repaints left on the screen with a complete new drawing. Both go
    // to the same format first, since images of different formats wouldn't compare equal.
    const QImage screen = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, Grid.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(TGxFormulaRefBoxesTest, an_incomplete_text_keeps_the_last_boxes_and_closing_erases_them)
{
    Edit(4, 6);
    Type(QStringLiteral("=A1+B2"));

    // "=A1+B2)" is no complete formula, so the two references found before stay in the list.
    Type(QStringLiteral(")"));
    EXPECT_EQ(Grid.FormulaRefCount(), 2);

    Grid.HideEditor(false);
    const QImage view = View();
    EXPECT_FALSE(Grid.HasFormulaRefList());
    EXPECT_NE(view.pixelColor(70, 19), plat::ToQColor(0xFF0000));
}

TEST_F(TGxFormulaRefBoxesTest, a_reference_into_another_sheet_gets_no_box_but_keeps_its_position)
{
    TGxCustomDataGrid other;
    TGxGridCalcExpress &engine = *Grid.Formulas().CalcExpress();
    engine.OnGetSheetIndex = [](const QString &AName, std::int32_t &AIndex) {
        AIndex = AName.compare(u"Sheet2", Qt::CaseInsensitive) == 0 ? 1 : -1;
    };
    engine.OnGetRefObject = [this, &other](std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
        TGxCustomDataGrid &grid = ASheet == 1 ? other : Grid;
        // The engine counts columns and rows from 0 without headers; adding 1 turns its A1, (0,
        // 0), into grid cell (1, 1).
        AObj = &grid.GetCells(ACol + 1, ARow + 1);
    };
    Edit(4, 6);

    Type(QStringLiteral("=Sheet2!A1+B2"));

    EXPECT_EQ(Grid.FormulaRefCount(), 2);
    // Sheet2!A1 takes position 0 without a box, so B2 keeps position 1 and with it the second
    // colour.
    EXPECT_EQ(BoxIndexes(), std::vector<std::int32_t>{1});
    Grid.HideEditor(false); // the other sheet goes first
}

TEST_F(TGxFormulaRefBoxesTest, a_formula_cell_shows_its_boxes_when_its_editor_opens)
{
    Grid.GetCells(5, 5).SetFormula(QStringLiteral("=SUM(A1:B3)+C1"));

    Edit(5, 5);

    EXPECT_EQ(Grid.FormulaRefCount(), 2);
    std::vector<QRect> ranges;
    Grid.ForEachFormulaRef([&ranges](std::int32_t, const QRect &ARange) { ranges.push_back(ARange); });
    // A1:B3 comes out with the inclusive corners (1, 1) and (2, 3), and C1 as a one-by-one range
    // at (3, 1).
    EXPECT_EQ(ranges, (std::vector<QRect>{QRect(QPoint(1, 1), QPoint(2, 3)), QRect(3, 1, 1, 1)}));
}
