/*
 * Presents one master record through cells spread over one or more grids, and turns events of
 * those grids into changes of the record. BuildGridMap ties fields to cells, and
 * InitObjectsInRange creates the record, whose cells find their grid cells through the same map.
 * The map is searched in both directions, from field to cell and from coordinates to field, so
 * both lookups must be kept up when cells are replaced or moved. An edit arrives in
 * DoCellValueChanged, which finds the field, marks the record and notifies. The record object
 * stays for good: deleting or renewing only clears its data.
 */
#include "OrviSingleBizObjectSet.h"

#include "GxButtonCell.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviCellStyleCtrl.h"
#include "OrviControlUtils.h"
#include "Exception.h"
#include "OrviException.h"
#include "OrviExCellTypeInfo.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviReporter.h"
#include "OrviTableMap.h"
#include "OrviUserFormGridCell.h"
#include "OrviUserFormGridMapQuery.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

QRect EditorScreenRect(TGxCustomGrid &AGrid)
{
    // The rectangle is in the grid's own coordinates, so its corner is mapped to the screen while
    // its size is kept.
    const QRect cell = AGrid.CalcRangeRect(QRect(AGrid.CurColRow(), AGrid.CurColRow()));
    return QRect(AGrid.mapToGlobal(cell.topLeft()), cell.size());
}

QString MainTableErrorText(const std::exception &E)
{
    // The program's own Exception carries its text as a QString; for others what() is read as
    // UTF-8.
    const auto *own = dynamic_cast<const Exception *>(&E);
    return own ? own->Message() : QString::fromUtf8(E.what());
}

void ReportUnplacedFields(const QStringList &ACaptions)
{
    // The captions are gathered first and shown in one warning, so several unplaced fields do not
    // raise several messages.
    if (ACaptions.isEmpty())
        return;
    OrviReporter().ShowMessage(
        TOrviMsgKind::Warning,
        QStringLiteral("数据项[%1]绑定了表格却没有单元格位置, 已不在表格中显示, 请联系设计人员重新放置并保存模板")
            .arg(ACaptions.join(u',')));
}

} // namespace

TOrviBizField *TOrviMainTableGridMapItem::FindField(std::int32_t ACol, std::int32_t ARow) const
{
    // The key is column first, then row. A cell without a field gives null.
    return FCellFieldList.value(QPoint(ACol, ARow));
}

bool TOrviMainTableGridMapItem::AutoSelect() const
{
    // Fields are tried in the order they were added, and the first selectable cell wins; false
    // means that none could be selected.
    for (TOrviBizField *field : FFields) {
        TGxCell *cell = FieldCellList.value(field);
        if (cell && cell->CanSelect()) {
            FormGrid->SelectRange(QRect(cell->Coord(), cell->Coord()));
            return true;
        }
    }
    return false;
}

void TOrviMainTableGridMapItem::Add(TOrviBizField *AField, TGxCell *ACell)
{
    // A field added again gets its new cell without a second place in the order. When two fields
    // share a cell, the coordinate lookup finds the one added last.
    if (!FieldCellList.contains(AField))
        FFields.push_back(AField);
    FieldCellList.insert(AField, ACell);
    FCellFieldList.insert(ACell->Coord(), AField);
}

void TOrviMainTableGridMapItem::Rebind(TOrviBizField *AField, TGxCell *ACell)
{
    // A field this grid does not hold is ignored. The coordinate lookup is not touched here;
    // UpdateCellCoords rebuilds it.
    if (FieldCellList.contains(AField))
        FieldCellList.insert(AField, ACell);
}

void TOrviMainTableGridMapItem::UpdateCellCoords()
{
    // Cleared first, because old coordinates would otherwise stay: a field whose cell moved from
    // row 3 to row 4 would be found at both.
    FCellFieldList.clear();
    for (TOrviBizField *field : FFields)
        FCellFieldList.insert(FieldCellList.value(field)->Coord(), field);
}

