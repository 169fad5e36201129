/*
 * Checks how docking settings, hosts, panels and splitters act on real widgets. A 600 × 400 form
 * carries the server with its panels, and two named windows carry a client apiece. Tests dock
 * through the client's host makers or straight through a panel's tree, then read back parents,
 * zones and pixel geometry. The style and observer given to sheet1's client in SetUp travel on to
 * the hosts it makes, which several tests rely on.
 */
#include "OrviDockClient.h"

#include "DockLayoutTestKit.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>

#include <memory>

namespace {

class DockClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"sheet1", "sheet2"}) {
            QWidget *view = Forms.Add(QString::fromLatin1(name));
            view->setWindowTitle(QString::fromLatin1(name).toUpper());
            view->resize(120, 90);
            new TOrviDockClient(view);
        }
        Server.SetDockStyle(&Style);
        Form.resize(600, 400);
        // Just sheet1's client receives the style and observer, so tests that make a host go
        // through this client and expect to find them there.
        Client("sheet1")->SetDockStyle(&Style);
        Client("sheet1")->InitDockObserver(&Observer);
    }

    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }
    TOrviDockClient *Client(const char *AName) { return TOrviDockClient::Of(View(AName)); }
    TOrviDockPanel &Panel() { return *Server.FindPanel(QStringLiteral("LeftDockPanel")); }

    docktest::TUnitForms Forms;
    QWidget Form;
    TOrviDockServer Server{&Form};
    TOrviDockStyle Style;
    docktest::TObserver Observer;
};

TEST_F(DockClient, a_run_time_observer_switches_floating_and_docking_off)
{
    for (bool runTime : {false, true}) {
        SCOPED_TRACE(runTime);
        // A new client in each round keeps the flags set by one round out of the next.
        TOrviDockClient client(View("sheet2"));
        docktest::TObserver observer;
        observer.RunTime = runTime;

        client.InitDockObserver(&observer);

        EXPECT_EQ(client.CanFloat, !runTime);
        EXPECT_EQ(client.EnableDock, !runTime);
    }
}

TEST_F(DockClient, a_tab_host_takes_both_windows_as_pages_in_the_style_and_with_the_settings)
{
    // 80 and 200 differ from the 120 × 90 of the windows, so finding them on the host's client
    // shows that the settings were copied and not derived from a window's size.
    Client("sheet1")->LRDockWidth = 80;
    Client("sheet1")->TBDockHeight = 200;
    View("sheet1")->move(30, 40);

    std::unique_ptr<TOrviDockTabHostForm> host(
        Client("sheet1")->CreateTabHostAndDockControl(View("sheet1"), View("sheet2")));

    TOrviDockTabPageControl *pages = host->RealPageContrl();
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->PageControl(0), View("sheet1"));
    EXPECT_EQ(pages->PageControl(1), View("sheet2"));
    EXPECT_EQ(host->size(), QSize(120, 90));
    EXPECT_EQ(host->DockClient()->LRDockWidth, 80);
    EXPECT_EQ(host->DockClient()->TBDockHeight, 200);
    EXPECT_EQ(host->DockClient()->DockStyle(), &Style);
    EXPECT_EQ(host->DockObserver(), &Observer);
    // Colours are numbers with red in the lowest byte: 0x8DD5FF is red FF, green D5, blue 8D.
    EXPECT_EQ(pages->HotTrackColor(), 0x8DD5FFu);
    EXPECT_EQ(pages->InactiveTabColor(), 0x808080u);
    EXPECT_TRUE(pages->ActiveFont().Style & ofsBold);
}

