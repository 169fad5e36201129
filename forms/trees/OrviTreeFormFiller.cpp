/*
 * Carries rows between a data tree and a grid tree in both directions, using the table map to pair
 * a field's grid column with its table column. UpdateFillData prepares the grid, looks up the
 * column indexes and hands the walk to TLoader, while SaveAllFillData empties the table and lets
 * TSaver read the record ids back from the bindings that loading left on the nodes. Both depend on
 * the grid and map pointers that InitFiller stores, so InitFiller must run before a fill, a save
 * or a check. The checks go by grid row, not by node, and stop at the first fault they show.
 */
#include "OrviTreeFormFiller.h"

#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBindRecInfo.h"
#include "OrviDataRow.h"
#include "OrviDataRowCellConverter.h"
#include "OrviDataTableHelper.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFillInValidateChecker.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"

#include <unordered_map>

namespace {

// InitTreeNode stores the key under this name and GetKeyValue reads it back, so both must share
// the constant.
const QString TreeKeyValueName = QStringLiteral("keyValue");
const QString TreeFaultCaption = QStringLiteral("提示");
constexpr double TreeLoadRecOrder = 1.0;
// Every saved row gets the same order.
constexpr double TreeSaveRecOrder = 1.1;

// Adds the tree's start row to the node's index: with TreeRow() 1 and MajorIndex() 4 the node is
// in row 5.
std::int32_t NodeRow(const TGxCustomTreeGrid &AGrid, const TGxTreeNode &ANode)
{
    return AGrid.TreeRow() + ANode.MajorIndex();
}

} // namespace

// Adds the data tree under the load root, depth first and in order.
class TOrviTreeFormFiller::TLoader
{
public:
    // Keeps a reference to the field list, which must therefore outlive the loader. An
    // AValueFiledIndex of -1 means there is no caption column.
    TLoader(TOrviTreeFormFiller &AFiller, const TOrviFieldColumnMap &AFillFieldList, int AValueFiledIndex)
        : FFiller(AFiller), FGrid(*AFiller.FLoadTreeGrid), FFillFieldList(AFillFieldList),
          FValueFiledIndex(AValueFiledIndex)
    {
    }

    // Copies what lies below the two roots, not the roots themselves. A stack entry pairs a data
    // node with the grid node it goes under. For roots A (child A1) and B the stack starts as B,
    // A; A is popped and pushes A1, so the nodes are added as A, A1, B.
    void Load(const TGxTreeNode &ADataRoot, TGxTreeNode &ALoadRoot)
    {
        std::vector<std::pair<const TGxTreeNode *, TGxTreeNode *>> stack;
        PushChildren(stack, ADataRoot, ALoadRoot);
        while (!stack.empty()) {
            const auto [dataNode, parent] = stack.back();
            stack.pop_back();
            if (TGxTreeNode *added = AddDataNode(*dataNode, *parent))
                PushChildren(stack, *dataNode, *added);
        }
    }

private:
    static void PushChildren(std::vector<std::pair<const TGxTreeNode *, TGxTreeNode *>> &AStack,
                             const TGxTreeNode &ADataParent, TGxTreeNode &AGridParent)
    {
        // Pushed last to first because the stack pops the newest entry: of three children, 2, 1, 0
        // go in and 0 comes out first.
        for (int i = ADataParent.ChildCount() - 1; i >= 0; --i)
            AStack.emplace_back(ADataParent.Items(i), &AGridParent);
    }

    // Nil for a data node without a row: its subtree is left out.
    TGxTreeNode *AddDataNode(const TGxTreeNode &ADataNode, TGxTreeNode &AParent)
    {
        TOrviDataRow *row = TOrviTreeDataTable::RowOf(ADataNode);
        if (!row)
            return nullptr;
        TGxTreeNode *node = AParent.AddChild();
        FFiller.InitTreeNode(*node, *row);
        if (ADataNode.HasChildren())
            node->SetSupposeHasChildren(false);
        // A tree view shows one caption per node, so its cells are not written; without a value
        // column the caption is empty.
        if (FFiller.FIsTreeView)
            node->SetCaption(FValueFiledIndex >= 0 ? row->GetAsString(FValueFiledIndex) : QString());
        else
            WriteCells(*node, *row);
        return node;
    }

