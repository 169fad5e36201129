/*
 * Tests the tree of zones that describes how windows share a dock site, from its JSON form to the
 * splitters that show it. The first fixture uses a tree on a bare widget and covers loading,
 * saving, failure, sizes and removal. The second one works on the tree of a server's panel, where
 * loading can also create tab hosts and realign windows into nested splitters. Zone limits are end
 * positions along the split and not widths, and much of the arithmetic in the tests rests on that.
 */
#include "OrviDockTree.h"

#include "DockLayoutTestKit.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

namespace {

using docktest::Json;

// A left panel split vertically between sheet1 (aligned) and sheet2.
const char *const SplitTree =
    R"({"topXYLimt":4,"orientation":"vert","zoneLimit":200,"visible":true,"visibleSize":0,)"
    R"("controlVisible":false,"isInside":true,"children":[)"
    R"({"zoneLimit":120,"visible":true,"visibleSize":120,"controlVisible":true,"isInside":true,)"
    R"("controlName":"sheet1","bgColor":255},)"
    R"({"zoneLimit":300,"visible":true,"visibleSize":180,"controlVisible":true,"isInside":true,)"
    R"("controlName":"sheet2"}]})";

// Holds a tree on a plain widget without a server. Windows are looked up by name in Forms, so a
// layout can dock just those registered in SetUp.
class DockTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // sheet1 is of the kind that carries alignment data, which is why its saved node has a
        // bgColor while the one for sheet2 has none.
        Forms.Add<docktest::TAlignedView>(QStringLiteral("sheet1"));
        Forms.Add(QStringLiteral("sheet2"));
        Forms.Add(QStringLiteral("sheet3"));
    }

    // Returns the message of a failed load, or an empty string when the load succeeds. Other
    // exception types pass through and fail the test.
    QString LoadFailure(const plat::JsonPtr &AJo)
    {
        try {
            Tree.LoadFromJson(&Forms, AJo);
        } catch (const Exception &AError) {
            return AError.Message();
        }
        return {};
    }

    // Three views side by side, ending at 100, 200 and 300.
    void LoadThree()
    {
        Tree.LoadFromJson(&Forms, Json(R"({"orientation":"horz","zoneLimit":300,"children":[)"
                                       R"({"zoneLimit":100,"controlName":"sheet1","isInside":true},)"
                                       R"({"zoneLimit":200,"controlName":"sheet2","isInside":true},)"
                                       R"({"zoneLimit":300,"controlName":"sheet3","isInside":true}]})"));
    }
    // Reads the end positions of the root's children in order. A layout must be loaded first, as
    // the root is used without a null check.
    std::vector<int> Limits() const
    {
        std::vector<int> limits;
        for (const auto &child : Tree.TopZone()->ChildZones())
            limits.push_back(child->ZoneLimit);
        return limits;
    }
    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }

    QWidget Site;
    docktest::TUnitForms Forms;
    TOrviDockTree Tree{&Site};
};

TEST_F(DockTree, save_read_save_gives_an_equal_tree_and_docks_the_views_into_the_site)
{
    // The zones end at 120 and 300, so their visible sizes are 120 and 300 - 120 = 180. The
    // literal lists the keys in the order they are saved, which lets the texts be compared
    // directly.
    Tree.LoadFromJson(&Forms, Json(SplitTree));
    const QString saved = Tree.SaveToJson()->AsJson();
    TOrviDockTree again(&Site);
    // The second tree sits on the same site and takes over the same windows, so the first tree's
    // text was stored beforehand.
    again.LoadFromJson(&Forms, Tree.SaveToJson());

    EXPECT_EQ(saved, Json(SplitTree)->AsJson());
    EXPECT_EQ(again.SaveToJson()->AsJson(), saved);
    EXPECT_TRUE(Site.isAncestorOf(View("sheet1")));
    EXPECT_EQ(static_cast<docktest::TAlignedView *>(View("sheet1"))->BgColor, 255u);
    EXPECT_EQ(Tree.GetOrientation(), TOrviDockOrientation::Vert);
}

TEST_F(DockTree, only_the_keys_spelt_as_stored_are_read)
{
    // The unknown key topXYLimit is passed over and the value stays 0, whereas the value HORZ is
    // accepted in capitals. Key spelling is strict and orientation names are not.
    Tree.LoadFromJson(&Forms, Json(R"({"topXYLimit":9,"orientation":"HORZ","children":[{"controlName":"sheet1"}]})"));
    EXPECT_EQ(Tree.TopXYLimit(), 0);
    EXPECT_EQ(Tree.GetOrientation(), TOrviDockOrientation::Horz);

    Tree.LoadFromJson(&Forms, Json(R"({"topXYLimt":9,"children":[{"controlName":"sheet1"}]})"));
    EXPECT_EQ(Tree.TopXYLimit(), 9);
    // Saving has to use the same spelling as reading, or a stored layout would lose this value on
    // its next load.
    EXPECT_TRUE(Tree.SaveToJson()->Contains(QStringLiteral("topXYLimt")));
}