TEST_F(DockClient, a_conjoined_host_splits_the_two_windows_on_the_drop_side)
{
    // The first window stays and the second is dropped on it. Top therefore gives a vertical split
    // with sheet2 as child 0, above sheet1, though sheet2 is the later argument.
    std::unique_ptr<TOrviDockConjoinHostForm> host(
        Client("sheet1")->CreateConjoinHostAndDockControl(View("sheet1"), View("sheet2"), TOrviDockAlign::Top));

    const TOrviDockZone *root = host->ConjoinPanel()->DockManager().TopZone();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->ChildZones().size(), 2u);
    EXPECT_EQ(root->Orientation, TOrviDockOrientation::Vert);
    EXPECT_EQ(root->ChildZones()[0]->ChildControl(), View("sheet2"));
    EXPECT_EQ(root->ChildZones()[1]->ChildControl(), View("sheet1"));
    EXPECT_TRUE(host->ConjoinPanel()->isAncestorOf(View("sheet1")));
    EXPECT_EQ(host->ConjoinPanel()->DockClient()->DockStyle(), &Style);
    EXPECT_EQ(host->DockObserver(), &Observer);

    host->UnDockClient();
    EXPECT_TRUE(View("sheet1")->isHidden());
    EXPECT_EQ(View("sheet2")->parentWidget(), nullptr);
    EXPECT_FALSE(host->ConjoinPanel()->DockManager().SaveToJson());
}

TEST_F(DockClient, docking_a_host_into_a_panel_tells_the_observer)
{
    std::unique_ptr<TOrviDockConjoinHostForm> host(
        Client("sheet1")->CreateConjoinHostAndDockControl(View("sheet1"), View("sheet2"), TOrviDockAlign::Left));

    Panel().DockManager().InsertControl(host.get(), TOrviDockAlign::None);

    // The exact comparison also shows that putting sheet1 and sheet2 into the host was not
    // reported to the observer as docking.
    EXPECT_EQ(Observer.Docked, (std::vector<QWidget *>{host.get()}));
    EXPECT_FALSE(host->isWindow());
    // Detaches the host from the panel before the unique_ptr deletes it at the end of the test.
    host->setParent(nullptr);
}

TEST_F(DockClient, floating_takes_a_window_out_of_its_panel_unless_it_may_not_float)
{
    Panel().DockManager().InsertControl(View("sheet1"), TOrviDockAlign::None);
    Panel().DockManager().InsertControl(View("sheet2"), TOrviDockAlign::Right);
    Client("sheet2")->CanFloat = false;

    // CanFloat is false for sheet2, so this miss must leave it docked, while the same call for
    // sheet1 takes it out.
    Style.DropMissed(View("sheet2"), QPoint(10, 20));
    Style.DropMissed(View("sheet1"), QPoint(200, 210));

    EXPECT_TRUE(View("sheet1")->isWindow());
    EXPECT_FALSE(View("sheet1")->isHidden());
    EXPECT_EQ(View("sheet1")->geometry().topLeft(), QPoint(200, 210));
    EXPECT_FALSE(Panel().DockManager().FindControlZone(View("sheet1")));
    EXPECT_TRUE(Panel().isAncestorOf(View("sheet2")));
}

TEST_F(DockClient, the_server_gives_edge_panels_their_size_while_they_hold_windows_and_the_client_panel_the_rest)
{
    // Sizes are set while the panels are empty and hidden. They take up no room until a window
    // arrives, so the client panel first fills the whole form.
    Server.FindPanel(QStringLiteral("TopDockPanel"))->SetDockSiteSize(80);
    Panel().SetDockSiteSize(150);
    Form.show();
    TOrviDockPanel &custom = *Server.FindPanel(QStringLiteral("CustomDockPanel"));
    EXPECT_TRUE(Panel().isHidden());
    EXPECT_EQ(custom.geometry(), QRect(0, 0, 600, 400));

    Panel().DockManager().InsertControl(View("sheet1"), TOrviDockAlign::None);
    Server.FindPanel(QStringLiteral("TopDockPanel"))->DockManager().InsertControl(View("sheet2"), TOrviDockAlign::None);

    // Each shown edge panel has its splitter of 3 pixels on its inner side.
    EXPECT_EQ(Server.FindPanel(QStringLiteral("TopDockPanel"))->geometry(), QRect(0, 0, 600, 80));
    // Top takes 80 and its splitter 3, so the next row starts at 83 and is 400 - 83 = 317 high.
    // The left panel's 150 and its splitter put the client panel at x = 153 with 600 - 153 = 447
    // left.
    EXPECT_EQ(Panel().geometry(), QRect(0, 83, 150, 317));
    EXPECT_EQ(custom.geometry(), QRect(153, 83, 447, 317));
    EXPECT_EQ(Server.Splitters()[2]->geometry(), QRect(0, 80, 600, 3));
    EXPECT_EQ(Server.Splitters()[0]->geometry(), QRect(150, 83, 3, 317));
    EXPECT_TRUE(Server.FindPanel(QStringLiteral("RightDockPanel"))->isHidden());
    EXPECT_TRUE(Server.Splitters()[1]->isHidden());

    Panel().RemoveDockClient(View("sheet1"));
    EXPECT_TRUE(Panel().isHidden());
    EXPECT_TRUE(Server.Splitters()[0]->isHidden());
    EXPECT_EQ(custom.geometry(), QRect(0, 83, 600, 317));
}

