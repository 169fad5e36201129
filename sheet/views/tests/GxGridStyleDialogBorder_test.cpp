/*
 * Checks how border state moves from grid cells into the dialog's border page, changes through
 * button clicks, and returns to the cells on ApplyChanges. Two tests drive the border helper
 * alone; the others use a fixture that sets cell borders first, then opens the page, since the
 * page takes its state from the selection on opening. An entry can be on, off or mixed, and mixed
 * means that the selected cells disagree. Results are read back from the helper, the buttons,
 * preview pixels and the cells' real styles.
 */
#include "GxGridStyleDialog.h"

#include "GxBorderHelper.h"
#include "GxGridStyle.h"
#include "GxStyleDialogTestGrid.h"
#include "Screen.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// The red component sits in the lowest byte, so 0x0000FF is pure red and must match Qt::red in the
// preview.
constexpr TColor BorderRed = 0x0000FF;

TEST(TGxBorderHelper, clears_to_thin_entries_without_colour_and_copies_only_colours_and_states)
{
    // The first flag is read back as IsMultiRow and the second as IsMultiCol. The copy gets the
    // opposite pair, so the two cannot be confused.
    TGxBorderHelper source(true, false, false);
    source.SetCurBorderColor(BorderRed);
    source.SetBorderOn(beTop, true);
    source.SetBorderStyle(beTop, gbsThick);
    source.SetBorderMixed(beLeft, true);
    TGxBorderHelper copy(false, true, false);

    // The thick top style and the mixed left state must stay behind: the copy keeps gbsThin and
    // unmixed entries. Every entry arrives red because SetCurBorderColor coloured them all,
    // although CurBorderColor still answers clNone.
    copy.assgin(source);

    EXPECT_EQ(source.CurBorderColor(), clNone);
    EXPECT_TRUE(source.IsMultiRow());
    EXPECT_FALSE(source.IsMultiCol());
    for (int entry = 0; entry < GxBorderEntryCount; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(copy.GetBorderColor(entry), BorderRed);
        EXPECT_EQ(copy.GetBorderOn(entry), entry == beTop);
        EXPECT_EQ(copy.GetBorderStyle(entry), gbsThin);
        EXPECT_FALSE(copy.GetBorderMixed(entry));
    }
    source.Clear();
    EXPECT_EQ(source.GetBorderColor(beTop), clNone);
    EXPECT_FALSE(source.GetBorderOn(beTop));
    EXPECT_EQ(source.GetBorderStyle(beTop), gbsThin);
}

TEST(TGxBorderHelper, linked_buttons_follow_the_on_state_and_no_border_turns_all_off)
{
    QToolButton button;
    button.setCheckable(true);
    TGxBorderHelper linked(false, false, true);
    linked.SetBorderButton(beLeft, &button);
    // A mixed entry is prepared as well, so that SetNoBorderLine is shown to reset mixed entries
    // and not just those that are on.
    linked.SetBorderMixed(beTop, true);

    linked.SetBorderOn(beLeft, true);
    EXPECT_TRUE(button.isChecked());
    linked.SetNoBorderLine();

    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(linked.GetBorderOn(beLeft));
    EXPECT_FALSE(linked.GetBorderMixed(beTop));
}

class TGxBorderPageTest : public TGxStyleDialogPageTest
{
protected:
    void SetUp() override
    {
        // PreviewPixel reads fixed coordinates, which hold for one pixel density. The pin
        // surrounds the base fixture's SetUp and TearDown, so both run at 96.
        plat::PinPixelsPerInch(96);
        TGxStyleDialogPageTest::SetUp();
    }
    void TearDown() override
    {
        TGxStyleDialogPageTest::TearDown();
        plat::PinPixelsPerInch(0);
    }

    const TGxGridStyle &Borders(int ACol, int ARow) { return Cell(ACol, ARow).GetRealStyle(uaBorder); }
    // Inclusive bounds.
    void OpenBorderPage(int ALeft, int ATop, int ARight, int ABottom)
    {
        OpenPage(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)), gspBorder);
    }
    const TGxBorderControls &Controls() const { return Dialog.BorderControls(); }
    const TGxBorderHelper &Helper() const { return *Dialog.BorderHelper(); }
    QToolButton &Button(int AEntry) const { return *Controls().Buttons[std::size_t(AEntry)]; }
    // Grabbing renders the widget into an image, so the test sees what is really painted rather
    // than the helper's state.
    QColor PreviewPixel(int AX, int AY) const { return Controls().pbBoder->grab().toImage().pixelColor(AX, AY); }
};

TEST_F(TGxBorderPageTest, a_cell_with_a_thin_red_top_shows_the_top_button_down_and_no_inner_controls)
{
    Cell(2, 2).GetStyle().SetBorder(gbTop, gbsThin, BorderRed);

    OpenBorderPage(2, 2, 2, 2);

    EXPECT_TRUE(Button(beTop).isChecked());
    EXPECT_FALSE(Button(beLeft).isChecked());
    EXPECT_TRUE(Helper().GetBorderOn(beTop));
    EXPECT_EQ(Helper().GetBorderColor(beTop), BorderRed);
    EXPECT_TRUE(Button(beInnerHorz).isHidden());
    EXPECT_TRUE(Button(beInnerVert).isHidden());
    EXPECT_TRUE(Controls().btn_BoderInner->isHidden());
    EXPECT_TRUE(Controls().lblBoderInner->isHidden());
    EXPECT_EQ(Helper().CurBorderColor(), clNone);
    // At (40, 8) the point lies on the top line, and at (8, 40) on the place of the left line,
    // which is off and stays white.
    EXPECT_EQ(PreviewPixel(40, 8), QColor(Qt::red));
    EXPECT_EQ(PreviewPixel(8, 40), QColor(Qt::white));
}

