/*
 * Checks a popup that borrows a control from a form, shows it beside a box and hands it back on
 * closing. The placement rule is tested as plain arithmetic first, then on a real form through
 * Execute, which moves the control into the popup. Closing returns the control to its form, runs
 * the callback and deletes the popup later, so the tests hold it by QPointer and deliver the
 * deferred deletion themselves before they expect null.
 */
#include "OrviPopupView.h"

#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A box on a shown form and a hidden list of that form to drop down.
class TOrviPopupViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // move() places a window by its frame, so without a frame the box at (0, 0) lands exactly
        // on the point given to PlaceBoxAt.
        FForm.setWindowFlags(Qt::FramelessWindowHint);
        FBox = new QLineEdit(&FForm);
        FBox->setGeometry(0, 0, 120, 20);
        FList = new QListWidget(&FForm);
        // Narrower than the box on purpose: the popup has to widen the list from 60 to the box's
        // 120 and keep its height of 150.
        FList->resize(60, 150);
        FList->hide();
        FForm.resize(120, 20);
    }
    // The form placed so that the box's top-left corner is at AAt on screen.
    void PlaceBoxAt(const QPoint &AAt)
    {
        FForm.move(AAt);
        FForm.show();
    }
    static QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

    QWidget FForm;
    QLineEdit *FBox = nullptr;
    QListWidget *FList = nullptr;
};

} // namespace

TEST(OrviPopupViewPlace, opens_below_above_near_the_bottom_and_moves_left_near_the_right)
{
    const QRect screen(0, 0, 800, 600);
    const QSize popup(100, 150);
    struct TCase
    {
        const char *Name;
        TOrviPopupPos Pos;
        QPoint At;
    };
    // The position holds the box's width and height, then the point just below the box. At y 500 a
    // popup of 150 would end at 650, past 600, so it goes above the box: 500 - 20 - 150 = 330. At
    // x 750 it would end at 850, so it moves left by its width to 650. Ending exactly on the
    // screen's edge still counts as fitting.
    const TCase cases[] = {
        {"room below", {100, 20, 50, 300}, {50, 300}},
        {"bottom edge", {100, 20, 50, 500}, {50, 330}},
        {"just fits the bottom", {100, 20, 50, 450}, {50, 450}},
        {"right edge", {100, 20, 750, 300}, {650, 300}},
        {"just fits the right", {100, 20, 700, 300}, {700, 300}},
        {"bottom right corner", {100, 20, 750, 500}, {650, 330}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(TOrviPopupView::Place(c.Pos, popup, screen), c.At);
    }
}

TEST_F(TOrviPopupViewTest, a_popup_under_a_box_takes_the_control_at_the_boxs_width)
{
    PlaceBoxAt(QPoint(40, 100));

    const QPointer<TOrviPopupView> popup = TOrviPopupView::Execute(*FBox, *FList, {});

    EXPECT_EQ(FList->parentWidget(), popup.data());
    EXPECT_TRUE(FList->isVisible());
    EXPECT_EQ(FList->pos(), QPoint(0, 0));
    EXPECT_EQ(popup->size(), QSize(120, 150));
    EXPECT_EQ(popup->pos(), FBox->mapToGlobal(QPoint(0, 20)));
    popup->close();
}

TEST_F(TOrviPopupViewTest, near_the_screens_bottom_edge_it_opens_above_the_box)
{
    PlaceBoxAt(QPoint(40, Screen().bottom() - 40));

    const QPointer<TOrviPopupView> popup = TOrviPopupView::Execute(*FBox, *FList, {});

    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the box's top
    // edge.
    EXPECT_EQ(popup->geometry().bottom() + 1, FBox->mapToGlobal(QPoint(0, 0)).y());
    popup->close();
}

TEST_F(TOrviPopupViewTest, near_the_screens_right_edge_it_moves_left_by_its_own_width)
{
    // The popup is as wide as the box, 120, and about 60 pixels are left, so it has to move.
    PlaceBoxAt(QPoint(Screen().right() - 60, 100));

    const QPointer<TOrviPopupView> popup = TOrviPopupView::Execute(*FBox, *FList, {});

    EXPECT_EQ(popup->x(), FBox->mapToGlobal(QPoint(0, 0)).x() - 120);
    popup->close();
}

TEST_F(TOrviPopupViewTest, closing_gives_the_control_back_and_calls_back_once)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TOrviPopupView &)> Close;
    };
    const TCase cases[] = {
        {"closed", [](TOrviPopupView &APopup) { APopup.close(); }},
        {"hidden", [](TOrviPopupView &APopup) { APopup.hide(); }},
        {"focus to another window",
         [this](TOrviPopupView &APopup) {
             // The focus must first be inside the popup, or there would be no move out of it to
             // react to.
             QApplication::setActiveWindow(&APopup);
             APopup.HostedControl()->setFocus();
             QApplication::setActiveWindow(&FForm);
             FBox->setFocus();
         }},
    };
    PlaceBoxAt(QPoint(40, 100));
    // The same list is dropped down in each round, so a round also depends on the one before
    // having given it back.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList calls;
        const QPointer<TOrviPopupView> popup =
            TOrviPopupView::Execute(*FBox, *FList, [&](QWidget *AHosted, QWidget *AOwner) {
                calls << AHosted->objectName() + u'|' + (AOwner == FBox ? "box" : "other");
            });
        // Set after Execute, which works because the callback reads the name when the popup
        // closes.
        FList->setObjectName("list");

        c.Close(*popup);
        // Without a running event loop a deleteLater() is not carried out by itself, so the
        // deletion is asked for by its event type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // One entry exactly: close() also hides the widget, so a popup answering both events
        // separately would call back twice.
        EXPECT_EQ(calls, QStringList{"list|box"});
        EXPECT_EQ(FList->parentWidget(), &FForm);
        EXPECT_TRUE(FList->isHidden());
        EXPECT_FALSE(popup);
    }
}

TEST_F(TOrviPopupViewTest, a_popup_whose_owner_goes_closes_without_calling_back)
{
    PlaceBoxAt(QPoint(40, 100));
    auto form = std::make_unique<QWidget>();
    auto *list = new QListWidget(form.get());
    bool called = false;
    const QPointer<TOrviPopupView> popup =
        TOrviPopupView::Execute({0, 20, 40, 120}, *list, [&](QWidget *, QWidget *) { called = true; });
    const QPointer<QListWidget> hosted = list;

    // The list sits in the popup while its form is destroyed. There is nothing to give it back to,
    // so the callback stays silent and the list goes too.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(called);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(hosted);
}
