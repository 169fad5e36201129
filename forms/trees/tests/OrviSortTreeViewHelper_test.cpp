/*
 * Tests the panel of classification trees from JSON definition to resulting filters. The fixture
 * wires a panel to a run manager, a filter manager and a host 400 pixels high, with a test server
 * answering the tree runs. A test usually sets server hooks first, builds the panel with Init,
 * then selects or checks nodes by caption and compares the filters as text. Layout comes first,
 * then tree building, filters and rebuilding, and finally failing runs.
 */
#include "OrviSortTreeViewHelper.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviFilterItem.h"
#include "OrviParamValueList.h"
#include "OrviRunSpecManager.h"
#include "VornTreeView.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// A group of the global tree interface func_tree1: 华东 › 上海 › 浦东 and
// 华南 › 广州, two levels a run, unless the server is given other nodes.
QString GroupJson(const QString &AExtra, const QString &AFilters = R"([{"filterField":"region","sourceExpression":"value"}])")
{
    // AExtra is a bare list of members such as "isMultiSelect":true, without braces; the comma
    // before it is added here. Both texts go into one arg call, so a percent sign in the first is
    // not taken for a placeholder.
    return QStringLiteral(R"({"caption":"地区","srcObject":{"type":"templateFunction","functionType":4,)"
                          R"("functionName":"func_tree1","templateId":"0"},"filterDefineList":%1%2})")
        .arg(AFilters, AExtra.isEmpty() ? QString() : u',' + AExtra);
}

// The width of 200 differs from the 180 that callers pass to InitSortTree, which shows which of
// the two is used.
QString DefineJson(const QStringList &AGroups)
{
    return QStringLiteral(R"({"version":1,"width":200,"itemList":[%1]})").arg(AGroups.join(u','));
}

class SortTreeViewHelperTest : public servicestest::TServicesFixture
{
protected:
    // The base set-up runs first because the page service it provides is handed to the manager.
    // The host's height of 400 is the basis of the heights expected below.
    void SetUp() override
    {
        TServicesFixture::SetUp();
        Manager.InitBizPageService(FBizPageService);
        Host.resize(200, 400);
        Panel.InitRunSpecManager(&Manager);
        Panel.InitSortFilterManager(&Filters);
        Panel.OnNoticfyUpdate = [this] { ++Updates; };
    }
    bool Init(const QStringList &AGroups)
    {
        // Can be called again on the same panel, which then holds the groups of the new
        // definition.
        return Panel.InitSortTree(plat::TJsonNode::Parse(DefineJson(AGroups)), &Host, 180);
    }
    // The server's tree for the next runs.
    void Nodes(const QString &AJson) const
    {
        // Percent-encoded so that JSON punctuation and Chinese captions pass through the hook text
        // unharmed. Call it before the run it is meant for.
        Hook(QStringLiteral("treeNodes=") + QString::fromUtf8(QUrl::toPercentEncoding(AJson)));
    }
    TOrviSortTreeGroup &Group(int AIndex = 0) const { return *Panel.GroupViewList().at(AIndex); }
    TVornTreeView &Tree(int AIndex = 0) const { return Group(AIndex).SortTreeView(); }
    // Returns the first node with the caption, so captions should be unique in a tree. A missing
    // one fails the test but still has to return a reference, hence the first node; the tree must
    // not be empty.
    TGxTreeNode &Node(const QString &ACaption, int AGroup = 0) const
    {
        const TGxTree &tree = Tree(AGroup).Tree();
        for (int index = 0; index < tree.Count(); ++index)
            if (tree.Items(index)->Caption() == ACaption)
                return *tree.Items(index);
        ADD_FAILURE() << "no node " << ACaption.toStdString();
        return *tree.Items(0);
    }
    void MakeCurrent(const QString &ACaption, int AGroup = 0)
    {
        // Column 1 is the tree column, and the node supplies its own grid row.
        Tree(AGroup).ChangeCurrent(QPoint(1, Node(ACaption, AGroup).RowIndex()), true, true);
    }
    QStringList Captions(int AGroup = 0) const
    {
        QStringList captions;
        const TGxTree &tree = Tree(AGroup).Tree();
        for (int index = 0; index < tree.Count(); ++index)
            captions << tree.Items(index)->Caption();
        return captions;
    }
    // Each filter item as "field operator value".
    QStringList FilterTexts() const
    {
        QStringList texts;
        for (const TOrviFilterItem *item : Filters)
            for (int index = 0; index < item->Count(); ++index)
                texts << QStringLiteral("%1 %2 %3")
                             .arg(item->FieldName())
                             .arg(int(item->GetExpression(index)->FilterOperator))
                             .arg(item->GetExpression(index)->CompareStrValue);
        return texts;
    }
    static QString Filter(const QString &AField, TOrviFilterOperator AOperator, const QString &AValue)
    {
        // Same format as FilterTexts, with the operator as its number, so that expected and actual
        // texts can be compared directly.
        return QStringLiteral("%1 %2 %3").arg(AField).arg(int(AOperator)).arg(AValue);
    }
    // The query bodies of the tree runs since the last reset.
    QStringList TreeRunBodies() const
    {
        QStringList bodies;
        for (const plat::JsonPtr &request : FServer.Requests()) {
            // Paths arrive percent-encoded and are decoded before the comparison. A run without a
            // queryParams part still adds an empty text, so the list's size is the number of runs.
            if (!QUrl::fromPercentEncoding(request->GetString("path").toUtf8()).endsWith(u"/func_tree1"))
                continue;
            QString body;
            if (const plat::JsonPtr parts = request->Get("parts"))
                for (const plat::JsonPtr &part : parts->Elements())
                    if (part->GetString("name") == u"queryParams")
                        body = part->GetString("text");
            bodies << body;
        }
        return bodies;
    }

