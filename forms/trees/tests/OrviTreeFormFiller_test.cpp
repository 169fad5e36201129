/*
 * Checks the path of tree data into a grid and back: UpdateFillData turns data nodes into grid
 * nodes with bound record information, and SaveAllFillData writes them out to another table.
 * CheckFill looks for faults in the grid, shows a hint and moves the current cell to the fault.
 * The fixture's map, data table and grid are shared by the helpers, and InitFiller ties the filler
 * to the grid and the map before a test fills anything. Fill tests put their input into Data,
 * while check tests write straight into the grid with SetCodes.
 */
#include "OrviTreeFormFiller.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "../../grid/tests/FillerTestKit.h"
#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBindRecInfo.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Table map: "code" (column 1, primary key), "name" (column 2), and the
// system fields orviId and recOrder without grid columns. Data rows name
// their columns orviId, recOrder, key, code, name.
class TOrviTreeFormFillerTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        AddField("orviId", lftString, -1);
        AddField("recOrder", lftFloat, -1);
        // The order of these calls fixes the field indexes: Map.Items(3), used by a test below, is
        // "name".
        AddField("code", lftString, 1)->IsPrimaryKey = true;
        AddField("name", lftString, 2);
        Map.GridRange = {1, 1, 2, 1};
        // AddData writes by position, so this order must match its indexes: 0 orviId, 2 key, 3
        // code, 4 name.
        for (const char *column : {"orviId", "recOrder", "key", "code", "name"})
            Data.AddColumn(QString::fromLatin1(column), lftString);
        Grid.SetExpandRowCount(0);
        Grid.SetTreeColumn(1);
        Filler.InitFiller(nullptr, Grid, Map);
    }
    TOrviFieldMap *AddField(const char *AName, TOrviFieldType AType, int ACol)
    {
        return fillertest::AddField(Map, AName, AType, ACol);
    }
    // A data node under AParent (nil: top level) with id, key, code and name.
    TGxTreeNode *AddData(TGxTreeNode *AParent, const QString &ACode)
    {
        // Column 1, recOrder, is left unset. The code "a" gives "id-a", "k-a", "a" and "n-a", so a
        // value found later tells both its node and its column.
        TGxTreeNode *node = Data.Tree().AddNode(AParent);
        TOrviDataRow *row = Data.AddDataRow();
        row->SetAsString(0, "id-" + ACode);
        row->SetAsString(2, "k-" + ACode);
        row->SetAsString(3, ACode);
        row->SetAsString(4, "n-" + ACode);
        node->SetData(row);
        return node;
    }
    QString GridText(int ACol, int ARow) { return Grid.GetCells(ACol, ARow).GetText(); }
    // The text and title of the hint CheckFill shows.
    bool CheckFillShowing(QString &AText, QString &ATitle)
    {
        // The handler must be in place before CheckFill runs, since it reads the hint and closes
        // it. If no hint appears, both strings stay as they were.
        WhenShown<TMessageForm>([&](TMessageForm &AForm) {
            AText = AForm.Message()->text();
            ATitle = AForm.windowTitle();
            AForm.reject();
        });
        return Filler.CheckFill();
    }
    void SetCodes(std::initializer_list<const char *> ACodes)
    {
        int row = 1;
        for (const char *code : ACodes) {
            // The node comes first because it provides the row that the next two lines write to.
            // Rows count from 1, so the first code lands in row 1.
            Grid.Tree().AddNode(nullptr);
            Grid.GetCells(1, row).SetText(QString::fromUtf8(code));
            Grid.GetCells(2, row++).SetText(QStringLiteral("x"));
        }
    }

    TOrviTableMap Map;
    TOrviTreeDataTable Data;
    TVornTreeGrid Grid;
    // Declared last and so destroyed first, while the grid and the map it was given still exist.
    TOrviTreeFormFiller Filler{false};
};

} // namespace

