/*
 * Ties a set of records to a form grid in which each record owns a band of rows or columns and
 * each mapped field a position across it. BuildGridMap must run first, since it creates the column
 * map and binds the form grid and style grid. Insertions, deletions and moves change the grid
 * lines and the record list together, and the list has to stay in grid order. Template lines for
 * top, centre and bottom style the records; InitCtrl later adds the cell kinds and formulas that
 * styling leaves out. A cell edit enters through BandCellValueChanged and ends in
 * DoObjectValueChanged, which ignores it while the set is loading.
 */
#include "OrviMultiBizObjectSet.h"

#include "Exception.h"
#include "FileLog.h"
#include "IniFile.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviBizObjectManager.h"
#include "OrviBizObjectSetRender.h"
#include "OrviExcelParams.h"
#include "OrviException.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviFieldMap.h"
#include "OrviFormObjectSet.h"
#include "OrviGridRowColInfo.h"
#include "OrviGridSelectStatus.h"
#include "OrviMenuItemConstructor.h"
#include "OrviSelectCol.h"
#include "OrviTableMap.h"
#include "OrviUserFormGridCell.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviVornGridPrintParams.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

// The template kinds a record's cell takes as they are; any other kind
// makes it a locked text box.
bool IsMultiCopiedCellKind(TGxCellType AKind)
{
    switch (AKind) {
    case cellDefault:
    case cellTextBox:
    case cellRadioBox:
    case cellComboBox:
    case cellNumberSpin:
    case cellEllipsisBtn:
    case cellImageBox:
    case cellCalendar:
    case cellCurrency:
    case cellDropDownList:
    case cellCalendarTime:
    case cellHyperlink:
        return true;
    default:
        return false;
    }
}

// A cell of a grid that is not a TGxCustomDataGrid counts as cellDefault.
TGxCellType MultiCellKindOf(TGxCell &ACell)
{
    auto *grid = dynamic_cast<TGxCustomDataGrid *>(&ACell.Grid());
    return grid ? grid->GetCellTypes(ACell.GetCol(), ACell.GetRow()) : cellDefault;
}

// The cell at the position after its kind changed (the grid makes a new one).
TGxCell &MultiSetCellKind(TGxCell &ACell, TGxCellType AKind)
{
    // Position and grid are read before the kind changes, because ACell may refer to a cell that
    // no longer exists afterwards. Callers must go on with the returned reference.
    const std::int32_t col = ACell.GetCol();
    const std::int32_t row = ACell.GetRow();
    TGxCustomGrid &grid = ACell.Grid();
    if (auto *dataGrid = dynamic_cast<TGxCustomDataGrid *>(&grid))
        dataGrid->SetCellTypes(col, row, AKind);
    return grid.GetCells(col, row);
}

void MultiCopyItems(TGxCell &ATemplate, TGxCell &ACell)
{
    // Clearing first keeps a repeated call from doubling the items.
    ACell.ClearItems();
    for (std::int32_t i = 0; i < ATemplate.GetItemCount(); ++i)
        ACell.AddItem(ATemplate.GetItem(i));
}

void MultiCopyBorders(TGxCell &ATemplate, TGxCell &ACell)
{
    const TGxGridStyle &from = ATemplate.GetStyle();
    TGxGridStyle &to = ACell.GetStyle();
    // Only the four outer sides are taken; the rest of the target's style stays as it is.
    for (TGxGridBorderSide side : {gbLeft, gbTop, gbRight, gbBottom})
        to.SetBorder(side, from.GetBorderStyle(side), from.GetBorderColor(side));
}

QString MultiErrorText(const std::exception &E)
{
    // The program's own Exception carries a QString message; what() of any other exception is read
    // as UTF-8.
    const auto *own = dynamic_cast<const Exception *>(&E);
    return own ? own->Message() : QString::fromUtf8(E.what());
}

} // namespace

// Works on the cells of the records present now, through a temporary style control for each cell.
// It stores nothing for records inserted later.
void TOrviMultiBizObjectColMapItem::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    TOrviMultiBizObjectSet &set = static_cast<TOrviMultiBizObjectColMap *>(Owner())->OwnerSet();
    for (int i = 0; i < set.GetObjectCount(); ++i)
        TOrviCellStyleCtrl(GetSrcCell(set.GetDetailBizObject(i)->SrcPos()), *BizField()).SetProp(APropName, AValue);
}

// The result is a member that is cleared and refilled on each call, so a reference kept from an
// earlier call shows the new content.
TOrviGridAreaRange &TOrviMultiBizObjectColMapItem::BuildGridArea()
{
    const TOrviMultiBizObjectSet &set = static_cast<TOrviMultiBizObjectColMap *>(Owner())->OwnerSet();
    FTempAreaRange.Clear();
    for (int i = 0; i < set.GetObjectCount(); ++i)
        FTempAreaRange.Add(GetSrcCell(set.GetDetailBizObject(i)->SrcPos()));
    return FTempAreaRange;
}

TOrviMultiBizObjectColMapItem &TOrviMultiBizObjectColMap::MultiItems(int AIndex) const
{
    // The cast is unchecked: the map must hold TOrviMultiBizObjectColMapItem objects and no other
    // kind of item.
    return static_cast<TOrviMultiBizObjectColMapItem &>(Items(AIndex));
}

TOrviMultiBizObjectColMapItem *TOrviMultiBizObjectColMap::FindColMap(const TOrviBizField *AField) const
{
    return static_cast<TOrviMultiBizObjectColMapItem *>(FindItem(AField));
}

TOrviMultiBizObjectColMapItem *TOrviMultiBizObjectColMap::FindColMapByFieldName(const QString &AFieldName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).BizField()->FieldName() == AFieldName)
            return &MultiItems(i);
    return nullptr;
}

// Saves the columns as sections Col1, Col2 and so on, in grid order, with an extra section for
// each gap between them. Example: field A at position 1 with span 1 and field B at 4 give Col1 for
// A, Col2 as "_user_empty_col" with count 2, and Col3 for B.
void TOrviMultiBizObjectColMap::WriteColUserHabit(const QString &AFileName)
{
    std::vector<const TOrviBizColGridMapItem *> items;
    for (const auto &item : *this)
        items.push_back(item.get());
    // Sorts a list of pointers, so the map keeps its own order. Items at equal positions stay in
    // map order.
    std::ranges::stable_sort(items, {}, [](const TOrviBizColGridMapItem *AItem) { return AItem->GetSrcPos(); });
    // The old file goes first; sections of a former, longer layout would otherwise remain behind
    // the new ones.
    QFile::remove(AFileName);
    plat::TIniFile ini(AFileName, plat::TIniUpdate::OnRequest);
    int section = 0;
    const auto next = [&section] { return QStringLiteral("Col") + QString::number(++section); };
    // The first position after the previous item. The value -1 means there is none yet, so empty
    // columns before the first item are not recorded.
    std::int32_t end = -1;
    for (const TOrviBizColGridMapItem *item : items) {
        if (end >= 0 && item->GetSrcPos() > end) {
            const QString gap = next();
            ini.WriteString(gap, QStringLiteral("name"), QStringLiteral("_user_empty_col"));
            ini.WriteInteger(gap, QStringLiteral("count"), item->GetSrcPos() - end);
        }
        const QString name = next();
        ini.WriteString(name, QStringLiteral("name"), item->BizField()->FieldName());
        ini.WriteInteger(name, QStringLiteral("width"), item->GetWidth());
        ini.WriteBool(name, QStringLiteral("visible"), item->GetVisible());
        end = item->GetSrcPos() + item->GetSrcPosSpan();
    }
    // A failed write is logged and not raised, so the caller cannot tell that the habit was not
    // saved.
    if (!ini.UpdateFile())
        LogInfoFmt(QStringLiteral("Save FormGrid Habit Error: %1"), {QStringLiteral("无法写入文件 ") + AFileName});
}

// Records.

TOrviDetailBizObject::TOrviDetailBizObject(TOrviMultiBizObjectSet &AOwnerSet)
    : TOrviUserFormBizObject(AOwnerSet), FOwnerSet(AOwnerSet)
{
}

TOrviDetailBizObject::~TOrviDetailBizObject()
{
    // Told first, while this class's part of the record is still whole. The next line reaches into
    // the owner set, so a record must be destroyed before its set.
    NotifyDeleting();
    FOwnerSet.ExTypeCellCtrlManager().RemoveBy(this);
}

TOrviUserFormBizObjectSet *TOrviDetailBizObject::GetOwnerSet() const
{
    return &FOwnerSet;
}

int TOrviDetailBizObject::GetObjectIndex() const
{
    // With automatic indexes the position is searched in the list on each call; otherwise the
    // stored number is returned.
    return FOwnerSet.AutoObjectIndex() ? FOwnerSet.BizObjectList().IndexOf(this) : FObjectIndex;
}

bool TOrviDetailBizObject::GetChecked() const
{
    // GetSelectCol creates the column on demand. Testing HasInitSelctCol first keeps a plain
    // question from creating it.
    return FOwnerSet.HasInitSelctCol() && FOwnerSet.GetSelectCol().GetObjectCheck(this);
}