TEST_F(TGxBorderPageTest, one_row_of_three_columns_shows_only_the_inner_vertical_button)
{
    OpenBorderPage(2, 2, 4, 2);

    EXPECT_FALSE(Button(beInnerVert).isHidden());
    EXPECT_TRUE(Button(beInnerHorz).isHidden());
    EXPECT_TRUE(Controls().btn_BoderInner->isHidden());
    EXPECT_TRUE(Helper().IsMultiCol());
    EXPECT_FALSE(Helper().IsMultiRow());
}

TEST_F(TGxBorderPageTest, a_left_border_on_one_of_two_cells_is_mixed_and_kept_on_ok)
{
    Cell(2, 2).GetStyle().SetBorder(gbLeft, gbsThin, BorderRed);

    OpenBorderPage(2, 2, 2, 3);

    EXPECT_TRUE(Helper().GetBorderMixed(beLeft));
    EXPECT_FALSE(Helper().GetBorderOn(beLeft));
    EXPECT_EQ(PreviewPixel(8, 30), QColor(0xD7, 0xD7, 0xD7));
    // This click changes the page, so ApplyChanges does write. Without it the left border would
    // survive merely because nothing was written.
    Button(beTop).click();
    Dialog.ApplyChanges();

    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbLeft), gbsThin);
    EXPECT_EQ(Borders(2, 2).GetBorderColor(gbLeft), BorderRed);
    EXPECT_EQ(Borders(2, 3).GetBorderStyle(gbLeft), gbsNone);
    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbTop), gbsThin);
}

TEST_F(TGxBorderPageTest, the_outer_preset_writes_the_edges_and_clears_entries_neither_on_nor_mixed)
{
    Cell(3, 3).GetStyle().SetBorder(gbDiagonalDown, gbsThin, BorderRed);
    // In the selection (2,2)-(4,4) the bottom of the middle cell is an inner horizontal edge, so
    // it loads as mixed and must survive. The diagonal of the same cell does not load as mixed, so
    // the preset clears it.
    Cell(3, 3).GetStyle().SetBorder(gbBottom, gbsThin, BorderRed);
    OpenBorderPage(2, 2, 4, 4);
    ASSERT_FALSE(Helper().GetBorderMixed(beDiagonalDown));

    Controls().btn_BoderOuter->click();
    Dialog.ApplyChanges();

    // The index serves as column for the top and bottom edges and as row for the left and right
    // ones, covering all twelve outer cell sides.
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Borders(i, 2).GetBorderStyle(gbTop), gbsThin);
        EXPECT_EQ(Borders(i, 4).GetBorderStyle(gbBottom), gbsThin);
        EXPECT_EQ(Borders(2, i).GetBorderStyle(gbLeft), gbsThin);
        EXPECT_EQ(Borders(4, i).GetBorderStyle(gbRight), gbsThin);
    }
    EXPECT_EQ(Borders(3, 3).GetBorderStyle(gbDiagonalDown), gbsNone);
    EXPECT_EQ(Borders(3, 3).GetBorderStyle(gbTop), gbsNone);
    EXPECT_TRUE(Helper().GetBorderMixed(beInnerHorz));
    EXPECT_EQ(Borders(3, 3).GetBorderStyle(gbBottom), gbsThin);
}

TEST_F(TGxBorderPageTest, the_none_line_style_turns_an_entry_off_and_raises_its_button)
{
    OpenBorderPage(2, 2, 2, 2);
    // Row 0 is the none style. Clicking a button then stores gbsNone for its entry, so the button
    // may not stay down even though a click normally toggles it.
    Controls().lstBoderLineStyle->setCurrentRow(0);

    Button(beLeft).click();

    EXPECT_FALSE(Button(beLeft).isChecked());
    EXPECT_FALSE(Helper().GetBorderOn(beLeft));
    EXPECT_EQ(Helper().GetBorderStyle(beLeft), gbsNone);
}

TEST_F(TGxBorderPageTest, a_border_button_uses_the_chosen_line_style_and_the_none_preset_clears_all)
{
    Cell(2, 2).GetStyle().SetBorder(gbRight, gbsThin, BorderRed);
    OpenBorderPage(2, 2, 2, 2);
    // Style values double as row numbers in this list, so reordering either one breaks the choice.
    Controls().lstBoderLineStyle->setCurrentRow(gbsThick);

    Button(beDiagonalUp).click();
    EXPECT_TRUE(Button(beDiagonalUp).isChecked());
    Dialog.ApplyChanges();
    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbDiagonalUp), gbsThick);
    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbRight), gbsThin);

    // The same dialog is applied a second time, so it must still accept changes after an earlier
    // ApplyChanges.
    Controls().btn_BoderNone->click();
    Dialog.ApplyChanges();
    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbDiagonalUp), gbsNone);
    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbRight), gbsNone);
    EXPECT_FALSE(Button(beRight).isChecked());
}

TEST_F(TGxBorderPageTest, a_page_never_changed_writes_no_border)
{
    Cell(2, 2).GetStyle().SetBorder(gbLeft, gbsThin, BorderRed);
    OpenBorderPage(2, 2, 2, 3);

    Dialog.ApplyChanges();

    EXPECT_EQ(Borders(2, 2).GetBorderStyle(gbLeft), gbsThin);
    EXPECT_TRUE(Reported.isEmpty());
}

} // namespace
