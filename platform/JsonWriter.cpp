// Writing the tree as JSON text in its three forms. The text is made as
// UTF-8: texts still held as the bytes they were read from are copied as
// they are, and the QString of the text forms is made from it at the end.

#include "JsonNode.h"

#include "FormatSettings.h"
#include "JsonArena_p.h"

#include <rapidjson/internal/itoa.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace plat {

namespace {

struct TDigits;

// The text is written into a buffer kept by the thread from one text to the
// next, and copied out once at the end: a fresh buffer costs a page fault
// for every 4 KB of it, more than writing into it does, and growing one by
// doubling would copy and fault the text again at every step.
class TJsonUtf8Out
{
public:
    TJsonUtf8Out()
    {
        if (TBuffer *kept = KeptBuffer())
            FBuffer = std::exchange(*kept, TBuffer());
        FBegin = FBuffer.Bytes.get();
        FCur = FBegin;
        FEnd = FBegin + FBuffer.Size;
    }
    ~TJsonUtf8Out()
    {
        TBuffer *kept = KeptBuffer();
        if (kept && FBuffer.Size <= KeptLimit && FBuffer.Size > kept->Size)
            *kept = std::move(FBuffer);
    }
    TJsonUtf8Out(const TJsonUtf8Out &) = delete;
    TJsonUtf8Out &operator=(const TJsonUtf8Out &) = delete;

    // Room for ACount more bytes; Advance says how many were written.
    char *Room(qsizetype ACount)
    {
        if (FEnd - FCur < ACount)
            Grow(ACount);
        return FCur;
    }
    void Advance(char *AEnd) { FCur = AEnd; }

    void Add(char AByte) { *Room(1) = AByte, ++FCur; }
    void Add(const char *ABytes, qsizetype ACount)
    {
        std::memcpy(Room(ACount), ABytes, size_t(ACount));
        FCur += ACount;
    }
    template <size_t N>
    void Add(const char (&ALiteral)[N])
    {
        Add(ALiteral, N - 1);
    }

    // What was written, valid until the next write.
    QByteArrayView Written() const { return QByteArrayView(FBegin, FCur - FBegin); }

private:
    struct TBuffer
    {
        std::unique_ptr<char[]> Bytes;
        qsizetype Size = 0;
    };
    // Larger buffers are given back: a rare huge text keeps no memory, and
    // no thread keeps more than this for the life of the thread.
    static constexpr qsizetype KeptLimit = qsizetype(16) << 20;

    // The buffer the thread keeps; none once the thread's own objects are
    // destroyed (static destructors on the main thread may still write).
    struct TKept
    {
        TBuffer Buffer;
        ~TKept() { KeptEnded = true; }
    };
    static inline thread_local bool KeptEnded = false;
    static TBuffer *KeptBuffer()
    {
        if (KeptEnded)
            return nullptr;
        thread_local TKept kept;
        return &kept.Buffer;
    }

    void Grow(qsizetype ACount)
    {
        const qsizetype used = FCur - FBegin;
        TBuffer grown{nullptr, std::max({used + ACount, 2 * FBuffer.Size, qsizetype(4096)})};
        grown.Bytes = std::make_unique_for_overwrite<char[]>(size_t(grown.Size));
        std::copy(FBegin, FCur, grown.Bytes.get());
        FBuffer = std::move(grown);
        FBegin = FBuffer.Bytes.get();
        FCur = FBegin + used;
        FEnd = FBegin + FBuffer.Size;
    }

    TBuffer FBuffer;
    char *FBegin = nullptr;
    char *FCur = nullptr;
    char *FEnd = nullptr;
};

// The short escapes; 0 for a character written as \u00XX or as it is.
constexpr char ShortEscape(unsigned AUnit)
{
    switch (AUnit) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    default: return 0;
    }
}

// Whether the ASCII character needs an escape.
constexpr bool NeedsEscape(unsigned AUnit)
{
    return AUnit < 0x20 || AUnit == '"' || AUnit == '\\' || AUnit == '/';
}

// NeedsEscape for each byte, for the scan of UTF-8 texts.
constexpr std::array<bool, 256> EscapedBytes = [] {
    std::array<bool, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte)
        table[byte] = NeedsEscape(byte);
    return table;
}();

