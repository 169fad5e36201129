/*
 * Runs the cell style dialog against a test grid and checks what it shows, which pages it offers
 * and what it writes back to the cells. A test selects ranges, lets the dialog read them with
 * LoadSelection, picks a start page with OpenOn, then changes controls and calls ApplyChanges. A
 * page has to be shown before its controls are changed, because a page that was not loaded is left
 * out when the changes are applied. Tests of Execute and ShowCellStyleDialog go through a hook
 * that replaces the modal loop, except one that runs the real loop with a timer. The hook and the
 * remembered last page outlive a single test, so the fixture resets both.
 */
#include "GxGridStyleDialog.h"

#include "GxColorBox.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxIntListValues.h"
#include "GxPopupPanel.h"
#include "GxSheetDialogHooks.h"
#include "GxStyleDialogTestGrid.h"
#include "Unions.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// TColor keeps red in the low byte, so 0x0000FF is the colour that the preview test expects as
// QColor(255, 0, 0).
constexpr TColor Red = 0x0000FF;

// A 10 x 10 data grid; columns and rows count from 1 (A1 is (1, 1)).
class TGxGridStyleDialogTest : public TGxStyleDialogGridTest
{
protected:
    // The hook and the last page are shared state reached by reference. A hook left behind could
    // refer to locals of a finished test, and a remembered page would change where the next test's
    // dialog starts.
    void TearDown() override
    {
        TGxStyleDialogGridTest::TearDown();
        SheetDialogModalShowHook() = nullptr;
        LastCellStylePage() = gspNumber;
    }

    // Inclusive ranges; the last one is the primary range.
    void SelectRanges(const std::vector<QRect> &ARanges)
    {
        // ARanges needs at least one entry because back() is read after the loop. With ranges A
        // and B, A is selected and added to the selection, then B is selected without being added
        // and so stays the primary one.
        for (std::size_t i = 0; i + 1 < ARanges.size(); ++i) {
            Grid.Selection().Select(ARanges[i], false);
            Grid.Selection().AddRange(ARanges[i]);
        }
        Grid.Selection().Select(ARanges.back(), false);
    }
    // LoadSelection comes first because the pages that OpenOn may choose from depend on the
    // selection. No modal loop runs, so the test keeps control and can touch the controls
    // directly.
    void Open(TGxGridStyleDialog &ADialog, TGxCellStylePageIndex AStart = gspNumber)
    {
        ADialog.LoadSelection(Grid);
        ADialog.OpenOn(AStart);
    }
    // Every dialog opened through Execute runs AStep in place of the modal loop.
    void WhenShown(std::function<int(TGxGridStyleDialog &)> AStep)
    {
        // The cast is unchecked, so no other kind of dialog may be shown while this hook is set.
        // AStep is copied into the hook, but locals it captures by reference must live until the
        // dialog call returns. Its result stands for the dialog's result code.
        SheetDialogModalShowHook() = [AStep](QWidget *AForm) { return AStep(*static_cast<TGxGridStyleDialog *>(AForm)); };
    }
};

// Two corner points make both ends inclusive, while QRect's four-integer constructor would take a
// width and a height. Range(3, 3, 3, 4) is therefore one column wide and two rows high.
QRect Range(int ALeft, int ATop, int ARight, int ABottom) { return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)); }

} // namespace

