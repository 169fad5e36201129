#include "OrviUserFormBizObjectSet.h"

#include "CellClassManager.h"
#include "GxButtonCell.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxEditor.h"
#include "GxFormulaValue.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviBizField.h"
#include "OrviBizObjectCols.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviControlUtils.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataSpecType.h"
#include "OrviException.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFieldControlConfig.h"
#include "OrviGridCell.h"
#include "OrviPrintParams.h"
#include "OrviSheetInfo.h"
#include "OrviStyleValueBuffer.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormGridCell.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviUserFormPopupMenuControllor.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMenu>

#include <array>
#include <utility>

namespace {

using TSetFactories = std::array<TOrviUserFormBizObjectSetClasses::TFactory, uskFileList + 1>;

TSetFactories &SetFactories()
{
    static TSetFactories factories;
    return factories;
}

// The grid pastes in its automatic format while a picture goes into a
// cell, and as text again afterwards.
class TUserFormAutoPasteScope
{
public:
    explicit TUserFormAutoPasteScope(TGxCustomGrid &AGrid) : FGrid(AGrid) { FGrid.SetDefaultPasteFormat(pfAuto); }
    ~TUserFormAutoPasteScope() { FGrid.SetDefaultPasteFormat(pfText); }
    TUserFormAutoPasteScope(const TUserFormAutoPasteScope &) = delete;
    TUserFormAutoPasteScope &operator=(const TUserFormAutoPasteScope &) = delete;

private:
    TGxCustomGrid &FGrid;
};

const char16_t *const SetKindNames[] = {u"TOrviSingleBizObjectSet", u"TOrviVertExBizTable", u"TOrviHorzExBizTable",
                                        u"TOrviCrossBizTable", u"TOrviFileListBizTable"};

} // namespace

TOrviUserFormBizObjectSet::TOrviUserFormBizObjectSet()
    : FGridArea(std::make_unique<TOrviGridArea>(*this)),
      FObjectCols(std::make_unique<TOrviBizObjectCols>(*this)),
      FExTypeCellCtrlManager(std::make_unique<TOrviExTypeCellCtrlManager>())
{
}

TOrviUserFormBizObjectSet::~TOrviUserFormBizObjectSet() = default;

void TOrviUserFormBizObjectSet::Init(const TOrviBizPageService &ABizService,
                                     TOrviFormCustomTemplateStruct *ATemplateStruct, TOrviTableMap *ATableMap,
                                     TOrviGetStyleGridProc AStyleGridLoader, IOrviGridMapQuery *AGridMapQuery)
{
    Q_ASSERT(IsMainThread());
    SetContext(ABizService, ATemplateStruct, AGridMapQuery);
    SetTableMap(ATableMap);
    InitFieldList(*ATableMap);
    BuildGridMap(AStyleGridLoader);
}

void TOrviUserFormBizObjectSet::SetContext(const TOrviBizPageService &ABizService,
                                           TOrviFormCustomTemplateStruct *ATemplateStruct,
                                           IOrviGridMapQuery *AGridMapQuery)
{
    FBizPageService = ABizService;
    FTemplateStruct = ATemplateStruct;
    FSrcGridMapQuery = AGridMapQuery;
}

TGxCustomDataGrid *TOrviUserFormBizObjectSet::FindFormGrid(const QString &AGridName) const
{
    const auto *info = FSheetInfoList ? dynamic_cast<const TOrviGridExInfo *>(FSheetInfoList->Find(AGridName)) : nullptr;
    return info ? info->Grid() : nullptr;
}

void TOrviUserFormBizObjectSet::InitObjects()
{
    TOrviBizObjectSetLoadScope load(*this);
    const plat::TRect &range = TableMap()->GridRange;
    InitObjectsInRange(QRect(QPoint(range.Left, range.Top), QPoint(range.Right, range.Bottom)));
    InitStyleValueBuffer();
}

void TOrviUserFormBizObjectSet::InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper)
{
    FImageCellHelper = AImageCellHelper;
}

void TOrviUserFormBizObjectSet::InitPivotParams(bool, bool, bool, bool) {}

void TOrviUserFormBizObjectSet::InitData(bool InCludeStyleFileValue)
{
    Renew();
    if (InCludeStyleFileValue)
        ApplyStyleValueBuffer();
}

