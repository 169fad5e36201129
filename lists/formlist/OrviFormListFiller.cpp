/*
 * Writes data table rows into a flat or tree grid and ties each filled row to a binding with its
 * record id and key values. A fill first builds the grid columns, then PrepareColumns matches
 * fields to grid and data columns, and only then are rows bound and filled from the indexes it
 * left in the members. Those indexes belong to the last table prepared, so every entry point that
 * fills rows prepares again. The binding center owns the bindings; grid rows and tree nodes hold
 * bare pointers to them, and a full fill empties the grid before clearing the center.
 */
#include "OrviFormListFiller.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBindRecInfo.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDataTableHelper.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMaseterDataTable.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTreeLoadRowScope_p.h"
#include "OrviUserFormListHabit.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr double FormListRecOrder = 1.0;

using TFormListNodeRows = std::vector<std::pair<TGxTreeNode *, const TOrviDataRow *>>;

} // namespace

TOrviFormListFiller::TOrviFormListFiller() : FBindRecInfoCenter(std::make_unique<TOrviBindInfoCenter>()) {}

TOrviFormListFiller::~TOrviFormListFiller() = default;

// Matches by the identity of the field map object, not by name, so AField must come from the table
// map the columns were built from. A field shown only in a fixed column counts as not found.
std::int32_t TOrviFormListFiller::FindColByBindField(TGxCustomDataGrid &AUpdateGrid, const TOrviFieldMap *AField)
{
    if (!AField)
        return -1;
    for (std::int32_t col = AUpdateGrid.FixedColCount(); col < AUpdateGrid.ColCount(); ++col)
        if (OrviColumnFieldMap(AUpdateGrid.Columns(col)) == AField)
            return col;
    return -1;
}

// The cast relies on the row's Data holding nothing but a binding or null. The pointer belongs to
// the binding center and is not to be kept across the next full fill, which clears the center.
TOrviBindRecInfo *TOrviFormListFiller::GetBindInfo(TGxCustomGrid &AUpdateGrid, std::int32_t ARowIndex)
{
    if (ARowIndex < 0 || ARowIndex >= AUpdateGrid.RowCount())
        return nullptr;
    return static_cast<TOrviBindRecInfo *>(AUpdateGrid.Rows().Items(ARowIndex).Data);
}

QString TOrviFormListFiller::GetBindRecID(TGxCustomGrid &AUpdateGrid, std::int32_t ARowIndex)
{
    const TOrviBindRecInfo *binding = GetBindInfo(AUpdateGrid, ARowIndex);
    return binding ? binding->RecID : QString();
}

void TOrviFormListFiller::PrepareColumns(TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable,
                                         TGxCustomDataGrid &AGrid)
{
    for (const auto &field : ATableMap) {
        const std::int32_t col = FindColByBindField(AGrid, field.get());
        if (col >= 0)
            field->Col = col;
    }
    // Pairs each field map with its index in the data table; FillRow reads the cell values through
    // this list, and ApplyCheckTreeColumn takes its check values from it.
    BuildFieldColumnMap(ATableMap, FStatFieldList, ADataTable);
    FCurTableMap = &ATableMap;
    FRecIDFieldIndex =
        TOrviDataTableHelper::GetColIndex(ADataTable, ATableMap, TOrviMissingColumn::Raise, ATableMap.ObjIdFieldName);
    // These columns may be missing: the lookup then answers a negative index, which BindRow turns
    // into a default value.
    const auto optional = [&](const QString &AName) {
        return TOrviDataTableHelper::GetColIndex(ADataTable, ATableMap, TOrviMissingColumn::Answer, AName);
    };
    FLockFieldIndex = optional(ATableMap.LockedFieldName);
    FFormViewClassIdFieldIndex = optional(ATableMap.FormViewClassIdFieldName);
    FVersionFieldIndex = optional(ATableMap.VersionFieldName);
    // Forgets the tree keys of an earlier table. RenderTreeData must therefore look up its key
    // columns after this method, or they would be lost here.
    FTreeKeyFieldIndex = -1;
    FTreeParentKeyFieldIndex = -1;
}

