// The vertical table on a tree grid: the 部门 list of the fixtures, key 编号
// and parent key 上级部门, three levels.
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "../../services/tests/TemplateFixture.h"
#include "DeptTreeFixture.h"
#include "DetailBandFixture.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBizTreeBuilder.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviTreeDataTable.h"
#include "OrviUserFormBizObjectSetDataChecker.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

using namespace depttreetest;
using namespace detailbandtest;

namespace {

class TOrviVertTreeTest : public depttreetest::TDeptTreeFixture
{
};

} // namespace

// The keys form the tree 1 > (2 > (3, 4), 5). The set lists it depth first, so a node is followed
// by its whole subtree before its next sibling comes, and for this data that is also the order of
// the keys.
TEST_F(TOrviVertTreeTest, parent_keys_build_three_levels_in_grid_order)
{
    TOrviVertExBizTable &set = OpenTree();

    ASSERT_TRUE(set.IsTreeStruct());
    EXPECT_EQ(Keys(set), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("3")).Parent()), QStringLiteral("2"));
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("2")).Parent()), QStringLiteral("1"));
    EXPECT_EQ(ByKey(set, QStringLiteral("1")).Parent(), nullptr);
    EXPECT_EQ(ByKey(set, QStringLiteral("1")).GetChildCount(), 2);
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("2")).GetChild(1)), QStringLiteral("4"));
    EXPECT_EQ(Tree.TreeColumn(), 2);
    EXPECT_FALSE(Tree.GetColVisible(3)) << "the parent key's column is hidden";
    // Row 0 holds the titles, so record i lies in row 1 + i without gaps between the levels.
    for (int i = 0; i < set.GetObjectCount(); ++i)
        EXPECT_EQ(Record(set, i).SrcPos(), 1 + i);
}

TEST_F(TOrviVertTreeTest, a_key_equal_to_its_parent_key_stops_the_build)
{
    TOrviVertExBizTable &set = Open(Tree);
    auto builder = set.CreateTreeByParentBuilder({});

    // Equal keys would make a node its own parent, so Add raises at once and names the value in
    // its message.
    EXPECT_EQ(MessageOf([&] { builder->Add(QStringLiteral("7"), QStringLiteral("7"), nullptr); }),
              QStringLiteral("构建树中,出现关键节点与父节点值[7]相同记录，请联系设计人员检查!"));
}

TEST_F(TOrviVertTreeTest, tree_operations_on_a_plain_table_raise)
{
    TOrviVertExBizTable &set = Open(Plain);
    ASSERT_FALSE(set.IsTreeStruct());

    // Each operation is called through MessageOf on its own, so one that raises does not keep the
    // next from being checked.
    for (const auto &operation : std::vector<std::function<void()>>{
             [&] { set.AddChildNode(); }, [&] { set.AddSlibingNode(); }, [&] { set.DeleteSelectNode(); },
             [&] { set.UpMoveSelectNode(); }, [&] { set.DownSelectNodeLevel(); }})
        EXPECT_EQ(MessageOf(operation), QStringLiteral("当前明细不是树型结构，请联系设计人员检查"));
}

TEST_F(TOrviVertTreeTest, a_child_added_after_a_sibling_of_order_3_gets_4)
{
    TOrviVertExBizTable &set = OpenTree();
    // The two children of node 2 get orders 2 and 3. The new child takes the last order plus one,
    // 3 + 1 = 4, and not a number taken from the count of children.
    ByKey(set, QStringLiteral("3")).SetRecOrder(2);
    ByKey(set, QStringLiteral("4")).SetRecOrder(3);
    // The tree operations work on the node of the current row, so a test picks its node by setting
    // that row first.
    Tree.SetCurRow(ByKey(set, QStringLiteral("2")).SrcPos());

    set.AddChildNode();

    ASSERT_EQ(set.GetObjectCount(), 6);
    // Index 4 is the place after 3 and 4 and before 5: the child goes to the end of the subtree of
    // node 2, not to the end of the set.
    TOrviVertExBizObject &added = Record(set, 4);
    EXPECT_EQ(added.Parent(), &ByKey(set, QStringLiteral("2")));
    EXPECT_EQ(added.GetRecOrder(), 4);
    EXPECT_EQ(Tree.CurRow(), added.SrcPos());
    EXPECT_TRUE(set.Changed());
}