void TOrviUserFormBizObjectSet::InitFieldList(const TOrviTableMap &ATableMap)
{
    TOrviGridBizObjectSet::InitFieldList(ATableMap);
    FRecOrderField = FindField(ATableMap.RecOrderFieldName);
    FObjectIDField = FindField(ATableMap.ObjIdFieldName);
    for (TOrviBizField *field : {FRecOrderField, FObjectIDField})
        if (field)
            field->MarkSysKeyField();
}

TOrviBizField *TOrviUserFormBizObjectSet::AddSysKeyField(const QString &AName, TOrviFieldType AType)
{
    TOrviBizField *field = TOrviGridBizObjectSet::AddSysKeyField(AName, AType);
    if (TableMap() && AName == TableMap()->RecOrderFieldName)
        FRecOrderField = field;
    else if (TableMap() && AName == TableMap()->ObjIdFieldName)
        FObjectIDField = field;
    return field;
}

bool TOrviUserFormBizObjectSet::HasFormulaField() const
{
    for (int i = 0; i < FieldList().Count(); ++i)
        if (FieldList().Items(i)->IsFormula())
            return true;
    return false;
}

bool TOrviUserFormBizObjectSet::IsAutoCodeAndCreateOnSaveField(const TOrviBizField *ABizField) const
{
    TOrviQueryFuncDataSrc *source = DataSpecSource(*ABizField);
    return source && FTemplateStruct->GetDataSrcFuncType(source) == lrtAutoCode &&
           FTemplateStruct->IsAutoCodeCreateOnSave(*source);
}

TOrviQueryFuncDataSrc *TOrviUserFormBizObjectSet::DataSpecSource(const TOrviBizField &AField) const
{
    if (!FTemplateStruct || !AField.FieldMap() || !AField.HasDataSpec())
        return nullptr;
    return AField.GetDataSpecDataSrc();
}

void TOrviUserFormBizObjectSet::Activate()
{
    if (GetSelected())
        return;
    SetSelected(true);
    if (FOnActive)
        FOnActive(this);
}

void TOrviUserFormBizObjectSet::FocusGrid(TGxCustomGrid *AGrid)
{
    if (FOnBeforeSetFocus)
        FOnBeforeSetFocus(this, AGrid);
    TrySetFocus(AGrid);
}

TGxCustomDataGrid *TOrviUserFormBizObjectSet::GetAreaGrid(const QString &)
{
    return nullptr;
}

TGxCustomDataGrid *TOrviUserFormBizObjectSet::GetActiveGrid()
{
    return nullptr;
}

TspRef<IOrviUserFormBizObjectSetSelectStatus> TOrviUserFormBizObjectSet::SaveSelectStatus()
{
    return {};
}

TGxComObject *TOrviUserFormBizObjectSet::GetGridArea(TOrviBizField *)
{
    throw EOrviDevMethodNoSupportException(QStringLiteral("TOrviUserFormBizObjectSet"), QStringLiteral("获取表格区域"));
}

TOrviBizField *TOrviUserFormBizObjectSet::GetCellBizField(TGxCustomGrid *, std::int32_t, std::int32_t)
{
    return nullptr;
}

TOrviBizObject *TOrviUserFormBizObjectSet::GetCellBizObject(TGxCustomGrid *, std::int32_t, std::int32_t)
{
    return nullptr;
}

TOrviBizField *TOrviUserFormBizObjectSet::EditableCellField(TGxCustomGrid *AGrid, std::int32_t ACol,
                                                            std::int32_t ARow)
{
    if (!AllowEdit())
        return nullptr;
    TGxCell *cell = nullptr;
    if (AGrid->SeekCell(ACol, ARow, cell) && (cell->GetRealStyle(uaProtection).Locked() || cell->IsFormula()))
        return nullptr;
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    if (!field || !field->CanEdit() || FExTypeCellCtrlManager->ContainsField(field))
        return nullptr;
    return field;
}

