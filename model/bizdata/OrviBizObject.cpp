#include "OrviBizObject.h"

#include "GxFormulaEnvironment.h"
#include "OrviBizField.h"
#include "OrviBizObjectSet.h"
#include "OrviControlUtils.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"
#include "OrviFormatDateTime.h"
#include "OrviPropValueConvert.h"

#include <algorithm>
#include <utility>

namespace OrviBizObjectP {

bool IsDateKind(TOrviFieldType AType)
{
    return AType == lftDate || AType == lftTime || AType == lftTimestamp;
}

double Now()
{
    return TGxFormulaEnvironment::Current().Now();
}

} // namespace OrviBizObjectP

// Key cells.

TOrviBizKeyCell::TOrviBizKeyCell(TOrviBizField *AField, TOrviBizObject *ABizObject)
    : TOrviBizCell(AField), FBizObject(ABizObject)
{
}

TOrviDataRow &TOrviBizKeyCell::Row() const
{
    return FBizObject->KeyValueList();
}

QString TOrviBizKeyCell::AsString() const
{
    return Row().GetAsString(ValueIndex());
}

bool TOrviBizKeyCell::AsBoolean() const
{
    return Row().GetAsBoolean(ValueIndex());
}

std::int64_t TOrviBizKeyCell::AsInteger() const
{
    return Row().GetAsInt64(ValueIndex());
}

double TOrviBizKeyCell::AsFloat() const
{
    return Row().GetAsFloat(ValueIndex());
}

double TOrviBizKeyCell::DateRead(bool (*ATryParse)(const QString &, double &), double (*ANow)()) const
{
    switch (Row().GetValueType(ValueIndex())) {
    case plat::TJsonKind::Integer:
    case plat::TJsonKind::Double:
        return Row().GetAsFloat(ValueIndex());
    case plat::TJsonKind::String: {
        double value = 0;
        return ATryParse(Row().GetAsString(ValueIndex()), value) ? value : ANow();
    }
    default:
        return ANow();
    }
}

double TOrviBizKeyCell::AsDate() const
{
    return DateRead(&TOrviFormatDateTime::TryStrToDate, &OrviBizObjectP::Now);
}

double TOrviBizKeyCell::AsTime() const
{
    return DateRead(&TOrviFormatDateTime::TryStrToTime, &TOrviFormatDateTime::GetNowTime);
}

double TOrviBizKeyCell::AsDateTime() const
{
    return DateRead(&TOrviFormatDateTime::TryStrToDateTime, &OrviBizObjectP::Now);
}

QString TOrviBizKeyCell::Text() const
{
    if (IsNull())
        return {};
    if (Row().IsStringValue(ValueIndex()))
        return Row().GetAsString(ValueIndex());
    return TOrviBizCell::Text();
}

void TOrviBizKeyCell::SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue)
{
    Row().SetValue(ValueIndex(), GetFieldType(), AValue, AIsSameValue);
    DoNotifyValueChanged();
}

void TOrviBizKeyCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue)
{
    Row().SetValue(ValueIndex(), GetFieldType(), ADataRow, ADataColumnIndex, AIsSameValue);
    DoNotifyValueChanged();
}

void TOrviBizKeyCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex)
{
    Row().SetValue(ValueIndex(), ADataRow, ADataColumnIndex);
    NotifyValueChanged();
}

// A null date goes out as null, not as an empty text.
void TOrviBizKeyCell::AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const
{
    if (IsNull())
        ADataRow.SetNull(ADataColumnIndex);
    else if (OrviBizObjectP::IsDateKind(GetFieldType()))
        ADataRow.SetAsString(ADataColumnIndex, Text());
    else
        ADataRow.SetValue(ADataColumnIndex, Row(), ValueIndex());
}

bool TOrviBizKeyCell::IsSameValue(const TGxFormulaValue &AValue) const
{
    return Row().IsSameValue(ValueIndex(), GetFieldType(), AValue);
}

bool TOrviBizKeyCell::IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const
{
    return Row().IsSameValue(ValueIndex(), GetFieldType(), ADataRow, ADataColIndex);
}

bool TOrviBizKeyCell::IsValueEmpty(bool IsIngoreFormula) const
{
    (void)IsIngoreFormula;
    return Row().IsEmpty(ValueIndex());
}

TGxFormulaValue TOrviBizKeyCell::GetValue() const
{
    return Row().AsPropValueByIndex(ValueIndex(), GetFieldType());
}

