/*
 * Plays a drag by sending mouse and key events straight to a target widget and recording what the
 * session asks of it. Begin only arms the session with an object, a start point and an end
 * callback; moving far enough starts the drag, and a release or Esc ends it. The session is
 * static, so each test's fixture cancels whatever is left over.
 */
#include "DragSession.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

class TDragSessionTestObject : public plat::TDragObject
{
public:
    QPixmap DragImage(QPoint &AHotSpot) override
    {
        // The hot spot is where the pointer sits inside the picture, so the image window stands 3
        // left of and 4 above the pointer.
        AHotSpot = QPoint(3, 4);
        QPixmap picture(10, 10);
        picture.fill(Qt::red);
        return picture;
    }
};

// Records what the session asks of it; refuses drops left of x = 50.
class TDragSessionTestTarget : public QWidget, public plat::IDragTarget
{
public:
    QStringList Calls;
    bool DragOver(plat::TDragObject &, const QPoint &APos, plat::TDragState AState) override
    {
        // Indexed by the state's number, so the order must match the enumerators of TDragState.
        static const char *const names[] = {"enter", "move", "leave"};
        Calls << QStringLiteral("%1 %2,%3").arg(QLatin1String(names[int(AState)])).arg(APos.x()).arg(APos.y());
        return APos.x() >= 50;
    }
    void DragDrop(plat::TDragObject &, const QPoint &APos) override
    {
        Calls << QStringLiteral("drop %1,%2").arg(APos.x()).arg(APos.y());
    }
};

class DragSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With its corner at (100, 100), the widget sees the global point (160, 160) as (60, 60).
        // The recorded calls are in these local coordinates.
        Target.setGeometry(100, 100, 200, 200);
        Target.show();
        QApplication::processEvents();
    }
    // The end callback holds a pointer to this fixture, and one test finishes in mid-drag, so the
    // session must not outlast it.
    void TearDown() override { plat::TDragSession::Cancel(); }

    void Begin()
    {
        plat::TDragSession::Begin(std::make_unique<TDragSessionTestObject>(), QPoint(160, 160), false,
                                  [this](plat::IDragTarget *ATarget, const QPoint &) {
                                      Ended = true;
                                      DroppedOn = ATarget;
                                  });
    }
    void Send(QEvent::Type AType, const QPoint &AGlobal)
    {
        // A release reports no button as still held, as Qt does for real events.
        QMouseEvent event(AType, Target.mapFromGlobal(AGlobal), AGlobal, Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Target, &event);
    }

    TDragSessionTestTarget Target;
    bool Ended = false;
    plat::IDragTarget *DroppedOn = nullptr;
};

} // namespace

TEST_F(DragSession, starts_past_the_drag_distance_and_drops_on_the_accepting_target)
{
    Begin();
    // One pixel from the start point lies below the platform's drag distance, so nothing may begin
    // yet.
    Send(QEvent::MouseMove, QPoint(161, 160));
    EXPECT_FALSE(plat::TDragSession::Dragging());

    Send(QEvent::MouseMove, QPoint(180, 170));
    ASSERT_TRUE(plat::TDragSession::Dragging());
    ASSERT_NE(plat::TDragSession::ImageWindow(), nullptr);
    // Pointer (180, 170) less the hot spot (3, 4).
    EXPECT_EQ(plat::TDragSession::ImageWindow()->pos(), QPoint(177, 166));
    Send(QEvent::MouseButtonRelease, QPoint(190, 170));

    // The release first moves the drag to its own position and only then drops, hence a move to
    // 90,70 that no mouse move was sent for.
    EXPECT_EQ(Target.Calls, (QStringList{"enter 80,70", "move 90,70", "drop 90,70"}));
    EXPECT_TRUE(Ended);
    EXPECT_EQ(DroppedOn, &Target);
    EXPECT_FALSE(plat::TDragSession::Active());
}

TEST_F(DragSession, a_refused_place_drops_nothing_and_esc_cancels)
{
    Begin();
    // Global x 120 is local x 20, left of the 50 from which the target accepts.
    Send(QEvent::MouseMove, QPoint(120, 170));
    Send(QEvent::MouseButtonRelease, QPoint(120, 170));
    EXPECT_TRUE(Ended);
    EXPECT_EQ(DroppedOn, nullptr);
    EXPECT_FALSE(Target.Calls.contains("drop 20,70"));

    Ended = false;
    Target.Calls.clear();
    Begin();
    Send(QEvent::MouseMove, QPoint(200, 200));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Target, &esc);

    EXPECT_TRUE(Ended);
    EXPECT_EQ(DroppedOn, nullptr);
    // Cancelling during a drag must still tell the target that the drag has left, or it would keep
    // any highlight it shows.
    EXPECT_TRUE(Target.Calls.last().startsWith("leave"));
}

TEST_F(DragSession, a_release_before_the_drag_began_is_left_to_the_widget)
{
    Begin();
    Send(QEvent::MouseButtonRelease, QPoint(161, 160));

    EXPECT_TRUE(Ended);
    EXPECT_EQ(DroppedOn, nullptr);
    // No drag ever started, so the target must not hear of it, but the end callback still runs,
    // with a null target.
    EXPECT_TRUE(Target.Calls.isEmpty());
}

TEST_F(DragSession, a_threshold_of_its_own_replaces_the_platform_distance)
{
    // The threshold is 5, and the end callback is left empty.
    plat::TDragSession::Begin(std::make_unique<TDragSessionTestObject>(), QPoint(160, 160), false, {}, 5);

    // Distance is the sum of both axes: (162, 162) is 2 + 2 = 4 from the start, and (163, 162) is
    // 3 + 2 = 5, which already starts the drag.
    Send(QEvent::MouseMove, QPoint(162, 162));
    const bool draggingAtFour = plat::TDragSession::Dragging();
    Send(QEvent::MouseMove, QPoint(163, 162));

    EXPECT_FALSE(draggingAtFour);
    EXPECT_TRUE(plat::TDragSession::Dragging());
}