bool TOrviUserFormBizObjectSet::CanEditCell(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviBizField *field = EditableCellField(AGrid, ACol, ARow);
    if (!field)
        return false;
    if (FIsDropfillIng)
        return true;
    if (!CanTypeDataSpec(*field))
        return false;
    if (!FOnCellCanEdit)
        return true;
    TOrviBizObject *record = GetCellBizObject(AGrid, ACol, ARow);
    if (!record)
        return false;
    bool allow = true;
    FOnCellCanEdit(this, record, field, allow);
    return allow;
}

bool TOrviUserFormBizObjectSet::CanTypeDataSpec(const TOrviBizField &AField) const
{
    TOrviQueryFuncDataSrc *source = DataSpecSource(AField);
    if (!source)
        return true;
    switch (FTemplateStruct->GetDataSrcFuncType(source)) {
    case lrtSystemVariant:
    case lrtAutoCode:
        return false;
    case lrtListSelect: {
        const TOrviInputMode mode = FTemplateStruct->GetInputMode(*source);
        return mode == imKeyboard || mode == imKeyboardAndDialogSelect;
    }
    case lrtTreeSelect:
        return FTemplateStruct->GetIsAllowInput(*source);
    case lrtDropList:
        return true;
    }
    return true;
}

QPoint TOrviUserFormBizObjectSet::GetNextEditCell(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                                  QPoint ATarget)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    if (field && field->FieldMap() && field->NextByReturn() == cmdImmovable)
        return QPoint(ACol, ARow);
    for (std::int32_t row = ATarget.y(); row < AGrid->RowCount(); ++row) {
        const std::int32_t first = row == ATarget.y() ? ATarget.x() : AGrid->FixedColCount();
        for (std::int32_t col = first; col < AGrid->ColCount(); ++col)
            if (CanEditCell(AGrid, col, row))
                return QPoint(col, row);
    }
    return ATarget;
}

bool TOrviUserFormBizObjectSet::GetQueryCellCanEdit(TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    bool allow = true;
    if (FOnCellCanEdit)
        FOnCellCanEdit(this, ABizObject, ABizField, allow);
    return allow;
}

void TOrviUserFormBizObjectSet::TriggerCellEditChange(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                                                      const QString &AEditText)
{
    if (FOnCellEditChange)
        FOnCellEditChange(this, ABizObject, ABizField, AEditText);
}

void TOrviUserFormBizObjectSet::InitPopupMenu()
{
    TOrviGridBizObjectSet::InitPopupMenu();
    if (!FPopupMenuCtrlor)
        FPopupMenuCtrlor = std::make_unique<TOrviUserFormPopupMenuControllor>(FTemplateStruct, *PopupMenu());
}

void TOrviUserFormBizObjectSet::UpdatePopupMenuAtCell(TGxCustomGrid *, TOrviBizField *AField, bool IsPosReadOnly,
                                                      TOrviBizObject *ABizObject)
{
    if (FPopupMenuCtrlor)
        FPopupMenuCtrlor->UpdateAtCell(AField, ABizObject, IsPosReadOnly);
}

void TOrviUserFormBizObjectSet::ReplaceCellImage(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                                                 const TGxGraphic &APicture)
{
    Q_ASSERT(IsMainThread());
    if (auto *cell = dynamic_cast<TOrviImageCell *>(ABizObject->GetCellByField(ABizField)))
        cell->Replace(APicture);
}

void TOrviUserFormBizObjectSet::CopyCellImage(TOrviBizObject *ABizObject, TOrviBizField *ABizField, bool IsCut,
                                              TGxCell &ASrcCell)
{
    Q_ASSERT(IsMainThread());
    auto *cell = dynamic_cast<TOrviImageCell *>(ABizObject->GetCellByField(ABizField));
    if (!cell)
        return;
    cell->CopyFrom(ASrcCell);
    if (!IsCut)
        return;
    ASrcCell.SetNote(QString());
    ASrcCell.SetImageIndex(-1);
    ASrcCell.Clear(false, false);
}

void TOrviUserFormBizObjectSet::SetAllowEdit(bool AValue)
{
    TOrviGridBizObjectSet::SetAllowEdit(AValue);
    FExTypeCellCtrlManager->UpdateAllowEdit(AllowEdit());
}