TEST_F(TGxGridStyleDialogTest, two_ranges_scan_their_columns_and_rows_so_fill_reaches_the_ranges_and_locking_all_eight)
{
    SelectRanges({Range(1, 1, 1, 2), Range(3, 3, 3, 4)});
    TGxGridStyleDialog dialog;
    Open(dialog);

    // Column 2 lies in neither range and is not listed. The two columns crossed with the four rows
    // give the eight cells that the lock reaches, although the ranges hold only four.
    EXPECT_EQ(Values(dialog.SelectColList()), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(Values(dialog.SelectRowList()), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_FALSE(dialog.IsSelectionACell());
    dialog.ShowPage(gspBgColor);
    dialog.FillControls().colorBoxBgColor->SetActiveColor(Red);
    // OnClick is called by hand to play the user's click, after the colour it should report has
    // been set.
    dialog.FillControls().colorBoxBgColor->OnClick();
    dialog.ShowPage(gspProtected);
    dialog.ProtectionControls().chkPtLockCell->click();
    dialog.ApplyChanges();

    for (int col : {1, 3})
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            // True for (1, 1), (1, 2), (3, 3) and (3, 4). A cell such as (1, 3) is in a scanned
            // column and a scanned row but in no range, so it must keep its background and still
            // take the lock.
            const bool inRange = (col == 1 && row <= 2) || (col == 3 && row >= 3);
            TGxCell &cell = Cell(col, row);
            EXPECT_EQ(cell.GetRealStyle(uaBackground).BgColor() == Red, inRange);
            // The expected value comes from the check box itself, so the test holds whether the
            // single click turned the lock on or off.
            EXPECT_EQ(cell.GetRealStyle(uaProtection).Locked(),
                      dialog.ProtectionControls().chkPtLockCell->isChecked());
        }
    EXPECT_TRUE(Reported.isEmpty());
}

TEST_F(TGxGridStyleDialogTest, the_other_page_shows_only_for_one_cell_or_one_merged_region)
{
    // Merged once before the loop, since the last case selects exactly this region and the other
    // cases stay clear of it.
    Grid.Merge(Range(5, 5, 6, 6));
    const struct
    {
        const char *What;
        std::vector<QRect> Ranges;
        bool Shown;
    } cases[] = {
        {"two ranges", {Range(1, 1, 1, 1), Range(3, 3, 3, 3)}, false},
        {"an unmerged range", {Range(1, 1, 2, 2)}, false},
        {"one cell", {Range(2, 2, 2, 2)}, true},
        {"a merged region", {Range(5, 5, 6, 6)}, true},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.What);
        // SelectRanges adds to the selection, so the range (1, 1) added by the first case is
        // cleared before the next case selects its own.
        Grid.Selection().ClearRanges();
        SelectRanges(entry.Ranges);
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(Grid);

        // OpenOn returns the page it really opened. When the requested page is hidden for this
        // selection, it falls back to gspNumber.
        const TGxCellStylePageIndex start = dialog.OpenOn(gspOther);

        EXPECT_EQ(dialog.IsPageVisible(gspOther), entry.Shown);
        EXPECT_EQ(start, entry.Shown ? gspOther : gspNumber);
        EXPECT_EQ(dialog.ActivePage(), start);
    }
}

TEST_F(TGxGridStyleDialogTest, the_other_page_writes_only_what_changed_into_the_first_cell)
{
    Grid.Merge(Range(2, 2, 3, 3));
    Cell(2, 2).SetNote(QStringLiteral("tag"));
    Cell(2, 2).SetPostil(QStringLiteral("postil"));
    SelectRanges({Range(2, 2, 3, 3)});
    TGxGridStyleDialog dialog;
    Open(dialog, gspOther);
    dialog.ShowPage(gspOther);
    const TGxOtherControls &other = dialog.OtherControls();

    // For a merged region the boxes show the texts of its top left cell, here (2, 2).
    EXPECT_EQ(other.mmoCellNote->toPlainText(), QStringLiteral("tag"));
    EXPECT_EQ(other.mmoCellPostil->toPlainText(), QStringLiteral("postil"));
    other.edtCellName->setText(QStringLiteral("Total"));
    other.mmoCellHint->setPlainText(QStringLiteral("a hint"));
    // The note changes in the cell after the page was filled, while its box still holds "tag".
    // Writing back every box would restore "tag"; comparing each box with what was loaded leaves
    // the newer note alone.
    Cell(2, 2).SetNote(QStringLiteral("changed meanwhile"));
    dialog.ApplyChanges();

    EXPECT_EQ(Cell(2, 2).Name(), QStringLiteral("Total"));
    EXPECT_EQ(Cell(2, 2).Hint(), QStringLiteral("a hint"));
    EXPECT_EQ(Cell(2, 2).Note(), QStringLiteral("changed meanwhile"));
    EXPECT_EQ(Cell(2, 2).Postil(), QStringLiteral("postil"));
}