void TOrviMainTableGridMap::UpdateCellCoords()
{
    for (const auto &item : FItems)
        item->UpdateCellCoords();
}

void TOrviMainTableGridMap::Clear()
{
    // The grid index points into these items without owning them, so the two must be emptied
    // together.
    FItems.clear();
    FGridIndex.clear();
    FFieldCellList.clear();
}

TOrviMainTableGridMapItem &TOrviMainTableGridMap::AddItem(TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid)
{
    // Items are held by pointer, so the addresses kept in the grid index stay valid when the list
    // grows.
    FItems.push_back(std::make_unique<TOrviMainTableGridMapItem>(AFormGrid, AStyleGrid));
    FGridIndex.insert(AFormGrid, FItems.back().get());
    return *FItems.back();
}

void TOrviMainTableGridMap::Build(const TOrviTableMap &ATableMap, TOrviBizFieldList &ABizFieldList,
                                  const TOrviGetStyleGridProc &AStyleGridLoader, const TFindGridProc &AFindGrid)
{
    // Starting from empty lets the map be built again after the template or the grids change.
    Clear();
    QStringList unplaced;
    for (int i = 0; i < ATableMap.Count(); ++i) {
        const TOrviFieldMap &fieldMap = *ATableMap.Items(i);
        TGxCustomDataGrid *grid =
            fieldMap.GridName().isEmpty() || !AFindGrid ? nullptr : AFindGrid(fieldMap.GridName());
        // A field that names no grid, or one that is not found, has no place on the sheet and is
        // left out without a message.
        if (!grid)
            continue;
        // Older designers saved state fields with a grid but no cell: such
        // a field is left off the sheet instead of keeping the form shut.
        if (fieldMap.Col < 0 || fieldMap.Row < 0) {
            unplaced << fieldMap.Caption();
            continue;
        }
        TOrviMainTableGridMapItem *item = FindByGrid(grid);
        // A grid gets its item at its first placed field, so Items(0) is the grid of the first
        // placed field in template order. FixedSelect and AutoSelect give the focus to that grid.
        if (!item)
            item = &AddItem(grid, AStyleGridLoader ? &AStyleGridLoader(*grid) : nullptr);
        TOrviBizField *field = ABizFieldList.Get(&fieldMap);
        try {
            AddField(*item, fieldMap, *field);
        } catch (const std::exception &E) {
            // The error is raised again with the field's caption, so that the designer can tell
            // which field to correct. It ends the build at that field.
            throw EOrviTopException(
                QStringLiteral("在处理数据项[%1]控件映射时出错, 请联系设计人员检查,错误原因: %2")
                    .arg(fieldMap.Caption(), MainTableErrorText(E)),
                false);
        }
    }
    ReportUnplacedFields(unplaced);
}

void TOrviMainTableGridMap::AddField(TOrviMainTableGridMapItem &AItem, const TOrviFieldMap &AFieldMap,
                                     TOrviBizField &AField)
{
    TGxCell &cell = AItem.FormGrid->GetCells(AFieldMap.Col, AFieldMap.Row);
    AItem.Add(&AField, &cell);
    FFieldCellList.insert(&AField, &cell);
    // Both flags are only raised here: a plain cell does not take away a flag the field already
    // has.
    if (cell.IsFormula())
        AField.UpdateIsFormula(true);
    if (dynamic_cast<TGxButtonCell *>(&cell))
        AField.UpdateIsButton(true);
}

TOrviMainTableGridMapItem *TOrviMainTableGridMap::FindByBizField(const TOrviBizField *AField) const
{
    // Null for a field that no grid shows, which callers must expect.
    for (const auto &item : FItems)
        if (item->contains(AField))
            return item.get();
    return nullptr;
}

TGxCustomDataGrid *TOrviMainTableGridMap::FindFormGrid(const TOrviBizField *AField) const
{
    TOrviMainTableGridMapItem *item = FindByBizField(AField);
    return item ? item->FormGrid : nullptr;
}