TEST_F(DockTree, a_tree_without_children_saves_nothing)
{
    EXPECT_FALSE(Tree.SaveToJson());

    // A root with an orientation and a limit but no children still counts as empty, so saving
    // gives null as it did before the load.
    Tree.LoadFromJson(&Forms, Json(R"({"orientation":"vert","zoneLimit":5})"));

    EXPECT_FALSE(Tree.SaveToJson());
}

TEST_F(DockTree, a_node_naming_a_missing_window_fails_and_leaves_the_tree_empty)
{
    Forms.Remove(QStringLiteral("sheet3"));
    // sheet1 loads before sheet3 fails, so this also covers a tree that is already partly built.
    const plat::JsonPtr jo = Json(R"({"children":[{"controlName":"sheet1"},{"controlName":"sheet3"}]})");

    EXPECT_EQ(LoadFailure(jo), QStringLiteral("加载布局节点控件[sheet3]时出错"));

    // A failed load must drop the zones built so far, leave the updating state and switch painting
    // of the site back on. Otherwise the site would stay frozen after the error.
    EXPECT_FALSE(Tree.TopZone());
    EXPECT_FALSE(Tree.Updating());
    EXPECT_TRUE(Site.updatesEnabled());
}

TEST_F(DockTree, nesting_deeper_than_64_levels_fails_and_sizes_are_clamped)
{
    // Wraps one window node in ADepth parents. With 64 the window sits 64 levels below the root
    // and still loads; one more parent makes the load fail.
    const auto nested = [](int ADepth) {
        plat::JsonPtr jo = Json(R"({"controlName":"sheet1","zoneLimit":99999})");
        for (int i = 0; i < ADepth; ++i) {
            plat::JsonPtr parent = Json(R"({"zoneLimit":-99999})");
            plat::JsonPtr children = plat::TJsonNode::Array();
            children->Append(jo);
            parent->Set(QStringLiteral("children"), children);
            jo = parent;
        }
        return jo;
    };

    EXPECT_EQ(LoadFailure(nested(64)), QString());
    // The root's -99999 is clamped to -32767.
    EXPECT_EQ(Tree.TopZone()->ZoneLimit, -32767);
    EXPECT_FALSE(LoadFailure(nested(65)).isEmpty());
    // The earlier load had filled the tree, so the failed one must clear that content too.
    EXPECT_FALSE(Tree.TopZone());
}

TEST_F(DockTree, update_position_with_fewer_children_changes_only_the_matched_nodes)
{
    LoadThree();

    // Children are matched by position: the first two limits change to 50 and 150, and the third
    // zone, with no partner in the JSON, keeps 300.
    Tree.UpdatePosition(Json(R"({"topXYLimt":3,"zoneLimit":310,"children":[{"zoneLimit":50},{"zoneLimit":150}]})"));

    EXPECT_EQ(Tree.TopXYLimit(), 3);
    EXPECT_EQ(Tree.TopZone()->ZoneLimit, 310);
    EXPECT_EQ(Limits(), (std::vector<int>{50, 150, 300}));
}

TEST_F(DockTree, set_zone_size_moves_the_following_siblings_but_the_last)
{
    LoadThree();

    // sheet3 starts where sheet2 ends, at 200, so a size of 40 puts its own limit at 240. It is
    // the last zone, and nothing follows it.
    Tree.SetZoneSize(View("sheet3"), 40);
    EXPECT_EQ(Limits(), (std::vector<int>{100, 200, 240}));
    EXPECT_EQ(Tree.FindControlZone(View("sheet3"))->VisibleSize, 40);

    LoadThree();
    // Shrinking sheet1 from 100 to 60 moves sheet2's end by the same 40, from 200 to 160. The last
    // zone keeps its end at 300 and so grows from 100 to 140.
    Tree.SetZoneSize(View("sheet1"), 60);
    EXPECT_EQ(Limits(), (std::vector<int>{60, 160, 300}));

    // The site itself is not a docked window, so no zone is found and the limits stay as they are.
    Tree.SetZoneSize(&Site, 10);
    EXPECT_EQ(Limits(), (std::vector<int>{60, 160, 300}));
}