TEST_F(TGxGridStyleDialogTest, an_error_while_applying_goes_to_the_reporter_after_the_earlier_writes)
{
    // The name already belongs to (5, 5), which makes giving it to (2, 2) fail while the changes
    // are being applied.
    Cell(5, 5).SetName(QStringLiteral("Taken"));
    SelectRanges({Range(2, 2, 2, 2)});
    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspOther);
    dialog.OtherControls().mmoCellHint->setPlainText(QStringLiteral("hint"));
    dialog.OtherControls().edtCellName->setText(QStringLiteral("Taken"));

    dialog.ApplyChanges();

    EXPECT_EQ(Reported.size(), 1);
    // The hint is written before the name fails and is not rolled back, so an error can leave the
    // changes partly applied.
    EXPECT_EQ(Cell(2, 2).Hint(), QStringLiteral("hint"));
    // The grid's update state must be ended on the error path as well, or the grid would still
    // count as updating after the dialog is done.
    EXPECT_FALSE(Grid.IsUpdating());
}

TEST_F(TGxGridStyleDialogTest, visiting_the_font_page_and_pressing_ok_changes_no_style)
{
    Cell(2, 2).GetStyle().Font().SetStyle({fsUnderline});
    Cell(2, 3).GetStyle().Font().SetColor(Red);
    Cell(2, 3).GetStyle().SetHorzAlign(haRight);
    // Copies taken before the dialog runs. The two cells differ in underline, colour and
    // alignment, so filling a page with the first cell's values and writing them all back would
    // alter the second.
    const TGxGridStyle before2(Cell(2, 2).GetStyle()), before3(Cell(2, 3).GetStyle());
    SelectRanges({Range(2, 2, 2, 4)});
    WhenShown([](TGxGridStyleDialog &ADialog) {
        ADialog.ShowPage(gspFont);
        // Both pages are loaded and therefore take part in the apply step, but no control on them
        // is touched.
        ADialog.ShowPage(gspAlign);
        return int(QDialog::Accepted);
    });

    EXPECT_TRUE(Grid.ShowCellStyleDialog());

    EXPECT_TRUE(before2.Equal(Cell(2, 2).GetStyle()));
    EXPECT_TRUE(before3.Equal(Cell(2, 3).GetStyle()));
    TGxCell *untouched = nullptr;
    // SeekCell returns false where no cell exists. The range includes (2, 4), which was never
    // filled, and pressing OK without a change must not create it.
    EXPECT_FALSE(Grid.SeekCell(2, 4, untouched));
}

TEST_F(TGxGridStyleDialogTest, a_page_never_opened_is_not_applied_and_changes_survive_page_switches)
{
    SelectRanges({Range(2, 2, 2, 2)});
    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspAlign);
    // Item 3 is right alignment, as the haRight check below shows. The dialog then moves to
    // another page, so the choice has to survive until ApplyChanges.
    dialog.AlignmentControls().cbbHornAlign->setCurrentIndex(3);
    dialog.ShowPage(gspFont);
    // The click changes the box although its page was never shown. As the page is not loaded, the
    // new state must not reach the cell.
    dialog.ProtectionControls().chkIsNotPrint->click();

    dialog.ApplyChanges();

    EXPECT_FALSE(dialog.IsPageLoaded(gspProtected));
    EXPECT_EQ(Cell(2, 2).GetRealStyle(uaAlignment).HorzAlign(), haRight);
    EXPECT_FALSE(Cell(2, 2).GetRealStyle(uaOptions).NotPrint());
}

TEST_F(TGxGridStyleDialogTest, execute_without_a_page_reopens_on_the_last_page_also_after_cancel)
{
    SelectRanges({Range(2, 2, 2, 2)});
    std::vector<TGxCellStylePageIndex> starts;
    // Each run records its start page and then moves to gspProtected before cancelling. The first
    // run starts on gspNumber, the second on the page where the first one was closed, even though
    // one is started by Execute and the other by the grid.
    WhenShown([&](TGxGridStyleDialog &ADialog) {
        starts.push_back(ADialog.ActivePage());
        ADialog.ShowPage(gspProtected);
        return int(QDialog::Rejected);
    });

    EXPECT_FALSE(TGxGridStyleDialog::Execute(Grid));
    EXPECT_FALSE(Grid.ShowCellStyleDialog());

    EXPECT_EQ(starts, (std::vector<TGxCellStylePageIndex>{gspNumber, gspProtected}));
    EXPECT_EQ(LastCellStylePage(), gspProtected);
}

