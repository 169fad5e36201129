#include "OrviDropDownBaseView.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "QuillTest.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace dd = OrviDropDown;

namespace {

// Left 100, top 50, right 900, bottom 650.
const QRect PinnedWork(100, 50, 800, 600);
const QSize PopupSize(200, 150);

struct TAlignCase
{
    const char *Name;
    QRect Ctrl;
    TOrviHornAlign Horn;
    TOrviVertAlign Vert;
    QSize Size;
    QPoint Expected;
};

const TAlignCase AlignCases[] = {
    {"below the control", {300, 200, 80, 20}, dd::lhaLeft, dd::lvaBottom, PopupSize, {300, 220}},
    {"near the bottom opens above, left edges level", {300, 600, 80, 20}, dd::lhaLeft, dd::lvaBottom,
         PopupSize, {300, 450}},
    {"crossing the right edge ends at it", {800, 200, 80, 20}, dd::lhaLeft, dd::lvaBottom, PopupSize, {700, 220}},
    {"left of the area without room below", {50, 600, 80, 20}, dd::lhaLeft, dd::lvaBottom, PopupSize, {100, 450}},
    {"left of the area with room below", {50, 200, 80, 20}, dd::lhaLeft, dd::lvaBottom, PopupSize, {100, 220}},
    {"larger than the area", {300, 200, 80, 20}, dd::lhaLeft, dd::lvaBottom, {900, 700}, {100, 50}},
    {"above the control", {300, 400, 80, 20}, dd::lhaLeft, dd::lvaTop, PopupSize, {300, 250}},
    {"above, crossing the right edge", {850, 400, 80, 20}, dd::lhaLeft, dd::lvaTop, PopupSize, {700, 250}},
    {"above without room goes below", {300, 100, 80, 20}, dd::lhaLeft, dd::lvaTop, PopupSize, {300, 120}},
    {"above and left of the area goes below at the left edge", {50, 100, 80, 20}, dd::lhaLeft, dd::lvaTop, PopupSize,
     {100, 120}},
    {"beside, tops level", {300, 200, 80, 20}, dd::lhaRight, dd::lvaTop, PopupSize, {380, 200}},
    {"beside, crossing the bottom ends at it", {300, 600, 80, 20}, dd::lhaRight, dd::lvaTop, PopupSize, {380, 500}},
    {"beside, fitting below only", {750, 100, 80, 20}, dd::lhaRight, dd::lvaTop, PopupSize, {700, 120}},
    {"beside, fitting neither right nor below", {750, 550, 80, 20}, dd::lhaRight, dd::lvaTop, PopupSize, {700, 400}},
    {"beside, fitting neither and above the area", {750, 100, 80, 500}, dd::lhaRight, dd::lvaTop, PopupSize, {700, 50}},
    {"beside, bottoms level", {300, 400, 80, 20}, dd::lhaRight, dd::lvaBottom, PopupSize, {380, 270}},
    {"beside, bottoms level above the area", {300, 100, 80, 20}, dd::lhaRight, dd::lvaBottom, PopupSize, {380, 50}},
    {"beside, bottoms level crossing the right edge", {750, 400, 80, 20}, dd::lhaRight, dd::lvaBottom,
         PopupSize, {700, 250}},
    {"crossing the right edge above the area goes right-aligned at the bottom", {750, 60, 80, 20},
     dd::lhaRight, dd::lvaBottom, PopupSize, {700, 80}},
};

TEST(TOrviPopupPlacement, places_by_alignment_inside_the_work_area)
{
    for (const TAlignCase &c : AlignCases) {
        SCOPED_TRACE(c.Name);

        const QPoint at = TOrviPopupPlacement::AtAlign(c.Ctrl, c.Size, PinnedWork, c.Horn, c.Vert);

        EXPECT_EQ(at, c.Expected);
        EXPECT_GE(at.x(), PinnedWork.x());
        EXPECT_GE(at.y(), PinnedWork.y());
    }
}

TEST(TOrviPopupPlacement, opens_below_a_rectangle_and_above_it_without_room)
{
    EXPECT_EQ(TOrviPopupPlacement::BelowRect({300, 200, 80, 20}, PopupSize, PinnedWork), QPoint(300, 220));
    EXPECT_EQ(TOrviPopupPlacement::BelowRect({300, 600, 80, 20}, PopupSize, PinnedWork), QPoint(300, 450));
    EXPECT_EQ(TOrviPopupPlacement::BelowRect({860, 600, 80, 20}, PopupSize, PinnedWork), QPoint(700, 450));
}

TEST(TOrviControlPopup, places_the_control_right_of_the_cell_or_above_it_near_the_grid_edge)
{
    const QSize grid(500, 400);
    const QSize control(100, 80);
    // The limits: x 500 - (100 + 20) = 380, y 400 - 80 - 20 = 300.
    const struct
    {
        const char *Name;
        QRect Cell;
        QPoint Expected;
    } cases[] = {
        {"right of the cell", {100, 50, 60, 20}, {160, 50}},
        {"right of the cell up to the limit", {320, 50, 60, 20}, {380, 50}},
        {"past the limit: above, at the limit", {350, 50, 60, 20}, {380, -30}},
        {"past the limit low in the grid: above, at the cell's left", {350, 320, 60, 20}, {350, 240}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(TOrviControlPopup::Place(c.Cell, control, grid), c.Expected);
    }
}

// A popup with its protected steps reachable.
class TTestPopup : public TOrviDropDownBaseView
{
public:
    using TOrviDropDownBaseView::MakeBorderless;
    using TOrviDropDownBaseView::TOrviDropDownBaseView;
};

// An edit that counts the Escape presses that reach it.
class TEscapeCounter : public QLineEdit
{
public:
    int Escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override
    {
        if (AEvent->key() == Qt::Key_Escape)
            ++Escapes;
        QLineEdit::keyPressEvent(AEvent);
    }
};

void PressEscape(QWidget &ATarget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&ATarget, &press);
}

class TDropDownPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow.setGeometry(Area().x() + 40, Area().y() + 40, 300, 200);
        FEdit = new TEscapeCounter;
        FEdit->setParent(&FWindow);
        FEdit->setGeometry(10, 10, 120, 24);
        FWindow.show();
        FPopup.resize(PopupSize);
    }

    static QRect Area() { return TOrviPopupPlacement::WorkAreaAt(QPoint(0, 0)); }

    QWidget FWindow;
    TEscapeCounter *FEdit = nullptr;
    TTestPopup FPopup;
};