TEST_F(DockClient, dragging_an_edge_splitter_resizes_its_panel_down_to_its_least_size)
{
    TOrviDockPanel &right = *Server.FindPanel(QStringLiteral("RightDockPanel"));
    right.SetDockSiteSize(150);
    Form.show();
    right.DockManager().InsertControl(View("sheet1"), TOrviDockAlign::None);
    TOrviDockSplitter &splitter = *Server.Splitters()[1];
    const QPoint grip = splitter.mapToGlobal(splitter.rect().center());
    // The local point is worked out again for each event, since the splitter moves during the drag
    // while the test steers by global points.
    const auto mouse = [&](QEvent::Type AType, const QPoint &AGlobal) {
        QMouseEvent event(AType, QPointF(splitter.mapFromGlobal(AGlobal)), QPointF(AGlobal), Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&splitter, &event);
    };

    mouse(QEvent::MouseButtonPress, grip);
    mouse(QEvent::MouseMove, grip - QPoint(50, 0));
    // The panel started 150 wide at x = 450, so 50 to the left makes it 200 wide at x = 400, with
    // the splitter just outside it.
    EXPECT_EQ(right.geometry(), QRect(400, 0, 200, 400));
    EXPECT_EQ(splitter.geometry(), QRect(397, 0, 3, 400));
    // Going 140 to the right of the grip asks for 150 - 140 = 10, below the least size, so the
    // panel stops at MinPanelSize.
    mouse(QEvent::MouseMove, grip + QPoint(140, 0));
    mouse(QEvent::MouseButtonRelease, grip + QPoint(140, 0));
    // After the release a move must change nothing, even though this event still reports the left
    // button as held.
    mouse(QEvent::MouseMove, grip);

    EXPECT_EQ(right.DockSiteSize(), TOrviDockSplitter::MinPanelSize);
    // 600 - 567 leaves 33: the 3 pixel splitter and a least panel size of 30.
    EXPECT_EQ(Server.FindPanel(QStringLiteral("CustomDockPanel"))->geometry(), QRect(0, 0, 567, 400));
}

TEST_F(DockClient, a_splitter_of_no_size_is_hidden_and_takes_no_room)
{
    Panel().SetDockSiteSize(150);
    Form.show();
    Panel().DockManager().InsertControl(View("sheet1"), TOrviDockAlign::None);

    Server.Splitters()[0]->SetSize(0);

    EXPECT_TRUE(Server.Splitters()[0]->isHidden());
    EXPECT_EQ(Server.FindPanel(QStringLiteral("CustomDockPanel"))->geometry(), QRect(150, 0, 450, 400));
}

TEST_F(DockClient, hiding_the_window_fires_the_hide_event)
{
    int hidden = 0;
    Client("sheet1")->OnFormHide = [&hidden] { ++hidden; };
    // Qt sends a hide event just to a widget that was visible, so the window has to be shown
    // first.
    View("sheet1")->show();

    View("sheet1")->hide();

    EXPECT_EQ(hidden, 1);
}

} // namespace
