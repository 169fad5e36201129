#include "GxStdCells.h"

#include "../../grid/tests/GxEditorTestGrid.h"
#include "CellClassManager.h"
#include "GxGridStyle.h"

#include <QtWidgets/QLineEdit>

namespace {

using TGxBaseEditCellTest = TGxEditorTestGrid;
using TGxTextBoxCellTest = TGxEditorTestGrid;

// The button framework on its own: a click is a release while pressed.
class TGxStdCellsTestButton : public TGxBaseBtnCell
{
public:
    static const TGxCellClass &Class()
    {
        static const TGxCellClassOf<TGxStdCellsTestButton> cellClass(QStringLiteral("TGxStdCellsTestButton"));
        return cellClass;
    }
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override
    {
        const bool click = Pressed();
        TGxBaseBtnCell::MouseUp(AButton, AShift, X, Y);
        if (click)
            ButtonClick();
    }
};

class TGxBaseBtnCellTest : public TGxEditorTestGrid
{
protected:
    void SetUp() override
    {
        TGxEditorTestGrid::SetUp();
        Grid.CellClass().SetCellClass(2, 2, TGxStdCellsTestButton::Class());
        Grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t, std::int32_t) { ++Clicks; };
    }
    TGxStdCellsTestButton &Button() { return static_cast<TGxStdCellsTestButton &>(Grid.GetCells(2, 2)); }
    QPoint ButtonCentre() { return Button().GetButtonRect().center(); }

    int Clicks = 0;
};

} // namespace

TEST_F(TGxBaseEditCellTest, a_typed_character_replaces_the_text_of_the_current_cell)
{
    TGxCell &cell = Current(1, 1);
    cell.SetText("old");
    QChar key(u'a');

    cell.KeyPress(key);
    Grid.HideEditor(true);

    EXPECT_EQ(cell.GetText(), "a");
}

TEST_F(TGxBaseEditCellTest, a_disabled_edit_box_opens_no_editor)
{
    TGxCell &cell = Current(1, 1);
    cell.GetStyle().SetDisableEditBox(true);
    QChar key(u'a');

    cell.KeyPress(key);

    EXPECT_FALSE(Grid.Editor().isVisible());
    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(TGxBaseEditCellTest, escape_discards_and_delete_clears_the_value_but_keeps_the_style)
{
    TGxCell &cell = Current(1, 1);
    cell.SetText("keep");
    cell.GetStyle().SetFormatString("0.00");
    Grid.ShowEditor(true);
    Type("changed");
    int key = Qt::Key_Escape;

    cell.KeyDown(key, Qt::NoModifier);

    EXPECT_FALSE(Grid.Editing());
    EXPECT_EQ(cell.GetText(), "keep");

    key = Qt::Key_Delete;
    cell.KeyDown(key, Qt::NoModifier);

    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.GetStyle().FormatString(), "0.00");
}

TEST_F(TGxBaseEditCellTest, a_double_click_puts_the_caret_at_the_clicked_character)
{
    TGxCell &cell = Current(1, 1);
    cell.SetText("abcdefgh");
    const QRect rect = cell.GetViewRect();

    DoubleClick(QPoint(rect.left() + 30, rect.center().y()));

    ASSERT_TRUE(Grid.Editing());
    const std::int32_t caret = Grid.Editor().SelStart();
    EXPECT_GT(caret, 0);
    EXPECT_LT(caret, 8);
}

TEST_F(TGxBaseEditCellTest, default_cells_are_the_grids_client_cells)
{
    EXPECT_EQ(typeid(Grid.GetCells(1, 1)), typeid(TGxDefaultCell));
    EXPECT_EQ(Grid.GetCells(1, 1).GetCellType(), 0);
    EXPECT_LE(sizeof(TGxDefaultCell), 96u);
}

TEST_F(TGxTextBoxCellTest, typing_completes_from_the_text_above)
{
    Grid.GetCells(1, 1).SetText("abc");
    Current(1, 2);
    Grid.ShowEditor(true);

    Type("ab");

    EXPECT_EQ(Grid.Editor().EditorText(), "abc");
    EXPECT_EQ(Grid.Editor().SelStart(), 2);
    EXPECT_EQ(Grid.Editor().SelLength(), 1);
}

TEST_F(TGxTextBoxCellTest, a_leading_digit_or_a_grid_without_completion_never_completes)
{
    Grid.GetCells(1, 1).SetText("12x");
    Current(1, 2);
    Grid.ShowEditor(true);
    Type("1");
    EXPECT_EQ(Grid.Editor().EditorText(), "1");
    Grid.HideEditor(false);

    Grid.GetCells(2, 1).SetText("abc");
    Grid.SetIsSupportAutoComplete(false);
    Current(2, 2);
    Grid.ShowEditor(true);
    Type("a");

    EXPECT_EQ(Grid.Editor().EditorText(), "a");
}

TEST_F(TGxBaseBtnCellTest, the_button_shows_while_current_and_a_first_click_on_it_only_selects)
{
    EXPECT_FALSE(Button().ShowsButton());
    Current(1, 1);
    const QPoint centre = ButtonCentre();

    Mouse(QEvent::MouseButtonPress, centre);
    EXPECT_FALSE(Button().Pressed());
    Mouse(QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 2));
    EXPECT_TRUE(Button().ShowsButton());
    EXPECT_EQ(Clicks, 0);

    Click(centre);

    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Grid.MouseCaptureCell(), nullptr);
}

TEST_F(TGxBaseBtnCellTest, with_the_button_always_shown_the_first_click_presses_it)
{
    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxAlwaysShowButton});
    Current(1, 1);
    EXPECT_TRUE(Button().ShowsButton());
    const QPoint centre = ButtonCentre();

    Mouse(QEvent::MouseButtonPress, centre);

    EXPECT_TRUE(Button().Pressed());
    EXPECT_EQ(Grid.MouseCaptureCell(), &Button());
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 2));
    EXPECT_FALSE(Grid.Selection().Selecting());
    Mouse(QEvent::MouseButtonRelease, centre);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(TGxBaseBtnCellTest, a_release_outside_the_button_is_no_click)
{
    Current(2, 2);
    const QPoint centre = ButtonCentre();
    const QPoint outside = centre - QPoint(200, 0);

    Mouse(QEvent::MouseButtonPress, centre);
    Mouse(QEvent::MouseMove, outside);
    EXPECT_FALSE(Button().Pressed());
    Mouse(QEvent::MouseButtonRelease, outside);

    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Button().Tracking());
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 2));
}

TEST_F(TGxBaseBtnCellTest, the_editor_never_covers_the_button)
{
    Current(2, 2);

    Grid.ShowEditor(true);

    ASSERT_TRUE(Grid.Editing());
    EXPECT_LT(Grid.Editor().geometry().right(), Button().GetButtonRect().left());
}
