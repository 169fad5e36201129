#pragma once
// Class-level operations over URL texts: percent-encoding (UTF-8), whole-URL
// normalisation, splitting into scheme, host, port and path, cookie domains
// and paths, and combining a base with a relative URL. Nothing is resolved
// or fetched; every operation works on the text alone.

#include "spString.h"

class TspURL : public TspString
{
public:
    // "-", digits, letters and "_": parameter names.
    static const TspCharSet &NameSet();
    // The name set and ".": parameter values and fragments.
    static const TspCharSet &ValueSet();
    // The value set and "+": values that may already be encoded.
    static const TspCharSet &EncodedValueSet();
    // The value set and "/": paths.
    static const TspCharSet &PathSet();

    // Every UTF-16 unit outside ASafe becomes "%XX" escapes of its UTF-8 bytes.
    static QString StringEncode(const QString &AStr, const TspCharSet &ASafe);
    // Escapes the units in AUnsafe and every unit above 255.
    static QString StringEncode2(const QString &AStr, const TspCharSet &AUnsafe);
    // As StringEncode, with a blank written as "+".
    static QString QueryStringEncode(const QString &AStr, const TspCharSet &ASafe);
    static bool IsStringEncode(const QString &AStr, const TspCharSet &ASafe);
    static QString ParamsEncode(const QString &AParams);
    static QString ParamsEncode(const QStringList &AParams);
    static bool IsParamsEncode(const QString &AParams);
    static bool IsParamsEncode(const QStringList &AParams);

    // Escapes decoded as UTF-8; a stray "%" or bytes that are not UTF-8 give
    // the input unchanged.
    static QString URLDecode(const QString &AStr);
    static QString QueryStringDecode(const QString &AStr);
    static void StringsDecode(QStringList &AList);

    // The path (query and fragment included); port 80/443 by scheme when absent.
    static QString GetURLInfo(const QString &AURL, QString &AScheme, QString &AHost, int &APort);
    static QString GetProtocol(const QString &AURL);
    static QString GetHostURL(const QString &AURL);
    // The URL before "?"; AList, when given, receives the decoded query items.
    static QString GetParams(const QString &AURL, QStringList *AList = nullptr);
    // The lower-case host without user information and port; "localhost"
    // reads as "127.0.0.1".
    static QString GetDomain(const QString &AURL);
    static void GetDomainAndPath(const QString &AURL, QString &ADomain, QString &APath);
    // Normalises a cookie's domain and path in place.
    static void GetDomainAndPath(QString &ADomain, QString &APath);
    static QString GetCookieURL(const QString &ADomain, const QString &APath);
    static bool WithinDomainAndPath(const QString &ADomain, const QString &APath, const QString &ACookieDomain,
                                    const QString &ACookiePath);
    static QString MakeHostURL(const QString &AHost, int APort, int ADefaultPort);
    static bool MakeHostURL(const QString &AScheme, const QString &ACheckScheme, const QString &AHost, int APort,
                            int ADefaultPort, QString &AHostURL);

    // A trimmed, lower-case-scheme, percent-encoded form; empty when the
    // URL has no host.
    static QString URLEncode(const QString &AURL);
    static QString CombineURL(const QString &ABaseURL, const QString &ARelativeURL);
};
