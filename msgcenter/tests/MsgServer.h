#pragma once
// The local platform server over TLS for the message centre's tests, with
// the test installation's identity in the all-users Service.ini and the push
// host pointing at it. Hooks are posted to /_test/msg/<name> (see
// testing/platform_server/msg_service.py). Its certificate is signed by the
// test's own CA, which the process then trusts, or self-signed (trusted only
// where its pin is given).

#include "OrviPath.h"
#include "TrustAnchors.h"

#include <HttpTransfer.h>
#include <IniFile.h>
#include <LocalServer.h>
#include <QuillTest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QSslCertificate>

#include <memory>

enum class TMsgServerCertificate { TestCa, SelfSigned };

class TMsgServer
{
public:
    explicit TMsgServer(TMsgServerCertificate ACertificate = TMsgServerCertificate::TestCa)
        : FFolder(quilltest::MakeTempDir(QStringLiteral("msgtls")))
    {
        const bool testCa = ACertificate == TMsgServerCertificate::TestCa;
        FServer = std::make_unique<quilltest::TLocalServer>(
            QStringLiteral("../platform_server/server.py"),
            QStringList{testCa ? QStringLiteral("--tls") : QStringLiteral("--self-signed"), FFolder});
        if (testCa)
            plat::SetExtraTrustAnchorFile(FFolder + QStringLiteral("ca.pem"));
        else
            FHookPins = {{QStringLiteral("localhost"), "sha256", Fingerprint()}};
        const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
        QFile::remove(conf);
        QFile::copy(quilltest::SourceDir() + QStringLiteral("/testing/fixtures/identity.ini"), conf);
        QFile(conf).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        SetPushHost(QStringLiteral("localhost:%1").arg(Port()));
    }
    ~TMsgServer()
    {
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        plat::SetExtraTrustAnchorFile({});
    }
    TMsgServer(const TMsgServer &) = delete;
    TMsgServer &operator=(const TMsgServer &) = delete;

    int Port() const { return FServer->Port(); }
    // The SHA-256 fingerprint of a self-signed server's certificate.
    QByteArray Fingerprint() const
    {
        return QSslCertificate::fromPath(FFolder + QStringLiteral("self.pem"))
            .value(0)
            .digest(QCryptographicHash::Sha256)
            .toHex(':');
    }
    // The login's "url": the base of the open API.
    QString URL(const QString &AHost = QStringLiteral("localhost")) const
    {
        return QStringLiteral("https://%1:%2/msg/").arg(AHost).arg(Port());
    }

    static void SetPushHost(const QString &AHost)
    {
        plat::TIniFile(TOrviPath::GetPathObj().GetAllUsersServiceConf())
            .WriteString(QStringLiteral("OrviCenter"), QStringLiteral("PushHost"), AHost);
    }

    QJsonObject Hook(const QString &AName, const QByteArray &ABody = "{}") const
    {
        plat::THttpRequestData request;
        request.Method = "POST";
        request.URL = QStringLiteral("https://localhost:%1/_test/msg/%2").arg(Port()).arg(AName);
        request.Body = ABody;
        request.CertificatePins = FHookPins;
        return QJsonDocument::fromJson(plat::THttpTransfer::Perform(request, {}).Answer.Body).object();
    }
    QJsonObject Hook(const QString &AName, const QJsonObject &ABody) const
    {
        return Hook(AName, QJsonDocument(ABody).toJson(QJsonDocument::Compact));
    }

    QJsonObject State() const { return Hook(QStringLiteral("state")); }
    int Count(const QString &AName) const { return State().value("counts").toObject().value(AName).toInt(); }
    QJsonArray Requests() const { return State().value("requests").toArray(); }
    // The "formJson" texts of the synchronisation requests, in order.
    QStringList Forms() const
    {
        QStringList forms;
        for (const QJsonValue &request : Requests())
            forms.append(request.toObject().value("form").toObject().value("formJson").toString());
        return forms;
    }
    bool WaitCount(const QString &AName, int ACount) const
    {
        return quilltest::WaitFor([&] { return Count(AName) >= ACount; });
    }

private:
    QString FFolder;
    std::unique_ptr<quilltest::TLocalServer> FServer;
    plat::TCertificatePins FHookPins;
};
