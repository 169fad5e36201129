#include "JsonEscapes.h"

namespace plat {

namespace {

char16_t UnitAt(QByteArrayView AText, qsizetype AIndex)
{
    return char16_t(uchar(AText[AIndex]));
}

char16_t UnitAt(QStringView AText, qsizetype AIndex)
{
    return AText[AIndex].unicode();
}

void SetUnit(QByteArray &AText, qsizetype AIndex, char16_t AUnit)
{
    AText[AIndex] = char(AUnit);
}

void SetUnit(QString &AText, qsizetype AIndex, char16_t AUnit)
{
    AText[AIndex] = QChar(AUnit);
}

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
template <class View>
int EscapedUnit(View AText, qsizetype AIndex)
{
    if (AIndex + 6 > AText.size() || UnitAt(AText, AIndex) != u'\\' || UnitAt(AText, AIndex + 1) != u'u')
        return -1;
    int unit = 0;
    for (qsizetype i = AIndex + 2; i < AIndex + 6; ++i) {
        const int digit = HexValue(UnitAt(AText, i));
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

// The index of the first backslash at or after AFrom, or -1; most texts have
// none, so this is the loop's whole work.
qsizetype NextBackslash(QByteArrayView AText, qsizetype AFrom)
{
    return AText.indexOf('\\', AFrom);
}

qsizetype NextBackslash(QStringView AText, qsizetype AFrom)
{
    return AText.indexOf(u'\\', AFrom);
}

template <class Text, class View>
std::optional<Text> Mend(View AText)
{
    std::optional<Text> mended;
    for (qsizetype i = NextBackslash(AText, 0); i >= 0 && i + 1 < AText.size(); i = NextBackslash(AText, i + 1)) {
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
                mended = Text(AText.data(), AText.size());
            for (qsizetype k = 0; k < 4; ++k)
                SetUnit(*mended, i + 2 + k, u"FFFD"[k]);
        }
        i += 5;
    }
    return mended;
}

} // namespace

std::optional<QByteArray> MendLoneSurrogateEscapes(QByteArrayView AText)
{
    return Mend<QByteArray>(AText);
}

std::optional<QString> MendLoneSurrogateEscapes(QStringView AText)
{
    return Mend<QString>(AText);
}

} // namespace plat
