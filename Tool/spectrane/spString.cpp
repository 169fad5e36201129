#include "spString.h"

#include "spDateTime.h"

#include <FormatSettings.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <optional>

namespace {

constexpr QChar kDoubleQuote = u'"';

bool IsBlank(QChar AChar)
{
    return AChar.unicode() >= 1 && AChar.unicode() <= 32;
}

QString Trimmed(const QString &AStr)
{
    qsizetype first = 0;
    qsizetype last = AStr.size();
    while (first < last && AStr[first].unicode() <= 32)
        ++first;
    while (last > first && AStr[last - 1].unicode() <= 32)
        --last;
    return AStr.mid(first, last - first);
}

// Reads one item of Split starting at APos; ANext receives the index after
// the delimiter that ended it, or -1 when the item ran to the end.
QString ReadItem(const QString &AStr, qsizetype APos, QChar ADelimiter, QChar AQuote, qsizetype &ANext)
{
    if (!AQuote.isNull() && AStr[APos] == AQuote) {
        for (qsizetype i = APos + 1; i + 1 < AStr.size(); ++i) {
            if (AStr[i] == AQuote && AStr[i + 1] == ADelimiter) {
                ANext = i + 2;
                return TspString::UnquotedStr(AStr.mid(APos, i + 1 - APos), AQuote);
            }
        }
        ANext = -1;
        const QString rest = AStr.mid(APos);
        return rest.size() >= 2 && rest.endsWith(AQuote) ? TspString::UnquotedStr(rest, AQuote) : rest;
    }
    const qsizetype end = AStr.indexOf(ADelimiter, APos);
    ANext = end < 0 ? -1 : end + 1;
    return AStr.mid(APos, (end < 0 ? AStr.size() : end) - APos);
}

// The range [first, end) that AStartIdx and ALength select; empty when the
// start is not below the length.
std::pair<qsizetype, qsizetype> CharRange(const QString &AStr, int AStartIdx, int ALength)
{
    const qsizetype first = std::max(AStartIdx, 0);
    if (first >= AStr.size())
        return {0, 0};
    if (ALength < 0 || first + ALength > AStr.size())
        return {first, AStr.size()};
    return {first, first + ALength};
}

bool AnyInSet(const QString &AStr, const TspCharSet &ASet, int AStartIdx, int ALength)
{
    const auto [first, end] = CharRange(AStr, AStartIdx, ALength);
    for (qsizetype i = first; i < end; ++i)
        if (ASet.Has(AStr[i]))
            return true;
    return false;
}

bool SameAsciiCaseless(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t a = A[i].unicode(), b = B[i].unicode();
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (fold(a) != fold(b))
            return false;
    }
    return true;
}

QString CutAt(QString &AStr, qsizetype AIndex, qsizetype ADelimiterLen)
{
    if (AIndex < 0) {
        QString all;
        all.swap(AStr);
        return all;
    }
    QString head = AStr.left(AIndex);
    AStr.remove(0, AIndex + ADelimiterLen);
    return head;
}

} // namespace

TspCharSet::TspCharSet(QStringView AChars)
{
    for (QChar c : AChars)
        if (c.unicode() < 256)
            FBits.set(c.unicode());
}

QString TspString::IncludeTrailing(const QString &AStr, QChar ADelimiter)
{
    return AStr.endsWith(ADelimiter) ? AStr : AStr + ADelimiter;
}

QString TspString::ExcludeTrailing(const QString &AStr, QChar ADelimiter)
{
    return AStr.endsWith(ADelimiter) ? AStr.chopped(1) : AStr;
}

QString TspString::IncludePrequel(const QString &AStr, QChar ADelimiter)
{
    return AStr.startsWith(ADelimiter) ? AStr : ADelimiter + AStr;
}

QString TspString::ExcludePrequel(const QString &AStr, QChar ADelimiter)
{
    return AStr.startsWith(ADelimiter) ? AStr.mid(1) : AStr;
}