TEST_F(TGxGridStyleDialogTest, a_page_set_shows_only_its_tabs_and_the_page_variable_reports_the_closing_page)
{
    // A plain 2 x 2 range that is not merged, so gspOther stays hidden although the page set below
    // asks for it.
    SelectRanges({Range(2, 2, 3, 3)});
    std::vector<bool> visible;
    WhenShown([&](TGxGridStyleDialog &ADialog) {
        for (int page = 0; page < GxCellStylePageCount; ++page)
            visible.push_back(ADialog.IsPageVisible(TGxCellStylePageIndex(page)));
        ADialog.ShowPage(gspBgColor);
        return int(QDialog::Accepted);
    });
    // Starts on a page that cannot be shown for this selection, and is overwritten with the page
    // that was active when the dialog closed.
    TGxCellStylePageIndex page = gspOther;

    EXPECT_TRUE(Grid.ShowCellStyleDialog({gspFont, gspBgColor, gspOther}, gspFont));
    EXPECT_TRUE(TGxGridStyleDialog::Execute(Grid, {gspFont, gspBgColor, gspOther}, page));

    // Two runs of eight pages each. In both, only the font page at index 2 and the fill page at
    // index 4 are visible.
    EXPECT_EQ(visible, (std::vector<bool>{false, false, true, false, true, false, false, false,  //
                                          false, false, true, false, true, false, false, false}));
    EXPECT_EQ(page, gspBgColor);
}

TEST_F(TGxGridStyleDialogTest, a_modal_run_fills_its_start_page_and_ok_confirms)
{
    SelectRanges({Range(2, 2, 2, 2)});
    bool loaded = false;
    // Declared before it is assigned so that the lambda can refer to itself when it sets the next
    // timer. The timers' copies use these locals by reference, which works because Execute does
    // not return before the dialog closes.
    std::function<void()> acceptWhenFilled;
    acceptWhenFilled = [&] {
        // No hook is set here, so Execute enters the real modal loop and the timer fires inside
        // it. The function tries again every millisecond until the dialog is the active modal
        // widget and has loaded its font page, then presses OK.
        auto *dialog = dynamic_cast<TGxGridStyleDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->IsPageLoaded(gspFont)) {
            loaded = true;
            dialog->OkButton()->click();
        } else {
            QTimer::singleShot(1, acceptWhenFilled);
        }
    };
    QTimer::singleShot(0, acceptWhenFilled);
    TGxCellStylePageIndex page = gspFont;

    EXPECT_TRUE(TGxGridStyleDialog::Execute(Grid, page));

    EXPECT_TRUE(loaded);
    EXPECT_EQ(page, gspFont);
}

TEST_F(TGxGridStyleDialogTest, alignment_shows_no_item_for_mixed_or_unlisted_values_and_keeps_them)
{
    Cell(2, 2).GetStyle().SetHorzAlign(haLeft);
    Cell(2, 3).GetStyle().SetHorzAlign(haRight);
    // The box has no item for haJustify, so a single cell with this value shows index -1, just as
    // the mixed left and right pair does.
    Cell(4, 4).GetStyle().SetHorzAlign(haJustify);
    const struct
    {
        const char *What;
        QRect Range;
    } cases[] = {{"mixed", Range(2, 2, 2, 3)}, {"justified", Range(4, 4, 4, 4)}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.What);
        SelectRanges({entry.Range});
        TGxGridStyleDialog dialog;
        Open(dialog);
        dialog.ShowPage(gspAlign);

        EXPECT_EQ(dialog.AlignmentControls().cbbHornAlign->currentIndex(), -1);
        // Changing another alignment setting makes the page write to the same cells. Index -1 must
        // then be skipped rather than written as some alignment.
        dialog.AlignmentControls().chkZoomToFit->click();
        dialog.ApplyChanges();
    }
    EXPECT_EQ(Cell(2, 2).GetRealStyle(uaAlignment).HorzAlign(), haLeft);
    EXPECT_EQ(Cell(2, 3).GetRealStyle(uaAlignment).HorzAlign(), haRight);
    EXPECT_EQ(Cell(4, 4).GetRealStyle(uaAlignment).HorzAlign(), haJustify);
    EXPECT_TRUE(Cell(2, 3).GetRealStyle(uaAlignment).ShrinkToFit());
}