    // The node must already be in the grid tree, since its row is worked out from its place there.
    void WriteCells(const TGxTreeNode &ANode, TOrviDataRow &ARow)
    {
        const std::int32_t gridRow = NodeRow(FGrid, ANode);
        for (const auto &[field, column] : FFillFieldList) {
            // A negative Col marks a field without a grid column.
            if (field->Col < 0)
                continue;
            TGxCell &cell = FGrid.GetCells(field->Col, gridRow);
            // Reset for each field, so a handler that leaves it alone gets the default conversion,
            // and one that sets it has written the cell itself.
            bool isHandle = false;
            if (FFiller.OnHandleSetCellValue)
                FFiller.OnHandleSetCellValue(cell, ARow, column, *field, isHandle);
            if (!isHandle)
                TOrviDataRowCellConverter::SetRecValueToCell(cell, ARow, column, field->FieldType(), latValue);
        }
    }

    TOrviTreeFormFiller &FFiller;
    TGxCustomTreeGrid &FGrid;
    const TOrviFieldColumnMap &FFillFieldList;
    int FValueFiledIndex;
};

// Builds the data tree from the grid's tree, depth first and in order.
class TOrviTreeFormFiller::TSaver
{
public:
    // Settles once which fields are read, so ReadCells needs no index checks. The order and id
    // columns are left out because SaveNode writes them itself; reading them from cells as well
    // would overwrite those values. FFields points into the table map, which must outlive the
    // saver.
    TSaver(TOrviTreeFormFiller &AFiller, TOrviTreeDataTable &ATreeDataTable)
        : FFiller(AFiller), FGrid(*AFiller.FLoadTreeGrid), FTreeDataTable(ATreeDataTable),
          FRecOrderFieldIndex(ATreeDataTable.FindDataColumnIndex(AFiller.FTableMap->RecOrderFieldName)),
          FRecIDFieldIndex(ATreeDataTable.FindDataColumnIndex(AFiller.FTableMap->ObjIdFieldName))
    {
        for (const auto &field : *AFiller.FTableMap) {
            const int index = ATreeDataTable.FindDataColumnIndex(field->Name());
            if (index >= 0 && index != FRecOrderFieldIndex && index != FRecIDFieldIndex && field->Col >= 0)
                FFields.emplace_back(field.get(), index);
        }
    }

    // Starts at the grid's invisible root and not at LoadRoot(), so a load root node, if one is
    // set, becomes a row too.
    void Save()
    {
        std::vector<std::pair<const TGxTreeNode *, TGxTreeNode *>> stack;
        PushChildren(stack, *FGrid.TreeVirtualRoot(), *FTreeDataTable.Tree().VirtualRoot());
        while (!stack.empty()) {
            const auto [gridNode, dataParent] = stack.back();
            stack.pop_back();
            // SaveNode runs before the children are pushed, so their data parent exists by the
            // time they are popped.
            PushChildren(stack, *gridNode, SaveNode(*gridNode, *dataParent));
        }
    }

private:
    static void PushChildren(std::vector<std::pair<const TGxTreeNode *, TGxTreeNode *>> &AStack,
                             const TGxTreeNode &AGridParent, TGxTreeNode &ADataParent)
    {
        for (int i = AGridParent.ChildCount() - 1; i >= 0; --i)
            AStack.emplace_back(AGridParent.Items(i), &ADataParent);
    }

    TGxTreeNode &SaveNode(const TGxTreeNode &AGridNode, TGxTreeNode &ADataParent)
    {
        TGxTreeNode *dataNode = ADataParent.AddChild();
        TOrviDataRow &row = *FTreeDataTable.AddDataRow();
        // The tree node holds the place in the hierarchy and the row holds the values; this
        // pointer is what joins them.
        dataNode->SetData(&row);
        if (FRecOrderFieldIndex >= 0)
            row.SetValue(FRecOrderFieldIndex, TreeSaveRecOrder);
        if (FRecIDFieldIndex >= 0) {
            // A node that has no binding is saved with an empty record id.
            const TOrviBindRecInfo *binding = GetNodeBindRecInfo(AGridNode);
            row.SetAsString(FRecIDFieldIndex, binding ? binding->RecID : QString());
        }
        // Cells come last, so an OnHandleGetCellValue handler receives a row whose order and id
        // are already set.
        ReadCells(NodeRow(FGrid, AGridNode), row);
        return *dataNode;
    }

