/*
 * Drives drags through the shared dock manager with synthetic mouse and key events and checks
 * where the window ends up. BeginDrag names the window, moves sent to it set the drop indicator,
 * and a release either docks it there or leaves it floating. A tab drag takes the same path but
 * starts from a press on the tab strip. The tests vary client flags and the run-time observer to
 * show which drops, or whole drags, are refused.
 */
#include "OrviDockManager.h"

#include "DockLayoutTestKit.h"
#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"

#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace {

// Drag points and the drop indicator use screen coordinates, so widget rectangles are converted
// before they are compared with them.
QRect GlobalRect(const QWidget *AWidget)
{
    return QRect(AWidget->mapToGlobal(QPoint(0, 0)), AWidget->size());
}

// A shown form whose left panel holds sheet2 and whose client panel is
// empty; sheet1 floats beside it.
class DockDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"sheet1", "sheet2", "sheet3", "sheet4"}) {
            QWidget *view = Forms.Add(QString::fromLatin1(name));
            new TOrviDockClient(view);
        }
        Server.SetDockStyle(&Style);
        Form.setGeometry(0, 0, 600, 400);
        Left().SetDockSiteSize(300);
        Form.show();
        Left().DockManager().InsertControl(View("sheet2"), TOrviDockAlign::None);
        // Qt::Tool makes the window top level, and Qt hides a widget when its flags change, so
        // show() has to come afterwards. Starting at x = 700 keeps it clear of the 600 wide form.
        View("sheet1")->setWindowFlags(Qt::Tool);
        View("sheet1")->setGeometry(700, 100, 200, 150);
        View("sheet1")->show();
        // Delivers pending layout requests now, so the rectangles the tests read are settled
        // before a drag begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // The manager outlives the fixture, and the five pixel test ends without a release. Beginning
    // with a null control keeps a drag of a destroyed window from reaching the next test.
    void TearDown() override { Manager().BeginDrag(nullptr, false); }

    static TOrviDockManager &Manager() { return TOrviDockManager::Instance(); }
    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }
    TOrviDockPanel &Left() { return *Server.FindPanel(QStringLiteral("LeftDockPanel")); }
    TOrviDockPanel &Custom() { return *Server.FindPanel(QStringLiteral("CustomDockPanel")); }

    // Starts a drag of AView from AFrom and moves the pointer to ATo.
    void DragTo(QWidget *AView, const QPoint &AFrom, const QPoint &ATo)
    {
        // BeginDrag is given no position, so the start point reaches the manager through the
        // cursor. It must be set before the call.
        QCursor::setPos(AFrom);
        Manager().BeginDrag(AView, false);
        Send(AView, QEvent::MouseMove, ATo, Qt::LeftButton);
    }
    static void Send(QWidget *AReceiver, QEvent::Type AType, const QPoint &AGlobal, Qt::MouseButtons AButtons)
    {
        QMouseEvent event(AType, QPointF(AReceiver->mapFromGlobal(AGlobal)), QPointF(AGlobal), Qt::LeftButton,
                          AButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(AReceiver, &event);
    }
    static void Release(QWidget *AReceiver, const QPoint &AGlobal)
    {
        Send(AReceiver, QEvent::MouseButtonRelease, AGlobal, Qt::NoButton);
    }

    docktest::TUnitForms Forms;
    QWidget Form;
    TOrviDockServer Server{&Form};
    TOrviDockStyle Style;
};

TEST_F(DockDrag, a_drag_starts_once_the_pointer_has_moved_five_pixels)
{
    const QPoint start(750, 120);

    // Four pixels on both axes add up to 8, and the straight distance is about 5.7, yet no drag
    // starts. The threshold therefore applies to the larger axis offset, which the next move
    // brings to 5.
    DragTo(View("sheet1"), start, start + QPoint(4, -4));
    EXPECT_FALSE(Manager().Dragging());
    Send(View("sheet1"), QEvent::MouseMove, start + QPoint(0, 5), Qt::LeftButton);

    EXPECT_TRUE(Manager().Dragging());
    EXPECT_EQ(Manager().DragControl(), View("sheet1"));
}

TEST_F(DockDrag, the_indicator_shows_the_half_nearest_the_pointer_and_the_drop_docks_there)
{
    const QRect docked = GlobalRect(View("sheet2"));
    const QPoint nearRight(docked.right() - 10, docked.center().y());

    DragTo(View("sheet1"), QPoint(750, 120), nearRight);

    ASSERT_TRUE(Manager().DropIndicator());
    // With a window 300 wide the indicator covers the right 150 columns. Subtracting the half from
    // the width gives an odd column to the right side: 301 splits into 150 and 151.
    EXPECT_EQ(Manager().DropIndicator()->geometry(),
              QRect(docked.left() + docked.width() / 2, docked.top(), docked.width() - docked.width() / 2,
                    docked.height()));

    Release(View("sheet1"), nearRight);

    const TOrviDockZone *root = Left().DockManager().TopZone();
    ASSERT_EQ(root->ChildZones().size(), 2u);
    EXPECT_EQ(root->Orientation, TOrviDockOrientation::Horz);
    EXPECT_EQ(root->ChildZones()[1]->ChildControl(), View("sheet1"));
    EXPECT_FALSE(View("sheet1")->isWindow());
    EXPECT_FALSE(Manager().Dragging());
    EXPECT_FALSE(Manager().DropIndicator());
}