// Needs the indexes and the current table map from PrepareColumns. The three keys are written even
// when the table lacks their columns, as false, empty text and 0, so a binding doesn't keep an
// older value for them.
TOrviBindRecInfo &TOrviFormListFiller::BindRow(TGxCustomGrid &AGrid, std::int32_t AGridRow,
                                               const TOrviDataRow &ADataRow)
{
    TOrviBindRecInfo &binding =
        *FBindRecInfoCenter->BuildBindRecInfo(ADataRow.GetAsString(FRecIDFieldIndex), FormListRecOrder);
    binding.SetKeyValue(FCurTableMap->LockedFieldName, FLockFieldIndex >= 0 && ADataRow.GetAsBoolean(FLockFieldIndex));
    binding.SetKeyValue(FCurTableMap->FormViewClassIdFieldName,
                        FFormViewClassIdFieldIndex >= 0 ? ADataRow.GetAsString(FFormViewClassIdFieldIndex) : QString());
    binding.SetKeyValue(FCurTableMap->VersionFieldName,
                        FVersionFieldIndex >= 0 ? ADataRow.GetAsInt64(FVersionFieldIndex) : std::int64_t(0));
    AGrid.Rows().Items(AGridRow).Data = &binding;
    return binding;
}

void TOrviFormListFiller::AfterFillRow(TGxCustomGrid &AGrid, std::int32_t AGridRow)
{
    // The event is optional, and calling an empty std::function would throw.
    if (OnUpdatedGridRow)
        OnUpdatedGridRow(AGrid, AGridRow);
}

void TOrviFormListFiller::BuildColumns(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName,
                                       TOrviTableMap &ATableMap, TGxCustomDataGrid &AGrid)
{
    // Only a grid with exactly one fixed row takes the user's list habit; one with two header
    // rows, for example, gets its columns from the table map.
    if (AGrid.FixedRowCount() == 1)
        TOrviUserFormListHabit::LoadFormListHabit(ASessionInfo, ATemplateName, false, fhtFormList, AGrid, &ATableMap);
    else
        TOrviFieldTypeToCellStyle::TableMapToGridColumn(ATableMap, AGrid);
    TOrviFillerGridHelper::HideNoFilterColumn(AGrid, ATableMap);
    TOrviGridHelper::AdjustFixedRowHeight(AGrid);
}

void TOrviFormListFiller::RenderData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName,
                                     TOrviTableMap &ATableMap, TOrviDataTable *ADataTable, TGxCustomDataGrid &ALoadGrid)
{
    // Set here as well because PrepareColumns, which also sets it, doesn't run when there is no
    // data table or it has no rows.
    FCurTableMap = &ATableMap;
    const QPoint current = ALoadGrid.CurColRow();
    const TOrviGridUpdateBracket bracket(ALoadGrid);
    // The data rows go before the center is cleared, so that no remaining row points to a binding
    // the center has let go.
    ALoadGrid.SetRowCount(ALoadGrid.FixedRowCount());
    FBindRecInfoCenter->Clear();
    ALoadGrid.SetCurRow(1);
    BuildColumns(ASessionInfo, ATemplateName, ATableMap, ALoadGrid);
    // The header row is never overwritten: a range top of 0 starts at row 1, a top of 2 at row 2.
    if (ADataTable)
        AppendRenderData(std::max(ATableMap.GridRange.Top, 1), ATableMap, *ADataTable, ALoadGrid);
    // Clamped, since the new fill may have fewer columns or rows: if row 40 was current and the
    // grid now has 12 rows, row 11 becomes current.
    ALoadGrid.SetCurCol(std::min(current.x(), ALoadGrid.ColCount() - 1));
    ALoadGrid.SetCurRow(std::min(current.y(), ALoadGrid.RowCount() - 1));
}

void TOrviFormListFiller::AppendRenderData(std::int32_t AStartRow, TOrviTableMap &ATableMap,
                                           const TOrviDataTable &ADataTable, TGxCustomDataGrid &ALoadGrid)
{
    if (ADataTable.GetDataRowCount() == 0)
        return;
    const TOrviGridUpdateBracket bracket(ALoadGrid);
    const std::int32_t start = AStartRow < 0 ? ALoadGrid.FixedRowCount() : AStartRow;
    // Sets the exact height, so old rows below the new ones are cut off: start 1 with 20 data rows
    // gives 21 grid rows. The count doesn't fall below the fixed rows.
    ALoadGrid.SetRowCount(std::max(start + ADataTable.GetDataRowCount(), ALoadGrid.FixedRowCount()));
    PrepareColumns(ATableMap, ADataTable, ALoadGrid);
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
        const TOrviDataRow &row = *ADataTable.DataRows(i);
        BindRow(ALoadGrid, start + i, row);
        FillRow(row, ALoadGrid, start + i, FStatFieldList, FIsAdjuestRowHeight);
    }
}

