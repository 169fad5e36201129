#pragma once
// Conversions between formula values, the kinds that data rows store and
// variants (the glue to Qt's QVariant). Numbers go through the formula
// engine's conversions; texts are read with the client's own rules.

#include "GxFormulaValue.h"

#include <QtCore/QString>

#include <cstdint>

class QVariant;

class TOrviPropValueConvert
{
public:
    TOrviPropValueConvert() = delete;

    static QString ToStr(const TGxFormulaValue &AValue);
    // Rounded to the nearest integer, halves to even; a number beyond the
    // 64-bit range raises EIntOverflow.
    static std::int64_t ToInt(const TGxFormulaValue &AValue);
    // A text must be a decimal number (EConvertError otherwise).
    static double ToDouble(const TGxFormulaValue &AValue);
    // A text is read with the client's yes/no words, anything else is false.
    static bool ToBoolean(const TGxFormulaValue &AValue);
    // A text is read as a date, date-time or time text.
    static double ToDate(const TGxFormulaValue &AValue);
    static double ToDateTime(const TGxFormulaValue &AValue);
    static double ToTime(const TGxFormulaValue &AValue);
    static QVariant ToVariant(const TGxFormulaValue &AValue);
    // Raises "不支持的数据类型: <code>" for types without a formula value, the
    // code being the variant type code the value stands for (8204 for a list).
    static TGxFormulaValue ToPropValue(const QVariant &AValue);
};
