#include "KypValue.h"

#include "KypFormatDateTime.h"

#include <FormatSettings.h>

#include <spInterfacedObject.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace KypValue {

[[noreturn]] void RaiseCannotConvert(const char *AFrom, const char *ATo)
{
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QLatin1StringView(AFrom), QLatin1StringView(ATo)));
}

// A double to a whole number as the variants did: rounded to even.
std::int64_t RoundToInt64(double AValue)
{
    const double rounded = std::nearbyint(AValue);
    if (!std::isfinite(rounded) || rounded < -9.2233720368547758e18 || rounded >= 9.2233720368547758e18)
        RaiseCannotConvert("Double", "Int64");
    return std::int64_t(rounded);
}

std::int64_t StringToInt64(const QString &AText)
{
    bool ok = false;
    const std::int64_t value = AText.trimmed().toLongLong(&ok);
    if (ok)
        return value;
    if (const auto number = plat::TryStrToFloat(AText))
        return RoundToInt64(double(*number));
    RaiseCannotConvert("UnicodeString", "Int64");
}

bool StringToBoolean(const QString &AText)
{
    const QString text = AText.trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = plat::TryStrToFloat(text))
        return *number != 0;
    RaiseCannotConvert("UnicodeString", "Boolean");
}

double StringToFloat(const QString &AText)
{
    if (const auto number = plat::TryStrToFloat(AText))
        return double(*number);
    RaiseCannotConvert("UnicodeString", "Double");
}

const char *JsonTypeName(plat::TJsonKind AKind)
{
    return AKind == plat::TJsonKind::Object ? "stObject" : "stArray";
}

} // namespace KypValue

TKypRawValue::TKypRawValue(const plat::JsonPtr &AJson)
{
    if (AJson && (AJson->IsKind(plat::TJsonKind::Object) || AJson->IsKind(plat::TJsonKind::Array)))
        throw EKypSdkException(
            QStringLiteral("不支持类型 %1").arg(QLatin1StringView(KypValue::JsonTypeName(AJson->Kind()))));
    ReadFromJson(AJson);
}

void TKypRawValue::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    switch (AJson->Kind()) {
    case plat::TJsonKind::Null:
        FValue = std::monostate();
        break;
    case plat::TJsonKind::Boolean:
        FValue = AJson->AsBoolean();
        break;
    case plat::TJsonKind::Integer:
        FValue = AJson->AsInteger();
        break;
    case plat::TJsonKind::Double:
        FValue = AJson->AsDouble();
        break;
    case plat::TJsonKind::String:
        FValue = AJson->AsString();
        break;
    case plat::TJsonKind::Array:
    case plat::TJsonKind::Object:
        break;
    }
}

plat::JsonPtr TKypRawValue::SaveToJson() const
{
    struct TWriter
    {
        plat::JsonPtr operator()(std::monostate) const { return plat::TJsonNode::Null(); }
        plat::JsonPtr operator()(bool AValue) const { return plat::TJsonNode::Boolean(AValue); }
        plat::JsonPtr operator()(std::int64_t AValue) const { return plat::TJsonNode::Integer(AValue); }
        plat::JsonPtr operator()(double AValue) const { return plat::TJsonNode::Double(AValue); }
        plat::JsonPtr operator()(const QString &AValue) const { return plat::TJsonNode::String(AValue); }
    };
    return std::visit(TWriter(), FValue);
}

QString TKypRawValue::GetAsString() const
{
    struct TReader
    {
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(bool AValue) const { return AValue ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(std::int64_t AValue) const { return QString::number(AValue); }
        QString operator()(double AValue) const { return plat::FormatGeneral(AValue); }
        QString operator()(const QString &AValue) const { return AValue; }
    };
    return std::visit(TReader(), FValue);
}

bool TKypRawValue::GetAsBoolean() const
{
    struct TReader
    {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool AValue) const { return AValue; }
        bool operator()(std::int64_t AValue) const { return AValue != 0; }
        bool operator()(double AValue) const { return AValue != 0; }
        bool operator()(const QString &AValue) const { return KypValue::StringToBoolean(AValue); }
    };
    return std::visit(TReader(), FValue);
}

std::int64_t TKypRawValue::GetAsInt64() const
{
    struct TReader
    {
        std::int64_t operator()(std::monostate) const { return 0; }
        std::int64_t operator()(bool AValue) const { return AValue ? -1 : 0; }
        std::int64_t operator()(std::int64_t AValue) const { return AValue; }
        std::int64_t operator()(double AValue) const { return KypValue::RoundToInt64(AValue); }
        std::int64_t operator()(const QString &AValue) const { return KypValue::StringToInt64(AValue); }
    };
    return std::visit(TReader(), FValue);
}

