// Writing the tree as JSON text in its three forms. The text is made as
// UTF-8: texts still held as the bytes they were read from are copied as
// they are, and the QString of the text forms is made from it at the end.

#include "JsonNode.h"

#include "FormatSettings.h"
#include "JsonArena_p.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// The text grows in a byte array whose whole size is in use as room to
// write; it is cut to what was written when taken.
class TJsonUtf8Out
{
public:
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

    QByteArray Take()
    {
        FBytes.truncate(FCur - FBytes.data());
        return std::move(FBytes);
    }

private:
    void Grow(qsizetype ACount)
    {
        const qsizetype used = FCur - FBegin;
        FBytes.resize(std::max({used + ACount, 2 * FBytes.size(), qsizetype(256)}));
        FBegin = FBytes.data();
        FCur = FBegin + used;
        FEnd = FBegin + FBytes.size();
    }

    QByteArray FBytes;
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

} // namespace

class TJsonTextWriter
{
public:
    explicit TJsonTextWriter(TJsonForm AForm) : FForm(AForm) {}

    QByteArray Take() { return FOut.Take(); }

    void Write(const TJsonNode &ANode, int ALevel)
    {
        switch (ANode.Kind()) {
        case TJsonKind::Null: FOut.Add("null"); break;
        case TJsonKind::Boolean:
            if (ANode.FData.Boolean)
                FOut.Add("true");
            else
                FOut.Add("false");
            break;
        case TJsonKind::Integer: WriteInteger(ANode.FData.Integer); break;
        case TJsonKind::Double: WriteDouble(ANode.FData.Double); break;
        case TJsonKind::String:
            if (const std::optional<QByteArrayView> bytes = ANode.Utf8())
                WriteString(*bytes);
            else
                WriteString(QStringView(*ANode.FData.Text));
            break;
        case TJsonKind::Array: WriteArray(ANode.ElementSpan(), ALevel); break;
        case TJsonKind::Object: WriteObject(ANode, ALevel); break;
        }
    }

private:
    bool Indented() const { return FForm == TJsonForm::Indented; }

    void WriteArray(std::span<const JsonPtr> AElements, int ALevel)
    {
        FOut.Add('[');
        for (size_t i = 0; i < AElements.size(); ++i) {
            Separate(i, ALevel + 1);
            Write(*AElements[i], ALevel + 1);
        }
        Close(AElements.empty(), ALevel, ']');
    }

    // A document's keys are written from their bytes where they can be.
    void WriteObject(const TJsonNode &ANode, int ALevel)
    {
        if (const auto members = ANode.ArenaMembers()) {
            WriteMembers(*members, ALevel, [&](std::uint32_t AKey) {
                const TJsonArena::TKey &key = ANode.Arena()->Key(AKey);
                if (key.Utf8)
                    WriteString(*key.Utf8);
                else
                    WriteString(QStringView(key.Text));
            });
        } else {
            WriteMembers(ANode.Members(), ALevel,
                         [&](const QString &AKey) { WriteString(QStringView(AKey)); });
        }
    }

    template <class Members, class WriteKey>
    void WriteMembers(const Members &AMembers, int ALevel, WriteKey AWriteKey)
    {
        FOut.Add('{');
        for (size_t i = 0; i < AMembers.size(); ++i) {
            Separate(i, ALevel + 1);
            AWriteKey(AMembers[i].Key);
            if (Indented())
                FOut.Add(": ");
            else
                FOut.Add(':');
            Write(*AMembers[i].Value, ALevel + 1);
        }
        Close(AMembers.empty(), ALevel, '}');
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
        char *room = FOut.Room(24);
        FOut.Advance(std::to_chars(room, room + 24, AValue).ptr);
    }

    void WriteDouble(double AValue);
    bool WriteGeneralText(double AValue);
    void WriteString(QByteArrayView AUtf8);
    void WriteString(QStringView AText);
    qsizetype WriteSpecial(QStringView AText, qsizetype AIndex);
    void WriteEscape(char16_t AUnit);