std::uint64_t LoadWord(const char *ABytes)
{
    std::uint64_t word;
    std::memcpy(&word, ABytes, sizeof word);
    return word;
}

constexpr std::uint64_t EachByte(std::uint8_t AByte)
{
    return 0x0101010101010101ull * AByte;
}

// The bytes of AWord below ABound (at most 0x80) have their high bit set in
// the result, and the result is 0 when there are none.
constexpr std::uint64_t BytesBelow(std::uint64_t AWord, std::uint8_t ABound)
{
    return (AWord - EachByte(ABound)) & ~AWord & EachByte(0x80);
}

constexpr std::uint64_t BytesEqual(std::uint64_t AWord, std::uint8_t AByte)
{
    return BytesBelow(AWord ^ EachByte(AByte), 1);
}

// Whether one of the eight bytes of AWord needs an escape (NeedsEscape).
constexpr bool AnyEscaped(std::uint64_t AWord)
{
    return (BytesBelow(AWord, 0x20) | BytesEqual(AWord, '"') | BytesEqual(AWord, '\\') | BytesEqual(AWord, '/')) != 0;
}

bool AnyBeyondAscii(QByteArrayView AUtf8)
{
    qsizetype i = 0;
    for (; i + 8 <= AUtf8.size(); i += 8) {
        if (LoadWord(AUtf8.data() + i) & EachByte(0x80))
            return true;
    }
    return std::any_of(AUtf8.begin() + i, AUtf8.end(), [](char c) { return uchar(c) >= 0x80; });
}

// Writes the escape of AUnit at AOut (at most six bytes); returns the end.
char *EscapeInto(char *AOut, char16_t AUnit)
{
    *AOut++ = '\\';
    if (const char escape = ShortEscape(AUnit)) {
        *AOut++ = escape;
        return AOut;
    }
    static constexpr char hex[] = "0123456789abcdef";
    *AOut++ = 'u';
    for (const int shift : {12, 8, 4, 0})
        *AOut++ = hex[(AUnit >> shift) & 0xF];
    return AOut;
}

// A copy of ABytes in a new array. A large new array is fresh memory, which
// the copy would fault in page by page; its pages are asked for in one go.
QByteArray CopyToNewArray(QByteArrayView ABytes)
{
    QByteArray copy(ABytes.size(), Qt::Uninitialized);
#ifdef MADV_POPULATE_WRITE
    constexpr qsizetype largeArray = qsizetype(4) << 20;
    if (ABytes.size() >= largeArray) {
        static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(copy.data());
        const std::uintptr_t from = (start + page - 1) & ~(page - 1);
        const std::uintptr_t to = (start + std::uintptr_t(copy.size())) & ~(page - 1);
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE); // a hint: failure is harmless
    }
#endif
    std::memcpy(copy.data(), ABytes.data(), size_t(ABytes.size()));
    return copy;
}

} // namespace

class TJsonTextWriter
{
public:
    explicit TJsonTextWriter(TJsonForm AForm) : FForm(AForm) {}

    QByteArrayView Written() const { return FOut.Written(); }