TOrviMainTableGridMapItem *TOrviMainTableGridMap::FindFocused() const
{
    for (const auto &item : FItems)
        if (item->FormGrid->hasFocus())
            return item.get();
    return nullptr;
}

void TOrviMainTableGridMap::DoSrcCellChanged(TOrviBizField *AField, TGxCell *ANew)
{
    // Keeps a replacement from bringing in a field that was never placed. For a known field, both
    // the map's own cell list and its grid item's list take the new cell.
    if (!FFieldCellList.contains(AField))
        return;
    FFieldCellList.insert(AField, ANew);
    if (TOrviMainTableGridMapItem *item = FindByBizField(AField))
        item->Rebind(AField, ANew);
}

void TOrviMainTableGridMap::BeginUpdate() const
{
    for (const auto &item : FItems)
        item->FormGrid->BeginUpdate();
}

void TOrviMainTableGridMap::EndUpdate() const
{
    for (const auto &item : FItems)
        item->FormGrid->EndUpdate();
}

TGxCustomDataGrid *TOrviMainTableGridMap::FirstEditingGrid() const
{
    // Null when no grid has its editor open; cancelling or setting the text then does nothing.
    const auto editing = std::ranges::find_if(FItems, [](const auto &AItem) { return AItem->FormGrid->Editing(); });
    return editing == FItems.end() ? nullptr : (*editing)->FormGrid;
}

bool TOrviMainTableGridMap::IsEditing() const
{
    return FirstEditingGrid() != nullptr;
}

void TOrviMainTableGridMap::CancelEdit() const
{
    // False drops the typed text, where FinishEdit passes true to keep it.
    if (TGxCustomDataGrid *grid = FirstEditingGrid())
        grid->HideEditor(false);
}

void TOrviMainTableGridMap::SetCellEditorText(const QString &AText, bool IsFinishEdit) const
{
    if (TGxCustomDataGrid *grid = FirstEditingGrid())
        TOrviGridHelper::SetEditorText(*grid, AText, IsFinishEdit);
}

QRect TOrviMainTableGridMap::GetScreenEditRect() const
{
    // With a single grid, the rectangle of its current cell is returned even if its editor is
    // closed. With several, the one being edited decides, and without one the result is an empty
    // rectangle.
    TGxCustomDataGrid *grid = Count() == 1 ? FItems.front()->FormGrid : FirstEditingGrid();
    return grid ? EditorScreenRect(*grid) : QRect();
}

QRect TOrviMainTableGridMap::GetScreenEditRect(const TOrviBizField *AField) const
{
    TGxCustomDataGrid *grid = FindFormGrid(AField);
    // Empty unless the field's own grid has its editor open.
    return grid && grid->Editing() ? EditorScreenRect(*grid) : QRect();
}

TOrviSingleBizObjectSet::TOrviSingleBizObjectSet() = default;

TOrviSingleBizObjectSet::~TOrviSingleBizObjectSet()
{
    NotifyDestroying();
    // The record is released here rather than with the members, because its destructor still calls
    // the owning set for its cell control manager.
    FMainBizObject.reset();
}

void TOrviSingleBizObjectSet::BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader)
{
    // The map object is kept over repeated calls, and Build empties it before filling it again.
    if (!FGridMap)
        FGridMap = std::make_unique<TOrviMainTableGridMap>(*this);
    FGridMap->Build(*TableMap(), FieldList(), AStyleGridLoader,
                    [this](const QString &AGridName) { return FindFormGrid(AGridName); });
}

void TOrviSingleBizObjectSet::InitObjectsInRange(const QRect &)
{
    // Calling this again replaces the record: the new one is constructed before the old one is
    // destroyed. The range is ignored, as there is just one record.
    FMainBizObject = std::make_unique<TOrviSingleBizObject>(*this);
    ExTypeCellCtrlManager().InitBizObject(FMainBizObject.get());
    // With false as the first argument this only marks the controls as initialised; the special
    // initial values are filled in by Renew.
    FMainBizObject->InitCtrl(false, false);
}

