#include "OrviVariant.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <cmath>
#include <optional>

namespace OrviVariantImpl {

[[noreturn]] void RaiseCast(const QString &AFrom, const char *ATo)
{
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(AFrom, QString::fromLatin1(ATo)));
}

const char *KindName(TOrviVariant::TKind AKind)
{
    // Indexed by TKind, so the order must follow the enum, which must itself follow the
    // alternatives of FValue because Kind() casts the variant's index.
    static const char *const names[] = {"Null", "Boolean", "Int64", "Double", "UnicodeString"};
    return names[int(AKind)];
}

std::optional<double> TextToDouble(const QString &AText)
{
    if (const std::optional<long double> value = plat::TryStrToFloat(AText))
        return double(*value);
    return std::nullopt;
}

} // namespace OrviVariantImpl

using namespace OrviVariantImpl;

QString TOrviVariant::ToText() const
{
    switch (Kind()) {
    case TKind::Null:
        return QString();
    case TKind::Boolean:
        return std::get<bool>(FValue) ? QStringLiteral("True") : QStringLiteral("False");
    case TKind::Integer:
        return QString::number(std::get<std::int64_t>(FValue));
    case TKind::Double:
        return plat::FormatGeneral(std::get<double>(FValue));
    case TKind::Text:
        break;
    }
    return std::get<QString>(FValue);
}

double TOrviVariant::ToDouble() const
{
    switch (Kind()) {
    case TKind::Boolean:
        return std::get<bool>(FValue) ? -1 : 0;
    case TKind::Integer:
        return double(std::get<std::int64_t>(FValue));
    case TKind::Double:
        return std::get<double>(FValue);
    case TKind::Text:
        if (const std::optional<double> value = TextToDouble(std::get<QString>(FValue)))
            return *value;
        // RaiseCast does not return, so a text that spells no number cannot run on into the null
        // case.
        RaiseCast(QString::fromLatin1(KindName(Kind())), "Double");
    case TKind::Null:
        break;
    }
    RaiseCast(QString::fromLatin1(KindName(Kind())), "Double");
}

std::int64_t TOrviVariant::ToInt64() const
{
    // Returned without passing through double, which holds every whole number exactly only up to
    // 2^53.
    if (Kind() == TKind::Integer)
        return std::get<std::int64_t>(FValue);
    if (Kind() == TKind::Null)
        RaiseCast(QString::fromLatin1(KindName(Kind())), "Int64");
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; a true Boolean arrives as -1.
    const double value = std::nearbyint(ToDouble());
    // The bound is 2^63: casting NaN, an infinity or 2^63 itself to a 64-bit integer is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18)
        RaiseCast(QString::fromLatin1(KindName(Kind())), "Int64");
    return std::int64_t(value);
}

bool TOrviVariant::ToBoolean() const
{
    if (Kind() == TKind::Boolean)
        return std::get<bool>(FValue);
    if (Kind() == TKind::Text) {
        const QString &text = std::get<QString>(FValue);
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (Kind() == TKind::Null)
        RaiseCast(QString::fromLatin1(KindName(Kind())), "Boolean");
    return ToDouble() != 0;
}