    // One switch over how the node keeps its value: this is the walk's
    // inner loop.
    void Write(const TJsonNode &ANode, int ALevel)
    {
        FetchAhead(&ANode);
        const TJsonNode::TData &data = ANode.FData;
        switch (ANode.Store()) {
        case TJsonNode::TStore::Null: FOut.Add("null"); break;
        case TJsonNode::TStore::Boolean:
            if (data.Boolean)
                FOut.Add("true");
            else
                FOut.Add("false");
            break;
        case TJsonNode::TStore::Integer: WriteInteger(data.Integer); break;
        case TJsonNode::TStore::Double: WriteDouble(data.Double); break;
        case TJsonNode::TStore::ArenaText:
            FetchAhead(data.Bytes);
            WriteString(QByteArrayView(data.Bytes, ANode.FSize));
            break;
        case TJsonNode::TStore::Utf8Text: WriteString(QByteArrayView(*data.Utf8)); break;
        case TJsonNode::TStore::Text: WriteString(QStringView(*data.Text)); break;
        case TJsonNode::TStore::ArenaArray: WriteArray(std::span(data.Items, ANode.FSize), ALevel); break;
        case TJsonNode::TStore::Array: WriteArray(*data.Array, ALevel); break;
        case TJsonNode::TStore::ArenaObject: WriteArenaObject(ANode, ALevel); break;
        case TJsonNode::TStore::Object:
            WriteMembers(ANode.Members(), ALevel, [&](const QString &AKey) {
                WriteString(QStringView(AKey));
                WriteColon();
            });
            break;
        }
    }

private:
    // The nodes of a document lie in its arena in reading order, a
    // container after its children, and its texts in the document's text,
    // so a walk of the tree jumps back and forth through memory: the next
    // siblings and the memory beyond the node and the text in hand are
    // fetched while this one is written.
    static constexpr size_t Ahead = 4;
    static void FetchAhead(const void *AAddress)
    {
        constexpr std::uintptr_t distance = 384;
        __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(AAddress) + distance));
    }
    bool Indented() const { return FForm == TJsonForm::Indented; }

    void WriteArray(std::span<const JsonPtr> AElements, int ALevel)
    {
        FOut.Add('[');
        for (size_t i = 0; i < AElements.size(); ++i) {
            if (i + Ahead < AElements.size())
                __builtin_prefetch(AElements[i + Ahead].get());
            Separate(i, ALevel + 1);
            Write(*AElements[i], ALevel + 1);
        }
        Close(AElements.empty(), ALevel, ']');
    }

    void WriteArenaObject(const TJsonNode &ANode, int ALevel)
    {
        const TJsonArena &arena = *ANode.Arena();
        WriteMembers(std::span(ANode.FData.Members, ANode.FSize), ALevel,
                     [&](std::uint32_t AKey) { WriteKey(arena, AKey); });
    }

    // A document repeats a few dozen keys many thousand times: each key of
    // the document in hand is written once with its colon, from its bytes
    // where it can be, and that text copied after.
    void WriteKey(const TJsonArena &AArena, std::uint32_t AKey)
    {
        if (&AArena != FKeysOf) {
            FKeysOf = &AArena;
            FKeySpans.clear();
            FKeyTexts.clear();
        }
        if (AKey >= FKeySpans.size())
            FKeySpans.resize(AKey + 1);
        TKeySpan &span = FKeySpans[AKey];
        if (span.Size > 0) {
            CopyKeyText(span.Start, span.Size);
            return;
        }
        const qsizetype start = FOut.Written().size();
        const TJsonArena::TKey &key = AArena.Key(AKey);
        if (key.Utf8)
            WriteString(*key.Utf8);
        else
            WriteString(QStringView(key.Text));
        WriteColon();
        const QByteArrayView text = FOut.Written().sliced(start);
        span = {std::uint32_t(FKeyTexts.size()), std::uint32_t(text.size())};
        FKeyTexts.append(text.data(), size_t(text.size()));
        FKeyTexts.append(KeyCopyStep, '\0');
    }

    // Keys are short: each is copied in fixed steps of 32 bytes, moves
    // without a call, so every written key text is followed by a step of
    // padding that the last move may read.
    static constexpr size_t KeyCopyStep = 32;
    void CopyKeyText(std::uint32_t AStart, std::uint32_t ASize)
    {
        char *out = FOut.Room(qsizetype(ASize + KeyCopyStep));
        const char *from = FKeyTexts.data() + AStart;
        for (std::uint32_t done = 0; done < ASize; done += KeyCopyStep)
            std::memcpy(out + done, from + done, KeyCopyStep);
        FOut.Advance(out + ASize);
    }

    template <class Members, class WriteKey>
    void WriteMembers(const Members &AMembers, int ALevel, WriteKey AWriteKey)
    {
        FOut.Add('{');
        for (size_t i = 0; i < AMembers.size(); ++i) {
            if (i + Ahead < AMembers.size())
                __builtin_prefetch(AMembers[i + Ahead].Value.get());
            Separate(i, ALevel + 1);
            AWriteKey(AMembers[i].Key); // and the colon after it
            Write(*AMembers[i].Value, ALevel + 1);
        }
        Close(AMembers.empty(), ALevel, '}');
    }

    void WriteColon()
    {
        if (Indented())
            FOut.Add(": ");
        else
            FOut.Add(':');
    }

    // Before the element at AIndex of a container.
    void Separate(size_t AIndex, int ALevel)
    {
        if (AIndex > 0)
            FOut.Add(',');
        if (Indented())
            NewLine(ALevel);
    }

    void Close(bool AEmpty, int ALevel, char ABracket)
    {
        if (Indented() && !AEmpty)
            NewLine(ALevel);
        FOut.Add(ABracket);
    }

    void NewLine(int ALevel)
    {
        FOut.Add("\r\n");
        char *room = FOut.Room(2 * ALevel);
        FOut.Advance(std::fill_n(room, 2 * ALevel, ' '));
    }

    void WriteInteger(std::int64_t AValue)
    {
        FOut.Advance(rapidjson::internal::i64toa(AValue, FOut.Room(24)));
    }

    void WriteDouble(double AValue);
    bool WriteGeneralText(double AValue);
    void WriteDigits(bool ANegative, const TDigits &ADigits);
    void WriteString(QByteArrayView AUtf8);
    void WriteString(QStringView AText);
    qsizetype WriteSpecial(QStringView AText, qsizetype AIndex);
    void WriteEscape(char16_t AUnit);

    // Where the written text of each key of FKeysOf lies in FKeyTexts; a
    // key not written yet has size 0 (a written key has at least its quotes).
    struct TKeySpan
    {
        std::uint32_t Start = 0;
        std::uint32_t Size = 0;
    };

    TJsonForm FForm;
    TJsonUtf8Out FOut;
    const TJsonArena *FKeysOf = nullptr;
    std::vector<TKeySpan> FKeySpans;
    std::string FKeyTexts;
};