TOrviBizObject *TOrviSingleBizObjectSet::GetBizObject(int) const
{
    // The index is ignored, so any number gives the record, and null comes back before it has been
    // created.
    return FMainBizObject.get();
}

int TOrviSingleBizObjectSet::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    // The null test matters before the record exists: comparing null with the empty pointer would
    // otherwise report index 0.
    return ABizObject && ABizObject == FMainBizObject.get() ? 0 : -1;
}

TOrviGridBizObject *TOrviSingleBizObjectSet::GetSelect()
{
    return FMainBizObject.get();
}

TOrviBizField *TOrviSingleBizObjectSet::GetSelectField()
{
    // Depends on keyboard focus: with no mapped grid focused, or the current cell holding no
    // field, there is no selected field.
    TOrviMainTableGridMapItem *item = FGridMap ? FGridMap->FindFocused() : nullptr;
    return item ? item->FindField(item->FormGrid->CurCol(), item->FormGrid->CurRow()) : nullptr;
}

bool TOrviSingleBizObjectSet::IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return GetCellBizField(AGrid, ACol, ARow) != nullptr;
}

TOrviBizField *TOrviSingleBizObjectSet::GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // Looks up the grid first and the coordinates within it second, so equal coordinates in
    // different grids do not get mixed up.
    TOrviMainTableGridMapItem *item = FGridMap ? FGridMap->FindByGrid(AGrid) : nullptr;
    return item ? item->FindField(ACol, ARow) : nullptr;
}

TOrviBizObject *TOrviSingleBizObjectSet::GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return IsInMapGrid(AGrid, ACol, ARow) ? FMainBizObject.get() : nullptr;
}

TGxCustomDataGrid *TOrviSingleBizObjectSet::GetAreaGrid(const QString &AAreaName)
{
    // The map is tested in the loop condition, so before BuildGridMap the loop is skipped and null
    // returned.
    for (int i = 0; FGridMap && i < FGridMap->Count(); ++i)
        if (FGridMap->Items(i).FormGrid->objectName() == AAreaName)
            return FGridMap->Items(i).FormGrid;
    return nullptr;
}

TspRef<IOrviUserFormBizObjectSetSelectStatus> TOrviSingleBizObjectSet::SaveSelectStatus()
{
    // The grid is the one DoGridEnter saw last, and is null if none has been entered yet.
    return spNew<TOrviGridSelectStatus>(FLastEnterGrid);
}

QString TOrviSingleBizObjectSet::GetMapTableType() const
{
    return QStringLiteral("基本信息");
}

TGxComObject *TOrviSingleBizObjectSet::GetGridArea(TOrviBizField *)
{
    throw EOrviException(QStringLiteral("暂时不支持主表获取表格区域"));
}

void TOrviSingleBizObjectSet::BeginUpdate()
{
    // The base bracket opens first and closes last, so the grids' brackets lie inside it.
    TOrviUserFormBizObjectSet::BeginUpdate();
    if (FGridMap)
        FGridMap->BeginUpdate();
}

void TOrviSingleBizObjectSet::EndUpdate()
{
    if (FGridMap)
        FGridMap->EndUpdate();
    TOrviUserFormBizObjectSet::EndUpdate();
}

void TOrviSingleBizObjectSet::Calculate()
{
    for (int i = 0; FGridMap && i < FGridMap->Count(); ++i)
        FGridMap->Items(i).FormGrid->Calculate();
}

void TOrviSingleBizObjectSet::CancelEdit()
{
    if (FGridMap)
        FGridMap->CancelEdit();
}

void TOrviSingleBizObjectSet::SetCellEditorText(const QString &AText, bool IsFinishEdit)
{
    if (FGridMap)
        FGridMap->SetCellEditorText(AText, IsFinishEdit);
}

