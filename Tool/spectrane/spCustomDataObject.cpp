#include "spCustomDataObject.h"

#include "spDateTime.h"
#include "spString.h"
#include "spStringBuilder.h"

#include <FormatSettings.h>

#include <cmath>

namespace {

QString DateTimeText(double AValue, bool AWithMilliseconds)
{
    const std::int64_t msecs = TspDateTime::DateTimeToMilliseconds(AValue);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    TspDateTime::DecodeDate(msecs, year, month, day);
    TspDateTime::DecodeTime(msecs % TspDateTime::MSecsPerDay, hour, minute, second, msec);
    const QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return AWithMilliseconds ? text + QString::asprintf(".%03d", msec) : text;
}

// The settings for texts that other programs read: "." whatever the locale.
const plat::FormatSettings &InvariantSettings()
{
    static const plat::FormatSettings settings = [] {
        plat::FormatSettings fs = plat::FormatSettings::ChineseChina();
        fs.DecimalSeparator = u'.';
        return fs;
    }();
    return settings;
}

} // namespace

QString spJsonText(IBuildJsonSupport &AValue, TspJsonEscape AEscape)
{
    TspStringBuilder builder;
    if (AEscape == TspJsonEscape::Full)
        AValue.WriteJson(builder);
    else
        AValue.WriteMinimalJson(builder);
    return builder.GetString();
}

double TspDataDefaults::AsDateTime() { return TspDateTime::CS_19700101; }
TspRef<IDataArray> TspDataDefaults::AsArray() { return nullptr; }
TspRef<IDataSet> TspDataDefaults::AsDataSet() { return nullptr; }
TspRef<IDataStream> TspDataDefaults::AsStream() { return nullptr; }
TspRef<IDataObject> TspDataDefaults::AsObject() { return nullptr; }

std::int64_t TspCustomDataObject::Str2Int(const QString &AStr)
{
    QStringView text = QStringView(AStr).trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty() || !text.front().isLetterOrNumber())
        return 0;
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    const qulonglong limit = negative ? qulonglong(INT64_MAX) + 1 : qulonglong(INT64_MAX);
    if (!ok || magnitude > limit)
        return 0;
    return negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

std::optional<double> TspCustomDataObject::Str2Float(const QString &AStr)
{
    const std::optional<long double> value = plat::TryStrToFloat(AStr, InvariantSettings());
    if (!value || !std::isfinite(double(*value)))
        return std::nullopt;
    return double(*value);
}

QString TspCustomDataObject::FloatText(long double AValue)
{
    return plat::FormatGeneralInvariant(AValue, 15);
}

std::int64_t TspCustomDataObject::RoundToInt(double AValue)
{
    const double rounded = std::nearbyint(AValue);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return 0;
    return std::int64_t(rounded);
}

TspDataRef TspDataObjectInt::Clone() { return spNew<TspDataObjectInt>(FValue); }
double TspDataObjectInt::AsDateTime() { return TspDateTime::UTCToLocal(FValue); }

TspCurrency TspDataObjectInt::AsCurrency()
{
    TspCurrency amount = 0;
    return __builtin_mul_overflow(FValue, CurrencyScale, &amount) ? 0 : amount;
}

TspDataRef TspDataObjectFloat::Clone() { return spNew<TspDataObjectFloat>(FValue); }
QString TspDataObjectFloat::AsJSON()
{
    if (!std::isfinite(FValue))
        return QStringLiteral("null");
    // Rounded to 15 digits, the largest doubles would leave the double range
    // ("1.79769313486232E308") and no reader could read them back: they round
    // toward zero instead, as in the JSON tree.
    constexpr double largest15 = 1.79769313486231e308;
    if (std::fabs(FValue) > largest15)
        return FloatText(std::copysign(largest15, FValue));
    return AsString();
}
TspDataRef TspDataObjectCurrency::Clone() { return spNew<TspDataObjectCurrency>(FValue); }
TspDataRef TspDataObjectBool::Clone() { return spNew<TspDataObjectBool>(FValue); }

TspDataRef TspDataObjectTimestamp::Clone() { return spNew<TspDataObjectTimestamp>(FValue); }
QString TspDataObjectTimestamp::AsJSON() { return u'"' + AsString() + u'"'; }
std::int64_t TspDataObjectTimestamp::AsInt() { return TspDateTime::DateTimeToMilliseconds(FValue); }
QString TspDataObjectTimestamp::AsString() { return DateTimeText(FValue, true); }

TspDataRef TspDataObjectDateTime::Clone() { return spNew<TspDataObjectDateTime>(FValue); }
std::int64_t TspDataObjectDateTime::AsInt() { return TspDateTime::LocalToUTC(FValue); }
QString TspDataObjectDateTime::AsString() { return DateTimeText(FValue, false); }

TspDataRef TspDataObjectStr::Clone() { return spNew<TspDataObjectStr>(FValue); }

QString TspDataObjectStr::AsJSON() { return spJsonText(*this, TspJsonEscape::Full); }

bool TspDataObjectStr::AsBoolean()
{
    if (FValue.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    const std::optional<double> number = Str2Float(FValue);
    return number && *number != 0;
}

double TspDataObjectStr::AsDateTime() { return TspString::StrToDT(FValue, TspDateTime::CS_19700101); }

void TspDataObjectStr::WriteJson(TspStringBuilder &ABuilder)
{
    ABuilder.Append(u'"');
    ABuilder.AppendJsonStr(FValue);
    ABuilder.Append(u'"');
}

void TspDataObjectStr::WriteMinimalJson(TspStringBuilder &ABuilder)
{
    ABuilder.Append(u'"');
    ABuilder.AppendMinimalJsonStr(FValue);
    ABuilder.Append(u'"');
}