    TOrviRunSpecManager Manager;
    TOrviFilterManager Filters;
    QWidget Host;
    // Declared after the managers and the host, so it is destroyed before the objects it was
    // given.
    TOrviSortTreeViewHelper Panel;
    int Updates = 0;
};

} // namespace

// Layout.

TEST_F(SortTreeViewHelperTest, scale_groups_share_the_host_by_their_parameters)
{
    // Shares of 1 and 3 divide 400 into 100 and 300. The upper tree is 6 pixels shorter than its
    // group, which also has a splitter; the last group has none.
    ASSERT_TRUE(Init({GroupJson(R"("size":{"value":1,"unit":"scale"})"),
                      GroupJson(R"("size":{"value":3,"unit":"scale"})")}));

    ASSERT_EQ(Panel.GroupViewList().size(), 2u);
    EXPECT_NE(Group(0).Splitter(), nullptr);
    EXPECT_EQ(Group(1).Splitter(), nullptr);
    EXPECT_EQ(Group(0).GetHeight(), 100);
    EXPECT_EQ(Tree(0).height(), 94);
    EXPECT_EQ(Group(1).GetHeight(), 300);
    EXPECT_EQ(Tree(1).y(), 100);
    EXPECT_EQ(Panel.LastSizeGroup(), &Group(1));
    EXPECT_EQ(Panel.DisplayViewCount(), 2);
    EXPECT_EQ(Host.width(), 200);
}

TEST_F(SortTreeViewHelperTest, a_pixel_group_taller_than_the_host_hides_the_scale_groups)
{
    // 500 pixels exceed the host's 400, so nothing is left to share out. The pixel group then
    // counts as the last sized one.
    ASSERT_TRUE(Init({GroupJson(R"("size":{"value":500,"unit":"pixel"})"),
                      GroupJson(R"("size":{"value":1,"unit":"scale"})")}));

    EXPECT_TRUE(Group(0).IsShown());
    EXPECT_FALSE(Group(1).IsShown());
    EXPECT_EQ(Panel.LastSizeGroup(), &Group(0));
    EXPECT_EQ(Panel.DisplayViewCount(), 1);
}