TGxCell &TOrviDetailBizObject::GetGridSrcCell(TOrviBizField *AField) const
{
    // A negative SrcPos marks a record without grid lines. This method raises for it, while
    // SeekGridSrcCell answers false.
    if (SrcPos() < 0)
        throw EOrviException(QStringLiteral("记录[%1]没有绑定表格").arg(RefName()));
    return FOwnerSet.BizColMap().GetSrcCell(AField, SrcPos());
}

bool TOrviDetailBizObject::SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const
{
    // Set before the tests, so the caller gets null and not a stale pointer when the answer is
    // false.
    ACell = nullptr;
    TOrviBizColGridMapItem *item = FOwnerSet.BizColMap().FindItem(AField);
    if (!item || SrcPos() < 0)
        return false;
    ACell = &item->GetSrcCell(SrcPos());
    return true;
}

QString TOrviDetailBizObject::PosRefName(TOrviBizField *AField) const
{
    return QStringLiteral("在[%1]的数据项[%2]").arg(RefName(), AField->Caption());
}

// Completes the record's cells once; ObjectValueChanged calls it on each change, and after the
// first success it returns at once. RecreateCtrls resets the flag so that the next call does the
// work again.
void TOrviDetailBizObject::InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula)
{
    if (HasInitedCtrl())
        return;
    // Set before the work, so a value change raised while the cells are being filled finds the
    // record done and does not start over. Both catch blocks take it back, which lets a later call
    // try again.
    SetHasInitedCtrl(true);
    try {
        InitCtrlCells(IsAutoCalcFormula);
        if (IsInitDataSpecValue)
            InitDataSpecValue();
        Invalidate();
    } catch (const EOrviException &) {
        SetHasInitedCtrl(false);
        throw;
    } catch (const std::exception &E) {
        SetHasInitedCtrl(false);
        // Foreign exceptions are turned into EOrviException with their text; those that already
        // have this type pass unchanged.
        throw EOrviException(MultiErrorText(E));
    }
}

// The top line's kinds that loading leaves as text boxes, and its formulas.
void TOrviDetailBizObject::InitCtrlCells(bool IsAutoCalcFormula)
{
    // Kinds and formulas are taken from the top line whatever the record's index; centre and
    // bottom lines are not consulted here.
    const TOrviGridRowColBaseInfo *top = FOwnerSet.GetTopStyleInfo();
    if (!FOwnerSet.HasOption(uboCopyStyle) || !top || SrcPos() < 0)
        return;
    TOrviMultiBizObjectColMap &map = FOwnerSet.BizColMap();
    for (int i = 0; i < map.Count(); ++i) {
        TOrviMultiBizObjectColMapItem &item = map.MultiItems(i);
        TGxCell &styleCell = item.GetStyleCell(*top);
        TGxCell *cell = &item.GetSrcCell(SrcPos());
        const TGxCellType kind = MultiCellKindOf(styleCell);
        // ApplyTemplateCell left such a cell as a locked text box. Here it gets its real kind and
        // the template's own lock state.
        if (!IsMultiCopiedCellKind(kind)) {
            // The pointer is replaced because changing the kind may create a new cell; the lines
            // below must not write to the former one.
            cell = &MultiSetCellKind(*cell, kind);
            cell->GetStyle().SetLocked(styleCell.GetStyle().Locked());
            if (kind == cellButton || kind == cellCheckBox)
                cell->SetText(styleCell.GetText());
            else if (kind == cellMultiCheckBox)
                MultiCopyItems(styleCell, *cell);
        }
        // A formula already present in the record's cell is kept. The copy is needed since
        // ApplyTemplateCell empties the formula while styling.
        if (styleCell.IsFormula() && !cell->IsFormula()) {
            cell->CopyValue(styleCell);
            if (IsAutoCalcFormula)
                cell->Calculate();
        }
    }
}

// Puts the record's cells back to the template: sizes from the line that fits its index, styles
// from the top line, and the values emptied if asked.
void TOrviDetailBizObject::RecreateCtrls(bool IsClearValue)
{
    const TOrviGridRowColBaseInfo *line = FOwnerSet.GetStyleInfoOfIndex(GetObjectIndex());
    const TOrviGridRowColBaseInfo *top = FOwnerSet.GetTopStyleInfo();
    TOrviMultiBizObjectColMap &map = FOwnerSet.BizColMap();
    bool reborder = false;
    // SrcPos is part of the loop condition, so a record without grid lines skips the cells and
    // just has its flag reset below.
    for (int i = 0; SrcPos() >= 0 && i < map.Count(); ++i) {
        TOrviMultiBizObjectColMapItem &item = map.MultiItems(i);
        TGxCell *cell = &item.GetSrcCell(SrcPos());
        if (line && cell->Grid().IsUnionMainCell(*cell)) {
            TGxCell &styleCell = item.GetStyleCell(*line);
            const QRect want = styleCell.Grid().GetCellBounds(styleCell);
            const QRect have = cell->Grid().GetCellBounds(*cell);
            // A merged region whose size differs from the template's, for instance 3 lines against
            // 1, is set back to the template size from the same corner. Cells that are not the
            // main cell of a region are left alone.
            if (want.size() != have.size()) {
                cell->SetUnionRange(QRect(cell->Coord(), want.size()));
                reborder = true;
            }
        }
        if (top)
            TOrviMultiBizObjectSet::ApplyTemplateCell(item.GetStyleCell(*top), *cell);
        if (IsClearValue) {
            // Fetched again because ApplyTemplateCell may have replaced the cell.
            cell = &item.GetSrcCell(SrcPos());
            cell->SetFormula(QString());
            cell->SetValue(QVariant());
            cell->SetNote(QString());
        }
    }
    // Changed region sizes leave borders in the wrong places, so they are drawn again, though only
    // where styles are copied at all.
    if (reborder && FOwnerSet.HasOption(uboCopyStyle))
        FOwnerSet.AdjustObjectBorder(GetObjectIndex(), line);
    SetHasInitedCtrl(false);
}

// Turns the record into a new, empty one in place, keeping its lines and its order value.
// DoDelObject uses it when the last record has to stay.
void TOrviDetailBizObject::Recreate()
{
    SetVisible(true);
    // The id is queued as removed before the next step clears it. A record that is already new, or
    // a set that is loading, queues nothing.
    if (!IsNew() && !FOwnerSet.IsLoading())
        FOwnerSet.BizObjectList().AddRemoveBizObjectID(GetObjectID());
    SetObjectID(QString());
    StoreState(ldsNew);
    // Kept aside because the loop below may clear the order along with the other system key
    // fields; it is written back afterwards.
    const double order = GetRecOrder();
    for (int i = 0; i < FieldList().Count(); ++i)
        if (FieldList().Items(i)->IsSysKeyField())
            SetNullValue(i, true);
    if (FOwnerSet.HasRecOrderField())
        SetRecOrder(order);
    RecreateCtrls(true);
    FOwnerSet.NotifyRecreateObject(this);
}

bool TOrviDetailBizObject::IsEmpty(bool IsIngoreFormula)
{
    for (int i = 0; i < FieldList().Count(); ++i) {
        TOrviBizField *field = FieldList().Items(i);
        // System keys and buttons do not count, so a record that holds nothing but its keys is
        // still empty.
        if (field->IsSysKeyField() || field->IsButton())
            continue;
        if (!GetCell(i)->IsValueEmpty(IsIngoreFormula))
            return false;
    }
    return true;
}

// Merges neighbouring cells of the record in the grid and, if asked, reports the fields whose
// value differs from the first one's.
void TOrviDetailBizObject::MergeCell(std::int32_t AStartColPos, std::int32_t AMergeSpan, bool IsTriggerValueChanged)
{
    if (AMergeSpan < 2)
        return;
    std::vector<TOrviBizField *> fields;
    if (IsTriggerValueChanged) {
        FOwnerSet.FindMapedFields(AStartColPos, AMergeSpan, fields);
        if (fields.size() >= 2) {
            TOrviBizField *first = fields.front();
            TOrviBizCell *reference = GetCellByField(first);
            // Compared before the merge, while each cell still has its own value. With values 5, 5
            // and 7 only the third field remains in the list.
            std::erase_if(fields, [&](TOrviBizField *AField) {
                return AField == first || GetCellByField(AField)->IsSameValue(*reference);
            });
        }
    }
    TGxCustomDataGrid *grid = FOwnerSet.FormDataGrid();
    grid->BeginUpdate();
    try {
        BareMergeGrid(AStartColPos, AMergeSpan);
    } catch (...) {
        grid->EndUpdate();
        throw;
    }
    grid->EndUpdate();
    // Reported after the grid's update has closed, so handlers see the merged cells.
    for (TOrviBizField *field : fields) {
        NotifyValueChanged(field);
        if (FOwnerSet.IsUpdating() && FOwnerSet.OnValueChanged)
            FOwnerSet.OnValueChanged(&FOwnerSet, this, field);
    }
    DoChange();
}

