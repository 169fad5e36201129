/*
 * Exercises the format tool bar as a two-way link to a grid: commands restyle the selected cells,
 * and moving the current cell makes the buttons and boxes show that cell's style. The tests
 * trigger actions by name or change the boxes, then read the style in force from cells inside and
 * outside the selection. The fixture connects bar and grid with Follow and SetGrid before the
 * first command; a last test uses a bar that has no grid.
 */
#include "OrviGridFormatToolBar.h"

#include "GxColorBox.h"
#include "GxGridStyle.h"
#include "GxPopupPanel.h"
#include "GxToolButton.h"
#include "TitleDialogTestKit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Starts with cells (1, 1) to (2, 2) selected in a 5 by 5 grid; (3, 3) and (4, 4) lie outside and
// serve as cells the commands must not touch.
class FormatToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetColCount(5);
        Grid.SetRowCount(5);
        Bar.Follow(Grid);
        Bar.SetGrid(&Grid);
        Bar.FillFonts();
        Grid.SelectRange(1, 1, 2, 2);
    }

    QAction *Action(const char *AName) { return Bar.findChild<QAction *>(QString::fromLatin1(AName)); }
    void Trigger(const char *AName) { Action(AName)->trigger(); }
    const TGxGridStyle &StyleAt(int ACol, int ARow, TGxStyleUsedAttrib AAttrib)
    {
        return Grid.GetCells(ACol, ARow).GetRealStyle(AAttrib);
    }

    // Declared before Bar and therefore destroyed after it, since the bar holds this grid's
    // address.
    TVornDataGrid Grid;
    TOrviGridFormatToolBar Bar{ftkGridOutlook};
};

} // namespace

TEST_F(FormatToolBarTest, font_styles_toggle_on_the_selection_and_show_checked_from_the_current_cell)
{
    const std::pair<const char *, TFontStyle> cases[] = {
        {"actFontBold", fsBold}, {"actFontItalic", fsItalic}, {"actUnderline", fsUnderline}};
    for (const auto &[name, style] : cases) {
        SCOPED_TRACE(name);
        // Selected again in each pass, because the pass before ended by moving the current cell.
        Grid.SelectRange(1, 1, 2, 2);

        Trigger(name);
        EXPECT_TRUE(StyleAt(2, 2, uaFont).FontStyle().Contains(style));
        EXPECT_FALSE(StyleAt(3, 3, uaFont).FontStyle().Contains(style));
        EXPECT_TRUE(Action(name)->isChecked());

        // (3, 3) was not selected and has a plain font, so going there unchecks the action. Back
        // on (1, 1) it is checked again, and the next trigger takes the style off.
        Grid.ChangeCurrent(QPoint(3, 3), false, true);
        EXPECT_FALSE(Action(name)->isChecked());
        Grid.ChangeCurrent(QPoint(1, 1), false, true);
        EXPECT_TRUE(Action(name)->isChecked());
        Trigger(name);
        EXPECT_FALSE(StyleAt(1, 1, uaFont).FontStyle().Contains(style));
    }
}

TEST_F(FormatToolBarTest, the_six_alignments_act_on_the_selection_and_check_from_the_current_cell)
{
    // The bool says which half of the alignment is compared, true for horizontal; the enum values
    // are held as int so that both kinds fit in one table.
    const std::tuple<const char *, bool, int> cases[] = {
        {"actAlignLeft", true, haLeft},  {"actAlignHCenter", true, haCenter}, {"actAlignRight", true, haRight},
        {"actAlignTop", false, vaTop},   {"actAlignVCenter", false, vaCenter}, {"actAlignBottom", false, vaBottom}};
    // vaJustify belongs to none of the three vertical actions, so they must all be unchecked when
    // (4, 4) is current.
    Grid.GetCells(4, 4).GetStyle().SetVertAlign(vaJustify);
    for (const auto &[name, horizontal, align] : cases) {
        SCOPED_TRACE(name);
        Grid.SelectRange(1, 1, 2, 2);

        Trigger(name);

        const TGxGridStyle &style = StyleAt(2, 2, uaAlignment);
        EXPECT_EQ(horizontal ? int(style.HorzAlign()) : int(style.VertAlign()), align);
        EXPECT_TRUE(Action(name)->isChecked());
        Grid.ChangeCurrent(QPoint(4, 4), false, true);
        EXPECT_FALSE(Action(name)->isChecked());
    }
    // Alignments replace each other: the right one was the last horizontal one applied, so the
    // left one no longer shows as checked.
    Grid.ChangeCurrent(QPoint(1, 1), false, true);
    EXPECT_TRUE(Action("actAlignRight")->isChecked());
    EXPECT_FALSE(Action("actAlignLeft")->isChecked());
}