void TOrviFormListFiller::RenderTreeData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName,
                                         TOrviTableMap &ATableMap, TOrviDataTable &ADataTable,
                                         TGxCustomTreeGrid &ALoadTreeGrid)
{
    TFormListNodeRows nodes;
    if (!ATableMap.IsTreeStruct()) {
        ALoadTreeGrid.SetShowTreeLine(false);
        RenderData(ASessionInfo, ATemplateName, ATableMap, &ADataTable, ALoadTreeGrid);
        // Must be the same start row RenderData used, so that each node is paired with its own
        // data row: with start 1, data row 3 is in grid row 4.
        const std::int32_t start = std::max(ATableMap.GridRange.Top, 1);
        for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
            nodes.emplace_back(ALoadTreeGrid.GetRowNode(start + i), ADataTable.DataRows(i));
        ApplyCheckTreeColumn(ATableMap, ALoadTreeGrid, nodes);
        return;
    }
    ALoadTreeGrid.SetShowTreeLine(true);
    {
        // Each tree row the grid loads comes through this handler, which fills it and notes its
        // node for the check states. At the end of the block the update bracket closes first, then
        // the handler's scope, and only then are the checks applied.
        const TOrviTreeLoadRowScope load(
            ALoadTreeGrid, [this, &nodes](TGxCustomTreeGrid &AGrid, TGxTreeNode &ANode, TOrviDataRow &ADataRow) {
                LoadTreeNode(AGrid, ANode, ADataRow);
                nodes.emplace_back(&ANode, &ADataRow);
            });
        const TOrviGridUpdateBracket bracket(ALoadTreeGrid);
        // Nodes hold pointers to bindings too, so the tree is emptied before the center.
        ALoadTreeGrid.Tree().Clear();
        FBindRecInfoCenter->Clear();
        BuildColumns(ASessionInfo, ATemplateName, ATableMap, ALoadTreeGrid);
        PrepareColumns(ATableMap, ADataTable, ALoadTreeGrid);
        const auto required = [&](const QString &AName) {
            return TOrviDataTableHelper::GetColIndex(ADataTable, ATableMap, TOrviMissingColumn::Raise, AName);
        };
        FTreeParentKeyFieldIndex = required(ATableMap.TreeParentKeyFieldName());
        FTreeKeyFieldIndex = required(ATableMap.TreeKeyFieldName());
        bool skipped = false;
        const std::unique_ptr<IGxTreeBuilder> builder = ALoadTreeGrid.CreateTreeBuilder();
        for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
            TOrviDataRow *row = ADataTable.DataRows(i);
            const QString key = row->GetAsString(FTreeKeyFieldIndex);
            const QString parentKey = row->GetAsString(FTreeParentKeyFieldIndex);
            // A row with key 7 and parent key 7 would be its own parent and has no place in the
            // tree. Two empty keys are equal as well and are left out likewise. The hint waits
            // until the tree is built, so many such rows give one message.
            if (key == parentKey)
                skipped = true;
            else
                builder->AddItem(key, parentKey, QString(), row);
        }
        builder->Build();
        if (skipped)
            ShowHintMsgFmt(QStringLiteral("构建树中,出现父节点[%1]与关键节点[%2]值相同记录，请联系设计人员检查！"),
                           QStringLiteral("提示"), ATableMap.TreeParentKeyFieldName(), ATableMap.TreeKeyFieldName());
        const std::int32_t treeColumn = FindColByBindField(ALoadTreeGrid, ATableMap.TreeColumnField);
        // Without a column for the tree field the grid keeps the tree column it has.
        if (treeColumn >= 0)
            ALoadTreeGrid.SetTreeColumn(treeColumn);
    }
    ApplyCheckTreeColumn(ATableMap, ALoadTreeGrid, nodes);
}