QString TspString::QuotedStr(const QString &AStr, QChar AQuote)
{
    if (AStr.isEmpty() || AQuote.isNull())
        return AStr;
    QString inner = AStr;
    inner.replace(AQuote, QString(2, AQuote));
    return AQuote + inner + AQuote;
}

QString TspString::UnquotedStr(const QString &AStr, QChar AQuote)
{
    if (AQuote.isNull() || AStr.size() < 2 || !AStr.startsWith(AQuote) || !AStr.endsWith(AQuote))
        return AStr;
    return AStr.mid(1, AStr.size() - 2).replace(QString(2, AQuote), QString(AQuote));
}

QString TspString::GetSplitItem(const QString &AStr, QChar ADelimiter, int AIndex, QChar AQuote)
{
    QStringList items;
    Split(AStr, ADelimiter, &items, true, AQuote, false);
    return AIndex >= 0 && AIndex < items.size() ? items[AIndex] : QString();
}

void TspString::Split(const QString &AStr, QChar ADelimiter, QStringList *AList, bool AIsClear, QChar AQuote,
                      bool AIsTrim)
{
    if (!AList)
        return;
    if (AIsClear)
        AList->clear();
    qsizetype pos = AStr.isEmpty() ? -1 : 0;
    while (pos >= 0) {
        qsizetype next = -1;
        const QString item = pos < AStr.size() ? ReadItem(AStr, pos, ADelimiter, AQuote, next) : QString();
        AList->append(AIsTrim ? Trimmed(item) : item);
        pos = next;
    }
}

QString TspString::Join(const QStringList *AList, QChar ADelimiter, QChar AQuote, bool AIgnoreEmptyStr)
{
    return AList ? Join(*AList, ADelimiter, AQuote, AIgnoreEmptyStr) : QString();
}

QString TspString::Join(const QStringList &AList, QChar ADelimiter, QChar AQuote, bool AIgnoreEmptyStr)
{
    QString result;
    bool first = true;
    for (const QString &item : AList) {
        if (AIgnoreEmptyStr && item.isEmpty())
            continue;
        if (!first)
            result += ADelimiter;
        first = false;
        const bool quote = !AQuote.isNull() && (item.contains(u' ') || item.contains(ADelimiter));
        result += quote ? QuotedStr(item, AQuote) : item;
    }
    return result;
}

QString TspString::ChangeDelimiter(const QString &AStr, QChar AOld, QChar ANew, QChar AQuote)
{
    if (AOld == ANew)
        return AStr;
    QStringList items;
    Split(AStr, AOld, &items, true, AQuote, false);
    return Join(items, ANew, AQuote, false);
}

int TspString::FirstDelimiter(const QString &AStr, QChar ADelimiter, int AStartIdx)
{
    return FirstDelimiter(AStr, TspCharSet(QStringView(&ADelimiter, 1)), AStartIdx);
}

int TspString::FirstDelimiter(const QString &AStr, const TspCharSet &ADelimiters, int AStartIdx)
{
    for (qsizetype i = std::max(AStartIdx, 0); i < AStr.size(); ++i)
        if (ADelimiters.Has(AStr[i]))
            return int(i + 1);
    return 0;
}

int TspString::LastDelimiter(const QString &AStr, QChar ADelimiter, int AStartIdx)
{
    return LastDelimiter(AStr, TspCharSet(QStringView(&ADelimiter, 1)), AStartIdx);
}

int TspString::LastDelimiter(const QString &AStr, const TspCharSet &ADelimiters, int AStartIdx)
{
    const qsizetype start = AStartIdx < 0 || AStartIdx >= AStr.size() ? AStr.size() - 1 : AStartIdx;
    for (qsizetype i = start; i >= 0; --i)
        if (ADelimiters.Has(AStr[i]))
            return int(i + 1);
    return 0;
}

QString TspString::ReplaceChar(const QString &AStr, QChar AOld, QChar ANew)
{
    QString result = AStr;
    return AOld == ANew ? result : result.replace(AOld, ANew);
}

