/*
 * Sends key, mouse, leave and focus events to a live grid and checks what they change: the current
 * cell, the selection, the clipboard and history calls, hints, hover notices, input-method answers
 * and the active state. The fixture shows a grid with (4, 5) as the current cell, and small
 * subclasses of the grid, command and cell record the calls they receive. Events are sent
 * synchronously, so results can be read on the next line. Showing a window or an editor is
 * different: pending events are processed before focus is checked. The last two tests place the
 * grid inside a parent window, where being active has another meaning than for a grid that is its
 * own window.
 */
#include "CellClassManager.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxEditorTestGrid.h"
#include "GxGridCommand.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the clipboard operations the keys ask for.
class TGxKeyRecordingGrid : public TGxCustomGrid
{
public:
    // The overrides only note the call, in order, so the tests neither read nor change the system
    // clipboard.
    QStringList Calls;
    void CopyToClipboard(const QRect &) override { Calls << QStringLiteral("copy"); }
    void CutToClipboard(const QRect &) override { Calls << QStringLiteral("cut"); }
    void PasteFromClipboard(const QRect &) override { Calls << QStringLiteral("paste"); }
};

// Keeps a net count: running adds one and undoing takes one away, so 1 means done and 0 means
// undone. The counter is held by reference and must exist whenever the command is run or undone.
class TGxCountingCommand : public TGxGridCommand
{
public:
    explicit TGxCountingCommand(int &ACount) : FCount(ACount) {}
    bool BelongTo(const void *) const override { return true; }

protected:
    void Exec() override { ++FCount; }
    void Undo() override { --FCount; }

private:
    int &FCount;
};

// Records the mouse entering and leaving cells of its kind, stored or not.
class TGxHoverRecordingCell : public TGxCell
{
public:
    // Made on first use and kept until the program ends, so a grid can go on referring to it.
    static const TGxCellClass &Class()
    {
        static const TGxCellClassOf<TGxHoverRecordingCell> cellClass(QStringLiteral("TGxHoverRecordingCell"));
        return cellClass;
    }
    // Shared by all cells of this kind, because a test can't hold on to a cell that the grid
    // doesn't store. It outlives each test, so it has to be cleared before use.
    static QStringList &Log()
    {
        static QStringList log;
        return log;
    }
    void MouseEnter() override { Log() << QStringLiteral("enter %1,%2").arg(GetCol()).arg(GetRow()); }
    void MouseLeave() override { Log() << QStringLiteral("leave %1,%2").arg(GetCol()).arg(GetRow()); }
};

// A second window that can take the focus, shown.
class TGxOtherWindow : public QWidget
{
public:
    // Shows itself and processes events at once, which can move activation. Tests therefore create
    // it before they give the grid the focus.
    TGxOtherWindow()
    {
        setFocusPolicy(Qt::StrongFocus);
        show();
        QApplication::processEvents();
    }
};

// Activates the widget's window and gives the widget the focus.
void FocusIn(QWidget &AWidget)
{
    // Qt gives keyboard focus only inside the active window; in an inactive one setFocus just
    // marks the widget for later. Activating first makes the focus change happen now.
    QApplication::setActiveWindow(AWidget.window());
    AWidget.setFocus();
}

class TGxGridInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShowGrid(Grid, 10, 100, QSize(300, 200));
        Grid.Selection().SetCurrent(QPoint(4, 5));
    }

    // Sends only the key press, directly to the grid, so it works whether or not the grid has the
    // focus. Tests that need the release send it themselves.
    void Press(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, const QString &AText = QString())
    {
        QKeyEvent event(QEvent::KeyPress, AKey, AModifiers, AText);
        QApplication::sendEvent(&Grid, &event);
    }

    TGxKeyRecordingGrid Grid;
};