TEST_F(SortTreeViewHelperTest, the_host_growing_lays_the_groups_out_again)
{
    // The pixel group keeps its 100, and the scale group takes all of the growth: 600 - 100 = 500.
    ASSERT_TRUE(Init({GroupJson(R"("size":{"value":100,"unit":"pixel"})"),
                      GroupJson(R"("size":{"value":1,"unit":"scale"})")}));
    Host.show();

    Host.resize(200, 600);

    EXPECT_EQ(Group(0).GetHeight(), 100);
    EXPECT_EQ(Group(1).GetHeight(), 500);
}

TEST_F(SortTreeViewHelperTest, a_host_in_a_splitter_takes_the_definition_width_from_its_neighbour)
{
    // Both panes are children of the splitter, which deletes them. The sum check shows that the
    // width came from the neighbour and the splitter itself did not grow.
    QSplitter splitter;
    auto *host = new QWidget(&splitter);
    splitter.addWidget(host);
    splitter.addWidget(new QWidget(&splitter));
    splitter.resize(600, 300);
    splitter.show();

    ASSERT_TRUE(Panel.InitSortTree(plat::TJsonNode::Parse(DefineJson({GroupJson(QString())})), host, 180));

    EXPECT_EQ(splitter.sizes().value(0), 200);
    EXPECT_EQ(splitter.sizes().value(0) + splitter.sizes().value(1), 600 - splitter.handleWidth());
    EXPECT_EQ(host->width(), 200);
    EXPECT_EQ(Tree().width(), 200);
}

TEST_F(SortTreeViewHelperTest, a_definition_without_data_interface_builds_no_panel)
{
    // The group has a filter but no srcObject. Resize must then cope with an empty panel, and no
    // run may reach the server.
    const QString noSource = R"({"caption":"空","filterDefineList":[{"filterField":"region"}]})";

    EXPECT_FALSE(Panel.InitSortTree(plat::TJsonNode::Parse(DefineJson({noSource})), &Host, 180));

    EXPECT_TRUE(Panel.GroupViewList().empty());
    Panel.Resize();
    EXPECT_TRUE(TreeRunBodies().isEmpty());
}

// The top group's splitter dragged by Delta: the heights and parameters after.
TEST_F(SortTreeViewHelperTest, dragging_a_splitter_turns_the_heights_into_parameters)
{
    struct TCase
    {
        const char *Top, *Bottom;
        int Delta;
        int TopHeight, BottomHeight;
        double TopParam, BottomParam;
    };
    // Two equal scales start at 200 each, so a drag by 100 gives 300 and 100, stored as 3 to 1. A
    // pixel group stores its new height instead: 100 + 50 = 150, while the scale below stays 1 and
    // gets the remaining 250.
    const TCase cases[] = {
        {R"({"value":1,"unit":"scale"})", R"({"value":1,"unit":"scale"})", 100, 300, 100, 3.0, 1.0},
        {R"({"value":100,"unit":"pixel"})", R"({"value":1,"unit":"scale"})", 50, 150, 250, 150.0, 1.0},
        // A bottom group without height gives nothing to trade and no ratio.
        {R"({"value":1,"unit":"scale"})", R"({"value":0,"unit":"scale"})", 40, 400, 0, 1.0, 0.0},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(QStringLiteral("%1 over %2").arg(item.Top, item.Bottom).toStdString());
        ASSERT_TRUE(Init({GroupJson(QStringLiteral(R"("size":%1)").arg(item.Top)),
                          GroupJson(QStringLiteral(R"("size":%1)").arg(item.Bottom))}));

        // Called directly instead of through mouse events, so the distance is exact.
        Panel.SplitterMoved(Group(0), item.Delta);

        EXPECT_EQ(Group(0).GetHeight(), item.TopHeight);
        EXPECT_EQ(Group(1).GetHeight(), item.BottomHeight);
        EXPECT_DOUBLE_EQ(Group(0).HeightParam, item.TopParam);
        EXPECT_DOUBLE_EQ(Group(1).HeightParam, item.BottomParam);
    }
}

