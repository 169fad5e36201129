#pragma once
// Runs one request of the client's own stack on the calling thread, through
// the system's one transfer engine: the proxy of the settings, the request's
// headers, cookies and time-outs, redirects (cookies stored on the way), and
// the answer handed to the response. Every failure becomes one exception of
// the HTTP family with a detail line naming the address; a stopped request
// ends with the silent EOrviIgnoreException.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class TOrviHttpRequest;
class TOrviNetResponse;
class TOrviMultiPartParamList;
namespace plat {
struct THttpProxy;
}

// The settings' proxy for an address: kind 3 (HTTPS) for "https://" (as a
// SOCKS5 proxy when its type says so), else kind 2 (HTTP); none when unset.
plat::THttpProxy OrviSettingsProxy(const QString &AUrl);

class TOrviHttpBase
{
public:
    TOrviHttpBase() = delete;

    static void GetForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse);
    static void GetFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse);
    // A multipart POST, or PUT when the request's Method is "PUT".
    static void PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                         const TOrviMultiPartParamList &AParamList, TOrviNetResponse *AResponse);
    static void PostFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                         const TOrviMultiPartParamList &AParamList, TOrviNetResponse *AResponse);
    // A URL-encoded form POST of "name=value" lines.
    static void PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const QStringList &AParamList,
                         TOrviNetResponse *AResponse);
    static void DelForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviNetResponse *AResponse);
    static void Head(const QString &, TOrviHttpRequest &, TOrviNetResponse *) {}
    static std::int32_t SSL_LibraryLoadState();
};
