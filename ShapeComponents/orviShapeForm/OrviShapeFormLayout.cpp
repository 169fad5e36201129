#include "OrviShapeFormLayout.h"

#include "GxDrawPanel.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviDataIntfs.h"
#include "OrviException.h"
#include "OrviFormShapeControl.h"

namespace OrviShapeFormLayoutModule {

// A business control of AField on the data cell.
std::unique_ptr<TOrviBizCtrl> NewShapeControl(IOrviBizView *AFormClient, TOrviBizField *AField,
                                              const TspRef<IOrviData> &AData)
{
    auto control = std::make_unique<Orvi_Form_ShapeControl::TOrviShapeControl>(AFormClient, AField);
    control->InitCtrl(AData, nullptr);
    return control;
}

} // namespace OrviShapeFormLayoutModule

// The master area.

TOrviBaseInfoShapeList::TOrviBaseInfoShapeList(TOrviShapeFormLayout &AOwner, TOrviBizObjectSet *ABizObjectSet)
    : FOwner(AOwner), FBizObjectSet(ABizObjectSet)
{
    FShapeCtrlTable = FOwner.ShapeCtrlRoot()->FindDataSource(QString());
    if (!FShapeCtrlTable)
        RaiseOrviError(QStringLiteral("基本信息控件表IOrviTable未找到，请联系开发人员检查!"));
    if (FShapeCtrlTable->GetFieldCount() == 0)
        return;
    if (FShapeCtrlTable->GetRowCount() == 0)
        RaiseOrviError(QStringLiteral("基本信息控件表的控件为空，请联系开发人员检查!"));
    FShapeCtrlRow = FShapeCtrlTable->GetRow(0);
}

TOrviBaseInfoShapeList::~TOrviBaseInfoShapeList() = default;

void TOrviBaseInfoShapeList::InitCtrl()
{
    FBizCtrlList.Clear();
    if (!FShapeCtrlRow || !FBizObjectSet)
        return;
    const TOrviBizFieldList &fields = FBizObjectSet->FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        TOrviBizField *field = fields.Items(i);
        const int index = FShapeCtrlTable->IndexOfFieldName(field->FieldName());
        if (index >= 0)
            FBizCtrlList.Add(OrviShapeFormLayoutModule::NewShapeControl(FOwner.FormClient(), field,
                                                                        FShapeCtrlRow->GetData(index)));
    }
}

void TOrviBaseInfoShapeList::UpdateValue(TOrviBizObject *ABizObject)
{
    FBizCtrlList.UpdateValue(ABizObject);
}

bool TOrviBaseInfoShapeList::GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow,
                                          TOrviBizObjectSet *&ABizObjectSet, TOrviBizObject *&ABizObject) const
{
    if (AShapeCtrlTable != FShapeCtrlTable.get() || AShapeCtrlRow != FShapeCtrlRow.get())
        return false;
    ABizObjectSet = FBizObjectSet;
    ABizObject = FBizObjectSet && FBizObjectSet->GetObjectCount() > 0 ? FBizObjectSet->GetBizObject(0) : nullptr;
    return true;
}

void TOrviBaseInfoShapeList::BeginUpdate()
{
    FShapeCtrlTable->BeginUpdate();
}

void TOrviBaseInfoShapeList::EndUpdate()
{
    FShapeCtrlTable->EndUpdate();
}

// Detail rows.

TOrviDetailRow::TOrviDetailRow(TOrviDetailShapeList &AOwner, TOrviBizObject *ABizObject,
                               const TspRef<IOrviRow> &AShapeCtrlRow)
    : Orvi_Form_Layout::TOrviDetailGroupItem(ABizObject), FOwner(AOwner), FShapeCtrlRow(AShapeCtrlRow)
{
    if (ABizObject)
        ABizObject->OnBeforeDele = [this](TOrviBizObject *) {
            FBizObjectDeleting = true;
            FOwner.Remove(this);
        };
    if (FShapeCtrlRow)
        for (const auto &[index, field] : FOwner.ShapeItemIndexMap())
            FBizCtrlList.Add(OrviShapeFormLayoutModule::NewShapeControl(FOwner.Owner().FormClient(), field,
                                                                        FShapeCtrlRow->GetData(index)));
    UpdateValue();
}

TOrviDetailRow::~TOrviDetailRow()
{
    // The notice that is running frees this row: it is not cleared under its own feet.
    if (BizObject() && !FBizObjectDeleting)
        BizObject()->OnBeforeDele = nullptr;
}

// Detail lists.

TOrviDetailShapeList::TOrviDetailShapeList(TOrviShapeFormLayout &AOwner, TOrviBizObjectSet *ABizObjectSet,
                                           const TspRef<IOrviTable> &AShapeCtrlTable)
    : TOrviDetailGroup(ABizObjectSet), FOwner(AOwner), FShapeCtrlTable(AShapeCtrlTable)
{
    const TOrviBizFieldList &fields = ABizObjectSet->FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        const int index = FShapeCtrlTable->IndexOfFieldName(fields.Items(i)->FieldName());
        if (index >= 0)
            FShapeItemIndexMap.emplace(index, fields.Items(i));
    }
}

TOrviDetailShapeList::~TOrviDetailShapeList()
{
    FShapeCtrlTable->ClearRows();
}