std::int32_t TKypRawValue::GetAsInteger() const
{
    const std::int64_t value = GetAsInt64();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    return std::int32_t(value);
}

double TKypRawValue::GetAsFloat() const
{
    struct TReader
    {
        double operator()(std::monostate) const { return 0; }
        double operator()(bool AValue) const { return AValue ? -1 : 0; }
        double operator()(std::int64_t AValue) const { return double(AValue); }
        double operator()(double AValue) const { return AValue; }
        double operator()(const QString &AValue) const { return KypValue::StringToFloat(AValue); }
    };
    return std::visit(TReader(), FValue);
}

void TKypRawValue::SetAsDateTime(double AValue)
{
    FValue = TKypFormatDateTime::DateTimeToStr(AValue);
}

double TKypRawValue::GetAsDateTime() const
{
    return IsNull() ? 0 : TKypFormatDateTime::StrToDateTime(GetAsString());
}

void TKypRawValue::SetAsDate(double AValue)
{
    FValue = TKypFormatDateTime::DateToStr(AValue);
}

double TKypRawValue::GetAsDate() const
{
    return IsNull() ? 0 : std::trunc(TKypFormatDateTime::StrToDate(GetAsString()));
}

void TKypRawValue::SetAsTime(double AValue)
{
    FValue = TKypFormatDateTime::TimeToStr(AValue);
}

double TKypRawValue::GetAsTime() const
{
    if (IsNull())
        return 0;
    const double value = TKypFormatDateTime::StrToTime(GetAsString());
    return value - std::trunc(value);
}

void TKypDataObject::ReadFromJson(const plat::JsonPtr &AJson)
{
    Clear();
    if (!AJson)
        return;
    for (const plat::TJsonMember &member : AJson->Members()) {
        if (member.Key.isEmpty() || !member.Value)
            continue;
        if (member.Value->IsKind(plat::TJsonKind::Array))
            AddObjectList(member.Key)->ReadFromJson(member.Value);
        else if (member.Value->IsKind(plat::TJsonKind::Object))
            AddObject(member.Key)->ReadFromJson(member.Value);
        else
            AddRawValue(member.Key)->ReadFromJson(member.Value);
    }
}

plat::JsonPtr TKypDataObject::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    for (const TKypPropValue &property : FPropValueList)
        json->Set(property.Name, property.Value->SaveToJson());
    return json;
}

const TKypPropValue *TKypDataObject::Get(const QString &APropName) const
{
    const int index = FindPropIndex(APropName);
    return index < 0 ? nullptr : &FPropValueList[std::size_t(index)];
}

const TKypPropValue &TKypDataObject::Get(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetCount())
        throw ERangeError();
    return FPropValueList[std::size_t(AIndex)];
}

int TKypDataObject::FindPropIndex(const QString &APropName) const
{
    if (APropName.isEmpty())
        return -1;
    for (std::size_t i = 0; i < FPropValueList.size(); ++i) {
        if (FPropValueList[i].Name == APropName)
            return int(i);
    }
    return -1;
}

int TKypDataObject::GetPropIndex(const QString &APropName) const
{
    const int index = FindPropIndex(APropName);
    if (index < 0)
        throw EPlainError(QStringLiteral("获取[%1]索引时出错:未找到此属性").arg(APropName));
    return index;
}

TspRef<TKypValue> TKypDataObject::GetValue(const QString &APropName) const
{
    const TKypPropValue *property = Get(APropName);
    if (!property)
        throw EKypSdkException(QStringLiteral("属性 %1 不存在").arg(APropName));
    return property->Value;
}

TspRef<TKypValue> TKypDataObject::FindValue(const QString &APropName) const
{
    const TKypPropValue *property = Get(APropName);
    return property ? property->Value : TspRef<TKypValue>();
}

template <class T>
TspRef<T> TKypDataObject::Append(const QString &AName, TspRef<T> AValue)
{
    FPropValueList.push_back({AName, AValue});
    return AValue;
}

TspRef<TKypRawValue> TKypDataObject::AddRawValue(const QString &APropName)
{
    return Append(APropName, spNew<TKypRawValue>());
}

TspRef<TKypRawValue> TKypDataObject::AddRawValue(const QString &APropName, const QString &AValue)
{
    return Append(APropName, spNew<TKypRawValue>(TKypRawValue::TValue(AValue)));
}

TspRef<TKypRawValue> TKypDataObject::AddRawValue(const QString &APropName, std::int64_t AValue)
{
    return Append(APropName, spNew<TKypRawValue>(TKypRawValue::TValue(AValue)));
}

TspRef<TKypRawValue> TKypDataObject::AddRawValue(const QString &APropName, bool AValue)
{
    return Append(APropName, spNew<TKypRawValue>(TKypRawValue::TValue(AValue)));
}

