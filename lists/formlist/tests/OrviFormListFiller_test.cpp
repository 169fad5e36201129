// The list fillers on real grids: flat and tree form lists with their row
// bindings, detail tables laid out by column, data-spec lists and the
// trees of administration pages.
#include "OrviFormListFiller.h"

#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "NetViewsModalSpy.h"
#include "OrviBindRecInfo.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFormDetailFiller.h"
#include "OrviListSelectFiller.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTreeFormListFiller.h"
#include "QuillTest.h"
#include "SheetRegistration.h"

#include <Exception.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

// 部门: 编号 f1, 名称 f2 (the tree column), 上级部门 f3, 启用 f4 (Boolean).
const QString DeptTableMap =
    QStringLiteral(R"({"name":"tableDefine0","tableCaption":"部门","fillDirection":1,"gridRange":"1;1;4;1",)"
                   R"("treeKeyField":"编号","treeParentKeyField":"上级部门","treeColumnField":"%1","fieldMapList":[)"
                   R"({"caption":"编号","name":"f1","type":0,"col":1,"row":1},)"
                   R"({"caption":"名称","name":"f2","type":0,"col":2,"row":1},)"
                   R"({"caption":"上级部门","name":"f3","type":0,"col":3,"row":1},)"
                   R"({"caption":"启用","name":"f4","type":3,"col":4,"row":1}]})");

class TListFillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        Session = TOrviSessionInfo::CreateSessionInfo(QStringLiteral("http://fillers.example/"));
    }

    static std::unique_ptr<TOrviTableMap> TableMap(const QString &AJson)
    {
        auto table = std::make_unique<TOrviTempTableMap>();
        table->ReadFromJson(plat::TJsonNode::Parse(AJson), true, true);
        return table;
    }
    static std::unique_ptr<TOrviTableMap> Dept(const QString &ATreeColumn = QStringLiteral("名称"))
    {
        return TableMap(DeptTableMap.arg(ATreeColumn));
    }
    static std::unique_ptr<TOrviDataTable> Rows(const QString &AFields, const QString &AValues)
    {
        auto rows = std::make_unique<TOrviDataTable>();
        rows->InitDataTable(plat::TJsonNode::Parse(
            QStringLiteral(R"({"tableCaption":"t","fieldList":%1,"valueList":%2})").arg(AFields, AValues)));
        return rows;
    }
    // Departments: 1 总部, 2 销售部 under 1, 3 研发部 under 1, 4 under itself.
    static std::unique_ptr<TOrviDataTable>
    DeptRows(const QString &AFields = QStringLiteral(R"(["f1","f2","f3","f4","orviId"])"))
    {
        return Rows(AFields, QStringLiteral(R"([["1","总部","",true,"101"],["2","销售部","1",false,"102"],)"
                                            R"(["3","研发部","1",true,"103"],["4","自己","4",true,"104"]])"));
    }
    static QString Text(TGxCustomGrid &AGrid, int ACol, int ARow) { return AGrid.GetCells(ACol, ARow).GetText(); }
    static QString NodeText(TGxCustomTreeGrid &AGrid, const TGxTreeNode &ANode, int ACol)
    {
        return Text(AGrid, ACol, AGrid.TreeRow() + ANode.MajorIndex());
    }

    TspRef<IOrviSessionInfo> Session;
    netviewstest::TModalSpy Spy;
};

TEST_F(TListFillerTest, a_flat_list_binds_each_row_with_its_lock_version_and_view_keys)
{
    const auto table = TableMap(QStringLiteral(
        R"({"name":"t0","tableCaption":"订单","fieldMapList":[{"caption":"编号","name":"f1","type":0,"col":1,"row":1},)"
        R"({"caption":"金额","name":"f2","type":2,"col":2,"row":1}]})"));
    const auto rows = Rows(QStringLiteral(R"(["f1","f2","orviId","orviLocked","orviVersion","formViewClassId"])"),
                           QStringLiteral(R"([["SO1",10.5,"7",true,3,"v1"],["SO2",2,"8",false,1,""]])"));
    TOrviDataGrid grid;
    grid.SetRowCount(5);
    grid.SetCurCol(2);
    grid.SetCurRow(4);
    TOrviFormListFiller filler;
    std::vector<std::int32_t> updated;
    filler.OnUpdatedGridRow = [&](TGxCustomGrid &, std::int32_t ARow) { updated.push_back(ARow); };

    filler.RenderData(*Session, QStringLiteral("订单"), *table, rows.get(), grid);

    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(Text(grid, 1, 1), "SO1");
    EXPECT_EQ(Text(grid, 1, 2), "SO2");
    EXPECT_EQ(updated, (std::vector<std::int32_t>{1, 2}));
    const TOrviBindRecInfo *first = TOrviFormListFiller::GetBindInfo(grid, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RecID, "7");
    EXPECT_TRUE(first->GetKeyBoolValue(QStringLiteral("orviLocked")));
    EXPECT_EQ(first->GetKeyIntValue(QStringLiteral("orviVersion")), 3);
    EXPECT_EQ(first->GetKeyStrValue(QStringLiteral("formViewClassId")), "v1");
    EXPECT_EQ(TOrviFormListFiller::GetBindRecID(grid, 2), "8");
    EXPECT_EQ(TOrviFormListFiller::GetBindRecID(grid, 0), QString());
    EXPECT_EQ(grid.CurColRow(), QPoint(2, 2));
    EXPECT_EQ(TOrviFormListFiller::FindColByBindField(grid, table->FindFieldMap(QStringLiteral("f2"))), 2);
}

