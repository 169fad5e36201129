#pragma once
// The null value and the scalar values of the typed data model (integer,
// float, currency, boolean, string, timestamp, date-time) with their
// conversions and JSON texts. Floats are written and read with "." whatever
// the locale, so their texts are always valid JSON numbers.

#include "DataSupport.h"
#include "spInterfacedObject.h"

#include <optional>

// The full rule gives pure ASCII for any reader; the minimal rule escapes
// only what JSON requires.
enum class TspJsonEscape { Full, Minimal };

// The text that AValue's WriteJson (Full) or WriteMinimalJson (Minimal) builds.
QString spJsonText(IBuildJsonSupport &AValue, TspJsonEscape AEscape);

// AValue's conversion, or ADefault for none; how containers read members.
template <class T>
T spConvert(IDataSupport *AValue, T (IDataSupport::*AConversion)(), T ADefault)
{
    return AValue ? (AValue->*AConversion)() : ADefault;
}

// What a value gives for every conversion it has no rule for: 0, empty,
// false, 1970-01-01 and none. The base of the null value, the containers and
// the stream values.
class TspDataDefaults : public virtual IDataSupport
{
public:
    std::int64_t AsInt() override { return 0; }
    double AsFloat() override { return 0; }
    QString AsString() override { return QString(); }
    bool AsBoolean() override { return false; }
    TspCurrency AsCurrency() override { return 0; }
    double AsDateTime() override;
    TspRef<IDataArray> AsArray() override;
    TspRef<IDataSet> AsDataSet() override;
    TspRef<IDataStream> AsStream() override;
    TspRef<IDataObject> AsObject() override;
    bool IsType(TspDataType AType) const final { return AType == GetDataType(); }
};

// The null value; it holds nothing, so its Clone is itself.
class TspCustomDataObject : public TspInterfacedObject, public TspDataDefaults
{
public:
    TspCustomDataObject() = default;

    TspDataType GetDataType() const override { return dtNull; }
    TspDataRef Clone() override { return this; }
    QString AsJSON() override { return QStringLiteral("null"); }
    bool IsEqual(IDataSupport *AData) override { return !AData || AData->IsType(dtNull); }

    // The whole text as a signed 64-bit integer (decimal, or hexadecimal
    // after "$" or "0x"); 0 otherwise.
    static std::int64_t Str2Int(const QString &AStr);
    // The text as a float with "." as the decimal point, or none.
    static std::optional<double> Str2Float(const QString &AStr);
    // The general float text: at most 15 significant digits, "." as the
    // decimal point, scientific beyond 15 integer digits or below 0.00001.
    static QString FloatText(long double AValue);
    // The integer nearest to AValue, ties to even; 0 when out of range.
    static std::int64_t RoundToInt(double AValue);
};

class TspDataObjectInt : public TspCustomDataObject, public IDataInt
{
public:
    explicit TspDataObjectInt(std::int64_t AValue) : FValue(AValue) {}

    std::int64_t Value() const { return FValue; }
    void SetValue(std::int64_t AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtInteger; }
    TspDataRef Clone() override;
    QString AsJSON() override { return AsString(); }
    std::int64_t AsInt() override { return FValue; }
    double AsFloat() override { return double(FValue); }
    QString AsString() override { return QString::number(FValue); }
    bool AsBoolean() override { return FValue != 0; }
    // 0 when the amount does not fit.
    TspCurrency AsCurrency() override;
    // The integer is Unix milliseconds.
    double AsDateTime() override;
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsInt() == FValue; }

private:
    std::int64_t FValue;
};

class TspDataObjectFloat : public TspCustomDataObject, public IDataFloat
{
public:
    explicit TspDataObjectFloat(double AValue) : FValue(AValue) {}

    double Value() const { return FValue; }
    void SetValue(double AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtFloat; }
    TspDataRef Clone() override;
    // NaN and infinities have no JSON number: they are written as null.
    QString AsJSON() override;
    std::int64_t AsInt() override { return RoundToInt(FValue); }
    double AsFloat() override { return FValue; }
    QString AsString() override { return FloatText(FValue); }
    bool AsBoolean() override { return FValue != 0; }
    TspCurrency AsCurrency() override { return RoundToInt(FValue * CurrencyScale); }
    double AsDateTime() override { return FValue; }
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsFloat() == FValue; }