TEST_F(TOrviTreeFormFillerTest, filling_writes_nodes_depth_first_with_their_bindings)
{
    TGxTreeNode *a = AddData(nullptr, "a");
    AddData(AddData(a, "a1"), "a11");
    AddData(nullptr, "b");

    Filler.UpdateFillData(Data);

    ASSERT_EQ(Grid.Tree().Count(), 4);
    EXPECT_EQ(GridText(1, 1), QStringLiteral("a"));
    EXPECT_EQ(GridText(2, 2), QStringLiteral("n-a1"));
    EXPECT_EQ(GridText(1, 3), QStringLiteral("a11"));
    EXPECT_EQ(GridText(1, 4), QStringLiteral("b"));
    // Node indexes count from 0 and rows from 1: index 2 is "a11" in row 3, and its level is 2
    // because top nodes have level 0.
    EXPECT_EQ(Grid.Tree().FindItem(2)->Level(), 2);
    const TGxTreeNode &first = *Grid.Tree().FindItem(0);
    EXPECT_EQ(TOrviTreeFormFiller::GetNodeBindRecInfo(first)->RecID, QStringLiteral("id-a"));
    EXPECT_EQ(TOrviTreeFormFiller::GetNodeBindRecInfo(first)->RecOrder, 1.0);
    EXPECT_EQ(TOrviTreeFormFiller::GetKeyValue(first), QStringLiteral("k-a"));
}

TEST_F(TOrviTreeFormFillerTest, a_data_node_without_a_row_adds_nothing_of_its_subtree)
{
    AddData(nullptr, "a");
    // This node never gets SetData. Its child "lost" does have a row, but is skipped along with
    // it, which leaves "a" as the one grid node.
    TGxTreeNode *empty = Data.Tree().AddNode(nullptr);
    AddData(empty, "lost");

    Filler.UpdateFillData(Data);

    EXPECT_EQ(Grid.Tree().Count(), 1);
}

TEST_F(TOrviTreeFormFillerTest, single_root_data_removes_the_load_root_after_telling)
{
    TGxTreeNode *loadRoot = Grid.Tree().AddNode(nullptr);
    Grid.Tree().AddNode(nullptr);
    AddData(nullptr, "only");
    Filler.SetLoadRootNode(loadRoot);
    Filler.SetDelLoadRootNodeOnlyOneRoot(true);
    TGxTreeNode *told = nullptr;
    Filler.OnDelLoadRootNodeOnlyOneRoot = [&](TGxTreeNode *ANode) { told = ANode; };

    Filler.UpdateFillData(Data);

    // The pointer is only compared, not followed, as the node has left the tree by now.
    EXPECT_EQ(told, loadRoot);
    EXPECT_EQ(Filler.LoadRootNode(), nullptr);
    // The second node added before the fill is gone as well, so the one root left is "only".
    EXPECT_EQ(Grid.Tree().RootItemCount(), 1);
    EXPECT_EQ(GridText(1, 1), QStringLiteral("only"));
}

TEST_F(TOrviTreeFormFillerTest, a_saved_three_level_tree_keeps_the_nesting_with_order_one_point_one)
{
    TGxTreeNode *a = AddData(nullptr, "a");
    AddData(AddData(a, "a1"), "a11");
    AddData(nullptr, "b");
    Filler.UpdateFillData(Data);
    TOrviTreeDataTable saved;

    Filler.SaveAllFillData(saved);

    ASSERT_EQ(saved.Count(), 4);
    const int order = saved.FindDataColumnIndex("recOrder");
    const int code = saved.FindDataColumnIndex("code");
    const int id = saved.FindDataColumnIndex("orviId");
    QStringList tree;
    for (int i = 0; i < saved.Tree().Count(); ++i) {
        const TGxTreeNode &node = *saved.Tree().FindItem(i);
        const TOrviDataRow &row = *TOrviTreeDataTable::RowOf(node);
        // Saved rows carry 1.1 whatever their place or depth, so the structure is read from the
        // node levels instead.
        EXPECT_EQ(row.GetAsFloat(order), 1.1);
        // One space per level makes the nesting visible: "a11" at level 2 becomes "  a11/id-a11".
        // The id has no grid column, so it has to come back through the node's binding.
        tree << QString(node.Level(), u' ') + row.GetAsString(code) + "/" + row.GetAsString(id);
    }
    EXPECT_EQ(tree, (QStringList{"a/id-a", " a1/id-a1", "  a11/id-a11", "b/id-b"}));
}