TEST_F(TListFillerTest, appending_an_empty_table_keeps_the_rows_and_a_table_without_object_ids_raises)
{
    const auto table = Dept();
    TOrviDataGrid grid;
    TOrviFormListFiller filler;
    filler.RenderData(*Session, QStringLiteral("部门"), *table, DeptRows().get(), grid);
    const std::int32_t rowCount = grid.RowCount();

    filler.AppendRenderData(-1, *table, *Rows(QStringLiteral(R"(["f1","orviId"])"), QStringLiteral("[]")), grid);
    const QString missing = quilltest::RaisedMessage<Exception>([&] {
        filler.AppendRenderData(rowCount, *table, *Rows(QStringLiteral(R"(["f1"])"), QStringLiteral(R"([["9"]])")),
                                grid);
    });

    EXPECT_EQ(rowCount, 5);
    EXPECT_EQ(grid.RowCount(), rowCount + 1);
    EXPECT_TRUE(missing.contains(u"orviId")) << missing.toStdString();
    EXPECT_EQ(TOrviFormListFiller::GetBindInfo(grid, rowCount), nullptr);
}

TEST_F(TListFillerTest, a_tree_leaves_out_a_row_that_is_its_own_parent_and_says_so_once)
{
    const auto table = Dept();
    TOrviTreeGrid grid;
    TOrviFormListFiller filler;

    filler.RenderTreeData(*Session, QStringLiteral("部门"), *table, *DeptRows(), grid);

    ASSERT_EQ(Spy.Shown.size(), 1);
    EXPECT_EQ(Spy.Shown.first(), "提示|构建树中,出现父节点[f3]与关键节点[f1]值相同记录，请联系设计人员检查！");
    const TGxTree &tree = grid.Tree();
    ASSERT_EQ(tree.Count(), 3);
    const TGxTreeNode &root = *tree.FindItem(0);
    EXPECT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(NodeText(grid, *root.Items(1), 1), "3");
    EXPECT_TRUE(grid.ShowTreeLine());
    EXPECT_EQ(grid.TreeColumn(), 2);
    const auto *binding = static_cast<const TOrviBindRecInfo *>(root.Items(0)->Data());
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->RecID, "102");
    EXPECT_EQ(binding->GetKeyStrValue(QStringLiteral("f3")), "1");
    EXPECT_EQ(binding->GetKeyStrValue(QStringLiteral("f1")), "2");
    EXPECT_EQ(TOrviFormListFiller::GetBindInfo(grid, grid.TreeRow() + 1), binding);
}

TEST_F(TListFillerTest, a_boolean_tree_column_shows_check_states_without_text)
{
    const auto table = Dept(QStringLiteral("启用"));
    TOrviTreeGrid grid;
    TOrviFormListFiller filler;

    filler.RenderTreeData(*Session, QStringLiteral("部门"), *table, *DeptRows(), grid);

    const TGxTree &tree = grid.Tree();
    ASSERT_EQ(tree.Count(), 3);
    EXPECT_TRUE(tree.FindItem(0)->Checked());
    EXPECT_FALSE(tree.FindItem(1)->Checked());
    EXPECT_TRUE(tree.FindItem(2)->Checked());
    for (int i = 0; i < tree.Count(); ++i)
        EXPECT_EQ(NodeText(grid, *tree.FindItem(i), 4), QString()) << i;
}

TEST_F(TListFillerTest, a_save_answer_updates_its_row_and_version_in_place)
{
    const auto table = Dept();
    TOrviDataGrid grid;
    TOrviFormListFiller filler;
    filler.RenderData(*Session, QStringLiteral("部门"), *table, DeptRows().get(), grid);
    const QString answer = QStringLiteral(
        R"({"orviVersion":9,"dataTableList":[{"tableCaption":"部门","fieldList":["f1","f2","orviId","orviLocked"],)"
        R"("updatedRecList":[["2","市场部","102",true]]}]})");

    filler.UpdateRowData(*table, grid, 2, answer, false);
    filler.UpdateRowData(*table, grid, 0, answer, false);

    EXPECT_EQ(Text(grid, 2, 2), "市场部");
    EXPECT_EQ(Text(grid, 2, 1), "总部");
    const TOrviBindRecInfo &binding = *TOrviFormListFiller::GetBindInfo(grid, 2);
    EXPECT_EQ(binding.GetKeyIntValue(QStringLiteral("orviVersion")), 9);
    EXPECT_TRUE(binding.GetKeyBoolValue(QStringLiteral("orviLocked")));
}

