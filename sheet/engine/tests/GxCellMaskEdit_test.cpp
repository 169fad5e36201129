/*
 * Checks the grid's default text editor as the user meets it: where it sits and how it grows,
 * which keys it keeps or passes to the grid, and what it stores on closing. Edit makes a cell
 * current, fills it if asked and opens the editor. Tests then type through it and read back the
 * editor, the cell or the hooks. HideEditor(true) saves the text, so checks on the stored value
 * come after it.
 */
#include "GxCellMaskEdit.h"

#include "../../grid/tests/GxEditorTestGrid.h"
#include "GxCommandManager.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridStyle.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <vector>

namespace {

// Records the keys the editor hands to the grid.
class TGxMaskEditKeySpy : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress)
            Keys.push_back(static_cast<QKeyEvent *>(AEvent)->key());
        // Returning false lets the event go on to the grid, so the spy does not change what it
        // watches.
        return false;
    }
    std::vector<int> Keys;
};

// The typed text as an undoable step: undoing empties the cell again.
class TGxMaskEditInputCommand : public TGxGridCommand
{
public:
    TGxMaskEditInputCommand(TGxCell &ACell, const QString &AText) : FCell(ACell), FText(AText) {}
    bool BelongTo(const void *AGrid) const override { return AGrid == &FCell.Grid(); }

protected:
    void Exec() override { FCell.SetEditText(FText); }
    void Undo() override { FCell.SetEditText(QString()); }

private:
    // Held by reference, so the cell must outlive the command, and with it the history that keeps
    // the command.
    TGxCell &FCell;
    QString FText;
};

class TGxCellMaskEditTest : public TGxEditorTestGrid
{
protected:
    // The cast holds only while the grid's default editor is a TGxCellMaskEdit.
    TGxCellMaskEdit &MaskEdit() { return *static_cast<TGxCellMaskEdit *>(Grid.DefaultEditor()); }

    TGxCellMaskEdit &Edit(std::int32_t ACol, std::int32_t ARow, const QString &AText = {})
    {
        TGxCell &cell = Current(ACol, ARow);
        // An empty text leaves the cell as it is, so a test can fill the cell first and then call
        // Edit without a text. The text is set before the editor opens, so that the editor starts
        // with it.
        if (!AText.isEmpty())
            cell.SetText(AText);
        Grid.ShowEditor(true);
        return MaskEdit();
    }
};

} // namespace

TEST_F(TGxCellMaskEditTest, an_empty_cell_edits_one_line_high_in_the_middle_of_the_row)
{
    Grid.SetRowHeights(2, 60);

    TGxCellMaskEdit &edit = Edit(1, 2);

    const QWidget *inner = edit.EditControl();
    // The row is 60 high, so a height under 40 shows that the inner control does not fill it. The
    // tolerance of 3 below allows for rounding when heights are halved.
    EXPECT_LT(inner->height(), 40);
    EXPECT_NEAR(inner->y() + inner->height() / 2, Grid.Editor().height() / 2, 3);
    EXPECT_EQ(inner->x(), 2);
}

TEST_F(TGxCellMaskEditTest, a_formula_edits_left_aligned_and_a_number_right_aligned)
{
    Edit(1, 1, "42");
    // The cast to QLineEdit is valid because a one-line text is edited in that control.
    EXPECT_TRUE(static_cast<QLineEdit *>(MaskEdit().EditControl())->alignment() & Qt::AlignRight);
    Grid.HideEditor(false);

    Grid.GetCells(2, 2).SetText("=1+1");
    Edit(2, 2);

    EXPECT_TRUE(MaskEdit().IsFormula());
    EXPECT_TRUE(static_cast<QLineEdit *>(MaskEdit().EditControl())->alignment() & Qt::AlignLeft);
}

TEST_F(TGxCellMaskEditTest, a_long_text_widens_over_the_next_columns_and_wraps_at_the_grid_edge)
{
    Edit(1, 1);
    const int cellWidth = Grid.Editor().width();

    Type(QString(20, u'w'));
    EXPECT_GT(Grid.Editor().width(), cellWidth);
    EXPECT_FALSE(MaskEdit().MultiLine());

    // The longer text no longer fits before the grid's right edge, so the editor stops there and
    // wraps instead of widening further.
    Type(QString(200, u'w'));
    EXPECT_LE(Grid.Editor().geometry().right(), Grid.ClientWidth());
    EXPECT_TRUE(MaskEdit().MultiLine());
}

TEST_F(TGxCellMaskEditTest, left_at_the_start_goes_to_the_grid_and_in_the_middle_moves_the_caret)
{
    TGxMaskEditKeySpy spy;
    Grid.installEventFilter(&spy);
    Edit(2, 2, "abc");
    // With the caret after the "a", the first Left is used up by moving to 0. The second finds no
    // room and goes to the grid.
    Grid.Editor().SetSelStart(1);

    Key(Qt::Key_Left);
    EXPECT_TRUE(spy.Keys.empty());
    EXPECT_EQ(Grid.Editor().SelStart(), 0);

    Key(Qt::Key_Left);
    EXPECT_EQ(spy.Keys, std::vector<int>{Qt::Key_Left});
}