TEST_F(FormatToolBarTest, lock_and_wrap_exist_in_the_outline_and_wrap_refits_the_row)
{
    ASSERT_NE(Action("actLcokCell"), nullptr);
    EXPECT_TRUE(Action("actLcokCell")->isVisible());
    EXPECT_TRUE(Action("actWrapText")->isVisible());
    EXPECT_TRUE(Action("actTextColor")->isVisible());
    // The action exists in this kind of bar but is hidden, so visibility has to be tested and not
    // presence.
    EXPECT_FALSE(Action("actBackColor")->isVisible());

    EXPECT_NE(Bar.findChild<QToolButton *>("btnLock"), nullptr);
    EXPECT_NE(Bar.findChild<QToolButton *>("btnWrapText"), nullptr);
    Trigger("actLcokCell");
    EXPECT_TRUE(StyleAt(2, 2, uaProtection).Locked());
    EXPECT_TRUE(Action("actLcokCell")->isChecked());

    // At a width of 30 the text needs several lines, so the row has to grow once wrapping is on;
    // the height before is kept for comparison.
    Grid.SetColWidths(1, 30);
    Grid.GetCells(1, 1).SetText("a long text that wraps over several lines");
    const int before = Grid.GetRowHeights(1);
    Trigger("actWrapText");
    EXPECT_TRUE(Grid.GetCells(1, 1).IsWrapText());
    EXPECT_GT(Grid.GetRowHeights(1), before);
    EXPECT_TRUE(Action("actWrapText")->isChecked());
}

TEST_F(FormatToolBarTest, a_size_that_is_no_positive_number_changes_nothing)
{
    // Changing the text is enough to apply the size. The bad texts below include states a user
    // passes through while typing, such as an empty box, and each must leave the 16 in place.
    Bar.FontSizeBox()->setEditText("16");
    EXPECT_EQ(StyleAt(2, 2, uaFont).FontSize(), 16);

    for (const char *text : {"abc", "0", "-3", ""}) {
        SCOPED_TRACE(text);
        Bar.FontSizeBox()->setEditText(QString::fromLatin1(text));
        EXPECT_EQ(StyleAt(2, 2, uaFont).FontSize(), 16);
    }
}

TEST_F(FormatToolBarTest, a_chosen_font_applies_and_an_unlisted_font_selects_no_entry)
{
    QComboBox *fonts = Bar.FontBox();
    ASSERT_GT(fonts->count(), 0);
    // Taken from the box itself, so the test does not depend on a certain font being installed.
    const QString family = fonts->itemText(fonts->count() - 1);

    fonts->setCurrentIndex(fonts->count() - 1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand.
    Q_EMIT fonts->activated(fonts->count() - 1);

    EXPECT_EQ(StyleAt(2, 1, uaFont).FontName(), family);
    Grid.GetCells(4, 4).GetStyle().SetFontName("NoSuchFontAnywhere");
    Grid.ChangeCurrent(QPoint(4, 4), false, true);
    // An index of -1 shows no entry, where a stale index would name the font of the cell visited
    // before.
    EXPECT_EQ(fonts->currentIndex(), -1);
    Grid.ChangeCurrent(QPoint(1, 1), false, true);
    EXPECT_EQ(fonts->currentText(), family);
    EXPECT_EQ(Bar.FontSizeBox()->currentText(), QString::number(StyleAt(1, 1, uaFont).FontSize()));
}

TEST_F(FormatToolBarTest, merge_joins_the_selection_and_unmerge_splits_it)
{
    Trigger("actMerge");
    EXPECT_EQ(Grid.GetCellBounds(Grid.GetCells(1, 1)), QRect(QPoint(1, 1), QPoint(2, 2)));

    Trigger("actUnMerge");
    EXPECT_FALSE(Grid.GetCells(1, 1).United());
}

TEST_F(FormatToolBarTest, the_font_colour_popup_colours_the_selection_and_the_button)
{
    auto *button = Bar.findChild<TGxColorToolButton *>("tbFontColor");
    auto *box = Bar.findChild<TGxColorBox *>("ColorBox");
    ASSERT_TRUE(button && box);

    button->CheckMenuDropdown();
    box->SetActiveIndex(3);
    box->OnClick();
    // The choice takes effect through the event loop; the second pass lets events posted during
    // the first one run too.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(StyleAt(2, 2, uaFont).FontColor(), GxColorPalette()[3]);
    EXPECT_EQ(button->Color(), GxColorPalette()[3]);
}

TEST(TOrviGridFormatToolBar, without_a_grid_nothing_is_checked_and_commands_do_nothing)
{
    TOrviGridFormatToolBar bar(ftkGridOutlook);

    bar.findChild<QAction *>("actFontBold")->trigger();

    EXPECT_FALSE(bar.findChild<QAction *>("actFontBold")->isChecked());
    // No expectation follows: it is enough that the call returns when there is no grid to restyle.
    bar.FontSizeBox()->setEditText("20");
}