TEST_F(TDropDownPopup, is_a_frameless_tool_window_dropping_below_its_control)
{
    FPopup.PopupDef(*FEdit);

    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_TRUE(FPopup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(FPopup.windowType(), Qt::Tool);
    EXPECT_EQ(FPopup.pos(), FEdit->mapToGlobal(QPoint(0, FEdit->height())));
}

TEST_F(TDropDownPopup, opens_above_a_control_at_the_bottom_of_the_work_area)
{
    FWindow.move(Area().x() + 40, Area().y() + Area().height() - 100);
    ASSERT_TRUE(quilltest::WaitFor([&] { return FEdit->mapToGlobal(QPoint(0, 0)).y() > Area().height() - 100; }));

    FPopup.PopupDef(*FEdit);

    const QPoint ctrl = FEdit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(FPopup.frameGeometry().topLeft(), QPoint(ctrl.x(), ctrl.y() - PopupSize.height()));
}

TEST_F(TDropDownPopup, drops_below_a_screen_rectangle)
{
    const QRect rect(Area().x() + 30, Area().y() + 60, 80, 20);

    FPopup.PopupAtLeftBottom(rect);

    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_EQ(FPopup.pos(), QPoint(rect.x(), rect.y() + rect.height()));
}

TEST_F(TDropDownPopup, escape_in_any_window_hides_a_visible_popup_and_goes_no_further)
{
    FPopup.PopupDef(*FEdit);

    PressEscape(*FEdit);

    EXPECT_FALSE(FPopup.isVisible());
    EXPECT_EQ(FEdit->Escapes, 0);
}

TEST_F(TDropDownPopup, a_hidden_popup_lets_escape_through)
{
    PressEscape(*FEdit);

    EXPECT_EQ(FEdit->Escapes, 1);
}

TEST_F(TDropDownPopup, a_popup_shown_modally_stays_on_escape)
{
    FPopup.setModal(true);
    FPopup.show();

    PressEscape(*FEdit);

    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_EQ(FEdit->Escapes, 1);
}

TEST_F(TDropDownPopup, escape_with_auto_hide_off_is_taken_and_the_popup_stays)
{
    FPopup.SetAutoHide(false);
    FPopup.PopupDef(*FEdit);

    PressEscape(*FEdit);

    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_EQ(FEdit->Escapes, 0);
}

TEST_F(TDropDownPopup, deactivating_the_application_hides_it_unless_auto_hide_is_off)
{
    for (const bool autoHide : {true, false}) {
        SCOPED_TRACE(autoHide ? "auto hide" : "no auto hide");
        FPopup.SetAutoHide(autoHide);
        FPopup.PopupDef(*FEdit);

        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);

        EXPECT_EQ(FPopup.isVisible(), !autoHide);
    }
}

TEST_F(TDropDownPopup, losing_activation_hides_it)
{
    FPopup.PopupDef(*FEdit);

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&FPopup, &deactivate);

    EXPECT_FALSE(FPopup.isVisible());
}

TEST_F(TDropDownPopup, making_a_bordered_popup_borderless_keeps_its_client_height)
{
    FPopup.setWindowFlags(Qt::Tool);
    FPopup.resize(200, 170);
    FPopup.show();

    FPopup.MakeBorderless();

    EXPECT_TRUE(FPopup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(FPopup.GetClientHeight(), 170);
    EXPECT_TRUE(FPopup.isVisible());
}

TEST_F(TDropDownPopup, drops_below_a_grid_cell)
{
    auto *grid = new TGxCustomGrid(&FWindow);
    grid->setGeometry(0, 40, 280, 150);
    grid->SetColCount(4);
    grid->SetRowCount(4);
    const TGxCell &cell = grid->GetCells(1, 1);
    const QRect rect = cell.GetViewRect();

    FPopup.PopupAtCell(cell);

    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_EQ(FPopup.pos(), grid->viewport()->mapToGlobal(QPoint(rect.x(), rect.y() + rect.height())));
}

TEST_F(TDropDownPopup, puts_a_control_right_of_a_grid_cell)
{
    auto *grid = new TGxCustomGrid(&FWindow);
    grid->setGeometry(0, 40, 280, 150);
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->show();
    QWidget control(grid->viewport());
    control.resize(40, 30);
    const TGxCell &cell = grid->GetCells(1, 1);
    const QRect rect = cell.GetViewRect();

    TOrviControlPopup::PopupAtCell(control, cell);

    EXPECT_TRUE(control.isVisible());
    EXPECT_EQ(control.pos(), QPoint(rect.x() + rect.width(), rect.y()));
}

} // namespace