TEST_F(TGxCellMaskEditTest, alt_enter_adds_a_line_break_stays_open_and_wraps_the_cell)
{
    TGxCell &cell = Current(1, 1);
    Edit(1, 1);
    Type("a");

    Key(Qt::Key_Return, Qt::AltModifier);
    Type("b");

    EXPECT_TRUE(Grid.Editing());
    EXPECT_TRUE(MaskEdit().MultiLine());
    // The editor gives the break as carriage return and line feed, the same form the cell stores.
    EXPECT_EQ(Grid.Editor().EditorText(), "a\r\nb");
    Grid.HideEditor(true);
    EXPECT_EQ(cell.GetAsString(), "a\r\nb");
    EXPECT_TRUE(cell.GetStyle().WrapText());
}

TEST_F(TGxCellMaskEditTest, pasting_two_lines_makes_the_editor_multi_line)
{
    QGuiApplication::clipboard()->setText("a\r\nb");
    Edit(1, 1);

    Key(Qt::Key_V, Qt::ControlModifier);

    EXPECT_TRUE(MaskEdit().MultiLine());
    EXPECT_EQ(Grid.Editor().EditorText(), "a\r\nb");
}

TEST_F(TGxCellMaskEditTest, the_key_hooks_see_key_codes_and_control_characters_not_the_event_text)
{
    std::vector<int> downs;
    std::vector<int> chars;
    Grid.OnEditKeyDown = [&downs](TGxCustomGrid *, int &AKey, plat::TShiftState) { downs.push_back(AKey); };
    Grid.OnEditKeyPress = [&chars](TGxCustomGrid *, QChar &AKey) {
        chars.push_back(AKey.unicode());
        // Ctrl+V arrives as character 22, V being the 22nd letter. Clearing it in the hook stops
        // the paste, which is why the editor is still empty at the end.
        if (AKey.unicode() == 22)
            AKey = QChar();
    };
    QGuiApplication::clipboard()->setText("pasted");
    Edit(1, 1);

    Key(Qt::Key_A, Qt::NoModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Left, Qt::NoModifier);

    // The hook gets platform key codes, so Left arrives as VK_LEFT and not as Qt's value.
    EXPECT_EQ(downs, (std::vector<int>{'A', 'V', plat::VK_LEFT}));
    // The plain A was sent without text and so gives a key code but no character.
    EXPECT_EQ(chars, std::vector<int>{22});
    EXPECT_EQ(Grid.Editor().EditorText(), QString());
}

TEST_F(TGxCellMaskEditTest, an_unchanged_save_stores_nothing)
{
    int changes = 0;
    Grid.OnCellTextChanged = [&changes](TGxCustomGrid *, std::int32_t, std::int32_t) { ++changes; };
    Edit(1, 1, "same");
    // Filling the cell in Edit may already have raised the event, so counting starts again here.
    changes = 0;

    Grid.HideEditor(true);

    EXPECT_EQ(changes, 0);
}

TEST_F(TGxCellMaskEditTest, a_refused_character_is_dropped)
{
    // The hook decides for each character, so "axb" loses its middle one and the rest goes in.
    Grid.OnCanEditAcceptKey = [](QChar &AKey, bool &AAccept) { AAccept = AKey != u'x'; };
    Edit(1, 1);

    Type("axb");

    EXPECT_EQ(Grid.Editor().EditorText(), "ab");
}

TEST_F(TGxCellMaskEditTest, with_a_history_the_typed_text_is_one_undoable_step)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);
    // The factory is shared by the whole process, so a copy is kept and put back at the end.
    const TGxGridCommandFactory saved = TGxGridCommandFactory::Instance();
    TGxGridCommandFactory::Instance().InputCellValueCommand = [](TGxCell &ACell, const QString &AText) {
        return std::make_unique<TGxMaskEditInputCommand>(ACell, AText);
    };
    TGxCell &cell = Current(1, 1);
    Grid.ShowEditor(true);
    Type("12");
    Grid.HideEditor(true);
    // Opening and saving again without typing must not add a second step; the count below stays at
    // 1.
    Grid.ShowEditor(true);
    Grid.HideEditor(true);

    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(cell.GetAsInteger(), 12);
    history.Undo();
    EXPECT_TRUE(cell.IsEmpty());

    TGxGridCommandFactory::Instance() = saved;
    // The history is a local variable and the grid outlives it, so the grid must let go of it
    // before the test returns.
    Grid.SetCommandHistory(nullptr);
}
