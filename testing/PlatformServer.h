#pragma once
// The local platform server of testing/platform_server/ for a test, with what
// it logged, read past the client's own stacks.

#include "LocalServer.h"

#include <HttpTransfer.h>
#include <JsonNode.h>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>

namespace quilltest {

// What the server holds besides its fixtures: nothing, or the sales
// application of the demo run (--demo, demo_pages.py).
enum class TServerData { Fixtures, Demo };

class TPlatformServer
{
public:
    explicit TPlatformServer(TServerData AData = TServerData::Fixtures)
        : FServer(std::make_unique<quilltest::TLocalServer>(
              "../platform_server/server.py",
              AData == TServerData::Demo ? QStringList{"--demo"} : QStringList{}))
    {
    }
    // Over TLS with a certificate of a CA the server makes in ATlsFolder
    // (its "ca.pem"), which the test hands to the client.
    explicit TPlatformServer(const QString &ATlsFolder)
        : FServer(std::make_unique<quilltest::TLocalServer>("../platform_server/server.py",
                                                            QStringList{"--tls", ATlsFolder})),
          FScheme("https")
    {
    }

    // A server of the same kind on another loopback address (127.0.0.2):
    // a host that speaks the platform's protocol but nobody configured.
    TPlatformServer(TServerData AData, const QString &AHost)
        : FServer(std::make_unique<quilltest::TLocalServer>(
              "../platform_server/server.py",
              QStringList{"--host", AHost} + (AData == TServerData::Demo ? QStringList{"--demo"} : QStringList{}))),
          FHost(AHost)
    {
    }

    QString Url(const QString &APath) const { return FScheme + "://" + HostPort() + APath; }
    QString HostPort() const { return QStringLiteral("%1:%2").arg(FHost).arg(FServer->Port()); }

    plat::JsonPtr Get(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = Url(APath);
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }

    void Reset() const { Get("/_test/reset"); }
    // The server gone, as a client meets a stopped platform.
    void Stop() { FServer->Stop(); }
    plat::JsonPtr LastRequest() const { return Get("/_test/log"); }
    // Every request since the last reset but those of the reset and the hooks.
    QList<plat::JsonPtr> Requests() const
    {
        QList<plat::JsonPtr> requests;
        const plat::JsonPtr log = Get("/_test/log?all=1")->Get("requests");
        for (const plat::JsonPtr &request : log->Elements()) {
            const QString path = request->GetString("path");
            if (!path.startsWith("/_test/reset") && !path.startsWith("/_test/openapi")
                && !path.startsWith("/_test/applogin"))
                requests.append(request);
        }
        return requests;
    }
    QStringList Paths() const
    {
        QStringList paths;
        for (const plat::JsonPtr &request : Requests())
            paths.append(request->GetString("method") + u' '
                         + QUrl::fromPercentEncoding(request->GetString("path").toUtf8()));
        return paths;
    }

    static QString HeaderOf(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &line : ARequest->Get("headers")->Elements()) {
            const QString text = line->AsString();
            if (text.section(u':', 0, 0).compare(AName, Qt::CaseInsensitive) == 0)
                return text.section(u':', 1).trimmed();
        }
        return QString();
    }

private:
    std::unique_ptr<quilltest::TLocalServer> FServer;
    QString FScheme = "http";
    QString FHost = "127.0.0.1";
};

} // namespace quilltest