QString TspString::ReplaceChar(const QString &AStr, const TspCharSet &AOldCharSet, QChar ANew)
{
    QString result = AStr;
    for (QChar &c : result)
        if (AOldCharSet.Has(c))
            c = ANew;
    return result;
}

QString TspString::Fetch(QString &AStr, QChar ADelimiter)
{
    return CutAt(AStr, AStr.indexOf(ADelimiter), 1);
}

QString TspString::Fetch(QString &AStr, const TspCharSet &ADelimiters)
{
    return CutAt(AStr, FirstDelimiter(AStr, ADelimiters) - 1, 1);
}

QString TspString::Fetch(QString &AStr, const QString &ADelimiterStr)
{
    if (ADelimiterStr.isEmpty())
        return CutAt(AStr, -1, 0);
    return CutAt(AStr, AStr.indexOf(ADelimiterStr), ADelimiterStr.size());
}

QString TspString::Fetch(QString &AStr, int ALength)
{
    if (ALength <= 0 || AStr.isEmpty())
        return QString();
    return CutAt(AStr, ALength < AStr.size() ? ALength : -1, 0);
}

QString TspString::Fetch(QString &AStr, int APos, int ADelimiterLen)
{
    if (ADelimiterLen <= 0 || AStr.isEmpty())
        return QString();
    return CutAt(AStr, APos >= 1 && APos <= AStr.size() ? APos - 1 : -1, ADelimiterLen);
}

QString TspString::RandomStr(int ALength)
{
    QString result;
    for (int i = 0; i < ALength; ++i)
        result += QChar(char16_t(QRandomGenerator::system()->bounded(33, 127)));
    return result;
}

QString TspString::RandomStr(int ALength, const TspCharSet &AChars)
{
    QString result;
    while (AChars.HasAscii() && result.size() < ALength) {
        const auto code = char16_t(QRandomGenerator::system()->bounded(128));
        if (AChars.Has(QChar(code)))
            result += QChar(code);
    }
    return result;
}

QString TspString::RandomGBStr(int ALength)
{
    QString result;
    for (int i = 0; i < ALength; ++i)
        result += QChar(char16_t(QRandomGenerator::system()->bounded(0x4E00, 0x9FA6)));
    return result;
}

QString TspString::RandomString(int ALength, int AProbability)
{
    const int probability = std::max(AProbability, 1);
    QString result;
    for (int i = 0; i < ALength; ++i)
        result += QRandomGenerator::system()->bounded(256) % probability != 0 ? RandomGBStr(1) : RandomStr(1);
    return result;
}

QString TspString::BinToStr(const void *ABuffer, int ASize)
{
    if (!ABuffer || ASize <= 0)
        return QString();
    return QString::fromLatin1(QByteArray(static_cast<const char *>(ABuffer), ASize).toHex().toUpper());
}

QString TspString::PaddingStr(QChar AChar, int ASize)
{
    return ASize > 0 ? QString(ASize, AChar) : QString();
}

QString TspString::PaddingChar(const QString &AStr, QChar AChar, int ASize, int AStartIdx)
{
    if (ASize <= 0)
        return AStr;
    const qsizetype at = AStartIdx < 0 || AStartIdx >= AStr.size() ? AStr.size() : AStartIdx;
    return QString(AStr).insert(at, QString(ASize, AChar));
}

bool TspString::Contains(const QString &AStr, const TspCharSet &ACharSet, int AStartIdx, int ALength)
{
    return AnyInSet(AStr, ACharSet, AStartIdx, ALength);
}

bool TspString::SafeCharSet(const QString &AStr, const TspCharSet &ASafeCharSet, int AStartIdx, int ALength)
{
    const auto [first, end] = CharRange(AStr, AStartIdx, ALength);
    for (qsizetype i = first; i < end; ++i)
        if (!ASafeCharSet.Has(AStr[i]))
            return false;
    return true;
}

bool TspString::UnsafeCharSet(const QString &AStr, const TspCharSet &AUnsafeCharSet, int AStartIdx, int ALength)
{
    return !AnyInSet(AStr, AUnsafeCharSet, AStartIdx, ALength);
}

