/*
 * Holds an INI file in memory as a list of sections, each a list of lines that keep their original
 * text beside the key and value parsed from it. Load finds the encoding and line break and fills
 * the list; the read methods search it from the front, so the first match wins. Writing and
 * erasing change the list and end in Changed, which saves at once or waits for UpdateFile. Saving
 * joins the line texts again and encodes them as they were found. The first section has no header,
 * is present from construction on, and is skipped by the searches.
 */
#include "IniFile.h"

#include "CodePage.h"
#include "WholeFile.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace plat {

// Text is what gets saved, while Key and Value serve the lookups. A change has to go through
// ParseLine, or the three would disagree.
struct TIniFile::TLine
{
    QString Text; // as in the file, without its line break
    QString Key;  // empty when the line is no key (comment, blank, stray text)
    QString Value;
};

struct TIniFile::TSection
{
    QString Name;   // empty for the lines before the first header
    QString Header; // the header line as in the file
    std::vector<TLine> Lines;
};

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LEBom("\xFF\xFE");

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString &AText)
{
    return AText.contains(u'\n') || AText.contains(u'\r');
}

// Two characters are the minimum, so a lone quote stays as it is. Both ends must be the same
// quote, and only the outer pair goes: ""a"" becomes "a".
QString Unquote(const QString &AValue)
{
    const bool quoted = AValue.size() >= 2 && (AValue.front() == u'"' || AValue.front() == u'\'')
                        && AValue.back() == AValue.front();
    return quoted ? AValue.mid(1, AValue.size() - 2) : AValue;
}

std::optional<QString> SectionName(const QString &ALine)
{
    const QString line = ALine.trimmed();
    // The last bracket closes the name, so a name may itself hold one: "[a]b]" gives "a]b", which
    // is how ProvideSection would write it. Text after that bracket is ignored.
    const qsizetype close = line.lastIndexOf(u']');
    if (!line.startsWith(u'[') || close < 1)
        return std::nullopt;
    return line.mid(1, close - 1).trimmed();
}

// Delphi's StrToInt rules: optional sign, decimal or "$"/"0x" hexadecimal,
// 32 bits (hexadecimal up to FFFFFFFF, read as its two's complement).
std::optional<int> ParseInteger(QString AText)
{
    const bool negative = AText.startsWith(u'-');
    if (negative || AText.startsWith(u'+'))
        AText.remove(0, 1);
    int base = 10;
    if (AText.startsWith(u'$')) {
        base = 16;
        AText.remove(0, 1);
    } else if (AText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        AText.remove(0, 2);
    }
    const QByteArray digits = AText.toLatin1();
    // The type is unsigned so that from_chars takes no sign of its own; "+-5" is refused.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.cbegin(), digits.cend(), value, base);
    // The limit depends on sign and base: "-2147483648" passes, "2147483648" does not, and
    // "$FFFFFFFF" passes.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    if (digits.isEmpty() || error != std::errc() || end != digits.cend() || value > limit)
        return std::nullopt;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    // Going through 32 unsigned bits folds large hexadecimal values to negative ones: "$FFFFFFFF"
    // is 4294967295 and becomes -1.
    return static_cast<int>(static_cast<std::uint32_t>(signedValue));
}

bool IsValidUtf8(const QByteArray &ABytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to a QString, so this unused variable is
    // needed before hasError can tell anything.
    const QString text = decoder(ABytes);
    return !decoder.hasError();
}

} // namespace

TIniFile::TIniFile(const QString &AFileName, TIniUpdate AUpdate) : FFileName(AFileName), FUpdate(AUpdate)
{
    // Load appends lines to the last section, so one must exist before the first header is met.
    FSections.push_back({});
    Load();
}

TIniFile::~TIniFile() = default;
// The moves are defined here because TSection is incomplete in the header. A moved-from object has
// lost even its first section, so it may only be assigned to or destroyed.
TIniFile::TIniFile(TIniFile &&) noexcept = default;
TIniFile &TIniFile::operator=(TIniFile &&) noexcept = default;

