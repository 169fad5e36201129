#include "GxValue.h"

#include "GxFloatText.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// A date ("2024-3-5", "2024/03/05") with an optional time ("13:30[:15]") as
// a day serial; false when the text is no date.
bool TextToDateTime(const QString &AText, double &ASerial)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})[-/](\\d{1,2})[-/](\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(AText);
    if (!match.hasMatch())
        return false;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    ASerial = double(QDate(1899, 12, 30).daysTo(date)) + time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

std::int32_t RoundToInteger(long double AValue)
{
    const long double rounded = std::nearbyint(AValue); // ties to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        RaiseGridFormulaError(3, GxFloatToStr(AValue));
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
        long double number = 0;
        double serial = 0;
        if (text.isEmpty())
            return 0;
        if (GxTextToFloat(text, number))
            return number;
        if (TextToDateTime(text, serial))
            return serial;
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
        return GxFloatToStr(std::get<long double>(FValue));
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
        double serial = 0;
        if (!TextToDateTime(text, serial))
            throw EGxError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        return serial;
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
