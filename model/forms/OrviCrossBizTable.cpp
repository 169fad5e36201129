#include "OrviCrossBizTable.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviBizField.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviException.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFieldMap.h"
#include "OrviGridRowColInfo.h"
#include "OrviGridSelectStatus.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"

namespace {

const QString CrossTableClassText = QStringLiteral("CrossBizTable");

[[noreturn]] void RaiseCrossInvoke(const char16_t *AMethod)
{
    throw EOrviErrorInvokeMethodException(CrossTableClassText, QString::fromUtf16(AMethod));
}

} // namespace

// The heading parts.

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::BindPartGrid()
{
    this->BuildGridMap({});
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::InitPartObjects(const QRect &ALoadGridRange)
{
    this->InitObjectsInRange(ALoadGridRange);
}

template <class TBase>
TGxCustomDataGrid *TOrviCrossBizTable::TOrviPartBizTable<TBase>::FindTableGrid(const TOrviGetStyleGridProc &)
{
    return FOwner.FStyleGrid;
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::BindGrid(const QRect &ARange, TGxCustomDataGrid *,
                                                            TGxCustomDataGrid *AStyleGrid)
{
    TBase::BindGrid(ARange, FOwner.FFormDataGrid, AStyleGrid);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::InitGridColMap()
{
    const QRect range = this->TableGridRange();
    for (int i = 0; i < this->FieldList().Count(); ++i)
        if (TOrviFieldMap *map = this->FieldList().Items(i)->FieldMap())
            this->AddColMapItem(range, *map);
    this->BizColMap().SortByGridPos();
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::ForCrossings(
    const TOrviDetailBizObject *AHeading, const std::function<void(TOrviCrossDataBizObject &)> &AProc) const
{
    for (int i = 0; i < FDataObjectManager.Count(); ++i) {
        TOrviCrossDataBizObject &record = *FDataObjectManager.Items(i);
        if ((this->IsColumnBand() ? record.BizHorzPartRow() : record.BizVertPartRow()) == AHeading)
            AProc(record);
    }
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::ClearCrossings(const TOrviDetailBizObject *AHeading, bool IsRecreate)
{
    if (this->IsColumnBand())
        FDataObjectManager.ClearBizObjectAtCol(AHeading, IsRecreate);
    else
        FDataObjectManager.ClearBizObjectAtRow(AHeading, IsRecreate);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::NotifyValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    if (this->IsLoading())
        return;
    ForCrossings(dynamic_cast<TOrviDetailBizObject *>(ABizObject),
                 [](TOrviCrossDataBizObject &ARecord) { ARecord.SetState(ldsModify); });
    FOwner.NotifyValueChanged(ABizObject, AField);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::Clear()
{
    for (int i = 0; i < this->GetObjectCount(); ++i)
        ClearCrossings(this->GetDetailBizObject(i), false);
    TBase::Clear();
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::NotifyRecreateObject(TOrviDetailBizObject *ABizObject)
{
    ClearCrossings(ABizObject, true);
    TBase::NotifyRecreateObject(ABizObject);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::InnerInsertObject(int AIndex, TOrviDetailBizObject *ABizObject)
{
    TOrviMultiBizObjectSet &other = OtherPart();
    for (int i = 0; i < other.GetObjectCount(); ++i) {
        if (this->IsColumnBand())
            FDataObjectManager.Add(ABizObject, other.GetDetailBizObject(i));
        else
            FDataObjectManager.Add(other.GetDetailBizObject(i), ABizObject);
    }
    NumberCrossings(AIndex);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::FixupAfterMoveObject(TOrviDetailBizObject *ABizObject,
                                                                        TOrviDetailBizObject *)
{
    NumberCrossings(this->FindObjectIndex(ABizObject));
}

template <class TBase>
TOrviMultiBizObjectSet &TOrviCrossBizTable::TOrviPartBizTable<TBase>::OtherPart() const
{
    if (this->IsColumnBand())
        return FOwner.GetVertPart();
    return FOwner.GetHorzPart();
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::NumberCrossings(int AIndex)
{
    TOrviDataPartBizTable &data = FOwner.GetDataPart();
    TOrviDetailBizObject *heading = this->GetDetailBizObject(AIndex);
    if (!heading || !data.HasRecOrderField())
        return;
    TOrviDetailBizObject *previous = this->GetDetailBizObject(AIndex - 1);
    TOrviDetailBizObject *next = this->GetDetailBizObject(AIndex + 1);
    TOrviMultiBizObjectSet &other = OtherPart();
    double start = 0;
    double step = 1;
    if (this->IsColumnBand()) {
        // Per row, between the crossings left and right of the column.
        for (int v = 0; v < other.GetObjectCount(); ++v) {
            TOrviDetailBizObject *row = other.GetDetailBizObject(v);
            TOrviCrossDataRecOrderBetween::GetAtVert(data.Find(previous, row), data.Find(next, row), 1, start, step);
            if (TOrviCrossDataBizObject *record = data.Find(heading, row))
                record->SetRecOrder(start + step);
        }
        return;
    }
    // One run for the row, between the last crossing of the previous row and
    // the first of the next.
    const int columns = other.GetObjectCount();
    TOrviCrossDataRecOrderBetween::GetAtHorz(data.Find(other.GetDetailBizObject(columns - 1), previous),
                                             data.Find(other.GetDetailBizObject(0), next), columns, start, step);
    for (int h = 0; h < columns; ++h)
        if (TOrviCrossDataBizObject *record = data.Find(other.GetDetailBizObject(h), heading))
            record->SetRecOrder(start + (h + 1) * step);
}

template <class TBase>
void TOrviCrossBizTable::TOrviPartBizTable<TBase>::InitObjectStyle(TOrviDetailBizObject &ABizObject, std::int32_t APos,
                                                                   const TOrviGridRowColBaseInfo *AStyleInfo,
                                                                   const TOrviGridRowColBaseInfo *ATopInfo,
                                                                   bool IsAdjustStyle)
{
    TBase::InitObjectStyle(ABizObject, APos, AStyleInfo, ATopInfo, IsAdjustStyle);
    if (!IsAdjustStyle || !this->HasOption(uboCopyStyle) || !this->StyleGrid())
        return;
    TOrviMultiBizObjectSet &other = OtherPart();
    const int index = this->FindObjectIndex(&ABizObject);
    ForCrossings(&ABizObject, [&](TOrviCrossDataBizObject &ARecord) {
        const bool isColumn = this->IsColumnBand();
        TOrviDetailBizObject *otherHeading = isColumn ? ARecord.BizVertPartRow() : ARecord.BizHorzPartRow();
        const TOrviGridRowColBaseInfo *ownLine = this->GetStyleInfoOfIndex(index);
        const TOrviGridRowColBaseInfo *otherLine = other.GetStyleInfoOfIndex(otherHeading->GetObjectIndex());
        const TOrviGridRowColBaseInfo *rowLine = isColumn ? otherLine : ownLine;
        const TOrviGridRowColBaseInfo *colLine = isColumn ? ownLine : otherLine;
        TGxCell *cell = nullptr;
        if (!rowLine || !colLine || !ARecord.SeekGridSrcCell(FOwner.GetDataPart().GetBizField(0), cell))
            return;
        TOrviMultiBizObjectSet::ApplyTemplateCell(rowLine->GetCell(colLine->GetPos()), *cell);
    });
}

// The cross table.

TOrviCrossBizTable::TOrviCrossBizTable()
    : FDataPart(std::make_unique<TOrviDataPartBizTable>(*this)),
      FHorzPart(std::make_unique<TOrviHorzPartBizTable>(*this, FDataPart->BizDataObjList())),
      FVertPart(std::make_unique<TOrviVertPartBizTable>(*this, FDataPart->BizDataObjList()))
{
    FHorzPart->OnBeforeDelObject = [this](TOrviBizObjectSet *ASet, TOrviBizObject *AObject) {
        HeadingDeleted(ASet, AObject);
    };
    FVertPart->OnBeforeDelObject = FHorzPart->OnBeforeDelObject;
}

TOrviCrossBizTable::~TOrviCrossBizTable()
{
    NotifyDestroying();
    // The crossings go first: they point at the headings.
    FDataPart.reset();
    FHorzPart.reset();
    FVertPart.reset();
}

void TOrviCrossBizTable::HeadingDeleted(TOrviBizObjectSet *APart, TOrviBizObject *AHeading)
{
    auto *heading = dynamic_cast<TOrviDetailBizObject *>(AHeading);
    if (APart == FVertPart.get()) {
        RemoveBizObjectIDAtVert(APart, AHeading);
        FDataPart->BizDataObjList().ClearBizObjectAtRow(heading, false);
    } else {
        RemoveBizObjectIDAtHorz(APart, AHeading);
        FDataPart->BizDataObjList().ClearBizObjectAtCol(heading, false);
    }
}

void TOrviCrossBizTable::RemoveBizObjectIDAtVert(TOrviBizObjectSet *, TOrviBizObject *AVertObj)
{
    FDataPart->ForAll([&](TOrviCrossDataBizObject *ARecord) {
        if (ARecord->BizVertPartRow() == AVertObj)
            FDataPart->AddRemoveBizObjectID(ARecord->GetObjectID());
    });
}

void TOrviCrossBizTable::RemoveBizObjectIDAtHorz(TOrviBizObjectSet *, TOrviBizObject *AHorzObj)
{
    FDataPart->ForAll([&](TOrviCrossDataBizObject *ARecord) {
        if (ARecord->BizHorzPartRow() == AHorzObj)
            FDataPart->AddRemoveBizObjectID(ARecord->GetObjectID());
    });
}

bool TOrviCrossBizTable::GetPartObjectSet(const QString &ABizFieldName, TOrviBizObjectSet *&ABizObjectSet,
                                          TOrviBizField *&AField)
{
    for (TOrviBizObjectSet *part :
         {static_cast<TOrviBizObjectSet *>(FDataPart.get()), static_cast<TOrviBizObjectSet *>(FVertPart.get()),
          static_cast<TOrviBizObjectSet *>(FHorzPart.get())}) {
        if (TOrviBizField *field = part->FindField(ABizFieldName)) {
            ABizObjectSet = part;
            AField = field;
            return true;
        }
    }
    return false;
}

void TOrviCrossBizTable::SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount,
                                     IOrviExportExcelContentParams *AExcelContentParam)
{
    (void)ATitleRowCount;
    if (!FFormDataGrid)
        return;
    if (AFileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        TOrviExcelXlsxHelper::SaveSheetToXlsx(*FFormDataGrid, ASheetName, AFileName, AExcelContentParam);
        return;
    }
    const QString name = AFileName.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)
                             ? AFileName
                             : AFileName + QStringLiteral(".xls");
    FFormDataGrid->SaveToExcel(name, ASheetName);
}

void TOrviCrossBizTable::SaveToExcel(const QString &AFileName, const QString &ASheetName, int ATitleRowCount)
{
    SaveToExcel(AFileName, ASheetName, ATitleRowCount, nullptr);
}

// Set-up.

void TOrviCrossBizTable::SetContext(const TOrviBizPageService &ABizService,
                                    TOrviFormCustomTemplateStruct *ATemplateStruct, IOrviGridMapQuery *AGridMapQuery)
{
    TOrviUserFormBizObjectSet::SetContext(ABizService, ATemplateStruct, AGridMapQuery);
    FHorzPart->SetContext(ABizService, ATemplateStruct, AGridMapQuery);
    FVertPart->SetContext(ABizService, ATemplateStruct, AGridMapQuery);
    FDataPart->SetContext(ABizService, ATemplateStruct, AGridMapQuery);
}

void TOrviCrossBizTable::InitFieldList(const TOrviTableMap &ATableMap)
{
    auto *tableMap = const_cast<TOrviTableMap *>(&ATableMap);
    FHorzPart->SetPartTableMap(tableMap);
    FVertPart->SetPartTableMap(tableMap);
    FDataPart->SetPartTableMap(tableMap);
    FieldList().Clear();
    for (TOrviBizObjectSet *part :
         {static_cast<TOrviBizObjectSet *>(FHorzPart.get()), static_cast<TOrviBizObjectSet *>(FVertPart.get()),
          static_cast<TOrviBizObjectSet *>(FDataPart.get())})
        part->FieldList().Clear();
    for (int i = 0; i < ATableMap.Count(); ++i) {
        TOrviFieldMap *map = ATableMap.Items(i);
        TOrviBizObjectSet *part = FDataPart.get();
        switch (TOrviTableMapHelper::GetFieldFillType(ATableMap, *map)) {
        case cftCol:
            part = FVertPart.get();
            map->IsPrimaryKey = true;
            break;
        case cftRow:
            part = FHorzPart.get();
            map->IsPrimaryKey = true;
            break;
        case cftData:
            break;
        }
        part->FieldList().AddByFieldMap(nullptr, map, part->FieldList().Count());
    }
}

TOrviBizField *TOrviCrossBizTable::AddSysKeyField(const QString &AName, TOrviFieldType AType)
{
    return FDataPart->AddSysKeyField(AName, AType);
}

bool TOrviCrossBizTable::HasRecOrderField() const
{
    return FDataPart->HasRecOrderField();
}

bool TOrviCrossBizTable::HasObjectIDField() const
{
    return FDataPart->HasObjectIDField();
}

void TOrviCrossBizTable::BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader)
{
    FFormDataGrid = FindFormGrid(TableMap()->GridName);
    if (!FFormDataGrid)
        throw EOrviException(
            QStringLiteral("获取数据表[%1]绑定的样式表格[%2]出错:").arg(TableMap()->Caption(), TableMap()->GridName));
    FStyleGrid = AStyleGridLoader ? &AStyleGridLoader(*FFormDataGrid) : nullptr;
    FVertPart->BindPartGrid();
    FHorzPart->BindPartGrid();
    FDataPart->InitGrids(FFormDataGrid, FStyleGrid);
}

void TOrviCrossBizTable::InitObjectsInRange(const QRect &ALoadGridRange)
{
    FDataPart->BizDataObjList().Clear();
    FHorzPart->InitPartObjects(ALoadGridRange);
    FVertPart->InitPartObjects(ALoadGridRange);
    FDataPart->BuildAllCrossings();
}

void TOrviCrossBizTable::InitStyleValueBuffer()
{
    FHorzPart->InitStyleValueBuffer();
    FVertPart->InitStyleValueBuffer();
    FDataPart->InitStyleValueBuffer();
}

void TOrviCrossBizTable::ApplyStyleValueBuffer()
{
    FHorzPart->ApplyStyleValueBuffer();
    FVertPart->ApplyStyleValueBuffer();
    FDataPart->ApplyStyleValueBuffer();
}

void TOrviCrossBizTable::InitGridEventManager(TOrviFormGridEvents &AEventManager)
{
    FDataPart->InitGridEventManager(AEventManager);
    FVertPart->InitGridEventManager(AEventManager);
    FHorzPart->InitGridEventManager(AEventManager);
}

void TOrviCrossBizTable::InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper)
{
    TOrviUserFormBizObjectSet::InitImageCellHelper(AImageCellHelper);
    FDataPart->InitImageCellHelper(AImageCellHelper);
    FVertPart->InitImageCellHelper(AImageCellHelper);
    FHorzPart->InitImageCellHelper(AImageCellHelper);
}

template <class TEvent>
void TOrviCrossBizTable::SetOnParts(void (TOrviUserFormBizObjectSet::*ASetter)(TEvent), const TEvent &AValue) const
{
    TOrviUserFormBizObjectSet *const parts[] = {FDataPart.get(), FVertPart.get(), FHorzPart.get()};
    for (TOrviUserFormBizObjectSet *part : parts)
        (part->*ASetter)(AValue);
}

void TOrviCrossBizTable::SetOnActive(TOrviUserFormBizObjectSetEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnActive(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnActive, AValue);
}

void TOrviCrossBizTable::SetOnBeforeSetFocus(TOrviBeforeSetFocusEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnBeforeSetFocus(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnBeforeSetFocus, AValue);
}

void TOrviCrossBizTable::SetOnBizCellDraw(TOrviBizCellDrawEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnBizCellDraw(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnBizCellDraw, AValue);
}

void TOrviCrossBizTable::SetOnBizObjectDbClick(TOrviBizCellEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnBizObjectDbClick(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnBizObjectDbClick, AValue);
}

void TOrviCrossBizTable::SetOnBizObjectSelected(TOrviBizObjectEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnBizObjectSelected(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnBizObjectSelected, AValue);
}

void TOrviCrossBizTable::SetOnCellButtonClick(TOrviBizFieldEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnCellButtonClick(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnCellButtonClick, AValue);
}

void TOrviCrossBizTable::SetOnCellCanEdit(TOrviBizCellEditEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnCellCanEdit(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnCellCanEdit, AValue);
}

void TOrviCrossBizTable::SetOnGetCellComboItems(TOrviGetBizCellComboItemsEvent AValue)
{
    TOrviUserFormBizObjectSet::SetOnGetCellComboItems(AValue);
    SetOnParts(&TOrviUserFormBizObjectSet::SetOnGetCellComboItems, AValue);
}

// Records and fields.

TOrviBizObject *TOrviCrossBizTable::GetBizObject(int AIndex) const
{
    return FDataPart->GetBizObject(AIndex);
}

int TOrviCrossBizTable::GetObjectCount() const
{
    return FDataPart->GetObjectCount();
}

bool TOrviCrossBizTable::Contains(const TOrviBizObject *ABizObject) const
{
    return FDataPart->Contains(ABizObject);
}

void TOrviCrossBizTable::GetRemovedObject(QStringList &AObjList) const
{
    FDataPart->GetRemovedObject(AObjList);
}

void TOrviCrossBizTable::ClearRemovedObject()
{
    FDataPart->ClearRemovedObject();
}

void TOrviCrossBizTable::ForAllField(bool IsIncludeSysField, const TFieldProc &AProc) const
{
    FDataPart->ForAllField(IsIncludeSysField, AProc);
    FVertPart->ForAllField(IsIncludeSysField, AProc);
    FHorzPart->ForAllField(IsIncludeSysField, AProc);
}

void TOrviCrossBizTable::ForAllField(const TFieldProc &AProc) const
{
    FDataPart->ForAllField(AProc);
    FVertPart->ForAllField(AProc);
    FHorzPart->ForAllField(AProc);
}

bool TOrviCrossBizTable::GetBizFieldIndex(const QString &ACaption, int &AIndex) const
{
    return FDataPart->GetBizFieldIndex(ACaption, AIndex);
}

bool TOrviCrossBizTable::IsSame(const IOrviBizObjectSet *ASet) const
{
    return TOrviUserFormBizObjectSet::IsSame(ASet) || FDataPart->TOrviUserFormBizObjectSet::IsSame(ASet) ||
           FVertPart->TOrviVertExBizTable::IsSame(ASet) || FHorzPart->TOrviHorzExBizTable::IsSame(ASet);
}

IOrviBizObjectSet *TOrviCrossBizTable::GetFillBizObjectSet(const TOrviBizObjectFillDefine *AFillDefine)
{
    if (!AFillDefine || AFillDefine->Count() == 0)
        RaiseOrviError(QStringLiteral("调用GetFillBizObjectSet方法时, 填报区域数据项列表为空, 请联系人员检查!"));
    bool hasData = false;
    bool hasRow = false;
    bool hasCol = false;
    for (const TOrviDataFillMapItem *item : *AFillDefine) {
        const auto *map = dynamic_cast<const TOrviFieldMap *>(item->DestField());
        const TOrviFieldFillType type = map ? GetFieldMapFillType(*map) : cftData;
        hasData = hasData || type == cftData;
        hasRow = hasRow || type == cftRow;
        hasCol = hasCol || type == cftCol;
    }
    if (int(hasData) + int(hasRow) + int(hasCol) != 1)
        RaiseOrviError(
            QStringLiteral("无法确定交叉表的填报区域，交叉表只支持对行(列)标题执行插入，删除动作，请联系开人员检查!"));
    if (hasRow)
        return FHorzPart.get();
    if (hasCol)
        return FVertPart.get();
    return FDataPart.get();
}

// Grid-facing operations.

bool TOrviCrossBizTable::AutoSelect()
{
    return FDataPart->AutoSelect() || FVertPart->AutoSelect() || FHorzPart->AutoSelect();
}

TOrviGridBizObject *TOrviCrossBizTable::GetSelect()
{
    if (TOrviGridBizObject *record = FDataPart->GetSelect())
        return record;
    if (TOrviGridBizObject *record = FVertPart->GetSelect())
        return record;
    return FHorzPart->GetSelect();
}

TOrviBizField *TOrviCrossBizTable::GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (TOrviBizField *field = FHorzPart->GetCellBizField(AGrid, ACol, ARow))
        return field;
    if (TOrviBizField *field = FVertPart->GetCellBizField(AGrid, ACol, ARow))
        return field;
    return FDataPart->GetCellBizField(AGrid, ACol, ARow);
}

TOrviBizObject *TOrviCrossBizTable::GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (FHorzPart->GetCellBizField(AGrid, ACol, ARow))
        return FHorzPart->GetCellBizObject(AGrid, ACol, ARow);
    if (FVertPart->GetCellBizField(AGrid, ACol, ARow))
        return FVertPart->GetCellBizObject(AGrid, ACol, ARow);
    return FDataPart->GetCellBizObject(AGrid, ACol, ARow);
}

bool TOrviCrossBizTable::IsEditing()
{
    return FDataPart->IsEditing() || FVertPart->IsEditing() || FHorzPart->IsEditing();
}

void TOrviCrossBizTable::FinishEdit()
{
    FDataPart->FinishEdit();
    FVertPart->FinishEdit();
    FHorzPart->FinishEdit();
}

void TOrviCrossBizTable::Renew()
{
    FDataPart->Renew();
    FVertPart->Renew();
    FHorzPart->Renew();
}

void TOrviCrossBizTable::Resize()
{
    FDataPart->Resize();
    FVertPart->Resize();
    FHorzPart->Resize();
}

bool TOrviCrossBizTable::DelSelectRow()
{
    return FVertPart->DelSelectRow();
}

bool TOrviCrossBizTable::DelSelectCol()
{
    return FHorzPart->DelSelectCol();
}

bool TOrviCrossBizTable::InsertRowsAtSelected(bool IsUpInsert, int ARowCount)
{
    return FVertPart->InsertRowsAtSelected(IsUpInsert, ARowCount);
}

bool TOrviCrossBizTable::InsertColsAtSelected(bool IsLeftInsert, int AColCount)
{
    return FHorzPart->InsertColsAtSelected(IsLeftInsert, AColCount);
}

void TOrviCrossBizTable::SetFieldVisible(const QString &AFieldName, bool AVisible)
{
    if (FVertPart->FindField(AFieldName))
        FVertPart->SetFieldVisible(AFieldName, AVisible);
    else if (FHorzPart->FindField(AFieldName))
        FHorzPart->SetFieldVisible(AFieldName, AVisible);
}

void TOrviCrossBizTable::BeginUpdate()
{
    TOrviUserFormBizObjectSet::BeginUpdate();
    if (FFormDataGrid)
        FFormDataGrid->BeginUpdate();
}

void TOrviCrossBizTable::EndUpdate()
{
    if (FFormDataGrid)
        FFormDataGrid->EndUpdate();
    TOrviUserFormBizObjectSet::EndUpdate();
}

void TOrviCrossBizTable::Calculate()
{
    if (FFormDataGrid)
        FFormDataGrid->Calculate();
}

void TOrviCrossBizTable::CancelEdit()
{
    if (FFormDataGrid && FFormDataGrid->Editing())
        FFormDataGrid->HideEditor(false);
}

void TOrviCrossBizTable::JumpToNext(TOrviBizField *)
{
    if (FFormDataGrid)
        FFormDataGrid->MoveSelection(gdAuto, false);
}

void TOrviCrossBizTable::SetFocus(TOrviBizField *)
{
    FocusGrid(FFormDataGrid);
}

void TOrviCrossBizTable::FixedSelect()
{
    FocusGrid(FFormDataGrid);
}

TGxCustomDataGrid *TOrviCrossBizTable::GetAreaGrid(const QString &AAreaName)
{
    return FFormDataGrid && FFormDataGrid->objectName() == AAreaName ? FFormDataGrid : nullptr;
}

TspRef<IOrviUserFormBizObjectSetSelectStatus> TOrviCrossBizTable::SaveSelectStatus()
{
    return spNew<TOrviGridSelectStatus>(FFormDataGrid);
}

// Operations a cross table does not have.

void TOrviCrossBizTable::DelObject(int)
{
    RaiseCrossInvoke(u"DelObject");
}

int TOrviCrossBizTable::FindObjectIndex(const TOrviBizObject *) const
{
    RaiseCrossInvoke(u"FindObjectIndex");
}

bool TOrviCrossBizTable::InsertObjects(int, bool, int)
{
    RaiseCrossInvoke(u"InsertObjects");
}

bool TOrviCrossBizTable::IsAtEdgeSide(int, TOrviEdgeSides) const
{
    RaiseCrossInvoke(u"IsAtEdgeSide");
}

void TOrviCrossBizTable::RemoveObject(TOrviBizObject *)
{
    RaiseCrossInvoke(u"RemoveObject");
}

void TOrviCrossBizTable::DelObjectByCondition(IOrviBizObjectExceuteContext &, const QString &)
{
    throw EOrviDevMethodNoSupportException(CrossTableClassText, QStringLiteral("DelObjectByCondition"));
}

bool TOrviCrossBizTable::FindBizObject(IOrviBizObjectExceuteContext &, TOrviBizObjectFillDefine &, TOrviBizObjectList &)
{
    RaiseOrviError(QStringLiteral("交叉表不应该访问FindBizObject方法, 请联系开发人员检查！"));
}

void RegisterCrossBizTable()
{
    TOrviUserFormBizObjectSetClasses::Register(uskCross, [] { return std::make_unique<TOrviCrossBizTable>(); });
}
