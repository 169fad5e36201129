#pragma once
// The one JSON reader of the system: the JSON tree reads UTF-8 with it, the
// typed data model UTF-16, each through a builder of its own values.
//
// Standard JSON only: no comments, no trailing commas, no other literals,
// texts without control characters, at most TBuilder::MaxDepth open
// containers. An escaped lone surrogate reads as U+FFFD. A UTF-16 text with a
// lone surrogate in it is refused; UTF-8 that is not valid is handed on as
// such, for the builder to decode.
//
// The reader works in place in a copy of the text followed by
// JsonTextPadding characters 0 (sixteen bytes), room to read a word from the
// end of the text on: texts and keys are decoded over their own escapes, and
// plain runs of them are scanned a word (eight bytes; in UTF-8 with SSE2,
// sixteen) at a time. A character 0 inside the text ends it there, so
// such a text is refused as having more after its value.
//
// The builder takes the values as they come:
//   bool Null(), Boolean(bool), Integer(std::int64_t), Double(double),
//        Text(const TJsonText<TChar> &), Key(const TJsonText<TChar> &),
//        EndArray(std::size_t AItems), EndObject(std::size_t AMembers);
// the items of a container are the last values it was given, and an object's
// keys came one before each of its values. Returning false refuses the text.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

// A text or key as read, decoded in place.
template <class TChar>
struct TJsonText
{
    std::basic_string_view<TChar> Units;
    // Whether the units are valid in their encoding; always so in UTF-16.
    bool Valid = true;
};

// The characters 0 that must follow a text the reader reads.
template <class TChar>
constexpr std::size_t JsonTextPadding = 16 / sizeof(TChar);

namespace jsonreader {

// ---- Texts, a word at a time: eight UTF-8 bytes or four UTF-16 units

template <class TChar>
constexpr std::uint64_t EveryLane = sizeof(TChar) == 1 ? 0x0101010101010101ull : 0x0001000100010001ull;
template <class TChar>
constexpr std::uint64_t HighBits = EveryLane<TChar> << (8 * sizeof(TChar) - 1);
template <class TChar>
constexpr int LanesPerWord = 8 / sizeof(TChar);

// The units from AAt on, the first in the lowest lane.
template <class TChar>
std::uint64_t LoadWord(const TChar *AAt)
{
    std::uint64_t word;
    std::memcpy(&word, AAt, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
        if constexpr (sizeof(TChar) == 2)
            word = ((word >> 8) & 0x00FF00FF00FF00FFull) | ((word & 0x00FF00FF00FF00FFull) << 8);
    }
    return word;
}

// The high bit of each lane below ALimit (at most the high bit's value); the
// lowest marked lane is always the first such lane.
template <class TChar>
std::uint64_t LanesBelow(std::uint64_t AWord, std::uint64_t ALimit)
{
    return (AWord - EveryLane<TChar> * ALimit) & ~AWord & HighBits<TChar>;
}

// The units that end a plain run of a text: the closing quote, a backslash,
// the control characters (the 0 after the text among them) and, in UTF-16,
// surrogates, whose pairing is checked one unit at a time.
template <class TChar>
std::uint64_t RunEnds(std::uint64_t AWord)
{
    constexpr std::uint64_t every = EveryLane<TChar>;
    std::uint64_t ends = LanesBelow<TChar>(AWord ^ (every * '"'), 1) | LanesBelow<TChar>(AWord ^ (every * '\\'), 1)
        | LanesBelow<TChar>(AWord, 0x20);
    if constexpr (sizeof(TChar) == 2)
        ends |= LanesBelow<TChar>((AWord & (every * 0xF800)) ^ (every * 0xD800), 1);
    return ends;
}

#if defined(__SSE2__)
// Of the sixteen UTF-8 bytes from AAt, those that end a plain run (as
// RunEnds) and those outside ASCII, a bit for each, the first lowest.
struct TByteLanes
{
    unsigned Ends;
    unsigned High;
};

inline TByteLanes ScanBytes(const char *AAt)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(AAt));
    const __m128i controls = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                      controls);
    return {unsigned(_mm_movemask_epi8(ends)), unsigned(_mm_movemask_epi8(bytes))};
}
#endif

inline unsigned UnitOf(char AChar)
{
    return static_cast<unsigned char>(AChar);
}

inline unsigned UnitOf(char16_t AChar)
{
    return AChar;
}

inline bool IsHighSurrogate(unsigned AUnit)
{
    return AUnit >= 0xD800 && AUnit <= 0xDBFF;
}

