/*
 * Tests a colour box, the popup panel that can host it and a coloured tool button, driven by
 * direct calls and synthetic Qt events. The box tests share one box whose OnChange feeds a
 * counter, which tells a changed pick from a repeated one. The panel tests start with Build, which
 * puts the caller and the panel under one form. Popup then moves the panel's children into a
 * window of its own and closing brings them back, so the tests run the event loop after Close
 * before they look or pop up again.
 */
#include "GxColorBox.h"
#include "GxPopupPanel.h"
#include "GxToolButton.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace {

// The default box: 144 x 153 with a font 11 pixels high.
class TGxColorBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFont font = Box.font();
        // A height in pixels does not follow the screen's resolution, so the coordinates in the
        // tests stay valid.
        font.setPixelSize(11);
        Box.setFont(font);
        Box.OnChange = [this] { ++Changes; };
    }

    // Takes box coordinates. sendEvent delivers before it returns, so the pick can be checked on
    // the next line.
    void Press(int X, int Y)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(X, Y), Box.mapToGlobal(QPointF(X, Y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Box, &press);
    }

    TGxColorBox Box;
    int Changes = 0;
};

} // namespace

TEST_F(TGxColorBoxTest, the_layout_has_an_auto_row_of_20_and_cells_of_18_by_18)
{
    // Eight columns of 18 make the width of 144. Below the auto row, five rows reach from 20 to
    // 109, a gap of 7 pixels follows, and two more rows fill 117 to 152. The second block
    // therefore starts at index 40, and 126,135 is column 7 of its second row: 40 + 8 + 7 = 55.
    const struct
    {
        int X, Y, Index;
    } cases[] = {
        {5, 5, TGxColorBox::AutoIndex},     {0, 19, TGxColorBox::AutoIndex},     {0, 20, 0},
        {17, 37, 0},                        {18, 20, 1},                         {126, 20, 7},
        {0, 110, TGxColorBox::NoCellIndex}, {0, 116, TGxColorBox::NoCellIndex}, {0, 117, 40},
        {126, 134, 47},                     {126, 135, 55},                      {143, 152, 55},
        {0, 153, TGxColorBox::NoCellIndex},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.X << "," << entry.Y);
        EXPECT_EQ(Box.HitTest(entry.X, entry.Y), entry.Index);
    }
    EXPECT_EQ(Box.size(), QSize(144, 153));
}

TEST_F(TGxColorBoxTest, a_press_picks_the_cell_under_it_and_a_press_between_cells_keeps_the_pick)
{
    // Six pixels wider than the eight columns, so that x = 146 is inside the box but right of the
    // last cell.
    Box.resize(150, 153);
    Press(20, 25);
    EXPECT_EQ(Box.ActiveIndex(), 1);
    EXPECT_EQ(Box.ActiveColor(), TColor(146 | 48 << 8));

    Press(5, 113);
    Press(146, 60);
    EXPECT_EQ(Box.ActiveIndex(), 1);

    Press(5, 5);
    EXPECT_EQ(Box.ActiveIndex(), TGxColorBox::AutoIndex);
    EXPECT_EQ(Box.ActiveColor(), GxNoColor);
    // One change for cell 1 and one for auto; the two presses that missed the cells add none.
    EXPECT_EQ(Changes, 2);
}

TEST_F(TGxColorBoxTest, colours_find_their_first_cell_and_indexes_outside_the_palette_select_auto)
{
    // The low byte is red, so 0x00FFFF is red 255, green 255, blue 0.
    Box.SetActiveColor(0x00FFFF); // 255,255,0 is at 26 and at 50
    EXPECT_EQ(Box.ActiveIndex(), 26);

    Box.SetActiveColor(0x123456);
    EXPECT_EQ(Box.ActiveIndex(), TGxColorBox::AutoIndex);

    Box.SetActiveIndex(12);
    // The last cell is 55, so 56 is the first index past the palette.
    Box.SetActiveIndex(56);
    EXPECT_EQ(Box.ActiveIndex(), TGxColorBox::AutoIndex);
    const int changes = Changes;
    // Auto is already picked here, so falling back to it again must not count as a change.
    Box.SetActiveIndex(-5);
    EXPECT_EQ(Box.ActiveIndex(), TGxColorBox::AutoIndex);
    EXPECT_EQ(Changes, changes);
}