QRect TOrviSingleBizObjectSet::GetScreenEditRect()
{
    if (!FGridMap)
        return {};
    TOrviUserFormBizObject *record = nullptr;
    TOrviBizField *field = nullptr;
    // With several grids, an embedded control being edited names the field and so the grid to
    // measure. Its rectangle is still empty if that grid's own editor is closed. Otherwise the map
    // finds the editing grid itself.
    if (FGridMap->Count() > 1 && ExTypeCellCtrlManager().GetEditingCell(record, field))
        return FGridMap->GetScreenEditRect(field);
    return FGridMap->GetScreenEditRect();
}

bool TOrviSingleBizObjectSet::IsEditing()
{
    // Editing can happen in a grid's own editor or in an embedded cell control, so both are asked.
    return (FGridMap && FGridMap->IsEditing()) || ExTypeCellCtrlManager().IsEditing();
}

void TOrviSingleBizObjectSet::FinishEdit()
{
    // Grids that are not editing are passed over, and the base class finishes its part after the
    // open editors have been closed with their text kept.
    for (int i = 0; FGridMap && i < FGridMap->Count(); ++i)
        if (FGridMap->Items(i).FormGrid->Editing())
            FGridMap->Items(i).FormGrid->HideEditor(true);
    TOrviUserFormBizObjectSet::FinishEdit();
}

void TOrviSingleBizObjectSet::JumpToNext(TOrviBizField *ABizField)
{
    // A null field, a missing map or an unplaced field leaves the selection where it is.
    if (TGxCustomDataGrid *grid = ABizField && FGridMap ? FGridMap->FindFormGrid(ABizField) : nullptr)
        grid->MoveSelection(gdAuto, false);
}

void TOrviSingleBizObjectSet::SetFocus(TOrviBizField *AField)
{
    if (TGxCustomDataGrid *grid = AField && FGridMap ? FGridMap->FindFormGrid(AField) : nullptr)
        FocusGrid(grid);
}

void TOrviSingleBizObjectSet::FixedSelect()
{
    if (FGridMap && FGridMap->Count() > 0)
        FocusGrid(FGridMap->Items(0).FormGrid);
}

void TOrviSingleBizObjectSet::SetFieldVisible(const QString &AFieldName, bool AVisible)
{
    // The whole grid row is shown or hidden, so other fields in the same row go with it.
    ShowFieldCellLine(AFieldName, [AVisible](TGxCell &ACell) { ACell.Grid().SetRowVisible(ACell.GetRow(), AVisible); });
}

void TOrviSingleBizObjectSet::SetFieldCellColVisible(const QString &AFieldName, bool AVisible)
{
    // As with rows, the whole column is affected, including cells that belong to other fields.
    ShowFieldCellLine(AFieldName, [AVisible](TGxCell &ACell) { ACell.Grid().SetColVisible(ACell.GetCol(), AVisible); });
}

void TOrviSingleBizObjectSet::ShowFieldCellLine(const QString &AFieldName, const std::function<void(TGxCell &)> &AShow)
{
    TOrviBizField *field = GetBizFieldByName(AFieldName);
    TGxCell *cell = FGridMap ? FGridMap->FindCell(field) : nullptr;
    if (!cell)
        return;
    // The change is applied before Calculate, so that the grid works with the new visibility. A
    // field without a cell does not get this far.
    AShow(*cell);
    FGridMap->FindFormGrid(field)->Calculate();
}

TGxComObject *TOrviSingleBizObjectSet::GetScriptObject()
{
    return GetObjectCount() > 0 ? GetBizObject(0) : nullptr;
}

std::unique_ptr<TOrviCellBaseStyleCtrl> TOrviSingleBizObjectSet::FindStyleCtrl(TOrviBizField *AField) const
{
    TGxCell *cell = FGridMap ? FGridMap->FindCell(AField) : nullptr;
    // A field without a cell has no style to control, so the caller must be ready for null.
    if (!cell)
        return nullptr;
    return std::make_unique<TOrviCellStyleCtrl>(*cell, *AField);
}

