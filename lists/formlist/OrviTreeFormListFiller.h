#pragma once
// Fills a tree grid from a list's data table by the table map's tree key
// and tree parent key: one node per row, in the tree the keys describe
// (rows naming an unknown parent stay top-level), each node's note holding
// its row's form id. Administration pages derive their trees from it and
// refine the two steps below. Main thread only.

#include "OrviGridFiller.h"

class TGxCustomTreeGrid;
class TGxTreeNode;

class TOrviFormListTreeFiller : public TOrviGridFiller
{
public:
    // Replaces the grid's tree; raises before any row when a key column is
    // missing (see InitFieldIndexes).
    void UpdateFillData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable, TGxCustomTreeGrid &ALoadGrid);
    // The grid row's cells emptied, then filled from the table's first row,
    // whose tree key becomes the row's node's note.
    void UpdateFillRowData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable, TGxCustomTreeGrid &ALoadGrid,
                           std::int32_t ARow);
    // The first node in row order whose note is ANodeId; none without.
    static TGxTreeNode *FindNode(const QString &ANodeId, TGxCustomTreeGrid &ALoadGrid);

protected:
    // The node's row filled from the data row; its note the row's form id.
    virtual void FillTreeNode(TGxTreeNode &ANode, TOrviDataRow &ADataRow);
    // The tree key, tree parent key and form id columns, in that order;
    // a missing one raises "树Key字段[<name>]没有找到!", "树父Key字段[<name>]没有找到!"
    // or "表单ID字段[<name>]没有找到!".
    virtual void InitFieldIndexes(const TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable);

    TGxCustomTreeGrid *LoadTreeGrid() const { return FLoadTreeGrid; }
    TOrviDataTable *DataTable() const { return FDataTable; }
    const TOrviFieldColumnMap &StatFieldList() const { return FStatFieldList; }
    int FormIdIndex() const { return FFormIdIndex; }

private:
    TOrviFieldColumnMap FStatFieldList;
    TOrviDataTable *FDataTable = nullptr;
    TGxCustomTreeGrid *FLoadTreeGrid = nullptr;
    int FFormIdIndex = -1;
    int FTreeKeyIndex = -1;
    int FTreeParentKeyIndex = -1;
};
