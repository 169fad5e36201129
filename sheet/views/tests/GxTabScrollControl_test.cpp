/*
 * Checks the tab strip of a sheet control: its measures, hit testing, scrolling, splitter, clicks,
 * renaming in place and painting. Synthetic mouse and key events go straight to the strip's
 * viewport or its name editor, and the outcome is read back from the strip and the control.
 * Positions are asked of the strip when needed, because they depend on the font, the scroll offset
 * and the visible sheets. Tab and sheet indices agree only while no sheet is hidden.
 */
#include "GxTabScrollControl.h"

#include "GxExceptionReporter.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

// A shown control with three sheets, 600 pixels wide.
class TGxTabScrollControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        // The cases expect fixed pixel distances such as 24, 9 and 20, so the resolution is set
        // before sheets are added and the control is shown.
        plat::PinPixelsPerInch(96);
        SetGxExceptionReporter([this](const QString &AMessage) { Reported << AMessage; });
        for (int i = 0; i < 3; ++i)
            Control.NewSheet(QString());
        Control.resize(600, 250);
        Control.show();
        QApplication::setActiveWindow(&Control);
        // Pending show and resize events are handled first, so that the layout that follows works
        // with the final size.
        QApplication::processEvents();
        Strip().Layout();
    }
    void TearDown() override { SetGxExceptionReporter(nullptr); }

    TGxTabScrollControl &Strip() { return Control.TabSet(); }
    void Mouse(QEvent::Type AType, Qt::MouseButton AButton, QPoint AAt)
    {
        QWidget *target = Strip().viewport();
        // In Qt the button state of a release no longer contains the released button, while a
        // press or a drag reports it as held.
        const Qt::MouseButtons buttons = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(AButton);
        QMouseEvent event(AType, AAt, target->mapToGlobal(AAt), AButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        Mouse(QEvent::MouseButtonPress, AButton, AAt);
        Mouse(QEvent::MouseButtonRelease, AButton, AAt);
    }
    // Follows the order Qt uses: press, release, double click, release. The tab therefore gets a
    // complete single click first, which activates its sheet even where renaming is disabled.
    void DoubleClick(QPoint AAt)
    {
        Click(Qt::LeftButton, AAt);
        Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, AAt);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, AAt);
    }
    // A tab is at least 24 pixels wide, so its centre is 12 or more from either edge and clear of
    // the 9 pixels shared with a neighbour. The point goes stale once the strip scrolls or a tab
    // changes.
    QPoint TabCentre(int ATab) { return QPoint(Strip().TabLeft(ATab) + Strip().TabWidth(ATab) / 2, 5); }
    void Key(QWidget *ATarget, int AKey)
    {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(ATarget, &press);
    }
    // Narrows the tab area so that the tabs overflow it.
    void Crowd() { Control.SetHorzScrollBarLength(Strip().ClientWidthLaidOut() - Strip().NavgWidth() - 120); }

    QStringList Reported;
    TVornSheetControl Control;
};

} // namespace

TEST_F(TGxTabScrollControlTest, tabs_are_text_wide_plus_24_and_overlap_by_9)
{
    const int height = Strip().viewport()->height();
    const QFontMetrics metrics(Strip().font());

    // Four square buttons, each as wide as the strip is high, come before the tabs.
    EXPECT_EQ(Strip().NavgWidth(), 4 * height);
    for (int i = 0; i < Strip().TabCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Strip().TabWidth(i), metrics.horizontalAdvance(Strip().Tab(i).Text) + 24);
        if (i > 0) {
            // With a text 40 pixels wide a tab takes 64, and the next one starts 55 pixels after
            // it.
            EXPECT_EQ(Strip().TabLeft(i), Strip().TabLeft(i - 1) + Strip().TabWidth(i - 1) - 9);
        }
    }
    EXPECT_EQ(Strip().TabAreaRight(), Strip().ClientWidthLaidOut() - Strip().ScrollBarWidth() - 5);
}