// Trees.

TEST_F(SortTreeViewHelperTest, the_all_node_heads_the_tree_with_its_own_image)
{
    ASSERT_TRUE(Init({GroupJson(QString())}));

    // One run brings two levels, so 浦东 is absent and 上海 is only supposed to have children.
    EXPECT_EQ(Captions(), (QStringList{"全部", "华东", "上海", "华南", "广州"}));
    EXPECT_EQ(Group().AllNode(), &Node("全部"));
    EXPECT_EQ(Node("全部").ImageIndex(), 146);
    EXPECT_EQ(Node("华东").ImageIndex(), 147);
    EXPECT_EQ(Node("广州").ImageIndex(), 147);
    EXPECT_TRUE(Node("上海").SupposeHasChildren());
    EXPECT_FALSE(Panel.CanHideView());
}

TEST_F(SortTreeViewHelperTest, data_with_a_single_root_drops_the_all_node)
{
    // Each node is a key, a caption and a list of children. With one childless root there is
    // nothing to choose, so the panel may be hidden.
    Nodes(R"([["k1","唯一",[]]])");

    ASSERT_TRUE(Init({GroupJson(QString())}));

    EXPECT_EQ(Captions(), QStringList{"唯一"});
    EXPECT_EQ(Group().AllNode(), nullptr);
    EXPECT_TRUE(Group().CanHide());
    EXPECT_TRUE(Panel.CanHideView());
}

TEST_F(SortTreeViewHelperTest, a_single_root_with_children_cannot_hide)
{
    // The child leaves a choice to the user, which is enough to keep the panel visible.
    Nodes(R"([["k1","唯一",[["k2","下级",[]]]]])");

    ASSERT_TRUE(Init({GroupJson(QString())}));

    EXPECT_EQ(Captions(), (QStringList{"唯一", "下级"}));
    EXPECT_FALSE(Panel.CanHideView());
}

TEST_F(SortTreeViewHelperTest, expanding_a_supposed_node_runs_its_children_unchecked)
{
    ASSERT_TRUE(Init({GroupJson(R"("isMultiSelect":true)")}));
    // Forgets the requests of the build, so that the one counted below comes from the expansion.
    FServer.Reset();

    Node("上海").Expand();

    const QStringList bodies = TreeRunBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0].contains(u"rootID")) << bodies[0].toStdString();
    // The key of the expanded node is sent as the root of the new run.
    EXPECT_TRUE(bodies[0].contains(u"\"1.1\"")) << bodies[0].toStdString();
    EXPECT_EQ(Captions(), (QStringList{"全部", "华东", "上海", "浦东", "华南", "广州"}));
    EXPECT_EQ(Node("浦东").CheckState(), csUnChecked);
    EXPECT_EQ(Node("浦东").ImageIndex(), 147);
}

// Filters.

TEST_F(SortTreeViewHelperTest, a_current_node_filters_by_its_value_and_the_all_node_by_nothing)
{
    // With cascading off, the filter is an equality on one value rather than a list with
    // descendants.
    ASSERT_TRUE(Init({GroupJson(R"("isCascadeQuery":false)")}));

    MakeCurrent("广州");
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "广州")});
    // Building the tree has not counted as an update; only the selection does. Going to the all
    // node removes the filter and still notifies.
    EXPECT_EQ(Updates, 1);

    MakeCurrent("全部");
    EXPECT_TRUE(FilterTexts().isEmpty());
    EXPECT_EQ(Updates, 2);
}