inline bool IsLowSurrogate(unsigned AUnit)
{
    return AUnit >= 0xDC00 && AUnit <= 0xDFFF;
}

// Whether the bytes are UTF-8 as the decoder takes it: no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Runs of ASCII go up to eight bytes at
// a time; three-byte forms (most of CJK text) are checked first.
inline bool IsStrictUtf8(const unsigned char *AAt, const unsigned char *AEnd)
{
    // Whether the bytes after the first are all of the form 10xxxxxx.
    const auto continuing = [](const unsigned char *AFirst, int ACount) {
        unsigned bits = 0;
        for (int i = 1; i < ACount; ++i)
            bits |= AFirst[i] ^ 0x80u;
        return bits <= 0x3F;
    };
    while (AAt < AEnd) {
        const unsigned c = *AAt;
        const std::ptrdiff_t left = AEnd - AAt;
        if (c < 0x80) {
            // Up to the next byte outside ASCII.
            if (left < 8) {
                ++AAt;
                continue;
            }
            const std::uint64_t high = LoadWord(reinterpret_cast<const char *>(AAt)) & HighBits<char>;
            AAt += high == 0 ? 8 : std::countr_zero(high) / 8;
        } else if ((c & 0xF0) == 0xE0) {
            // The second byte alone tells an overlong form (after E0) and a
            // surrogate (after ED).
            if (left < 3 || !continuing(AAt, 3) || (c == 0xE0 && AAt[1] < 0xA0) || (c == 0xED && AAt[1] >= 0xA0))
                return false;
            AAt += 3;
        } else if ((c & 0xE0) == 0xC0) {
            if (c < 0xC2 || left < 2 || !continuing(AAt, 2))
                return false;
            AAt += 2;
        } else if ((c & 0xF8) == 0xF0) {
            if (left < 4 || !continuing(AAt, 4))
                return false;
            const unsigned code = ((c & 0x07) << 18) | ((AAt[1] & 0x3Fu) << 12);
            if (code < 0x10000 || code > 0x10FFFF)
                return false;
            AAt += 4;
        } else {
            return false;
        }
    }
    return true;
}

template <class TChar>
int HexDigit(TChar AChar)
{
    if (AChar >= '0' && AChar <= '9')
        return AChar - '0';
    if (AChar >= 'a' && AChar <= 'f')
        return AChar - 'a' + 10;
    if (AChar >= 'A' && AChar <= 'F')
        return AChar - 'A' + 10;
    return -1;
}