    void ReadCells(std::int32_t AGridRow, TOrviDataRow &ARow)
    {
        for (const auto &[field, index] : FFields) {
            TGxCell &cell = FGrid.GetCells(field->Col, AGridRow);
            bool isHandle = false;
            if (FFiller.OnHandleGetCellValue)
                FFiller.OnHandleGetCellValue(cell, ARow, index, *field, isHandle);
            if (!isHandle)
                TOrviDataRowCellConverter::SetCellValueToRec(cell, ARow, index, field->FieldType(),
                                                             TOrviEmptyCell::Ignore);
        }
    }

    TOrviTreeFormFiller &FFiller;
    TGxCustomTreeGrid &FGrid;
    TOrviTreeDataTable &FTreeDataTable;
    int FRecOrderFieldIndex;
    int FRecIDFieldIndex;
    TOrviFieldColumnMap FFields;
};

TOrviTreeFormFiller::TOrviTreeFormFiller(bool IsTreeView) : FIsTreeView(IsTreeView) {}

TOrviTreeFormFiller::~TOrviTreeFormFiller() = default;

// Only the addresses of the grid and the map are kept, so both must stay alive as long as the
// filler is used.
void TOrviTreeFormFiller::InitFiller(TOrviBindInfoCenter *ABindRecInfoCenter, TGxCustomTreeGrid &ALoadTreeGrid,
                                     const TOrviTableMap &ATableMap)
{
    if (ABindRecInfoCenter) {
        FOwnBindRecInfoCenter.reset();
        FBindRecInfoCenter = ABindRecInfoCenter;
    } else if (!FBindRecInfoCenter) {
        FOwnBindRecInfoCenter = std::make_unique<TOrviBindInfoCenter>();
        FBindRecInfoCenter = FOwnBindRecInfoCenter.get();
    }
    FLoadTreeGrid = &ALoadTreeGrid;
    FTableMap = &ATableMap;
}

// Decides how much a fill replaces: the children of the load root node when one is set, otherwise
// the whole tree.
TGxTreeNode &TOrviTreeFormFiller::LoadRoot() const
{
    return FLoadRootNode ? *FLoadRootNode : *FLoadTreeGrid->TreeVirtualRoot();
}

void TOrviTreeFormFiller::UpdateFillData(TOrviTreeDataTable &ADataTable)
{
    const TOrviGridUpdateBracket bracket(*FLoadTreeGrid);
    TOrviFieldColumnMap fillFieldList;
    BuildFieldColumnMap(*FTableMap, fillFieldList, ADataTable);
    TOrviFieldTypeToCellStyle::TableMapToGridColumn(*FTableMap, *FLoadTreeGrid);
    // Raised after the map has styled the columns, so that a handler's changes are not overwritten
    // by it.
    if (OnInitedGridStyle)
        OnInitedGridStyle(*this);
    // Must come before LoadRoot() is used below, because it can delete the load root node and so
    // change where the data goes.
    DropSingleLoadRoot(ADataTable);
    // InitTreeNode reads these indexes for each node, so they have to be set before the loader
    // runs.
    InitFieldIndexes(ADataTable);
    const int valueIndex = FIsTreeView ? ADataTable.FindDataColumnIndex(FTableMap->ValueFieldName) : -1;
    const TOrviGridUpdateBracket loading(*FLoadTreeGrid);
    // Without this a second fill would add its nodes after those of the first.
    LoadRoot().DeleteChildren(true);
    TLoader(*this, fillFieldList, valueIndex).Load(*ADataTable.Tree().VirtualRoot(), LoadRoot());
}

