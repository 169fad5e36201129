/*
 * Checks the combo box editor and the edit cell that opens on typed characters, both inside a live
 * grid. The combo tests share one editor, filled with the items "a" and "b", which the grid's
 * OnGetCellEditor hook hands out, so ShowEditor on a cell ends up in that box. The edit cell's
 * tests use the plain editor grid and send characters straight to the cell.
 */
#include "GqEdits.h"

#include "../../grid/tests/GxEditorTestGrid.h"
#include "CellClassManager.h"
#include "GqCells.h"
#include "GxCellEditor.h"
#include "SheetRegistration.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyleOptionViewItem>

namespace {

class TGqComboBoxTest : public TGxEditorTestGrid
{
protected:
    void SetUp() override
    {
        TGxEditorTestGrid::SetUp();
        Combo = static_cast<TGqComboBox *>(Grid.GetCellEditorOfClass(TGqComboBox::Class()));
        Combo->addItems({"a", "b"});
        // The hook ignores the position and offers the same box for whichever cell is edited.
        Grid.OnGetCellEditor = [this](TGxCustomGrid *, const QPoint &, QWidget *&AControl) { AControl = Combo; };
    }

    TGqComboBox *Combo = nullptr;
};

using TGqProEditCellTest = TGxEditorTestGrid;

} // namespace

TEST_F(TGqComboBoxTest, is_known_by_name)
{
    RegisterSheetClasses();

    EXPECT_EQ(FindEditorClass("TGqComboBox"), &TGqComboBox::Class());
}

TEST_F(TGqComboBoxTest, a_missing_text_is_added_trimmed_and_selected)
{
    Combo->SetAutoAddNewText(true);
    Current(1, 1).SetText(" x ");

    Grid.ShowEditor(true);

    // " x " matches neither "a" nor "b", so its trimmed form becomes the third item.
    EXPECT_EQ(Combo->count(), 3);
    EXPECT_EQ(Combo->currentText(), "x");
}

TEST_F(TGqComboBoxTest, without_adding_the_text_is_shown_anyway)
{
    Current(1, 1).SetText("zz");

    Grid.ShowEditor(true);

    EXPECT_EQ(Combo->count(), 2);
    // No item is current, yet the cell's text still shows; nothing was added to the two items.
    EXPECT_EQ(Combo->currentIndex(), -1);
    EXPECT_EQ(Combo->currentText(), "zz");
}

TEST_F(TGqComboBoxTest, a_picked_item_is_stored_at_once)
{
    TGxCell &cell = Current(1, 1);
    Grid.ShowEditor(true);

    // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it itself.
    Combo->setCurrentIndex(1);
    Q_EMIT Combo->activated(1);

    EXPECT_EQ(cell.GetText(), "b");
    EXPECT_TRUE(Grid.Editing());
}

TEST_F(TGqComboBoxTest, alt_down_on_a_combo_cell_opens_the_editor_and_drops_the_list)
{
    Grid.CellClass().SetCellClass(1, 1, TGqComboCell::Class());
    TGxCell &cell = Current(1, 1);
    int key = Qt::Key_Down;

    cell.KeyDown(key, Qt::AltModifier);

    // The key is passed by reference, and zero marks it as used up.
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(Grid.Editing());
    EXPECT_TRUE(Combo->view()->isVisible());
    Combo->hidePopup();
}

TEST_F(TGqComboBoxTest, paints_its_edge_in_its_own_colour_and_selected_items_in_the_highlight)
{
    QPalette colors = Combo->palette();
    colors.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    colors.setColor(QPalette::Highlight, QColor(0xAB, 0xCD, 0xEF));
    Combo->setPalette(colors);
    Combo->resize(80, 24);
    const QImage face = Combo->grab().toImage();
    QImage item(40, 16, QImage::Format_RGB32);
    QPainter painter(&item);
    QStyleOptionViewItem option;
    option.rect = item.rect();
    option.palette = colors;
    option.state = QStyle::State_Selected;

    Combo->itemDelegate()->paint(&painter, option, Combo->model()->index(0, 0));

    // The points lie on the outer two pixels of the 80 by 24 box: two corners, one pixel further
    // in, and the right side at half height.
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(79, 23), QPoint(78, 12)})
        EXPECT_EQ(face.pixelColor(at), QColor(0x12, 0x34, 0x56)) << at.x() << "," << at.y();
    // The top right corner of the item is clear of its text, so the pixel shows the plain fill.
    EXPECT_EQ(item.pixelColor(39, 0), QColor(0xAB, 0xCD, 0xEF));
}

TEST_F(TGqProEditCellTest, ignores_characters_1_25_and_26_and_selects_all_while_editing)
{
    Grid.CellClass().SetCellClass(1, 1, TGqProEditCell::Class());
    TGxCell &cell = Current(1, 1);
    cell.SetText("abc");
    for (char16_t code : {u'\x01', u'\x19', u'\x1a'}) {
        QChar key(code);
        cell.KeyPress(key);
    }
    EXPECT_FALSE(Grid.Editing());

    QChar first(u'x');
    cell.KeyPress(first);
    QChar second(u'y');
    cell.KeyPress(second);

    // The "x" opened the editor; the "y" replaced it instead of giving "xy", because a character
    // sent to the cell while editing meets a full selection.
    EXPECT_EQ(Grid.Editor().EditorText(), "y");
}