TEST_F(TOrviVertTreeTest, a_node_moved_up_between_orders_1_and_2_gets_the_mean)
{
    TOrviVertExBizTable &set = OpenTree();
    ByKey(set, QStringLiteral("2")).SetRecOrder(1);
    ByKey(set, QStringLiteral("5")).SetRecOrder(2);
    Tree.SetCurRow(ByKey(set, QStringLiteral("5")).SrcPos());
    // The sibling comes after node 5 with order 2 + 1 = 3 and becomes the current row, which is
    // why the move below acts on it.
    set.AddSlibingNode();
    TOrviVertExBizObject &added = Record(set, 5);
    ASSERT_EQ(added.GetRecOrder(), 3);

    set.UpMoveSelectNode();

    // Moving up puts the node between 2 with order 1 and 5 with order 2. It takes their mean, (1 +
    // 2) / 2 = 1.5, so neither neighbour needs a new number.
    EXPECT_EQ(added.GetRecOrder(), 1.5);
    // The empty text is the key of the new node, which nobody has filled.
    EXPECT_EQ(Keys(set), QStringList({"1", "2", "3", "4", "", "5"}));
    EXPECT_EQ(set.GetDetailBizObject(4), &added);
}

TEST_F(TOrviVertTreeTest, deleting_a_node_lists_its_own_and_its_descendants_ids)
{
    TOrviVertExBizTable &set = OpenTree();
    // Ids made from the keys let the removed list be read as keys. Nodes 3 and 4 must appear in it
    // although only node 2 is selected.
    for (int i = 0; i < set.GetObjectCount(); ++i)
        Record(set, i).SetObjectID(QStringLiteral("id") + Key(&Record(set, i)));
    Tree.SetCurRow(ByKey(set, QStringLiteral("2")).SrcPos());
    QStringList removed;

    set.DeleteSelectNode();
    set.GetRemovedObject(removed);

    EXPECT_EQ(Keys(set), QStringList({"1", "5"}));
    // Sorted so that the test does not depend on the order in which the node and its descendants
    // are listed.
    removed.sort();
    EXPECT_EQ(removed, QStringList({"id2", "id3", "id4"}));
    // The rows close up: node 5 moves from row 5 to row 2, and the title row plus two records make
    // 3 rows.
    EXPECT_EQ(Record(set, 1).SrcPos(), 2);
    EXPECT_EQ(Tree.RowCount(), 3);
}

TEST_F(TOrviVertTreeTest, a_tree_never_appends_a_record)
{
    TOrviVertExBizTable &set = OpenTree();

    EXPECT_FALSE(set.CanAutoExtend());
    // Null stands for no record appended, so a caller has to test the result before using it.
    EXPECT_EQ(set.AutoAppendObject(), nullptr);
    EXPECT_FALSE(set.CanShowPivotTable());
}

namespace {

// The fixture's rows as the list loader gets them: field names and ids.
std::unique_ptr<TOrviDataTable> DeptDataTable()
{
    // The rows below are filled by index, so the order of the names here decides which value lands
    // in which field.
    auto table = std::make_unique<TOrviDataTable>();
    for (const char *name : {"f1", "f2", "f3", "orviId"})
        table->AddColumn(QString::fromLatin1(name), lftString);
    for (const QJsonValue &value : DeptRows()) {
        const QJsonObject row = value.toObject();
        TOrviDataRow &data = *table->AddDataRow();
        data.SetAsString(0, row[u"编号"].toString());
        data.SetAsString(1, row[u"名称"].toString());
        data.SetAsString(2, row[u"上级部门"].toString());
        data.SetAsString(3, QStringLiteral("id") + row[u"编号"].toString());
    }
    return table;
}

} // namespace