bool TOrviDetailBizObject::HasTextValue(TOrviBizField *AField, const QString &AText, bool IsCaseSensitivity)
{
    TOrviBizCell *cell = GetCellByField(AField);
    // Compares the whole text, not a part of it. A field without a cell in this record gives
    // false.
    return cell && cell->AsString().compare(AText, IsCaseSensitivity ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

int TOrviDetailBizObject::GetMergedCount(TOrviBizField *AField) const
{
    TGxCell *cell = nullptr;
    if (!SeekGridSrcCell(AField, cell))
        return 0;
    const QRect bounds = cell->Grid().GetCellBounds(*cell);
    const std::int32_t end = FOwnerSet.BandLine(bounds.right(), bounds.bottom());
    int count = 0;
    for (int i = GetObjectIndex() + 1; i < FOwnerSet.GetObjectCount(); ++i, ++count) {
        const TOrviDetailBizObject *next = FOwnerSet.GetDetailBizObject(i);
        if (next->SrcPos() + next->SrcSpan() - 1 > end)
            break;
    }
    return count;
}

std::unique_ptr<TOrviBizCell> TOrviDetailBizObject::CreateCtrlBizCell(TOrviBizField *AField)
{
    return CreateUserFormCell(AField, this, cokDetail);
}

// The set.

TOrviMultiBizObjectSet::TOrviMultiBizObjectSet()
    : FBizObjectList(std::make_unique<TOrviBizObjectManager>(*this)),
      FRenderToggle(std::make_unique<TOrviMultiBizObjectSetRenderToggle>(
          std::make_unique<TOrviMultiBizObjectSetRender>(*this)))
{
}

// Listeners are told while the set is still whole. The records are cleared here, with rirForget so
// that no ids are queued as removed, and each of them calls back into the set while it is being
// destroyed.
TOrviMultiBizObjectSet::~TOrviMultiBizObjectSet()
{
    NotifyDestroying();
    FSelectCol.reset();
    FRenderToggle.reset();
    FBizObjectList->Clear(rirForget);
}

bool TOrviMultiBizObjectSet::IsDataListRenderType() const
{
    return FRenderToggle->GetIsDefView();
}

TOrviBizObject *TOrviMultiBizObjectSet::GetBizObject(int AIndex) const
{
    return GetDetailBizObject(AIndex);
}

int TOrviMultiBizObjectSet::GetObjectCount() const
{
    return FBizObjectList->Count();
}

int TOrviMultiBizObjectSet::FindObjectIndex(const TOrviBizObject *ABizObject) const
{
    return FBizObjectList->IndexOf(ABizObject);
}

bool TOrviMultiBizObjectSet::Contains(const TOrviBizObject *ABizObject) const
{
    return FindObjectIndex(ABizObject) >= 0;
}

// An index out of range, including the -1 of a failed search, gives null. Insertion, removal and
// moving rely on this at both ends of the list.
TOrviDetailBizObject *TOrviMultiBizObjectSet::GetDetailBizObject(int AIndex) const
{
    return AIndex >= 0 && AIndex < GetObjectCount() ? FBizObjectList->Items(AIndex) : nullptr;
}

bool TOrviMultiBizObjectSet::IsEndObject(const TOrviBizObject *AObject) const
{
    return AObject && AObject == FBizObjectList->Last();
}

TOrviDetailBizObject *TOrviMultiBizObjectSet::FindBizObjectAtSrcPos(std::int32_t ASrcGridPos) const
{
    return FBizObjectList->FindBizObjectAtSrcPos(ASrcGridPos);
}

void TOrviMultiBizObjectSet::FindMapedFields(std::int32_t ASrcGridPos, std::int32_t ASearchSpan,
                                             std::vector<TOrviBizField *> &AFieldList) const
{
    FBizColMap->FindMapedFields(ASrcGridPos, ASearchSpan, AFieldList);
}

// A record matches when all pairs of field index and data column agree. An empty map matches each
// record, because all_of over nothing is true.
bool TOrviMultiBizObjectSet::FindBizObject1(const std::map<int, int> &AMatchIndexMap, const TOrviDataRow &AMatchData,
                                            TOrviBizObjectList &ABizObjList) const
{
    ABizObjList.clear();
    for (int i = 0; i < GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = GetDetailBizObject(i);
        if (std::ranges::all_of(AMatchIndexMap, [&](const auto &APair) {
                return record->IsSameFieldValue(APair.first, AMatchData, APair.second);
            }))
            ABizObjList.push_back(record);
    }
    return !ABizObjList.empty();
}

bool TOrviMultiBizObjectSet::IsInMapGridBizObject(std::int32_t ACol, std::int32_t ARow) const
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (FBizObjectList->Items(i)->IsAtGridCell(ACol, ARow))
            return true;
    return false;
}

// Both corners belong to the range: Left 2 and Right 4 make a width of 3.
QRect TOrviMultiBizObjectSet::TableGridRange() const
{
    const plat::TRect &range = TableMap()->GridRange;
    return QRect(QPoint(range.Left, range.Top), QPoint(range.Right, range.Bottom));
}

// Set-up.

void TOrviMultiBizObjectSet::BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader)
{
    // Created on the first call and kept when the grids are bound again.
    if (!FBizColMap)
        FBizColMap = CreateColMap();
    // Raises if the form grid is missing, so BindGrid below, which uses the grid without a test,
    // gets a real one.
    TGxCustomDataGrid *styleGrid = FindTableGrid(AStyleGridLoader);
    BindGrid(TableGridRange(), FindFormGrid(TableMap()->GridName), styleGrid);
    InitGridColMap();
}

TGxCustomDataGrid *TOrviMultiBizObjectSet::FindTableGrid(const TOrviGetStyleGridProc &AStyleGridLoader)
{
    TGxCustomDataGrid *grid = FindFormGrid(TableMap()->GridName);
    if (!grid)
        throw EOrviException(QStringLiteral("获取数据表[%1]绑定的样式表格[%2]出错:")
                                 .arg(TableMap()->Caption(), TableMap()->GridName));
    // Without a loader there is no style grid, and null is passed on to BindGrid.
    return AStyleGridLoader ? &AStyleGridLoader(*grid) : nullptr;
}

void TOrviMultiBizObjectSet::BindGrid(const QRect &ARange, TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid)
{
    FFormDataGrid = AFormGrid;
    FStyleGrid = AStyleGrid;
    InitStyleInfos(ARange);
    FBizColMap->InitGrid(AFormGrid);
    FBizColMap->InitStyleGrid(AStyleGrid);
    FRenderToggle->Init(AFormGrid->parentWidget(), TOrviBizDataSrcParams{false, this});
}

void TOrviMultiBizObjectSet::InitGridColMap()
{
    const QRect range = TableGridRange();
    for (int i = 0; i < TableMap()->Count(); ++i)
        AddColMapItem(range, *TableMap()->Items(i));
    // Sorted once, after all columns have been added. AutoSelect depends on this order to try
    // fields as they stand in the grid.
    FBizColMap->SortByGridPos();
}

std::unique_ptr<TOrviMultiBizObjectColMap> TOrviMultiBizObjectSet::CreateColMap()
{
    return std::make_unique<TOrviMultiBizObjectColMap>(*this);
}

void TOrviMultiBizObjectSet::InitObjectsInRange(const QRect &ALoadGridRange)
{
    // The scope keeps DoObjectValueChanged from treating values read from the grid as edits.
    TOrviBizObjectSetLoadScope load(*this);
    // The remembered record may be among those InitObjects replaces, so the pointer must not
    // survive.
    FLastSelObject = nullptr;
    FBizObjectList->InitObjects(ALoadGridRange);
}

// Template lines.

const TOrviGridRowColBaseInfo *TOrviMultiBizObjectSet::GetStyleInfoOfIndex(int AIndex) const
{
    // With 4 records, index 0 takes the top line, 1 and 2 the centre line and 3 the bottom line.
    // The top is tested first, so a single record takes the top line.
    if (AIndex <= 0)
        return GetTopStyleInfo();
    return AIndex >= GetObjectCount() - 1 ? GetBottomStyleInfo() : GetCenterStyleInfo();
}

// Chosen by the record count before the insertion, and null when styles are not copied. With 3
// records, inserting below index 2 gives the bottom line and below index 1 the centre line.
const TOrviGridRowColBaseInfo *TOrviMultiBizObjectSet::GetInsertStyleInfo(int AIndex, bool IsUpInsert) const
{
    if (!HasOption(uboCopyStyle))
        return nullptr;
    if (IsUpInsert)
        return AIndex <= 0 ? GetTopStyleInfo() : GetCenterStyleInfo();
    return AIndex < GetObjectCount() - 1 ? GetCenterStyleInfo() : GetBottomStyleInfo();
}