// Removes the load root node when the data has no more than one root: with 0 or 1 roots it goes,
// with 2 it stays as their common parent.
void TOrviTreeFormFiller::DropSingleLoadRoot(const TOrviTreeDataTable &ADataTable)
{
    if (!FLoadRootNode || !FDelLoadRootNodeOnlyOneRoot || ADataTable.Tree().RootItemCount() > 1)
        return;
    // The handler runs while the node still exists, so it can still read it.
    if (OnDelLoadRootNodeOnlyOneRoot)
        OnDelLoadRootNodeOnlyOneRoot(FLoadRootNode);
    // The field is cleared before the node is deleted, so LoadRoot() falls back to the invisible
    // root and no dangling pointer stays behind.
    std::exchange(FLoadRootNode, nullptr)->Delete(true);
}

// Column positions belong to the table being loaded and are looked up again on each fill. A
// negative index means the column is absent.
void TOrviTreeFormFiller::InitFieldIndexes(const TOrviDataTable &ADataTable)
{
    FRecIDFieldIndex = ADataTable.FindDataColumnIndex(FTableMap->ObjIdFieldName);
    FKeyFiledIndex = ADataTable.FindDataColumnIndex(FTableMap->KeyFieldName);
}

// A table without the id or key column gives an empty string for it, and the node still gets its
// binding.
TOrviBindRecInfo *TOrviTreeFormFiller::InitTreeNode(TGxTreeNode &ATreeNode, const TOrviDataRow &ADataRow)
{
    const QString recID = FRecIDFieldIndex >= 0 ? ADataRow.GetAsString(FRecIDFieldIndex) : QString();
    const QString key = FKeyFiledIndex >= 0 ? ADataRow.GetAsString(FKeyFiledIndex) : QString();
    TOrviBindRecInfo *binding = FBindRecInfoCenter->BuildBindRecInfo(recID, TreeLoadRecOrder);
    binding->SetKeyValue(TreeKeyValueName, key);
    // The node holds a plain pointer, which GetNodeBindRecInfo casts back; an override that stores
    // another type here would break saving and key lookup.
    ATreeNode.SetData(binding);
    return binding;
}

void TOrviTreeFormFiller::BuildEmptyFill()
{
    const TOrviGridUpdateBracket bracket(*FLoadTreeGrid);
    // Right is the index of the last column, so a range ending at 5 needs 6 columns.
    FLoadTreeGrid->SetColCount(FTableMap->GridRange.Right + 1);
    LoadRoot().DeleteChildren(true);
    TOrviFieldTypeToCellStyle::TableMapToGridColumn(*FTableMap, *FLoadTreeGrid);
    if (OnInitedGridStyle)
        OnInitedGridStyle(*this);
}

void TOrviTreeFormFiller::SaveAllFillData(TOrviTreeDataTable &ADataTable)
{
    ADataTable.Clear();
    // Has to precede TSaver, whose constructor looks up the table's column indexes once.
    TOrviDataTableHelper::GetTableBaseInfo(ADataTable, *FTableMap, TOrviClientIdColumn::Omit);
    TSaver(*this, ADataTable).Save();
}

bool TOrviTreeFormFiller::CheckFill()
{
    // The order and id fields are not checked, as saving does not take them from cells.
    std::vector<TOrviFieldMap *> fields;
    for (const auto &field : *FTableMap)
        if (field->Name() != FTableMap->RecOrderFieldName && field->Name() != FTableMap->ObjIdFieldName)
            fields.push_back(field.get());
    // Row 0 is not checked, so a grid with just that row passes.
    for (std::int32_t row = 1; row < FLoadTreeGrid->RowCount(); ++row)
        if (FindEmptyOrFaultyRow(row, fields))
            return false;
    return !FindRepeatedKey(fields);
}

// Returns true once a fault has been shown. The empty-row test comes first, so a blank row gets
// one message about the row and not one about a field in it.
bool TOrviTreeFormFiller::FindEmptyOrFaultyRow(std::int32_t ARow, const std::vector<TOrviFieldMap *> &AFields)
{
    const plat::TRect &range = FTableMap->GridRange;
    bool isEmpty = true;
    for (std::int32_t col = range.Left; col <= range.Right && isEmpty; ++col) {
        TGxCell *cell = nullptr;
        // A cell that SeekCell does not find counts as empty; the first filled cell ends the loop.
        isEmpty = !FLoadTreeGrid->SeekCell(col, ARow, cell) || TOrviGridHelper::IsCellEmpty(*cell);
    }
    if (isEmpty) {
        ShowFault(range.Left, ARow, QStringLiteral("行%1为空，请检查!").arg(ARow));
        return true;
    }
    for (TOrviFieldMap *field : AFields) {
        QString msg;
        if (TOrviFillInValidateChecker::CheckFilledCell(*field, FLoadTreeGrid->GetCells(field->Col, ARow), msg)) {
            ShowFault(field->Col, ARow, msg);
            return true;
        }
    }
    return false;
}