TEST_F(SortTreeViewHelperTest, a_top_level_node_without_all_node_adds_no_filter)
{
    // Two roots with the all node hidden, so a top-level node takes over its part and filters
    // nothing.
    Nodes(R"([["k1","甲",[["k3","丙",[]]]],["k2","乙",[]]])");
    ASSERT_TRUE(Init({GroupJson(R"("hideRootAllNode":true)")}));

    Node("甲").SetChecked(true);
    EXPECT_TRUE(FilterTexts().isEmpty());

    Node("丙").SetChecked(true);
    // Outside multi-select, checking one node unchecks the other.
    EXPECT_FALSE(Node("甲").Checked());
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "丙")});

    Node("丙").SetChecked(false);
    EXPECT_TRUE(FilterTexts().isEmpty());
    // One update for each of the three SetChecked calls; the automatic unchecking of 甲 adds none.
    EXPECT_EQ(Updates, 3);
}

TEST_F(SortTreeViewHelperTest, a_cascade_query_takes_the_node_and_its_descendants_in_tree_order)
{
    Nodes(R"([["n","N",[["a","A",[["a1","A1",[]]]],["b","B",[["b1","B1",[]]]]]],["m","M",[]]])");
    ASSERT_TRUE(Init({GroupJson(QString())}));
    // Opens the second level first, so that the third is in the tree before N is chosen.
    Node("A").Expand();
    Node("B").Expand();

    MakeCurrent("N");

    // Depth first: A1 comes right after A and before B. The neighbouring root M is left out.
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoIn, "N,A,A1,B,B1")});
}

TEST_F(SortTreeViewHelperTest, the_node_key_is_the_value_when_the_item_takes_the_key)
{
    ASSERT_TRUE(Init({GroupJson(R"("isCascadeQuery":false)",
                                R"([{"filterField":"region","sourceExpression":"key"}])")}));

    // The same kind of choice as before, but the filter holds the node's key 2 instead of its
    // caption.
    MakeCurrent("华南");

    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "2")});
}

TEST_F(SortTreeViewHelperTest, a_multi_field_filter_takes_each_item_from_the_ancestor_at_its_level)
{
    const QString items = R"([{"filterField":"area","sourceTreeLevel":0,"sourceExpression":"value"},)"
                          R"({"filterField":"city","sourceTreeLevel":1,"sourceExpression":"value"},)"
                          R"({"filterField":"district","sourceTreeLevel":2,"sourceExpression":"value"}])";
    ASSERT_TRUE(Init({GroupJson(R"("isMultiFieldFilter":true)", items)}));

    // 上海 is on level 1, so area comes from its parent on level 0 and city from itself. Nothing
    // lies on level 2 of its path, so district adds no filter. Levels are counted without the all
    // node.
    MakeCurrent("上海");

    EXPECT_EQ(FilterTexts(), (QStringList{Filter("area", lfoEqual, "华东"), Filter("city", lfoEqual, "上海")}));
}

TEST_F(SortTreeViewHelperTest, multi_select_filters_by_the_topmost_checked_nodes_in_one_item)
{
    ASSERT_TRUE(Init({GroupJson(R"("isMultiSelect":true,"isCascadeQuery":false)")}));
    // The all node has to be unchecked first, since while checked it stands for no filter, as the
    // end of this test shows.
    Node("全部").SetChecked(false);

    Node("华东").SetChecked(true);
    Node("上海").SetChecked(true);
    // 上海 lies under the checked 华东 and is already covered by it, so a single value with an
    // equality remains.
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "华东")});

    Node("华南").SetChecked(true);
    // A second value turns the equality into a list inside the same filter item.
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoIn, "华东,华南")});
    ASSERT_EQ(Filters.Count(), 1);

    Node("全部").SetChecked(true);
    EXPECT_TRUE(FilterTexts().isEmpty());
}

