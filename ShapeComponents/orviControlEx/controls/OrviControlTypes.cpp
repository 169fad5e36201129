/*
 * Converts between the controls' values and their texts, JSON and named-property variants, and
 * rounds layout values to integers. Readers do not fail on bad input: they fall back to a default,
 * to zero or to the nearest bound. Writers and readers come in pairs that must agree on member
 * names and on the arithmetic of percentages, or a saved document would not read back the same.
 */
#include "OrviControlTypes.h"

#include "Exception.h"
#include "GxShape.h"

#include <QtCore/QLatin1StringView>

#include <algorithm>

#include <charconv>
#include <climits>
#include <cmath>

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviControlTypesImpl {

// The number a text spells; none for text that is no number, and for NaN.
std::optional<double> ReadNumber(QStringView AText)
{
    bool ok = false;
    const double value = AText.toDouble(&ok);
    // Qt reads the text "nan" as a valid number, so ok alone would let NaN through.
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

int Saturate(double AValue)
{
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // values an int cannot hold.
    if (std::isnan(AValue))
        return 0;
    if (AValue >= double(INT_MAX))
        return INT_MAX;
    if (AValue <= double(INT_MIN))
        return INT_MIN;
    return int(AValue);
}

bool IsAutoText(const QString &AText)
{
    return AText.isEmpty() || AText == QLatin1StringView("auto");
}

int ClampToInt(std::int64_t AValue)
{
    return int(std::clamp<std::int64_t>(AValue, INT_MIN, INT_MAX));
}

// Paper sizes are read wide and clamped, so an oversized number in a document becomes the nearest
// int bound instead of wrapping.
int ReadPaperValue(const JsonPtr &AJson, const QString &AKey)
{
    return ClampToInt(AJson->GetInteger(AKey));
}

} // namespace OrviControlTypesImpl

using namespace OrviControlTypesImpl;

int OrviRoundPos(double AValue)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return Saturate(std::nearbyint(AValue));
}

int OrviRoundSize(double AValue)
{
    // Truncation goes towards zero, so 2.5 gives 3 but -2.7 gives -2.
    return Saturate(std::trunc(AValue + 0.5));
}