TEST_F(DockTree, removing_a_window_drops_its_node_and_keeps_it_shown)
{
    LoadThree();

    Tree.RemoveControlZone(View("sheet2"));

    // The neighbours keep their limits, so the space from 100 to 300 now belongs to sheet3.
    EXPECT_EQ(Limits(), (std::vector<int>{100, 300}));
    EXPECT_FALSE(Tree.FindControlZone(View("sheet2")));
    EXPECT_FALSE(View("sheet2")->isHidden());
}


// Stands in for a structure view and writes down the calls of the walk as text. Its node pointers
// are plain numbers in disguise and must not be dereferenced; the walk just hands them back as
// parents.
class TRecordingLoader : public IOrviDockStructLoader
{
public:
    TOrviDockStructNode *AddControlNode(TOrviDockStructNode *AParent, QWidget *AControl,
                                        TOrviDockOrientation AOrientation) override
    {
        // The orientation's number follows the name directly, so "sheet10" means sheet1 with
        // orientation 0.
        return Add(AParent, AControl->objectName() + QString::number(int(AOrientation)));
    }
    TOrviDockStructNode *AddSplitNode(TOrviDockStructNode *AParent, TOrviDockOrientation AOrientation) override
    {
        return Add(AParent, QStringLiteral("split") + QString::number(int(AOrientation)));
    }
    QStringList Lines;

private:
    // Nodes are numbered from 1 in the order they were added.
    TOrviDockStructNode *Add(TOrviDockStructNode *AParent, const QString &AText)
    {
        Lines << QString::number(reinterpret_cast<quintptr>(AParent)) + QStringLiteral(">") + AText;
        // The line was appended just before, so the list size is the number of the new node.
        // Children added under it later show that number before the ">".
        return reinterpret_cast<TOrviDockStructNode *>(quintptr(Lines.size()));
    }
};

TEST_F(DockTree, the_structure_walk_mirrors_splits_and_windows_under_the_sender)
{
    Tree.LoadFromJson(&Forms, Json(R"({"orientation":"horz","children":[{"controlName":"sheet1"},)"
                                   R"({"orientation":"vert","children":[{"controlName":"sheet2"},)"
                                   R"({"controlName":"sheet3"}]}]})"));
    TRecordingLoader loader;

    Tree.GetStruct(reinterpret_cast<TOrviDockStructNode *>(quintptr(100)), &loader);

    // The root split gets no line of its own: its children hang directly under the sender, 100.
    // The vertical split is the second node added, so sheet2 and sheet3 appear under 2.
    EXPECT_EQ(loader.Lines, (QStringList{u"100>sheet10"_qs, u"100>split2"_qs, u"2>sheet20"_qs, u"2>sheet30"_qs}));
}

// sheet1 beside a tab host of sheet2 and sheet3 (active 1, tabs at the bottom).
const char *const TabNodeTree =
    R"({"topXYLimt":0,"orientation":"horz","zoneLimit":0,"visible":true,"visibleSize":0,)"
    R"("controlVisible":false,"isInside":true,"children":[)"
    R"({"zoneLimit":100,"visible":true,"visibleSize":100,"controlVisible":true,"isInside":true,)"
    R"("controlName":"sheet1","bgColor":0},)"
    R"({"zoneLimit":300,"visible":true,"visibleSize":200,"controlVisible":true,"isInside":true,)"
    R"("name":"tabHost","caption":"明细","borderWidth":1,"bgColor":"#808080","padding":["0px","3px","0px","0px"],)"
    R"("tabPosition":"bottom","acitveIndex":1,"orientation":"tab","tabHeight":28,)"
    R"("activeTab":{"color":"#F0F0F0","font":{"charset":1,"color":"#000000","name":"","orientation":0,)"
    R"("pitch":"fpDefault","height":12,"style":["fsBold"]}},)"
    R"("hotTrack":{"color":"#FFD58D","font":{"charset":1,"color":"#000000","name":"","orientation":0,)"
    R"("pitch":"fpDefault","height":12}},)"
    R"("inactiveTab":{"font":{"charset":1,"color":"#000000","name":"","orientation":0,"pitch":"fpDefault","height":12}},)"
    R"("children":[{"name":"sheet2","controlName":"sheet2"},{"name":"sheet3","controlName":"sheet3"}]}]})";