TEST_F(TOrviTreeFormFillerTest, filling_and_saving_a_very_deep_chain_walks_without_recursion)
{
    // A walk that called itself once per level would need 100000 nested calls here and could
    // exhaust the stack. Node i sits at level i, so the last one has index and level 99999.
    constexpr int depth = 100000;
    TGxTreeNode *parent = nullptr;
    for (int i = 0; i < depth; ++i)
        parent = AddData(parent, QString::number(i));
    TOrviTreeDataTable saved;

    Filler.UpdateFillData(Data);
    Filler.SaveAllFillData(saved);

    ASSERT_EQ(saved.Count(), depth);
    const int code = saved.FindDataColumnIndex("code");
    EXPECT_EQ(TOrviTreeDataTable::RowOf(*saved.Tree().FindItem(depth - 1))->GetAsString(code),
              QString::number(depth - 1));
    EXPECT_EQ(saved.Tree().FindItem(depth - 1)->Level(), depth - 1);
}

TEST_F(TOrviTreeFormFillerTest, an_empty_second_row_is_reported_before_faults_of_the_third)
{
    Map.Items(3)->MustFill = true;
    // Two faults are set up: row 2 has neither code nor name, and row 3 has a code but lacks the
    // name that must be filled. The hint has to name row 2, the earlier one.
    SetCodes({"a", "", "c"});
    Grid.GetCells(2, 2).SetText(QString());
    Grid.GetCells(2, 3).SetText(QString());
    QString text, title;

    EXPECT_FALSE(CheckFillShowing(text, title));

    EXPECT_EQ(text, QStringLiteral("行2为空，请检查!"));
    EXPECT_EQ(title, QStringLiteral("提示"));
    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 2));
}

TEST_F(TOrviTreeFormFillerTest, a_repeated_primary_key_is_shown_at_its_later_row)
{
    SetCodes({"x", "A", "y", "z", "A"});
    QString text, title;

    EXPECT_FALSE(CheckFillShowing(text, title));

    // "A" stands in rows 2 and 5. The text names both rows, while the current cell goes to the
    // later one.
    EXPECT_EQ(text, QStringLiteral("值[A]在第2行与第5行出现重复,请检查!"));
    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 5));
}

TEST_F(TOrviTreeFormFillerTest, a_tree_without_faults_passes)
{
    SetCodes({"x", "y"});

    // Both rows have the name "x", which passes because "name" is not a primary key. No hint
    // handler is set, as none should appear.
    EXPECT_TRUE(Filler.CheckFill());
}

TEST_F(TOrviTreeFormFillerTest, the_selected_value_is_the_first_checked_rows_text_and_key)
{
    AddData(nullptr, "a");
    AddData(nullptr, "b");
    AddData(nullptr, "c");
    Filler.UpdateFillData(Data);
    QString value, key;
    EXPECT_FALSE(Filler.GetSelectValue(value, key));
    // Checked in reverse on purpose: "c" is checked before "b", yet "b" is the result, so the
    // order of the nodes decides and not the order of checking.
    Grid.Tree().FindItem(2)->SetChecked(true);
    Grid.Tree().FindItem(1)->SetChecked(true);

    EXPECT_TRUE(Filler.GetSelectValue(value, key));

    EXPECT_EQ(value, QStringLiteral("b"));
    EXPECT_EQ(key, QStringLiteral("k-b"));
}

TEST_F(TOrviTreeFormFillerTest, a_given_center_is_used_and_an_empty_fill_clears_the_nodes)
{
    TOrviBindInfoCenter center;
    // A second InitFiller replaces the set-up made without a center, so the binding of "a" is
    // counted in this one.
    Filler.InitFiller(&center, Grid, Map);
    AddData(nullptr, "a");
    Filler.UpdateFillData(Data);
    int styled = 0;
    // Set after the fill, so the count covers BuildEmptyFill alone.
    Filler.OnInitedGridStyle = [&](TOrviGridFiller &) { ++styled; };

    Filler.BuildEmptyFill();

    EXPECT_EQ(center.Count(), 1);
    EXPECT_EQ(Grid.Tree().Count(), 0);
    EXPECT_EQ(styled, 1);
}
