/*
 * Saves window arrangements to JSON, reads them back and compares the two. SaveToJson writes one
 * spaceList entry per window in the order the windows are passed, so tests reach an entry by its
 * index. ReadFromJson finds the views by name in Forms and puts them back into the panels of Main
 * or into hosts it makes. Round trip tests therefore take the arrangement apart between saving and
 * reading; otherwise a read that did nothing would still compare equal.
 */
#include "OrviSpaceLayoutPersistent.h"

#include "DockLayoutTestKit.h"
#include "Exception.h"
#include "OrviDockClient.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "PageContainer.h"

#include <gtest/gtest.h>

namespace {

using docktest::Json;

// Looks at direct children only; each successful cast adds one to the count.
int TabHostCount(const QWidget *AForm)
{
    int count = 0;
    for (QObject *child : AForm->children())
        count += dynamic_cast<TOrviDockTabHostForm *>(child) != nullptr;
    return count;
}

class SpaceLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name is what ties the form to its entry: the layout texts below use layoutForm for
        // the space that holds the edge panels.
        Main->setObjectName(QStringLiteral("layoutForm"));
        Main->resize(600, 300);
        for (const char *name : {"sheet1", "sheet2", "sheet3", "sheet4", "sheet5", "sheet6"})
            Forms.Add<docktest::TAlignedView>(QString::fromLatin1(name))->setWindowTitle(QString::fromLatin1(name));
    }

    // sheet1 over sheet2 in the left panel, sheet3 to sheet5 on a tab host,
    // sheet6 floating.
    plat::JsonPtr Arrange()
    {
        // The limits are end positions along the panel and not sizes: sheet1 runs from 0 to 140
        // and sheet2 from 140 to 300, so sheet2 is 160 high.
        TOrviDockTree &left = Server->FindPanel(QStringLiteral("LeftDockPanel"))->DockManager();
        left.LoadFromJson(&Forms, Json(R"({"orientation":"vert","zoneLimit":300,"children":[)"
                                       R"({"zoneLimit":140,"controlName":"sheet1","isInside":true},)"
                                       R"({"zoneLimit":300,"controlName":"sheet2","isInside":true}]})"));
        Server->FindPanel(QStringLiteral("LeftDockPanel"))->SetDockSiteSize(180);
        auto *host = new TOrviDockTabHostForm(Main);
        Hosts.push_back(host);
        host->setObjectName(QStringLiteral("tabHost1"));
        host->InitPageControl(new TOrviDockTabPageControl);
        for (const char *name : {"sheet3", "sheet4", "sheet5"})
            host->AddTab(View(name));
        // The active page, tab position and tab height are set explicitly so that the saved text
        // has definite values to carry. Index 1 is sheet4, the second tab added.
        host->RealPageContrl()->SetActivePageIndex(1);
        host->RealPageContrl()->SetTabPosition(TOrviTabPosition::Bottom);
        host->RealPageContrl()->SetTabHeight(30);
        host->setGeometry(60, 70, 320, 240);
        host->show();
        View("sheet6")->setGeometry(40, 50, 300, 200);
        // This order fixes the indexes used with Space: 0 is the form, 1 the tab host and 2 the
        // floating sheet6.
        return TOrviSpaceLayoutPersistent().SaveToJson(&Container, {Main, host, View("sheet6")});
    }

    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }
    plat::JsonPtr Space(const plat::JsonPtr &ALayout, int AIndex)
    {
        return ALayout->Get(QStringLiteral("spaceList"))->At(AIndex);
    }
    // Returns the message of a failed read, or an empty string when the read succeeds. Exceptions
    // of other types are not caught and fail the test.
    QString ReadFailure(const plat::JsonPtr &ALayout)
    {
        try {
            TOrviSpaceLayoutPersistent().ReadFromJson(&Container, Main, &Forms, nullptr, ALayout);
        } catch (const Exception &AError) {
            return AError.Message();
        }
        return {};
    }

    TPageContainer Container;
    QWidget Owner;
    // Owner is the Qt parent and deletes Main with itself. Forms and Hosts are declared later, so
    // they are destroyed before Owner.
    QWidget *Main = new QWidget(&Owner);
    TOrviDockServer *Server = new TOrviDockServer(Main);
    docktest::TUnitForms Forms;
    // QPointer turns null when its widget is deleted, so a host that has gone leaves no dangling
    // entry here.
    std::vector<QPointer<QWidget>> Hosts;
};

