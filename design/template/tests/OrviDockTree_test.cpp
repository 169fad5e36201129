/*
 * Loads dock trees from JSON into a site widget and checks the zones, the docked views and the
 * JSON saved back. A node names its view by "controlName", which the tree looks up in the
 * fixture's Forms, so the views have to be added before a load. The position tests read ZoneLimit,
 * the coordinate where a zone ends within its parent, and not a width. The last test walks a
 * loaded tree through a recording loader and compares the lines it noted.
 */
#include "OrviDockTree.h"

#include "DockLayoutTestKit.h"
#include "Exception.h"

#include <gtest/gtest.h>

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

class DockTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Just sheet1 is of the kind that keeps "bgColor", so a saved tree carries that key for it
        // and not for the plain widgets.
        Forms.Add<docktest::TAlignedView>(QStringLiteral("sheet1"));
        Forms.Add(QStringLiteral("sheet2"));
        Forms.Add(QStringLiteral("sheet3"));
    }

    // Gives the message of a failed load, or an empty text when the load succeeded.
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
    std::vector<int> Limits() const
    {
        std::vector<int> limits;
        for (const auto &child : Tree.TopZone()->ChildZones())
            limits.push_back(child->ZoneLimit);
        return limits;
    }
    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }

    // The order matters on destruction: Tree goes first, then Forms deletes the views that still
    // live, which also takes them out of Site, and Site goes last.
    QWidget Site;
    docktest::TUnitForms Forms;
    TOrviDockTree Tree{&Site};
};

TEST_F(DockTree, save_read_save_gives_an_equal_tree_and_docks_the_views_into_the_site)
{
    Tree.LoadFromJson(&Forms, Json(SplitTree));
    const QString saved = Tree.SaveToJson()->AsJson();
    TOrviDockTree again(&Site);
    again.LoadFromJson(&Forms, Tree.SaveToJson());

    // The expected text is parsed and written again as well, so line breaks or spacing in the
    // literal cannot make the two differ.
    EXPECT_EQ(saved, Json(SplitTree)->AsJson());
    EXPECT_EQ(again.SaveToJson()->AsJson(), saved);
    EXPECT_EQ(View("sheet1")->parentWidget(), &Site);
    EXPECT_EQ(static_cast<docktest::TAlignedView *>(View("sheet1"))->BgColor, 255u);
    EXPECT_EQ(Tree.GetOrientation(), TOrviDockOrientation::Vert);
}

TEST_F(DockTree, only_the_keys_spelt_as_stored_are_read)
{
    // The key is matched exactly, so "topXYLimit" is passed over and the limit stays 0, while the
    // value "HORZ" is accepted in capitals.
    Tree.LoadFromJson(&Forms, Json(R"({"topXYLimit":9,"orientation":"HORZ","children":[{"controlName":"sheet1"}]})"));
    EXPECT_EQ(Tree.TopXYLimit(), 0);
    EXPECT_EQ(Tree.GetOrientation(), TOrviDockOrientation::Horz);

    Tree.LoadFromJson(&Forms, Json(R"({"topXYLimt":9,"children":[{"controlName":"sheet1"}]})"));
    EXPECT_EQ(Tree.TopXYLimit(), 9);
    // Saving uses the same spelling "topXYLimt" as reading; changing it on one side would lose the
    // limit between save and load.
    EXPECT_TRUE(Tree.SaveToJson()->Contains(QStringLiteral("topXYLimt")));
}

TEST_F(DockTree, a_tree_without_children_saves_nothing)
{
    EXPECT_FALSE(Tree.SaveToJson());

    // A top node with an orientation and a limit but no children still counts as empty, and
    // SaveToJson gives a null pointer as it does for a new tree.
    Tree.LoadFromJson(&Forms, Json(R"({"orientation":"vert","zoneLimit":5})"));

    EXPECT_FALSE(Tree.SaveToJson());
}