void TIniFile::Load()
{
    QFile file(FFileName);
    // A missing file is no failure: the object starts empty and the first save creates the file.
    // One that exists but cannot be opened sets FReadFailed, which blocks saving.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        FReadFailed = true;
        return;
    }
    QByteArray bytes = file.readAll();
    QString text;
    // The marks are tested first because a UTF-8 file with a mark is also valid UTF-8 and would
    // lose its mark on saving. ANSI comes last, since it is taken for whatever failed the other
    // tests.
    if (bytes.startsWith(Utf8Bom)) {
        FEncoding = TEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(Utf8Bom.size()));
    } else if (bytes.startsWith(Utf16LEBom)) {
        FEncoding = TEncoding::Utf16LE;
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(Utf16LEBom.size()));
    } else if (IsValidUtf8(bytes)) {
        text = QString::fromUtf8(bytes);
    } else {
        FEncoding = TEncoding::Ansi;
        text = FromAnsi(bytes);
    }
    // The first line break decides for the whole file, and Text ends every line with it. Without
    // any break CRLF stays.
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak >= 0 && (firstBreak == 0 || text[firstBreak - 1] != u'\r'))
        FLineBreak = QStringLiteral("\n");

    QStringList lines = text.split(u'\n');
    // A final line break leaves one empty piece after the split, which is no line: "a", break,
    // break gives "a" and one blank line. An empty file gives no lines.
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The header test comes before ParseLine because a header such as "[a=b]" would otherwise
        // be taken for a key.
        if (const auto name = SectionName(line))
            FSections.push_back({*name, line, {}});
        else
            FSections.back().Lines.push_back(ParseLine(line));
    }
}

TIniFile::TLine TIniFile::ParseLine(const QString &AText)
{
    const QString line = AText.trimmed();
    const qsizetype equals = line.indexOf(u'=');
    const QString key = line.left(equals).trimmed();
    if (line.startsWith(u';') || equals < 0 || key.isEmpty())
        return {AText, {}, {}};
    // Only the first "=" separates, so the line Path = "a=b" gives the key Path and the value a=b,
    // while Text keeps blanks and quotes.
    return {AText, key, Unquote(line.mid(equals + 1).trimmed())};
}

QString TIniFile::Text() const
{
    QString text;
    for (const TSection &section : FSections) {
        if (!section.Header.isEmpty())
            text += section.Header + FLineBreak;
        for (const TLine &line : section.Lines)
            text += line.Text + FLineBreak;
    }
    return text;
}

// The result points into FSections and is valid only until a section is added or erased. Starting
// at the second element keeps the headerless section out of reach, even for an empty name.
const TIniFile::TSection *TIniFile::FindSection(const QString &ASection) const
{
    const QString name = ASection.trimmed();
    const auto found = std::find_if(FSections.begin() + 1, FSections.end(),
                                    [&](const TSection &s) { return SameName(s.Name, name); });
    return found == FSections.end() ? nullptr : &*found;
}

TIniFile::TSection *TIniFile::FindSection(const QString &ASection)
{
    return const_cast<TSection *>(std::as_const(*this).FindSection(ASection));
}

TIniFile::TSection &TIniFile::ProvideSection(const QString &ASection)
{
    if (TSection *section = FindSection(ASection))
        return *section;
    const QString name = ASection.trimmed();
    // A new section goes to the end of the file. The name is not checked here; WriteString does
    // that before calling.
    return FSections.emplace_back(TSection{name, u'[' + name + u']', {}});
}

namespace {

template <typename Lines>
auto FindKey(Lines &ALines, const QString &AKey)
{
    const QString key = AKey.trimmed();
    return std::find_if(ALines.begin(), ALines.end(), [&](const auto &line) { return SameName(line.Key, key); });
}

} // namespace

QString TIniFile::ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const
{
    const TSection *section = FindSection(ASection);
    if (!section)
        return ADefault;
    const auto line = FindKey(section->Lines, AKey);
    // A key that is present with an empty value gives the empty text, not ADefault.
    return line == section->Lines.end() ? ADefault : line->Value;
}

int TIniFile::ReadInteger(const QString &ASection, const QString &AKey, int ADefault) const
{
    // A missing key yields an empty string, which ParseInteger refuses for having no digits, so
    // one fallback covers missing and malformed values.
    return ParseInteger(ReadString(ASection, AKey, QString())).value_or(ADefault);
}