void TOrviUserFormBizObjectSet::Renew()
{
    SetChanged(false);
    TOrviBizObjectSetLoadScope load(*this);
    FieldList().Renew();
    for (int i = 0; i < GetObjectCount(); ++i)
        GetBizObject(i)->Recreate();
    ClearRemovedObject();
}

void TOrviUserFormBizObjectSet::ClearData()
{
    Q_ASSERT(IsMainThread());
    for (int i = 0; i < GetObjectCount(); ++i)
        GetBizObject(i)->ClearValue();
    SetChanged(true);
}

bool TOrviUserFormBizObjectSet::HookGetPropValue(TOrviBizObject *ABizObject, const QString &ACaption,
                                                 TGxFormulaValue &AValue)
{
    TGxComObject *object = nullptr;
    if (ACaption.compare(QStringLiteral("sys表格区域"), Qt::CaseInsensitive) == 0)
        object = FGridArea.get();
    else if (ACaption.compare(QStringLiteral("sys数据项"), Qt::CaseInsensitive) == 0)
        object = FObjectCols.get();
    else
        return TOrviGridBizObjectSet::HookGetPropValue(ABizObject, ACaption, AValue);
    AValue.ValueType = fvObject;
    AValue.VObject = object;
    return true;
}

void TOrviUserFormBizObjectSet::Preview(IOrviBizObjectExceuteContext *, const QString &APrintArea,
                                        QObject *APrinterContainer)
{
    auto *printer = dynamic_cast<TVornGridPrinter *>(APrinterContainer);
    if (TGxCustomDataGrid *grid = printer ? GetAreaGrid(APrintArea) : nullptr)
        TOrviGridPrinterHelper::Preview(*grid, *printer);
}

void TOrviUserFormBizObjectSet::Print(IOrviBizObjectExceuteContext *, const QString &APrintArea,
                                      QObject *APrinterContainer, IOrviPrintParams *APrintParams)
{
    auto *printer = dynamic_cast<TVornGridPrinter *>(APrinterContainer);
    TGxCustomDataGrid *grid = printer && APrintParams ? GetAreaGrid(APrintArea) : nullptr;
    if (!grid)
        return;
    TOrviGridPrinterHelper::Print(*grid, *printer, *APrintParams);
    QCoreApplication::processEvents();
}

void TOrviUserFormBizObjectSet::FinishEdit()
{
    FExTypeCellCtrlManager->FinishEdit();
}

void TOrviUserFormBizObjectSet::Resize()
{
    FExTypeCellCtrlManager->Resize();
}

void TOrviUserFormBizObjectSet::LockData(TOrviBizField *ABizField, bool AIsLocked)
{
    Q_ASSERT(IsMainThread());
    ABizField->SetLocked(AIsLocked);
    for (int i = 0; i < GetObjectCount(); ++i)
        GetBizObject(i)->GetCellByField(ABizField)->SetIsAllowEdit(!AIsLocked);
}

void TOrviUserFormBizObjectSet::DoPrimaryKeyChanged(TOrviBizField *, TOrviBizObject *) {}

void TOrviUserFormBizObjectSet::DoObjectValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    if (!IsUpdating())
        NotifyValueChanged(ABizObject, AField);
}

void TOrviUserFormBizObjectSet::SetCellEditorText(const QString &, bool) {}

void TOrviUserFormBizObjectSet::DoBizObjectSelected(TOrviBizObject *ABizObject)
{
    if (FOnBizObjectSelected)
        FOnBizObjectSelected(this, ABizObject);
}

void TOrviUserFormBizObjectSet::DoBizCellClick(TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    if (OnBizCellClick)
        OnBizCellClick(this, ABizObject, ABizField);
}

TOrviUserFormBizObject *TOrviUserFormBizObjectSet::UserFormObject(int AIndex) const
{
    return static_cast<TOrviUserFormBizObject *>(GetBizObject(AIndex));
}

bool TOrviUserFormBizObjectSet::IsPlainInputField(const TOrviBizField &AField) const
{
    return AField.IsCtrlField() && !AField.IsButton() && !AField.IsFormula() && !AField.IsStateField() &&
           AField.FieldType() != lftImage;
}