TEST_F(TGxColorBoxTest, hiding_auto_shrinks_the_box_except_while_loading)
{
    Box.SetShowAuto(false);
    EXPECT_EQ(Box.height(), 133);
    EXPECT_EQ(Box.HitTest(5, 5), 0);

    Box.SetShowAuto(true);
    EXPECT_EQ(Box.height(), 153);
    Box.SetLoading(true);
    // While loading, the height stays at 153 instead of losing the auto row's 20 pixels.
    Box.SetShowAuto(false);
    EXPECT_EQ(Box.height(), 153);
}

TEST_F(TGxColorBoxTest, a_box_with_its_own_colours_answers_the_global_palette_only_when_global)
{
    Box.SetGlobal(false);
    Box.SetActiveIndex(31);
    EXPECT_EQ(Box.ActiveColor(), GxColorPalette()[31]);

    // The two grabs run the painting once with a cell picked and once with auto picked.
    Box.grab(); // paints without complaint in both states
    Box.SetActiveIndex(TGxColorBox::AutoIndex);
    Box.grab();
}

// A shown form with a caller control and a popup panel of APanelSize.
class TGxPopupPanelTest : public ::testing::Test
{
protected:
    // The form owns both children and deletes them. ACaller is in form coordinates.
    void Build(const QRect &ACaller, const QSize &APanelSize)
    {
        Form.setGeometry(100, 100, 400, 200);
        Caller = new QComboBox(&Form);
        Caller->setGeometry(ACaller);
        Panel = new TGxPopupPanel(&Form);
        Panel->resize(APanelSize);
        Form.show();
    }

    QWidget Form;
    QComboBox *Caller = nullptr;
    TGxPopupPanel *Panel = nullptr;
};

TEST_F(TGxPopupPanelTest, a_popup_opens_below_its_caller_and_closing_twice_puts_the_children_back_once)
{
    Build(QRect(40, 30, 120, 22), QSize(144, 153));
    auto *box = new TGxColorBox(Panel);
    int closes = 0;
    Panel->OnClose = [&](TGxPopupPanel *ASender) {
        EXPECT_EQ(ASender, Panel);
        ++closes;
    };

    Panel->Popup(*Caller, taLeftJustify);

    ASSERT_TRUE(Panel->Active());
    TPopup *popup = Panel->PopupWindow();
    EXPECT_EQ(popup->geometry().topLeft(), Caller->mapToGlobal(QPoint(0, Caller->height())));
    EXPECT_EQ(box->parentWidget(), popup);
    // Qt hides a widget when its parent changes, so the move has to leave the box shown again.
    EXPECT_FALSE(box->isHidden());
    // The lost focus asks for a close and the direct Close asks again; OnClose must still run
    // once.
    QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(popup, &lost);
    Panel->Close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Panel->Active());
    EXPECT_EQ(box->parentWidget(), Panel);
}

TEST_F(TGxPopupPanelTest, right_and_centre_alignment_measure_from_the_callers_edges)
{
    Build(QRect(200, 30, 100, 20), QSize(140, 50));
    const QPoint corner = Caller->mapToGlobal(QPoint(100, 20));

    Panel->Popup(*Caller, taRightJustify);
    EXPECT_EQ(Panel->PopupWindow()->geometry(), QRect(corner.x() - 140, corner.y(), 140, 50));
    Panel->Close();
    QCoreApplication::processEvents();

    Panel->Popup(*Caller, taCenter);
    // The panel is 40 pixels wider than the caller, so centring puts its left edge 20 pixels left
    // of the caller's.
    EXPECT_EQ(Panel->PopupWindow()->geometry().left(), corner.x() - 100 - 20);
    Panel->Close();
    QCoreApplication::processEvents();
}

TEST(TGxToolButton, the_drop_down_check_fires_on_drop_down_and_the_colour_repaints)
{
    TGxColorToolButton button;
    button.resize(32, 24);
    TGxToolButton *dropped = nullptr;
    button.OnDropDown = [&](TGxToolButton *ASender) { dropped = ASender; };

    EXPECT_TRUE(button.CheckMenuDropdown());
    EXPECT_EQ(dropped, &button);
    EXPECT_EQ(button.Color(), 0u);
    button.SetColor(0x0000FF);
    const QImage image = button.grab().toImage();
    // 0x0000FF has its low byte set, which is red, and the pixel sampled lies near the button's
    // lower edge.
    EXPECT_EQ(image.pixelColor(10, 20), QColor(255, 0, 0));
}
