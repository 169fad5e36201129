#pragma once
// The open-API client's value model: a data object is an ordered list of
// named properties, each holding a raw (scalar) value, a nested data object
// or a list of data objects. Property names are compared exactly; of two
// properties with one name the first is found. Values are reference-counted
// and shared by whoever holds them.

#include "KypPersistent.h"

#include <spInterface.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <variant>
#include <vector>

enum TKypValueType : std::uint8_t { lvtRawValue, lvtObject, lvtObjectList };

class TKypValue : public TKypPersistent
{
public:
    virtual TKypValueType GetValueType() const = 0;
};

class TKypRawValue;
class TKypDataObject;
class TKypDataObjectList;

struct TKypPropValue
{
    QString Name;
    TspRef<TKypValue> Value;

    TKypValueType GetValueType() const { return Value->GetValueType(); }
};

// A scalar: null, boolean, 64-bit integer, double or string. Dates and times
// are kept as their texts. Getters on null give "", false, 0 or the zero
// date-time; otherwise they convert as the variants of the original did
// (true is -1 as a number, a string is parsed and EConvertError raised when it
// does not parse).
class TKypRawValue : public TKypValue
{
public:
    using TValue = std::variant<std::monostate, bool, std::int64_t, double, QString>;

    TKypRawValue() = default;
    explicit TKypRawValue(TValue AValue) : FValue(std::move(AValue)) { }
    // From a JSON scalar; an absent node is null. Raises EKypSdkException
    // "不支持类型 %s" for an object or an array.
    explicit TKypRawValue(const plat::JsonPtr &AJson);

    TKypValueType GetValueType() const override { return lvtRawValue; }
    // Scalars only; an object or array leaves the value as it is.
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    const TValue &GetValue() const { return FValue; }
    void SetValue(const TValue &AValue) { FValue = AValue; }
    void SetAsString(const QString &AValue) { FValue = AValue; }
    QString GetAsString() const;
    void SetAsBoolean(bool AValue) { FValue = AValue; }
    bool GetAsBoolean() const;
    void SetAsInteger(std::int32_t AValue) { FValue = std::int64_t(AValue); }
    std::int32_t GetAsInteger() const;
    void SetAsInt64(std::int64_t AValue) { FValue = AValue; }
    std::int64_t GetAsInt64() const;
    void SetAsFloat(double AValue) { FValue = AValue; }
    double GetAsFloat() const;
    // "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" and "HH:mm:ss" texts.
    void SetAsDateTime(double AValue);
    double GetAsDateTime() const;
    void SetAsDate(double AValue);
    double GetAsDate() const;
    void SetAsTime(double AValue);
    double GetAsTime() const;
    void SetNull() { FValue = std::monostate(); }
    bool IsNull() const { return std::holds_alternative<std::monostate>(FValue); }

private:
    TValue FValue;
};

class TKypDataObject : public TKypValue
{
public:
    TKypValueType GetValueType() const override { return lvtObject; }
    // Clears, then one property per member in text order: arrays become
    // object lists, objects data objects, anything else raw values.
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    void Clear() { FPropValueList.clear(); }
    int GetCount() const { return int(FPropValueList.size()); }
    // None when absent.
    const TKypPropValue *Get(const QString &APropName) const;
    // ERangeError outside the list.
    const TKypPropValue &Get(int AIndex) const;
    // -1 when absent or the name is empty.
    int FindPropIndex(const QString &APropName) const;
    // Raises "获取[%s]索引时出错:未找到此属性" when absent.
    int GetPropIndex(const QString &APropName) const;
    // Raises EKypSdkException "属性 %s 不存在" when absent.
    TspRef<TKypValue> GetValue(const QString &APropName) const;
    TspRef<TKypValue> FindValue(const QString &APropName) const;

    // Each appends a new property, even when the name exists.
    TspRef<TKypRawValue> AddRawValue(const QString &APropName);
    TspRef<TKypRawValue> AddRawValue(const QString &APropName, const QString &AValue);
    TspRef<TKypRawValue> AddRawValue(const QString &APropName, const char *AValue)
    {
        return AddRawValue(APropName, QString::fromUtf8(AValue));
    }
    TspRef<TKypRawValue> AddRawValue(const QString &APropName, std::int64_t AValue);
    TspRef<TKypRawValue> AddRawValue(const QString &APropName, int AValue)
    {
        return AddRawValue(APropName, std::int64_t(AValue));
    }
    TspRef<TKypRawValue> AddRawValue(const QString &APropName, bool AValue);
    TspRef<TKypDataObjectList> AddObjectList(const QString &AObjName);
    TspRef<TKypDataObject> AddObject(const QString &AObjName);

    // The raw value read as a string.
    QString GetStringValue(const QString &APropName) const;
    void GetRawValueNameList(QStringList &ANameList) const;
    void GetDetailObjectNameList(QStringList &ANameList) const;
    void GetObjectNameList(QStringList &ANameList) const;
    // "属性 %s 不存在" when absent; "属性[%s]的值转换为常规数据对象时出错"
    // when the property holds no raw value.
    TspRef<TKypRawValue> GetRawValue(const QString &APropName) const;
    TspRef<TKypRawValue> GetRawValue(int APropIndex) const;
    // None when absent or not a raw value.
    TspRef<TKypRawValue> FindRawValue(const QString &APropName) const;
    // "明细表 %s 不存在" when there is no object list of that name.
    TspRef<TKypDataObjectList> GetDetailObject(const QString &AObjName) const;
    TspRef<TKypDataObjectList> FindDetailObject(const QString &AObjName) const;
    TspRef<TKypDataObject> FindObject(const QString &AObjName) const;

private:
    template <class T>
    TspRef<T> Append(const QString &AName, TspRef<T> AValue);
    void NamesOf(TKypValueType AType, QStringList &ANameList) const;

    std::vector<TKypPropValue> FPropValueList;
};

class TKypDataObjectList : public TKypValue
{
public:
    TKypValueType GetValueType() const override { return lvtObjectList; }
    // Clears, then one row per array element.
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    // ERangeError outside the list.
    TspRef<TKypDataObject> Get(int AIndex) const;
    // A new empty row at AIndex, or at the end when AIndex is negative or
    // past the last row.
    TspRef<TKypDataObject> Add(int AIndex = -1);
    bool Delete(int AIndex);
    // Removes the first row that is this very object.
    bool Remove(const TspRef<TKypDataObject> &ADataRow);
    int GetCount() const { return int(FRowList.size()); }
    void Clear() { FRowList.clear(); }

private:
    std::vector<TspRef<TKypDataObject>> FRowList;
};
