// Writing the tree as JSON text in its three forms.

#include "JsonNode.h"

#include "FormatSettings.h"

#include <QtCore/QLatin1StringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace plat {

namespace {

class TJsonWriter
{
public:
    explicit TJsonWriter(TJsonForm AForm) : FForm(AForm) {}

    QString Take() { return std::move(FOut); }

    void Write(const TJsonNode &ANode, int ALevel)
    {
        switch (ANode.Kind()) {
        case TJsonKind::Null: FOut += u"null"; break;
        case TJsonKind::Boolean: FOut += ANode.AsBoolean() ? u"true" : u"false"; break;
        case TJsonKind::Integer: WriteInteger(ANode.AsInteger()); break;
        case TJsonKind::Double: WriteDouble(ANode.AsDouble()); break;
        case TJsonKind::String: WriteString(ANode.AsString()); break;
        case TJsonKind::Array: WriteArray(ANode.Elements(), ALevel); break;
        case TJsonKind::Object: WriteObject(ANode.Members(), ALevel); break;
        }
    }

private:
    bool Indented() const { return FForm == TJsonForm::Indented; }

    void WriteArray(const std::vector<JsonPtr> &AElements, int ALevel)
    {
        FOut += u'[';
        for (size_t i = 0; i < AElements.size(); ++i) {
            Separate(i, ALevel + 1);
            Write(*AElements[i], ALevel + 1);
        }
        Close(AElements.empty(), ALevel, u']');
    }

    void WriteObject(const std::vector<TJsonMember> &AMembers, int ALevel)
    {
        FOut += u'{';
        for (size_t i = 0; i < AMembers.size(); ++i) {
            Separate(i, ALevel + 1);
            WriteString(AMembers[i].Key);
            FOut += Indented() ? u": " : u":";
            Write(*AMembers[i].Value, ALevel + 1);
        }
        Close(AMembers.empty(), ALevel, u'}');
    }

    // Before the element at AIndex of a container.
    void Separate(size_t AIndex, int ALevel)
    {
        if (AIndex > 0)
            FOut += u',';
        if (Indented())
            NewLine(ALevel);
    }

    void Close(bool AEmpty, int ALevel, char16_t ABracket)
    {
        if (Indented() && !AEmpty)
            NewLine(ALevel);
        FOut += QChar(ABracket);
    }

    void NewLine(int ALevel)
    {
        FOut += u"\r\n";
        FOut += QString(2 * ALevel, u' ');
    }

    void WriteInteger(std::int64_t AValue)
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue);
        FOut += QLatin1StringView(buffer, result.ptr - buffer);
    }

    void WriteDouble(double AValue)
    {
        // Rounded to 15 digits, the largest doubles would leave the double range
        // ("1.79769313486232E308") and no reader could read them back: they
        // round toward zero instead.
        constexpr double largest15 = 1.79769313486231e308;
        if (!std::isfinite(AValue))
            FOut += u"null";
        else if (std::fabs(AValue) > largest15)
            FOut += AValue < 0 ? u"-1.79769313486231E308" : u"1.79769313486231E308";
        else if (!AppendShortGeneralText(AValue))
            FOut += FormatGeneralInvariant(AValue, 15);
    }

    bool AppendShortGeneralText(double AValue);

    void WriteString(const QString &AText);
    bool IsPlain(char16_t AUnit) const;
    qsizetype WriteSpecial(const QString &AText, qsizetype AIndex);
    void WriteUnicodeEscape(char16_t AUnit);

    TJsonForm FForm;
    QString FOut;
};

