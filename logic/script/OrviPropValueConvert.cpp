/*
 * Reads a formula value as a text, number, boolean, date serial or QVariant, and turns a QVariant
 * back into a formula value. The readers for doubles, booleans and dates test for text first,
 * since texts take a parser of their own while other kinds go to the engine's conversion. The
 * class keeps no state, so the calls are independent of each other.
 */
#include "OrviPropValueConvert.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxGridCalcExpress.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviTextUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

#include <cmath>

namespace OrviPropValueConvertImpl {

// Variant type codes of values that have no formula value.
constexpr int VarUnknown = 0x000D;
// These codes serve only the error message of ToPropValue, where they appear in decimal: 0x2011 is
// shown as 8209.
constexpr int VarUInt64 = 0x0015;
constexpr int VarArrayOfOleStr = 0x2008;
constexpr int VarArrayOfVariant = 0x200C;
constexpr int VarArrayOfByte = 0x2011;

// 2.5 gives 2 and 3.5 gives 4. NaN and the infinities raise EIntOverflow just as a number out of
// range does.
std::int64_t RoundToInt64(long double AValue)
{
    const long double rounded = plat::RoundTo(AValue, 0, plat::TRounding::Bankers);
    // 2^63 itself is out of range; every long double below it converts.
    constexpr long double Limit = 9223372036854775808.0L;
    // The lower test is strict because -2^63 is itself a valid 64-bit value.
    if (!std::isfinite(rounded) || rounded >= Limit || rounded < -Limit)
        throw EIntOverflow();
    return std::int64_t(rounded);
}

// Counts days from 30 December 1899, which is day 0: 1 January 1900 gives 2, and earlier dates are
// negative.
double DayOf(const QDate &ADate)
{
    return double(QDate(1899, 12, 30).daysTo(ADate));
}

// Adds the time as a fraction of the 86400000 milliseconds in a day: noon on 1 January 1900 gives
// 2.5.
double SerialOf(const QDateTime &AValue)
{
    return DayOf(AValue.date()) + AValue.time().msecsSinceStartOfDay() / 86400000.0;
}

int UnsupportedCode(int ATypeId)
{
    switch (ATypeId) {
    case QMetaType::QVariantList:
        return VarArrayOfVariant;
    case QMetaType::QStringList:
        return VarArrayOfOleStr;
    case QMetaType::QByteArray:
        return VarArrayOfByte;
    case QMetaType::ULongLong:
        return VarUInt64;
    default:
        return VarUnknown;
    }
}

} // namespace OrviPropValueConvertImpl

QString TOrviPropValueConvert::ToStr(const TGxFormulaValue &AValue)
{
    return TGxGridCalcExpress::ConvertToString(AValue, true);
}

std::int64_t TOrviPropValueConvert::ToInt(const TGxFormulaValue &AValue)
{
    return OrviPropValueConvertImpl::RoundToInt64(TGxGridCalcExpress::ConvertToFloat(AValue));
}

double TOrviPropValueConvert::ToDouble(const TGxFormulaValue &AValue)
{
    if (AValue.ValueType != fvString)
        return double(TGxGridCalcExpress::ConvertToFloat(AValue));
    // Parsed without the engine, so that a text that is no number raises with the text in the
    // message.
    const auto number = plat::TryStrToFloat(AValue.VString);
    if (!number)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AValue.VString));
    return double(*number);
}

bool TOrviPropValueConvert::ToBoolean(const TGxFormulaValue &AValue)
{
    if (AValue.ValueType == fvString)
        return TextToBoolDef(AValue.VString, false);
    return TGxGridCalcExpress::ConvertToBoolean(AValue);
}

double TOrviPropValueConvert::ToDate(const TGxFormulaValue &AValue)
{
    if (AValue.ValueType == fvString)
        return TOrviFormatDateTime::StrToDate(AValue.VString);
    // A value that is no text is taken to be a serial number already and is not parsed; ToDateTime
    // and ToTime do the same.
    return double(TGxGridCalcExpress::ConvertToFloat(AValue));
}

double TOrviPropValueConvert::ToDateTime(const TGxFormulaValue &AValue)
{
    if (AValue.ValueType == fvString)
        return TOrviFormatDateTime::StrToDateTime(AValue.VString);
    return double(TGxGridCalcExpress::ConvertToFloat(AValue));
}

double TOrviPropValueConvert::ToTime(const TGxFormulaValue &AValue)
{
    if (AValue.ValueType == fvString)
        return TOrviFormatDateTime::StrToTime(AValue.VString);
    return double(TGxGridCalcExpress::ConvertToFloat(AValue));
}

QVariant TOrviPropValueConvert::ToVariant(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        // A variant holding nullptr, which ToPropValue reads as null again, so null survives the
        // way there and back.
        return QVariant::fromValue(nullptr);
    case fvNumber:
    case fvDate:
    case fvDateTime:
        // Dates leave as bare serial numbers; the variant does not tell them from plain numbers.
        return double(AValue.VNumber);
    case fvString:
        return AValue.VString;
    case fvBoolean:
        return AValue.VBoolean;
    default:
        // Kinds without a variant form, such as errors and objects, give an empty text and do not
        // raise.
        return QString();
    }
}

TGxFormulaValue TOrviPropValueConvert::ToPropValue(const QVariant &AValue)
{
    using namespace OrviPropValueConvertImpl;
    const int type = AValue.typeId();
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
        return NumberValue(fvNumber, AValue.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // Unsigned 32-bit values take the 64-bit path because those above 2147483647 do not fit an
        // int.
        return NumberValue(fvNumber, AValue.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return NumberValue(fvNumber, RoundToInt64(AValue.toDouble()));
    case QMetaType::QDate:
        return NumberValue(fvDate, DayOf(AValue.toDate()));
    case QMetaType::QDateTime:
        return NumberValue(fvDate, SerialOf(AValue.toDateTime()));
    case QMetaType::QString:
        return TextValue(AValue.toString());
    case QMetaType::Bool:
        return BooleanValue(AValue.toBool());
    default:
        RaiseOrviErrorFmt(QStringLiteral("不支持的数据类型: %1"), UnsupportedCode(type));
    }
}
