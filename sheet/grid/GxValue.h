#pragma once
// The typed value a grid cell holds: null, an extended number, a text, an
// integer or a Boolean, converted on request. Formulas, dependents and
// recalculation are the cell's business and are added with it; here a value
// answers the engine's questions: its kind, its conversions and its place
// (a bare value has none: every position is -1).

#include "GxFormulaObjectPropAccess.h"
#include "GxObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <variant>

enum TGxCellValueType : std::uint8_t { zvtNull, zvtNumber, zvtString, zvtFormula, zvtInteger, zvtBoolean };

class TGxValue : public TGxObject, public IGxFormulaObjectPropAccess
{
public:
    TGxValue();
    ~TGxValue() override;

    TGxCellValueType ValueType() const { return FValueType; }

    // Reading a text that is no number as a float or integer raises
    // EGridFormula code 3 with the text as message.
    virtual long double GetAsFloat() const;
    virtual std::int32_t GetAsInteger() const;
    virtual QString GetAsString() const;
    virtual bool GetAsBoolean() const;
    virtual double GetAsDateTime() const;
    virtual void SetAsFloat(long double AValue);
    virtual void SetAsInteger(std::int32_t AValue);
    virtual void SetAsString(const QString &AValue);
    virtual void SetAsBoolean(bool AValue);
    virtual void SetAsDateTime(double AValue);
    QString GetText() const { return GetAsString(); }
    void SetText(const QString &AValue) { SetAsString(AValue); }

    TGxFormulaValue AsFormulaValue() const;
    void GetFormulaValue(TGxFormulaValue &AValue) const { AValue = AsFormulaValue(); }
    // fvNull clears; numbers, dates and texts are stored; objects store their
    // default property value; anything else raises "无法识别的数据格式".
    void SetAsFormulaValue(const TGxFormulaValue &AValue);

    virtual void FreeValue();
    virtual void Clear();
    virtual void ValueChanged() {}
    virtual bool IsNumberValue() const;
    virtual bool IsFormula() const { return FValueType == zvtFormula; }
    virtual bool IsEmpty() const { return FValueType == zvtNull; }
    virtual void CheckLoad() const {}

    virtual std::int32_t GetCol() const { return -1; }
    virtual std::int32_t GetRow() const { return -1; }
    virtual std::int32_t GetClientCol() const { return -1; }
    virtual std::int32_t GetClientRow() const { return -1; }
    virtual std::int32_t GetSheetIndex() const { return -1; }
    virtual std::int32_t GetGlobalSheetIndex() const { return -1; }

    // A value answers no property and no method ("#NAME?").
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;

private:
    template <typename T> void Store(TGxCellValueType AType, T AValue);

    TGxCellValueType FValueType = zvtNull;
    std::variant<std::monostate, long double, QString, std::int32_t, bool> FValue;
};
