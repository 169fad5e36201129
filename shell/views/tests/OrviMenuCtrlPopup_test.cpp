/*
 * Tests where a menu opens beside a control, using one table of cases run against the primary
 * screen's work area. Each case places a real control window, pops the menu up and compares its
 * position; coordinates are relative to the work area, so the table holds for different screen
 * sizes.
 */
#include "OrviMenuCtrlPopup.h"

#include "QuillTest.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace dd = OrviDropDown;

namespace {

// Rectangles relative to the work area: x and y from its left and top when
// not negative, else from its right and bottom ends.
struct TPlacementCase
{
    const char *Name;
    QRect Control;
    TOrviHornAlign HornAlign;
    TOrviVertAlign VertAlign;
    QPoint Expected;
    // The control starts 10 pixels left of the work area instead.
    bool LeftOfArea = false;
};

// On a work area with top 0 and height 1080, y = -30 becomes 1050. Left plus width is used because
// QRect::right() is one pixel less.
QPoint FromWork(const QRect &AWork, QPoint APoint)
{
    return QPoint(APoint.x() >= 0 ? AWork.left() + APoint.x() : AWork.left() + AWork.width() + APoint.x(),
                  APoint.y() >= 0 ? AWork.top() + APoint.y() : AWork.top() + AWork.height() + APoint.y());
}

} // namespace

// With a 200 x 100 menu, the control at y = -30 ends at -10, too low for the menu, which opens
// above at -30 - 100 = -130. At x = -60 the control ends at -20, so the menu moves to -200, and
// below to 100 + 20 = 120 if it fits there.
TEST(TOrviMenuCtrlPopup, places_the_menu_by_the_alignment_inside_the_work_area)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize menuSize(200, 100);
    // The control is 40 x 20 unless said otherwise.
    const TPlacementCase cases[] = {
        {"below, left edges level", {100, 100, 40, 20}, dd::lhaLeft, dd::lvaBottom, {100, 120}},
        {"near the bottom opens above", {100, -30, 40, 20}, dd::lhaLeft, dd::lvaBottom, {100, -130}},
        {"crossing the right edge ends at it", {-50, 100, 40, 20}, dd::lhaLeft, dd::lvaBottom, {-200, 120}},
        {"left of the area crossing the bottom goes to its left edge above", {0, -30, 40, 20},
         dd::lhaLeft, dd::lvaBottom, {0, -130}, true},
        {"above, left edges level", {100, 300, 40, 20}, dd::lhaLeft, dd::lvaTop, {100, 200}},
        {"right, tops level", {100, 100, 40, 20}, dd::lhaRight, dd::lvaTop, {140, 100}},
        {"right fitting neither right nor below", {-60, -50, 40, 20}, dd::lhaRight, dd::lvaTop, {-200, -150}},
        {"right fitting below only", {-60, 100, 40, 20}, dd::lhaRight, dd::lvaTop, {-200, 120}},
    };
    QWidget control(nullptr, Qt::FramelessWindowHint);
    QWidget menu(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    menu.resize(menuSize);
    for (const TPlacementCase &test : cases) {
        SCOPED_TRACE(test.Name);
        QPoint at = FromWork(work, test.Control.topLeft());
        // A negative x in the table counts from the right end, so a start left of the area needs
        // this flag.
        if (test.LeftOfArea)
            at.setX(work.left() - 10);
        control.setGeometry(QRect(at, test.Control.size()));
        control.show();
        // The window system may move the window late, and the menu is placed by the control's real
        // position.
        ASSERT_TRUE(quilltest::WaitFor([&] { return control.mapToGlobal(QPoint(0, 0)) == at; }));

        TOrviMenuCtrlPopup::Popup(control, menu, test.HornAlign, test.VertAlign);

        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.pos(), FromWork(work, test.Expected));
        // Hidden again so that the next case's visibility check proves something.
        menu.hide();
    }
}
