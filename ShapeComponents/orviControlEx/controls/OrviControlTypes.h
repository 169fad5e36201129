#pragma once
// The value types that every control of the kit shares: the enumerations and
// sets with the words JSON writes for them, the texts of sizes and distances
// ("120", "12.5", "50%", "auto"), the paper record of the print controls,
// the conversions of named-property values, and the rounding of layout
// values. Sizes and positions come from documents as arbitrary floats, so
// every rounding saturates: NaN gives 0, and beyond the 32-bit range the
// nearest bound.

#include "JsonNode.h"
#include "OrviCanvasTypes.h"
#include "OrviGeom.h"
#include "OrviVariant.h"
#include "QRCodeEncoder.h"

#include <QtCore/QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

struct TGxShapeClass;
class TGxShape;

enum TOrviAlignStyle { alsCustom, alsCenter, alsAuto, alsClient, alsLeft, alsRight, alsTop, alsBottom };
enum TOrviAlignAnchor { aaLeft, aaRight, aaTop, aaBottom };
enum TOrviScrollStyle { srsVisible, srsHidden, srsAuto };
enum TOrviBackgroundStyle { bsTile, bsStretch, bsCenter };
enum TOrviAlignment { ovLeft, ovCenter, ovRight, ovAuto };
enum TOrviVAlignment { lvaTop, lvaCenter, lvaBottom };
enum TOrviImageStyle { isTile, isStretch, isCover, isContain, isCenter, isHorizontal, isAuto, isColor };
enum TOrviSkinStyle { ssDefault, ssImage, ssColor };
enum TOrviControlStatus { lcsNormal, lcsOver, lcsChecked, lcsActivate, lcsDisable };

// A set of anchors: bit (1 << anchor) per member.
using TOrviAnchors = unsigned;
constexpr TOrviAnchors OrviAnchor(TOrviAlignAnchor AAnchor)
{
    return 1u << AAnchor;
}
constexpr TOrviAnchors OrviDefaultAnchors = OrviAnchor(aaLeft) | OrviAnchor(aaTop);
constexpr TOrviAnchors OrviAllAnchors = 0xF;

// The JSON words of an enumeration, in the order of its values.
template <class E>
inline constexpr std::array<std::u16string_view, 0> OrviWords{};
template <>
inline constexpr auto OrviWords<TOrviAlignStyle> = std::to_array<std::u16string_view>(
    {u"alsCustom", u"alsCenter", u"alsAuto", u"alsClient", u"alsLeft", u"alsRight", u"alsTop", u"alsBottom"});
template <>
inline constexpr auto OrviWords<TOrviAlignAnchor> = std::to_array<std::u16string_view>({u"aaLeft", u"aaRight", u"aaTop",
                                                                                        u"aaBottom"});
template <>
inline constexpr auto OrviWords<TOrviScrollStyle> = std::to_array<std::u16string_view>({u"ssVisible", u"ssHidden",
                                                                                        u"ssAuto"});
template <>
inline constexpr auto OrviWords<TOrviBackgroundStyle> = std::to_array<std::u16string_view>({u"bsTile", u"bsStretch",
                                                                                            u"bsCenter"});
template <>
inline constexpr auto OrviWords<TOrviAlignment> = std::to_array<std::u16string_view>({u"ovLeft", u"ovCenter",
                                                                                      u"ovRight", u"ovAuto"});
template <>
inline constexpr auto OrviWords<TOrviVAlignment> = std::to_array<std::u16string_view>({u"lvaTop", u"lvaCenter",
                                                                                       u"lvaBottom"});
template <>
inline constexpr auto OrviWords<TOrviImageStyle> = std::to_array<std::u16string_view>(
    {u"isTile", u"isStretch", u"isCover", u"isContain", u"isCenter", u"isHorizontal", u"isAuto", u"isColor"});
template <>
inline constexpr auto OrviWords<TOrviSkinStyle> = std::to_array<std::u16string_view>({u"ssDefault", u"ssImage",
                                                                                      u"ssColor"});
template <>
inline constexpr auto OrviWords<TOrviCorner> = std::to_array<std::u16string_view>({u"cornerTopLeft", u"cornerTopRight",
                                                                                   u"cornerBottomLeft",
                                                                                   u"cornerBottomRight"});
template <>
inline constexpr auto OrviWords<TOrviStrokeDash> = std::to_array<std::u16string_view>(
    {u"ovDashSolid", u"ovDashDash", u"ovDashDot", u"ovDashDashDot", u"ovDashDashDotDot", u"ovDashCustom"});
template <>
inline constexpr auto OrviWords<TQRErrorLevel> = std::to_array<std::u16string_view>({u"ecLow", u"ecMiddle",
                                                                                     u"ecQuality", u"ecHigh"});

// The word of a value; "" outside the enumeration.
template <class E>
QString OrviEnumToWord(E AValue)
{
    const auto &words = OrviWords<E>;
    const std::size_t index = std::size_t(AValue);
    return index < words.size() ? QString::fromUtf16(words[index].data(), qsizetype(words[index].size())) : QString();
}

