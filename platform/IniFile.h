#pragma once
// An INI file with the Windows profile semantics: section and key names match
// without regard to case (and to blanks around them), a value is the text
// after the first "=" with blanks trimmed and one pair of enclosing quotes
// removed, the first of duplicate sections or keys is the one read and
// written, and every line the reader does not understand (comments, blank
// lines, stray text) is kept when the file is written back.
//
// The file is read once, when the object is made. UTF-8 with or without a
// byte-order mark, UTF-16 with its mark, and, for files that are not valid
// UTF-8, the ANSI code page are read; the file is written back in the form it
// was read, with its own line breaks (a new file: UTF-8 without mark, CRLF).
//
// Names and values that could not be read back as written (line breaks, a key
// holding "=" or starting with ";" or "[") are refused. A file that exists but
// could not be read is never overwritten.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

namespace plat {

enum class TIniUpdate {
    Immediate, // every write goes to the file at once, as the profile functions do
    OnRequest, // writes stay in memory until UpdateFile()
};

class TIniFile
{
public:
    explicit TIniFile(const QString &AFileName, TIniUpdate AUpdate = TIniUpdate::Immediate);
    ~TIniFile();
    TIniFile(TIniFile &&) noexcept;
    TIniFile &operator=(TIniFile &&) noexcept;

    const QString &FileName() const { return FFileName; }

    QString ReadString(const QString &ASection, const QString &AKey, const QString &ADefault) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives ADefault.
    int ReadInteger(const QString &ASection, const QString &AKey, int ADefault) const;
    // Any non-zero integer is true; a value that is no integer gives ADefault.
    bool ReadBool(const QString &ASection, const QString &AKey, bool ADefault) const;

    // Each returns false when the name or value is refused or the file could
    // not be written.
    bool WriteString(const QString &ASection, const QString &AKey, const QString &AValue);
    bool WriteInteger(const QString &ASection, const QString &AKey, int AValue);
    bool WriteBool(const QString &ASection, const QString &AKey, bool AValue);

    // Section names in file order, each once, as first spelt.
    QStringList ReadSections() const;
    // The key names of a section in file order.
    QStringList ReadSection(const QString &ASection) const;
    // The section's keys in file order as "name=value" with the values as read.
    QStringList ReadSectionValues(const QString &ASection) const;
    bool SectionExists(const QString &ASection) const;
    bool ValueExists(const QString &ASection, const QString &AKey) const;

    // Removes every section of that name with all its lines.
    bool EraseSection(const QString &ASection);
    bool DeleteKey(const QString &ASection, const QString &AKey);

    // Writes the file when something changed; true when it is up to date.
    bool UpdateFile();

private:
    struct TLine;
    struct TSection;
    enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Ansi };

    static TLine ParseLine(const QString &AText);
    void Load();
    QString Text() const;
    QByteArray Encoded() const;
    const TSection *FindSection(const QString &ASection) const;
    TSection *FindSection(const QString &ASection);
    TSection &ProvideSection(const QString &ASection);
    QStringList KeyLines(const QString &ASection, const std::function<QString(const TLine &)> &AShow) const;
    bool Changed();

    QString FFileName;
    TIniUpdate FUpdate;
    TEncoding FEncoding = TEncoding::Utf8;
    QString FLineBreak = QStringLiteral("\r\n");
    bool FReadFailed = false;
    bool FModified = false;
    // The first section holds the lines before any section header.
    std::vector<TSection> FSections;
};

} // namespace plat
