#include "OrviBizField.h"

#include "OrviException.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"

#include <algorithm>

namespace OrviBizFieldP {

const TOrviStateFieldMap *StateMapOf(const TOrviFieldMap *AFieldMap)
{
    return AFieldMap && AFieldMap->GetFieldKind() == lfkState ? dynamic_cast<const TOrviStateFieldMap *>(AFieldMap)
                                                              : nullptr;
}

} // namespace OrviBizFieldP

// The first field bearing a caption keeps it, as a scan in field order would.
void TOrviBizFieldList::IndexCaption(QHash<QString, int> &AIndex, const TOrviBizField &AField)
{
    const QString key = AField.FieldCaption().toCaseFolded();
    if (!AIndex.contains(key))
        AIndex.insert(key, AField.FFieldIndex);
}

// Fields.

TOrviBizField::TOrviBizField(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap, bool AIsCtrlField)
    : FFieldMap(AFieldMap), FFieldIndex(AFieldIndex), FRelativeIndex(ARelativeIndex), FIsCtrlField(AIsCtrlField)
{
    if (!AFieldMap)
        return;
    FFieldName = AFieldMap->Name();
    FFieldCaption = AFieldMap->Caption();
    FFieldType = AFieldMap->FieldType();
}

std::unique_ptr<TOrviBizField> TOrviBizField::CreateCtrl(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap)
{
    return std::unique_ptr<TOrviBizField>(new TOrviBizField(AFieldIndex, ARelativeIndex, AFieldMap, true));
}

std::unique_ptr<TOrviBizField> TOrviBizField::CreateHide(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap)
{
    return std::unique_ptr<TOrviBizField>(new TOrviBizField(AFieldIndex, ARelativeIndex, AFieldMap, false));
}

TOrviCellTypeEx TOrviBizField::ExCellType() const
{
    return FFieldMap ? FFieldMap->ExCellType() : ctNone;
}

bool TOrviBizField::Visible() const
{
    return FFieldMap && FFieldMap->Visible;
}

bool TOrviBizField::IsMustFill() const
{
    return FFieldMap && FFieldMap->MustFill;
}

bool TOrviBizField::IsPrimaryKey() const
{
    return FFieldMap && FFieldMap->IsPrimaryKey;
}

QString TOrviBizField::FormatString() const
{
    return FFieldMap ? FFieldMap->FormatStr : QString();
}

bool TOrviBizField::IsNeedMergeSameValue() const
{
    return FFieldMap && FFieldMap->IsMergeSameValue;
}

bool TOrviBizField::IsStateField() const
{
    return FFieldMap && FFieldMap->GetFieldKind() == lfkState;
}

bool TOrviBizField::IsStateManualTriggerType() const
{
    const TOrviStateFieldMap *stateMap = OrviBizFieldP::StateMapOf(FFieldMap);
    return stateMap && stateMap->TriggerType() == lttManual;
}

QString TOrviBizField::FriendlyName() const
{
    return FFieldMap ? FFieldMap->DisplayName() : FieldCaption();
}

QString TOrviBizField::DoCaption() const
{
    const TOrviStateFieldMap *stateMap = OrviBizFieldP::StateMapOf(FFieldMap);
    return stateMap ? stateMap->DoCaption : FieldCaption();
}

QString TOrviBizField::CancelCaption() const
{
    const TOrviStateFieldMap *stateMap = OrviBizFieldP::StateMapOf(FFieldMap);
    return stateMap ? stateMap->CancelCaption : FieldCaption();
}

TOrviCursorMoveDir TOrviBizField::NextByReturn() const
{
    return FFieldMap->ControlConfig().NextByReturn;
}

bool TOrviBizField::IsNotShowVK() const
{
    return FFieldMap->ControlConfig().IsNotShowVK;
}

bool TOrviBizField::IsHideSelectionBox() const
{
    return FFieldMap->ControlConfig().HideSelectionBox;
}

bool TOrviBizField::CanEdit() const
{
    return FFieldMap && FFieldMap->Editable && !FLocked;
}

bool TOrviBizField::CanDataSpec() const
{
    return CanEdit() && FFieldMap->SpecMap();
}

bool TOrviBizField::HasDataSpec() const
{
    return FFieldMap && FFieldMap->HasSpec();
}

TOrviQueryFuncDataSrc *TOrviBizField::GetDataSpecDataSrc() const
{
    return FFieldMap && FFieldMap->SpecMap() ? FFieldMap->SpecMap()->DataSrc() : nullptr;
}

TOrviDataSpecType TOrviBizField::GetDataSpecType() const
{
    if (!HasDataSpec())
        RaiseOrviError(QStringLiteral("当前数据项没有设置填写规范"));
    return FFieldMap->SpecMap()->DataSpecType();
}

void TOrviBizField::UpdateIsFormula(bool AValue)
{
    if (FIsCtrlField)
        FIsFormula = AValue;
}

// Field lists.

TOrviBizFieldList::TOrviBizFieldList() = default;

TOrviBizFieldList::~TOrviBizFieldList() = default;

void TOrviBizFieldList::Clear()
{
    FFields.clear();
    FCaptionHashList.reset();
    FSysKeyFieldList.clear();
    FKeyFieldList.clear();
}

void TOrviBizFieldList::Init1(const TOrviTableMap &ATableMap)
{
    ATableMap.ForAll(nullptr, [this](void *ASender, TOrviFieldMap *AFieldMap, int AIndex) {
        AddByFieldMap(ASender, AFieldMap, AIndex);
    });
}

void TOrviBizFieldList::AddByFieldMap(void *ASender, TOrviFieldMap *AFieldMap, int AIndex)
{
    (void)ASender;
    if (AFieldMap->Col == -1 || AFieldMap->Row == -1)
        AddKeyField(AFieldMap);
    else
        AddCtrlField(AFieldMap, AIndex);
}