    TJsonForm FForm;
    TJsonUtf8Out FOut;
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

// The significant digits and the decimal exponent of a scientific text of to_chars.
void ScientificParts(const char *AText, const char *AEnd, char *ADigits, int &ACount, int &AExponent)
{
    const char *mark = std::find(AText, AEnd, 'e');
    ACount = 0;
    for (const char *p = AText; p != mark; ++p) {
        if (*p >= '0' && *p <= '9')
            ADigits[ACount++] = *p;
    }
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), AEnd, AExponent);
}

// Rounds AValue to 15 significant digits (ties away from zero, as the
// general float text does) from its correctly rounded 17 digits: a result
// whose 16th and 17th digits are "50" may be a tie or a value just below one,
// which 17 digits cannot tell apart; it gives false. Otherwise rounding the
// 17 digits cannot cross the halfway point, so it is exact.
bool RoundToPrecision(double AValue, char *ADigits, int &ACount, int &AExponent)
{
    constexpr int precision = 15;
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific, precision + 1).ptr;
    ScientificParts(text, end, ADigits, ACount, AExponent);
    if (ADigits[precision] == '5' && ADigits[precision + 1] == '0')
        return false;
    ACount = precision;
    if (ADigits[precision] >= '5') {
        int i = precision - 1;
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
    return true;
}

} // namespace

// The 15-digit general text of a normal value: rounded to 15 significant
// digits on its exact binary value, trailing zeros dropped, scientific when
// the point would lie beyond the 15 digits or more than four zeros before
// them. When the shortest text that reads back as the value has at most 15
// digits, it is that rounding; otherwise the digits are rounded from 17.
// Returns false for subnormal values (too coarse for the first rule) and
// for values that may lie halfway between two 15-digit texts, which go the
// general float text's own way.
bool TJsonTextWriter::WriteGeneralText(double AValue)
{
    constexpr int precision = 15;
    if (AValue == 0) {
        FOut.Add('0');
        return true;
    }
    if (!std::isnormal(AValue))
        return false;
    char text[32];
    char digits[20];
    int count = 0;
    int exponent = 0;
    ScientificParts(text, std::to_chars(text, text + sizeof text, AValue, std::chars_format::scientific).ptr, digits,
                    count, exponent);
    if (count > precision && !RoundToPrecision(AValue, digits, count, exponent))
        return false;

    char *out = FOut.Room(32);
    if (AValue < 0)
        *out++ = '-';
    const int pointAt = exponent + 1; // the value is 0.<digits> times ten to this
    if (pointAt > precision || pointAt < -4) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        out = std::to_chars(out, out + 8, pointAt - 1).ptr;
    } else if (pointAt <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -pointAt, '0');
        out = std::copy(digits, digits + count, out);
    } else if (pointAt >= count) {
        out = std::copy(digits, digits + count, out);
        out = std::fill_n(out, pointAt - count, '0');
    } else {
        out = std::copy(digits, digits + pointAt, out);
        *out++ = '.';
        out = std::copy(digits + pointAt, digits + count, out);
    }
    FOut.Advance(out);
    return true;
}

// A text still in the bytes it was read from (valid UTF-8): runs without an
// escape are copied as they are.
void TJsonTextWriter::WriteString(QByteArrayView AUtf8)
{
    const auto beyondAscii = [](char c) { return uchar(c) >= 0x80; };
    if (FForm == TJsonForm::Escaped && std::any_of(AUtf8.begin(), AUtf8.end(), beyondAscii)) {
        WriteString(QStringView(QString::fromUtf8(AUtf8)));
        return;
    }
    // Room for the worst case, every byte escaped as \u00XX.
    char *out = FOut.Room(2 + 6 * AUtf8.size());
    *out++ = '"';
    for (const char byte : AUtf8) {
        if (EscapedBytes[uchar(byte)])
            out = EscapeInto(out, uchar(byte));
        else
            *out++ = byte;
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
    return writer.Take();
}

QString TJsonNode::AsJson(TJsonForm AForm) const
{
    return QString::fromUtf8(AsJsonUtf8(AForm));
}

} // namespace plat