TEST_F(DockTree, a_node_naming_a_missing_window_fails_and_leaves_the_tree_empty)
{
    Forms.Remove(QStringLiteral("sheet3"));
    // sheet1 is found before sheet3 fails, so the load breaks off midway. The half-built zones
    // have to be dropped, and the update lock on the tree and on the site released, or the site
    // would stay frozen.
    const plat::JsonPtr jo = Json(R"({"children":[{"controlName":"sheet1"},{"controlName":"sheet3"}]})");

    EXPECT_EQ(LoadFailure(jo), QStringLiteral("加载布局节点控件[sheet3]时出错"));

    EXPECT_FALSE(Tree.TopZone());
    EXPECT_FALSE(Tree.Updating());
    EXPECT_TRUE(Site.updatesEnabled());
}

TEST_F(DockTree, nesting_deeper_than_64_levels_fails_and_sizes_are_clamped)
{
    // Wraps one leaf in ADepth parents, so nested(64) puts the leaf 64 levels below the top node
    // and is accepted, while nested(65) is one too deep.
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
    // The outermost parent asked for -99999 and is held at the lower bound.
    EXPECT_EQ(Tree.TopZone()->ZoneLimit, -32767);
    EXPECT_FALSE(LoadFailure(nested(65)).isEmpty());
    // The failed load also removes the tree that the load before it had built.
    EXPECT_FALSE(Tree.TopZone());
}

TEST_F(DockTree, update_position_with_fewer_children_changes_only_the_matched_nodes)
{
    LoadThree();

    Tree.UpdatePosition(Json(R"({"topXYLimt":3,"zoneLimit":310,"children":[{"zoneLimit":50},{"zoneLimit":150}]})"));

    EXPECT_EQ(Tree.TopXYLimit(), 3);
    EXPECT_EQ(Tree.TopZone()->ZoneLimit, 310);
    // Nodes are matched by their place: the first two take 50 and 150, and the third has no
    // counterpart and keeps 300, even though the top zone grew to 310.
    EXPECT_EQ(Limits(), (std::vector<int>{50, 150, 300}));
}

TEST_F(DockTree, set_zone_size_moves_the_following_siblings_but_the_last)
{
    LoadThree();

    Tree.SetZoneSize(View("sheet3"), 40);
    // sheet3 starts where sheet2 ends, at 200, so a size of 40 puts its end at 240.
    EXPECT_EQ(Limits(), (std::vector<int>{100, 200, 240}));
    EXPECT_EQ(Tree.FindControlZone(View("sheet3"))->VisibleSize, 40);

    LoadThree();
    Tree.SetZoneSize(View("sheet1"), 60);
    // sheet1 shrinks from 100 to 60, and sheet2 moves by the same 40, from 200 to 160. The last
    // zone keeps its end at 300 and so takes up the freed space, growing from 100 to 140.
    EXPECT_EQ(Limits(), (std::vector<int>{60, 160, 300}));

    // The site is no docked view and has no zone, so the call changes nothing.
    Tree.SetZoneSize(&Site, 10);
    EXPECT_EQ(Limits(), (std::vector<int>{60, 160, 300}));
}

TEST_F(DockTree, removing_a_window_drops_its_node_and_keeps_it_shown)
{
    LoadThree();

    Tree.RemoveControlZone(View("sheet2"));

    // The other ends stay as they were, so sheet3 now reaches from 100 to 300.
    EXPECT_EQ(Limits(), (std::vector<int>{100, 300}));
    EXPECT_FALSE(Tree.FindControlZone(View("sheet2")));
    // isHidden is asked rather than isVisible, because a child of a site that is not shown is not
    // visible in any case.
    EXPECT_FALSE(View("sheet2")->isHidden());
}


class TRecordingLoader : public IOrviDockStructLoader
{
public:
    TOrviDockStructNode *AddControlNode(TOrviDockStructNode *AParent, QWidget *AControl,
                                        TOrviDockOrientation AOrientation) override
    {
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
        // The node pointers are plain numbers cast to a pointer type and must not be dereferenced.
        // The size is taken after the line is added, so the first node is 1, and a child's line
        // starts with its parent's number.
        Lines << QString::number(reinterpret_cast<quintptr>(AParent)) + QStringLiteral(">") + AText;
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

    // The top zone adds no line of its own; its children hang directly under 100. In "2>sheet20"
    // the 2 is the inner split, the second node added, and the final 0 is the orientation passed
    // for the window.
    EXPECT_EQ(loader.Lines, (QStringList{u"100>sheet10"_qs, u"100>split2"_qs, u"2>sheet20"_qs, u"2>sheet30"_qs}));
}

} // namespace