void TOrviUserFormBizObjectSet::InitStyleValueBuffer()
{
    if (!FStyleValueBuffer)
        FStyleValueBuffer = std::make_unique<TOrviStyleValueBuffer>();
    FStyleValueBuffer->clear();
    for (int i = 0; i < GetObjectCount(); ++i) {
        TOrviUserFormBizObject *record = UserFormObject(i);
        if (!record->IsNew())
            continue;
        TOrviStyleObject entry{i, {}};
        for (int f = 0; f < FieldList().Count(); ++f) {
            TOrviBizField *field = FieldList().Items(f);
            TGxCell *cell = nullptr;
            if (IsPlainInputField(*field) && record->SeekGridSrcCell(field, cell) && !cell->IsEmpty())
                entry.Items.push_back({field, cell->GetValue()});
        }
        if (!entry.Items.empty())
            FStyleValueBuffer->push_back(std::move(entry));
    }
}

void TOrviUserFormBizObjectSet::ApplyStyleValueBuffer()
{
    if (!FStyleValueBuffer)
        return;
    TOrviBizObjectSetLoadScope load(*this);
    for (const TOrviStyleObject &entry : *FStyleValueBuffer) {
        if (entry.MapIndex >= GetObjectCount())
            continue;
        TOrviUserFormBizObject *record = UserFormObject(entry.MapIndex);
        record->InitCtrl(true, false);
        for (const TOrviStyleValueItem &item : entry.Items) {
            if (IsTemplateFilled(*item.Field))
                continue;
            TGxCell *cell = nullptr;
            if (record->SeekGridSrcCell(item.Field, cell))
                cell->SetValue(item.Value);
        }
    }
}

bool TOrviUserFormBizObjectSet::IsTemplateFilled(TOrviBizField &AField) const
{
    TOrviQueryFuncDataSrc *source = DataSpecSource(AField);
    if (!source)
        return false;
    const TOrviDataSpecType kind = FTemplateStruct->GetDataSrcFuncType(source);
    return kind == lrtSystemVariant || (kind == lrtAutoCode && !FTemplateStruct->IsAutoCodeCreateOnSave(*source));
}

TOrviDataSpecType TOrviUserFormBizObjectSet::GetFieldDataSpecType(TOrviBizField *AField)
{
    return FTemplateStruct->GetDataSrcFuncType(AField->GetDataSpecDataSrc());
}

TOrviDataSpecType TOrviUserFormBizObjectSet::GetDataSpecType(TOrviQueryFuncDataSrc *ADataSrc)
{
    return FTemplateStruct->GetDataSrcFuncType(ADataSrc);
}

// Grid events.

void TOrviUserFormBizObjectSet::DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                                   QString &ANewText, bool &AAccept)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    TOrviBizObject *record = GetCellBizObject(AGrid, ACol, ARow);
    AAccept = field && record;
    if (AAccept && OnCellTextChanging && IsEditing())
        OnCellTextChanging(this, record, field, ANewText, AAccept);
}

void TOrviUserFormBizObjectSet::DoCellGetComboItems(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                                    TGxComboItems &AItems)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    TOrviBizObject *record = GetCellBizObject(AGrid, ACol, ARow);
    if (!FOnGetCellComboItems || !AllowEdit() || !field || !field->CanEdit() || !record)
        return;
    TGxCell *cell = nullptr;
    AGrid->SeekCell(ACol, ARow, cell);
    TOrviCellComboItems items(dynamic_cast<TGxComboBoxCell *>(cell), AItems);
    FOnGetCellComboItems(this, record, field, items);
}

void TOrviUserFormBizObjectSet::DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (FOnCellButtonClick)
        FOnCellButtonClick(this, GetCellBizObject(AGrid, ACol, ARow), GetCellBizField(AGrid, ACol, ARow));
}

void TOrviUserFormBizObjectSet::DoCellCanEdit(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                              bool &AAllow)
{
    AAllow = CanEditCell(AGrid, ACol, ARow);
}

void TOrviUserFormBizObjectSet::DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                                bool &AAllow)
{
    AAllow = &AGrid->CellClass().GetCellClass(ACol, ARow) != &TGxButtonCell::Class();
}

