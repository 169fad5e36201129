/*
 * Drives the in-place cell editor through whole edits: a cell is made current, the editor is
 * shown, keys are typed, and hiding with true saves the text while false discards it. The outcome
 * is read from the cell, the grid state and the editor, while refusals and failures are provoked
 * through the grid's event hooks. The formula tests type a formula start and then feed cell
 * ranges, directly or by mouse, and compare the text the editor builds. Index 0 is a header in
 * both directions, so (3, 2) reads as C2.
 */
#include "GxEditor.h"

#include "GxCellMaskEdit.h"
#include "GxEditorTestGrid.h"
#include "GxExceptionReporter.h"
#include "Exception.h"

#include <QtGui/QInputMethodEvent>

#include <vector>

namespace {

class TGxEditorTest : public TGxEditorTestGrid
{
protected:
    // The reporter is set through a free function and so outlives the fixture, and one test's
    // lambda holds a reference to a local vector. Emptying it here keeps a later test from calling
    // into that vanished vector.
    void TearDown() override { SetGxExceptionReporter({}); }

    // Opens the editor on (ACol, ARow) and types AText after a formula start.
    void EditFormula(std::int32_t ACol, std::int32_t ARow, const QString &AText)
    {
        // ShowEditor takes no coordinates, so the cell has to be current before the editor opens.
        Current(ACol, ARow);
        Grid.ShowEditor(true);
        Type(AText);
    }

    // A pick of the inclusive client-cell range, as the selection reports it.
    void Pick(const QRect &ARange) { Grid.UpdateEditorFormulaRef(ARange); }
};

} // namespace

TEST_F(TGxEditorTest, showing_loads_the_cell_and_hiding_saves_it)
{
    TGxCell &cell = Current(2, 2);
    cell.SetText("abc");

    Grid.ShowEditor(true);

    EXPECT_TRUE(Grid.Editing());
    EXPECT_EQ(Grid.State(), gsEditing);
    EXPECT_TRUE(Grid.Editor().isVisible());
    EXPECT_EQ(Grid.Editor().EditorText(), "abc");

    Grid.Editor().SetEditorText("xyz");
    Grid.HideEditor(true);

    EXPECT_FALSE(Grid.Editing());
    EXPECT_EQ(Grid.State(), gsNormal);
    EXPECT_EQ(cell.GetText(), "xyz");
    EXPECT_EQ(Grid.Editor().Cell(), nullptr);
    // A closed editor is parked left of the viewport, which shows as a negative x.
    EXPECT_LT(Grid.Editor().x(), 0);
}

TEST_F(TGxEditorTest, controls_are_made_once_and_parked_between_edits)
{
    // Fetched before the first edit, so the comparison in the loop also proves that opening the
    // editor makes no control of its own.
    QWidget *control = Grid.DefaultEditor();
    for (std::int32_t row = 1; row < 4; ++row) {
        Current(1, row);
        Grid.ShowEditor(true);
        EXPECT_EQ(Grid.Editor().Control(), control);
        Grid.HideEditor(true);
    }

    EXPECT_EQ(control->parentWidget(), Grid.viewport());
    EXPECT_FALSE(control->isVisible());
    // Asking twice for the same class must give the same pointer, which means the first control
    // was kept and not built again.
    EXPECT_EQ(Grid.GetCellEditorOfClass(TGxCellMaskEdit::Class()), Grid.GetCellEditorOfClass(TGxCellMaskEdit::Class()));
}

TEST_F(TGxEditorTest, a_refused_completion_keeps_the_edit_open_and_a_discard_never_asks)
{
    int asked = 0;
    Grid.OnCompleteEdit = [&asked](TGxCustomGrid *, const QPoint &, const QString &, bool &AAllow) {
        ++asked;
        AAllow = false;
    };
    TGxCell &cell = Current(1, 1);
    Grid.ShowEditor(true);
    Type("typed");

    Grid.HideEditor(true);

    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Grid.Editing());
    EXPECT_TRUE(Grid.Editor().HasError());
    EXPECT_EQ(Grid.Editor().EditorText(), "typed");
    // The refused text lives on in the editor alone; nothing of it was written to the cell.
    EXPECT_TRUE(cell.IsEmpty());

    // With false as its first argument the close tries no save, so the hook, which would still
    // refuse, isn't called and the count stays at 1.
    Grid.Editor().HideEditor(false, true);

    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Grid.Editing());
    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(TGxEditorTest, an_exception_while_saving_is_reported_once_and_treated_like_a_refusal)
{
    std::vector<QString> reported;
    SetGxExceptionReporter([&reported](const QString &AMessage) { reported.push_back(AMessage); });
    Grid.OnEditorSaveCell = [](TGxCustomGrid *, const QPoint &, QWidget *) { throw EPlainError("save failed"); };
    Current(1, 1);
    Grid.ShowEditor(true);
    Type("x");

    Grid.HideEditor(true);

    // An assertion that stops the test, because reported[0] below would read past the end of an
    // empty vector.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "save failed");
    EXPECT_TRUE(Grid.Editing());
    EXPECT_TRUE(Grid.Editor().HasError());
    // The saving flag has to be reset on the exception path too, otherwise the editor would go on
    // counting as saving.
    EXPECT_FALSE(Grid.Editor().IsSavingCell());
    Grid.OnEditorSaveCell = {};
}

