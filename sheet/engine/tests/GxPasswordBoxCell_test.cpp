#include "GxPasswordBoxCell.h"

#include "GxKindTestGrid.h"

#include <QtWidgets/QLineEdit>

namespace {

class TGxPasswordBoxCellTest : public TGxKindTestGrid
{
protected:
    TGxPasswordBoxCell &Password(std::int32_t ACol, std::int32_t ARow)
    {
        return Make<TGxPasswordBoxCell>(ACol, ARow, cellPasswordBox);
    }
};

} // namespace

TEST_F(TGxPasswordBoxCellTest, shows_an_asterisk_per_character_and_edits_the_text_itself)
{
    TGxPasswordBoxCell &cell = Password(2, 2);

    cell.SetText("abc");

    EXPECT_EQ(cell.GetDisplayText(true), "***");
    EXPECT_EQ(cell.GetEditText(), "abc");
    EXPECT_EQ(cell.GetCellType(), cellPasswordBox);
}

TEST_F(TGxPasswordBoxCellTest, typed_digits_stay_text_and_copying_yields_nothing)
{
    TGxPasswordBoxCell &cell = Password(2, 2);
    cell.SetText("0012");
    TGxCell &target = Grid.GetCells(3, 2);
    target.SetText("old");

    target.CopyValue(cell);

    EXPECT_EQ(cell.ValueType(), zvtString);
    EXPECT_EQ(cell.GetAsString(), "0012");
    EXPECT_FALSE(cell.CanCopyValue());
    EXPECT_NE(target.GetText(), "0012");
}

TEST_F(TGxPasswordBoxCellTest, cells_not_keeping_data_drop_the_input)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goCellNotMaintainData});
    TGxPasswordBoxCell &cell = Password(2, 2);

    cell.SetText("secret");

    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(TGxPasswordBoxCellTest, two_password_cells_share_one_editor_that_echoes_asterisks)
{
    QWidget *first = Password(2, 2).GetEditorControl();
    QWidget *second = Password(3, 4).GetEditorControl();

    ASSERT_EQ(first, second);
    EXPECT_NE(first, Grid.DefaultEditor());
    auto *edit = dynamic_cast<TGxPasswordMaskEdit *>(first);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->PasswordChar(), u'*');
    auto *line = dynamic_cast<QLineEdit *>(edit->EditControl());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
}

TEST_F(TGxPasswordBoxCellTest, the_editor_stores_what_was_typed)
{
    Password(2, 2);
    Current(2, 2);
    Grid.ShowEditor(true);

    Type("007");
    Grid.HideEditor(true);

    EXPECT_EQ(Grid.GetCells(2, 2).GetAsString(), "007");
}