void TOrviUserFormBizObjectSet::DoCellDblClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    TOrviBizObject *record = GetCellBizObject(AGrid, ACol, ARow);
    if (HasOption(uboAutoImgDBClick) && field && record && field->FieldType() == lftImage) {
        auto *cell = static_cast<TOrviGridCell *>(record->GetCellByField(field));
        if (!cell->IsValueEmpty(true))
            cell->Preview();
        else if (AllowEdit())
            cell->Edit();
        return;
    }
    if (OnDbClick && !CanEditCell(AGrid, ACol, ARow))
        OnDbClick(this, record, field);
    if (FOnBizObjectDbClick)
        FOnBizObjectDbClick(this, record, field);
}

void TOrviUserFormBizObjectSet::DoCellClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    DoBizCellClick(GetCellBizObject(AGrid, ACol, ARow), GetCellBizField(AGrid, ACol, ARow));
}

void TOrviUserFormBizObjectSet::DoDrawCell(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect,
                                           std::int32_t ACol, std::int32_t ARow, TGqCustomDrawStage AStage,
                                           bool &ADefaultDraw)
{
    ADefaultDraw = true;
    if (IsUpdating() || AGrid->State() == gsPrinting)
        return;
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    auto *record = static_cast<TOrviUserFormBizObject *>(GetCellBizObject(AGrid, ACol, ARow));
    if (!field || !record)
        return;
    if (field->ExCellType() != ctNone && FExTypeCellCtrlManager->Find(record, field))
        ADefaultDraw = false;
    if (HasOption(uboRowSelect))
        DoRowSelectDraw(AGrid, ACanvas, ARect, ACol, ARow, AStage);
    if (FOnBizCellDraw)
        FOnBizCellDraw(this, record, field, ACanvas, ARect);
}

void TOrviUserFormBizObjectSet::DoDrawCellText(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect,
                                               std::int32_t ACol, std::int32_t ARow, const QString &AText,
                                               bool &ADefaultDraw)
{
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    ADefaultDraw = !field || field->ExCellType() != ctBarCode;
    if (IsUpdating() || !field || !OnBizCellTextDraw)
        return;
    OnBizCellTextDraw(this, GetCellBizObject(AGrid, ACol, ARow), field, ACanvas, ARect, AText, ADefaultDraw);
}

void TOrviUserFormBizObjectSet::DoMoveCurrent(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                              QPoint &ATarget, TGridDir ADirection)
{
    if (ADirection == gdAuto)
        ATarget = GetNextEditCell(AGrid, ACol, ARow, ATarget);
}

void TOrviUserFormBizObjectSet::DoGridDragFill(TGxCustomGrid *, const QRect &, const QRect &, bool &)
{
    FIsDropfillIng = true;
}

void TOrviUserFormBizObjectSet::DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState, int X,
                                          int Y)
{
    FIsDropfillIng = false;
    const QPoint coord = AGrid->PtToCoord(QPoint(X, Y));
    if (!IsInMapGrid(AGrid, coord.x(), coord.y()))
        return;
    if (AButton == Qt::RightButton) {
        PopupAt(AGrid, coord, X, Y);
        return;
    }
    TOrviBizField *field = GetCellBizField(AGrid, coord.x(), coord.y());
    TOrviBizObject *record = GetCellBizObject(AGrid, coord.x(), coord.y());
    if (field && record)
        if (auto *cell = dynamic_cast<TOrviGridCell *>(record->GetCellByField(field)))
            cell->Click();
}

void TOrviUserFormBizObjectSet::PopupAt(TGxCustomGrid *AGrid, const QPoint &ACoord, int X, int Y)
{
    InitPopupMenu();
    bool canEdit = false;
    DoCellCanEdit(AGrid, ACoord.x(), ACoord.y(), canEdit);
    const bool readOnly = !(AllowEdit() && canEdit);
    FPopupMenuCtrlor->Update(*AGrid, readOnly);
    UpdatePopupMenuAtCell(AGrid, GetCellBizField(AGrid, ACoord.x(), ACoord.y()), readOnly,
                          GetCellBizObject(AGrid, ACoord.x(), ACoord.y()));
    if (OnMenuPopup)
        OnMenuPopup(this, AGrid->objectName(), PopupMenu());
    ShowPopupMenu(*AGrid, X, Y);
}

