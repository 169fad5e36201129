#include "GxValue.h"

#include "FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int32_t RoundToInteger(long double AValue)
{
    const long double rounded = std::nearbyint(AValue); // ties to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        RaiseGridFormulaError(3, plat::FormatGeneral(AValue));
    return std::int32_t(rounded);
}

} // namespace

TGxValue::TGxValue() = default;

TGxValue::~TGxValue() = default;

template <typename T> void TGxValue::Store(TGxCellValueType AType, T AValue)
{
    if (FValueType != AType)
        FreeValue();
    FValueType = AType;
    FValue = std::move(AValue);
    ValueChanged();
}

long double TGxValue::GetAsFloat() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return std::get<long double>(FValue);
    case zvtInteger:
        return std::get<std::int32_t>(FValue);
    case zvtBoolean:
        return std::get<bool>(FValue) ? 1 : 0;
    case zvtString: {
        const QString &text = std::get<QString>(FValue);
        if (text.isEmpty())
            return 0;
        if (const auto number = plat::TryStrToFloat(text))
            return *number;
        if (const auto serial = plat::TryStrToDateTime(text))
            return *serial;
        RaiseGridFormulaError(3, text);
    }
    default:
        return 0;
    }
}

std::int32_t TGxValue::GetAsInteger() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return RoundToInteger(std::get<long double>(FValue));
    case zvtInteger:
        return std::get<std::int32_t>(FValue);
    case zvtBoolean:
        return std::get<bool>(FValue) ? 1 : 0;
    case zvtString: {
        const QString &text = std::get<QString>(FValue);
        bool ok = false;
        const std::int32_t number = text.trimmed().toInt(&ok);
        if (text.isEmpty())
            return 0;
        if (!ok)
            RaiseGridFormulaError(3, text);
        return number;
    }
    default:
        return 0;
    }
}

QString TGxValue::GetAsString() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return plat::FormatGeneral(std::get<long double>(FValue));
    case zvtInteger:
        return QString::number(std::get<std::int32_t>(FValue));
    case zvtBoolean:
        return std::get<bool>(FValue) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case zvtString:
        return std::get<QString>(FValue);
    default:
        return {};
    }
}

bool TGxValue::GetAsBoolean() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return std::get<long double>(FValue) != 0;
    case zvtInteger:
        return std::get<std::int32_t>(FValue) != 0;
    case zvtBoolean:
        return std::get<bool>(FValue);
    case zvtString:
        return std::get<QString>(FValue).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

double TGxValue::GetAsDateTime() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return double(std::get<long double>(FValue));
    case zvtInteger:
        return std::get<std::int32_t>(FValue);
    case zvtString: {
        const QString &text = std::get<QString>(FValue);
        const auto serial = plat::TryStrToDateTime(text);
        if (!serial)
            throw EGxError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        return *serial;
    }
    default:
        return 0;
    }
}

void TGxValue::SetAsFloat(long double AValue)
{
    Store(zvtNumber, AValue);
}

void TGxValue::SetAsInteger(std::int32_t AValue)
{
    Store(zvtInteger, AValue);
}

void TGxValue::SetAsBoolean(bool AValue)
{
    Store(zvtBoolean, AValue);
}

void TGxValue::SetAsString(const QString &AValue)
{
    if (AValue.isEmpty()) {
        FreeValue();
        ValueChanged();
        return;
    }
    Store(zvtString, AValue);
}

void TGxValue::SetAsDateTime(double AValue)
{
    SetAsFloat(AValue);
}

TGxFormulaValue TGxValue::AsFormulaValue() const
{
    CheckLoad();
    TGxFormulaValue value;
    switch (FValueType) {
    case zvtNull:
        break;
    case zvtNumber:
    case zvtInteger:
        SetFormulaNumber(value, GetAsFloat());
        break;
    case zvtString:
        SetFormulaString(value, std::get<QString>(FValue));
        break;
    case zvtBoolean:
        SetFormulaBoolean(value, std::get<bool>(FValue));
        break;
    default:
        SetFormulaError(value, 3);
        break;
    }
    return value;
}

void TGxValue::SetAsFormulaValue(const TGxFormulaValue &AValue)
{
    // Objects may hand out other objects as their default value; a chain
    // this long is a cycle.
    constexpr int MaxObjectDepth = 64;
    TGxFormulaValue value = AValue;
    for (int depth = 0; value.ValueType == fvObject && depth < MaxObjectDepth; ++depth) {
        auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(value.VObject);
        if (!access)
            break;
        TGxFormulaValue inner;
        access->GetDefaultPropValue(inner);
        value = inner;
    }
    switch (value.ValueType) {
    case fvNull:
        return Clear();
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return SetAsFloat(value.VNumber);
    case fvString:
        return SetAsString(value.VString);
    default:
        throw EGxError(QStringLiteral("无法识别的数据格式"));
    }
}

void TGxValue::FreeValue()
{
    FValue = std::monostate{};
    FValueType = zvtNull;
}

void TGxValue::Clear()
{
    const bool wasEmpty = IsEmpty();
    FreeValue();
    if (!wasEmpty)
        ValueChanged();
}

bool TGxValue::IsNumberValue() const
{
    return FValueType == zvtNumber || FValueType == zvtInteger;
}

QString TGxValue::GetNoteValue(const QString &AName) const
{
    for (const auto &[name, text] : FNotes) {
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return text;
    }
    return {};
}

void TGxValue::SetNoteValue(const QString &AName, const QString &AValue)
{
    const auto found = std::find_if(FNotes.begin(), FNotes.end(), [&AName](const auto &ANote) {
        return ANote.first.compare(AName, Qt::CaseInsensitive) == 0;
    });
    if (found != FNotes.end() && AValue.isEmpty())
        FNotes.erase(found);
    else if (found != FNotes.end())
        found->second = AValue;
    else if (!AValue.isEmpty())
        FNotes.insert(FNotes.begin(), {AName, AValue});
}

void TGxValue::GetPropValue(const QString &, TGxFormulaValue &)
{
}

void TGxValue::GetDefaultPropValue(TGxFormulaValue &)
{
}

void TGxValue::Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &AResult)
{
    SetFormulaError(AResult, 5);
}
