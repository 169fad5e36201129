#pragma once
// Class-level string operations of the base library. A character is one
// UTF-16 unit; returned positions are 1-based, start indexes 0-based. A
// character set holds 8-bit codes: a character above 255 is never in one.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <bitset>
#include <cstdint>

// A set of 8-bit character codes, made from the characters of a text.
class TspCharSet
{
public:
    TspCharSet() = default;
    explicit TspCharSet(QStringView AChars);

    bool Has(QChar AChar) const { return AChar.unicode() < 256 && FBits.test(AChar.unicode()); }
    bool HasAscii() const { return (FBits << 128).any(); }

private:
    std::bitset<256> FBits;
};

class TspString
{
public:
    TspString() = delete;

    static QString IncludeTrailing(const QString &AStr, QChar ADelimiter);
    static QString ExcludeTrailing(const QString &AStr, QChar ADelimiter);
    static QString IncludePrequel(const QString &AStr, QChar ADelimiter);
    static QString ExcludePrequel(const QString &AStr, QChar ADelimiter);
    static QString QuotedStr(const QString &AStr, QChar AQuote);
    static QString UnquotedStr(const QString &AStr, QChar AQuote);

    static QString GetSplitItem(const QString &AStr, QChar ADelimiter, int AIndex, QChar AQuote = QChar());
    // Items are added to AList (cleared first when AIsClear); a quoted item
    // comes back unquoted, also when it ends the text.
    static void Split(const QString &AStr, QChar ADelimiter, QStringList *AList, bool AIsClear = true,
                      QChar AQuote = QChar(), bool AIsTrim = false);
    static QString Join(const QStringList *AList, QChar ADelimiter, QChar AQuote = QChar(),
                        bool AIgnoreEmptyStr = false);
    static QString Join(const QStringList &AList, QChar ADelimiter, QChar AQuote = QChar(),
                        bool AIgnoreEmptyStr = false);
    static QString ChangeDelimiter(const QString &AStr, QChar AOld, QChar ANew, QChar AQuote = QChar());

    static int FirstDelimiter(const QString &AStr, QChar ADelimiter, int AStartIdx = 0);
    static int FirstDelimiter(const QString &AStr, const TspCharSet &ADelimiters, int AStartIdx = 0);
    static int LastDelimiter(const QString &AStr, QChar ADelimiter, int AStartIdx = -1);
    static int LastDelimiter(const QString &AStr, const TspCharSet &ADelimiters, int AStartIdx = -1);
    static QString ReplaceChar(const QString &AStr, QChar AOld, QChar ANew);
    static QString ReplaceChar(const QString &AStr, const TspCharSet &AOldCharSet, QChar ANew);

    static QString Fetch(QString &AStr, QChar ADelimiter);
    // Character literals would otherwise be taken for a length.
    static QString Fetch(QString &AStr, char16_t ADelimiter) { return Fetch(AStr, QChar(ADelimiter)); }
    static QString Fetch(QString &AStr, char ADelimiter) { return Fetch(AStr, QChar::fromLatin1(ADelimiter)); }
    static QString Fetch(QString &AStr, const TspCharSet &ADelimiters);
    static QString Fetch(QString &AStr, const QString &ADelimiterStr);
    static QString Fetch(QString &AStr, int ALength);
    // For a delimiter of ADelimiterLen characters found at 1-based APos.
    static QString Fetch(QString &AStr, int APos, int ADelimiterLen);

    // Random texts are for test data and names, never for secrets.
    static QString RandomStr(int ALength);
    static QString RandomStr(int ALength, const TspCharSet &AChars);
    static QString RandomGBStr(int ALength);
    static QString RandomString(int ALength, int AProbability);

    static QString BinToStr(const void *ABuffer, int ASize);
    static QString PaddingStr(QChar AChar, int ASize);
    static QString PaddingChar(const QString &AStr, QChar AChar, int ASize, int AStartIdx = -1);

    static bool Contains(const QString &AStr, const TspCharSet &ACharSet, int AStartIdx = 0, int ALength = -1);
    static bool SafeCharSet(const QString &AStr, const TspCharSet &ASafeCharSet, int AStartIdx = 0,
                            int ALength = -1);
    static bool UnsafeCharSet(const QString &AStr, const TspCharSet &AUnsafeCharSet, int AStartIdx = 0,
                              int ALength = -1);

    static bool SameStr(const QString &ASubStr, const QString &AStr);
    static bool ContainsStr(const QString &ASubStr, const QString &AStr);
    static bool LastSameStr(const QString &ASubStr, const QString &AStr);
    static bool LastContainsStr(const QString &ASubStr, const QString &AStr);

    // The address that the integer text gives (decimal, or hexadecimal with
    // "$" or "0x"); 0 when it is no integer. Read as 64 bits, so that the
    // address texts of this platform come back whole.
    static quintptr StrToPtr(const QString &AStr);
    // A local floating date-time: the text as a date-time, Unix
    // milliseconds, or an Internet date in GMT; ADefault otherwise.
    static double StrToDT(const QString &AStr, double ADefault);

    // An empty ACmdLine means the process's own command line.
    static int CmdParamCount(const QString &ACmdLine = QString());
    static QString CmdParam(const QString &ACmdLine, int AIndex);
    static int CmdOptionCount(const QString &ACmdLine = QString());
    static QString CmdOption(const QString &ACmdLine, const QString &AOption);
    static bool HasCmdSwitch(const QString &ACmdLine, const QString &AOption);
    static QString GetCmdPath(const QString &ACmdLine);
    // The process's command line as the Windows form: the quoted program
    // path followed by the arguments, quoted where they hold blanks.
    static QString ProcessCmdLine();

    static QUuid CreateCLSID();
    static QString CLSIDToStr(const QUuid &ACLSID);
};