void TOrviSingleBizObjectSet::GetBizFieldInGridSortByCol(const TGxCustomGrid *AGrid,
                                                         std::vector<TOrviBizField *> &AList) const
{
    TOrviMainTableGridMapItem *item = FGridMap ? FGridMap->FindByGrid(AGrid) : nullptr;
    if (!item)
        return;
    // Sorts a copy, because the item's own order decides which cell its AutoSelect tries first.
    // Fields in columns 4, 2, 4 come out as 2, 4, 4, with the two in column 4 in the order they
    // were added. The result is appended to whatever AList already holds.
    std::vector<TOrviBizField *> fields = item->Fields();
    std::ranges::stable_sort(fields, {}, [item](TOrviBizField *AField) { return item->FieldCellList[AField]->GetCol(); });
    AList.insert(AList.end(), fields.begin(), fields.end());
}

bool TOrviSingleBizObjectSet::AutoSelect()
{
    if (!FGridMap || !FMainBizObject)
        return false;
    bool selected = false;
    // Goes through the fields in template order and stops at the first whose cell accepts the
    // selection; unplaced fields are passed over.
    for (int i = 0; i < TableMap()->Count() && !selected; ++i) {
        TOrviBizField *field = FieldList().Get(TableMap()->Items(i));
        if (!field || !FGridMap->FindCell(field))
            continue;
        auto *cell = dynamic_cast<TOrviGridCell *>(FMainBizObject->GetCellByField(field));
        selected = cell && cell->Select();
        if (selected) {
            TGxCustomDataGrid *grid = FGridMap->FindFormGrid(field);
            UpdateSelectionFrame(grid, field);
            // The frames in the other grids are hidden wherever they stand, so that just one cell
            // looks selected.
            HideOtherSelectionFrames(grid, hfAll);
        }
    }
    for (int i = 0; i < FGridMap->Count(); ++i) {
        TOrviMainTableGridMapItem &item = FGridMap->Items(i);
        // Once the record has a selection, further grids used by one table alone get a selected
        // cell of their own. The first grid is left out, and so are grids shared with other
        // tables.
        if (selected && i > 0 && GridMapQuery() && GridMapQuery()->IsOnlyMapedOneTable(item.FormGrid))
            item.AutoSelect();
    }
    // The first grid gets the focus even when the selected cell lies in another one or nothing
    // could be selected.
    if (FGridMap->Count() > 0)
        FocusGrid(FGridMap->Items(0).FormGrid);
    return selected;
}

void TOrviSingleBizObjectSet::DelObject(int AIndex)
{
    // The form cannot do without its master record, so deleting it empties the data and keeps the
    // object. Other indexes do nothing.
    if (AIndex == 0)
        ClearData();
}

void TOrviSingleBizObjectSet::RemoveObject(TOrviBizObject *ABizObject)
{
    if (ABizObject && ABizObject == FMainBizObject.get())
        ClearData();
}

void TOrviSingleBizObjectSet::Renew()
{
    SetChanged(false);
    // Keeps the set loading until the method returns, so that clearing and filling cells does not
    // count as an edit by the user.
    TOrviBizObjectSetLoadScope load(*this);
    FieldList().Renew();
    ClearData();
    // Comes after ClearData, which would otherwise wipe out the initial values.
    if (FMainBizObject)
        FMainBizObject->InitDataSpecValue();
}

void TOrviSingleBizObjectSet::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    if (!field || !FMainBizObject)
        return;
    TOrviBizCell *cell = FMainBizObject->GetCellByField(field);
    // State fields go through ChangeStateValue alone: the marking and notification below are not
    // done for them here.
    if (field->IsStateField()) {
        ChangeStateValue(FMainBizObject.get(), field, cell);
        return;
    }
    auto *gridCell = dynamic_cast<TOrviGridCell *>(cell);
    // A value that fails the check ends here, so it neither marks the record nor reaches the
    // listeners.
    if (!gridCell || !gridCell->CheckWhenFilling())
        return;
    // A value typed into the grid marks the saved record changed: a save
    // sends only changed records, and would otherwise drop the edit.
    if (!IsLoading())
        FMainBizObject->SetState(ldsModify);
    // Listeners are told during loading too; only the marking above is held back then. On a new
    // record that marking leaves the state at ldsNew.
    NotifyValueChanged(FMainBizObject.get(), field);
}