TEST_F(TGxEditorTest, a_cell_left_of_the_view_scrolls_in_and_one_beyond_the_right_edge_gets_no_room)
{
    Current(2, 1);
    // Starting the view at column 4 pushes the current column 2 out to the left; opening the
    // editor must bring LeftCol back to 2.
    Grid.SetLeftCol(4);

    Grid.ShowEditor(true);

    EXPECT_EQ(Grid.LeftCol(), 2);
    EXPECT_GT(Grid.Editor().width(), 0);
    Grid.HideEditor(false);

    Grid.SetColCount(40);
    Current(30, 1);
    // Column 30 now lies far beyond the right edge. The view doesn't scroll for it, so the editor
    // opens with an empty rectangle.
    Grid.SetLeftCol(1);
    Grid.ShowEditor(true);

    EXPECT_EQ(Grid.LeftCol(), 1);
    EXPECT_EQ(Grid.Editor().geometry(), QRect(0, 0, 0, 0));
}

TEST_F(TGxEditorTest, a_value_change_while_saving_reaches_the_grid_once_after_the_save)
{
    // Records the saving flag at each notification, so one vector checks both the count and the
    // moment: a single false means one call, made after the save.
    std::vector<bool> savingWhenNotified;
    Grid.OnCellValueChanged = [&](TGxCell *) { savingWhenNotified.push_back(Grid.Editor().IsSavingCell()); };
    Current(1, 1);
    Grid.ShowEditor(true);
    Type("5");

    Grid.HideEditor(true);
    // Still empty, because the notification waits for the event loop and arrives in the
    // processEvents call below.
    EXPECT_TRUE(savingWhenNotified.empty());
    QApplication::processEvents();

    EXPECT_EQ(savingWhenNotified, std::vector<bool>{false});
}

TEST_F(TGxEditorTest, picked_references_extend_the_formula_being_typed)
{
    // The text ends in an operator, so a reference may follow at the caret.
    EditFormula(6, 6, "=A1+");

    Pick(QRect(QPoint(3, 2), QPoint(3, 2)));
    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+C2");

    // Nothing was typed since the last pick, so this one replaces C2 with C2:D4 and isn't added
    // behind it.
    Pick(QRect(QPoint(3, 2), QPoint(4, 4)));
    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+C2:D4");

    // A typed operator settles the picked reference; the next pick then starts a new one after the
    // asterisk.
    Type("*");
    Pick(QRect(QPoint(4, 1), QPoint(4, 1)));
    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+C2:D4*D1");

    // Behind the digit in "D1" followed by "5" no reference can begin, so the editor stops asking
    // for one.
    Type("5");
    EXPECT_FALSE(Grid.Editor().IsWantCellRef());
}

TEST_F(TGxEditorTest, clicking_and_dragging_over_cells_picks_references_into_the_formula)
{
    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxSupportFormula});
    EditFormula(6, 6, "=A1+");
    // A QRect of width and height 1 covers exactly one cell, and its client rectangle gives a
    // point well inside that cell.
    const auto centre = [this](int ACol, int ARow) { return Grid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center(); };

    Mouse(QEvent::MouseButtonPress, centre(3, 2));
    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+C2");
    Mouse(QEvent::MouseMove, centre(4, 4));
    Mouse(QEvent::MouseButtonRelease, centre(4, 4));

    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+C2:D4");
    EXPECT_TRUE(Grid.Editing());
    // The clicks went into the formula, so the current cell has to stay on the edited one.
    EXPECT_EQ(Grid.CurColRow(), QPoint(6, 6));
    EXPECT_EQ(Grid.ActiveCell(), &Grid.GetCells(6, 6));
}