TEST_F(DockDrag, a_drop_outside_every_docking_rectangle_floats_the_window)
{
    const QPoint outside(1000, 600);

    DragTo(View("sheet2"), GlobalRect(View("sheet2")).center(), outside);
    EXPECT_FALSE(Manager().DropIndicator());
    Release(View("sheet2"), outside);

    EXPECT_TRUE(View("sheet2")->isWindow());
    EXPECT_FALSE(View("sheet2")->isHidden());
    EXPECT_FALSE(Left().DockManager().FindControlZone(View("sheet2")));
}

TEST_F(DockDrag, the_client_panel_takes_only_windows_allowed_there)
{
    const QPoint inClient = GlobalRect(&Custom()).center();
    // The refused drop comes first, since it leaves sheet1 outside the panel and ready to be
    // dragged again in the second round.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        TOrviDockClient::Of(View("sheet1"))->DockCustom = allowed;

        DragTo(View("sheet1"), QPoint(750, 120), inClient);
        EXPECT_EQ(Manager().DropIndicator() != nullptr, allowed);
        Release(View("sheet1"), inClient);

        EXPECT_EQ(Custom().isAncestorOf(View("sheet1")), allowed);
    }
}

TEST_F(DockDrag, pointing_near_a_form_edge_docks_into_its_empty_edge_panel_when_the_side_is_allowed)
{
    TOrviDockPanel &bottom = *Server.FindPanel(QStringLiteral("BottomDockPanel"));
    bottom.SetDockSiteSize(120);
    const QRect form = GlobalRect(&Form);
    const QPoint nearBottom(form.center().x(), form.bottom() - 10);
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        TOrviDockClient::Of(View("sheet1"))->DockBottom = allowed;

        DragTo(View("sheet1"), QPoint(750, 120), nearBottom);
        ASSERT_EQ(Manager().DropIndicator() != nullptr, allowed);
        if (allowed) {
            // QRect::bottom() is top + height - 1, hence the + 1: for a form 400 high at y = 0 the
            // strip starts at 399 + 1 - 120 = 280. It spans the full form width, beneath the left
            // panel too.
            EXPECT_EQ(Manager().DropIndicator()->geometry(),
                      QRect(form.left(), form.bottom() + 1 - 120, form.width(), 120));
        }
        Release(View("sheet1"), nearBottom);

        EXPECT_EQ(bottom.isAncestorOf(View("sheet1")), allowed);
        EXPECT_EQ(bottom.isHidden(), !allowed);
    }
    EXPECT_EQ(bottom.geometry(), QRect(0, 280, 600, 120));
}

TEST_F(DockDrag, escape_cancels_the_drag)
{
    DragTo(View("sheet1"), QPoint(750, 120), GlobalRect(View("sheet2")).center());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(View("sheet1"), &escape);

    // The release falls where a drop would have docked the window, so it shows that the key press
    // had already ended the drag.
    Release(View("sheet1"), GlobalRect(View("sheet2")).center());

    EXPECT_FALSE(Manager().Dragging());
    EXPECT_TRUE(View("sheet1")->isWindow());
    EXPECT_EQ(Left().DockManager().Controls(), (std::vector<QWidget *>{View("sheet2")}));
}

TEST_F(DockDrag, a_tab_dragged_into_a_panel_leaves_its_host_unless_at_run_time)
{
    for (bool runTime : {true, false}) {
        SCOPED_TRACE(runTime);
        // The rounds use separate windows, because at run time the page stays in a host that is
        // destroyed at the end of its round.
        QWidget *view = View(runTime ? "sheet3" : "sheet4");
        docktest::TObserver observer;
        observer.RunTime = runTime;
        // Declared after the observer it is given, so the host is destroyed first.
        TOrviDockTabHostForm host;
        host.InitPageControl(new TOrviDockTabPageControl);
        host.InitDockObserver(&observer);
        host.AddTab(view);
        host.setGeometry(700, 300, 300, 200);
        host.show();
        TOrviDockTabPanel *strip = host.RealPageContrl()->PagePanel();
        const QPoint tab = strip->mapToGlobal(strip->TabRect(0).center());
        // The offset moves the target off the exact centre, where no side is nearest, into the
        // lower half of sheet2.
        const QPoint target = GlobalRect(View("sheet2")).center() + QPoint(0, 100);

        QCursor::setPos(tab);
        Send(strip, QEvent::MouseButtonPress, tab, Qt::LeftButton);
        Send(strip, QEvent::MouseMove, target, Qt::LeftButton);
        Release(strip, target);

        EXPECT_EQ(host.RealPageContrl()->PageCount(), runTime ? 1 : 0);
        EXPECT_EQ(Left().isAncestorOf(view), !runTime);
    }
}

TEST_F(DockDrag, a_window_that_may_neither_dock_nor_float_never_drags)
{
    docktest::TObserver observer;
    observer.RunTime = true;
    // A run-time observer clears both CanFloat and EnableDock on the client, which leaves the
    // window nowhere to be dragged to.
    TOrviDockClient::Of(View("sheet1"))->InitDockObserver(&observer);

    DragTo(View("sheet1"), QPoint(750, 120), GlobalRect(View("sheet2")).center());

    EXPECT_FALSE(Manager().Dragging());
    EXPECT_FALSE(Manager().DragControl());
}

} // namespace
