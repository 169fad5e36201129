/*
 * Wraps values of formulas and scripts in one tagged type that can be read as another type,
 * compared, cloned, looked up by path and written as JSON-like text. ConvertObj and the
 * constructors take a value in, and FType then says which member holds it. The As functions of the
 * base class switch on that type and convert, falling back to zero, false or empty where nothing
 * fits. Simple values and arrays are copied, but an object is only referred to. A component
 * therefore announces its removal through Notification, after which the wrapper reads as null.
 */
#include "JScriptObject.h"

#include "FormatSettings.h"
#include "GxFormulaObjectPropAccess.h"
#include "GxFormulaValue.h"
#include "JsonNode.h"
#include "OrviPropValueConvert.h"
#include "OrviScriptObject.h"

#include <algorithm>
#include <cmath>

namespace JScriptObjectImpl {

// Currencies are 64-bit integers in units of 1/10000, so 12050 stands for 1.205.
constexpr double CurrencyScale = 10000.0;

// Booleans count as numbers in comparisons, with true as 1 and false as 0.
bool IsNumber(TJScriptDataType AType)
{
    return AType == TJScriptDataType::stBoolean || AType == TJScriptDataType::stDouble
        || AType == TJScriptDataType::stCurrency || AType == TJScriptDataType::stInt;
}

// Rounds to the nearest integer with ties going to the even one, so 2.5 gives 2 and 3.5 gives 4.
// NaN, infinity and anything outside the 64-bit range give 0.
std::int64_t RoundHalfEven(long double AValue)
{
    const long double rounded = plat::RoundTo(AValue, 0, plat::TRounding::Bankers);
    // This is 2 to the power 63, which floating point holds exactly, unlike the largest 64-bit
    // integer. Hence the upper bound is excluded while its negative is still allowed.
    constexpr long double Limit = 9223372036854775808.0L;
    if (!std::isfinite(rounded) || rounded >= Limit || rounded < -Limit)
        return 0;
    return std::int64_t(rounded);
}

// A currency in units of 1/10000 as its shortest decimal text.
QString CurrencyText(std::int64_t AValue)
{
    // The sign is removed in unsigned arithmetic, because negating the smallest 64-bit integer as
    // a signed value would overflow.
    const std::uint64_t magnitude = AValue < 0 ? 0 - std::uint64_t(AValue) : std::uint64_t(AValue);
    QString text = QString::number(magnitude / 10000);
    if (const std::uint64_t fraction = magnitude % 10000) {
        // Padding to four digits keeps the leading zeros of the fraction: 500 gives 0500, then 05,
        // and so 0.05. The loop that trims zeros must end, since the fraction is not 0 here.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QChar(u'0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return AValue < 0 ? u'-' + text : text;
}

void WriteEscaped(QString &AOut, const QString &AText, TJScriptEscape AEscape)
{
    static const char16_t *const hex = u"0123456789abcdef";
    AOut += u'"';
    for (const QChar c : AText) {
        const char16_t unit = c.unicode();
        const char16_t *named = nullptr;
        switch (unit) {
        case u'"': named = u"\\\""; break;
        case u'\\': named = u"\\\\"; break;
        case u'/': named = u"\\/"; break;
        case u'\b': named = u"\\b"; break;
        case u'\t': named = u"\\t"; break;
        case u'\n': named = u"\\n"; break;
        case u'\f': named = u"\\f"; break;
        case u'\r': named = u"\\r"; break;
        default: break;
        }
        const bool plain = AEscape == TJScriptEscape::No ? unit != 0 : unit >= 32 && unit <= 127;
        // Quote, backslash and slash get their short escape in both modes. The short forms of
        // control characters such as \n are used only when escaping is on; otherwise the character
        // goes out raw.
        if (named && (AEscape == TJScriptEscape::Yes || unit == u'"' || unit == u'\\' || unit == u'/'))
            AOut += QString::fromUtf16(named);
        else if (plain)
            AOut += c;
        else
            AOut += QStringLiteral("\\u") + QChar(hex[unit >> 12]) + QChar(hex[(unit >> 8) & 15])
                + QChar(hex[(unit >> 4) & 15]) + QChar(hex[unit & 15]);
    }
    AOut += u'"';
}

void NewLine(QString &AOut, int ALevel)
{
    AOut += QStringLiteral("\r\n");
    AOut += QString(2 * ALevel, u' ');
}

// Declared ahead because Write and WriteArray call each other for nested arrays.
void Write(QString &AOut, const TJScriptCustomObject *AValue, TJScriptIndent AIndent, TJScriptEscape AEscape,
           int ALevel);

void WriteArray(QString &AOut, const TJScriptArray &AArray, TJScriptIndent AIndent, TJScriptEscape AEscape,
                int ALevel)
{
    AOut += u'[';
    for (std::size_t i = 0; i < AArray.size(); ++i) {
        if (i > 0)
            AOut += u',';
        // Elements are indented one level deeper than the brackets. An empty array stays "[]" on
        // one line, because the closing line break is also skipped for it.
        if (AIndent == TJScriptIndent::Yes)
            NewLine(AOut, ALevel + 1);
        Write(AOut, AArray[i].get(), AIndent, AEscape, ALevel + 1);
    }
    if (AIndent == TJScriptIndent::Yes && !AArray.empty())
        NewLine(AOut, ALevel);
    AOut += u']';
}

void Write(QString &AOut, const TJScriptCustomObject *AValue, TJScriptIndent AIndent, TJScriptEscape AEscape,
           int ALevel)
{
    // Array elements may be empty references; writing null for them keeps the other elements at
    // their positions.
    if (!AValue) {
        AOut += QStringLiteral("null");
        return;
    }
    switch (AValue->DataType()) {
    case TJScriptDataType::stNull:
        AOut += QStringLiteral("null");
        break;
    case TJScriptDataType::stBoolean:
        AOut += AValue->AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case TJScriptDataType::stDouble: {
        const double value = AValue->AsDouble();
        // JSON has no form for NaN or infinity, so both are written as null.
        AOut += std::isfinite(value) ? plat::FormatGeneralInvariant(value) : QStringLiteral("null");
        break;
    }
    case TJScriptDataType::stCurrency:
        AOut += CurrencyText(AValue->AsCurrency());
        break;
    case TJScriptDataType::stInt:
        AOut += QString::number(AValue->AsInteger());
        break;
    case TJScriptDataType::stObject:
        // An object is not expanded; this fixed text stands for it, without quotes.
        AOut += QStringLiteral("[object Object]");
        break;
    case TJScriptDataType::stArray:
        WriteArray(AOut, *AValue->AsArray(), AIndent, AEscape, ALevel);
        break;
    case TJScriptDataType::stString:
        WriteEscaped(AOut, AValue->AsString(), AEscape);
        break;
    }
}

TJScriptCompareResult CompareNumbers(double ALeft, double ARight)
{
    if (ALeft < ARight)
        return TJScriptCompareResult::cpLess;
    if (ALeft > ARight)
        return TJScriptCompareResult::cpGreat;
    // NaN is neither less, greater nor equal, so a comparison with it ends as cpError.
    return ALeft == ARight ? TJScriptCompareResult::cpEqu : TJScriptCompareResult::cpError;
}

TJScriptCompareResult CompareTexts(const QString &ALeft, const QString &ARight)
{
    const int order = ALeft.compare(ARight, Qt::CaseInsensitive);
    if (order < 0)
        return TJScriptCompareResult::cpLess;
    return order > 0 ? TJScriptCompareResult::cpGreat : TJScriptCompareResult::cpEqu;
}

// A plain JSON value as an adapter; containers are not compared, so they
// become none.
TJScriptRef FromJson(const plat::JsonPtr &ANode)
{
    if (!ANode)
        return {};
    switch (ANode->Kind()) {
    case plat::TJsonKind::Null:
        // A JSON null becomes a real adapter of type null, while a missing node or a container
        // becomes an empty reference. Compare answers cpError for each of them.
        return spNew<TJScriptObject>();
    case plat::TJsonKind::Boolean:
        return spNew<TJScriptObject>(ANode->AsBoolean());
    case plat::TJsonKind::Integer:
        return spNew<TJScriptObject>(ANode->AsInteger());
    case plat::TJsonKind::Double:
        return spNew<TJScriptObject>(ANode->AsDouble());
    case plat::TJsonKind::String:
        return spNew<TJScriptObject>(ANode->AsString());
    default:
        return {};
    }
}

} // namespace JScriptObjectImpl

// The base has no default property to offer, so the value is only cleared. TJScriptObject asks its
// object instead.
void TJScriptCustomObject::GetPropValue(TGxFormulaValue &AValue) const
{
    ClearFormulaValue(AValue);
}

// B, I, D, C and S look up the path with O and convert the result. An unknown path gives an empty
// reference, which they turn into false, 0 or an empty text.
bool TJScriptCustomObject::B(const QString &APath) const
{
    const TJScriptRef value = O(APath);
    return value && value->AsBoolean();
}

std::int64_t TJScriptCustomObject::I(const QString &APath) const
{
    const TJScriptRef value = O(APath);
    return value ? value->AsInteger() : 0;
}

double TJScriptCustomObject::D(const QString &APath) const
{
    const TJScriptRef value = O(APath);
    return value ? value->AsDouble() : 0.0;
}

std::int64_t TJScriptCustomObject::C(const QString &APath) const
{
    const TJScriptRef value = O(APath);
    return value ? value->AsCurrency() : 0;
}

QString TJScriptCustomObject::S(const QString &APath) const
{
    const TJScriptRef value = O(APath);
    return value ? value->AsString() : QString();
}

bool TJScriptCustomObject::AsBoolean() const
{
    switch (DataType()) {
    case TJScriptDataType::stNull:
        return false;
    case TJScriptDataType::stBoolean:
        return InnerBoolean();
    case TJScriptDataType::stDouble:
        return InnerDouble() != 0;
    case TJScriptDataType::stCurrency:
        return InnerCurrency() != 0;
    case TJScriptDataType::stInt:
        return InnerInteger() != 0;
    // An object is judged by its default property; the other conversions below do the same.
    case TJScriptDataType::stObject: {
        TGxFormulaValue value;
        GetPropValue(value);
        return TOrviPropValueConvert::ToBoolean(value);
    }
    case TJScriptDataType::stString:
        // Any text that is not empty is true, including "0" and "false".
        return !InnerString().isEmpty();
    default:
        // What remains is the array, which is true even when it has no elements.
        return true;
    }
}

double TJScriptCustomObject::AsDouble() const
{
    switch (DataType()) {
    case TJScriptDataType::stBoolean:
        return InnerBoolean() ? 1 : 0;
    case TJScriptDataType::stDouble:
        return InnerDouble();
    case TJScriptDataType::stCurrency:
        return double(InnerCurrency()) / JScriptObjectImpl::CurrencyScale;
    case TJScriptDataType::stInt:
        return double(InnerInteger());
    case TJScriptDataType::stObject: {
        TGxFormulaValue value;
        GetPropValue(value);
        return TOrviPropValueConvert::ToDouble(value);
    }
    case TJScriptDataType::stString:
        // Text that is no number counts as 0, as null and arrays do below.
        return ParseNumber(InnerString()).value_or(0.0);
    default:
        return 0;
    }
}

std::int64_t TJScriptCustomObject::AsInteger() const
{
    // Integers are returned directly, because a detour through double would lose digits above 2 to
    // the power 53.
    switch (DataType()) {
    case TJScriptDataType::stInt:
        return InnerInteger();
    case TJScriptDataType::stObject: {
        TGxFormulaValue value;
        GetPropValue(value);
        return TOrviPropValueConvert::ToInt(value);
    }
    default:
        // Other types go through double and are rounded with ties to even, so the text "2.5" gives
        // 2 and the currency 35000 gives 4.
        return JScriptObjectImpl::RoundHalfEven(AsDouble());
    }
}

std::int64_t TJScriptCustomObject::AsCurrency() const
{
    // A stored currency is returned as it is, so it does not pass through floating point.
    if (IsType(TJScriptDataType::stCurrency))
        return InnerCurrency();
    // The value is scaled before it is rounded: 1.205 becomes 12050 and the integer 3 becomes
    // 30000. A result beyond 64 bits becomes 0.
    return JScriptObjectImpl::RoundHalfEven((long double)AsDouble() * JScriptObjectImpl::CurrencyScale);
}

// A string comes back bare here, but inside an array it is quoted and escaped. Null gives the text
// "null", not an empty one.
QString TJScriptCustomObject::AsString() const
{
    if (IsType(TJScriptDataType::stString))
        return InnerString();
    return AsJSon(TJScriptIndent::No, TJScriptEscape::No);
}

QString TJScriptCustomObject::AsJSon(TJScriptIndent AIndent, TJScriptEscape AEscape) const
{
    QString text;
    JScriptObjectImpl::Write(text, this, AIndent, AEscape, 0);
    return text;
}

TJScriptCompareResult TJScriptCustomObject::Compare(const TJScriptCustomObject &AOther) const
{
    using namespace JScriptObjectImpl;
    const TJScriptDataType left = DataType();
    const TJScriptDataType right = AOther.DataType();
    const bool leftText = left == TJScriptDataType::stString;
    const bool rightText = right == TJScriptDataType::stString;
    // One string is enough to compare a pair as text, provided the other side is a string or a
    // number. So "10" against 9 is less, since "1" sorts before "9", while the numbers 10 and 9
    // compare as greater. Null, objects and arrays cannot be compared.
    if ((leftText && (rightText || IsNumber(right))) || (rightText && IsNumber(left)))
        return CompareTexts(AsString(), AOther.AsString());
    if (IsNumber(left) && IsNumber(right))
        return CompareNumbers(AsDouble(), AOther.AsDouble());
    return TJScriptCompareResult::cpError;
}

std::optional<double> TJScriptCustomObject::ParseNumber(const QString &AText)
{
    static const plat::FormatSettings decimalPoint;
    const std::optional<long double> number = plat::TryStrToFloat(AText, decimalPoint);
    // A long double can be wider than a double, so text such as 1e400 may parse and still not fit.
    // It is then refused instead of becoming infinity.
    if (!number || !std::isfinite(double(*number)))
        return std::nullopt;
    return double(*number);
}

// AJson is JSON text, so a string operand needs its own quotes: "abc" with them, 5 without.
TJScriptCompareResult TJScriptCustomObject::Compare(const QString &AJson) const
{
    const TJScriptRef other = JScriptObjectImpl::FromJson(plat::TJsonNode::Parse(AJson));
    return other ? Compare(*other) : TJScriptCompareResult::cpError;
}

TJScriptObject::TJScriptObject() = default;

TJScriptObject::TJScriptObject(TGxComObject *AObject)
{
    // An array is copied element by element, so later changes to the script array do not show
    // here. The array test comes first, so an object that is both is taken as an array.
    if (auto *column = dynamic_cast<TOrviScriptArray *>(AObject)) {
        FType = TJScriptDataType::stArray;
        // A negative count is raised to 0, as it would otherwise turn into a huge unsigned size.
        FArray.reserve(std::size_t(std::max(column->Count(), 0)));
        for (std::int32_t i = 0; i < column->Count(); ++i)
            FArray.push_back(ConvertObj(column->GetItemValue(i)));
    } else if (auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(AObject)) {
        FType = TJScriptDataType::stObject;
        FObject = access;
        FComObject = AObject;
        // Only a component can announce its end. For other objects FComponent is null and
        // Notification never clears the reference.
        FComponent = dynamic_cast<TOrviComponent *>(AObject);
        FreeNotification(FComponent);
    }
}

TJScriptObject::TJScriptObject(const TGxFormulaArrayItem *AAry, std::int32_t ACount) : FType(TJScriptDataType::stArray)
{
    for (std::int32_t i = 0; i < ACount; ++i)
        FArray.push_back(ConvertObj(AAry[i]));
}

TJScriptObject::TJScriptObject(TJScriptArray AArray) : FType(TJScriptDataType::stArray), FArray(std::move(AArray)) {}

TJScriptObject::TJScriptObject(bool AValue) : FType(TJScriptDataType::stBoolean)
{
    FO.c_boolean = AValue;
}

TJScriptObject::TJScriptObject(double AValue) : FType(TJScriptDataType::stDouble)
{
    FO.c_double = AValue;
}

TJScriptObject::TJScriptObject(std::int64_t AValue, TJScriptDataType AType)
    : FType(AType == TJScriptDataType::stCurrency ? AType : TJScriptDataType::stInt)
{
    if (FType == TJScriptDataType::stCurrency)
        FO.c_currency = AValue;
    else
        FO.c_int = AValue;
}

TJScriptObject::TJScriptObject(const QString &AValue) : FType(TJScriptDataType::stString), FOString(AValue) {}

TJScriptObject::~TJScriptObject() = default;

TJScriptRef TJScriptObject::ConvertObj(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    // Dates become plain numbers here, so the wrapper no longer knows that they were dates.
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return spNew<TJScriptObject>(double(AValue.VNumber));
    case fvString:
        return spNew<TJScriptObject>(AValue.VString);
    case fvBoolean:
        return spNew<TJScriptObject>(AValue.VBoolean);
    case fvArray:
        // With no array behind the value the count is forced to 0 as well, so the constructor
        // never reads through the null pointer.
        return ConvertArray(AValue.VArray ? AValue.VArray->data() : nullptr, AValue.VArray ? AValue.VArrayCount : 0);
    case fvObject:
        if (!AValue.VObject)
            return {};
        return spNew<TJScriptObject>(AValue.VObject);
    default:
        return {};
    }
}