void TOrviBizKeyCell::SaveNameValueJo(const plat::JsonPtr &ASaveJo) const
{
    const QString name = static_cast<const TOrviBizField *>(Field())->FieldCaption();
    switch (GetFieldType()) {
    case lftBoolean:
        ASaveJo->SetBoolean(name, AsBoolean());
        return;
    case lftInteger:
    case lftBigInt:
        ASaveJo->SetInteger(name, AsInteger());
        return;
    case lftFloat:
    case lftDouble:
        ASaveJo->SetDouble(name, AsFloat());
        return;
    default:
        ASaveJo->SetString(name, Text());
    }
}

bool TOrviBizKeyCell::IsNull() const
{
    if (Row().IsNull(ValueIndex()))
        return true;
    return OrviBizObjectP::IsDateKind(GetFieldType()) && Row().IsStringValue(ValueIndex()) &&
           Row().GetAsString(ValueIndex()).isEmpty();
}

bool TOrviBizKeyCell::IsLoading() const
{
    const TOrviBizObjectSet *set = FBizObject->OwnerSet();
    return (set && set->IsLoading()) || TOrviBizCell::IsLoading();
}

void TOrviBizKeyCell::NotifyValueChanged()
{
    if (TOrviBizObjectSet *set = FBizObject->OwnerSet())
        set->NotifyValueChanged(FBizObject, static_cast<TOrviBizField *>(Field()));
}

void TOrviBizKeyCell::StoreNull()
{
    Row().SetNull(ValueIndex());
}

void TOrviBizKeyCell::StoreString(const QString &AValue)
{
    Row().SetAsString(ValueIndex(), AValue);
}

void TOrviBizKeyCell::StoreBoolean(bool AValue)
{
    Row().SetAsBoolean(ValueIndex(), AValue);
}

void TOrviBizKeyCell::StoreInteger(std::int64_t AValue)
{
    Row().SetAsInt64(ValueIndex(), AValue);
}

void TOrviBizKeyCell::StoreFloat(double AValue)
{
    Row().SetAsFloat(ValueIndex(), AValue);
}

// Records.

TOrviBizObject::TOrviBizObject(TOrviBizFieldList *AFieldList)
    : FFieldList(AFieldList), FKeyValueList(std::make_unique<TOrviDataRow>())
{
}

TOrviBizObject::~TOrviBizObject()
{
    NotifyDeleting();
}

void TOrviBizObject::NotifyDeleting()
{
    if (std::exchange(FDeletingTold, true))
        return;
    // A copy: observers leave the list as they are told.
    const std::vector<IOrviBizObjectDeleteObserver *> observers = FDeleteObserverList;
    for (IOrviBizObjectDeleteObserver *observer : observers)
        observer->BizObjectDeleting(this);
    if (OnBeforeDele)
        OnBeforeDele(this);
}

void TOrviBizObject::RegiesterDeleteObserver(IOrviBizObjectDeleteObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    if (AObserver)
        FDeleteObserverList.push_back(AObserver);
}

void TOrviBizObject::FreeRegiesterDeleteObserver(IOrviBizObjectDeleteObserver *AObserver)
{
    Q_ASSERT(IsMainThread());
    const auto found = std::find(FDeleteObserverList.begin(), FDeleteObserverList.end(), AObserver);
    if (found != FDeleteObserverList.end())
        FDeleteObserverList.erase(found);
}

int TOrviBizObject::GetObjectIndex() const
{
    const TOrviBizObjectSet *set = OwnerSet();
    return set ? set->FindObjectIndex(this) : -1;
}

void TOrviBizObject::SetState(TOrviDataRecState AState)
{
    if (IsNew() && FState == ldsNew)
        return;
    FState = AState;
}

TOrviBizCell *TOrviBizObject::GetCell(int AFieldIndex)
{
    if (std::size_t(AFieldIndex) >= FBizCellList.size())
        FBizCellList.resize(std::size_t(FFieldList->Count()));
    std::unique_ptr<TOrviBizCell> &cell = FBizCellList[std::size_t(AFieldIndex)];
    if (!cell) {
        TOrviBizField *field = FFieldList->Items(AFieldIndex);
        cell = field->IsCtrlField() ? CreateCtrlBizCell(field) : CreateBizKeyCell(field);
    }
    return cell.get();
}

TOrviBizCell *TOrviBizObject::GetCellByField(const TOrviBizField *AField)
{
    return GetCell(AField->FieldIndex());
}