std::unique_ptr<Orvi_Form_Layout::TOrviDetailGroupItem> TOrviDetailShapeList::CreateItem(int AIndex, bool IsInsertUp,
                                                                       TOrviBizObject *ABizObject)
{
    const int rows = FShapeCtrlTable->GetRowCount();
    const TspRef<IOrviRow> row = rows == 0 || (rows == AIndex + 1 && !IsInsertUp) ? FShapeCtrlTable->AddRow()
                                                                                 : FShapeCtrlTable->InsertRow(AIndex);
    return std::make_unique<TOrviDetailRow>(*this, ABizObject, row);
}

void TOrviDetailShapeList::RemoveRowOf(Orvi_Form_Layout::TOrviDetailGroupItem *AItem)
{
    if (auto *row = dynamic_cast<TOrviDetailRow *>(AItem))
        if (const TspRef<IOrviRow> taken = row->TakeShapeCtrlRow())
            FShapeCtrlTable->RemoveRow(taken.get());
}

void TOrviDetailShapeList::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < ItemCount())
        RemoveRowOf(Items(AIndex));
    TOrviDetailGroup::Delete(AIndex);
}

void TOrviDetailShapeList::Remove(Orvi_Form_Layout::TOrviDetailGroupItem *AItem)
{
    if (!AItem)
        return;
    RemoveRowOf(AItem);
    TOrviDetailGroup::Remove(AItem);
}

void TOrviDetailShapeList::ClearItemCtrls()
{
    if (ItemCount() > 0)
        FShapeCtrlTable->ClearRows();
}

void TOrviDetailShapeList::BeginUpdate()
{
    TOrviDetailGroup::BeginUpdate();
    FShapeCtrlTable->BeginUpdate();
}

void TOrviDetailShapeList::EndUpdate()
{
    FShapeCtrlTable->EndUpdate();
    TOrviDetailGroup::EndUpdate();
}

bool TOrviDetailShapeList::GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow,
                                        TOrviBizObjectSet *&ABizObjectSet, TOrviBizObject *&ABizObject) const
{
    if (AShapeCtrlTable != FShapeCtrlTable.get())
        return false;
    ABizObjectSet = BizObjectSet();
    for (int i = 0; i < ItemCount(); ++i)
        if (static_cast<TOrviDetailRow *>(Items(i))->ShapeCtrlRow() == AShapeCtrlRow) {
            ABizObject = Items(i)->BizObject();
            break;
        }
    return true;
}

// The form.

TOrviShapeFormLayout::TOrviShapeFormLayout(IOrviBizView *AFormClient) : TOrviFormLayout(AFormClient) {}

TOrviShapeFormLayout::~TOrviShapeFormLayout()
{
    // The groups' rows go while the master area still stands.
    TOrviFormLayout::Clear();
}

void TOrviShapeFormLayout::InitDrawPanel(TDrawPanel &AShapeDrawPanel)
{
    FShapeDrawPanel = &AShapeDrawPanel;
    FShapeCtrlRoot = dynamic_cast<IOrviShapeRoot *>(AShapeDrawPanel.ShapeManager().get());
    if (!FShapeCtrlRoot)
        RaiseOrviError(QStringLiteral("图形控件ShapeRoot未找到，请联系开发人员检查!"));
    FHasNoStyle = FShapeCtrlRoot->GetTableCount() == 0;
}

Orvi_Form_Layout::TOrviBaseInfoManager *TOrviShapeFormLayout::CreateBaseInfoManager(
    TOrviBizObjectSet *AMainBizObjectSet)
{
    if (!FBaseInfoShapeList)
        FBaseInfoShapeList = std::make_unique<TOrviBaseInfoShapeList>(*this, AMainBizObjectSet);
    FBaseInfoShapeList->InitCtrl();
    return FBaseInfoShapeList.get();
}

std::unique_ptr<Orvi_Form_Layout::TOrviDetailGroup> TOrviShapeFormLayout::CreateDetailGroup(
    TOrviBizObjectSet *ABizObjectSet)
{
    const TspRef<IOrviTable> table = FShapeCtrlRoot->FindDataSource(ABizObjectSet->GetBizClassName());
    if (!table)
        return nullptr;
    return std::make_unique<TOrviDetailShapeList>(*this, ABizObjectSet, table);
}

void TOrviShapeFormLayout::ShowMainInfo(TOrviBizObject *ABizObject)
{
    if (FBaseInfoShapeList)
        FBaseInfoShapeList->UpdateValue(ABizObject);
}

void TOrviShapeFormLayout::Rebuild()
{
    if (!FHasNoStyle)
        TOrviFormLayout::Rebuild();
}

void TOrviShapeFormLayout::BeginUpdate()
{
    if (!FHasNoStyle && FBaseInfoShapeList)
        FBaseInfoShapeList->BeginUpdate();
}

void TOrviShapeFormLayout::EndUpdate()
{
    if (!FHasNoStyle && FBaseInfoShapeList)
        FBaseInfoShapeList->EndUpdate();
}

void TOrviShapeFormLayout::Clear()
{
    FBaseInfoShapeList.reset();
    TOrviFormLayout::Clear();
}

bool TOrviShapeFormLayout::GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow,
                                        TOrviBizObjectSet *&ABizObjectSet, TOrviBizObject *&ABizObject)
{
    if (FBaseInfoShapeList
        && FBaseInfoShapeList->GetBizObject(AShapeCtrlTable, AShapeCtrlRow, ABizObjectSet, ABizObject))
        return true;
    for (int i = 0; i < DetailGroupCount(); ++i)
        if (static_cast<TOrviDetailShapeList *>(DetailGroup(i))->GetBizObject(AShapeCtrlTable, AShapeCtrlRow,
                                                                              ABizObjectSet, ABizObject))
            return true;
    return false;
}
