#pragma once
// The value a designer reads and writes through a property: null, a Boolean,
// a 64-bit integer, a double or a text. The conversions are those of the
// class library's variants: a Boolean is an ordinal whose true reads as -1,
// texts convert to numbers and Booleans where they spell one, and a
// conversion that is impossible raises EConvertError.

#include <QtCore/QString>

#include <cstdint>
#include <variant>

class TOrviVariant
{
public:
    enum class TKind { Null, Boolean, Integer, Double, Text };

    TOrviVariant() = default;
    TOrviVariant(std::nullptr_t) {}
    TOrviVariant(bool AValue) : FValue(AValue) {}
    TOrviVariant(int AValue) : FValue(std::int64_t(AValue)) {}
    TOrviVariant(std::int64_t AValue) : FValue(AValue) {}
    TOrviVariant(double AValue) : FValue(AValue) {}
    TOrviVariant(const QString &AValue) : FValue(AValue) {}
    TOrviVariant(const char16_t *AValue) : FValue(QString::fromUtf16(AValue)) {}

    TKind Kind() const { return TKind(FValue.index()); }
    bool IsNull() const { return Kind() == TKind::Null; }
    // Booleans and integers.
    bool IsOrdinal() const { return Kind() == TKind::Boolean || Kind() == TKind::Integer; }
    // Ordinals and doubles.
    bool IsNumeric() const { return IsOrdinal() || Kind() == TKind::Double; }

    // "" for null, "True"/"False", the decimal integer, the general float
    // text with up to 15 digits, or the text itself.
    QString ToText() const;
    // Doubles round to the nearest integer (ties to even), texts must be
    // decimal or float numbers; null and other texts raise EConvertError.
    std::int64_t ToInt64() const;
    double ToDouble() const;
    // Numbers are true when not 0; texts "true"/"false" (any case) or
    // numbers; null and other texts raise EConvertError.
    bool ToBoolean() const;

    friend bool operator==(const TOrviVariant &, const TOrviVariant &) = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, QString> FValue;
};
