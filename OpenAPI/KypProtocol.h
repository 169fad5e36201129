#pragma once
// Addresses of the open-API client: its own percent-encoding of whole
// addresses (scheme and host lower-cased, default ports dropped, path and
// query encoded only where they are not encoded yet, so encoding twice
// changes nothing) and the resolution of a target against the current
// address.

#include <OrviProtocol.h>
#include <UrlParamList.h>

#include <QtCore/QString>

// "-", ".", "/", digits, ASCII letters and "_".
inline constexpr TUrlCharSet KypPathSafeChars{"-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_"};
// "-", ".", digits, ASCII letters and "_".
inline constexpr TUrlCharSet KypParamSafeChars{"-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_"};

// The parameters of a query: split at every "&", each piece at its first "=".
using TKypUrlParamList = TUrlParamList;

class TKypProtocol
{
public:
    TKypProtocol() = delete;

    // "/x" from the host address, "../x" from the directory above (see
    // TKypURI::GetHostAndPrePathUrl), anything else from the current
    // directory. An empty target gives the current address and an empty
    // current address the target.
    static QString GetFullUrl(const QString &ACurFullUrl, const QString &ATargetUrl);
    // Blank input gives "". An address without a scheme gets "http://". A host
    // of white space alone raises KypException::EKypException.
    static QString UrlEncode(const QString &AUrl);
    static QString UrlDecode(const QString &AUrl) { return TOrviProtocol::UrlDecode(AUrl); }
    // Names and values encoded with the parameter-safe set; "&" and "=" stay.
    static QString ParamsEncode(const QString &AParams);
    // Empty, or every name and value passes IsStringEncode with the
    // parameter-safe set.
    static bool IsParamsEncode(const QString &AParams);
    static QString StringEncode(const QString &AStr, const TUrlCharSet &ASafeCharSet)
    {
        return TOrviProtocol::StringEncode(AStr, ASafeCharSet);
    }
    static bool IsStringEncode(const QString &AStr, const TUrlCharSet &ASafeCharSet)
    {
        return TOrviProtocol::IsStringEncode(AStr, ASafeCharSet);
    }
};

// An address taken apart: protocol "://" host [":" port] path document
// ["?" params] ["#" bookmark]; the path is the directory, from "/" to its
// last "/".
class TKypURI
{
public:
    explicit TKypURI(const QString &AUrl);

    const QString &Protocol() const { return FProtocol; }
    const QString &Host() const { return FHost; }
    const QString &Port() const { return FPort; }
    const QString &Path() const { return FPath; }
    const QString &Document() const { return FDocument; }

    // protocol "://" host, then ":" port unless the port is empty or "80".
    QString GetHostUrl() const;
    // The host address and the directory path.
    QString GetHostAndPathUrl() const;
    // The host address and the directory path shortened for APreCount
    // leading "../": the path's elements between its slashes, the empty first
    // and last ones included, keep the 2nd to the (count - APreCount)th, so
    // one "../" keeps the directory and each further one goes up a level.
    QString GetHostAndPrePathUrl(int APreCount) const;

private:
    QString FProtocol;
    QString FHost;
    QString FPort;
    QString FPath = QStringLiteral("/");
    QString FDocument;
};