// Styles a record cell from a template cell without its formula, and without the kinds that need
// extra set-up. Those become locked text boxes until InitCtrlCells completes them.
void TOrviMultiBizObjectSet::ApplyTemplateCell(TGxCell &ATemplate, TGxCell &ACell)
{
    ACell.CopyStyle(ATemplate);
    const TGxCellType kind = MultiCellKindOf(ATemplate);
    const bool copied = IsMultiCopiedCellKind(kind);
    const TGxCellType newKind = copied ? kind : cellTextBox;
    const TGxCellType oldKind = MultiCellKindOf(ACell);
    // A kind is changed only if the old or the new one lies beyond cellTextBox in the enumeration.
    // A mere difference between kinds up to the text box keeps the existing cell.
    TGxCell &cell = oldKind != newKind && (oldKind > cellTextBox || newKind > cellTextBox)
                        ? MultiSetCellKind(ACell, newKind)
                        : ACell;
    if (!copied)
        cell.GetStyle().SetLocked(true);
    // A formula cell is locked against typing and left empty here; InitCtrlCells copies the
    // formula in later.
    if (ATemplate.IsFormula()) {
        cell.GetStyle().SetLocked(true);
        cell.SetFormula(QString());
    }
    // Switches on the template's kind, not on the kind the cell received, so check boxes and
    // buttons are still recognised although the cell is a text box now.
    switch (kind) {
    case cellImageBox:
        cell.SetNote(QString());
        break;
    case cellCheckBox:
    case cellMultiCheckBox:
        cell.SetText(QString());
        break;
    case cellButton:
        cell.GetStyle().SetBgColor(ATemplate.GetStyle().BgColor());
        cell.SetText(QString());
        break;
    case cellComboBox:
    case cellDropDownList:
    case cellRadioBox:
        MultiCopyItems(ATemplate, cell);
        break;
    default:
        break;
    }
}

void TOrviMultiBizObjectSet::InitObjectStyle(TOrviDetailBizObject &ABizObject, std::int32_t APos,
                                             const TOrviGridRowColBaseInfo *AStyleInfo,
                                             const TOrviGridRowColBaseInfo *ATopInfo, bool IsAdjustStyle)
{
    ABizObject.InitStyle(APos, AStyleInfo, ATopInfo, IsAdjustStyle);
}

// Does nothing here. InsertObjects calls it once for each new record, after the list's update has
// closed and before the final styling.
void TOrviMultiBizObjectSet::InnerInsertObject(int, TOrviDetailBizObject *) {}

void TOrviMultiBizObjectSet::InitColsStyle(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo)
{
    for (int i = 0; i < FBizColMap->Count(); ++i) {
        TOrviMultiBizObjectColMapItem &item = FBizColMap->MultiItems(i);
        // Merged first, so that the styling below goes to the cell as it is after merging.
        item.MergeSrcGrid(APos, AStyleInfo);
        ApplyTemplateCell(item.GetStyleCell(AStyleInfo), item.GetSrcCell(APos));
    }
}

void TOrviMultiBizObjectSet::AdjustObjectBorder(int AIndex, const TOrviGridRowColBaseInfo *AStyleInfo)
{
    TOrviDetailBizObject *record = GetDetailBizObject(AIndex);
    // Without a template line, or with an index outside the set, nothing happens; callers may pass
    // either.
    if (!AStyleInfo || !record)
        return;
    for (int i = 0; i < FBizColMap->Count(); ++i) {
        TOrviMultiBizObjectColMapItem &item = FBizColMap->MultiItems(i);
        MultiCopyBorders(item.GetStyleCell(*AStyleInfo), item.GetSrcCell(record->SrcPos()));
    }
}

void TOrviMultiBizObjectSet::AdjustBordersAfterInsert(int AIndex, bool IsUpInsert, int ACount)
{
    // The records were already added, so the former count has to be worked out. At 0 there was no
    // older record whose borders could need a change.
    const int formerCount = GetObjectCount() - ACount;
    if (formerCount <= 0)
        return;
    if (IsUpInsert && AIndex <= 0) {
        // Records inserted above the first push it down by their number. With 3 records and 2
        // inserted, the former first now has index 2 of 5 and takes centre borders; had it been
        // the only one, it would now be the last and take bottom borders.
        const int formerFirst = ACount;
        AdjustObjectBorder(formerFirst, formerFirst == GetObjectCount() - 1 ? GetBottomStyleInfo() : GetCenterStyleInfo());
    } else if (!IsUpInsert && AIndex >= formerCount - 1) {
        AdjustObjectBorder(AIndex, GetCenterStyleInfo());
    }
}

void TOrviMultiBizObjectSet::AdjustEdgeBorder(int AIndex, bool IsFirst)
{
    AdjustObjectBorder(AIndex, IsFirst ? GetTopStyleInfo() : GetBottomStyleInfo());
}

// Insertion.

bool TOrviMultiBizObjectSet::InsertObjects(int AInsertIndex, bool IsUpInsert, int AInsertCount)
{
    // Zero or fewer counts as success with nothing changed.
    if (AInsertCount <= 0)
        return true;
    const int formerCount = GetObjectCount();
    if (AInsertIndex != 0) {
        // An index past the end becomes an insertion below the last record: with 3 records, 7
        // turns into 2 and below. In an empty set a nonzero index turns into 0.
        if (AInsertIndex > 0 && formerCount > 0) {
            if (AInsertIndex >= formerCount) {
                AInsertIndex = formerCount - 1;
                IsUpInsert = false;
            }
        } else {
            AInsertIndex = 0;
            IsUpInsert = false;
        }
    }
    // This line sets the span for the whole batch, so the records lie evenly at pos + k * span.
    // Without a template line a record takes one line.
    const TOrviGridRowColBaseInfo *line = GetInsertStyleInfo(AInsertIndex, IsUpInsert);
    const std::int32_t span = line ? line->GetSpan() : 1;
    std::int32_t pos = 0;
    InsertRecordLines(AInsertIndex, IsUpInsert, AInsertCount, span, pos);
    double start = 0;
    double step = 1;
    if (HasRecOrderField()) {
        // The records on either side of the gap. At an end of the list the index falls outside and
        // the neighbour is null.
        const int pre = IsUpInsert ? AInsertIndex - 1 : AInsertIndex;
        const int next = IsUpInsert ? AInsertIndex : AInsertIndex + 1;
        TOrviBizObjectRecOrderBetween::Get(GetDetailBizObject(pre), GetDetailBizObject(next), AInsertCount, start, step);
    }
    // Inserting below index 2 starts at list position 3. In an empty set the first position is 0
    // in both directions.
    const int listPos = AInsertIndex + (IsUpInsert || formerCount == 0 ? 0 : 1);
    // Each record takes its lines before it joins the list, which stays in
    // grid order; styling, which may raise grid events, comes after.
    FBizObjectList->BeginUpdate();
    try {
        for (int k = 0; k < AInsertCount; ++k) {
            std::unique_ptr<TOrviDetailBizObject> record = CreateDetailObject();
            TOrviDetailBizObject &made = *record;
            made.InitStyle(pos + k * span, line, GetTopStyleInfo(), false);
            FBizObjectList->Insert(listPos + k, std::move(record));
            // The step is added at least once, so no new record gets the value start itself: start
            // 2 and step 0.25 give 2.25, 2.5 and 2.75.
            if (HasRecOrderField())
                made.SetRecOrder(start + (k + 1) * step);
        }
    } catch (...) {
        FBizObjectList->EndUpdate(listPos);
        throw;
    }
    FBizObjectList->EndUpdate(listPos);
    for (int k = 0; k < AInsertCount; ++k)
        InnerInsertObject(listPos + k, FBizObjectList->Items(listPos + k));
    for (int k = 0; k < AInsertCount; ++k) {
        TOrviDetailBizObject &record = *FBizObjectList->Items(listPos + k);
        // The line is chosen again by final index, now that the count is known. Three records
        // inserted into an empty set take top, centre and bottom, although all were created with
        // the same line.
        const TOrviGridRowColBaseInfo *recordLine = line ? GetStyleInfoOfIndex(listPos + k) : nullptr;
        InitObjectStyle(record, record.SrcPos(), recordLine, GetTopStyleInfo(), true);
        ExTypeCellCtrlManager().InitBizObject(&record);
    }
    if (HasOption(uboCopyStyle))
        AdjustBordersAfterInsert(AInsertIndex, IsUpInsert, AInsertCount);
    SetChanged(true);
    return true;
}

// Opens the grid lines for the new records and reports where the first one starts. The record list
// is not touched, so AIndex still refers to the positions before the insertion.
void TOrviMultiBizObjectSet::InsertRecordLines(int AIndex, bool IsUpInsert, int ACount, std::int32_t ASpan,
                                               std::int32_t &AFirstPos)
{
    const std::int32_t lines = ACount * ASpan;
    if (GetGridLineCount() == 0) {
        AFirstPos = 1;
        InsertGridLines(1, lines, true);
    } else if (TOrviDetailBizObject *reference = GetDetailBizObject(AIndex)) {
        if (IsUpInsert) {
            // The new lines take the reference record's place and push it on.
            AFirstPos = reference->SrcPos();
            InsertGridLines(AFirstPos, lines, true);
        } else {
            AFirstPos = reference->SrcPos() + reference->SrcSpan();
            InsertGridLines(AFirstPos - 1, lines, false);
        }
    } else {
        // Reached when the set has no record to go by: the new lines start right behind
        // GetPreStartPos.
        AFirstPos = GetPreStartPos() + 1;
        InsertGridLines(AFirstPos, lines, true);
    }
}

// Deletion.

