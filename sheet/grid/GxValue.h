#pragma once
// The typed value a grid cell holds: null, an extended number, a text, an
// integer or a Boolean, converted on request, with the values whose formulas
// depend on it and a keyed list of text notes. Formulas and recalculation
// come with the cell; here a value answers the engine's questions: its kind,
// its conversions and its place (a bare value has none: every position is -1).

#include "GxFormulaObjectPropAccess.h"
#include "GxObject.h"
#include "GxValueNotifyList.h"

#include <QtCore/QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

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

    virtual TGxFormulaValue AsFormulaValue() const;
    void GetFormulaValue(TGxFormulaValue &AValue) const { AValue = AsFormulaValue(); }
    // fvNull clears; numbers, dates and texts are stored; objects store their
    // default property value; anything else raises "无法识别的数据格式".
    void SetAsFormulaValue(const TGxFormulaValue &AValue);

    void IncValue(std::int32_t AAmount) { SetAsInteger(GetAsInteger() + AAmount); }
    void IncValue(long double AAmount) { SetAsFloat(GetAsFloat() + AAmount); }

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

    // Dependents: the values whose formulas reference this one. Adding
    // returns the value's index, the existing one when it is already there.
    std::int32_t AddValueNotify(TGxValue *AValue) { return FValueNotifies.Add(AValue); }
    void RemoveValueNotify(TGxValue *AValue) { FValueNotifies.Remove(AValue); }
    const std::vector<TGxValue *> &ValueNotifies() const { return FValueNotifies.Items(); }

    // Notes by name, compared ignoring case ("@Tag", "@Hint", "@Postil").
    QString GetNoteValue(const QString &AName) const;
    // An empty text removes the note.
    void SetNoteValue(const QString &AName, const QString &AValue);
    void ClearNotes() { FNotes.clear(); }

    // A value answers no property and no method ("#NAME?").
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;

private:
    template <typename T> void Store(TGxCellValueType AType, T AValue);

    TGxCellValueType FValueType = zvtNull;
    std::variant<std::monostate, long double, QString, std::int32_t, bool> FValue;
    TGxValueNotifyList FValueNotifies;
    std::vector<std::pair<QString, QString>> FNotes; // name and text, newest first
};