TEST_F(TOrviVertTreeTest, the_list_loader_builds_the_tree_and_a_reload_queues_no_removed_ids)
{
    TOrviVertExBizTable &set = Open(Tree);
    const std::unique_ptr<TOrviDataTable> rows = DeptDataTable();
    int told = 0;
    QStringList removed;

    // The second round loads into a set that already holds the tree, so it also covers the
    // replacing of old records.
    for (int load = 0; load < 2; ++load)
        OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(
            set, *rows, [&told](TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *) { ++told; });
    set.GetRemovedObject(removed);

    EXPECT_EQ(Keys(set), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("4")).Parent()), QStringLiteral("2"));
    EXPECT_EQ(ByKey(set, QStringLiteral("4")).GetObjectID(), QStringLiteral("id4"));
    // The callback runs once for each record made: five rows in two loads give 10 calls.
    EXPECT_EQ(told, 10);
    // The second load drops the five records of the first, all of which had ids. A reload is no
    // deletion, so none of them may be listed as removed.
    EXPECT_TRUE(removed.isEmpty());
}

TEST_F(TOrviVertTreeTest, a_table_without_the_parent_key_column_raises_before_anything_changes)
{
    TOrviVertExBizTable &set = OpenTree();
    TOrviDataTable rows;
    // Only the key column f1 is there and f3 is missing. The columns must be checked before the
    // old records go, or the failed load would leave fewer than the five nodes counted below.
    rows.AddColumn(QStringLiteral("f1"), lftString);

    EXPECT_FALSE(MessageOf([&] { OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(set, rows); })
                     .isEmpty());
    EXPECT_EQ(set.GetObjectCount(), 5);
}

TEST_F(TOrviVertTreeTest, the_parent_key_reads_the_parent_and_refuses_writes_outside_loading)
{
    TOrviVertExBizTable &set = OpenTree();
    TOrviBizField *parentKey = set.TreeParentKeyBizField();
    ASSERT_NE(parentKey, nullptr);
    // Node 3 has node 2 as its parent and node 1 has none, so the two cells cover the filled and
    // the null reading of the same field.
    TOrviBizCell &child = *ByKey(set, QStringLiteral("3")).GetCellByField(parentKey);
    TOrviBizCell &top = *ByKey(set, QStringLiteral("1")).GetCellByField(parentKey);

    EXPECT_EQ(child.AsString(), QStringLiteral("2"));
    EXPECT_FALSE(child.GetIsAllowEdit());
    EXPECT_TRUE(top.IsNull());
    EXPECT_EQ(top.AsString(), QString());
    EXPECT_TRUE(top.IsSameValue(TGxFormulaValue()));
    EXPECT_EQ(MessageOf([&] { child.SetAsString(QStringLiteral("5")); }),
              QStringLiteral("树型父节点数据项【上级部门】不允许编辑, 请联系设计人员检查!"));
    // Clearing is refused in the same way as writing, even on a top node whose cell is null
    // already.
    EXPECT_EQ(MessageOf([&] { top.SetNullValue(false); }),
              QStringLiteral("树型父节点数据项【上级部门】不允许编辑, 请联系设计人员检查!"));

    {
        // The write that raised above passes inside this scope. The flag same starts as false and
        // comes back true, which reports the value as unchanged, and the cell still reads 2 after
        // the scope has ended.
        TOrviBizObjectSetLoadScope loading(set);
        bool same = false;
        TGxFormulaValue value;
        SetFormulaString(value, QStringLiteral("5"));
        EXPECT_NO_THROW(child.SetValue(value, same));
        EXPECT_TRUE(same) << "a write while loading is ignored";
    }
    EXPECT_EQ(child.AsString(), QStringLiteral("2"));
}