TEST_F(SpaceLayout, save_read_save_gives_an_equal_layout)
{
    const plat::JsonPtr saved = Arrange();
    // The arrangement is emptied first: the tabs leave their host and the left panel's tree is
    // cleared, so what is found after the read was put there by it.
    for (const QPointer<QWidget> &host : Hosts)
        if (auto *tabs = dynamic_cast<TOrviDockTabHostForm *>(host.data()))
            tabs->UnDockClient();
    Server->FindPanel(QStringLiteral("LeftDockPanel"))->DockManager().Clear();

    TOrviSpaceLayoutPersistent().ReadFromJson(&Container, Main, &Forms, nullptr, saved);
    // The host is reached from a view it holds, because window() climbs from sheet4 to the
    // top-level window around it.
    auto *host = static_cast<TOrviDockTabHostForm *>(View("sheet4")->window());
    const plat::JsonPtr again = TOrviSpaceLayoutPersistent().SaveToJson(&Container, {Main, host, View("sheet6")});

    // Comparing the whole text covers every value that is written, including the bounds and zone
    // limits that have no check of their own.
    EXPECT_EQ(again->AsJson(), saved->AsJson());
    EXPECT_EQ(host->objectName(), QStringLiteral("tabHost1"));
    EXPECT_EQ(host->RealPageContrl()->ActivePageIndex(), 1);
}