bool TOrviMultiBizObjectSet::DoDelObject(TOrviDetailBizObject *ABizObject, bool IsAjustBorder)
{
    // The last record of a set that must keep one is emptied and not removed. It keeps its lines,
    // and OnBeforeDelObject is not raised.
    if (GetObjectCount() == 1 && HasOption(uboAtLeastOneObj)) {
        ABizObject->Recreate();
        SetChanged(true);
        return true;
    }
    // Read now, because ForgetGridLines takes the position from the record before the lines are
    // deleted.
    const std::int32_t pos = ABizObject->SrcPos();
    const std::int32_t span = ABizObject->SrcSpan();
    if (FLastSelObject == ABizObject)
        FLastSelObject = nullptr;
    int former = -1;
    // The list hands over ownership, so the record lives until this method returns. A record that
    // is not in the list gives null, and the grid stays unchanged.
    std::unique_ptr<TOrviDetailBizObject> removed = FBizObjectList->Extract(ABizObject, former);
    if (!removed)
        return false;
    removed->ForgetGridLines();
    DeleteGridLines(pos, span);
    if (IsAjustBorder && HasOption(uboCopyStyle) && GetObjectCount() > 0) {
        // The count is already one lower here. Deleting index 2 of 3 leaves 2 records, so former
        // equals the count and record 1 takes the bottom borders; deleting index 0 gives the new
        // first record the top borders.
        if (former == 0)
            AdjustEdgeBorder(0, true);
        if (former == GetObjectCount())
            AdjustEdgeBorder(former - 1, false);
    }
    SetChanged(true);
    // Raised when the record has already left the list and its lines are gone, whatever the name
    // suggests. The handler can still read the record but must not keep the pointer.
    if (OnBeforeDelObject)
        OnBeforeDelObject(this, removed.get());
    NotifyRemoved(removed.get());
    return true;
}

void TOrviMultiBizObjectSet::DelObject(int AIndex)
{
    if (TOrviDetailBizObject *record = GetDetailBizObject(AIndex))
        DoDelObject(record, true);
}

void TOrviMultiBizObjectSet::RemoveObject(TOrviBizObject *ABizObject)
{
    // A record of another set has no index here, so the lookup gives null and the call does
    // nothing.
    if (TOrviDetailBizObject *record = GetDetailBizObject(FindObjectIndex(ABizObject)))
        DoDelObject(record, true);
}

bool TOrviMultiBizObjectSet::DelObjectWidthBorder(int AObjectIndex, bool IsAjustBorder)
{
    TOrviDetailBizObject *record = GetDetailBizObject(AObjectIndex);
    return record && DoDelObject(record, IsAjustBorder);
}

// Deletes several records by index in one list update. The indexes may be unsorted and repeated,
// and those outside the set are ignored; the answer is true in each case that does not raise.
bool TOrviMultiBizObjectSet::DelObjectsEx(std::vector<int> ABizObjectIndexList, bool IsAjustBorder)
{
    std::sort(ABizObjectIndexList.begin(), ABizObjectIndexList.end());
    ABizObjectIndexList.erase(std::unique(ABizObjectIndexList.begin(), ABizObjectIndexList.end()),
                              ABizObjectIndexList.end());
    if (ABizObjectIndexList.empty())
        return true;
    FBizObjectList->BeginUpdate();
    try {
        // From the highest index down, so a deletion does not shift the indexes still to come: {4,
        // 1, 4} deletes 4 and then 1.
        for (auto it = ABizObjectIndexList.rbegin(); it != ABizObjectIndexList.rend(); ++it)
            DelObjectWidthBorder(*it, IsAjustBorder);
    } catch (...) {
        FBizObjectList->EndUpdate(ABizObjectIndexList.front());
        throw;
    }
    FBizObjectList->EndUpdate(ABizObjectIndexList.front());
    return true;
}

void TOrviMultiBizObjectSet::Clear()
{
    FLastSelObject = nullptr;
    if (GetObjectCount() == 0)
        return;
    const std::int32_t first = FBizObjectList->Items(0)->SrcPos();
    const std::int32_t last = FBizObjectList->Last()->SrcPos() + FBizObjectList->Last()->SrcSpan() - 1;
    // rirRecord queues the ids of the records as removed, unlike the rirForget in the destructor.
    // The option to keep at least one record is not looked at here.
    FBizObjectList->Clear(rirRecord);
    DeleteGridLines(first, last - first + 1);
}

void TOrviMultiBizObjectSet::Renew()
{
    // Dropped before the base class renews the set, so no pointer to an old record is left behind.
    FLastSelObject = nullptr;
    TOrviUserFormBizObjectSet::Renew();
}

void TOrviMultiBizObjectSet::GetRemovedObject(QStringList &AObjList) const
{
    AObjList = FBizObjectList->RemovedIds();
}

void TOrviMultiBizObjectSet::ClearRemovedObject()
{
    FBizObjectList->ClearRemovedIds();
}

void TOrviMultiBizObjectSet::NotifyRecreateObject(TOrviDetailBizObject *) {}

void TOrviMultiBizObjectSet::FixupAfterMoveObject(TOrviDetailBizObject *, TOrviDetailBizObject *) {}

// Moves.

void TOrviMultiBizObjectSet::MoveObject(TOrviDetailBizObject *ABizObject, TOrviDetailBizObject *AOther)
{
    // Moves the record in the list to the place of the other one and gives it a fitting order
    // value. The grid lines stay where they are; the callers below move them afterwards with
    // MoveBand.
    if (!AOther || ABizObject == AOther)
        return;
    const int from = FindObjectIndex(ABizObject);
    const int to = FindObjectIndex(AOther);
    if (from < 0 || to < 0)
        return;
    // Must come before the list moves, because the neighbours are looked up by their old indexes.
    // Between orders 2 and 3 the record gets 2.5; at the front it gets the other's order minus 1,
    // at the end plus 1.
    if (HasRecOrderField()) {
        const double other = AOther->GetRecOrder();
        if (to < from) {
            const TOrviDetailBizObject *before = GetDetailBizObject(to - 1);
            ABizObject->SetRecOrder(before ? (before->GetRecOrder() + other) / 2 : other - 1);
        } else {
            const TOrviDetailBizObject *after = GetDetailBizObject(to + 1);
            ABizObject->SetRecOrder(after ? (after->GetRecOrder() + other) / 2 : other + 1);
        }
    }
    FBizObjectList->Move(from, to);
    MoveBorders(from, to);
    ABizObject->DoChange();
    FixupAfterMoveObject(ABizObject, AOther);
}

// The records whose index changed take their lines' borders where that
// matters: at both ends, beside them, and the moved record itself.
void TOrviMultiBizObjectSet::MoveBorders(int AOldIndex, int ANewIndex)
{
    if (!HasOption(uboCopyStyle))
        return;
    const int last = GetObjectCount() - 1;
    const int low = std::min(AOldIndex, ANewIndex);
    const int high = std::max(AOldIndex, ANewIndex);
    // Indexes outside low to high kept their records and are skipped, which also drops the -1 that
    // last - 1 gives for a single record. Repeated indexes merely apply the same borders twice.
    for (int index : {0, 1, last - 1, last, AOldIndex, ANewIndex})
        if (index >= low && index <= high)
            AdjustObjectBorder(index, GetStyleInfoOfIndex(index));
}

void TOrviMultiBizObjectSet::MoveBand(TOrviDetailBizObject &ANeighbour, TOrviDetailBizObject &ABizObject, bool IsUp)
{
    // The grid refuses to move lines across merged regions: the regions of
    // the two bands are split first and merged again where their band went.
    const bool horz = IsColumnBand();
    // The helpers read a range along the band direction: the left edge and horizontal shifts for
    // column bands, the top edge and vertical shifts for row bands.
    const auto lineOf = [horz](const QRect &ARange) { return horz ? ARange.left() : ARange.top(); };
    const auto shifted = [horz](const QRect &ARange, std::int32_t ADelta) {
        return horz ? ARange.translated(ADelta, 0) : ARange.translated(0, ADelta);
    };
    const auto inBand = [&lineOf](const QRect &ARange, const TOrviDetailBizObject &ABand) {
        return lineOf(ARange) >= ABand.SrcPos() && lineOf(ARange) < ABand.SrcPos() + ABand.SrcSpan();
    };
    const std::int32_t low = std::min(ANeighbour.SrcPos(), ABizObject.SrcPos());
    const std::int32_t high =
        std::max(ANeighbour.SrcPos() + ANeighbour.SrcSpan(), ABizObject.SrcPos() + ABizObject.SrcSpan()) - 1;
    struct TBandMerge
    {
        TOrviDetailBizObject *Band;
        QRect Range;
    };
    std::vector<TBandMerge> merges;
    // Regions are first collected and then split, because splitting changes the list that this
    // loop walks by index.
    for (std::int32_t i = 0; i < FFormDataGrid->GetMergedCellCount(); ++i) {
        const QRect range = FFormDataGrid->GetMergedRange(i);
        const std::int32_t first = lineOf(range);
        const std::int32_t last = horz ? range.right() : range.bottom();
        if (last < low || first > high)
            continue;
        TOrviDetailBizObject *band = inBand(range, ANeighbour) ? &ANeighbour : inBand(range, ABizObject) ? &ABizObject : nullptr;
        merges.push_back({band, band ? shifted(range, -band->SrcPos()) : range});
    }
    for (const TBandMerge &merge : merges)
        FFormDataGrid->Split(merge.Band ? shifted(merge.Range, merge.Band->SrcPos()) : merge.Range);
    const std::int32_t count = ANeighbour.SrcSpan();
    const std::int32_t from = ANeighbour.SrcPos();
    const std::int32_t to = ABizObject.SrcPos();
    const std::int32_t end = from + count + ABizObject.SrcSpan() - 1;
    // Moving up, the source stays at from, since taking a line out slides the neighbour's next
    // line into its place. Moving down, a neighbour at 6 with span 2 goes line by line from 6 to 3
    // and from 7 to 4; there the line put in ahead makes up for the one taken out, so the source
    // advances with i.
    for (std::int32_t i = 0; i < count; ++i)
        MoveGridLine(IsUp ? from : from + i, IsUp ? end : to + i);
    for (const TBandMerge &merge : merges)
        FFormDataGrid->Merge(merge.Band ? shifted(merge.Range, merge.Band->SrcPos()) : merge.Range);
}