TEST_F(TOrviVertTreeTest, the_parent_key_follows_a_node_moved_under_another_parent)
{
    TOrviVertExBizTable &set = OpenTree();
    TOrviBizCell &cell = *ByKey(set, QStringLiteral("4")).GetCellByField(set.TreeParentKeyBizField());
    TOrviDataRow row;
    // Puts a foreign value in place first, so an AssignTo that wrote nothing would be noticed.
    row.SetAsString(0, QStringLiteral("x"));

    cell.AssignTo(row, 0);
    EXPECT_EQ(row.GetAsString(0), QStringLiteral("2"));

    Tree.SetCurRow(ByKey(set, QStringLiteral("4")).SrcPos());
    // One level up, node 4 leaves node 2 and becomes a child of node 1. The cell takes its text
    // from the parent node, so the reference fetched before the move reads 1 without any write.
    set.UpSelectNodeLevel();

    EXPECT_EQ(cell.AsString(), QStringLiteral("1"));
}

TEST_F(TOrviVertTreeTest, the_data_check_refuses_a_node_with_children_but_no_key)
{
    // Stands in for the modal message and records it, so the check can run without anyone to close
    // a dialog.
    netviewstest::TModalSpy spy;
    TOrviVertExBizTable &set = OpenTree();
    // Node 2 has the children 3 and 4, whose parent key is read from its key. With that empty,
    // they would no longer point to anything.
    ByKey(set, QStringLiteral("2")).GetGridSrcCell(set.TreeKeyBizField()).SetText({});

    EXPECT_FALSE(TOrviUserFormBizObjectSetDataChecker::CheckSet(set));

    EXPECT_EQ(spy.Shown, QStringList{"提示|[编号]数据项填报出现问题:树形节点数据项值【编号】不能为空!"});
}

TEST_F(TOrviVertTreeTest, the_data_check_refuses_a_repeated_node_key)
{
    netviewstest::TModalSpy spy;
    TOrviVertExBizTable &set = OpenTree();
    // Node 3 sits under node 2 and node 5 under node 1, so the repeat is across branches: a key
    // must be unique in the whole tree and not just among siblings.
    ByKey(set, QStringLiteral("5")).GetGridSrcCell(set.TreeKeyBizField()).SetText(QStringLiteral("3"));

    EXPECT_FALSE(TOrviUserFormBizObjectSetDataChecker::CheckSet(set));

    EXPECT_EQ(spy.Shown, QStringList{"提示|[编号]数据项填报出现问题:树形节点数据项值【编号】出现重复值【3】!"});
}

TEST_F(TOrviVertTreeTest, the_data_check_passes_an_empty_leaf)
{
    netviewstest::TModalSpy spy;
    TOrviVertExBizTable &set = OpenTree();
    Tree.SetCurRow(ByKey(set, QStringLiteral("1")).SrcPos());
    // Adds a second top node with neither values nor children. Such an empty leaf is exempt from
    // the rule that a key must be filled.
    set.AddSlibingNode();
    ASSERT_EQ(set.GetObjectCount(), 6);

    EXPECT_TRUE(TOrviUserFormBizObjectSetDataChecker::CheckSet(set)) << spy.Shown.join(u'/').toStdString();
}