// The 15-digit general text, quickly for the usual values: when the shortest
// text that reads back as the value has at most 15 significant digits, it is
// also the value rounded to 15 digits (subnormal values are too coarse for
// that). Returns false for the other values.
bool TJsonWriter::AppendShortGeneralText(double AValue)
{
    constexpr int precision = 15;
    if (AValue == 0) {
        FOut += u'0';
        return true;
    }
    if (!std::isnormal(AValue))
        return false;
    char shortest[32];
    const char *begin = shortest;
    const char *end = std::to_chars(shortest, shortest + sizeof shortest, AValue, std::chars_format::scientific).ptr;
    const char *exponentMark = std::find(begin, end, 'e');
    std::string digits;
    for (const char *p = begin; p != exponentMark; ++p) {
        if (*p >= '0' && *p <= '9')
            digits += *p;
    }
    if (digits.size() > size_t(precision))
        return false;
    int pointAt = 0; // the value is 0.<digits> times ten to this
    std::from_chars(exponentMark + (exponentMark[1] == '+' ? 2 : 1), end, pointAt);
    ++pointAt;

    std::string text = AValue < 0 ? "-" : "";
    if (pointAt > precision || pointAt < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += "E" + std::to_string(pointAt - 1);
    } else if (pointAt <= 0) {
        text += "0." + std::string(size_t(-pointAt), '0') + digits;
    } else if (size_t(pointAt) >= digits.size()) {
        text += digits + std::string(pointAt - digits.size(), '0');
    } else {
        text += digits.substr(0, pointAt) + "." + digits.substr(pointAt);
    }
    FOut += QLatin1StringView(text.data(), qsizetype(text.size()));
    return true;
}

void TJsonWriter::WriteString(const QString &AText)
{
    FOut += u'"';
    const QChar *units = AText.constData();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (IsPlain(units[i].unicode()))
            continue;
        FOut.append(units + runStart, i - runStart);
        i = WriteSpecial(AText, i);
        runStart = i + 1;
    }
    FOut.append(units + runStart, AText.size() - runStart);
    FOut += u'"';
}

bool TJsonWriter::IsPlain(char16_t AUnit) const
{
    if (AUnit < 0x20 || AUnit == u'"' || AUnit == u'\\' || AUnit == u'/')
        return false;
    if (FForm == TJsonForm::Escaped)
        return AUnit <= 0x7F;
    return !QChar::isSurrogate(AUnit);
}

// Writes the unit at AIndex that IsPlain refused; returns the index of the
// last unit written (a surrogate pair takes two).
qsizetype TJsonWriter::WriteSpecial(const QString &AText, qsizetype AIndex)
{
    static constexpr char16_t shortEscapes[][2] = {{u'"', u'"'}, {u'\\', u'\\'}, {u'/', u'/'}, {u'\b', u'b'},
                                                   {u'\t', u't'}, {u'\n', u'n'}, {u'\f', u'f'}, {u'\r', u'r'}};
    const char16_t unit = AText[AIndex].unicode();
    for (const auto &[plain, escape] : shortEscapes) {
        if (unit == plain) {
            FOut += u'\\';
            FOut += QChar(escape);
            return AIndex;
        }
    }
    const bool escaped = FForm == TJsonForm::Escaped;
    if (QChar::isHighSurrogate(unit) && AIndex + 1 < AText.size() && AText[AIndex + 1].isLowSurrogate()) {
        const char16_t low = AText[AIndex + 1].unicode();
        if (escaped) {
            WriteUnicodeEscape(unit);
            WriteUnicodeEscape(low);
        } else {
            FOut += QChar(unit);
            FOut += QChar(low);
        }
        return AIndex + 1;
    }
    // A lone surrogate could not be read back: it becomes the replacement character.
    const char16_t written = QChar::isSurrogate(unit) ? char16_t(QChar::ReplacementCharacter) : unit;
    if (escaped || written < 0x20)
        WriteUnicodeEscape(written);
    else
        FOut += QChar(written);
    return AIndex;
}

void TJsonWriter::WriteUnicodeEscape(char16_t AUnit)
{
    static constexpr char hex[] = "0123456789abcdef";
    const char16_t escape[] = {u'\\', u'u', char16_t(hex[AUnit >> 12]), char16_t(hex[(AUnit >> 8) & 0xF]),
                               char16_t(hex[(AUnit >> 4) & 0xF]), char16_t(hex[AUnit & 0xF])};
    FOut.append(reinterpret_cast<const QChar *>(escape), 6);
}

} // namespace

QString TJsonNode::AsJson(TJsonForm AForm) const
{
    TJsonWriter writer(AForm);
    writer.Write(*this, 0);
    return writer.Take();
}

} // namespace plat