void TJsonTextWriter::WriteDouble(double AValue)
{
    // Rounded to 15 digits, the largest doubles would leave the double range
    // ("1.79769313486232E308") and no reader could read them back: they
    // round toward zero instead.
    constexpr double largest15 = 1.79769313486231e308;
    if (!std::isfinite(AValue)) {
        FOut.Add("null");
    } else if (std::fabs(AValue) > largest15) {
        if (AValue < 0)
            FOut.Add("-1.79769313486231E308");
        else
            FOut.Add("1.79769313486231E308");
    } else if (!WriteGeneralText(AValue)) {
        const QByteArray text = FormatGeneralInvariant(AValue, 15).toLatin1();
        FOut.Add(text.constData(), text.size());
    }
}

namespace {

// The significant digits and the decimal exponent of a scientific text of
// to_chars: "[-]d[.ddd]e", a sign and two or three digits.
void ScientificParts(const char *AText, const char *AEnd, char *ADigits, int &ACount, int &AExponent)
{
    const char *mark = AEnd[-4] == 'e' ? AEnd - 4 : AEnd - 5;
    const char *first = AText + (*AText == '-');
    ADigits[0] = *first;
    ACount = 1;
    if (first + 1 != mark) { // "d." and the fraction's digits
        std::memcpy(ADigits + 1, first + 2, size_t(mark - first - 2));
        ACount += int(mark - first - 2);
    }
    int exponent = 0;
    for (const char *p = mark + 2; p != AEnd; ++p)
        exponent = exponent * 10 + (*p - '0');
    AExponent = mark[1] == '-' ? -exponent : exponent;
}

constexpr int GeneralPrecision = 15;

// Whether the digits beyond the 15th are "5" followed by zeros: the value
// they were rounded from may lie on either side of the halfway point.
bool MayBeHalfway(const char *ADigits, int ACount)
{
    return ADigits[GeneralPrecision] == '5'
        && std::all_of(ADigits + GeneralPrecision + 1, ADigits + ACount, [](char d) { return d == '0'; });
}

// Cuts ADigits to 15, rounding half away from zero on the digits beyond,
// and drops trailing zeros.
void RoundDigits(char *ADigits, int &ACount, int &AExponent)
{
    const bool up = ADigits[GeneralPrecision] >= '5';
    ACount = GeneralPrecision;
    if (up) {
        int i = GeneralPrecision - 1;
        while (i >= 0 && ADigits[i] == '9')
            ADigits[i--] = '0';
        if (i < 0) {
            ADigits[0] = '1';
            ++AExponent;
        } else {
            ++ADigits[i];
        }
    }
    while (ACount > 1 && ADigits[ACount - 1] == '0')
        --ACount;
}

// Rounds the shortest digits of AValue to 15 significant digits (ties away
// from zero, as the general float text does, on the exact binary value).
// The shortest text is the closest to the value among texts of its length
// as long as the interval of texts that read back as the value is
// symmetric, which it is unless the value is a power of two. So, unless its
// digits beyond the 15th may stand for a value at the halfway point, they
// decide the rounding. Otherwise the digits are made again, correctly
// rounded to 17, where only "50" beyond the 15th stays undecided (17 digits
// cannot tell a tie from a value just below one): then it gives false.
bool RoundToPrecision(double AValue, char *ADigits, int &ACount, int &AExponent)
{
    const bool powerOfTwo = (std::bit_cast<std::uint64_t>(AValue) & ((std::uint64_t(1) << 52) - 1)) == 0;
    if (powerOfTwo || MayBeHalfway(ADigits, ACount)) {
        char text[32];
        const char *end = std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific,
                                        GeneralPrecision + 1)
                              .ptr;
        ScientificParts(text, end, ADigits, ACount, AExponent);
        if (MayBeHalfway(ADigits, ACount))
            return false;
    }
    RoundDigits(ADigits, ACount, AExponent);
    return true;
}