namespace {

// Rows of the 部门 columns as a tree data table: each under the node of its
// parent key, "supposeHasChildren" set for the keys listed.
class TDeptTreeData
{
public:
    // Add fills the rows by index, so these five columns and the indexes 0 to 4 used there must
    // stay in step.
    TDeptTreeData()
    {
        for (const char *name : {"f1", "f2", "f3", "orviId"})
            Table.AddColumn(QString::fromLatin1(name), lftString);
        Table.AddColumn(QStringLiteral("supposeHasChildren"), lftBoolean);
    }
    TGxTreeNode &Add(const QString &AKey, const QString &AName, const QString &AParentKey, bool ASuppose = false)
    {
        // QHash::value gives null for a key not added yet, and the node is then added without a
        // parent. Parents must therefore be added before their children.
        TGxTreeNode *parent = Nodes.value(AParentKey);
        TGxTreeNode &node = *Table.Tree().AddNode(parent);
        TOrviDataRow &row = *Table.AddDataRow();
        row.SetAsString(0, AKey);
        row.SetAsString(1, AName);
        row.SetAsString(2, AParentKey);
        row.SetAsString(3, QStringLiteral("id") + AKey);
        row.SetAsBoolean(4, ASuppose);
        // A node knows its data only through this pointer, and a test can cut the link by setting
        // it to null while the row stays in the table.
        node.SetData(&row);
        Nodes.insert(AKey, &node);
        return node;
    }
    // The fixture's five departments; 销售部 and 华南区 suppose children.
    void AddDepartments()
    {
        // Relies on DeptRows listing a parent before its children, as Add looks the parent up
        // among the nodes added so far.
        for (const QJsonValue &value : DeptRows()) {
            const QJsonObject row = value.toObject();
            const QString key = row[u"编号"].toString();
            Add(key, row[u"名称"].toString(), row[u"上级部门"].toString(), key == u"2" || key == u"4");
        }
    }

    TOrviTreeDataTable Table;
    // Points into the tree of Table. Declared after Table, so it is destroyed before the nodes it
    // refers to.
    QHash<QString, TGxTreeNode *> Nodes;
};

} // namespace

TEST_F(TOrviVertTreeTest, a_tree_data_table_builds_the_tree_and_a_reload_queues_no_removed_ids)
{
    TOrviVertExBizTable &set = Open(Tree);
    TDeptTreeData data;
    data.AddDepartments();
    int told = 0;
    QStringList removed;

    for (int load = 0; load < 2; ++load)
        OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByTree(
            set, data.Table, [&told](TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *) { ++told; });
    set.GetRemovedObject(removed);

    EXPECT_EQ(Keys(set), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("4")).Parent()), QStringLiteral("2"));
    EXPECT_EQ(ByKey(set, QStringLiteral("4")).GetObjectID(), QStringLiteral("id4"));
    EXPECT_EQ(told, 10);
    EXPECT_TRUE(removed.isEmpty());
    // The source marks both 2 and 4 as supposed to have children. Node 4 has none loaded and keeps
    // the mark, node 2 has them and loses it, and node 3 was not marked.
    EXPECT_TRUE(ByKey(set, QStringLiteral("4")).TreeNode()->SupposeHasChildren());
    EXPECT_FALSE(ByKey(set, QStringLiteral("2")).TreeNode()->SupposeHasChildren()) << "its children are there";
    EXPECT_FALSE(ByKey(set, QStringLiteral("3")).TreeNode()->SupposeHasChildren());
}

TEST_F(TOrviVertTreeTest, reloading_a_node_twice_replaces_its_children_and_leaves_the_removed_list_empty)
{
    TOrviVertExBizTable &set = Open(Tree);
    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(set, *DeptDataTable());
    // Holds just the new children. Their parent key 2 matches no node in this table, so both stand
    // at its top level, and the node passed to the loader decides where they end up.
    TDeptTreeData children;
    children.Add(QStringLiteral("6"), QStringLiteral("华北区"), QStringLiteral("2"), true);
    children.Add(QStringLiteral("7"), QStringLiteral("华西区"), QStringLiteral("2"));
    QStringList removed;

    // The first round replaces 3 and 4 with 6 and 7, and the second replaces 6 and 7 with fresh
    // records of the same keys. Were the old ones kept, the keys would appear twice.
    for (int load = 0; load < 2; ++load)
        OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildSubNodesByTree(
            ByKey(set, QStringLiteral("2")).TreeNode(), set, children.Table);
    set.GetRemovedObject(removed);

    EXPECT_EQ(Keys(set), QStringList({"1", "2", "6", "7", "5"}));
    EXPECT_EQ(Key(ByKey(set, QStringLiteral("7")).Parent()), QStringLiteral("2"));
    // Two children went and two came, so node 5, which follows the subtree, is still in row 5.
    EXPECT_EQ(ByKey(set, QStringLiteral("5")).SrcPos(), 5);
    EXPECT_EQ(Tree.RowCount(), 6) << "a title row and five records";
    EXPECT_TRUE(ByKey(set, QStringLiteral("6")).TreeNode()->SupposeHasChildren());
    EXPECT_TRUE(removed.isEmpty());
}