TEST_F(TGxGridStyleDialogTest, alignment_merges_the_primary_range_and_unchecking_splits_it)
{
    SelectRanges({Range(2, 2, 3, 3)});
    {
        // The inner block destroys this dialog before the second one reads the selection, so the
        // merged state has to come from the grid.
        TGxGridStyleDialog dialog;
        Open(dialog);
        dialog.ShowPage(gspAlign);
        EXPECT_FALSE(dialog.AlignmentControls().chkMergeCell->isChecked());
        dialog.AlignmentControls().chkMergeCell->click();
        // Item 1 is vertical centring. It is set together with the merge to show that both take
        // effect in one apply.
        dialog.AlignmentControls().cbbVertAlign->setCurrentIndex(1);
        dialog.ApplyChanges();
    }
    EXPECT_TRUE(Grid.Selection().Merged());
    EXPECT_EQ(Cell(2, 2).GetRealStyle(uaAlignment).VertAlign(), vaCenter);

    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspAlign);
    EXPECT_TRUE(dialog.AlignmentControls().chkMergeCell->isChecked());
    EXPECT_EQ(dialog.AlignmentControls().cbbVertAlign->currentIndex(), 1);
    // Clearing the box that was loaded as checked splits the region, which leaves no merged cells
    // in the grid.
    dialog.AlignmentControls().chkMergeCell->click();
    dialog.ApplyChanges();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
}

TEST_F(TGxGridStyleDialogTest, bold_keeps_the_first_cells_underline_on_every_cell)
{
    Cell(2, 2).GetStyle().Font().SetStyle({fsUnderline});
    Cell(2, 3).GetStyle().Font().SetStyle({});
    SelectRanges({Range(2, 2, 2, 3)});
    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspFont);

    // Row 1 of the shape list is the bold entry, whose text then appears in the edit box.
    dialog.FontControls().lstFontShape->setCurrentRow(1);
    dialog.ApplyChanges();

    EXPECT_EQ(dialog.FontControls().edtFontShape->text(), QStringLiteral("加粗"));
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        // The list sets bold, and the underline comes from the first cell. The second cell started
        // with no style at all, yet it ends with both, because one combined style is written to
        // every cell of the range.
        EXPECT_EQ(Cell(2, row).GetRealStyle(uaFont).Font().Style(), (TFontStyles{fsBold, fsUnderline}));
    }
}

