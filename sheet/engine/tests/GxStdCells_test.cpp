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
    void MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y) override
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

    cell.MouseDown(Qt::LeftButton, GxDoubleClick, rect.left() + 30, rect.center().y());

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

TEST_F(TGxBaseBtnCellTest, the_button_shows_while_current_or_always_and_then_takes_the_first_click)
{
    EXPECT_FALSE(Button().ShowsButton());
    EXPECT_FALSE(Button().AcceptFirstMouseMsg());
    Current(2, 2);
    EXPECT_TRUE(Button().ShowsButton());

    Current(1, 1);
    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxAlwaysShowButton});

    EXPECT_TRUE(Button().ShowsButton());
    EXPECT_TRUE(Button().AcceptFirstMouseMsg());
}

TEST_F(TGxBaseBtnCellTest, a_release_on_the_button_clicks_and_one_outside_does_not)
{
    Current(2, 2);
    const QPoint centre = ButtonCentre();

    Button().MouseDown(Qt::LeftButton, Qt::NoModifier, centre.x(), centre.y());
    EXPECT_TRUE(Button().Pressed());
    Button().MouseUp(Qt::LeftButton, Qt::NoModifier, centre.x(), centre.y());
    EXPECT_EQ(Clicks, 1);

    Button().MouseDown(Qt::LeftButton, Qt::NoModifier, centre.x(), centre.y());
    Button().MouseMove(Qt::NoModifier, centre.x() - 200, centre.y());
    EXPECT_FALSE(Button().Pressed());
    Button().MouseUp(Qt::LeftButton, Qt::NoModifier, centre.x() - 200, centre.y());

    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Button().Tracking());
}

TEST_F(TGxBaseBtnCellTest, the_editor_never_covers_the_button)
{
    Current(2, 2);

    Grid.ShowEditor(true);

    ASSERT_TRUE(Grid.Editing());
    EXPECT_LT(Grid.Editor().geometry().right(), Button().GetButtonRect().left());
}