// The shortest digits of AValue, rounded to 15 when there are more; false
// as RoundToPrecision says.
bool ShortestRoundedDigits(double AValue, char *ADigits, int &ACount, int &AExponent)
{
    char text[32];
    ScientificParts(text, std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific).ptr, ADigits,
                    ACount, AExponent);
    return ACount <= GeneralPrecision || RoundToPrecision(AValue, ADigits, ACount, AExponent);
}

using TUInt128 = unsigned __int128;

// Ten to the powers 0..22, the last one below 2^75.
constexpr std::array<TUInt128, 23> PowersOfTen = [] {
    std::array<TUInt128, 23> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr std::uint64_t Lowest15Digits = 100000000000000; // 10^14

// Eight decimal digits of ANumber (below 10^8) as ASCII in one word, the
// first digit in the lowest byte: the halves, quarters and single digits
// are split by multiplying with scaled reciprocals in every lane at once.
std::uint64_t EightDigits(std::uint32_t ANumber)
{
    std::uint64_t lanes = (ANumber / 10000) | (std::uint64_t(ANumber % 10000) << 32);
    std::uint64_t tens = ((lanes * 10486) >> 20) & 0x0000007F0000007Full; // each lane / 100
    lanes = tens | ((lanes - tens * 100) << 16);
    tens = ((lanes * 103) >> 10) & 0x000F000F000F000Full; // each lane / 10
    lanes = tens | ((lanes - tens * 10) << 8);
    return lanes + 0x3030303030303030ull;
}

constexpr TUInt128 EachDigitZero = TUInt128(0x3030303030303030ull) << 64 | 0x3030303030303030ull;

// Rounded significant digits as ASCII in one word, the first digit in the
// lowest byte and '0' beyond Count, so that a text is written with whole
// stores of it: copying digits that were just written byte by byte would
// make each copy wait for the single bytes.
struct TDigits
{
    TUInt128 Text = 0;
    int Count = 0;
    int Exponent = 0; // of the first digit
};

// The 15 digits of ANumber (below 10^15), trailing zeros not counted.
TDigits FifteenDigits(std::uint64_t ANumber, int AExponent)
{
    constexpr std::uint64_t half = 100000000;
    const std::uint64_t high = EightDigits(std::uint32_t(ANumber / half)) >> 8; // 7 digits
    const std::uint64_t low = EightDigits(std::uint32_t(ANumber % half));
    TDigits digits;
    digits.Text = TUInt128(low) << 56 | high | TUInt128(0x30) << 120;
    const std::uint64_t lowSignificant = low - 0x3030303030303030ull;
    const std::uint64_t highSignificant = high - 0x30303030303030ull;
    digits.Count = lowSignificant ? 7 + (71 - std::countl_zero(lowSignificant)) / 8
                                  : (71 - std::countl_zero(highSignificant)) / 8;
    digits.Exponent = AExponent;
    return digits;
}

// The rounding to 15 significant digits (half away from zero on the exact
// binary value) done in integers, where they hold it: the value is m * 2^-s
// with m below 2^53, and m * 10^k below 2^128 for k up to 22, so the
// digits are the quotient of m * 10^k by 2^s and the remainder decides the
// rounding. That covers 1e-8 <= |AValue| < 2^53, the usual numbers; false
// outside it.
bool ExactRoundedDigits(double AValue, TDigits &ADigits)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(AValue);
    const int binaryExponent = int((bits >> 52) & 0x7FF) - 1075;
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = -binaryExponent;
    // The decimal exponent, estimated from the binary one and corrected
    // until the quotient has 15 digits.
    int exponent = int(std::floor((binaryExponent + 52) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const int power = GeneralPrecision - 1 - exponent;
        if (shift < 0 || power < 0 || power >= int(PowersOfTen.size()))
            return false;
        const TUInt128 scaled = TUInt128(mantissa) * PowersOfTen[size_t(power)];
        std::uint64_t number = std::uint64_t(scaled >> shift);
        if (number < Lowest15Digits || number >= 10 * Lowest15Digits) {
            exponent += number < Lowest15Digits ? -1 : 1;
            continue;
        }
        const TUInt128 remainder = scaled - (TUInt128(number) << shift);
        if (shift > 0 && remainder >= (TUInt128(1) << (shift - 1)) && ++number == 10 * Lowest15Digits) {
            number = Lowest15Digits;
            ++exponent;
        }
        ADigits = FifteenDigits(number, exponent);
        return true;
    }
    return false;
}

// The digits of the other magnitudes, from the shortest text; false as
// RoundToPrecision says.
bool ShortestRoundedDigits(double AValue, TDigits &ADigits)
{
    char digits[48] = {};
    if (!ShortestRoundedDigits(AValue, digits, ADigits.Count, ADigits.Exponent))
        return false;
    std::memcpy(&ADigits.Text, digits, sizeof ADigits.Text);
    const TUInt128 kept = (TUInt128(1) << (8 * ADigits.Count)) - 1; // at most 15 digits
    ADigits.Text = (ADigits.Text & kept) | (EachDigitZero & ~kept);
    return true;
}

void StoreDigits(char *AOut, TUInt128 ADigits)
{
    std::memcpy(AOut, &ADigits, sizeof ADigits);
}

} // namespace