TJScriptRef TJScriptObject::ConvertObj(const TGxFormulaArrayItem &AItem)
{
    switch (AItem.ValueType) {
    case fvNumber:
        return spNew<TJScriptObject>(double(AItem.VNumber));
    case fvString:
        return spNew<TJScriptObject>(AItem.VString);
    case fvBoolean:
        return spNew<TJScriptObject>(AItem.VBoolean);
    // Items of other kinds become empty references instead of being skipped, so the elements keep
    // their indexes.
    default:
        return {};
    }
}

TJScriptRef TJScriptObject::ConvertArray(TOrviScriptArray &AAry)
{
    return spNew<TJScriptObject>(&AAry);
}

TJScriptRef TJScriptObject::ConvertArray(const TGxFormulaArrayItem *AAry, std::int32_t ACount)
{
    return spNew<TJScriptObject>(AAry, ACount);
}

// The pointer leads into this wrapper and is valid only while it lives. Write dereferences it
// unchecked, relying on it being non-null for the array type.
const TJScriptArray *TJScriptObject::AsArray() const
{
    return FType == TJScriptDataType::stArray ? &FArray : nullptr;
}

// Arrays are cloned in depth, while a cloned object is a new wrapper around the same object with
// its own registration for the removal notice. A null value clones to an empty reference.
TJScriptRef TJScriptObject::Clone() const
{
    switch (FType) {
    case TJScriptDataType::stBoolean:
        return spNew<TJScriptObject>(FO.c_boolean);
    case TJScriptDataType::stDouble:
        return spNew<TJScriptObject>(FO.c_double);
    case TJScriptDataType::stCurrency:
        // The type has to be passed along, or the currency 12050, meaning 1.205, would come back
        // as the integer 12050.
        return spNew<TJScriptObject>(FO.c_currency, FType);
    case TJScriptDataType::stInt:
        return spNew<TJScriptObject>(FO.c_int, FType);
    case TJScriptDataType::stString:
        return spNew<TJScriptObject>(FOString);
    case TJScriptDataType::stObject:
        return spNew<TJScriptObject>(FComObject);
    case TJScriptDataType::stArray: {
        TJScriptArray elements;
        elements.reserve(FArray.size());
        for (const TJScriptRef &element : FArray)
            elements.push_back(element ? element->Clone() : TJScriptRef());
        return spNew<TJScriptObject>(std::move(elements));
    }
    default:
        return {};
    }
}