TEST_F(TGxEditorTest, a_typed_character_and_f2_reach_the_current_cell_through_the_grid)
{
    Current(2, 1).SetText("old");
    Grid.SetLeftCol(4);

    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(&Grid, &f2);
    EXPECT_TRUE(Grid.Editing());
    EXPECT_EQ(Grid.LeftCol(), 2);
    // Discarded so that the key below meets a closed editor; it then replaces "old" and the cell
    // ends up as "a", not "olda".
    Grid.HideEditor(false);

    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&Grid, &typed);
    Grid.HideEditor(true);

    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), "a");
}

TEST_F(TGxEditorTest, clicking_another_cell_saves_the_edit_and_a_refused_save_keeps_the_click_from_it)
{
    Current(1, 1);
    Grid.ShowEditor(true);
    Type("12");
    Click(Grid.CalcRangeRect(QRect(3, 3, 1, 1)).center());
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "12");
    EXPECT_EQ(Grid.CurColRow(), QPoint(3, 3));

    Grid.OnCompleteEdit = [](TGxCustomGrid *, const QPoint &, const QString &, bool &AAllow) { AAllow = false; };
    // The accepted click made (3, 3) current, so this edit opens there and the refusal must keep
    // the grid on it.
    Grid.ShowEditor(true);
    Type("x");
    Click(Grid.CalcRangeRect(QRect(5, 5, 1, 1)).center());

    EXPECT_TRUE(Grid.Editing());
    EXPECT_EQ(Grid.CurColRow(), QPoint(3, 3));
    Grid.OnCompleteEdit = {};
}

TEST_F(TGxEditorTest, a_second_pick_replaces_the_first_and_a_merged_region_is_its_main_cell)
{
    EditFormula(6, 6, "=");
    // Gives "=A1" for a moment; the second pick follows without typing and turns it into "=C2".
    Pick(QRect(QPoint(1, 1), QPoint(1, 1)));
    Pick(QRect(QPoint(3, 2), QPoint(3, 2)));
    EXPECT_EQ(Grid.Editor().EditorText(), "=C2");
    Grid.HideEditor(false);

    Grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));
    EditFormula(6, 6, "=");
    Pick(QRect(QPoint(2, 2), QPoint(3, 3)));

    EXPECT_EQ(Grid.Editor().EditorText(), "=B2");
}

TEST_F(TGxEditorTest, a_pick_inside_the_formula_inserts_at_the_caret_and_cuts_nothing)
{
    EditFormula(6, 6, "=A1+B2");
    // Position 4 in "=A1+B2" is right behind the plus sign, so the reference goes in before "B2",
    // which stays in place.
    Grid.Editor().SetSelStart(4);

    Grid.Editor().SetFormulaCellRef(3, 3, 3, 3, "Sheet2");

    EXPECT_EQ(Grid.Editor().EditorText(), "=A1+Sheet2!C3B2");
}

TEST_F(TGxEditorTest, a_composed_text_opens_the_editor_over_the_cell_text)
{
    Current(1, 1).SetText("abc");
    QInputMethodEvent preedit(QStringLiteral("zhong"), {});
    QCoreApplication::sendEvent(&Grid, &preedit);
    EXPECT_TRUE(Grid.Editing());

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QCoreApplication::sendEvent(&Grid, &commit);

    EXPECT_EQ(Grid.Editor().EditorText(), "中文");
    // Each of the two committed characters is one QChar, so the caret stands at 2, behind both.
    EXPECT_EQ(Grid.Editor().SelStart(), 2);
}

TEST_F(TGxEditorTest, a_cell_deleted_while_edited_closes_the_edit_without_saving)
{
    int saves = 0;
    Grid.OnEditorSaveCell = [&saves](TGxCustomGrid *, const QPoint &, QWidget *) { ++saves; };
    Current(1, 2);
    Grid.ShowEditor(true);
    Type("x");

    // Row 2 holds the edited cell, so the editor must let go of it without a save.
    Grid.DeleteRow(2, 1);

    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(Grid.Editing());
    EXPECT_EQ(Grid.Editor().Cell(), nullptr);
    EXPECT_LT(Grid.Editor().x(), 0);
}

TEST_F(TGxEditorTest, closing_the_editor_drops_an_unfinished_composition)
{
    Current(1, 1);
    Grid.ShowEditor(true);
    QWidget *edit = EditWidget();
    const int caretX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    // The Cursor attribute puts the caret at 8, the length of "zhongwen". The caret rectangle
    // moves right with it, which makes its x a probe for pending composition text.
    QInputMethodEvent preedit(QStringLiteral("zhongwen"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 8, 1)});
    QCoreApplication::sendEvent(edit, &preedit);
    // Without this shift the final comparison would hold even if the composition had never been
    // shown.
    ASSERT_GT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), caretX);

    Grid.HideEditor(false);

    EXPECT_EQ(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), caretX);
}