private:
    double FValue;
};

class TspDataObjectCurrency : public TspCustomDataObject, public IDataCurrency
{
public:
    explicit TspDataObjectCurrency(TspCurrency AValue) : FValue(AValue) {}

    TspCurrency Value() const { return FValue; }
    void SetValue(TspCurrency AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtCurrency; }
    TspDataRef Clone() override;
    QString AsJSON() override { return AsString(); }
    std::int64_t AsInt() override { return RoundToInt(AsFloat()); }
    double AsFloat() override { return double(FValue) / CurrencyScale; }
    QString AsString() override { return FloatText((long double)FValue / CurrencyScale); }
    bool AsBoolean() override { return FValue != 0; }
    TspCurrency AsCurrency() override { return FValue; }
    double AsDateTime() override { return AsFloat(); }
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsCurrency() == FValue; }

private:
    TspCurrency FValue;
};

class TspDataObjectBool : public TspCustomDataObject, public IDataBool
{
public:
    explicit TspDataObjectBool(bool AValue) : FValue(AValue) {}

    bool Value() const { return FValue; }
    void SetValue(bool AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtBoolean; }
    TspDataRef Clone() override;
    QString AsJSON() override { return AsString(); }
    std::int64_t AsInt() override { return FValue ? 1 : 0; }
    double AsFloat() override { return FValue ? 1 : 0; }
    QString AsString() override { return FValue ? QStringLiteral("true") : QStringLiteral("false"); }
    bool AsBoolean() override { return FValue; }
    TspCurrency AsCurrency() override { return FValue ? CurrencyScale : 0; }
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsBoolean() == FValue; }

private:
    bool FValue;
};

// A local floating date-time written with milliseconds; read as an integer
// it gives time-stamp milliseconds.
class TspDataObjectTimestamp : public TspCustomDataObject, public IDataDateTime
{
public:
    explicit TspDataObjectTimestamp(double AValue) : FValue(AValue) {}

    double Value() const { return FValue; }
    void SetValue(double AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtTimestamp; }
    TspDataRef Clone() override;
    QString AsJSON() override;
    std::int64_t AsInt() override;
    double AsFloat() override { return double(AsInt()); }
    // "YYYY-MM-DD hh:nn:ss.zzz"
    QString AsString() override;
    double AsDateTime() override { return FValue; }
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsDateTime() == FValue; }

protected:
    double FValue;
};

// A local floating date-time written to the second; read as an integer it
// gives Unix milliseconds.
class TspDataObjectDateTime : public TspDataObjectTimestamp
{
public:
    using TspDataObjectTimestamp::TspDataObjectTimestamp;

    TspDataType GetDataType() const override { return dtDateTime; }
    TspDataRef Clone() override;
    std::int64_t AsInt() override;
    // "YYYY-MM-DD hh:nn:ss"
    QString AsString() override;
};

class TspDataObjectStr : public TspCustomDataObject, public IDataString, public IBuildJsonSupport
{
public:
    explicit TspDataObjectStr(QString AValue) : FValue(std::move(AValue)) {}

    const QString &Value() const { return FValue; }
    void SetValue(const QString &AValue) override { FValue = AValue; }

    TspDataType GetDataType() const override { return dtString; }
    TspDataRef Clone() override;
    QString AsJSON() override;
    std::int64_t AsInt() override { return Str2Int(FValue); }
    double AsFloat() override { return Str2Float(FValue).value_or(0); }
    QString AsString() override { return FValue; }
    // "true" in any case, or a number other than 0.
    bool AsBoolean() override;
    TspCurrency AsCurrency() override { return RoundToInt(AsFloat() * CurrencyScale); }
    double AsDateTime() override;
    bool IsEqual(IDataSupport *AData) override { return AData && AData->AsString() == FValue; }

    void WriteJson(TspStringBuilder &ABuilder) override;
    void WriteMinimalJson(TspStringBuilder &ABuilder) override;

private:
    QString FValue;
};