TspRef<TKypDataObjectList> TKypDataObject::AddObjectList(const QString &AObjName)
{
    return Append(AObjName, spNew<TKypDataObjectList>());
}

TspRef<TKypDataObject> TKypDataObject::AddObject(const QString &AObjName)
{
    return Append(AObjName, spNew<TKypDataObject>());
}

QString TKypDataObject::GetStringValue(const QString &APropName) const
{
    return GetRawValue(APropName)->GetAsString();
}

void TKypDataObject::NamesOf(TKypValueType AType, QStringList &ANameList) const
{
    for (const TKypPropValue &property : FPropValueList) {
        if (property.GetValueType() == AType)
            ANameList.append(property.Name);
    }
}

void TKypDataObject::GetRawValueNameList(QStringList &ANameList) const
{
    NamesOf(lvtRawValue, ANameList);
}

void TKypDataObject::GetDetailObjectNameList(QStringList &ANameList) const
{
    NamesOf(lvtObjectList, ANameList);
}

void TKypDataObject::GetObjectNameList(QStringList &ANameList) const
{
    NamesOf(lvtObject, ANameList);
}

TspRef<TKypRawValue> TKypDataObject::GetRawValue(const QString &APropName) const
{
    const int index = FindPropIndex(APropName);
    if (index < 0)
        throw EKypSdkException(QStringLiteral("属性 %1 不存在").arg(APropName));
    return GetRawValue(index);
}

TspRef<TKypRawValue> TKypDataObject::GetRawValue(int APropIndex) const
{
    const TKypPropValue &property = Get(APropIndex);
    if (property.GetValueType() != lvtRawValue)
        throw EPlainError(QStringLiteral("属性[%1]的值转换为常规数据对象时出错").arg(property.Name));
    return TspRef<TKypRawValue>(static_cast<TKypRawValue *>(property.Value.get()));
}

TspRef<TKypRawValue> TKypDataObject::FindRawValue(const QString &APropName) const
{
    const TKypPropValue *property = Get(APropName);
    if (!property || property->GetValueType() != lvtRawValue)
        return {};
    return TspRef<TKypRawValue>(static_cast<TKypRawValue *>(property->Value.get()));
}

TspRef<TKypDataObjectList> TKypDataObject::GetDetailObject(const QString &AObjName) const
{
    TspRef<TKypDataObjectList> list = FindDetailObject(AObjName);
    if (!list)
        throw EKypSdkException(QStringLiteral("明细表 %1 不存在").arg(AObjName));
    return list;
}

TspRef<TKypDataObjectList> TKypDataObject::FindDetailObject(const QString &AObjName) const
{
    const TKypPropValue *property = Get(AObjName);
    if (!property || property->GetValueType() != lvtObjectList)
        return {};
    return TspRef<TKypDataObjectList>(static_cast<TKypDataObjectList *>(property->Value.get()));
}

TspRef<TKypDataObject> TKypDataObject::FindObject(const QString &AObjName) const
{
    const TKypPropValue *property = Get(AObjName);
    if (!property || property->GetValueType() != lvtObject)
        return {};
    return TspRef<TKypDataObject>(static_cast<TKypDataObject *>(property->Value.get()));
}

void TKypDataObjectList::ReadFromJson(const plat::JsonPtr &AJson)
{
    Clear();
    if (!AJson)
        return;
    for (const plat::JsonPtr &element : AJson->Elements())
        Add()->ReadFromJson(element);
}

plat::JsonPtr TKypDataObjectList::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (const TspRef<TKypDataObject> &row : FRowList)
        json->Append(row->SaveToJson());
    return json;
}

TspRef<TKypDataObject> TKypDataObjectList::Get(int AIndex) const
{
    if (AIndex < 0 || AIndex >= GetCount())
        throw ERangeError();
    return FRowList[std::size_t(AIndex)];
}

TspRef<TKypDataObject> TKypDataObjectList::Add(int AIndex)
{
    TspRef<TKypDataObject> row = spNew<TKypDataObject>();
    if (AIndex < 0 || AIndex >= GetCount())
        FRowList.push_back(row);
    else
        FRowList.insert(FRowList.begin() + AIndex, row);
    return row;
}

bool TKypDataObjectList::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= GetCount())
        return false;
    FRowList.erase(FRowList.begin() + AIndex);
    return true;
}

bool TKypDataObjectList::Remove(const TspRef<TKypDataObject> &ADataRow)
{
    const auto found = std::find(FRowList.begin(), FRowList.end(), ADataRow);
    if (found == FRowList.end())
        return false;
    FRowList.erase(found);
    return true;
}