TEST_F(TOrviVertTreeTest, a_source_node_without_a_row_is_left_out_with_its_subtree)
{
    TOrviVertExBizTable &set = Open(Tree);
    TDeptTreeData data;
    data.AddDepartments();
    // Without a row, node 2 cannot become a record. Nodes 3 and 4 still have rows of their own but
    // would have no parent to hang on, so the whole branch is skipped and 1 and 5 remain.
    data.Nodes.value(QStringLiteral("2"))->SetData(nullptr);

    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByTree(set, data.Table);

    EXPECT_EQ(Keys(set), QStringList({"1", "5"}));
    EXPECT_EQ(Tree.RowCount(), 3);
}

TEST_F(TOrviVertTreeTest, a_parent_of_another_tree_or_a_plain_table_raises)
{
    TOrviVertExBizTable &tree = Open(Tree);
    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(tree, *DeptDataTable());
    TDeptTreeData data;
    data.AddDepartments();

    // The node passed has key 1, as the root of the set does, but it belongs to the source's own
    // tree. The parent has to be a node of the set being filled; an equal key is not enough.
    EXPECT_EQ(MessageOf([&] {
                  OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildSubNodesByTree(
                      data.Nodes.value(QStringLiteral("1")), tree, data.Table);
              }),
              QStringLiteral("ParentNode类型出错，请联系开发人员检查!"));
    // All five records are still there, so the parent is checked before any child is removed.
    EXPECT_EQ(tree.GetObjectCount(), 5);
}

TEST_F(TOrviVertTreeTest, a_plain_table_is_no_tree_to_build_from_a_tree_data_table)
{
    TOrviVertExBizTable &plain = Open(Plain);
    TDeptTreeData data;
    data.AddDepartments();

    // Refused with the same text as the tree operations on a plain table.
    EXPECT_EQ(MessageOf([&] { OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByTree(plain, data.Table); }),
              QStringLiteral("当前明细不是树型结构，请联系设计人员检查"));
}

// The parent key of a new child reads its parent's key, but nobody filled it:
// the child is still an empty leaf; a value of its own makes it a node.
TEST_F(TOrviVertTreeTest, the_data_check_passes_an_empty_child_and_refuses_a_filled_one_without_key)
{
    netviewstest::TModalSpy spy;
    TOrviVertExBizTable &set = OpenTree();
    Tree.SetCurRow(ByKey(set, QStringLiteral("2")).SrcPos());
    set.AddChildNode();
    // An empty key finds the new child, as it is the one record without a key at this point.
    TOrviVertExBizObject &child = ByKey(set, QString());
    ASSERT_EQ(child.GetCellByField(set.TreeParentKeyBizField())->AsString(), QStringLiteral("2"));
    ASSERT_FALSE(child.IsEmpty(true)) << "the record counts its parent key";

    EXPECT_TRUE(TOrviUserFormBizObjectSetDataChecker::CheckSet(set)) << spy.Shown.join(u'/').toStdString();

    // Only 名称 is filled. The child still has no children of its own, so it is this value alone
    // that makes the empty key an error.
    child.GetGridSrcCell(set.FindFieldByCaption(QStringLiteral("名称"))).SetText(QStringLiteral("新部门"));

    EXPECT_FALSE(TOrviUserFormBizObjectSetDataChecker::CheckSet(set));
    // Comparing with a list of one entry also shows that the first check, which passed, put up no
    // message.
    EXPECT_EQ(spy.Shown, QStringList{"提示|[编号]数据项填报出现问题:树形节点数据项值【编号】不能为空!"});
}