std::unique_ptr<TOrviBizCell> TOrviBizObject::CreateBizKeyCell(TOrviBizField *AField)
{
    return std::make_unique<TOrviBizKeyCell>(AField, this);
}

bool TOrviBizObject::HookGetPropValue(const QString &ACaption, TGxFormulaValue &AValue)
{
    TOrviBizObjectSet *set = OwnerSet();
    return set && set->HookGetPropValue(this, ACaption, AValue);
}

bool TOrviBizObject::FindPropValue(const QString &ACaption, TGxFormulaValue &AValue)
{
    if (HookGetPropValue(ACaption, AValue))
        return true;
    const int index = FFieldList->IndexOfByFieldCaptionByHash(ACaption);
    if (index < 0)
        return false;
    AValue = GetCell(index)->GetValue();
    return true;
}

bool TOrviBizObject::IsEmpty(bool IsIngoreFormula)
{
    for (int i = 0; i < FFieldList->Count(); ++i)
        if (!FFieldList->Items(i)->IsSysKeyField() && !GetCell(i)->IsValueEmpty(IsIngoreFormula))
            return false;
    return true;
}

void TOrviBizObject::ClearValue()
{
    for (int i = 0; i < FFieldList->Count(); ++i)
        GetCell(i)->SetNullValue(true);
}

void TOrviBizObject::ForAll(bool IsIncludeSysField, const TCellProc &AProc)
{
    if (!AProc)
        return;
    for (int i = 0; i < FFieldList->Count(); ++i)
        if (IsIncludeSysField || !FFieldList->Items(i)->IsSysKeyField())
            AProc(GetCell(i));
}

void TOrviBizObject::DoChange()
{
    SetState(ldsModify);
    if (TOrviBizObjectSet *set = OwnerSet())
        set->SetChanged(true);
}

TOrviBizObject *TOrviBizObject::Pre() const
{
    const int index = GetObjectIndex();
    return index > 0 ? OwnerSet()->GetBizObject(index - 1) : nullptr;
}

TOrviBizObject *TOrviBizObject::Next() const
{
    const int index = GetObjectIndex();
    if (index < 0 || index + 1 >= OwnerSet()->GetObjectCount())
        return nullptr;
    return OwnerSet()->GetBizObject(index + 1);
}

TOrviBizField *TOrviBizObject::FindField(const QString &AName) const
{
    return FFieldList->Find(AName);
}

TOrviBizField *TOrviBizObject::FindFieldByCaption(const QString &ACaption) const
{
    return FFieldList->FindByCaption(ACaption);
}

int TOrviBizObject::FindFieldIndexByName(const QString &AName) const
{
    return FFieldList->IndexOfByFieldName(AName);
}

int TOrviBizObject::FindFieldIndexByCaption(const QString &ACaption) const
{
    const TOrviBizField *field = FFieldList->FindByCaption(ACaption);
    return field ? field->FieldIndex() : -1;
}

TOrviBizField *TOrviBizObject::GetField(const QString &AName) const
{
    return FFieldList->Get(AName);
}

void TOrviBizObject::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (!FindPropValue(APropCaption, AResult))
        RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), APropCaption);
}

QString TOrviBizObject::GetStrValue(const QString &ACaption)
{
    TGxFormulaValue value;
    GetPropValue(ACaption, value);
    return value.ValueType == fvString ? value.VString : QString();
}

bool TOrviBizObject::GetBoolValue(const QString &ACaption)
{
    TGxFormulaValue value;
    GetPropValue(ACaption, value);
    return TOrviPropValueConvert::ToBoolean(value);
}

QString TOrviBizObject::SafeGetStrValue(const QString &ACaption, const QString &ADefault)
{
    TGxFormulaValue value;
    if (!FindPropValue(ACaption, value))
        return ADefault;
    return value.ValueType == fvString ? value.VString : QString();
}

QString TOrviBizObject::SafeGetStrValueByName(const QString &AName, const QString &ADefault)
{
    const int index = FindFieldIndexByName(AName);
    if (index < 0)
        return ADefault;
    const TGxFormulaValue value = GetCell(index)->GetValue();
    return value.ValueType == fvString ? value.VString : QString();
}

bool TOrviBizObject::GetBoolValueByName(const QString &AName)
{
    return GetCellByField(GetField(AName))->AsBoolean();
}