TEST_F(TGxTabScrollControlTest, hit_test_finds_buttons_tabs_and_the_splitter)
{
    const int height = Strip().viewport()->height();
    const int right = Strip().TabAreaRight();
    const int boundary = Strip().TabLeft(1) + 4; // inside the overlap of tabs 0 and 1
    // The buttons are told apart by multiples of the height. In the overlap the left tab wins, the
    // new sheet tab at index 3 counts as an ordinary tab hit, and the splitter answers from its
    // left edge up to and including 5 pixels further.
    struct TCase
    {
        int X;
        TGxTabScrollHitTest Hit;
        int Tab;
    } cases[] = {
        {0, thtLeft, -1},
        {height, thtStepLeft, -1},
        {2 * height + 1, thtStepRight, -1},
        {4 * height - 1, thtRight, -1},
        {Strip().NavgWidth() + 2, thtTab, 0},
        {boundary, thtTab, 0},
        {Strip().TabLeft(1) + 10, thtTab, 1},
        {Strip().TabLeft(3) + 10, thtTab, 3},
        {Strip().TabLeft(3) + Strip().TabWidth(3) + 2, thtNone, -1},
        {right, thtSpliter, -1},
        {right + 5, thtSpliter, -1},
        {right + 6, thtNone, -1},
    };

    for (const TCase &c : cases) {
        SCOPED_TRACE(c.X);
        // Starts at a value no case expects, so a miss passes only if HitTest itself writes -1.
        int tab = -2;
        EXPECT_EQ(Strip().HitTest(c.X, 0, tab), c.Hit);
        EXPECT_EQ(tab, c.Tab);
    }
}

TEST_F(TGxTabScrollControlTest, the_new_sheet_tab_creates_and_activates_a_sheet)
{
    // Three sheets and the tab for a new one.
    ASSERT_EQ(Strip().TabCount(), 4);
    EXPECT_TRUE(Strip().IsNewSheetTab(3));

    Click(Qt::LeftButton, TabCentre(3));

    ASSERT_EQ(Control.SheetCount(), 4);
    EXPECT_EQ(Control.ActiveSheet()->SheetName(), QStringLiteral("Sheet4"));
    Control.SetShowNewTab(false);
    // The count is 4 again for another reason: the new sheet has its own tab and the extra tab is
    // gone, so index 3 is now Sheet4.
    EXPECT_EQ(Strip().TabCount(), 4);
    EXPECT_FALSE(Strip().IsNewSheetTab(3));
}

TEST_F(TGxTabScrollControlTest, steps_scroll_by_20_and_stop_where_the_last_tab_meets_the_splitter)
{
    Crowd();
    const int height = Strip().viewport()->height();
    // The offset at which the last tab's right edge meets the splitter. With buttons of 80, tabs
    // of 250 and a tab area ending at 195 it is 135.
    const int far = Strip().TotalTabWidth() + Strip().NavgWidth() - Strip().TabAreaRight();
    ASSERT_GT(far, 20);
    // Each click starts from the offset the one before it left. Button 0 goes to the start, 1 and
    // 2 step back and forward, 3 goes to the end. With far at 30 the offsets run 20, 30, 10, 30,
    // 30, 0, 0: a step is cut short at either end.
    struct TCase
    {
        int Button;
        int Offset;
    } cases[] = {
        {2, 20}, {2, std::min(far, 40)}, {1, std::min(far, 40) - 20}, {3, far}, {2, far}, {0, 0}, {1, 0},
    };

    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Button);
        Click(Qt::LeftButton, QPoint(c.Button * height + 2, 5));
        EXPECT_EQ(Strip().TabOffset(), c.Offset);
    }
}

