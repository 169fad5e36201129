/*
 * Converts text between UTF-16 and the byte form Duktape stores. Encoding goes unit by unit;
 * decoding classifies a lead byte with LeadOf, checks and collects the sequence with DecodeOne and
 * adds the result with Append. Invalid bytes do not stop the decoding.
 */
#include "OrviScriptText_p.h"

#include <cstdint>

namespace OrviScriptText {

constexpr char16_t Replacement = 0xFFFD;

// The length of the sequence a lead byte starts (0 for no valid lead) and
// the lowest code point it may carry (a longer form of a smaller one is
// invalid).
struct TLead
{
    int Length;
    std::uint32_t Least;
};

TLead LeadOf(std::uint8_t AByte)
{
    if (AByte < 0x80)
        return {1, 0};
    if ((AByte & 0xE0) == 0xC0)
        return {2, 0x80};
    if ((AByte & 0xF0) == 0xE0)
        return {3, 0x800};
    if ((AByte & 0xF8) == 0xF0)
        return {4, 0x10000};
    // Continuation bytes 0x80 to 0xBF and bytes from 0xF8 up cannot start a sequence.
    return {0, 0};
}

// Decodes the sequence at AAt; false when it is invalid.
bool DecodeOne(QByteArrayView ABytes, qsizetype AAt, int ALength, std::uint32_t ALeast, std::uint32_t &ACode)
{
    if (AAt + ALength > ABytes.size())
        return false;
    static constexpr std::uint8_t leadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask strips the length bits of the lead: E4 BD A0 starts as 4, becomes 0x13D and ends as
    // 0x4F60.
    ACode = std::uint8_t(ABytes[AAt]) & leadMasks[ALength];
    for (int i = 1; i < ALength; ++i) {
        const std::uint8_t next = std::uint8_t(ABytes[AAt + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        ACode = (ACode << 6) | (next & 0x3F);
    }
    // The lower bound rejects overlong forms such as C0 80, which decodes to 0 but needs at least
    // 0x80. Surrogate values pass, since surrogates encoded on their own must come back unchanged.
    return ACode >= ALeast && ACode <= 0x10FFFF;
}

void Append(QString &AText, std::uint32_t ACode)
{
    if (ACode < 0x10000) {
        AText += QChar(char16_t(ACode));
        return;
    }
    // Above 0xFFFF a pair is needed: 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
    ACode -= 0x10000;
    AText += QChar(char16_t(0xD800 + (ACode >> 10)));
    AText += QChar(char16_t(0xDC00 + (ACode & 0x3FF)));
}

} // namespace OrviScriptText

QByteArray ToDuktapeText(const QString &AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (const QChar c : AText) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            bytes += char(unit);
        } else if (unit < 0x800) {
            bytes += char(0xC0 | (unit >> 6));
            bytes += char(0x80 | (unit & 0x3F));
        } else {
            bytes += char(0xE0 | (unit >> 12));
            bytes += char(0x80 | ((unit >> 6) & 0x3F));
            bytes += char(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

QString FromDuktapeText(QByteArrayView ABytes)
{
    using namespace OrviScriptText;
    QString text;
    text.reserve(ABytes.size());
    qsizetype at = 0;
    while (at < ABytes.size()) {
        const TLead lead = LeadOf(std::uint8_t(ABytes[at]));
        std::uint32_t code = 0;
        if (lead.Length > 0 && DecodeOne(ABytes, at, lead.Length, lead.Least, code)) {
            Append(text, code);
            at += lead.Length;
        } else {
            text += QChar(Replacement);
            // Skipping one byte, not the announced length, keeps a valid character after a broken
            // lead: E4 41 reads as U+FFFD and A.
            ++at;
        }
    }
    return text;
}