// The user sees which table, row, field and value the failing assignment
// was for, and why it failed.
void TOrviBizObject::RaiseAssignError(const TOrviBizField &AField, const TGxFormulaValue &AValue,
                                      const std::exception &E) const
{
    EOrviTopException error(QStringLiteral("给【%1】数据项赋值时出错了").arg(AField.FieldCaption()), false);
    error.SetCanAppend(false);
    if (const TOrviBizObjectSet *set = OwnerSet()) {
        if (set->FillDirection() != lfdNone) {
            error.AddDetail(QStringLiteral("目标表:") + set->GetBizClassCaption());
            error.AddDetail(QStringLiteral("行号:") + QString::number(GetObjectIndex() + 1));
        } else {
            error.AddDetail(QStringLiteral("目标表: 基本数据"));
        }
    }
    error.AddDetail(QStringLiteral("数据项: %1 (类型:%2)")
                        .arg(AField.FieldCaption(), TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType())));
    error.AddDetail(QStringLiteral("值: %1 (类型:%2)").arg(GetValueStr(AValue), GetValueTypeStr(AValue)));
    const auto *own = dynamic_cast<const Exception *>(&E);
    error.AddDetail(QStringLiteral("出错原因: ") + (own ? own->Message() : QString::fromUtf8(E.what())));
    throw error;
}

template <class TAssign>
void TOrviBizObject::AssignGuarded(int AFieldIndex, const TGxFormulaValue &AValue, TAssign AAssign)
{
    TOrviBizCell *cell = GetCell(AFieldIndex);
    try {
        AAssign(*cell);
    } catch (const std::exception &E) {
        RaiseAssignError(*FFieldList->Items(AFieldIndex), AValue, E);
    }
}

void TOrviBizObject::SetValue(const QString &ACaption, const TGxFormulaValue &AValue)
{
    const TOrviBizField *field = FFieldList->FindByCaption(ACaption);
    if (!field)
        RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), ACaption);
    AssignGuarded(field->FieldIndex(), AValue, [&](TOrviBizCell &ACell) {
        bool same = false;
        ACell.SetValue(AValue, same);
    });
}

void TOrviBizObject::SetValue(int AFieldIndex, const TGxFormulaValue &AValue, bool &AIsSameValue)
{
    GetCell(AFieldIndex)->SetValue(AValue, AIsSameValue);
}

void TOrviBizObject::SetValue(const TOrviDataRow &ADataRow, int ADataColIndex, const QString &AFieldName,
                              bool &AIsSameValue)
{
    const int index = FindFieldIndexByName(AFieldName);
    if (index >= 0)
        SetValue(ADataRow, ADataColIndex, index, AIsSameValue);
}

void TOrviBizObject::SetValue(const TOrviDataRow &ADataRow, int ADataColIndex, int AFieldIndex, bool &AIsSameValue)
{
    GetCell(AFieldIndex)->SetValue(ADataRow, ADataColIndex, AIsSameValue);
}

void TOrviBizObject::SetValueTemp(int AFieldIndex, TOrviAssignType AAssignType, const TGxFormulaValue &AValue,
                                  bool &AIsSameValue)
{
    AssignGuarded(AFieldIndex, AValue, [&](TOrviBizCell &ACell) {
        switch (AAssignType) {
        case latValue:
        case latRowColMatch:
            ACell.SetValue(AValue, AIsSameValue);
            return;
        case latFormula:
            ACell.SetFormula(TOrviPropValueConvert::ToStr(AValue), AIsSameValue);
            return;
        case latFormatString:
            ACell.SetFormatString(TOrviPropValueConvert::ToStr(AValue));
            AIsSameValue = true;
            return;
        }
        AIsSameValue = false;
    });
}

void TOrviBizObject::SetNullValue(int AFieldIndex, bool IsIngoreFormula)
{
    GetCell(AFieldIndex)->SetNullValue(IsIngoreFormula);
}

void TOrviBizObject::SetNullValue(int AFieldIndex, bool IsIngoreFormula, bool &AIsSameValue)
{
    GetCell(AFieldIndex)->SetNullValue(IsIngoreFormula, AIsSameValue);
}

bool TOrviBizObject::IsSameFieldValue(int AFieldIndex, const TOrviDataRow &ADataRow, int ADataColIndex)
{
    return GetCell(AFieldIndex)->IsSameValue(ADataRow, ADataColIndex);
}

bool TOrviBizObject::IsSameFieldValue(int AFieldIndex, const TGxFormulaValue &AValue)
{
    return GetCell(AFieldIndex)->IsSameValue(AValue);
}
