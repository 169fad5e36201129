// Reading JSON text into the tree: a strict reader of standard JSON that
// builds the document's nodes in its arena as it goes.

#include "JsonNode.h"

#include "JsonArena_p.h"
#include "JsonKeyTable_p.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

// The reader's helpers, kept apart from the names of the files built with it.
namespace jsonreader {
namespace {

// ---- Texts, eight bytes at a time

constexpr std::uint64_t EveryByte = 0x0101010101010101ull;
constexpr std::uint64_t HighBits = 0x8080808080808080ull;

std::uint64_t LoadWord(const char *AAt)
{
    std::uint64_t word;
    std::memcpy(&word, AAt, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The high bit of each byte below ALimit (at most 0x80); the lowest marked
// byte is always the first such byte.
std::uint64_t BytesBelow(std::uint64_t AWord, std::uint8_t ALimit)
{
    return (AWord - EveryByte * ALimit) & ~AWord & HighBits;
}

// The bytes that end a plain run of a text: the closing quote, a backslash
// and the control characters (the NUL after the text among them).
std::uint64_t RunEnds(std::uint64_t AWord)
{
    return BytesBelow(AWord ^ (EveryByte * '"'), 1) | BytesBelow(AWord ^ (EveryByte * '\\'), 1)
        | BytesBelow(AWord, 0x20);
}

// Whether the bytes are UTF-8 as the decoder takes it: no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Runs of ASCII go eight bytes at a
// time; three-byte forms (most of CJK text) are checked first.
bool IsStrictUtf8(const unsigned char *AAt, const unsigned char *AEnd)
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
            AAt += left >= 8 && (LoadWord(reinterpret_cast<const char *>(AAt)) & HighBits) == 0 ? 8 : 1;
        } else if ((c & 0xF0) == 0xE0) {
            if (left < 3 || !continuing(AAt, 3))
                return false;
            const unsigned code = ((c & 0x0F) << 12) | ((AAt[1] & 0x3Fu) << 6);
            if (code < 0x800 || (code >= 0xD800 && code < 0xE000))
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

int HexDigit(char AChar)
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
int Hex4(const char *AAt)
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

char *PutUtf8(char *AOut, char32_t ACode)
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

// ---- Numbers

bool IsDigit(char AChar)
{
    return AChar >= '0' && AChar <= '9';
}

// The value of ADigits (of ACount digits) times ten to AExponent when one
// multiplication or division of exact doubles gives it: up to 15 digits and
// powers up to 10^22 are exact, and IEEE arithmetic rounds the one step as
// reading the whole text would.
std::optional<double> ExactDouble(std::uint64_t ADigits, std::size_t ACount, std::int64_t AExponent)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (ACount > 15 || AExponent < -22 || AExponent > 22)
        return std::nullopt;
    const auto value = double(ADigits);
    return AExponent < 0 ? value / powers[-AExponent] : value * powers[AExponent];
}

// The numbers the tree has always refused as too large although their value
// may fit: an integer part that passes DBL_MAX / 10 with digits left, or a
// positive exponent beyond 308 plus the fraction digits counted up to the
// seventeenth significant one. The steps (and their rounding) are those of
// the reader the tree was first built on, so the same texts read.
bool NumberRefusedAsTooBig(const char *AAt, const char *AEnd)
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
        const char narrowLast = minus ? '8' : '5';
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
        const char wideLast = minus ? '8' : '5';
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

} // namespace
} // namespace jsonreader

TJsonNode *TJsonNode::MakeIn(TJsonArena &AArena, TStore AStore, TData AData, std::uint32_t ASize)
{
    auto *node = ::new (AArena.AllocateNode(sizeof(TJsonNode))) TJsonNode(AStore, AData, ASize);
    node->FTagged |= reinterpret_cast<std::uintptr_t>(&AArena);
    return node;
}

// Reads one document into its arena, in place in the arena's copy of the
// text (NUL-terminated, with room to read a word past it): texts and keys are
// decoded where they lie. Standard JSON only: no comments, no trailing
// commas, no other literals; texts without control characters; escaped lone
// surrogates read as U+FFFD; invalid UTF-8 in a text reads as the decoder
// reads it. The values of the open containers wait on one stack and move into
// their container's slots when it closes, so each container is allocated once
// at its final size. Texts that are valid UTF-8 stay in their bytes. Keys are
// looked up by their bytes in a table of the keys met so far, so a key read
// many times is one QString, and two keys of an object are the same exactly
// when their numbers in the table are.
class TJsonTextReader
{
public:
    using TStore = TJsonNode::TStore;