TEST_F(TGxTabScrollControlTest, activating_a_tab_scrolls_it_into_the_tab_area)
{
    Crowd();
    // Scrolls to the far end, so that activating tab 1 has to bring it back from the left.
    Click(Qt::LeftButton, QPoint(3 * Strip().viewport()->height() + 2, 5));
    ASSERT_GT(Strip().TabOffset(), 0);

    Control.SetActiveSheetIndex(1);
    // The strip scrolls just far enough: a tab coming from the left stops at the buttons, one
    // coming from the right stops at the splitter.
    EXPECT_EQ(Strip().TabLeft(1), Strip().NavgWidth());
    Click(Qt::LeftButton, QPoint(2, 5));
    Control.SetActiveSheetIndex(2);
    EXPECT_EQ(Strip().TabLeft(2) + Strip().TabWidth(2), Strip().TabAreaRight());
}

TEST_F(TGxTabScrollControlTest, the_splitter_trades_width_with_the_scroll_bar)
{
    const int width = Strip().ClientWidthLaidOut();
    const QPoint grip(Strip().TabAreaRight() + 2, 5);

    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, grip);
    // Dragging past the left end is clamped: the scroll bar takes the whole width but the 5 pixels
    // kept for the splitter. Past the right end its length stops at 0 and does not go negative.
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(-400, 5));
    EXPECT_EQ(Control.HorzScrollBarLength(), width - 5);
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(width + 400, 5));
    EXPECT_EQ(Control.HorzScrollBarLength(), 0);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(width + 400, 5));
    // The release has ended the drag, so a later move without a button must leave the length
    // alone.
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(10, 5));
    EXPECT_EQ(Control.HorzScrollBarLength(), 0);
}

TEST_F(TGxTabScrollControlTest, with_a_hidden_sheet_right_clicks_report_tabs_and_left_clicks_sheets)
{
    Control.GetSheet(0)->SetTabVisible(false);
    std::vector<int> downs, ups;
    Control.OnTabSetMouseDown = [&downs](TVornSheetControl *, Qt::MouseButton, Qt::KeyboardModifiers, int AIndex) {
        downs.push_back(AIndex);
    };
    Control.OnTabSetMouseUp = [&ups](TVornSheetControl *, Qt::MouseButton, Qt::KeyboardModifiers, int AIndex) {
        ups.push_back(AIndex);
    };

    // With sheet 0 hidden, tab 1 belongs to sheet 2. The right press reports the tab, 1, and the
    // left press the sheet, 2, while both releases report the tab. Handlers have to tell the two
    // meanings apart by the button.
    Click(Qt::RightButton, TabCentre(1));
    Click(Qt::LeftButton, TabCentre(1));

    EXPECT_EQ(downs, (std::vector<int>{1, 2}));
    EXPECT_EQ(ups, (std::vector<int>{1, 1}));
    EXPECT_EQ(Control.ActiveSheetIndex(), 2);
}

TEST_F(TGxTabScrollControlTest, a_tab_without_its_sheet_is_reported_not_raised)
{
    Control.GetSheet(0)->SetTabVisible(false);
    Control.GetSheet(1)->SetTabVisible(false);
    Control.SetShowNewTab(false);
    // Only Sheet3 still has a tab, at index 0; the stray one goes behind it with no sheet
    // attached.
    Strip().InsertTab(1, QStringLiteral("stray"), nullptr);

    Click(Qt::LeftButton, TabCentre(1));

    // An exception must not travel through Qt's event dispatch, so the mismatch has to arrive as a
    // message at the reporter.
    EXPECT_EQ(Reported, QStringList{QStringLiteral("Tab dont match sheet")});
}

