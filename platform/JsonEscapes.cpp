#include "JsonEscapes.h"

namespace plat {

namespace {

int HexValue(char16_t AUnit)
{
    if (AUnit >= u'0' && AUnit <= u'9')
        return AUnit - u'0';
    if (AUnit >= u'a' && AUnit <= u'f')
        return AUnit - u'a' + 10;
    if (AUnit >= u'A' && AUnit <= u'F')
        return AUnit - u'A' + 10;
    return -1;
}

// The code unit of the "\uXXXX" escape at AIndex, or -1.
int EscapedUnit(QStringView AText, qsizetype AIndex)
{
    if (AIndex + 6 > AText.size() || AText[AIndex] != u'\\' || AText[AIndex + 1] != u'u')
        return -1;
    int unit = 0;
    for (qsizetype i = AIndex + 2; i < AIndex + 6; ++i) {
        const int digit = HexValue(AText[i].unicode());
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool IsHigh(int AUnit)
{
    return AUnit >= 0xD800 && AUnit <= 0xDBFF;
}

bool IsLow(int AUnit)
{
    return AUnit >= 0xDC00 && AUnit <= 0xDFFF;
}

} // namespace

// Most texts have no backslash, so finding the next one is the loop's whole
// work.
std::optional<QString> MendLoneSurrogateEscapes(QStringView AText)
{
    std::optional<QString> mended;
    for (qsizetype i = AText.indexOf(u'\\'); i >= 0 && i + 1 < AText.size(); i = AText.indexOf(u'\\', i + 1)) {
        const int unit = EscapedUnit(AText, i);
        if (unit < 0) {
            ++i; // the escaped character, which may be a backslash
            continue;
        }
        if (IsHigh(unit) && IsLow(EscapedUnit(AText, i + 6))) {
            i += 11;
            continue;
        }
        if (IsHigh(unit) || IsLow(unit)) {
            if (!mended)
                mended = AText.toString();
            mended->replace(i + 2, 4, QStringLiteral("FFFD"));
        }
        i += 5;
    }
    return mended;
}

} // namespace plat