TEST_F(TGxGridInputTest, tab_enter_and_their_shifted_forms_move_the_current_cell)
{
    // From (4, 5), Return steps right to (5, 5), but with Shift it steps up to (4, 4) and not
    // left. Backtab is the one that goes left.
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QPoint Expected;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, {5, 5}},    {Qt::Key_Backtab, Qt::ShiftModifier, {3, 5}},
                 {Qt::Key_Return, Qt::ShiftModifier, {4, 4}}, {Qt::Key_Return, Qt::NoModifier, {5, 5}},
                 {Qt::Key_Down, Qt::NoModifier, {4, 6}},    {Qt::Key_Home, Qt::ControlModifier, {1, 5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key);
        // Each case starts again from (4, 5), so the expected cells don't depend on the order of
        // the table.
        Grid.Selection().SetCurrent(QPoint(4, 5));
        Press(c.Key, c.Modifiers);
        EXPECT_EQ(Grid.CurColRow(), c.Expected);
    }
    Grid.CurrentMoveDir = gdDown;
    Press(Qt::Key_Enter);
    // The last case, Ctrl+Home, left the current cell at (1, 5), and one step down gives (1, 6).
    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 6));
}

TEST_F(TGxGridInputTest, shift_keys_extend_the_end_point_and_page_down_scrolls)
{
    Press(Qt::Key_Right, Qt::ShiftModifier);
    // The rectangle is built from two inclusive corners. The anchor stays at (4, 5) and the end
    // point moves one column right.
    EXPECT_EQ(Grid.Selection().Bounds(), QRect(QPoint(4, 5), QPoint(5, 5)));
    const std::int32_t page = std::int32_t(Grid.ScrollInfo(true).nPage);
    // With a page of a single row, Page Down couldn't be told from a plain Down.
    ASSERT_GT(page, 1);
    const std::int32_t top = Grid.TopRow();

    Press(Qt::Key_PageDown, Qt::ShiftModifier);

    // The end point moves down a full page from row 5 in the column that Shift+Right reached,
    // while the current cell stays put and the view follows the end point.
    EXPECT_EQ(Grid.Selection().EndSel(), QPoint(5, 5 + page));
    EXPECT_EQ(Grid.CurColRow(), QPoint(4, 5));
    EXPECT_GT(Grid.TopRow(), top);
}

TEST_F(TGxGridInputTest, control_keys_reach_the_clipboard_the_history_and_select_all)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);
    int runs = 0;
    // Executing brings the counter to 1, so undo must bring it to 0 and redo back to 1.
    Grid.ExecuteCommand(std::make_unique<TGxCountingCommand>(runs));

    Press(Qt::Key_C, Qt::ControlModifier);
    // Carries the control character as its text, as a real Ctrl+V does, so the grid must treat it
    // as a paste and not as typed input.
    Press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    Press(Qt::Key_X, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    Press(Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(Grid.Calls, (QStringList{QStringLiteral("copy"), QStringLiteral("paste"), QStringLiteral("cut")}));
    EXPECT_EQ(Grid.Selection().State(), ssAll);
}

TEST_F(TGxGridInputTest, releasing_shift_ends_the_selection_and_escape_cancels)
{
    int ends = 0;
    Grid.OnEndSelect = [&ends](TGxCustomGrid *) { ++ends; };
    // No Shift press comes before it: the release alone is enough to report the end of the
    // selection.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&Grid, &release);
    EXPECT_EQ(ends, 1);

    Grid.Selection().SetFlashSelect(true);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Grid.Selection().FlashSelect());
}

} // namespace