// The 15-digit general text of a normal value: rounded to 15 significant
// digits on its exact binary value, trailing zeros dropped, scientific when
// the point would lie beyond the 15 digits or more than four zeros before
// them. The usual magnitudes are rounded in integers; the others from the
// shortest text that reads back as the value: when it has at most 15
// digits, it is that rounding, otherwise its digits are rounded.
// Returns false for subnormal values (too coarse for the shortest text) and
// for values that may lie halfway between two 15-digit texts, which go the
// general float text's own way.
bool TJsonTextWriter::WriteGeneralText(double AValue)
{
    if (AValue == 0) {
        FOut.Add('0');
        return true;
    }
    TDigits digits;
    if (!std::isnormal(AValue) || (!ExactRoundedDigits(AValue, digits) && !ShortestRoundedDigits(AValue, digits)))
        return false;
    WriteDigits(AValue < 0, digits);
    return true;
}

// The digits are stored sixteen at a time and the end set by the count:
// the text is at most 22 bytes, the stores reach 36.
void TJsonTextWriter::WriteDigits(bool ANegative, const TDigits &ADigits)
{
    char *out = FOut.Room(48);
    *out = '-';
    out += ANegative;
    const int count = ADigits.Count;
    const int pointAt = ADigits.Exponent + 1; // the value is 0.<digits> times ten to this
    if (pointAt > GeneralPrecision || pointAt < -4) {
        out[0] = char(ADigits.Text);
        out[1] = '.';
        StoreDigits(out + 2, ADigits.Text >> 8);
        out += count > 1 ? count + 1 : 1;
        *out++ = 'E';
        out = std::to_chars(out, out + 8, pointAt - 1).ptr;
    } else if (pointAt <= 0) {
        std::memcpy(out, "0.0000", 6);
        out += 2 - pointAt;
        StoreDigits(out, ADigits.Text);
        out += count;
    } else {
        // Zeros up to the point when it lies beyond the digits.
        StoreDigits(out, ADigits.Text);
        out += pointAt;
        if (pointAt < count) {
            *out = '.';
            StoreDigits(out + 1, ADigits.Text >> (8 * pointAt));
            out += 1 + count - pointAt;
        }
    }
    FOut.Advance(out);
}