TEST_F(SpaceLayout, only_floating_windows_write_their_bounds_and_only_hosts_and_the_form_their_zones)
{
    const plat::JsonPtr saved = Arrange();

    const plat::JsonPtr main = Space(saved, 0);
    const plat::JsonPtr floating = Space(saved, 2);
    for (const char *key : {"left", "top", "width", "height"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(main->Contains(QString::fromLatin1(key)));
        EXPECT_TRUE(floating->Contains(QString::fromLatin1(key)));
    }
    EXPECT_FALSE(floating->Contains(QStringLiteral("zoneList")));
    EXPECT_EQ(floating->GetInteger(QStringLiteral("left")), 40);
    // Only the left panel holds anything, so only that panel is written and the list has one zone.
    EXPECT_EQ(main->Get(QStringLiteral("zoneList"))->Count(), 1);
    EXPECT_EQ(main->Get(QStringLiteral("zoneList"))->At(0)->GetString(QStringLiteral("name")),
              QStringLiteral("LeftDockPanel"));
    EXPECT_EQ(Space(saved, 1)->Get(QStringLiteral("zoneList"))->At(0)->GetString(QStringLiteral("orientation")),
              QStringLiteral("tab"));
}

TEST_F(SpaceLayout, a_conjoined_host_round_trips_under_its_own_name_in_the_style)
{
    TOrviDockStyle style;
    TOrviDockClient client(View("sheet1"));
    client.SetDockStyle(&style);
    std::unique_ptr<TOrviDockConjoinHostForm> made(
        client.CreateConjoinHostAndDockControl(View("sheet1"), View("sheet2"), TOrviDockAlign::Right));
    made->setObjectName(QStringLiteral("conjoin1"));
    // The inner panel gets a name different from its host's, so the zone name conjoin1 checked
    // below can only have come from the host.
    made->ConjoinPanel()->setObjectName(QStringLiteral("panel"));
    made->setGeometry(60, 70, 320, 240);
    made->show();
    const plat::JsonPtr saved = TOrviSpaceLayoutPersistent().SaveToJson(&Container, {Main, made.get()});
    // The views leave the host before it is destroyed, because Qt deletes child widgets together
    // with their parent and the read below needs both views.
    made->UnDockClient();
    made.reset();

    TOrviSpaceLayoutPersistent().ReadFromJson(&Container, Main, &Forms, &style, saved);

    auto *host = dynamic_cast<TOrviDockConjoinHostForm *>(View("sheet2")->window());
    ASSERT_TRUE(host);
    Hosts.push_back(host);
    const plat::JsonPtr zone = Space(saved, 1)->Get(QStringLiteral("zoneList"))->At(0);
    EXPECT_EQ(zone->GetString(QStringLiteral("name")), QStringLiteral("conjoin1"));
    // Docking sheet2 to the right of sheet1 sets them side by side, which is stored as horz.
    EXPECT_EQ(zone->GetString(QStringLiteral("orientation")), QStringLiteral("horz"));
    EXPECT_FALSE(host->isHidden());
    EXPECT_EQ(host->parentWidget(), Main);
    EXPECT_EQ(host->ConjoinPanel()->DockStyle(), &style);
    EXPECT_EQ(host->ConjoinPanel()->DockManager().Controls(), (std::vector<QWidget *>{View("sheet1"), View("sheet2")}));
    EXPECT_EQ(TOrviSpaceLayoutPersistent().SaveToJson(&Container, {Main, host})->AsJson().toStdString(),
              saved->AsJson().toStdString());
}

TEST_F(SpaceLayout, a_form_with_nothing_docked_writes_an_empty_zone_list)
{
    const plat::JsonPtr saved = TOrviSpaceLayoutPersistent().SaveToJson(&Container, {Main});

    // The key is still written, with an empty array, when no panel holds a control.
    EXPECT_EQ(Space(saved, 0)->Get(QStringLiteral("zoneList"))->AsJson(), QStringLiteral("[]"));
}

TEST_F(SpaceLayout, reading_takes_the_defaults)
{
    // The left panel has a height but no width, "nowhere" matches no panel, and the second space
    // has two tab zones without children. None of this may raise an error.
    TOrviSpaceLayoutPersistent().ReadFromJson(
        &Container, Main, &Forms, nullptr,
        Json(R"({"spaceList":[{"name":"layoutForm","zoneList":[{"name":"LeftDockPanel","height":90},)"
             R"({"name":"nowhere"}]},{"name":"two","zoneList":[{"orientation":"tab"},{"orientation":"tab"}]}]})"));

    EXPECT_EQ(Container.GetBgColor(), 0xECCCB1u); // red 177, green 204, blue 236
    // A left panel is sized by its width. That is absent, so the default of 50 applies and the
    // stored height of 90 is not taken.
    EXPECT_EQ(Server->FindPanel(QStringLiteral("LeftDockPanel"))->DockSiteSize(), 50);
    EXPECT_EQ(TabHostCount(Main), 0);
}

TEST_F(SpaceLayout, a_missing_window_fails_the_load_with_its_name_and_closes_the_bracket)
{
    // sheet3 is removed while the layout still refers to it from the top panel, which makes the
    // read fail.
    Forms.Remove(QStringLiteral("sheet3"));
    const plat::JsonPtr layout =
        Json(R"({"spaceList":[{"name":"host","zoneList":[{"orientation":"tab","children":[{"name":"sheet4"}]}]},)"
             R"({"name":"layoutForm","zoneList":[{"name":"TopDockPanel","children":[{"controlName":"sheet3"}]}]}]})");

    EXPECT_EQ(ReadFailure(layout), QStringLiteral("加载布局节点控件[sheet3]时出错"));

    // The loading state must end on the failing path too, or it would still be reported after the
    // exception. No tab host may be left under the form either, although the layout also describes
    // one.
    EXPECT_FALSE(TOrviDockLoadBracket::Loading());
    EXPECT_EQ(TabHostCount(Main), 0);
}

TEST_F(SpaceLayout, renaming_a_floating_window_to_a_taken_name_does_not_fail_the_load)
{
    const plat::JsonPtr layout = Json(R"({"spaceList":[{"name":"sheet6","caption":"浮动","left":1,"top":2,)"
                                      R"("width":300000,"height":40}]})");
    // The pointer is taken before sheet5 gets the same name, since a lookup of sheet6 is ambiguous
    // from then on.
    QWidget *floating = View("sheet6");
    View("sheet5")->setObjectName(QStringLiteral("sheet6"));

    EXPECT_EQ(ReadFailure(layout), QString());

    QWidget *renamed = View("sheet6");
    EXPECT_EQ(renamed->windowTitle(), QStringLiteral("浮动"));
    EXPECT_FALSE(renamed->isHidden());
    // The stored width of 300000 must be cut down to at most 32767.
    EXPECT_LE(renamed->geometry().width(), 32767);
    EXPECT_EQ(floating->objectName(), QStringLiteral("sheet6"));
}

TEST_F(SpaceLayout, fixing_up_positions_reapplies_the_stored_limits_of_the_form_panels)
{
    const plat::JsonPtr saved = Arrange();
    TOrviDockTree &left = Server->FindPanel(QStringLiteral("LeftDockPanel"))->DockManager();
    // This moves the limit away from the stored 140, so finding 140 again shows that
    // FixedupPosition applied the saved value to the existing zones.
    left.SetZoneSize(View("sheet1"), 20);

    TOrviSpaceLayoutPersistent().FixedupPosition(Main, saved);

    EXPECT_EQ(left.TopZone()->ChildZones()[0]->ZoneLimit, 140);
}

} // namespace