void TOrviSingleBizObjectSet::DoGridEnter(TGxCustomGrid *AGrid, bool &AStop)
{
    TOrviMainTableGridMapItem *item = FGridMap ? FGridMap->FindByGrid(AGrid) : nullptr;
    if (!item)
        return;
    // Remembered before the field test, so entering the grid at a cell without a field still
    // counts for SaveSelectStatus.
    FLastEnterGrid = item->FormGrid;
    TOrviBizField *field = item->FindField(AGrid->CurCol(), AGrid->CurRow());
    if (!field)
        return;
    Activate();
    UpdateSelectionFrame(AGrid, field);
    // Set only when the entered cell belongs to this record; for other cells AStop keeps the value
    // it came with.
    AStop = true;
    HideOtherSelectionFrames(AGrid, hfAtFieldCells);
}

void TOrviSingleBizObjectSet::HideOtherSelectionFrames(const TGxCustomGrid *AKeep, THideFrames AWhich) const
{
    // Callers must have a grid map by now; both make sure of it before calling.
    for (int i = 0; i < FGridMap->Count(); ++i) {
        const TOrviMainTableGridMapItem &item = FGridMap->Items(i);
        TGxCustomDataGrid *grid = item.FormGrid;
        // With hfAtFieldCells a frame is hidden only if it stands on one of this record's fields.
        // A frame elsewhere in a shared grid may belong to another table and is left visible.
        if (grid != AKeep && (AWhich == hfAll || item.IsIn(grid->CurCol(), grid->CurRow())))
            grid->Selection().SetVisible(false);
    }
}

void TOrviSingleBizObjectSet::DoRowHeightChanged(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    // Height changes in grids that show none of this record's fields are ignored.
    if (FGridMap && FGridMap->FindByGrid(AGrid))
        Resize();
}

void TOrviSingleBizObjectSet::DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    if (FGridMap && FGridMap->FindByGrid(AGrid))
        Resize();
}

void TOrviSingleBizObjectSet::DoScroll(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    // Scrolling gets the same treatment as a size change, again for mapped grids only.
    if (FGridMap && FGridMap->FindByGrid(AGrid))
        Resize();
}

TOrviSingleBizObjectSet::TOrviSingleBizObject::TOrviSingleBizObject(TOrviSingleBizObjectSet &AOwnerSet)
    : TOrviUserFormBizObject(AOwnerSet), FOwnerSet(AOwnerSet)
{
}

TOrviSingleBizObjectSet::TOrviSingleBizObject::~TOrviSingleBizObject()
{
    NotifyDeleting();
    // Takes the record out of the manager, which would otherwise be left with a pointer to a
    // destroyed object. The owning set must still be alive here.
    FOwnerSet.ExTypeCellCtrlManager().RemoveBy(this);
}

TGxCell &TOrviSingleBizObjectSet::TOrviSingleBizObject::GetGridSrcCell(TOrviBizField *AField) const
{
    TGxCell *cell = nullptr;
    // The strict form of SeekGridSrcCell, for callers that cannot go on without a cell: it raises
    // an error where the other returns false.
    if (!SeekGridSrcCell(AField, cell))
        throw EOrviException(QStringLiteral("主表的数据项[%1]绑定的Cell未找到，请联系开发人员检查!").arg(AField->Caption()));
    return *cell;
}

bool TOrviSingleBizObjectSet::TOrviSingleBizObject::SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const
{
    ACell = FOwnerSet.FGridMap ? FOwnerSet.FGridMap->FindCell(AField) : nullptr;
    return ACell != nullptr;
}