QString OrviFloatText(float AValue)
{
    char buffer[32];
    // Without a format, to_chars picks the shorter of plain and exponent notation: 100000 becomes
    // 1e+05, which ReadNumber accepts. It writes no terminator, hence the explicit length below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The shortest percentage that reads back as the same fraction.
QString OrviPercentText(float AFraction)
{
    const double percent = double(AFraction) * 100;
    constexpr int maxDigits = 17;
    double rounded = percent;
    // Tries one significant digit, then more, until the fraction is recovered. For 0.125 the tries
    // at one and two digits fail and 12.5 fits. For 0.1f the first try gives 10, where the widened
    // float would have spelled 10.00000015 or so.
    for (int digits = 1; digits < maxDigits; ++digits) {
        rounded = QString::number(percent, 'g', digits).toDouble();
        // The same division and narrowing as in OrviTextToSize; change one and the percentages
        // stop surviving a round trip.
        if (float(rounded / 100) == AFraction)
            break;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString OrviSizeToText(float AValue, float AFraction)
{
    // A fraction other than 0 wins and AValue is then ignored: 120 with 0.5 writes "50%".
    return AFraction != 0 ? OrviPercentText(AFraction) + u'%' : OrviFloatText(AValue);
}

TOrviSizeText OrviTextToSize(const QString &AText)
{
    if (IsAutoText(AText))
        return {true, 0, 0};
    if (AText.endsWith(u'%')) {
        const std::optional<double> n = ReadNumber(QStringView(AText).chopped(1));
        // Only percentages refuse negatives: "-20%" gives fraction 0, while "-20" below stays -20.
        return {false, 0, n && *n >= 0 ? float(*n / 100) : 0};
    }
    return {false, float(ReadNumber(AText).value_or(0)), 0};
}

std::optional<TOrviDistanceText> OrviTextToDistance(const QString &AText)
{
    if (IsAutoText(AText))
        return std::nullopt;
    if (AText.endsWith(u'%')) {
        const float fraction = float(ReadNumber(QStringView(AText).chopped(1)).value_or(200) / 100);
        return TOrviDistanceText{0, fraction > 1 ? 0 : fraction, true};
    }
    return TOrviDistanceText{float(ReadNumber(AText).value_or(0)), 0, false};
}

QString OrviJsonText(const JsonPtr &AJson, const QString &AKey)
{
    const JsonPtr value = AJson ? AJson->Get(AKey) : JsonPtr();
    return value && !value->IsNull() ? value->AsString() : QString();
}

JsonPtr OrviRectToJson(const TOrviRect &ARect)
{
    JsonPtr json = TJsonNode::Object();
    json->SetDouble(QStringLiteral("left"), ARect.Left);
    json->SetDouble(QStringLiteral("top"), ARect.Top);
    json->SetDouble(QStringLiteral("right"), ARect.Right);
    json->SetDouble(QStringLiteral("bottom"), ARect.Bottom);
    return json;
}

TOrviRect OrviJsonToRect(const JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return {};
    return {float(AJson->GetDouble(QStringLiteral("left"))), float(AJson->GetDouble(QStringLiteral("top"))),
            float(AJson->GetDouble(QStringLiteral("right"))), float(AJson->GetDouble(QStringLiteral("bottom")))};
}

bool OrviRectIsEmpty(const TOrviRect &ARect)
{
    // Tests for four zero sides, not for zero area: a rectangle with all sides 5 is not empty.
    return ARect.Left == 0 && ARect.Top == 0 && ARect.Right == 0 && ARect.Bottom == 0;
}

JsonPtr OrviPaperToJson(const TGxPrintPaper &APaper)
{
    JsonPtr json = TJsonNode::Object();
    json->SetInteger(QStringLiteral("w"), APaper.PageWidth);
    json->SetInteger(QStringLiteral("h"), APaper.PageHeight);
    json->SetBoolean(QStringLiteral("landscape"), APaper.Landscape);
    JsonPtr margin = TJsonNode::Object();
    margin->SetInteger(QStringLiteral("left"), APaper.MarginLeft);
    margin->SetInteger(QStringLiteral("top"), APaper.MarginTop);
    margin->SetInteger(QStringLiteral("right"), APaper.MarginRight);
    margin->SetInteger(QStringLiteral("bottom"), APaper.MarginBottom);
    json->Set(QStringLiteral("margin"), margin);
    return json;
}

TGxPrintPaper OrviJsonToPaper(const JsonPtr &AJson)
{
    TGxPrintPaper paper;
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return paper;
    // Once there is an object, width, height and orientation are taken from it and the defaults no
    // longer apply; margins keep theirs until a margin object is found.
    paper.PageWidth = ReadPaperValue(AJson, QStringLiteral("w"));
    paper.PageHeight = ReadPaperValue(AJson, QStringLiteral("h"));
    paper.Landscape = AJson->GetBoolean(QStringLiteral("landscape"));
    const JsonPtr margin = AJson->Get(QStringLiteral("margin"));
    if (!margin || !margin->IsKind(plat::TJsonKind::Object))
        return paper;
    paper.MarginLeft = ReadPaperValue(margin, QStringLiteral("left"));
    paper.MarginTop = ReadPaperValue(margin, QStringLiteral("top"));
    paper.MarginRight = ReadPaperValue(margin, QStringLiteral("right"));
    paper.MarginBottom = ReadPaperValue(margin, QStringLiteral("bottom"));
    return paper;
}

bool OrviVarToBool(const TOrviVariant &AValue, bool ADefault)
{
    // Texts are settled here without ToBoolean: "2" is true, "0" false, and "yes" or "1.5" gives
    // the default.
    if (AValue.Kind() == TOrviVariant::TKind::Text) {
        const QString text = AValue.ToText();
        if (text.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        return ok ? number != 0 : ADefault;
    }
    try {
        return AValue.IsNull() ? ADefault : AValue.ToBoolean();
    } catch (const EConvertError &) {
        return ADefault;
    }
}

int OrviVarToInt(const TOrviVariant &AValue, int ADefault)
{
    try {
        // Clamped, not cut to 32 bits: 5000000000 gives 2147483647.
        return AValue.IsNull() ? ADefault : ClampToInt(AValue.ToInt64());
    } catch (const EConvertError &) {
        return ADefault;
    }
}

int OrviVarToEnum(const TOrviVariant &AValue, int AMax, int ADefault)
{
    const int value = OrviVarToInt(AValue, ADefault);
    // Because OrviVarToInt clamps, 4294967297 arrives as 2147483647 and is refused for a small
    // AMax, where cutting it to 32 bits would have made it a valid-looking 1.
    return value >= 0 && value <= AMax ? value : ADefault;
}

double OrviVarToFloat(const TOrviVariant &AValue, double ADefault)
{
    try {
        return AValue.IsNull() ? ADefault : AValue.ToDouble();
    } catch (const EConvertError &) {
        return ADefault;
    }
}

TOrviColor OrviVarToColor(const TOrviVariant &AValue, TOrviColor ADefault)
{
    try {
        // OrviVarToInt would clamp opaque colours: 0xFF000000 is above the int range. Taking the
        // low 32 bits keeps it, and lets -16777216 mean the same colour.
        return AValue.IsNull() ? ADefault : TOrviColor(std::uint64_t(AValue.ToInt64()));
    } catch (const EConvertError &) {
        return ADefault;
    }
}

QString OrviVarToStr(const TOrviVariant &AValue, const QString &ADefault)
{
    // Only null takes the default; an empty text is returned as it is.
    return AValue.IsNull() ? ADefault : AValue.ToText();
}

bool OrviIsClassNameOf(const TGxShapeClass *AClass, TGxShape *AObject)
{
    if (!AObject)
        return false;
    const QLatin1StringView name(AObject->ShapeClass().Name);
    // The walk climbs from AClass, not from the object's class. With TOrviCustomControl as AClass
    // a plain TGxShape object matches, but an object of a differently named subclass does not. A
    // null AClass gives false.
    for (const TGxShapeClass *c = AClass; c; c = c->Base)
        if (name == QLatin1StringView(c->Name))
            return true;
    return false;
}