// The index of the value whose word AWord is exactly (letter case counts); -1 else.
template <class E>
int OrviWordIndex(const QString &AWord)
{
    const auto &words = OrviWords<E>;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (AWord == QStringView(words[i].data(), qsizetype(words[i].size())))
            return int(i);
    return -1;
}

template <class E>
E OrviWordToEnum(const QString &AWord, E ADefault)
{
    const int index = OrviWordIndex<E>(AWord);
    return index < 0 ? ADefault : E(index);
}

// The JSON member AKey read as a word; ADefault when missing or unknown.
template <class E>
E OrviJsonToEnum(const plat::JsonPtr &AJson, const QString &AKey, E ADefault)
{
    return AJson ? OrviWordToEnum(AJson->GetString(AKey), ADefault) : ADefault;
}

// A set (bit 1 << value per member) as an array of its members' words.
template <class E>
plat::JsonPtr OrviSetToJson(unsigned ASet)
{
    plat::JsonPtr array = plat::TJsonNode::Array();
    for (std::size_t i = 0; i < OrviWords<E>.size(); ++i)
        if (ASet & (1u << i))
            array->Append(plat::TJsonNode::String(OrviEnumToWord(E(i))));
    return array;
}

// The members whose words the array holds; ADefault when there is no value.
template <class E>
unsigned OrviJsonToSet(const plat::JsonPtr &AJson, unsigned ADefault)
{
    if (!AJson || AJson->IsNull())
        return ADefault;
    unsigned set = 0;
    if (AJson->IsKind(plat::TJsonKind::Array))
        for (const plat::JsonPtr &element : AJson->Elements()) {
            const int index = OrviWordIndex<E>(element->AsString());
            if (index >= 0)
                set |= 1u << index;
        }
    return set;
}

// Rounding of layout values. Positions: to the nearest integer, halves to
// even. Sizes: + 0.5, truncated.
int OrviRoundPos(double AValue);
int OrviRoundSize(double AValue);

// A width or height as a document writes it.
struct TOrviSizeText
{
    bool Auto = false;
    float Size = 0;
    float Fraction = 0;
};

// A distance from one side of the parent; Percent when the text ended in "%".
struct TOrviDistanceText
{
    float Distance = 0;
    float Fraction = 0;
    bool Percent = false;
};

// The shortest text that reads back as the float: 120, 12.5.
QString OrviFloatText(float AValue);
// The shortest text of the fraction times 100 that reads back as the fraction.
QString OrviPercentText(float AFraction);
// The percentage followed by "%" when the fraction is not 0, else the value.
QString OrviSizeToText(float AValue, float AFraction);
// Missing, empty or "auto": automatic. "n%": fraction n / 100 (a negative or
// unreadable number gives 0). Else the number (0 when unreadable).
TOrviSizeText OrviTextToSize(const QString &AText);
// Missing, empty or "auto": none (the side is not anchored). "n%": fraction
// n / 100 (an unreadable number counts as 200; above 1 becomes 0). Else the
// number (0 when unreadable).
std::optional<TOrviDistanceText> OrviTextToDistance(const QString &AText);
// The member's text; "" for no value or null.
QString OrviJsonText(const plat::JsonPtr &AJson, const QString &AKey);

// Four side widths or offsets as the JSON object {"left", "top", "right",
// "bottom"}; a missing object or member reads 0.
plat::JsonPtr OrviRectToJson(const TOrviRect &ARect);
TOrviRect OrviJsonToRect(const plat::JsonPtr &AJson);
bool OrviRectIsEmpty(const TOrviRect &ARect);

// The paper of the print controls, in tenths of a millimetre.
struct TGxPrintPaper
{
    int MarginLeft = 250;
    int MarginTop = 250;
    int MarginRight = 250;
    int MarginBottom = 250;
    int PageWidth = 2100;
    int PageHeight = 2970;
    bool Landscape = false;

    bool operator==(const TGxPrintPaper &) const = default;
};

// {"w", "h", "landscape", "margin": {"left", "top", "right", "bottom"}}.
plat::JsonPtr OrviPaperToJson(const TGxPrintPaper &APaper);
// No object gives the default paper; an object without "margin" margins of 250.
TGxPrintPaper OrviJsonToPaper(const plat::JsonPtr &AJson);

// Named-property values. Null, and a value that does not convert, give the
// default. Texts "true" and "false" (any case) are Booleans, other texts are
// true when they read as an integer that is not 0.
bool OrviVarToBool(const TOrviVariant &AValue, bool ADefault);
int OrviVarToInt(const TOrviVariant &AValue, int ADefault);
// An integer in 0..AMax; anything else gives the default.
int OrviVarToEnum(const TOrviVariant &AValue, int AMax, int ADefault);
double OrviVarToFloat(const TOrviVariant &AValue, double ADefault);
QString OrviVarToStr(const TOrviVariant &AValue, const QString &ADefault);
// An ARGB colour is an unsigned 32-bit number.
TOrviColor OrviVarToColor(const TOrviVariant &AValue, TOrviColor ADefault);

// Whether AClass or one of its ancestors has the class name of AObject's class.
bool OrviIsClassNameOf(const TGxShapeClass *AClass, TGxShape *AObject);