    TJsonTextReader(TJsonArena &AArena, std::size_t ASize)
        : FArena(AArena), FAt(AArena.Text()), FEnd(AArena.Text() + ASize)
    {
    }

    // Values left by a refused text die through their handles.
    ~TJsonTextReader()
    {
        for (TJsonNode *node : FValues)
            TJsonNode::Adopt(node);
    }

    JsonPtr Read()
    {
        SkipBlanks();
        if (!ReadValue())
            return JsonPtr();
        SkipBlanks();
        if (FAt != FEnd)
            return JsonPtr();
        TJsonNode *root = FValues.back();
        FValues.clear();
        root->FTagged |= TJsonNode::RootMark;
        return TJsonNode::Adopt(root);
    }

private:
    void SkipBlanks()
    {
        while (*FAt == ' ' || *FAt == '\n' || *FAt == '\r' || *FAt == '\t')
            ++FAt;
    }

    bool Push(TStore AStore, TJsonNode::TData AData, std::uint32_t ASize = 0)
    {
        FValues.push_back(TJsonNode::MakeIn(FArena, AStore, AData, ASize));
        return true;
    }

    bool ReadValue()
    {
        switch (*FAt) {
        case '{': return ReadObject();
        case '[': return ReadArray();
        case '"': return ReadText();
        case 't': return ReadLiteral("true", TStore::Boolean, {.Boolean = true});
        case 'f': return ReadLiteral("false", TStore::Boolean, {.Boolean = false});
        case 'n': return ReadLiteral("null", TStore::Null, {});
        default: return ReadNumber();
        }
    }

    // The word's length is known here, so the comparison is a few loads.
    template <std::size_t N>
    bool ReadLiteral(const char (&AWord)[N], TStore AStore, TJsonNode::TData AData)
    {
        if (std::memcmp(FAt, AWord, N - 1) != 0)
            return false;
        FAt += N - 1;
        return Push(AStore, AData);
    }

    bool Open()
    {
        ++FAt;
        if (FDepth == TJsonNode::MaxDepth)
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
        if (*FAt != AClose)
            return std::nullopt;
        ++FAt;
        return true;
    }

    bool ReadArray()
    {
        if (!Open())
            return false;
        const std::size_t first = FValues.size();
        if (*FAt == ']') {
            ++FAt;
        } else {
            for (;;) {
                if (!ReadValue())
                    return false;
                const std::optional<bool> end = AtEnd(']');
                if (!end)
                    return false;
                if (*end)
                    break;
            }
        }
        --FDepth;
        const auto count = std::uint32_t(FValues.size() - first);
        JsonPtr *items = FArena.Allocate<JsonPtr>(count);
        for (std::uint32_t i = 0; i < count; ++i)
            ::new (items + i) JsonPtr(TJsonNode::Adopt(FValues[first + i]));
        FValues.resize(first);
        return Push(TStore::ArenaArray, {.Items = items}, count);
    }