// Asks for exactly one selected range, at least two records, and a record on the first selected
// line that is not the first of the set.
bool TOrviMultiBizObjectSet::CanMoveObjectUp(TOrviDetailBizObject *ABizObject)
{
    if (!FFormDataGrid || FFormDataGrid->Selection().RangeCount() != 1 || GetObjectCount() < 2)
        return false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    SelectedLines(first, last);
    // The record passed in is used if it starts on that line; otherwise the one found there
    // counts.
    TOrviDetailBizObject *record = ABizObject && ABizObject->SrcPos() == first ? ABizObject : FindBizObjectAtSrcPos(first);
    return record && FindObjectIndex(record) > 0;
}

// The mirror of CanMoveObjectUp: it looks at the last selected line and refuses the last record.
bool TOrviMultiBizObjectSet::CanMoveObjectDown(TOrviDetailBizObject *ABizObject)
{
    if (!FFormDataGrid || FFormDataGrid->Selection().RangeCount() != 1 || GetObjectCount() < 2)
        return false;
    std::int32_t first = 0;
    std::int32_t last = 0;
    SelectedLines(first, last);
    TOrviDetailBizObject *record = ABizObject && ABizObject->SrcPos() == last ? ABizObject : FindBizObjectAtSrcPos(last);
    return record && !IsEndObject(record);
}

// It is the neighbour above that is moved, to the place of the selected record, so the new order
// value goes to the neighbour and not to the selected record.
void TOrviMultiBizObjectSet::MoveSelectedUp()
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    SelectedLines(first, last);
    TOrviDetailBizObject *neighbour = nullptr;
    TOrviDetailBizObject *selected = nullptr;
    for (int i = 0; i < GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = FBizObjectList->Items(i);
        if (record->SrcPos() < first)
            neighbour = record;
        else if (record->SrcPos() <= last)
            selected = record;
    }
    if (!neighbour || !selected)
        return;
    // The order values and list places change first and the grid lines second; MoveBand works from
    // the positions the two records hold in the grid.
    MoveObject(neighbour, selected);
    MoveBand(*neighbour, *selected, true);
    SetChanged(true);
}

void TOrviMultiBizObjectSet::MoveSelectedDown()
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    SelectedLines(first, last);
    TOrviDetailBizObject *neighbour = nullptr;
    TOrviDetailBizObject *selected = nullptr;
    // Walks backwards, so neighbour ends as the nearest record below the selection.
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        TOrviDetailBizObject *record = FBizObjectList->Items(i);
        if (record->SrcPos() > last)
            neighbour = record;
        else if (record->SrcPos() >= first)
            selected = record;
    }
    if (!neighbour || !selected)
        return;
    MoveObject(neighbour, selected);
    MoveBand(*neighbour, *selected, false);
    SetChanged(true);
}

// Orders and searches.

void TOrviMultiBizObjectSet::ResetObjectsRecOrder()
{
    if (!HasRecOrderField())
        return;
    for (int i = 0; i < GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = FBizObjectList->Items(i);
        // Orders restart at 0 in list order. The records are also marked as modified.
        record->SetRecOrder(i);
        record->SetState(ldsModify);
    }
}

void TOrviMultiBizObjectSet::SortObjectByGridPos()
{
    FBizObjectList->Sort();
}

void TOrviMultiBizObjectSet::ArrangeObjects(const std::vector<int> &AOrder)
{
    FBizObjectList->Arrange(AOrder);
}

void TOrviMultiBizObjectSet::SortColumnByGridPos(std::vector<int> &AFieldIndexes)
{
    if (AFieldIndexes.size() < 2)
        return;
    // A stable sort, so fields that compare as equal keep the order the caller gave them.
    std::ranges::stable_sort(AFieldIndexes, [this](int ALeft, int ARight) {
        return FBizColMap->CompareFieldIndexGridPos(ALeft, ARight) < 0;
    });
}

bool TOrviMultiBizObjectSet::HasTextValue(TOrviBizField *AField, const QString &AText, bool IsIncludeHide,
                                          bool IsCaseSensitivity)
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = FBizObjectList->Items(i);
        if (IsIncludeHide && !record->Visible())
            continue;
        if (record->HasTextValue(AField, AText, IsCaseSensitivity))
            return true;
    }
    return false;
}

bool TOrviMultiBizObjectSet::IsOnlyMapedOneTable() const
{
    // Without a map query the answer is false, not an assumption that the table is alone.
    return GridMapQuery() && GridMapQuery()->IsOnlyMapedOneTable(FFormDataGrid);
}

TOrviCellBaseStyleCtrl *TOrviMultiBizObjectSet::FindStyleCtrl(const TOrviBizField *AField) const
{
    return FBizColMap->FindColMap(AField);
}

TGxComObject *TOrviMultiBizObjectSet::GetGridArea(TOrviBizField *AField)
{
    TOrviMultiBizObjectColMapItem *item = FBizColMap->FindColMap(AField);
    if (!item)
        throw EOrviException(QStringLiteral("数据项%1没有绑定表格").arg(AField->FriendlyName()));
    // The returned area belongs to the column item and is refilled by the next request for the
    // same field.
    return &item->BuildGridArea();
}

void TOrviMultiBizObjectSet::UpdatePopupMenuAtCell(TGxCustomGrid *AGrid, TOrviBizField *AField, bool IsPosReadOnly,
                                                   TOrviBizObject *ABizObject)
{
    TOrviUserFormBizObjectSet::UpdatePopupMenuAtCell(AGrid, AField, IsPosReadOnly, ABizObject);
    AddObjectPopupMenuItems(dynamic_cast<TOrviDetailBizObject *>(ABizObject));
}

void TOrviMultiBizObjectSet::AddObjectPopupMenuItems(TOrviDetailBizObject *ABizObject)
{
    QMenu *menu = PopupMenu();
    // Nothing is added without a menu, away from a record, or when the set does not allow editing.
    if (!menu || !ABizObject || !AllowEdit())
        return;
    const bool horz = IsColumnBand();
    TOrviMenuItemConstructor::NewSpace(*menu);
    // The enabled state is worked out now, but the action reads the selection when it is clicked.
    TOrviMenuItemConstructor::NewMenuItem(*menu, horz ? QStringLiteral("向左移") : QStringLiteral("向上移"),
                                          horz ? 71 : 70, [this](QAction *) { MoveSelectedUp(); })
        ->setEnabled(CanMoveObjectUp(ABizObject));
    TOrviMenuItemConstructor::NewMenuItem(*menu, horz ? QStringLiteral("向右移") : QStringLiteral("向下移"),
                                          horz ? 72 : 69, [this](QAction *) { MoveSelectedDown(); })
        ->setEnabled(CanMoveObjectDown(ABizObject));
}

// The selection column.

TOrviSelectCol &TOrviMultiBizObjectSet::GetSelectCol()
{
    // Created on the first request; code that only wants to look must test for it beforehand.
    if (!FSelectCol)
        FSelectCol = CreateSelectCol();
    return *FSelectCol;
}

void TOrviMultiBizObjectSet::ToggleSelectColVisible()
{
    // Looks at the member directly, so hiding never creates the column. It is created here only to
    // be shown.
    if (FSelectCol && FSelectCol->Visible())
        FSelectCol->Hide();
    else
        GetSelectCol().Show(true);
}

// Grid-facing operations.

TGxCustomDataGrid *TOrviMultiBizObjectSet::GetAreaGrid(const QString &AAreaName)
{
    return FFormDataGrid && FFormDataGrid->objectName() == AAreaName ? FFormDataGrid : nullptr;
}

bool TOrviMultiBizObjectSet::IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return AGrid && AGrid == FFormDataGrid && GetCellBizObject(AGrid, ACol, ARow) &&
           GetCellBizField(AGrid, ACol, ARow);
}

TOrviBizField *TOrviMultiBizObjectSet::GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // BandLine picks the coordinate that runs along the records and CrossLine the one that selects
    // the field, so the same code serves row bands and column bands. A cell outside the records
    // has no field, even under a mapped column.
    if (AGrid != FFormDataGrid || !FBizObjectList->IsSrcPosAtBizObject(BandLine(ACol, ARow)))
        return nullptr;
    TOrviBizColGridMapItem *item = FBizColMap->FindItemBySrcPos(CrossLine(ACol, ARow));
    return item ? item->BizField() : nullptr;
}

TOrviBizObject *TOrviMultiBizObjectSet::GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return AGrid && AGrid == FFormDataGrid ? FindBizObjectAtSrcPos(BandLine(ACol, ARow)) : nullptr;
}