bool TspString::SameStr(const QString &ASubStr, const QString &AStr)
{
    return ASubStr.size() <= AStr.size() && SameAsciiCaseless(ASubStr, QStringView(AStr).left(ASubStr.size()));
}

bool TspString::ContainsStr(const QString &ASubStr, const QString &AStr)
{
    return AStr.startsWith(ASubStr);
}

bool TspString::LastSameStr(const QString &ASubStr, const QString &AStr)
{
    return ASubStr.size() <= AStr.size() && SameAsciiCaseless(ASubStr, QStringView(AStr).right(ASubStr.size()));
}

bool TspString::LastContainsStr(const QString &ASubStr, const QString &AStr)
{
    return AStr.endsWith(ASubStr);
}

QUuid TspString::CreateCLSID()
{
    return QUuid::createUuid();
}

QString TspString::CLSIDToStr(const QUuid &ACLSID)
{
    return ACLSID.toString(QUuid::WithBraces).toUpper();
}

quintptr TspString::StrToPtr(const QString &AStr)
{
    QStringView text = QStringView(AStr).trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    int base = 10;
    if (text.startsWith(u'$')) {
        text = text.mid(1);
        base = 16;
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        text = text.mid(2);
        base = 16;
    }
    bool ok = false;
    const qulonglong value = text.isEmpty() || text.front() == u'+' || text.front() == u'-'
        ? 0 : text.toULongLong(&ok, base);
    if (!ok)
        return 0;
    return quintptr(negative ? 0 - value : value);
}