void TOrviFormListFiller::LoadTreeNode(TGxCustomTreeGrid &AGrid, TGxTreeNode &ANode, const TOrviDataRow &ADataRow)
{
    // MajorIndex counts from the first tree row: with TreeRow 1, the node with index 4 is in grid
    // row 5.
    const std::int32_t gridRow = AGrid.TreeRow() + ANode.MajorIndex();
    FillRow(ADataRow, AGrid, gridRow, FStatFieldList, FIsAdjuestRowHeight);
    TOrviBindRecInfo &binding = BindRow(AGrid, gridRow, ADataRow);
    binding.SetKeyValue(FCurTableMap->TreeParentKeyFieldName(), ADataRow.GetAsString(FTreeParentKeyFieldIndex));
    binding.SetKeyValue(FCurTableMap->TreeKeyFieldName(), ADataRow.GetAsString(FTreeKeyFieldIndex));
    // The node and its grid row share one binding, so a key changed through either is seen through
    // both.
    ANode.SetData(&binding);
}

void TOrviFormListFiller::ApplyCheckTreeColumn(TOrviTableMap &ATableMap, TGxCustomTreeGrid &AGrid,
                                               const TFormListNodeRows &ANodes)
{
    const TOrviFieldMap *field = ATableMap.TreeColumnField;
    const std::int32_t col = FindColByBindField(AGrid, field);
    const auto column = std::find_if(FStatFieldList.begin(), FStatFieldList.end(),
                                     [field](const auto &AItem) { return AItem.first == field; });
    // The column test must come first: a null field gives column -1, and the test then ends before
    // field is dereferenced.
    if (col < 0 || field->FieldType() != lftBoolean || column == FStatFieldList.end())
        return;
    // Each node shows its own row's value: no check cascades to its relatives.
    const bool cascade = AGrid.CascadeChecks();
    AGrid.SetCascadeChecks(false);
    // The guard puts the grid's cascade setting back on every way out, an exception included.
    const auto restore = qScopeGuard([&AGrid, cascade] { AGrid.SetCascadeChecks(cascade); });
    for (const auto &[node, row] : ANodes) {
        if (!node)
            continue;
        node->SetChecked(row->GetAsBoolean(column->second));
        // The check state now shows the value, so the text FillRow wrote is removed.
        AGrid.GetCells(col, AGrid.TreeRow() + node->MajorIndex()).SetText(QString());
    }
}

void TOrviFormListFiller::UpdateRowData(TOrviTableMap &ATableMap, TGxCustomDataGrid &AUpdateGrid,
                                        std::int32_t AUpdateRow, const QString &AMasterFormJson, bool AJsonIsLoadForm)
{
    if (AMasterFormJson.isEmpty())
        return;
    TOrviBindRecInfo *binding = GetBindInfo(AUpdateGrid, AUpdateRow);
    if (!binding)
        return;
    TOrviMaseterDataTable answer;
    if (AJsonIsLoadForm)
        answer.ReadFromJson(AMasterFormJson);
    else
        answer.InitCommitedDataTable(AMasterFormJson);
    if (answer.GetDataRowCount() == 0)
        return;
    // The version comes from the answer itself. The overload called next writes the cells and the
    // lock key but leaves the version key alone.
    binding->SetKeyValue(ATableMap.VersionFieldName, answer.Version());
    UpdateRowData(ATableMap, answer, 0, AUpdateGrid, AUpdateRow);
}

void TOrviFormListFiller::UpdateRowData(TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable, int ADataRowIndex,
                                        TGxCustomDataGrid &AUpdateGrid, std::int32_t AUpdateRow)
{
    TOrviBindRecInfo *binding = GetBindInfo(AUpdateGrid, AUpdateRow);
    if (!binding)
        return;
    // The answer's columns may be in another order than those of the list's table, so the indexes
    // are looked up again. This also raises the missing-column error when the answer has no
    // object-id column. Tree keys already in the binding stay as they are.
    PrepareColumns(ATableMap, ADataTable, AUpdateGrid);
    const TOrviDataRow &row = *ADataTable.DataRows(ADataRowIndex);
    if (FLockFieldIndex >= 0)
        binding->SetKeyValue(ATableMap.LockedFieldName, row.GetAsBoolean(FLockFieldIndex));
    const TOrviGridUpdateBracket bracket(AUpdateGrid);
    FillRow(row, AUpdateGrid, AUpdateRow, FStatFieldList, FIsAdjuestRowHeight);
}