void TOrviUserFormBizObjectSet::DoEditChange(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TriggerCellEditChange(GetCellBizObject(AGrid, ACol, ARow), GetCellBizField(AGrid, ACol, ARow),
                          AGrid->Editor().EditorText());
}

void TOrviUserFormBizObjectSet::DoEditKillFocus(TGxCustomGrid *, QWidget *)
{
    if (OnEditKillFocus)
        OnEditKillFocus(this);
}

void TOrviUserFormBizObjectSet::DoCurrentChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    Activate();
    auto *record = static_cast<TOrviUserFormBizObject *>(GetCellBizObject(AGrid, ACol, ARow));
    TOrviBizField *field = GetCellBizField(AGrid, ACol, ARow);
    if (record && field)
        if (QWidget *control = FExTypeCellCtrlManager->Find(record, field))
            TrySetFocus(control);
    DoBizObjectSelected(record);
}

void TOrviUserFormBizObjectSet::DoCurrentChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                                  bool &)
{
    UpdateSelectionFrame(AGrid, GetCellBizField(AGrid, ACol, ARow));
}

void TOrviUserFormBizObjectSet::UpdateSelectionFrame(TGxCustomGrid *AGrid, const TOrviBizField *AField) const
{
    const bool hiddenByField = AField && AField->FieldMap() && AField->IsHideSelectionBox();
    const bool hiddenBySheet = FSrcGridMapQuery && FSrcGridMapQuery->IsHideSelection(AGrid);
    AGrid->Selection().SetVisible(!hiddenByField && !hiddenBySheet);
}

void TOrviUserFormBizObjectSet::DoGridResize(TGxCustomGrid *)
{
    FExTypeCellCtrlManager->Resize();
}

void TOrviUserFormBizObjectSet::DoCellCustomCopy(TGxCustomGrid *, TGxCell &ASource, TGxCell &ADest,
                                                 TGxGridPasteMode, bool ACutSource)
{
    if (dynamic_cast<TGxDropDownListCell *>(&ADest))
        return;
    TOrviBizField *field = GetCellBizField(&ADest.Grid(), ADest.GetCol(), ADest.GetRow());
    TOrviBizObject *record = GetCellBizObject(&ADest.Grid(), ADest.GetCol(), ADest.GetRow());
    if (field && record && field->FieldType() == lftImage && ASource.GetCellType() == cellImageBox) {
        CopyCellImage(record, field, ACutSource, ASource);
        return;
    }
    if (ASource.IsFormula())
        ADest.SetValue(ASource.GetValue());
    else
        ADest.CopyValue(ASource);
    if (ACutSource)
        ASource.Clear(false, false);
}

void TOrviUserFormBizObjectSet::DoClipboardBitmapPaste(TGxCustomGrid *AGrid, const QRect &ARange,
                                                       const TOrviClipboardBitmapGettor &AGettor, bool &AHandled)
{
    // Picture fields take pasted pictures themselves; every other paste is
    // the grid's own, as text.
    AHandled = false;
    AGrid->SetDefaultPasteFormat(pfText);
    const QPoint target = ARange.topLeft();
    TOrviBizField *field = EditableCellField(AGrid, target.x(), target.y());
    TOrviBizObject *record = GetCellBizObject(AGrid, target.x(), target.y());
    std::unique_ptr<TGxGraphic> picture;
    if (!field || !record || field->FieldType() != lftImage || !AGettor.GetPicture(picture))
        return;
    {
        TUserFormAutoPasteScope autoPaste(*AGrid);
        ReplaceCellImage(record, field, *picture);
    }
    AHandled = true;
}

TOrviUserFormBizObjectSetClasses::TFactory TOrviUserFormBizObjectSetClasses::Register(TOrviUserFormBizObjectSetKind AKind,
                                                                                     TFactory AFactory)
{
    return std::exchange(SetFactories().at(AKind), std::move(AFactory));
}

std::unique_ptr<TOrviUserFormBizObjectSet> TOrviUserFormBizObjectSetClasses::Create(TOrviUserFormBizObjectSetKind AKind)
{
    const TFactory &factory = SetFactories().at(AKind);
    if (!factory)
        throw EOrviDevMethodNoImpException(QString::fromUtf16(SetKindNames[AKind]), QStringLiteral("Create"));
    return factory();
}