bool TIniFile::ReadBool(const QString &ASection, const QString &AKey, bool ADefault) const
{
    return ReadInteger(ASection, AKey, ADefault ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const QString &ASection, const QString &AKey, const QString &AValue)
{
    const QString key = AKey.trimmed();
    const bool refused = ASection.trimmed().isEmpty() || HasLineBreak(ASection) || key.isEmpty() || HasLineBreak(key)
                         || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'[') || HasLineBreak(AValue);
    if (refused) {
        qWarning("INI file %s: refused to write [%s] %s", qUtf8Printable(FFileName), qUtf8Printable(ASection),
                 qUtf8Printable(AKey));
        return false;
    }
    std::vector<TLine> &lines = ProvideSection(ASection).Lines;
    const auto existing = FindKey(lines, key);
    // The rebuilt line keeps the key as spelt in the file but not the blanks around "=": with
    // "Name = x", writing y under "name" gives "Name=y".
    if (existing != lines.end()) {
        *existing = ParseLine(existing->Key + u'=' + AValue);
    } else {
        // After the section's last key; in a section without keys, after its
        // last non-blank line, so blank lines keep separating the sections.
        auto lastKey = std::find_if(lines.rbegin(), lines.rend(), [](const TLine &l) { return !l.Key.isEmpty(); });
        if (lastKey == lines.rend())
            lastKey = std::find_if(lines.rbegin(), lines.rend(), [](const TLine &l) { return !l.Text.trimmed().isEmpty(); });
        // The base of a reverse iterator is the place just after its element. With the lines
        // "a=1", "; note" and a blank, the new key lands at index 1; when neither search finds a
        // line, it lands at the front.
        lines.insert(lastKey.base(), ParseLine(key + u'=' + AValue));
    }
    // The new value stays in memory even when saving fails and false is returned.
    return Changed();
}

bool TIniFile::WriteInteger(const QString &ASection, const QString &AKey, int AValue)
{
    return WriteString(ASection, AKey, QString::number(AValue));
}

bool TIniFile::WriteBool(const QString &ASection, const QString &AKey, bool AValue)
{
    return WriteString(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (auto section = FSections.begin() + 1; section != FSections.end(); ++section) {
        if (!names.contains(section->Name, Qt::CaseInsensitive))
            names.append(section->Name);
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString &ASection) const
{
    return KeyLines(ASection, [](const TLine &ALine) { return ALine.Key; });
}

QStringList TIniFile::ReadSectionValues(const QString &ASection) const
{
    return KeyLines(ASection, [](const TLine &ALine) { return ALine.Key + u'=' + ALine.Value; });
}

// Lists the first section of that name only, as the reads do; an unknown section gives an empty
// list.
QStringList TIniFile::KeyLines(const QString &ASection, const std::function<QString(const TLine &)> &AShow) const
{
    QStringList result;
    if (const TSection *section = FindSection(ASection)) {
        for (const TLine &line : section->Lines) {
            if (!line.Key.isEmpty())
                result.append(AShow(line));
        }
    }
    return result;
}

bool TIniFile::SectionExists(const QString &ASection) const
{
    return FindSection(ASection) != nullptr;
}

bool TIniFile::ValueExists(const QString &ASection, const QString &AKey) const
{
    const TSection *section = FindSection(ASection);
    return section && FindKey(section->Lines, AKey) != section->Lines.end();
}

bool TIniFile::EraseSection(const QString &ASection)
{
    const QString name = ASection.trimmed();
    // All duplicates go at once; if only the first went, the next section of that name would
    // become the one read.
    const auto removed = std::remove_if(FSections.begin() + 1, FSections.end(),
                                        [&](const TSection &s) { return SameName(s.Name, name); });
    if (removed == FSections.end())
        return true;
    FSections.erase(removed, FSections.end());
    return Changed();
}

bool TIniFile::DeleteKey(const QString &ASection, const QString &AKey)
{
    TSection *section = FindSection(ASection);
    if (!section)
        return true;
    const auto line = FindKey(section->Lines, AKey);
    if (line == section->Lines.end())
        return true;
    // Only the first match is removed, so a later duplicate of the key is the one read from then
    // on.
    section->Lines.erase(line);
    return Changed();
}

bool TIniFile::Changed()
{
    // The flag must be set before UpdateFile, which returns at once without it. In OnRequest mode
    // true means only that the change was taken into memory.
    FModified = true;
    return FUpdate == TIniUpdate::OnRequest || UpdateFile();
}

// Undoes the decoding of Load: the mark cut off there is put back in front here.
QByteArray TIniFile::Encoded() const
{
    const QString text = Text();
    switch (FEncoding) {
    case TEncoding::Utf8:
        return text.toUtf8();
    case TEncoding::Utf8Bom:
        return Utf8Bom + text.toUtf8();
    case TEncoding::Utf16LE:
        return Utf16LEBom + QStringEncoder(QStringEncoder::Utf16LE)(text);
    case TEncoding::Ansi:
        return ToAnsi(text);
    }
    return {};
}

bool TIniFile::UpdateFile()
{
    if (!FModified)
        return true;
    if (FReadFailed) {
        qWarning("INI file %s could not be read; it is not overwritten", qUtf8Printable(FFileName));
        return false;
    }
    QString error;
    if (!WriteWholeFile(FFileName, Encoded(), error))
        return false;
    // The flag is cleared only after a successful write, so a failed save is tried again by the
    // next change or UpdateFile call.
    FModified = false;
    return true;
}

} // namespace plat