TEST_F(TGxGridStyleDialogTest, sizes_that_are_no_positive_integer_and_unknown_names_are_ignored)
{
    const TGxGridStyle before(Cell(2, 2).GetStyle());
    SelectRanges({Range(2, 2, 2, 2)});
    // "0" is an integer but not positive, and "abc" is not a number. Each is paired with a font
    // name that is not installed, and the style must still equal the copy taken before.
    for (const QString &size : {QStringLiteral("0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(size.toStdString());
        TGxGridStyleDialog dialog;
        Open(dialog);
        dialog.ShowPage(gspFont);
        dialog.FontControls().edtFontSize->setText(size);
        dialog.FontControls().edtFontSelect->setText(QStringLiteral("No Such Font Family 7"));
        dialog.ApplyChanges();
    }
    EXPECT_TRUE(before.Equal(Cell(2, 2).GetStyle()));
}

TEST_F(TGxGridStyleDialogTest, the_font_preview_follows_name_size_colour_and_strike_out)
{
    SelectRanges({Range(2, 2, 2, 2)});
    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspFont);
    const TGxFontControls &font = dialog.FontControls();
    // The name check needs an installed font to choose, so the test is skipped on a system that
    // offers none.
    if (font.lstFontSelect->count() == 0)
        GTEST_SKIP() << "no fonts installed";
    const QString family = font.lstFontSelect->item(font.lstFontSelect->count() - 1)->text();

    font.lstFontSelect->setCurrentRow(font.lstFontSelect->count() - 1);
    font.edtFontSize->setText(QStringLiteral("20"));
    // The colour is chosen in a popup opened from the combo box. The click on a colour there must
    // both set the font colour and close the popup.
    font.cbbFontColor->showPopup();
    ASSERT_TRUE(dialog.ColorPopup()->Active());
    dialog.ColorBoxBorder()->SetActiveColor(Red);
    dialog.ColorBoxBorder()->OnClick();
    font.chkFontDeteLine->click();
    // Lets pending events run before the preview label's font and palette are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(font.edtFontSelect->text(), family);
    EXPECT_EQ(font.pnlFontShow->font().family(), family);
    EXPECT_EQ(font.pnlFontShow->font().pointSize(), 20);
    EXPECT_TRUE(font.pnlFontShow->font().strikeOut());
    EXPECT_EQ(font.pnlFontShow->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(dialog.ColorPopup()->Active());
    dialog.ApplyChanges();
    const TGxFont &written = Cell(2, 2).GetRealStyle(uaFont).Font();
    EXPECT_EQ(written.Name(), family);
    EXPECT_EQ(written.Size(), 20);
    EXPECT_EQ(written.Color(), Red);
    EXPECT_TRUE(written.Style().Contains(fsStrikeOut));
}

TEST_F(TGxGridStyleDialogTest, fill_auto_hides_the_sample_and_writes_no_colour)
{
    Cell(2, 2).GetStyle().SetBgColor(Red);
    Cell(4, 4).GetStyle().SetBgColor(0x123456);
    SelectRanges({Range(4, 4, 4, 4)});
    {
        TGxGridStyleDialog dialog;
        Open(dialog);
        dialog.ShowPage(gspBgColor);
        // For the fill 0x123456 the colour box shows its automatic entry and the sample stays
        // hidden, whereas the red cell below shows a sample.
        EXPECT_EQ(dialog.FillControls().colorBoxBgColor->ActiveIndex(), TGxColorBox::AutoIndex);
        EXPECT_TRUE(dialog.FillControls().pbPreColor->isHidden());
    }
    SelectRanges({Range(2, 2, 2, 2)});
    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspBgColor);
    EXPECT_FALSE(dialog.FillControls().pbPreColor->isHidden());

    // Choosing the automatic entry on a red cell has to hide the sample and also remove the red
    // when applied.
    dialog.FillControls().colorBoxBgColor->SetActiveIndex(TGxColorBox::AutoIndex);
    dialog.FillControls().colorBoxBgColor->OnClick();
    dialog.ApplyChanges();

    EXPECT_TRUE(dialog.FillControls().pbPreColor->isHidden());
    // The style stores the no-colour value as the default background.
    EXPECT_EQ(Cell(2, 2).GetStyle().BgColor(), DefaultGridStyle().BgColor());
}

TEST_F(TGxGridStyleDialogTest, a_grayed_lock_left_grayed_writes_nothing_and_one_click_locks_every_scanned_cell)
{
    Grid.Merge(Range(5, 5, 6, 6));
    // The lock is cleared explicitly on the whole block, so the result does not depend on the
    // default style. Only (2, 2) is then locked, which makes the selection mixed.
    for (int row = 2; row <= 6; ++row)
        for (int col = 2; col <= 6; ++col)
            Cell(col, row).GetStyle().SetLocked(false);
    Cell(2, 2).GetStyle().SetLocked(true);
    SelectRanges({Range(2, 2, 2, 3), Range(5, 5, 6, 6)});
    {
        TGxGridStyleDialog dialog;
        Open(dialog);
        dialog.ShowPage(gspProtected);
        EXPECT_EQ(dialog.ProtectionControls().chkPtLockCell->checkState(), Qt::PartiallyChecked);
        // Changes a neighbouring setting so that the page has something to write while the lock
        // box is still grayed. The unlocked cell (2, 3) must stay unlocked.
        dialog.ProtectionControls().chkPtHideCell->click();
        dialog.ApplyChanges();
    }
    EXPECT_FALSE(Cell(2, 3).GetRealStyle(uaProtection).Locked());

    TGxGridStyleDialog dialog;
    Open(dialog);
    dialog.ShowPage(gspProtected);
    QCheckBox &lock = *dialog.ProtectionControls().chkPtLockCell;
    lock.click();
    EXPECT_EQ(lock.checkState(), Qt::Checked);
    // The clicks go from grayed to checked, unchecked and checked again. A box that still had
    // three states would be grayed after the third click, so this shows that the mixed state
    // cannot come back once the user has chosen.
    lock.click();
    lock.click();
    EXPECT_EQ(lock.checkState(), Qt::Checked);
    dialog.ApplyChanges();

    // Three columns by four rows make twelve cells. They include (5, 2), which is in neither
    // range, and (6, 6), which is covered by the merged region.
    for (int col : {2, 5, 6})
        for (int row : {2, 3, 5, 6}) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            EXPECT_TRUE(Cell(col, row).GetRealStyle(uaProtection).Locked());
        }
}
