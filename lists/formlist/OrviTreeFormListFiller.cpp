/*
 * Turns a list's data table into a grid tree and refreshes single rows of it later. A full fill
 * maps the columns, looks up the key columns, then hands each data row to a tree builder; the
 * grid's load-row event brings every new node back with its row to FillTreeNode. The column map is
 * rebuilt by both kinds of fill, and the grid and table are only borrowed from the caller.
 */
#include "OrviTreeFormListFiller.h"

#include "Exception.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviGridUpdateBracket.h"
#include "OrviTableMap.h"
#include "OrviTreeLoadRowScope_p.h"

namespace {

// MajorIndex counts from the tree's first row: with TreeRow 2, a node of MajorIndex 3 sits in grid
// row 5.
std::int32_t TreeFillerNodeRow(const TGxCustomTreeGrid &AGrid, const TGxTreeNode &ANode)
{
    return AGrid.TreeRow() + ANode.MajorIndex();
}

int TreeFillerColumn(const TOrviDataTable &ADataTable, const QString &AFieldName, const QString &AMissing)
{
    const int index = ADataTable.FindDataColumnIndex(AFieldName);
    if (index < 0)
        throw Exception(AMissing.arg(AFieldName));
    return index;
}

} // namespace

void TOrviFormListTreeFiller::UpdateFillData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable,
                                             TGxCustomTreeGrid &ALoadGrid)
{
    FDataTable = &ADataTable;
    FLoadTreeGrid = &ALoadGrid;
    const TOrviTreeLoadRowScope load(ALoadGrid, [this](TGxCustomTreeGrid &, TGxTreeNode &ANode,
                                                       TOrviDataRow &ADataRow) { FillTreeNode(ANode, ADataRow); });
    // Declared after the load scope, so it ends first, while the filler's event is still
    // installed.
    const TOrviGridUpdateBracket bracket(ALoadGrid);
    TOrviFieldTypeToCellStyle::TableMapToGridColumn(ATableMap, ALoadGrid);
    // Must come before Clear: a missing column raises here and the old tree's nodes stay.
    InitFieldIndexes(ATableMap, ADataTable);
    BuildFieldColumnMap(ATableMap, FStatFieldList, ADataTable);
    ALoadGrid.Tree().Clear();
    const std::unique_ptr<IGxTreeBuilder> builder = ALoadGrid.CreateTreeBuilder();
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
        TOrviDataRow *row = ADataTable.DataRows(i);
        builder->AddItem(row->GetAsString(FTreeKeyIndex), row->GetAsString(FTreeParentKeyIndex), QString(), row);
    }
    builder->Build();
}

void TOrviFormListTreeFiller::InitFieldIndexes(const TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable)
{
    FTreeKeyIndex =
        TreeFillerColumn(ADataTable, ATableMap.TreeKeyFieldName(), QStringLiteral("树Key字段[%1]没有找到!"));
    FTreeParentKeyIndex =
        TreeFillerColumn(ADataTable, ATableMap.TreeParentKeyFieldName(), QStringLiteral("树父Key字段[%1]没有找到!"));
    FFormIdIndex = TreeFillerColumn(ADataTable, ATableMap.ObjIdFieldName, QStringLiteral("表单ID字段[%1]没有找到!"));
}

void TOrviFormListTreeFiller::FillTreeNode(TGxTreeNode &ANode, TOrviDataRow &ADataRow)
{
    FillRow(ADataRow, *FLoadTreeGrid, TreeFillerNodeRow(*FLoadTreeGrid, ANode), FStatFieldList, false);
    ANode.SetNote(ADataRow.GetAsString(FFormIdIndex));
}

void TOrviFormListTreeFiller::UpdateFillRowData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable,
                                                TGxCustomTreeGrid &ALoadGrid, std::int32_t ARow)
{
    // Fixed columns keep their content. With an empty table the row stays blank and its node keeps
    // its note.
    ALoadGrid.Clear(QRect(ALoadGrid.FixedColCount(), ARow, ALoadGrid.ClientColCount(), 1), false);
    if (ADataTable.GetDataRowCount() == 0)
        return;
    BuildFieldColumnMap(ATableMap, FStatFieldList, ADataTable);
    const TOrviDataRow &row = *ADataTable.DataRows(0);
    FillRow(row, ALoadGrid, ARow, FStatFieldList, false);
    // Looked up afresh, since this table need not have the columns of the last full fill; a
    // missing key leaves the note alone instead of raising.
    const int keyIndex = ADataTable.FindDataColumnIndex(ATableMap.TreeKeyFieldName());
    TGxTreeNode *node = ALoadGrid.GetRowNode(ARow);
    if (node && keyIndex >= 0)
        node->SetNote(row.GetAsString(keyIndex));
}

TGxTreeNode *TOrviFormListTreeFiller::FindNode(const QString &ANodeId, TGxCustomTreeGrid &ALoadGrid)
{
    const TGxTree &tree = ALoadGrid.Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.FindItem(i)->Note() == ANodeId)
            return tree.FindItem(i);
    return nullptr;
}