// Adds a form with a server, so the tests use the left panel's tree in place of the inherited one.
// Just here can a tab node get a real host and zones become splitters.
class DockTreeOnPanel : public DockTree
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it has to be called by hand to register the
        // three windows.
        DockTree::SetUp();
        Forms.Observer = &Observer;
        Server.SetDockStyle(&Style);
        // The panel's size of 300 and the form's height of 200 give the 300 × 200 area whose
        // halves the insertion test expects.
        Form.resize(600, 200);
        Panel().SetDockSiteSize(300);
    }
    TOrviDockPanel &Panel() { return *Server.FindPanel(QStringLiteral("LeftDockPanel")); }
    // The load creates the tab host itself and returns no pointer, so it is searched for among the
    // widgets of the application. A host that waits for deferred deletion is still found.
    TOrviDockTabHostForm *TabHost() const
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(widget))
                return host;
        return nullptr;
    }

    QWidget Form;
    TOrviDockServer Server{&Form};
    TOrviDockStyle Style;
    docktest::TObserver Observer;
};

TEST_F(DockTreeOnPanel, a_tab_node_docks_a_new_tab_host_whose_pages_stay_tab_children)
{
    Panel().DockManager().LoadFromJson(&Forms, Json(TabNodeTree));
    TOrviDockTabHostForm *host = TabHost();
    ASSERT_TRUE(host);

    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(Panel().DockManager().SaveToJson()->AsJson().toStdString(), Json(TabNodeTree)->AsJson().toStdString());
    EXPECT_TRUE(Panel().isAncestorOf(host));
    EXPECT_EQ(host->RealPageContrl()->PageCount(), 2);
    EXPECT_EQ(host->RealPageContrl()->ActivePageIndex(), 1);
    EXPECT_EQ(host->windowTitle(), u"明细"_qs);
    // The pages belong to the tab host's page control and are not zones, although they are saved
    // under the same children key as zones are.
    EXPECT_EQ(Panel().DockManager().TopZone()->ChildZones()[1]->ChildZones().size(), 0u);
    // The host is reported as docked, but neither sheet1 nor the two pages are.
    EXPECT_EQ(Observer.Docked, (std::vector<QWidget *>{host}));
}

TEST_F(DockTreeOnPanel, the_structure_walk_lists_a_tab_hosts_pages_under_it)
{
    Panel().DockManager().LoadFromJson(&Forms, Json(TabNodeTree));
    TRecordingLoader loader;

    Panel().DockManager().GetStruct(reinterpret_cast<TOrviDockStructNode *>(quintptr(100)), &loader);

    // The host is the second node, recorded as a window named tabHost with orientation 0. Its
    // pages come next with 2 as their parent, though the tree has no zones for them.
    EXPECT_EQ(loader.Lines, (QStringList{u"100>sheet10"_qs, u"100>tabHost0"_qs, u"2>sheet20"_qs, u"2>sheet30"_qs}));
}

TEST_F(DockTreeOnPanel, a_failed_load_frees_the_tab_hosts_it_made)
{
    // The tab node comes first and is built in full before the unknown window makes the load fail,
    // so there is a host to clean up.
    const plat::JsonPtr tree = Json(R"({"orientation":"horz","children":[{"orientation":"tab","name":"tabHost",)"
                                    R"("children":[{"name":"sheet2"}]},{"controlName":"gone","isInside":true}]})");

    EXPECT_THROW(Panel().DockManager().LoadFromJson(&Forms, tree), Exception);

    // No event loop runs in the test, so objects waiting for deferred deletion are deleted here.
    // Without this call the host could still turn up in the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TabHost());
    EXPECT_FALSE(Panel().DockManager().TopZone());
}

TEST_F(DockTreeOnPanel, the_tree_is_shown_as_nested_splitters_sized_by_the_limits)
{
    Panel().DockManager().LoadFromJson(
        &Forms, Json(R"({"orientation":"horz","children":[{"zoneLimit":100,"controlName":"sheet1","isInside":true,)"
                     R"("visible":true},{"zoneLimit":300,"orientation":"vert","visible":true,"children":[)"
                     R"({"zoneLimit":50,"controlName":"sheet2","isInside":true,"visible":true},)"
                     R"({"zoneLimit":200,"controlName":"sheet3","isInside":true,"visible":true}]}]})"));

    // The cast gives null if the window's parent is not a splitter, which the ASSERT below catches
    // before the pointers are used.
    auto *outer = qobject_cast<QSplitter *>(View("sheet1")->parentWidget());
    auto *inner = qobject_cast<QSplitter *>(View("sheet2")->parentWidget());
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->orientation(), Qt::Horizontal);
    EXPECT_EQ(inner->orientation(), Qt::Vertical);
    EXPECT_EQ(inner->parentWidget(), outer);
    EXPECT_EQ(View("sheet3")->parentWidget(), inner);
    EXPECT_EQ(outer->parentWidget(), &Panel());
    EXPECT_EQ(Panel().DockManager().ZoneSplitter(Panel().DockManager().TopZone()), outer);
}