TOrviDetailBizObject *TOrviMultiBizObjectSet::RecordAtCurrent() const
{
    // Needs a bound form grid; GetSelect tests for it before calling.
    return FindBizObjectAtSrcPos(BandLine(FFormDataGrid->CurCol(), FFormDataGrid->CurRow()));
}

void TOrviMultiBizObjectSet::SelectedLines(std::int32_t &AFirst, std::int32_t &ALast) const
{
    // Takes the bounds around the whole selection, and both resulting lines are inclusive. The
    // form grid must be bound.
    const QRect range = FFormDataGrid->Selection().Bounds();
    AFirst = BandLine(range.left(), range.top());
    ALast = BandLine(range.right(), range.bottom());
}

TOrviGridBizObject *TOrviMultiBizObjectSet::GetSelect()
{
    return FFormDataGrid ? RecordAtCurrent() : nullptr;
}

TOrviBizField *TOrviMultiBizObjectSet::GetSelectField()
{
    TOrviBizColGridMapItem *item =
        FFormDataGrid ? FBizColMap->FindItemBySrcPos(CrossLine(FFormDataGrid->CurCol(), FFormDataGrid->CurRow())) : nullptr;
    return item ? item->BizField() : nullptr;
}

bool TOrviMultiBizObjectSet::DelSelectedBands()
{
    std::vector<int> indexes;
    TGxGridSelection &selection = FFormDataGrid->Selection();
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        const std::int32_t last = BandLine(range.GetRight(), range.GetBottom());
        // Indexes are gathered before any deletion. A record of several lines, or one covered by
        // two ranges, is added more than once; DelObjectsEx removes the repeats. Lines without a
        // visible record add nothing.
        for (std::int32_t line = BandLine(range.GetLeft(), range.GetTop()); line <= last; ++line)
            if (int index = -1; FBizObjectList->FindVisibledBizObjectIndexAtSrcPos(line, index))
                indexes.push_back(index);
    }
    BeginUpdate();
    try {
        DelObjectsEx(indexes, true);
    } catch (...) {
        // The update is closed and the grid calculated on the failing path as well, since some
        // records may already be gone.
        EndUpdate();
        Calculate();
        throw;
    }
    EndUpdate();
    Calculate();
    return true;
}

int TOrviMultiBizObjectSet::GetInsertPosAtSelection(bool &IsUpInsert) const
{
    TGxCustomDataGrid &grid = *FFormDataGrid;
    const std::int32_t current = BandLine(grid.CurCol(), grid.CurRow());
    const std::int32_t fixed = BandLine(grid.FixedColCount(), grid.FixedRowCount());
    // Without a current line, or with no line beyond the fixed ones, there is no position to go by
    // and the answer is -1.
    if (current < 0 || BandLine(grid.ColCount(), grid.RowCount()) <= fixed)
        return -1;
    std::int32_t line = current;
    TGxCell *cell = nullptr;
    const QRect bounds = grid.SeekCell(grid.CurCol(), grid.CurRow(), cell) ? grid.GetCellBounds(*cell) : QRect(0, 0, 1, 1);
    const std::int32_t span = BandLine(bounds.width(), bounds.height());
    if (!IsUpInsert && span > 1) {
        line += span;
        IsUpInsert = true;
    }
    int index = -1;
    if (FBizObjectList->FindBizObjectIndexAtSrcPos(line, index))
        return index;
    // No record on the line: insert below the last one. In an empty set the index is -1, which
    // InsertObjects turns into 0.
    IsUpInsert = false;
    return GetObjectCount() - 1;
}

bool TOrviMultiBizObjectSet::InsertAtSelected(bool IsUpInsert, int ACount)
{
    // The call may change IsUpInsert, so it has to come before both the insertion and finish,
    // which use the corrected value.
    const int index = GetInsertPosAtSelection(IsUpInsert);
    // Below the current record, the current line moves to the first new
    // one. A row band recalculates after its bracket, a column band inside.
    const auto finish = [&] {
        if (const TOrviDetailBizObject *next = IsUpInsert ? nullptr : GetDetailBizObject(index + 1)) {
            if (IsColumnBand())
                FFormDataGrid->SetCurCol(next->SrcPos());
            else
                FFormDataGrid->SetCurRow(next->SrcPos());
        }
        if (IsColumnBand())
            Calculate();
        EndUpdate();
        if (!IsColumnBand())
            Calculate();
    };
    BeginUpdate();
    bool result = false;
    try {
        result = InsertObjects(index, IsUpInsert, ACount);
    } catch (...) {
        // Closes the update opened above; without it the grid would stay in its update after a
        // failed insertion.
        finish();
        throw;
    }
    finish();
    return result;
}

void TOrviMultiBizObjectSet::Merge(TOrviBizField *AField, int AStartObjIndex, int AEndObjIndex)
{
    // A single record has nothing to merge. Reversed indexes are swapped below, and an index
    // outside the set ends the call without a change.
    if (AStartObjIndex == AEndObjIndex)
        return;
    if (AStartObjIndex > AEndObjIndex)
        std::swap(AStartObjIndex, AEndObjIndex);
    TOrviDetailBizObject *start = GetDetailBizObject(AStartObjIndex);
    TOrviDetailBizObject *end = GetDetailBizObject(AEndObjIndex);
    if (!start || !end)
        return;
    const QRect from = FFormDataGrid->GetCellBounds(start->GetGridSrcCell(AField));
    const QRect to = FFormDataGrid->GetCellBounds(end->GetGridSrcCell(AField));
    // Reaches from the start cell's corner to the end cell's far edge along the band and keeps the
    // start cell's extent across it.
    FFormDataGrid->Merge(IsColumnBand() ? QRect(from.topLeft(), QPoint(to.right(), from.bottom()))
                                        : QRect(from.topLeft(), QPoint(from.right(), to.bottom())));
}

TOrviDetailBizObject *TOrviMultiBizObjectSet::BandCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol,
                                                                   std::int32_t ARow)
{
    if (AGrid != FFormDataGrid)
        return nullptr;
    TOrviBizColGridMapItem *item = FBizColMap->FindItemBySrcPos(CrossLine(ACol, ARow));
    int index = -1;
    // A change outside the mapped fields or records is none of this set's business and gives null,
    // which tells the caller it was not handled here.
    if (!item || !FBizObjectList->FindBizObjectIndexAtSrcPos(BandLine(ACol, ARow), index))
        return nullptr;
    TOrviDetailBizObject *record = GetDetailBizObject(index);
    DoObjectValueChanged(record, item->BizField());
    return record;
}

bool TOrviMultiBizObjectSet::IsEditing()
{
    return (FFormDataGrid && FFormDataGrid->Editing()) || ExTypeCellCtrlManager().IsEditing();
}

// HideEditor(false) closes the editor without taking its text, whereas FinishEdit passes true to
// take it over.
void TOrviMultiBizObjectSet::CancelEdit()
{
    if (FFormDataGrid && FFormDataGrid->Editing())
        FFormDataGrid->HideEditor(false);
}

void TOrviMultiBizObjectSet::FinishEdit()
{
    if (FFormDataGrid && FFormDataGrid->Editing())
        FFormDataGrid->HideEditor(true);
    TOrviUserFormBizObjectSet::FinishEdit();
}

void TOrviMultiBizObjectSet::SetFocus(TOrviBizField *)
{
    FocusGrid(FFormDataGrid);
}

void TOrviMultiBizObjectSet::FixedSelect()
{
    FocusGrid(FFormDataGrid);
}

void TOrviMultiBizObjectSet::JumpToNext(TOrviBizField *)
{
    if (FFormDataGrid)
        FFormDataGrid->MoveSelection(gdAuto, false);
}

void TOrviMultiBizObjectSet::Calculate()
{
    // Calculates the whole grid, so formulas outside this set's lines run too.
    if (FFormDataGrid)
        FFormDataGrid->Calculate();
}

void TOrviMultiBizObjectSet::SetFieldVisible(const QString &AFieldName, bool AVisible)
{
    // A field name that is not mapped to a column is passed over silently.
    if (TOrviBizColGridMapItem *item = FBizColMap->FindItem(GetBizFieldByName(AFieldName)))
        item->UpdateVisible(AVisible);
}

void TOrviMultiBizObjectSet::RunPrint(bool IsPreview, const std::function<void()> &APrint)
{
    // Stands outside the try block: if BeforePrint itself raises, AfterPrint is not called. Once
    // it has succeeded, AfterPrint follows on both paths.
    BeforePrint(IsPreview);
    try {
        APrint();
    } catch (...) {
        AfterPrint(IsPreview);
        throw;
    }
    AfterPrint(IsPreview);
}

void TOrviMultiBizObjectSet::Preview(IOrviBizObjectExceuteContext *, const QString &APrintArea,
                                     QObject *APrinterContainer)
{
    auto *printer = dynamic_cast<TGxCustomGridPrinter *>(APrinterContainer);
    // A container that is not a grid printer, or an area name that is not this set's, ends the
    // call without an error.
    if (!printer || !IsInArea(APrintArea))
        return;
    TOrviVornGridPreviewParams params(FFormDataGrid->PageSetup());
    RunPrint(true, [&] { FRenderToggle->CurrRender()->Preview(*printer, &params); });
}