TOrviBizField *TOrviBizFieldList::Append(std::unique_ptr<TOrviBizField> AField)
{
    TOrviBizField *field = AField.get();
    FFields.push_back(std::move(AField));
    if (FCaptionHashList)
        IndexCaption(*FCaptionHashList, *field);
    return field;
}

TOrviBizField *TOrviBizFieldList::AddKey(std::unique_ptr<TOrviBizField> AField)
{
    TOrviBizField *field = Append(std::move(AField));
    FKeyFieldList.emplace(field->FFieldIndex, field);
    return field;
}

TOrviBizField *TOrviBizFieldList::AddKeyField(TOrviFieldMap *AFieldMap)
{
    return AddKey(TOrviBizField::CreateHide(Count(), int(FKeyFieldList.size()), AFieldMap));
}

TOrviBizField *TOrviBizFieldList::AddKeyField(const QString &AName, const QString &ACaption, TOrviFieldType AType)
{
    std::unique_ptr<TOrviBizField> field = TOrviBizField::CreateHide(Count(), int(FKeyFieldList.size()), nullptr);
    field->FFieldName = AName;
    field->FFieldCaption = ACaption;
    field->FFieldType = AType;
    return AddKey(std::move(field));
}

TOrviBizField *TOrviBizFieldList::AddSysKeyField(const QString &AName, TOrviFieldType AType)
{
    TOrviBizField *field = AddKeyField(AName, QString(), AType);
    field->FIsSysKeyField = true;
    FSysKeyFieldList.push_back(field->FFieldIndex);
    return field;
}

TOrviBizField *TOrviBizFieldList::AddCtrlField(TOrviFieldMap *AFieldMap, int AIndex)
{
    return Append(TOrviBizField::CreateCtrl(Count(), AIndex, AFieldMap));
}

TOrviBizField *TOrviBizFieldList::Find(const QString &AName) const
{
    const int index = IndexOfByFieldName(AName);
    return index < 0 ? nullptr : Items(index);
}

TOrviBizField *TOrviBizFieldList::Get(const QString &AName) const
{
    if (TOrviBizField *field = Find(AName))
        return field;
    RaiseOrviErrorFmt(QStringLiteral("业务数据项[内部名称%1]未找到"), AName);
}

TOrviBizField *TOrviBizFieldList::Get(const TOrviFieldMap *AFieldMap) const
{
    if (!AFieldMap)
        return nullptr;
    if (TOrviBizField *field = Find(AFieldMap->Name()))
        return field;
    RaiseOrviErrorFmt(QStringLiteral("业务数据项[%1]未找到"), AFieldMap->Caption());
}

TOrviBizField *TOrviBizFieldList::FindByCaption(const QString &ACaption) const
{
    for (const auto &field : FFields)
        if (field->FieldCaption().compare(ACaption, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

int TOrviBizFieldList::IndexOfByFieldCaption(const QString &ACaption) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FieldCaption() == ACaption)
            return i;
    return -1;
}

const QHash<QString, int> &TOrviBizFieldList::CaptionIndex() const
{
    if (!FCaptionHashList) {
        FCaptionHashList.emplace();
        for (const auto &field : FFields)
            IndexCaption(*FCaptionHashList, *field);
    }
    return *FCaptionHashList;
}

int TOrviBizFieldList::IndexOfByFieldCaptionByHash(const QString &ACaption) const
{
    return CaptionIndex().value(ACaption.toCaseFolded(), -1);
}

int TOrviBizFieldList::IndexOfByFieldMap(const TOrviFieldMap *AFieldMap) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FFieldMap == AFieldMap)
            return i;
    return -1;
}

int TOrviBizFieldList::IndexOfByFieldName(const QString &AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FFieldName == AName)
            return i;
    return -1;
}

bool TOrviBizFieldList::IsInSysKeyField(int AFieldIndex) const
{
    return std::find(FSysKeyFieldList.begin(), FSysKeyFieldList.end(), AFieldIndex) != FSysKeyFieldList.end();
}

void TOrviBizFieldList::ForAll(const TFieldProc &AProc) const
{
    ForAll(false, AProc);
}

void TOrviBizFieldList::ForAll(const TFieldIndexProc &AProc) const
{
    if (!AProc)
        return;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->FIsSysKeyField)
            AProc(Items(i), i);
}

void TOrviBizFieldList::ForAll(bool IsIncludeSysField, const TFieldProc &AProc) const
{
    if (!AProc)
        return;
    for (const auto &field : FFields)
        if (IsIncludeSysField || !field->FIsSysKeyField)
            AProc(field.get());
}

void TOrviBizFieldList::ForAll(void *ASender, const TSenderFieldProc &AProc) const
{
    if (AProc)
        ForAll(false, [&](TOrviBizField *AField) { AProc(ASender, AField); });
}

void TOrviBizFieldList::ForAll(void *ASender, bool IsIncludeSysField, const TSenderStopFieldProc &AProc) const
{
    if (!AProc)
        return;
    bool stop = false;
    for (const auto &field : FFields) {
        if (!IsIncludeSysField && field->FIsSysKeyField)
            continue;
        AProc(ASender, field.get(), stop);
        if (stop)
            return;
    }
}

void TOrviBizFieldList::ForAllCellField(void *ASender, const TCellFieldProc &AProc) const
{
    if (!AProc)
        return;
    for (const auto &field : FFields)
        if (field->FIsCtrlField)
            AProc(ASender, field->FFieldMap, field->FFieldIndex);
}

void TOrviBizFieldList::Renew()
{
    for (const auto &field : FFields)
        field->FLocked = false;
}