TEST_F(TListFillerTest, a_detail_table_takes_consecutive_columns_in_column_order)
{
    const auto table = TableMap(QStringLiteral(
        R"({"name":"t1","tableCaption":"明细","gridRange":"2;5;6;9","fieldMapList":[)"
        R"({"caption":"甲","name":"a","type":0,"col":3,"row":5},{"caption":"乙","name":"b","type":0,"col":1,"row":5},)"
        R"({"caption":"丙","name":"c","type":0,"col":1,"row":5}]})"));
    const auto empty = TableMap(QStringLiteral(R"({"name":"t2","tableCaption":"空","gridRange":"2;5;6;9",)"
                                               R"("fieldMapList":[]})"));
    TOrviDataGrid grid;
    TOrviFormDetailFiller filler;

    filler.RenderData(*Session, QStringLiteral("订单明细"), *table,
                      Rows(QStringLiteral(R"(["a","b","c","orviId"])"), QStringLiteral(R"([["x","y","z","1"]])")).get(),
                      grid);
    TOrviFormDetailFiller::LayoutTableMap(*empty);

    const auto col = [&](const char *AName) { return table->FindFieldMap(QString::fromLatin1(AName))->Col; };
    EXPECT_EQ(col("a"), 3);
    EXPECT_EQ(col("b"), 1);
    EXPECT_EQ(col("c"), 2);
    EXPECT_EQ(table->Items(0)->Name(), "b");
    EXPECT_EQ(table->GridRange, (plat::TRect{1, 1, 3, 2}));
    EXPECT_EQ(empty->GridRange, (plat::TRect{2, 5, 6, 9}));
    EXPECT_EQ(Text(grid, 1, 1), "y");
    EXPECT_EQ(Text(grid, 3, 1), "x");
}

TEST_F(TListFillerTest, data_spec_lists_bind_rows_by_center_or_by_their_data_rows)
{
    const auto table = Dept();
    const auto rows = DeptRows();
    TOrviBindInfoCenter center;
    TOrviGridListFiller listFiller;
    listFiller.InitFiller(&center);
    TOrviListSelectFiller selectFiller;
    TOrviDataGrid listGrid;
    TOrviDataGrid selectedGrid;
    selectedGrid.SetRowCount(1);

    listFiller.UpdateFillData(*Session, QStringLiteral("部门"), *table, *rows, listGrid, false);
    selectFiller.InitGridColmuns(*Session, QStringLiteral("部门"), *table, selectedGrid, false);
    selectFiller.AppendRenderData(*table, *rows, rows->DataRows(2), selectedGrid);
    selectFiller.AppendRenderData(*table, *rows, nullptr, selectedGrid);

    EXPECT_EQ(listGrid.RowCount(), 5);
    EXPECT_EQ(Text(listGrid, 2, 4), "自己");
    EXPECT_EQ(center.Count(), 4);
    EXPECT_EQ(TOrviFormListFiller::GetBindRecID(listGrid, 3), "103");
    ASSERT_EQ(selectedGrid.RowCount(), 2);
    EXPECT_EQ(Text(selectedGrid, 2, 1), "研发部");
    EXPECT_EQ(TOrviListSelectFiller::GetGridRowData(selectedGrid, 1), rows->DataRows(2));
    EXPECT_EQ(TOrviListSelectFiller::GetGridRowData(selectedGrid, 0), nullptr);
}

TEST_F(TListFillerTest, an_administration_tree_keeps_form_ids_and_checks_its_key_columns_before_any_row)
{
    const auto table = Dept();
    TOrviTreeGrid grid;
    TOrviFormListTreeFiller filler;
    filler.UpdateFillData(*table,
                          *Rows(QStringLiteral(R"(["f1","f2","f3","orviId"])"),
                                QStringLiteral(R"([["1","总部","","101"],["2","销售部","1","102"]])")),
                          grid);
    const int nodes = grid.Tree().Count();

    const QString missing = quilltest::RaisedMessage<Exception>([&] {
        filler.UpdateFillData(
            *table, *Rows(QStringLiteral(R"(["f1","f2","orviId"])"), QStringLiteral(R"([["5","新部门","105"]])")),
            grid);
    });
    filler.UpdateFillRowData(
        *table, *Rows(QStringLiteral(R"(["f1","f2","f3","orviId"])"), QStringLiteral(R"([["2","市场部","1","102"]])")),
        grid, grid.TreeRow() + 1);

    EXPECT_EQ(nodes, 2);
    EXPECT_EQ(missing, "树父Key字段[f3]没有找到!");
    EXPECT_EQ(grid.Tree().Count(), 2);
    EXPECT_EQ(grid.Tree().FindItem(1)->Parent(), grid.Tree().FindItem(0));
    EXPECT_EQ(TOrviFormListTreeFiller::FindNode(QStringLiteral("101"), grid), grid.Tree().FindItem(0));
    EXPECT_EQ(TOrviFormListTreeFiller::FindNode(QStringLiteral("999"), grid), nullptr);
    EXPECT_EQ(Text(grid, 2, grid.TreeRow() + 1), "市场部");
    EXPECT_EQ(grid.Tree().FindItem(1)->Note(), "2");
}

} // namespace