    bool ReadObject()
    {
        if (!Open())
            return false;
        const std::size_t first = FValues.size();
        const std::size_t firstKey = FKeys.size();
        if (*FAt == '}') {
            ++FAt;
        } else {
            for (;;) {
                if (*FAt != '"' || !ReadKey())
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
        }
        --FDepth;
        return CloseObject(first, firstKey);
    }

    // Of duplicate keys the last value wins, at the position of the first.
    bool CloseObject(std::size_t AFirst, std::size_t AFirstKey)
    {
        const std::size_t members = FKeys.size() - AFirstKey;
        auto *slots = FArena.Allocate<TJsonNode::TArenaMember>(members);
        std::uint32_t count = 0;
        ++FObjectsClosed;
        for (std::size_t i = 0; i < members; ++i) {
            const std::uint32_t key = FKeys[AFirstKey + i];
            TJsonNode *value = FValues[AFirst + i];
            TKeySeen &seen = FKeySeen[key];
            if (seen.Object == FObjectsClosed) {
                slots[seen.Position].Value = TJsonNode::Adopt(value);
                continue;
            }
            seen = {FObjectsClosed, count};
            ::new (slots + count++) TJsonNode::TArenaMember{key, TJsonNode::Adopt(value)};
        }
        FKeys.resize(AFirstKey);
        FValues.resize(AFirst);
        return Push(TStore::ArenaObject, {.Members = slots}, count);
    }

    // The text after the opening quote, decoded in place; none when it is
    // malformed. Whether its bytes read as themselves goes to AReadsAsBytes.
    std::optional<QByteArrayView> ReadTextBytes(bool &AReadsAsBytes)
    {
        char *const start = ++FAt;
        FHighDecoded = false;
        std::uint64_t seen = 0; // the bytes passed, for their high bits
        for (;;) {
            const std::uint64_t word = jsonreader::LoadWord(FAt);
            if (const std::uint64_t ends = jsonreader::RunEnds(word)) {
                const int before = std::countr_zero(ends) / 8;
                seen |= word & ((std::uint64_t(1) << (8 * before)) - 1);
                FAt += before;
                break;
            }
            seen |= word;
            FAt += 8;
        }
        char *out = FAt;
        if (*FAt == '\\' && !Unescape(out))
            return std::nullopt;
        if (*FAt != '"')
            return std::nullopt;
        ++FAt;
        const auto size = std::size_t(out - start);
        if (size > UINT32_MAX)
            return std::nullopt;
        const auto *bytes = reinterpret_cast<const unsigned char *>(start);
        // A text of ASCII only reads as its bytes.
        const QByteArrayView text(start, qsizetype(size));
        AReadsAsBytes = ((seen & jsonreader::HighBits) == 0 && !FHighDecoded)
            || jsonreader::IsStrictUtf8(bytes, bytes + size);
        return text;
    }

    // Decodes from the backslash at FAt to the closing quote (left at FAt),
    // writing at AOut; notes whether it wrote a byte outside ASCII.
    bool Unescape(char *&AOut)
    {
        for (;;) {
            const char c = *FAt;
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                FHighDecoded |= static_cast<unsigned char>(c) >= 0x80;
                *AOut++ = c;
                ++FAt;
                continue;
            }
            const char escaped = FAt[1];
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
                AOut = jsonreader::PutUtf8(AOut, code);
                break;
            }
            default: return false;
            }
        }
    }

    // A high surrogate joins the escaped low one right after it; a lone
    // surrogate reads as U+FFFD.
    char32_t UnitOrPair(char32_t AUnit)
    {
        const auto isLow = [](int u) { return u >= 0xDC00 && u <= 0xDFFF; };
        if (AUnit >= 0xD800 && AUnit <= 0xDBFF && FAt[0] == '\\' && FAt[1] == 'u') {
            const int low = jsonreader::Hex4(FAt + 2);
            if (isLow(low)) {
                FAt += 6;
                return 0x10000 + ((AUnit - 0xD800) << 10) + char32_t(low - 0xDC00);
            }
        }
        return AUnit >= 0xD800 && AUnit <= 0xDFFF ? U'\uFFFD' : AUnit;
    }

    bool ReadText()
    {
        bool readsAsBytes = false;
        const std::optional<QByteArrayView> bytes = ReadTextBytes(readsAsBytes);
        if (!bytes)
            return false;
        // Texts that do not read as their bytes are decoded at once.
        if (!readsAsBytes) {
            FValues.push_back(TJsonNode::MakeTextIn(FArena, DecodeJsonText(*bytes)));
            return true;
        }
        return Push(TStore::ArenaText, {.Bytes = bytes->data()}, std::uint32_t(bytes->size()));
    }

    // A key that does not read as its bytes is numbered by the bytes of the
    // text it reads as: keys of different bytes that read alike are one key.
    bool ReadKey()
    {
        bool readsAsBytes = false;
        const std::optional<QByteArrayView> bytes = ReadTextBytes(readsAsBytes);
        if (!bytes)
            return false;
        std::optional<QByteArray> asRead;
        if (!readsAsBytes)
            asRead = DecodeJsonText(*bytes).toUtf8();
        const QByteArrayView lookup = asRead ? QByteArrayView(*asRead) : *bytes;
        const auto [number, isNew] = FKeyNumbers.Find(std::string_view(lookup.data(), size_t(lookup.size())));
        if (isNew) {
            FArena.AddKey(*bytes);
            FKeySeen.push_back({0, 0});
        }
        FKeys.push_back(number);
        return true;
    }

    // A number without fraction or exponent that fits 64 bits is an
    // integer, any other a double; a double too large is refused, one too
    // small reads as zero. Most numbers are read as their digits come; the
    // rest std::from_chars reads exactly.
    bool ReadNumber()
    {
        const char *const start = FAt;
        const bool minus = *FAt == '-';
        if (minus)
            ++FAt;
        std::uint64_t digits = 0; // all of them, while there are few
        const char *const integer = FAt;
        if (*FAt == '0')
            ++FAt;
        else if (jsonreader::IsDigit(*FAt))
            TakeDigits(digits);
        else
            return false;
        const auto integerDigits = std::size_t(FAt - integer);
        std::size_t fractionDigits = 0;
        if (*FAt == '.') {
            const char *const fraction = ++FAt;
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
            return Push(TStore::Integer, {.Integer = minus ? -value : value});
        }
        if (const std::optional<double> value = jsonreader::ExactDouble(digits, integerDigits + fractionDigits,
                                                                        exponent - std::int64_t(fractionDigits)))
            return Push(TStore::Double, {.Double = minus ? -*value : *value});
        return ReadNumberText(std::string_view(start, std::size_t(FAt - start)), integral);
    }

    // Adds the digits at FAt to ADigits (which wraps when there are many).
    void TakeDigits(std::uint64_t &ADigits)
    {
        do
            ADigits = ADigits * 10 + std::uint64_t(*FAt++ - '0');
        while (jsonreader::IsDigit(*FAt));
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

    bool ReadNumberText(std::string_view AText, bool AIntegral)
    {
        const char *end = AText.data() + AText.size();
        if (AIntegral) {
            std::int64_t integer = 0;
            if (const std::from_chars_result read = std::from_chars(AText.data(), end, integer);
                read.ec == std::errc() && read.ptr == end)
                return Push(TStore::Integer, {.Integer = integer});
        }
        double number = 0;
        if (std::from_chars(AText.data(), end, number).ec == std::errc::result_out_of_range) {
            const size_t exponent = AText.find_first_of("eE");
            if (exponent == std::string_view::npos || AText.substr(exponent + 1, 1) != "-")
                return false;
            number = AText.front() == '-' ? -0.0 : 0.0;
        }
        return Push(TStore::Double, {.Double = number});
    }

    // The object that last had a key, and the key's position in it.
    struct TKeySeen
    {
        std::uint64_t Object;
        std::uint32_t Position;
    };

    TJsonArena &FArena;
    char *FAt;
    const char *const FEnd;
    int FDepth = 0;
    bool FHighDecoded = false; // in the text being read, past its first escape
    std::vector<TJsonNode *> FValues;
    std::vector<std::uint32_t> FKeys; // numbers in the key table and the arena
    TJsonKeyTable FKeyNumbers;
    std::vector<TKeySeen> FKeySeen;
    std::uint64_t FObjectsClosed = 0;
};

struct TJsonArenaReadEnd
{
    void operator()(TJsonArena *AArena) const noexcept { AArena->EndReading(); }
};

JsonPtr TJsonNode::Parse(const QString &AText)
{
    return ParseUtf8(AText.toUtf8());
}

JsonPtr TJsonNode::ParseUtf8(QByteArrayView AText)
{
    // The reader's values die before it lets go of the arena.
    const std::unique_ptr<TJsonArena, TJsonArenaReadEnd> arena(TJsonArena::Create(AText));
    return TJsonTextReader(*arena, std::size_t(AText.size())).Read();
}

} // namespace plat