void TOrviSingleBizObjectSet::TOrviSingleBizObject::DoSrcCellChanged(TOrviBizField *AField, TGxCell *, TGxCell *ANew)
{
    if (FOwnerSet.FGridMap)
        FOwnerSet.FGridMap->DoSrcCellChanged(AField, ANew);
}

QString TOrviSingleBizObjectSet::TOrviSingleBizObject::GetPath() const
{
    return QStringLiteral("本表单");
}

QString TOrviSingleBizObjectSet::TOrviSingleBizObject::RefName() const
{
    return QStringLiteral("主记录");
}

QString TOrviSingleBizObjectSet::TOrviSingleBizObject::PosRefName(TOrviBizField *AField) const
{
    return QStringLiteral("数据项[%1]").arg(AField->Caption());
}

void TOrviSingleBizObjectSet::TOrviSingleBizObject::InitCtrl(bool IsInitDataSpecMap, bool)
{
    // The first call decides: after InitCtrl(false, ...) a later call with true does nothing,
    // which is why Renew calls InitDataSpecValue itself.
    if (HasInitedCtrl())
        return;
    // Set before the values are filled in, so that a nested call returns at once. Both handlers
    // below take it back, so a failed attempt can be repeated.
    SetHasInitedCtrl(true);
    if (!IsInitDataSpecMap)
        return;
    try {
        InitDataSpecValue();
    } catch (const EOrviException &) {
        SetHasInitedCtrl(false);
        throw;
    } catch (const std::exception &E) {
        SetHasInitedCtrl(false);
        // Other exceptions are turned into an EOrviException with the same text, while an
        // EOrviException passes through as it is.
        throw EOrviException(MainTableErrorText(E));
    }
}

bool TOrviSingleBizObjectSet::TOrviSingleBizObject::IsEmpty(bool)
{
    // The single record counts as filled even without values, so a save does not drop a new master
    // as an empty new record.
    return false;
}

void TOrviSingleBizObjectSet::TOrviSingleBizObject::AutoSize()
{
    // Rows of wrapping plain fields fit their texts, each row once.
    for (int i = 0; FOwnerSet.FGridMap && i < FOwnerSet.FGridMap->Count(); ++i) {
        const TOrviMainTableGridMapItem &item = FOwnerSet.FGridMap->Items(i);
        // A set, because several fields can lie in one row and its height needs fitting only once.
        QSet<std::int32_t> rows;
        for (TOrviBizField *field : item.Fields()) {
            TGxCell *cell = item.FieldCellList.value(field);
            if (field->FieldType() != lftMemo && field->ExCellType() == ctNone && cell->GetCellType() == 0 &&
                cell->GetStyle().WrapText())
                rows.insert(cell->GetRow());
        }
        for (std::int32_t row : rows)
            item.FormGrid->AdjustRowHeightAuto(row, row);
    }
}

// The requested state is adjusted: a new record stays ldsNew even when ldsNone is asked for, so it
// is still sent as new. A saved one accepts ldsNone, and any other request becomes ldsModify.
void TOrviSingleBizObjectSet::TOrviSingleBizObject::SetState(TOrviDataRecState AState)
{
    // A saved record loaded or answered stays unchanged, so that an
    // unedited form sends no row of it.
    if (AState == ldsNone && !IsNew())
        TOrviUserFormBizObject::SetState(ldsNone);
    else
        TOrviUserFormBizObject::SetState(IsNew() ? ldsNew : ldsModify);
}

std::unique_ptr<TOrviBizCell> TOrviSingleBizObjectSet::TOrviSingleBizObject::CreateCtrlBizCell(TOrviBizField *AField)
{
    return CreateUserFormCell(AField, this, cokMaster);
}

void RegisterSingleBizObjectSet()
{
    // Has to run before a set of kind uskSingle is requested from the registry; each request then
    // gets a fresh set that the caller owns.
    TOrviUserFormBizObjectSetClasses::Register(uskSingle, [] { return std::make_unique<TOrviSingleBizObjectSet>(); });
}