namespace {

// A check-box kind: its text is never a hint.
class TGxHintCheckCell : public TGxCell
{
public:
    std::int32_t GetCellType() const override { return 2; }
};
// At namespace scope, so it outlives the grids of the tests that refer to it.
const TGxCellClassOf<TGxHintCheckCell> HintCheckCellClass(QStringLiteral("HintCheck"));

TEST_F(TGxGridInputTest, a_cut_off_text_is_the_hint_but_not_of_a_check_box_or_a_silenced_cell)
{
    const QString longText = QStringLiteral("a text much longer than one column can show");
    Grid.GetCells(2, 2).SetEditText(longText);
    Grid.GetCells(3, 2).SetEditText(QStringLiteral("ok"));
    // Set before the cell is first fetched, so that the cell is made with this class. Its text is
    // the same long one as in column 2, which leaves the kind as the only difference.
    Grid.CellClass().SetCellClass(4, 2, HintCheckCellClass);
    Grid.GetCells(4, 2).SetEditText(longText);
    // Starts with an empty hint on each call, so text found for one column can't pass for the
    // result of the next.
    const auto hintAt = [this](int ACol) {
        QString hint;
        QRect rect;
        Grid.CellHint(Grid.CalcRangeRect(QRect(ACol, 2, 1, 1)).center(), hint, rect);
        return hint;
    };

    Grid.SetLeftCol(1);
    EXPECT_EQ(hintAt(2), longText);
    EXPECT_EQ(hintAt(3), QString());
    EXPECT_EQ(hintAt(4), QString());
    // The handler still allows the hint but empties its text, and the empty text must win over the
    // cell's own long one.
    Grid.OnShowHint = [](TGxCustomGrid *, QString &AHint, bool &ACanShow, QRect &, const QPoint &) {
        AHint.clear();
        ACanShow = true;
    };
    EXPECT_EQ(hintAt(2), QString());
}

TEST_F(TGxGridInputTest, hovering_over_empty_cells_makes_none)
{
    QString hint;
    QRect rect;
    int made = 0;
    for (int i = 0; i < 1000; ++i) {
        // Gives x from 40 to 289 and y from 20 to 189, inside the 300 x 200 window. The steps
        // share no factor with their ranges, so the 1000 points are spread widely and none
        // repeats.
        const QPoint at(40 + (i * 7) % 250, 20 + (i * 13) % 170);
        Grid.CellHint(at, hint, rect);
        QMouseEvent move(QEvent::MouseMove, at, Grid.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &move);
        const QPoint coord = Grid.PtToCoord(at);
        TGxCell *cell = nullptr;
        // Counts hovered cells that turn out to be stored. The current cell is left out because it
        // may be stored for reasons other than hovering.
        made += coord != Grid.CurColRow() && Grid.SeekCell(coord.x(), coord.y(), cell) ? 1 : 0;
    }
    EXPECT_EQ(made, 0);
}

TEST_F(TGxGridInputTest, the_mouse_enters_and_leaves_cells_without_making_them_unless_one_holds_it)
{
    Grid.CellClass().SetColCellClass(2, TGxHoverRecordingCell::Class());
    Grid.CellClass().SetColCellClass(3, TGxHoverRecordingCell::Class());
    TGxHoverRecordingCell::Log().clear();
    const auto moveTo = [this](int ACol, int ARow) {
        const QPoint at = Grid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center();
        QMouseEvent move(QEvent::MouseMove, at, Grid.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &move);
    };
    int leaves = 0;
    Grid.OnMouseLeave = [&leaves](TGxCustomGrid *) { ++leaves; };

    moveTo(2, 2);
    moveTo(3, 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Grid.viewport(), &leave);

    // Crossing from one cell to the next reports the leave before the enter, and leaving the
    // viewport ends the hover of the last cell.
    EXPECT_EQ(TGxHoverRecordingCell::Log(), (QStringList{"enter 2,2", "leave 2,2", "enter 3,2", "leave 3,2"}));
    // The grid's own event fires once, when the mouse leaves the viewport, and not when it moves
    // between cells.
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(Grid.HotCoord(), QPoint(-1, -1));
    TGxCell *made = nullptr;
    // The log holds calls for (2, 2), yet the grid doesn't store that cell, so hovering didn't add
    // it.
    EXPECT_FALSE(Grid.SeekCell(2, 2, made));

    TGxHoverRecordingCell::Log().clear();
    Grid.SetMouseCaptureCell(&Grid.GetCells(2, 3));
    moveTo(2, 3);
    moveTo(3, 3);
    // While (2, 3) holds the mouse, moving away still reports its leave, but (3, 3) gets no enter.
    EXPECT_EQ(TGxHoverRecordingCell::Log(), (QStringList{"enter 2,3", "leave 2,3"}));
    Grid.SetMouseCaptureCell(nullptr);
}

TEST_F(TGxGridInputTest, input_methods_are_on_for_an_editable_active_cell_and_compose_at_it)
{
    Grid.DeactivateCell();
    EXPECT_FALSE(Grid.inputMethodQuery(Qt::ImEnabled).toBool());

    Grid.ActivateCell(QPoint(4, 5));
    EXPECT_TRUE(Grid.inputMethodQuery(Qt::ImEnabled).toBool());
    const QRect cell = Grid.CalcRangeRect(QRect(4, 5, 1, 1));
    // The cell rectangle is in viewport coordinates and the query answers in grid coordinates, so
    // the corner is mapped, one pixel inside the cell.
    EXPECT_EQ(Grid.inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft(),
              Grid.viewport()->mapTo(&Grid, cell.topLeft() + QPoint(1, 1)));

    Grid.SetAllowEdit(false);
    EXPECT_FALSE(Grid.inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(TGxGridInputTest, a_closed_input_method_mode_turns_input_methods_off_and_the_others_leave_them_on)
{
    Grid.ActivateCell(QPoint(4, 5));

    Grid.SetImeMode(imClose);
    // The widget attribute and the query answer are checked together, since both must follow the
    // mode.
    EXPECT_FALSE(Grid.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(Grid.inputMethodQuery(Qt::ImEnabled).toBool());

    Grid.SetImeMode(imChinese);
    EXPECT_TRUE(Grid.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(Grid.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(Grid.ImeMode(), imChinese);
}

TEST_F(TGxGridInputTest, the_selection_stays_active_while_the_focus_moves_inside_the_grid)
{
    TGxOtherWindow other;
    FocusIn(Grid);
    ASSERT_TRUE(Grid.Selection().Active());

    Grid.ShowEditor(true);
    // The editor takes the focus away from the grid itself, but it belongs to the grid, so the
    // selection has to stay active.
    QApplication::processEvents();
    EXPECT_TRUE(Grid.Selection().Active());

    Grid.HideEditor(true);
    Grid.DeactivateCell();
    FocusIn(other);
    EXPECT_FALSE(Grid.Selection().Active());
    FocusIn(Grid);
    EXPECT_TRUE(Grid.Selection().Active());
    // The cell was deactivated before the focus left; regaining the focus makes the current cell
    // active again.
    EXPECT_EQ(Grid.ActiveCell(), &Grid.GetCells(4, 5));
}

TEST_F(TGxGridInputTest, a_grid_that_is_its_own_window_is_active_while_the_focus_is_in_it)
{
    TGxOtherWindow other;
    FocusIn(Grid);
    EXPECT_TRUE(Grid.IsActiveControl());

    Grid.ShowEditor(true);
    QApplication::processEvents();
    // Here the open editor still counts as the grid being active; for a grid inside a form the
    // last test expects the opposite.
    EXPECT_TRUE(Grid.IsActiveControl());

    Grid.HideEditor(true);
    FocusIn(other);
    EXPECT_FALSE(Grid.IsActiveControl());
}

TEST(TGxGridKillFocus, the_event_names_the_widget_taking_the_focus_unless_it_is_the_editor)
{
    QWidget form;
    TGxCustomGrid grid(&form);
    grid.SetColCount(5);
    grid.SetRowCount(5);
    QWidget neighbour(&form);
    neighbour.setFocusPolicy(Qt::StrongFocus);
    form.show();
    QApplication::processEvents();
    std::vector<QWidget *> heard;
    grid.OnKillFocus = [&heard](TGxCustomGrid *, QWidget *AGetFocus) { heard.push_back(AGetFocus); };
    FocusIn(grid);

    grid.ShowEditor(true);
    QApplication::processEvents();
    // The focus goes back to the grid before the neighbour takes it, so the grid itself is what
    // loses it. Opening the editor must not have added an entry of its own.
    grid.HideEditor(true);
    FocusIn(grid);
    neighbour.setFocus();

    EXPECT_EQ(heard, std::vector<QWidget *>{&neighbour});
}

TEST(TGxGridActiveControl, inside_a_window_the_grid_is_active_while_it_is_the_windows_focus_widget)
{
    QWidget form;
    TGxCustomGrid grid(&form);
    QWidget neighbour(&form);
    neighbour.setFocusPolicy(Qt::StrongFocus);
    form.show();
    QApplication::processEvents();
    FocusIn(grid);
    ASSERT_TRUE(grid.IsActiveControl());

    TGxOtherWindow elsewhere;
    FocusIn(elsewhere);
    // The form is inactive, but the grid is still the widget that holds its focus, and that is
    // what counts. Each answer is stored while its situation lasts and checked at the end.
    const bool whileAnotherWindowIsActive = grid.IsActiveControl();
    QApplication::setActiveWindow(&form);
    grid.ShowEditor(true);
    QApplication::processEvents();
    // The editor is now the form's focus widget, so the grid no longer is.
    const bool whileEditing = grid.IsActiveControl();
    grid.HideEditor(true);
    neighbour.setFocus();

    EXPECT_TRUE(whileAnotherWindowIsActive);
    EXPECT_FALSE(whileEditing);
    EXPECT_FALSE(grid.IsActiveControl());
}

} // namespace