namespace {

// The settings of the date-time parser: the user's, with an ISO-like date
// order when the text uses "-" or "/", and "HH:mm:ss" times.
plat::FormatSettings DateTimeSettings(const QString &AStr)
{
    plat::FormatSettings fs = plat::FormatSettings::Current();
    if (AStr.contains(u'-'))
        fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd"), fs.DateSeparator = u'-';
    else if (AStr.contains(u'/'))
        fs.ShortDateFormat = QStringLiteral("yyyy/MM/dd"), fs.DateSeparator = u'/';
    fs.ShortTimeFormat = fs.LongTimeFormat = QStringLiteral("HH:mm:ss");
    fs.TimeSeparator = u':';
    return fs;
}

// A date, a date and a time, or a time alone, as the platform's parser reads them.
std::optional<double> ParseLocalDateTime(const QString &AStr)
{
    const plat::FormatSettings fs = DateTimeSettings(AStr);
    if (const std::optional<double> dateTime = plat::TryStrToDateTime(AStr, fs))
        return dateTime;
    return plat::TryStrToTime(AStr, fs);
}

// "+0800", "-0500" and malformed zones such as "+080".
bool IsSignedToken(QStringView AToken)
{
    return AToken.size() > 1 && (AToken[0] == u'+' || AToken[0] == u'-') && AToken[1].isDigit();
}

int MonthOfName(QStringView AName)
{
    static const char16_t *const kMonths[] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                              u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    for (int m = 0; m < 12; ++m)
        if (AName.size() >= 3 && AName.left(3).compare(QStringView(kMonths[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

// Minutes east of GMT of a zone token: "+0800", "-0500", or a name of the
// Internet date forms ("GMT", "UT", "EST"...); none for anything else.
std::optional<int> ZoneMinutes(QStringView AToken)
{
    static const struct
    {
        const char16_t *Name;
        int Minutes;
    } kNames[] = {{u"GMT", 0}, {u"UTC", 0}, {u"UT", 0}, {u"Z", 0},
                  {u"EST", -300}, {u"EDT", -240}, {u"CST", -360}, {u"CDT", -300},
                  {u"MST", -420}, {u"MDT", -360}, {u"PST", -480}, {u"PDT", -420}};
    for (const auto &zone : kNames)
        if (AToken.compare(QStringView(zone.Name), Qt::CaseInsensitive) == 0)
            return zone.Minutes;
    if (!IsSignedToken(AToken) || AToken.size() != 5)
        return std::nullopt;
    bool ok = false;
    const int hhmm = AToken.mid(1).toInt(&ok);
    if (!ok || hhmm / 100 > 23 || hhmm % 100 > 59)
        return std::nullopt;
    const int minutes = hhmm / 100 * 60 + hhmm % 100;
    return AToken[0] == u'-' ? -minutes : minutes;
}

// An Internet date-time (RFC 1123, RFC 850 or asctime form) as Unix milliseconds.
std::optional<std::int64_t> ReadInternetDate(const QString &AStr)
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\s,]+|-(?=[A-Za-z])|(?<=[A-Za-z])-"));
    int year = -1, month = 0, day = 0, zone = 0;
    const plat::FormatSettings fs = DateTimeSettings(QString());
    std::optional<double> time;
    for (const QString &token : AStr.split(kSeparators, Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = token.toInt(&isNumber);
        if (token.contains(u':'))
            time = plat::TryStrToTime(token, fs);
        else if (const std::optional<int> minutes = ZoneMinutes(token))
            zone = *minutes;
        else if (IsSignedToken(token)) // a zone that is no zone: the date is not to be trusted
            return std::nullopt;
        else if (isNumber && day == 0 && token.size() <= 2)
            day = number;
        else if (isNumber)
            year = token.size() <= 2 ? (number < 50 ? 2000 + number : 1900 + number) : number;
        else if (month == 0)
            month = MonthOfName(token);
    }
    const std::int64_t date = TspDateTime::EncodeDate(year, month, day);
    if (date == 0 || !time)
        return std::nullopt;
    return date + TspDateTime::TimeToMilliseconds(*time) - TspDateTime::UnixEpochMSecs - zone * std::int64_t(60000);
}

std::optional<double> ParseInternetDate(const QString &AStr)
{
    // The zero date-time, 30 December 1899 00:00, is a date like any other.
    const std::optional<std::int64_t> unixMSecs = ReadInternetDate(AStr);
    if (!unixMSecs)
        return std::nullopt;
    return TspDateTime::UTCToLocal(*unixMSecs);
}

} // namespace

double TspString::StrToDT(const QString &AStr, double ADefault)
{
    if (const std::optional<double> parsed = ParseLocalDateTime(AStr))
        return *parsed;
    // Unix milliseconds count only within the years 1 to 9999 that dates
    // have, a day short at either end so that the local offset stays inside.
    static const std::int64_t kFirst = TspDateTime::EncodeDate(1, 1, 2) - TspDateTime::UnixEpochMSecs;
    static const std::int64_t kLast = TspDateTime::EncodeDate(9999, 12, 31) - TspDateTime::UnixEpochMSecs;
    bool isInteger = false;
    const qint64 unixMSecs = AStr.toLongLong(&isInteger);
    if (isInteger && unixMSecs >= kFirst && unixMSecs < kLast)
        return TspDateTime::UTCToLocal(unixMSecs);
    return ParseInternetDate(AStr).value_or(ADefault);
}

namespace {

// Tokens as the platform reads program parameters: codes 1 to 32 separate,
// a pair of double quotes at a token's start is skipped, and quoted text
// inside a token is copied without its quotes.
QStringList CmdTokens(const QString &ACmdLine)
{
    QStringList tokens;
    const qsizetype size = ACmdLine.indexOf(QChar(0)) < 0 ? ACmdLine.size() : ACmdLine.indexOf(QChar(0));
    qsizetype i = 0;
    const auto emptyQuotesAt = [&](qsizetype at) {
        return at + 1 < size && ACmdLine[at] == kDoubleQuote && ACmdLine[at + 1] == kDoubleQuote;
    };
    for (;;) {
        while (i < size && (IsBlank(ACmdLine[i]) || emptyQuotesAt(i)))
            i += IsBlank(ACmdLine[i]) ? 1 : 2;
        if (i >= size)
            return tokens;
        QString token;
        while (i < size && ACmdLine[i].unicode() > 32) {
            if (ACmdLine[i] != kDoubleQuote) {
                token += ACmdLine[i++];
                continue;
            }
            const qsizetype close = ACmdLine.indexOf(kDoubleQuote, i + 1);
            const qsizetype end = close < 0 || close > size ? size : close;
            token += QStringView(ACmdLine).mid(i + 1, end - i - 1);
            i = end < size ? end + 1 : size;
        }
        tokens.append(token);
    }
}

bool IsProgramToken(const QString &AToken)
{
    const QString full = QFileInfo(AToken).absoluteFilePath();
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absoluteFilePath();
    const QFileInfo info(program);
    const QString withoutExtension = info.suffix().isEmpty() ? program : info.path() + u'/' + info.completeBaseName();
    return full.compare(program, Qt::CaseInsensitive) == 0 || full.compare(withoutExtension, Qt::CaseInsensitive) == 0;
}

struct TCmdLine
{
    QStringList Params;
    QStringList Options; // without the leading "-" or "/"
};

TCmdLine ParseCmdLine(const QString &ACmdLine)
{
    QStringList tokens = CmdTokens(ACmdLine.isEmpty() ? TspString::ProcessCmdLine() : ACmdLine);
    if (!tokens.isEmpty() && IsProgramToken(tokens.front()))
        tokens.removeFirst();
    TCmdLine parsed;
    for (const QString &token : tokens) {
        if (token.startsWith(u'-') || token.startsWith(u'/'))
            parsed.Options.append(token.mid(1));
        else
            parsed.Params.append(token);
    }
    return parsed;
}

} // namespace

QString TspString::ProcessCmdLine()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QList<QByteArray> args = file.readAll().split('\0');
    if (!args.isEmpty() && args.back().isEmpty())
        args.removeLast();
    QString line = kDoubleQuote + QFile::symLinkTarget(QStringLiteral("/proc/self/exe")) + kDoubleQuote;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString arg = QString::fromLocal8Bit(args[i]);
        const bool quote = arg.isEmpty() || std::any_of(arg.begin(), arg.end(), IsBlank);
        line += u' ' + (quote ? kDoubleQuote + arg + kDoubleQuote : arg);
    }
    return line;
}

int TspString::CmdParamCount(const QString &ACmdLine)
{
    return int(ParseCmdLine(ACmdLine).Params.size());
}

QString TspString::CmdParam(const QString &ACmdLine, int AIndex)
{
    const QStringList params = ParseCmdLine(ACmdLine).Params;
    return AIndex >= 0 && AIndex < params.size() ? UnquotedStr(params[AIndex], kDoubleQuote) : QString();
}

int TspString::CmdOptionCount(const QString &ACmdLine)
{
    return int(ParseCmdLine(ACmdLine).Options.size());
}

QString TspString::CmdOption(const QString &ACmdLine, const QString &AOption)
{
    const QString prefix = AOption + u':';
    for (const QString &option : ParseCmdLine(ACmdLine).Options)
        if (option.startsWith(prefix, Qt::CaseInsensitive))
            return UnquotedStr(option.mid(prefix.size()), kDoubleQuote);
    return QString();
}

bool TspString::HasCmdSwitch(const QString &ACmdLine, const QString &AOption)
{
    const QStringList options = ParseCmdLine(ACmdLine).Options;
    return std::any_of(options.begin(), options.end(),
                       [&](const QString &option) { return option.compare(AOption, Qt::CaseInsensitive) == 0; });
}

QString TspString::GetCmdPath(const QString &ACmdLine)
{
    if (ACmdLine.startsWith(kDoubleQuote)) {
        const qsizetype close = ACmdLine.indexOf(kDoubleQuote, 1);
        return ACmdLine.mid(1, close < 0 ? -1 : close - 1);
    }
    const qsizetype blank = ACmdLine.indexOf(u' ');
    return blank < 0 ? ACmdLine : ACmdLine.left(blank);
}
