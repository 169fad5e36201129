#pragma once
// The client's toolbox for addresses: the product scheme "quillgrid://" (an
// http or https address behind it), percent encoding in UTF-8, query
// parameters, bookmarks, domain and path splitting, relative resolution and
// registering the scheme with the desktop.
//
// Addresses are shaped scheme "://" host [":" port] path ["#" bookmark]
// ["?" query]: the client writes the bookmark before the query, and the
// operations that take a bookmark apart accept both orders. Schemes compare
// without regard to case.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <string_view>

// A set of Latin-1 characters; a character above U+00FF is never a member.
class TUrlCharSet
{
public:
    consteval explicit TUrlCharSet(std::string_view AMembers)
    {
        for (const char c : AMembers)
            Add(static_cast<unsigned char>(c));
    }

    bool Contains(QChar AChar) const
    {
        const char16_t c = AChar.unicode();
        return c < 256 && (FBits[c / 64] >> (c % 64) & 1) != 0;
    }

private:
    constexpr void Add(unsigned char AChar) { FBits[AChar / 64] |= std::uint64_t{1} << (AChar % 64); }

    std::array<std::uint64_t, 4> FBits{};
};

inline constexpr TUrlCharSet UrlNameSafeChars{
    "!'()*-._~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
inline constexpr TUrlCharSet UrlValueSafeChars{
    "!#$&'()*,-./:;?@_~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
inline constexpr TUrlCharSet UrlEncodedValueChars{
    "!#$&'()*,-./:;?@_~+0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
// What ParamEncode keeps of a query name or value: the value-safe set less
// "&" and "#", so that a raw "&", "=" or "#" can neither add a parameter nor
// cut the query short.
inline constexpr TUrlCharSet UrlParamSafeChars{
    "!$'()*,-./:;?@_~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};
inline constexpr TUrlCharSet UrlPathSafeChars{
    "!'()*-./_~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"};

class TOrviProtocol
{
public:
    TOrviProtocol() = delete;

    static constexpr QStringView Scheme = u"quillgrid://";

    // Percent decoding: each run of "%XX" sequences is one UTF-8 byte run.
    // A "%" without two hexadecimal digits after it leaves the whole text
    // unchanged.
    static QString UrlDecode(const QString &AText);
    static QString StringDecode(const QString &AText) { return UrlDecode(AText); }
    // As UrlDecode, and "+" outside percent sequences becomes a blank.
    static QString QueryStringDecode(const QString &AText);
    static void StringsDecode(QStringList &AList);
    static void QueryStringsDecode(QStringList &AList);

    // Characters in ASafe stay; every run of others becomes its UTF-8 bytes
    // as "%XX" with upper-case digits.
    static QString StringEncode(const QString &AText, const TUrlCharSet &ASafe);
    // As StringEncode, but a blank becomes "+".
    static QString QueryStringEncode(const QString &AText, const TUrlCharSet &ASafe);
    // The inverse choice: only characters in AUnsafe are encoded.
    static QString StringEncode2(const QString &AText, const TUrlCharSet &AUnsafe);
    // Every character is in ASafe or starts a "%XX" sequence.
    static bool IsStringEncode(const QString &AText, const TUrlCharSet &ASafe);
    static bool IsParamsEncode(const QString &AQuery);
    // One query name or value: QueryStringEncode with UrlParamSafeChars.
    static QString ParamEncode(const QString &AValue);
    // Leaves a value that is already encoded alone; the flag is not consulted.
    static QString ParamEncode(const QString &AValue, bool IsCheckParam);
    // "name=value&..." with names and values encoded; a name without "="
    // comes out as "name=".
    static QString ParamsEncode(const QString &AQuery);
    static QString ParamsEncode(const QString &AQuery, bool IsCheckParam);
    // Lower-cases scheme and host, drops the scheme's default port and
    // encodes path and query where they are not encoded yet.
    static QString UrlEncode(const QString &AUrl);

    static bool IsOrviUrlProtocol(const QString &AUrl);
    static bool IsHttpProtocol(const QString &AUrl);
    static bool IsHttpsProtocol(const QString &AUrl);
    static bool IsProtocol(const QString &AUrl, const QString &AProtocol);
    static bool IsBuiltinPageUrl(const QString &AUrl);
    // The lower-cased scheme word, or empty when the text before the first
    // ":" looks like a host or path ("localhost:8080/x" gives "localhost").
    static QString GetProtocol(const QString &AUrl);
    static QString DeleteProtocol(const QString &AUrl);
    static QString FixedUrlProtocol(const QString &AUrl, const QString &ADefaultProtocol);
    static QString ChangeUrlProtocol(const QString &AUrl, const QString &ANewProtocol);
    static QString TitleUrlProtocol(const QString &AUrl);
    // The http(s) address behind "quillgrid://" without its query (the
    // parameters go to AParams when given); empty for other schemes. The
    // host is whatever the link names: never attach session credentials to
    // it unless it is the server the user logged in to.
    static QString AnalyzeUrlProtocol(const QString &AUrl, QStringList *AParams);

    static QString CreateUrl(const QString &AServiceUrl, const QStringList &AParams);
    static QString CreateUrlProtocol(const QString &AServiceUrl, const QStringList &AParams);
    // Without encoding; the up address is left out when empty.
    static QString CreateUrlProtocol(const QString &AServiceUrl, const QString &AUserName, const QString &AUpUrl);

    // Host with port, without user-info: a URL's authority ends at its first
    // "/", and what comes before its last "@" is user-info, as a URL parser
    // and the wire read it.
    static QString GetDomain(const QString &AUrl);
    // The host and port of an authority ("user:pass@host:port"): its text
    // after the last "@".
    static QString WithoutUserInfo(const QString &AAuthority);
    // Whether the address names user-info before its host.
    static bool HasUserInfo(const QString &AUrl);
    // The refusal of an address with user-info, naming it without that.
    static QString UserInfoRefusal(const QString &AUrl);
    // Host without port, and the path up to its last "/" (just "/" without
    // a path); the cookie scope of an address.
    static void GetDomainPath(const QString &AUrl, QString &ADomain, QString &APath);
    static QString GetPath(const QString &AUrl);
    static QString GetUpperPath(const QString &APath);
    static QString GetDocument(const QString &AUrl);
    // The address before "?"; AParams (when given) gets the decoded
    // "name=value" items of the query. Without "?" both stay as they are.
    static QString GetParams(const QString &AUrl, QStringList *AParams);
    static QString GetParam(const QString &AUrl, const QString &AName);
    static QString AppendUrlParams(const QString &AUrl, const QString &AParams);

    static QString GetBookmark(const QString &AUrl);
    // Takes the bookmark (without "#") out of AUrl, keeping its query.
    static QString UrlDecodeBookmark(QString &AUrl);
    static QString ChangeBookmark(const QString &AUrl, const QString &ABookmark);
    static QString GetUrl(const QString &AUrl);
    // Leaves the cookie domain (host with port) in AUrl and returns the path.
    static QString UrlDecodeCookie(QString &AUrl);

    static bool SameUrl(const QString &AUrl, const QString &APath);
    static bool SameUrl(const QString &AUrl, const QString &APath, QString &ANewUrl);
    static bool EqualUrl(const QString &A, const QString &B);
    static bool IsAboutBlank(const QString &AUrl);
    static bool IsValidUrl(const QString &AUrl);

    // A file address; the path keeps its case, as file names here are
    // case-sensitive.
    static QString CreatePathUrlProtocol(const QString &APath);
    static bool IsLocalPathUrl(const QString &AUrl);

    // Resolves ATarget against the current address segment by segment.
    static QString GetFullUrl(const QString &ACurrent, const QString &ATarget);
    // Standard relative resolution; raises EOrviException for an address
    // that cannot be combined.
    static void GetFullUrl(const QString &ACurrent, const QString &ATarget, QString &AFullUrl);
    // As the previous, then encoded, with the bookmark taken out.
    static void GetFullUrl(const QString &ACurrent, const QString &ATarget, QString &AFullUrl,
                           QString &ABookmark);

    // Writes the scheme's keys under HKEY_CLASSES_ROOT and installs the
    // desktop's handler for "x-scheme-handler/<scheme>" under the user's
    // data folder. Always true: keys that cannot be written are skipped.
    static bool RegistUrlProtocol(const QString &AProgramPath, const QString &AProtocol);
};