// The code unit of four hex digits, or -1.
template <class TChar>
int Hex4(const TChar *AAt)
{
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(AAt[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

inline char *PutCode(char *AOut, char32_t ACode)
{
    if (ACode < 0x80) {
        *AOut++ = char(ACode);
    } else if (ACode < 0x800) {
        *AOut++ = char(0xC0 | (ACode >> 6));
        *AOut++ = char(0x80 | (ACode & 0x3F));
    } else if (ACode < 0x10000) {
        *AOut++ = char(0xE0 | (ACode >> 12));
        *AOut++ = char(0x80 | ((ACode >> 6) & 0x3F));
        *AOut++ = char(0x80 | (ACode & 0x3F));
    } else {
        *AOut++ = char(0xF0 | (ACode >> 18));
        *AOut++ = char(0x80 | ((ACode >> 12) & 0x3F));
        *AOut++ = char(0x80 | ((ACode >> 6) & 0x3F));
        *AOut++ = char(0x80 | (ACode & 0x3F));
    }
    return AOut;
}

inline char16_t *PutCode(char16_t *AOut, char32_t ACode)
{
    if (ACode < 0x10000) {
        *AOut++ = char16_t(ACode);
    } else {
        *AOut++ = char16_t(0xD800 + ((ACode - 0x10000) >> 10));
        *AOut++ = char16_t(0xDC00 + ((ACode - 0x10000) & 0x3FF));
    }
    return AOut;
}

// ---- Numbers

template <class TChar>
bool IsDigit(TChar AChar)
{
    return AChar >= '0' && AChar <= '9';
}

// Whether the eight bytes of a word (as LoadWord gives them) are all digits.
inline bool EightDigits(std::uint64_t AWord)
{
    return (AWord & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull
        && ((AWord + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull;
}

// The value of eight digits, the first in the lowest byte: pairs, then
// quadruples, then the whole are joined in a few multiplications.
inline std::uint64_t EightDigitsValue(std::uint64_t AWord)
{
    AWord -= 0x3030303030303030ull;
    AWord = AWord * 10 + (AWord >> 8);
    return (((AWord & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
            + (((AWord >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
        >> 32;
}

// The value of ADigits (of ACount digits) times ten to AExponent when one
// multiplication or division of exact doubles gives it: up to 15 digits and
// powers up to 10^22 are exact, and IEEE arithmetic rounds the one step as
// reading the whole text would.
inline std::optional<double> ExactDouble(std::uint64_t ADigits, std::size_t ACount, std::int64_t AExponent)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (ACount > 15 || AExponent < -22 || AExponent > 22)
        return std::nullopt;
    const auto value = double(ADigits);
    return AExponent < 0 ? value / powers[-AExponent] : value * powers[AExponent];
}

// The numbers JSON texts have always been refused for as too large although
// their value may fit: an integer part that passes DBL_MAX / 10 with digits
// left, or a positive exponent beyond 308 plus the fraction digits counted up
// to the seventeenth significant one. The steps (and their rounding) are
// those of the reader the system was first built on, so the same texts read.
template <class TChar>
bool NumberRefusedAsTooBig(const TChar *AAt, const TChar *AEnd)
{
    const auto digitAhead = [&] { return AAt < AEnd && IsDigit(*AAt); };
    const auto take = [&] { return unsigned(*AAt++ - '0'); };
    const bool minus = *AAt == '-';
    if (minus)
        ++AAt;
    std::uint64_t significand = 0;
    bool wide = false; // past 32 bits
    int significantDigits = 0;
    if (*AAt == '0') {
        ++AAt;
    } else {
        const std::uint64_t narrowLimit = minus ? 214748364 : 429496729;
        const TChar narrowLast = minus ? '8' : '5';
        significand = take();
        while (digitAhead()) {
            if (significand >= narrowLimit && (significand != narrowLimit || *AAt > narrowLast)) {
                wide = true;
                break;
            }
            significand = significand * 10 + take();
            ++significantDigits;
        }
    }
    double value = 0;
    bool inDouble = false;
    if (wide) {
        const std::uint64_t wideLimit = minus ? 0x0CCCCCCCCCCCCCCCull : 0x1999999999999999ull;
        const TChar wideLast = minus ? '8' : '5';
        while (digitAhead()) {
            if (significand >= wideLimit && (significand != wideLimit || *AAt > wideLast)) {
                value = double(significand);
                inDouble = true;
                break;
            }
            significand = significand * 10 + take();
            ++significantDigits;
        }
    }
    if (inDouble) {
        while (digitAhead()) {
            if (value >= 1.7976931348623157e307)
                return true;
            value = value * 10 + take();
        }
    }
    std::int64_t fractionExponent = 0;
    if (AAt < AEnd && *AAt == '.') {
        ++AAt;
        if (!inDouble) {
            while (digitAhead() && significand <= 0x1FFFFFFFFFFFFFull) {
                significand = significand * 10 + take();
                --fractionExponent;
                if (significand != 0)
                    ++significantDigits;
            }
            value = double(significand);
        }
        while (digitAhead()) {
            if (significantDigits < 17) {
                value = value * 10.0 + take();
                --fractionExponent;
                if (value > 0.0)
                    ++significantDigits;
            } else {
                ++AAt;
            }
        }
    }
    if (AAt == AEnd || (*AAt != 'e' && *AAt != 'E'))
        return false;
    ++AAt;
    if (*AAt == '-')
        return false;
    if (*AAt == '+')
        ++AAt;
    const std::int64_t maxExponent = 308 - fractionExponent;
    std::int64_t exponent = take();
    while (digitAhead()) {
        exponent = exponent * 10 + take();
        if (exponent > maxExponent)
            return true;
    }
    return false;
}

// Whether a number that std::from_chars finds beyond the double range lies
// below it: its first significant digit, moved by its exponent, stands after
// the point. A negative exponent alone does not tell, as in 2e308 written
// with 309 digits and "e-0". Zero is never out of range, so there is such a
// digit.
inline bool BelowDoubleRange(std::string_view AText)
{
    const std::size_t exponentAt = std::min(AText.find_first_of("eE"), AText.size());
    const std::size_t point = std::min(AText.find('.'), exponentAt);
    auto place = std::int64_t(point) - std::int64_t(AText.find_first_of("123456789"));
    if (exponentAt < AText.size()) {
        std::int64_t exponent = 0;
        for (const char c : AText.substr(exponentAt + 1)) {
            if (IsDigit(c))
                exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), std::int64_t(1) << 40);
        }
        place += AText[exponentAt + 1] == '-' ? -exponent : exponent;
    }
    return place <= 0;
}

} // namespace jsonreader

template <class TChar, class TBuilder>
class TJsonTextReader
{
public:
    // AText holds ASize units, then JsonTextPadding characters 0; the
    // builder is made of the arguments after them.
    template <class... TArgs>
    TJsonTextReader(TChar *AText, std::size_t ASize, TArgs &&...ABuilderArgs)
        : FBuilder(std::forward<TArgs>(ABuilderArgs)...), FAt(AText), FEnd(AText + ASize)
    {
    }

    TBuilder &Builder() { return FBuilder; }

    // Whether the text is one value, with nothing but blanks around it.
    bool Read()
    {
        SkipBlanks();
        if (!ReadValue())
            return false;
        SkipBlanks();
        return FAt == FEnd;
    }

private:
    // Most texts are written without blanks: one comparison tells.
    void SkipBlanks()
    {
        if (jsonreader::UnitOf(*FAt) > ' ')
            return;
        while (*FAt == ' ' || *FAt == '\n' || *FAt == '\r' || *FAt == '\t')
            ++FAt;
    }

    bool ReadValue()
    {
        switch (*FAt) {
        case '{': return ReadObject();
        case '[': return ReadArray();
        case '"': {
            TJsonText<TChar> text;
            return ReadText(text) && FBuilder.Text(text);
        }
        case 't': return ReadLiteral("true") && FBuilder.Boolean(true);
        case 'f': return ReadLiteral("false") && FBuilder.Boolean(false);
        case 'n': return ReadLiteral("null") && FBuilder.Null();
        default: return ReadNumber();
        }
    }

    // The word's length is known here, so the comparison is a few loads.
    template <std::size_t N>
    bool ReadLiteral(const char (&AWord)[N])
    {
        if constexpr (sizeof(TChar) == 1) {
            if (std::memcmp(FAt, AWord, N - 1) != 0)
                return false;
        } else {
            for (std::size_t i = 0; i < N - 1; ++i) {
                if (FAt[i] != TChar(AWord[i]))
                    return false;
            }
        }
        FAt += N - 1;
        return true;
    }

    bool Open()
    {
        ++FAt;
        if (FDepth == TBuilder::MaxDepth)
            return false;
        ++FDepth;
        SkipBlanks();
        return true;
    }

    // After a value of a container: true at its end, false before the next.
    std::optional<bool> AtEnd(char AClose)
    {
        SkipBlanks();
        if (*FAt == ',') {
            ++FAt;
            SkipBlanks();
            return false;
        }
        if (*FAt != TChar(AClose))
            return std::nullopt;
        ++FAt;
        return true;
    }

    bool ReadArray()
    {
        if (!Open())
            return false;
        std::size_t items = 0;
        if (*FAt == ']') {
            ++FAt;
        } else {
            for (;; ++items) {
                if (!ReadValue())
                    return false;
                const std::optional<bool> end = AtEnd(']');
                if (!end)
                    return false;
                if (*end)
                    break;
            }
            ++items;
        }
        --FDepth;
        return FBuilder.EndArray(items);
    }

    bool ReadObject()
    {
        if (!Open())
            return false;
        std::size_t members = 0;
        if (*FAt == '}') {
            ++FAt;
        } else {
            for (;; ++members) {
                if (*FAt != '"')
                    return false;
                TJsonText<TChar> key;
                if (!ReadText(key) || !FBuilder.Key(key))
                    return false;
                SkipBlanks();
                if (*FAt != ':')
                    return false;
                ++FAt;
                SkipBlanks();
                if (!ReadValue())
                    return false;
                const std::optional<bool> end = AtEnd('}');
                if (!end)
                    return false;
                if (*end)
                    break;
            }
            ++members;
        }
        --FDepth;
        return FBuilder.EndObject(members);
    }

    // The text after the opening quote, decoded in place; false when it is
    // malformed.
    bool ReadText(TJsonText<TChar> &AText)
    {
        TChar *const start = ++FAt;
        FHighDecoded = false;
        const bool seenHigh = SkipPlainRun();
        TChar *out = FAt;
        if (*FAt != '"' && !Unescape(out))
            return false;
        ++FAt;
        const auto size = std::size_t(out - start);
        if (size > UINT32_MAX)
            return false;
        AText.Units = std::basic_string_view<TChar>(start, size);
        if constexpr (sizeof(TChar) == 1) {
            // A text of ASCII only is valid UTF-8.
            const auto *bytes = reinterpret_cast<const unsigned char *>(start);
            AText.Valid = (!seenHigh && !FHighDecoded) || jsonreader::IsStrictUtf8(bytes, bytes + size);
        } else {
            AText.Valid = true;
        }
        return true;
    }

    // Moves FAt to the first unit that ends the plain run it starts; in
    // UTF-8, tells whether a byte of the run is outside ASCII.
    bool SkipPlainRun()
    {
#if defined(__SSE2__)
        if constexpr (sizeof(TChar) == 1) {
            unsigned high = 0;
            for (;;) {
                const jsonreader::TByteLanes lanes = jsonreader::ScanBytes(FAt);
                if (lanes.Ends != 0) {
                    const int before = std::countr_zero(lanes.Ends);
                    FAt += before;
                    return (high | (lanes.High & ((1u << before) - 1))) != 0;
                }
                high |= lanes.High;
                FAt += 16;
            }
        }
#endif
        [[maybe_unused]] std::uint64_t seen = 0; // the UTF-8 bytes passed, for their high bits
        for (;;) {
            const std::uint64_t word = jsonreader::LoadWord(FAt);
            if (const std::uint64_t ends = jsonreader::RunEnds<TChar>(word)) {
                const int before = std::countr_zero(ends) / (8 * int(sizeof(TChar)));
                if constexpr (sizeof(TChar) == 1)
                    seen |= word & ((std::uint64_t(1) << (8 * before)) - 1);
                FAt += before;
                break;
            }
            if constexpr (sizeof(TChar) == 1)
                seen |= word;
            FAt += jsonreader::LanesPerWord<TChar>;
        }
        return (seen & jsonreader::HighBits<TChar>) != 0;
    }

    // Decodes from FAt to the closing quote (left at FAt), writing at AOut;
    // in UTF-8, notes whether it wrote a byte outside ASCII.
    bool Unescape(TChar *&AOut)
    {
        for (;;) {
            const unsigned c = jsonreader::UnitOf(*FAt);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\') {
                if (!CopyUnit(AOut, c))
                    return false;
                continue;
            }
            const TChar escaped = FAt[1];
            FAt += 2;
            switch (escaped) {
            case '"': *AOut++ = '"'; break;
            case '\\': *AOut++ = '\\'; break;
            case '/': *AOut++ = '/'; break;
            case 'b': *AOut++ = '\b'; break;
            case 'f': *AOut++ = '\f'; break;
            case 'n': *AOut++ = '\n'; break;
            case 'r': *AOut++ = '\r'; break;
            case 't': *AOut++ = '\t'; break;
            case 'u': {
                const int unit = jsonreader::Hex4(FAt);
                if (unit < 0)
                    return false;
                FAt += 4;
                const char32_t code = UnitOrPair(char32_t(unit));
                FHighDecoded |= code >= 0x80;
                AOut = jsonreader::PutCode(AOut, code);
                break;
            }
            default: return false;
            }
        }
    }

    // A unit as it stands in the text; in UTF-16 a surrogate only with its
    // other half.
    bool CopyUnit(TChar *&AOut, unsigned AUnit)
    {
        if constexpr (sizeof(TChar) == 1) {
            FHighDecoded |= AUnit >= 0x80;
        } else if (AUnit >= 0xD800 && AUnit <= 0xDFFF) {
            if (!jsonreader::IsHighSurrogate(AUnit) || !jsonreader::IsLowSurrogate(FAt[1]))
                return false;
            *AOut++ = *FAt++;
        }
        *AOut++ = *FAt++;
        return true;
    }

    // A high surrogate joins the escaped low one right after it; a lone
    // surrogate reads as U+FFFD.
    char32_t UnitOrPair(char32_t AUnit)
    {
        if (jsonreader::IsHighSurrogate(AUnit) && FAt[0] == '\\' && FAt[1] == 'u') {
            const int low = jsonreader::Hex4(FAt + 2);
            if (low >= 0 && jsonreader::IsLowSurrogate(unsigned(low))) {
                FAt += 6;
                return 0x10000 + ((AUnit - 0xD800) << 10) + char32_t(low - 0xDC00);
            }
        }
        return AUnit >= 0xD800 && AUnit <= 0xDFFF ? U'\uFFFD' : AUnit;
    }

    // A number without fraction or exponent that fits 64 bits is an
    // integer, any other a double; a double too large is refused, one too
    // small reads as zero. Most numbers are read as their digits come; the
    // rest std::from_chars reads exactly.
    bool ReadNumber()
    {
        const TChar *const start = FAt;
        const bool minus = *FAt == '-';
        if (minus)
            ++FAt;
        std::uint64_t digits = 0; // all of them, while there are few
        const TChar *const integer = FAt;
        if (*FAt == '0')
            ++FAt;
        else if (jsonreader::IsDigit(*FAt))
            TakeDigits(digits);
        else
            return false;
        const auto integerDigits = std::size_t(FAt - integer);
        std::size_t fractionDigits = 0;
        if (*FAt == '.') {
            const TChar *const fraction = ++FAt;
            if (!jsonreader::IsDigit(*FAt))
                return false;
            TakeDigits(digits);
            fractionDigits = std::size_t(FAt - fraction);
        }
        const bool integral = fractionDigits == 0 && *FAt != 'e' && *FAt != 'E';
        std::int64_t exponent = 0;
        bool positiveExponent = false;
        if (!integral && (*FAt == 'e' || *FAt == 'E') && !ReadExponent(exponent, positiveExponent))
            return false;
        if ((integerDigits > 19 || positiveExponent) && jsonreader::NumberRefusedAsTooBig(start, FAt))
            return false;
        if (integral && integerDigits <= 18) {
            const auto value = std::int64_t(digits);
            return FBuilder.Integer(minus ? -value : value);
        }
        if (const std::optional<double> value = jsonreader::ExactDouble(digits, integerDigits + fractionDigits,
                                                                        exponent - std::int64_t(fractionDigits)))
            return FBuilder.Double(minus ? -*value : *value);
        return ReadNumberText(std::basic_string_view<TChar>(start, std::size_t(FAt - start)), integral);
    }

    // Adds the digits at FAt to ADigits (which wraps when there are many),
    // in UTF-8 eight at a time while there are as many.
    void TakeDigits(std::uint64_t &ADigits)
    {
        if constexpr (sizeof(TChar) == 1) {
            for (std::uint64_t word; jsonreader::EightDigits(word = jsonreader::LoadWord(FAt)); FAt += 8)
                ADigits = ADigits * 100'000'000 + jsonreader::EightDigitsValue(word);
        }
        while (jsonreader::IsDigit(*FAt))
            ADigits = ADigits * 10 + std::uint64_t(*FAt++ - '0');
    }

    // The exponent from its letter on; large ones are held at a bound far
    // beyond the double range.
    bool ReadExponent(std::int64_t &AExponent, bool &APositive)
    {
        ++FAt;
        APositive = *FAt != '-';
        if (*FAt == '+' || *FAt == '-')
            ++FAt;
        if (!jsonreader::IsDigit(*FAt))
            return false;
        std::int64_t value = 0;
        do
            value = std::min<std::int64_t>(value * 10 + (*FAt++ - '0'), 1'000'000'000);
        while (jsonreader::IsDigit(*FAt));
        AExponent = APositive ? value : -value;
        return true;
    }

    // A number's characters are ASCII, so UTF-16 ones narrow to bytes for
    // std::from_chars.
    bool ReadNumberText(std::basic_string_view<TChar> AText, bool AIntegral)
    {
        if constexpr (sizeof(TChar) == 1) {
            return ReadNumberBytes(AText, AIntegral);
        } else {
            char near[64];
            std::string far;
            char *bytes = near;
            if (AText.size() > sizeof near) {
                far.resize(AText.size());
                bytes = far.data();
            }
            std::copy(AText.begin(), AText.end(), bytes);
            return ReadNumberBytes(std::string_view(bytes, AText.size()), AIntegral);
        }
    }

    bool ReadNumberBytes(std::string_view AText, bool AIntegral)
    {
        const char *end = AText.data() + AText.size();
        if (AIntegral) {
            std::int64_t integer = 0;
            if (const std::from_chars_result read = std::from_chars(AText.data(), end, integer);
                read.ec == std::errc() && read.ptr == end)
                return FBuilder.Integer(integer);
        }
        double number = 0;
        if (std::from_chars(AText.data(), end, number).ec == std::errc::result_out_of_range) {
            if (!jsonreader::BelowDoubleRange(AText))
                return false;
            number = AText.front() == '-' ? -0.0 : 0.0;
        }
        return FBuilder.Double(number);
    }

    TBuilder FBuilder;
    TChar *FAt;
    const TChar *const FEnd;
    int FDepth = 0;
    bool FHighDecoded = false; // in the UTF-8 text being read, past its first escape
};

} // namespace plat