TEST_F(TGxTabScrollControlTest, double_click_renames_in_place_unless_disabled)
{
    Control.SetDisableEditSheetName(true);
    DoubleClick(TabCentre(1));
    EXPECT_EQ(Control.ActiveSheetIndex(), 1);
    EXPECT_FALSE(Strip().NameEdit().isVisible());

    Control.SetDisableEditSheetName(false);
    DoubleClick(TabCentre(2));
    ASSERT_TRUE(Strip().NameEdit().isVisible());
    EXPECT_EQ(Strip().NameEdit().text(), QStringLiteral("Sheet3"));
    // The editor starts 12 pixels inside the tab and ends 8 before its right edge. The tab is
    // measured again after the text changes, so the editor has to keep pace with the new width.
    // QRect::right() is the last pixel inside, hence the 1 added.
    EXPECT_EQ(Strip().NameEdit().geometry().left(), Strip().TabLeft(2) + 12);
    Strip().NameEdit().setText(QStringLiteral("A much longer name"));
    EXPECT_EQ(Strip().NameEdit().geometry().right() + 1, Strip().TabLeft(2) + Strip().TabWidth(2) - 8);
    Key(&Strip().NameEdit(), Qt::Key_Return);

    EXPECT_FALSE(Strip().NameEdit().isVisible());
    EXPECT_EQ(Control.GetSheet(2)->SheetName(), QStringLiteral("A much longer name"));
}

TEST_F(TGxTabScrollControlTest, escape_restores_and_a_refused_name_keeps_the_editor_open)
{
    Control.SetActiveSheetIndex(1);
    Control.ShowTabNameEditor();
    Strip().NameEdit().setText(QStringLiteral("Other"));
    Key(&Strip().NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(Strip().NameEdit().isVisible());
    EXPECT_EQ(Control.GetSheet(1)->SheetName(), QStringLiteral("Sheet2"));

    Control.ShowTabNameEditor();
    // Differs from Sheet1 only in case and still counts as a duplicate. The refusal is reported,
    // the sheet keeps its name and the editor stays open for another try.
    Strip().NameEdit().setText(QStringLiteral("sheet1"));
    Key(&Strip().NameEdit(), Qt::Key_Return);

    EXPECT_TRUE(Strip().NameEdit().isVisible());
    EXPECT_EQ(Reported, QStringList{QStringLiteral("所要重命名的工作表不能与另外一个工作表重名(sheet1)")});
    EXPECT_EQ(Control.GetSheet(1)->SheetName(), QStringLiteral("Sheet2"));
}

TEST_F(TGxTabScrollControlTest, losing_the_focus_accepts_the_name)
{
    Control.SetActiveSheetIndex(0);
    Control.ShowTabNameEditor();
    Strip().NameEdit().setText(QStringLiteral("Renamed"));

    // The event is sent by hand, so the case does not depend on the window really having the
    // focus. The queue is then emptied, so the name may be accepted at once or by a posted event.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&Strip().NameEdit(), &out);
    QApplication::processEvents();

    EXPECT_EQ(Control.GetSheet(0)->SheetName(), QStringLiteral("Renamed"));
    EXPECT_FALSE(Strip().NameEdit().isVisible());
}

TEST_F(TGxTabScrollControlTest, the_current_tab_reaches_one_pixel_higher)
{
    Control.SetActiveSheetIndex(1);
    const QImage image = Strip().viewport()->grab().toImage();
    // Taken 20 pixels into tab 2, beyond the 9 it shares with the current tab. Its outer border
    // lies on row 0 and its inner one on row 1, where the current tab already shows its filling.
    const QColor top = image.pixelColor(Strip().TabLeft(2) + 20, 0);

    // Row 1 is the current tab's filling but another tab's top border.
    const QColor current = image.pixelColor(Strip().TabLeft(1) + Strip().TabWidth(1) / 2, 1);
    const QColor other = image.pixelColor(Strip().TabLeft(2) + Strip().TabWidth(2) / 2, 1);

    EXPECT_EQ(current, Strip().palette().base().color());
    EXPECT_EQ(other, plat::ToQColor(Control.TabColor(TVornSheetControl::tcInnerBorder)));
    EXPECT_EQ(top, plat::ToQColor(Control.TabColor(TVornSheetControl::tcOuterBorder)));
}