// A text still in the bytes it was read from (valid UTF-8): runs without an
// escape are copied as they are, eight bytes at a time.
void TJsonTextWriter::WriteString(QByteArrayView AUtf8)
{
    if (FForm == TJsonForm::Escaped && AnyBeyondAscii(AUtf8)) {
        WriteString(QStringView(DecodeJsonText(AUtf8)));
        return;
    }
    // Room for the worst case, every byte escaped as \u00XX.
    char *out = FOut.Room(2 + 6 * AUtf8.size());
    *out++ = '"';
    const char *in = AUtf8.data();
    const char *const end = in + AUtf8.size();
    for (;;) {
        for (std::uint64_t word; end - in >= 8 && !AnyEscaped(word = LoadWord(in)); in += 8, out += 8)
            std::memcpy(out, &word, 8);
        if (in == end)
            break;
        const uchar byte = uchar(*in++);
        if (EscapedBytes[byte])
            out = EscapeInto(out, byte);
        else
            *out++ = char(byte);
    }
    *out++ = '"';
    FOut.Advance(out);
}

// A QString text in UTF-8. A lone surrogate could not be read back: it is
// written as the replacement character.
void TJsonTextWriter::WriteString(QStringView AText)
{
    FOut.Add('"');
    const auto plain = [](QChar AUnit) { return AUnit.unicode() < 0x80 && !NeedsEscape(AUnit.unicode()); };
    for (qsizetype i = 0; i < AText.size();) {
        const qsizetype runEnd = std::find_if_not(AText.begin() + i, AText.end(), plain) - AText.begin();
        char *out = FOut.Room(runEnd - i);
        for (; i < runEnd; ++i)
            *out++ = char(AText[i].unicode());
        FOut.Advance(out);
        if (i < AText.size())
            i = WriteSpecial(AText, i);
    }
    FOut.Add('"');
}

// Writes the unit at AIndex that is not plain ASCII; returns the index after
// it (a surrogate pair takes two units).
qsizetype TJsonTextWriter::WriteSpecial(QStringView AText, qsizetype AIndex)
{
    const char16_t unit = AText[AIndex].unicode();
    if (unit < 0x80) {
        WriteEscape(unit);
        return AIndex + 1;
    }
    const bool pair = QChar::isHighSurrogate(unit) && AIndex + 1 < AText.size() && AText[AIndex + 1].isLowSurrogate();
    if (FForm == TJsonForm::Escaped) {
        WriteEscape(pair || !QChar::isSurrogate(unit) ? unit : char16_t(QChar::ReplacementCharacter));
        if (pair)
            WriteEscape(AText[AIndex + 1].unicode());
        return AIndex + (pair ? 2 : 1);
    }
    char32_t code = unit;
    if (pair)
        code = QChar::surrogateToUcs4(unit, AText[AIndex + 1].unicode());
    else if (QChar::isSurrogate(unit))
        code = QChar::ReplacementCharacter;
    char *out = FOut.Room(4);
    if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    FOut.Advance(out);
    return AIndex + (pair ? 2 : 1);
}

void TJsonTextWriter::WriteEscape(char16_t AUnit)
{
    FOut.Advance(EscapeInto(FOut.Room(6), AUnit));
}

QByteArray TJsonNode::AsJsonUtf8(TJsonForm AForm) const
{
    TJsonTextWriter writer(AForm);
    writer.Write(*this, 0);
    return CopyToNewArray(writer.Written());
}

QString TJsonNode::AsJson(TJsonForm AForm) const
{
    TJsonTextWriter writer(AForm);
    writer.Write(*this, 0);
    return QString::fromUtf8(writer.Written());
}

} // namespace plat
