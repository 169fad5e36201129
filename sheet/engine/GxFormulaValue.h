#pragma once
// The typed value every formula computes, the numbered error values and the
// engine's two exceptions.

#include "GxError.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>

class TGxComObject;

enum TGxFormulaValueType : std::uint8_t {
    fvNull,
    fvNumber,
    fvString,
    fvBoolean,
    fvRef,
    fvArea,
    fvArray,
    fvError,
    fvObject,
    fvDate,
    fvDateTime,
};

using TGxFormulaArrayItemType = TGxFormulaValueType; // fvNumber..fvBoolean

struct TGxFormulaArrayItem
{
    TGxFormulaArrayItemType ValueType = fvNull;
    TGxFormulaArrayItemType Typ = fvNull;
    long double VNumber = 0;
    QString VString;
    bool VBoolean = false;
};

using TGxFormulaArrayValue = std::array<TGxFormulaArrayItem, 1001>;

// Only the fields that ValueType selects are meaningful. VString is kept
// apart: it carries an error's message and survives ClearFormulaValue.
struct TGxFormulaValue
{
    // Written out so that each member is set on its own: an implicit one
    // lets the compiler clear the whole value with a slow block store first,
    // and a recalculation makes several values per formula.
    TGxFormulaValue() noexcept {}

    // The small fields share the padding before the aligned number: a
    // formula's code holds its value, so a smaller value is less memory to
    // bring in for each formula of a recalculation.
    TGxFormulaValueType ValueType = fvNull;
    bool VBoolean = false;
    std::uint16_t VErrorCode = 0;
    std::int32_t VSheet = -1;
    QString VString;
    long double VNumber = 0;
    std::int32_t VCol = 0;
    std::int32_t VRow = 0;
    std::int32_t VLeft = 0;
    std::int32_t VTop = 0;
    std::int32_t VRight = 0;
    std::int32_t VBottom = 0;
    std::shared_ptr<TGxFormulaArrayValue> VArray;
    std::int32_t VArrayCount = 0;
    TGxComObject *VObject = nullptr; // not owned
};

// The setters and whole-value makers are inline: the evaluator calls them
// several times for every formula of a recalculation.
inline void ClearFormulaValue(TGxFormulaValue &AValue)
{
    AValue.VArray.reset();
    AValue.VArrayCount = 0;
    AValue.ValueType = fvNull;
}

inline void SetFormulaNumber(TGxFormulaValue &AValue, long double ANumber)
{
    AValue.ValueType = fvNumber;
    AValue.VNumber = ANumber;
}

inline void SetFormulaInteger(TGxFormulaValue &AValue, std::int32_t AInteger)
{
    SetFormulaNumber(AValue, AInteger);
}

inline void SetFormulaDate(TGxFormulaValue &AValue, long double ASerial)
{
    AValue.ValueType = fvDate;
    AValue.VNumber = ASerial;
}

inline void SetFormulaDateTime(TGxFormulaValue &AValue, long double ASerial)
{
    AValue.ValueType = fvDateTime;
    AValue.VNumber = ASerial;
}

inline void SetFormulaString(TGxFormulaValue &AValue, const QString &AText)
{
    AValue.ValueType = fvString;
    AValue.VString = AText;
}

inline void SetFormulaBoolean(TGxFormulaValue &AValue, bool ABoolean)
{
    AValue.ValueType = fvBoolean;
    AValue.VBoolean = ABoolean;
}

inline void SetFormulaError(TGxFormulaValue &AValue, std::uint16_t ACode)
{
    AValue.ValueType = fvError;
    AValue.VErrorCode = ACode;
}

inline bool IsNumericValueType(TGxFormulaValueType AType)
{
    return AType == fvNumber || AType == fvDate || AType == fvDateTime;
}

// Whole values, for code that returns them.
inline TGxFormulaValue ErrorValue(std::uint16_t ACode)
{
    TGxFormulaValue value;
    SetFormulaError(value, ACode);
    return value;
}

// AKind: a number, date or date-time kind.
inline TGxFormulaValue NumberValue(TGxFormulaValueType AKind, long double ANumber)
{
    TGxFormulaValue value;
    value.ValueType = AKind;
    value.VNumber = ANumber;
    return value;
}

inline TGxFormulaValue TextValue(const QString &AText)
{
    TGxFormulaValue value;
    SetFormulaString(value, AText);
    return value;
}

inline TGxFormulaValue BooleanValue(bool ABoolean)
{
    TGxFormulaValue value;
    SetFormulaBoolean(value, ABoolean);
    return value;
}

// Error codes 0..8 have texts ("#N/A" for 7); any other code gives "#" and
// the decimal code.
constexpr std::uint16_t GxErrorCodeCount = 9;
QString GxErrorCodeStr(std::uint16_t ACode);

// A formula error carrying one of the error codes.
class EGridFormula : public EGxError
{
public:
    EGridFormula(std::uint16_t AErrorCode, const QString &AErrorMsg);

    std::uint16_t ErrorCode() const { return FErrorCode; }
    const QString &ErrorMsg() const { return FErrorMsg; }

private:
    std::uint16_t FErrorCode;
    QString FErrorMsg;
};

[[noreturn]] void RaiseGridFormulaError(std::uint16_t ACode, const QString &AMsg);

class EFormulaCycleRef : public EGxError
{
public:
    EFormulaCycleRef(std::int32_t ACol, std::int32_t ARow);
};