TEST_F(SortTreeViewHelperTest, a_double_click_on_a_row_toggles_its_box_in_multi_select)
{
    ASSERT_TRUE(Init({GroupJson(R"("isMultiSelect":true,"isCascadeQuery":false)")}));
    // Shown so that the double click meets a laid-out tree.
    Host.show();
    Node("全部").SetChecked(false);
    TVornTreeView &tree = Tree();
    // A point inside the row and well to the right of the column's edge, so that the click lands
    // on the row and not on its check box.
    const QPoint caption(tree.CalcLeft(1) + 60, tree.CalcTop(Node("广州").RowIndex()) + 8);

    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, caption);

    EXPECT_TRUE(Node("广州").Checked());
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "广州")});
}

TEST_F(SortTreeViewHelperTest, rebuilding_finds_the_chosen_node_by_its_caption_path)
{
    ASSERT_TRUE(Init({GroupJson(R"("isCascadeQuery":false)")}));
    MakeCurrent("广州");

    // The rebuild runs the tree again, so the node is looked up afresh by caption afterwards
    // instead of keeping a reference to the old one.
    Panel.UpdateSortView();

    ASSERT_NE(Tree().CurNode(), nullptr);
    EXPECT_EQ(Tree().CurNode()->Caption(), "广州");
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoEqual, "广州")});
}

TEST_F(SortTreeViewHelperTest, rebuilding_a_multi_select_group_checks_the_same_nodes)
{
    ASSERT_TRUE(Init({GroupJson(R"("isMultiSelect":true,"isCascadeQuery":false)")}));
    Node("全部").SetChecked(false);
    Node("上海").SetChecked(true);
    Node("广州").SetChecked(true);

    Panel.UpdateSortView();

    // The restored state must include the unchecked all node, or it would cancel the filter of the
    // two checked ones.
    EXPECT_FALSE(Node("全部").Checked());
    EXPECT_TRUE(Node("上海").Checked());
    EXPECT_TRUE(Node("广州").Checked());
    EXPECT_EQ(FilterTexts(), QStringList{Filter("region", lfoIn, "上海,广州")});
}

TEST_F(SortTreeViewHelperTest, a_new_form_starts_with_the_chosen_node)
{
    Nodes(R"([["C0001","华为",[]],["C0003","ACME",[]],["C0002","中兴",[]]])");
    ASSERT_TRUE(Init({GroupJson(QString(), R"([{"filterField":"客户","sourceExpression":"value"}])")}));
    // The node chosen in the tree becomes the preset value of the field named in the group's
    // filter.
    MakeCurrent("华为");
    TOrviParamValueList params;

    Panel.GetNewFormParams(params);

    EXPECT_EQ(params.GetCount(), 1);
    EXPECT_EQ(params.GetStrValue(QStringLiteral("客户")), "华为");
}

// Failures.

TEST_F(SortTreeViewHelperTest, a_failing_build_ends_the_opening_when_not_ignored)
{
    Hook(QStringLiteral("failTree=1"));

    // No answer is queued here, so the question about ignoring the error is not answered with yes
    // and the build stops with an exception.
    EXPECT_THROW(Init({GroupJson(QString())}), EOrviIgnoreException);

    ASSERT_EQ(FReporter.Questions().size(), 1u);
    EXPECT_TRUE(FReporter.Questions()[0].startsWith(u"构建分类树时出错，错误原因:"))
        << FReporter.Questions()[0].toStdString();
    EXPECT_TRUE(FReporter.Questions()[0].endsWith(u", 是否忽略此错误?"));
}

TEST_F(SortTreeViewHelperTest, an_ignored_failure_goes_on_without_the_group)
{
    Hook(QStringLiteral("failTree=1"));
    FReporter.QueueAnswer(TOrviAnswer::Yes);

    // Only the first group's run fails; the second builds normally and takes the whole height of
    // 400.
    ASSERT_TRUE(Init({GroupJson(QString()), GroupJson(QString())}));

    ASSERT_EQ(Panel.GroupViewList().size(), 1u);
    EXPECT_EQ(Captions(), (QStringList{"全部", "华东", "上海", "华南", "广州"}));
    EXPECT_EQ(Tree().height(), 400);
}