void TOrviMultiBizObjectSet::Print(IOrviBizObjectExceuteContext *, const QString &APrintArea,
                                   QObject *APrinterContainer, IOrviPrintParams *APrintParams)
{
    auto *printer = dynamic_cast<TGxCustomGridPrinter *>(APrinterContainer);
    if (!printer || !APrintParams || !IsInArea(APrintArea))
        return;
    // Combines the caller's print settings with the page set-up of the form grid.
    const TOrviVornGridPrintParams params(*APrintParams, FFormDataGrid->PageSetup());
    RunPrint(false, [&] { FRenderToggle->CurrRender()->Print(*printer, params); });
}

void TOrviMultiBizObjectSet::SaveToCSV(const QString &AFileName)
{
    FRenderToggle->CurrRender()->SaveToCSV(*TOrviExcelSaveParams::CreateCSV(AFileName));
}

void TOrviMultiBizObjectSet::SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount)
{
    SaveToExcel(AFileName, ASheetName, ATitleRowCount, nullptr);
}

void TOrviMultiBizObjectSet::SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount,
                                         IOrviExportExcelContentParams *AExcelContentParam)
{
    const TOrviExcelSaveParams params(AFileName, ASheetName, ATitleRowCount);
    // Paired with AfterSaveToExcel on both paths, so a failed export does not leave the set
    // prepared for saving.
    BeforeSaveToExcel();
    try {
        FRenderToggle->CurrRender()->SaveToExcel(params, AExcelContentParam);
    } catch (...) {
        AfterSaveToExcel();
        throw;
    }
    AfterSaveToExcel();
}

void TOrviMultiBizObjectSet::SaveToExcel2(const QString &AFileName, const QString &ASheetName,
                                          IOrviExportExcelContentParams *AExcelContentParam)
{
    // The grid's fixed rows are taken as the title rows, or none without a grid.
    SaveToExcel(AFileName, ASheetName, FFormDataGrid ? FFormDataGrid->FixedRowCount() : 0, AExcelContentParam);
}

void TOrviMultiBizObjectSet::ActivateView(bool IsAcitve)
{
    FRenderToggle->ActivateView(IsAcitve);
}

void TOrviMultiBizObjectSet::BeginUpdate()
{
    TOrviUserFormBizObjectSet::BeginUpdate();
    if (!FFormDataGrid)
        return;
    FFormDataGrid->BeginUpdate();
    // A copy taken from the grid is rendered now, before the edits that
    // follow change the cells it reads.
    FFormDataGrid->FlushClipboard();
}

void TOrviMultiBizObjectSet::EndUpdate()
{
    // Closes in the reverse order of BeginUpdate: the grid first, then the base class.
    if (FFormDataGrid)
        FFormDataGrid->EndUpdate();
    TOrviUserFormBizObjectSet::EndUpdate();
}

// Tries the first record's control fields in column order and stops at the first cell that accepts
// the selection. An empty set gives false.
bool TOrviMultiBizObjectSet::AutoSelect()
{
    TOrviDetailBizObject *first = GetDetailBizObject(0);
    for (int i = 0; first && i < FBizColMap->Count(); ++i) {
        TOrviBizField *field = FBizColMap->Items(i).BizField();
        auto *cell = field->IsCtrlField() ? dynamic_cast<TOrviUserFormGridCell *>(first->GetCellByField(field)) : nullptr;
        if (cell && cell->Select())
            return true;
    }
    return false;
}

void TOrviMultiBizObjectSet::SetSelected(bool AValue)
{
    TOrviUserFormBizObjectSet::SetSelected(AValue);
    if (AValue || !FLastSelObject || !FFormDataGrid)
        return;
    // When the set loses the selection and the current cell is no longer on the remembered record,
    // that record is forgotten. DoBizObjectSelected ignores a repeated record, so choosing it
    // again would otherwise go unreported.
    if (GetCellBizObject(FFormDataGrid, FFormDataGrid->CurCol(), FFormDataGrid->CurRow()) != FLastSelObject)
        FLastSelObject = nullptr;
}

void TOrviMultiBizObjectSet::DoBizObjectSelected(TOrviBizObject *ABizObject)
{
    auto *record = dynamic_cast<TOrviDetailBizObject *>(ABizObject);
    // The same record twice in a row is reported once. Clear, DoDelObject and Renew reset the
    // pointer, so a new record is not compared with one that is gone.
    if (record == FLastSelObject)
        return;
    FLastSelObject = record;
    TOrviUserFormBizObjectSet::DoBizObjectSelected(ABizObject);
}

void TOrviMultiBizObjectSet::DoGridEnter(TGxCustomGrid *AGrid, bool &AStop)
{
    if (!AGrid || AGrid != FFormDataGrid)
        return;
    // If this table alone is mapped to the grid, entering at any cell will do; otherwise the
    // current cell must lie on a record and a field of this set. AStop is set only when the set
    // accepts the entry.
    const bool onlyThis = GridMapQuery() && GridMapQuery()->IsOnlyMapedOneTable(AGrid);
    if (!onlyThis && !IsInMapGrid(AGrid, AGrid->CurCol(), AGrid->CurRow()))
        return;
    UpdateSelectionFrame(AGrid, GetSelectField());
    AStop = true;
    Activate();
}

TspRef<IOrviUserFormBizObjectSetSelectStatus> TOrviMultiBizObjectSet::SaveSelectStatus()
{
    return spNew<TOrviGridSelectStatus>(FFormDataGrid);
}

// Only the current row's record is reported: a release whose press went to
// another window leaves the current row where it was, and reporting the record
// under the mouse then would show one record's details while 删除 and 编辑 act
// on another.
void TOrviMultiBizObjectSet::DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X,
                                       int Y)
{
    TOrviUserFormBizObjectSet::DoMouseUp(AGrid, AButton, AShift, X, Y);
    if (AButton != Qt::LeftButton || AGrid != FFormDataGrid)
        return;
    const QPoint coord = AGrid->PtToCoord(QPoint(X, Y));
    TGxCell *cell = nullptr;
    // A release on a button cell does not count as choosing the record.
    if (AGrid->SeekCell(coord.x(), coord.y(), cell) && cell->GetCellType() == cellButton)
        return;
    TOrviBizObject *record = GetCellBizObject(AGrid, coord.x(), coord.y());
    if (record && record == GetCellBizObject(AGrid, AGrid->CurCol(), AGrid->CurRow()))
        DoBizObjectSelected(record);
}

void TOrviMultiBizObjectSet::DoRowHeightChanged(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    if (AGrid == FFormDataGrid)
        Resize();
}

void TOrviMultiBizObjectSet::DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    if (AGrid == FFormDataGrid)
        Resize();
}

void TOrviMultiBizObjectSet::DoScroll(TGxCustomGrid *AGrid, std::int32_t, std::int32_t)
{
    if (AGrid == FFormDataGrid)
        Resize();
}

// Value changes.

void TOrviMultiBizObjectSet::ObjectValueChanged(TOrviDetailBizObject &ABizObject, TOrviBizField *AField)
{
    // The first change completes the record's cells, without calculating the copied formulas.
    // Later changes pass through at once.
    ABizObject.InitCtrl(true, false);
    ABizObject.DoChange();
    // Comes before the base class is told, so whatever it notifies already finds a record with a
    // changed key marked as new.
    DoPrimaryKeyChanged(AField, &ABizObject);
    TOrviUserFormBizObjectSet::DoObjectValueChanged(&ABizObject, AField);
}

void TOrviMultiBizObjectSet::DoObjectValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    auto *record = dynamic_cast<TOrviDetailBizObject *>(ABizObject);
    // Values written while the set loads are not edits and stop here.
    if (IsLoading() || !record)
        return;
    auto *gridCell = dynamic_cast<TOrviUserFormGridCell *>(record->GetCellByField(AField));
    // A cell that refuses the value ends the whole chain: neither this record nor those merged
    // with it are marked as changed.
    if (gridCell && !gridCell->CheckWhenFilling())
        return;
    ObjectValueChanged(*record, AField);
    const int index = FindObjectIndex(record);
    const int merged = gridCell ? record->GetMergedCount(AField) : 0;
    // A merged cell stands for the records beneath it, so they are told as well: index 4 with 2
    // merged records reaches 5 and 6. The null test covers handlers that shorten the set in the
    // meantime.
    for (int k = 1; k <= merged; ++k)
        if (TOrviDetailBizObject *next = GetDetailBizObject(index + k))
            ObjectValueChanged(*next, AField);
}

// A new key on an existing record is handled as a removal plus an addition: the old id is queued
// as removed and the record becomes new. Records that are already new need neither.
void TOrviMultiBizObjectSet::DoPrimaryKeyChanged(TOrviBizField *AField, TOrviBizObject *ABizObject)
{
    if (!ABizObject || ABizObject->IsNew() || !AField->IsPrimaryKey())
        return;
    if (HasObjectIDField()) {
        // The old id must be queued before it is cleared. Without an object-id field there is
        // nothing to queue, and only the state changes.
        FBizObjectList->AddRemoveBizObjectID(ABizObject->GetObjectID());
        ABizObject->SetObjectID(QString());
    }
    ABizObject->SetState(ldsNew);
}
