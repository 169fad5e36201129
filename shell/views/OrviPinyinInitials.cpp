/*
 * Turns each Chinese character into the first letter of its reading by way of its two-byte code.
 * GetPinyinInitials asks InitialOf for each character, which picks the boundary table or the
 * level-2 table by the lead byte. A letter of 0 means none at every step, and the character is
 * then kept.
 */
#include "OrviPinyinInitials.h"

#include "OrviPinyinLevel2_p.h"

#include <CodePage.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace {

struct TPinyinBoundary
{
    std::uint16_t First;
    char Letter;
};

// Level 1 is sorted by reading: each letter runs up to the next boundary.
constexpr std::array<TPinyinBoundary, 23> PinyinLevel1 = {{
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
}};
constexpr std::uint16_t PinyinLevel1Last = 0xD7FE;
// "参" has the readings can and shen; the table gives it S.
constexpr std::uint16_t PinyinShenCode = 0xB2CE;

char Level1Letter(std::uint16_t ACode)
{
    // This code lies between the boundaries of C and D, so the search below would give C.
    if (ACode == PinyinShenCode)
        return 'S';
    if (ACode < PinyinLevel1.front().First || ACode > PinyinLevel1Last)
        return 0;
    // Finds the first boundary above the code and steps back one: 0xB9FA ("国") stops at H (0xB9FE)
    // and gives G. Past the last boundary, as with 0xD6D0, it gives Z. The check above rules out
    // stepping back from the first.
    const auto next = std::upper_bound(PinyinLevel1.begin(), PinyinLevel1.end(), ACode,
                                       [](std::uint16_t ACodeValue, const TPinyinBoundary &ABoundary) {
                                           return ACodeValue < ABoundary.First;
                                       });
    return std::prev(next)->Letter;
}

char Level2Letter(std::uint8_t ALead, std::uint8_t ATrail)
{
    // Keeps the column within 0 to 93; the row relies on the caller passing a lead byte from 0xD8
    // to 0xF7.
    if (ATrail < 0xA1 || ATrail > 0xFE)
        return 0;
    const char letter = OrviPinyinLevel2[ALead - 0xD8][ATrail - 0xA1];
    return letter == ' ' ? 0 : letter;
}

// 0 when the character has no letter.
char InitialOf(QChar AChar)
{
    if (AChar.unicode() < 0x4E00 || AChar.unicode() > 0x9FA5)
        return 0;
    const QByteArray bytes = plat::ToAnsi(QString(AChar));
    if (bytes.size() != 2)
        return 0;
    const auto lead = std::uint8_t(bytes[0]), trail = std::uint8_t(bytes[1]);
    if (lead >= 0xB0 && lead <= 0xD7)
        return Level1Letter(std::uint16_t(lead << 8 | trail));
    if (lead >= 0xD8 && lead <= 0xF7)
        return Level2Letter(lead, trail);
    return 0;
}

} // namespace

// One character in gives one out, so positions in the result match those in AText.
QString GetPinyinInitials(const QString &AText, TOrviPinyinCase ACase)
{
    QString result;
    result.reserve(AText.size());
    for (const QChar ch : AText) {
        const char letter = InitialOf(ch);
        if (!letter)
            result += ch;
        else
            result += QChar::fromLatin1(ACase == pcLower ? char(letter - 'A' + 'a') : letter);
    }
    return result;
}