// Takes each key column by itself: equal texts in one column are a repeat whatever the other key
// columns hold.
bool TOrviTreeFormFiller::FindRepeatedKey(const std::vector<TOrviFieldMap *> &AFields)
{
    for (TOrviFieldMap *field : AFields) {
        if (!field->IsPrimaryKey)
            continue;
        std::unordered_map<QString, std::int32_t> firstRows;
        for (std::int32_t row = 1; row < FLoadTreeGrid->RowCount(); ++row) {
            TGxCell *cell = nullptr;
            const QString text = FLoadTreeGrid->SeekCell(field->Col, row, cell) ? cell->GetText() : QString();
            // Empty keys are not compared, so several blank ones are no repeat.
            if (text.isEmpty())
                continue;
            // try_emplace keeps the first row of a text. With A, B, A in rows 1 to 3, row 3 finds
            // row 1 and the message names both.
            const auto [seen, isNew] = firstRows.try_emplace(text, row);
            if (!isNew) {
                ShowFault(field->Col, row,
                          QStringLiteral("值[%1]在第%2行与第%3行出现重复,请检查!").arg(text).arg(seen->second).arg(row));
                return true;
            }
        }
    }
    return false;
}

void TOrviTreeFormFiller::ShowFault(std::int32_t ACol, std::int32_t ARow, const QString &AMsg)
{
    // The cell is made current before the message appears, so the user can see which one is meant.
    FLoadTreeGrid->ChangeCurrent(QPoint(ACol, ARow), true, true);
    ShowHintMsg(AMsg, TreeFaultCaption);
}

// Checks the first field mapped to the column and then stops; a column without a field passes. The
// current cell is not moved.
bool TOrviTreeFormFiller::CheckFillAt(std::int32_t ACol, std::int32_t ARow)
{
    for (const auto &field : *FTableMap) {
        if (field->Col != ACol)
            continue;
        QString msg;
        if (TOrviFillInValidateChecker::CheckFillingCell(*field, FLoadTreeGrid->GetCells(ACol, ARow), msg)) {
            ShowHintMsg(msg, TreeFaultCaption);
            return false;
        }
        break;
    }
    return true;
}

// With no checked node it returns false and leaves both outputs as they were.
bool TOrviTreeFormFiller::GetSelectValue(QString &AValue, QString &AKeyValue) const
{
    const TGxTree &tree = FLoadTreeGrid->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const TGxTreeNode &node = *tree.FindItem(i);
        if (!node.Checked())
            continue;
        TGxCell *cell = nullptr;
        AValue = FLoadTreeGrid->SeekCell(1, NodeRow(*FLoadTreeGrid, node), cell) ? cell->GetText() : QString();
        AKeyValue = GetKeyValue(node);
        return true;
    }
    return false;
}

// Nil gives an empty string, which lets the node overload pass on a node without a binding.
QString TOrviTreeFormFiller::GetKeyValue(const TOrviBindRecInfo *ABindInfo)
{
    return ABindInfo ? ABindInfo->GetKeyStrValue(TreeKeyValueName) : QString();
}

QString TOrviTreeFormFiller::GetKeyValue(const TGxTreeNode &ATreeNode)
{
    return GetKeyValue(GetNodeBindRecInfo(ATreeNode));
}

// The cast is unchecked, so pass grid nodes only: the nodes TSaver builds in the data table carry
// a TOrviDataRow instead.
TOrviBindRecInfo *TOrviTreeFormFiller::GetNodeBindRecInfo(const TGxTreeNode &ATreeNode)
{
    return static_cast<TOrviBindRecInfo *>(ATreeNode.Data());
}