TEST_F(DockTreeOnPanel, moving_a_splitter_writes_the_new_limits_back)
{
    Panel().DockManager().LoadFromJson(&Forms, Json(R"({"orientation":"horz","children":[)"
                                                    R"({"zoneLimit":100,"controlName":"sheet1","isInside":true,"visible":true},)"
                                                    R"({"zoneLimit":300,"controlName":"sheet2","isInside":true,"visible":true}]})"));
    // The splitter needs real sizes before its handle can be dragged, and it gets them when the
    // form is shown.
    Form.show();
    QSplitter *splitter = Panel().DockManager().ZoneSplitter(Panel().DockManager().TopZone());
    ASSERT_TRUE(splitter);
    // handle(1) lies between the first and second window. Qt keeps handle(0) hidden, as there is
    // nothing to its left.
    QWidget *handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const auto send = [handle](QEvent::Type AType, const QPoint &APos, Qt::MouseButtons AButtons) {
        QMouseEvent event(AType, QPointF(APos), QPointF(handle->mapToGlobal(APos)), Qt::LeftButton, AButtons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };

    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(40, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::NoButton);

    const auto &zones = Panel().DockManager().TopZone()->ChildZones();
    // The first zone starts at 0, so its limit and its visible size both equal the first width of
    // the splitter.
    EXPECT_EQ(zones[0]->ZoneLimit, splitter->sizes()[0]);
    EXPECT_EQ(zones[0]->VisibleSize, splitter->sizes()[0]);
    // A drag of 40 from a limit of 100 should end near 140. The looser bound leaves room for the
    // width of the handle and the splitter's own rounding.
    EXPECT_GT(zones[0]->ZoneLimit, 120);
}

TEST_F(DockTreeOnPanel, realigning_waits_for_the_last_load_bracket)
{
    {
        // While a bracket is open the layout is read but no splitters are built. Closing the inner
        // one changes nothing because the outer one is still open, so sheet1 sits directly on the
        // panel until the outer scope ends.
        TOrviDockLoadBracket outer;
        {
            TOrviDockLoadBracket inner;
            Panel().DockManager().LoadFromJson(&Forms, Json(SplitTree));
        }
        EXPECT_EQ(View("sheet1")->parentWidget(), &Panel());
    }

    EXPECT_TRUE(qobject_cast<QSplitter *>(View("sheet1")->parentWidget()));
}

TEST_F(DockTreeOnPanel, inserting_windows_turns_the_root_and_splits_the_window_dropped_on)
{
    TOrviDockTree &tree = Panel().DockManager();

    tree.InsertControl(View("sheet1"), TOrviDockAlign::None);
    // With no target window given, Left applies to the root, which turns horizontal and puts
    // sheet2 before sheet1.
    tree.InsertControl(View("sheet2"), TOrviDockAlign::Left);
    // Naming sheet1 as the target splits its zone alone: a new vertical zone takes its place and
    // holds sheet1 above sheet3.
    tree.InsertControl(View("sheet3"), TOrviDockAlign::Bottom, View("sheet1"));

    // sheet2 | (sheet1 over sheet3), limits spread over the 300 × 200 panel.
    const TOrviDockZone *root = tree.TopZone();
    ASSERT_EQ(root->ChildZones().size(), 2u);
    EXPECT_EQ(root->Orientation, TOrviDockOrientation::Horz);
    EXPECT_EQ(root->ChildZones()[0]->ChildControl(), View("sheet2"));
    // Limits follow the direction of the split they belong to. The root halves the width, 300 / 2
    // = 150, while the inner split halves the height and ends at 100 and 200.
    EXPECT_EQ(root->ChildZones()[0]->ZoneLimit, 150);
    const TOrviDockZone *split = root->ChildZones()[1].get();
    EXPECT_EQ(split->Orientation, TOrviDockOrientation::Vert);
    ASSERT_EQ(split->ChildZones().size(), 2u);
    EXPECT_EQ(split->ChildZones()[0]->ChildControl(), View("sheet1"));
    EXPECT_EQ(split->ChildZones()[1]->ChildControl(), View("sheet3"));
    EXPECT_EQ(split->ChildZones()[0]->ZoneLimit, 100);
    EXPECT_EQ(split->ChildZones()[1]->ZoneLimit, 200);
}

} // namespace