TJScriptRef TJScriptObject::O(const QString &APath) const
{
    // Only a wrapped object has paths; other values, and a wrapper whose object is gone, find
    // nothing.
    if (!FObject)
        return {};
    TGxFormulaValue value;
    FObject->GetPropValue(APath, value);
    return ConvertObj(value);
}

void TJScriptObject::GetPropValue(TGxFormulaValue &AValue) const
{
    if (FObject)
        FObject->GetDefaultPropValue(AValue);
    else
        ClearFormulaValue(AValue);
}

void TJScriptObject::DropObject()
{
    if (FType != TJScriptDataType::stObject)
        return;
    // Must run before Forget, which clears the FComponent needed to withdraw the registration.
    RemoveFreeNotification(FComponent);
    Forget();
}

// Resets the type together with the pointers, so later reads take the null branch and never reach
// the old object.
void TJScriptObject::Forget()
{
    FType = TJScriptDataType::stNull;
    FObject = nullptr;
    FComObject = nullptr;
    FComponent = nullptr;
}

void TJScriptObject::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    // Testing FComponent first keeps a wrapper without a component from matching a null
    // AComponent. Forget is enough here, as the component is already being removed.
    if (AOperation == TOperation::opRemove && FComponent && AComponent == FComponent)
        Forget();
}
