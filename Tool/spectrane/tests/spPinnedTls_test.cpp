// The process's pinned certificates decide, for the base library's TLS links
// and HTTP requests, whether a self-signed server is reached.

#include "spHTTPRequestTask.h"
#include "spSvcTCPClient.h"
#include "spSvcTask.h"
#include "spTCPContext.h"

#include <CertificatePins.h>
#include <LocalServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtNetwork/QSslCertificate>

namespace {

class TPinErrors : public TspInterfacedObject, public IErrorSupport, public IHTTPNotifySupport
{
public:
    void OnError(IErrorObject *, std::int32_t ACode, const QString &) override { Codes.append(ACode); }
    void OnResponse(ITaskService *, IHTTPResponse *AResponse) override { Response = AResponse; }
    bool OnHeaders(ITaskService *, const QString &, const QStringList &) override { return true; }
    bool OnRedirect(ITaskService *, const QString &) override { return false; }

    QList<std::int32_t> Codes;
    TspRef<IHTTPResponse> Response;
};

class TPinnedTlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FFolder = quilltest::MakeTempDir(QStringLiteral("pinned-tls"));
        FServer = std::make_unique<quilltest::TLocalServer>(QStringLiteral("../platform_server/server.py"),
                                                            QStringList{QStringLiteral("--self-signed"), FFolder});
    }
    static void TearDownTestSuite() { FServer.reset(); }
    void TearDown() override
    {
        plat::SetCertificatePinSource({});
        Client->Stop();
        Pool->Terminate();
    }

    static QByteArray Fingerprint()
    {
        const QSslCertificate certificate = QSslCertificate::fromPath(FFolder + QStringLiteral("self.pem")).value(0);
        return certificate.digest(QCryptographicHash::Sha256).toHex(':');
    }

    struct TPinCase
    {
        const char *Name;
        plat::TCertificatePins Pins;
        bool Reached;
    };
    static std::vector<TPinCase> Cases()
    {
        return {
            {"no pins: refused as before", {}, false},
            {"its pin", {{QStringLiteral("localhost"), "sha256", Fingerprint().toUpper()}}, true},
            {"another fingerprint", {{QStringLiteral("localhost"), "sha256", QByteArray(32, 'a').toHex(':')}}, false},
            {"another domain", {{QStringLiteral("other.example"), "sha256", Fingerprint()}}, false},
        };
    }
    static void UsePins(const plat::TCertificatePins &APins)
    {
        plat::SetCertificatePinSource([APins] { return APins; });
    }

    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSvcTCPClient> Client = spNew<TspSvcTCPClient>(Pool.get(), nullptr);
    static inline QString FFolder;
    static inline std::unique_ptr<quilltest::TLocalServer> FServer;
};

} // namespace

TEST_F(TPinnedTlsTest, a_tls_link_reaches_a_self_signed_server_only_by_its_pin)
{
    for (const TPinCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        UsePins(c.Pins);
        const auto errors = spNew<TPinErrors>();
        const TspRef<ITCPContext> plain =
            Client->NewTCPContext(QStringLiteral("localhost"), std::uint16_t(FServer->Port()), 5000, nullptr);
        ASSERT_TRUE(plain);

        const bool started = dynamic_cast<TspTCPCustomContext *>(plain.get())->StartSSL(QString(), errors.get());

        EXPECT_EQ(started, c.Reached);
        EXPECT_EQ(errors->Codes, c.Reached ? QList<std::int32_t>() : QList<std::int32_t>{1028});
    }
}

TEST_F(TPinnedTlsTest, an_http_request_reaches_a_self_signed_server_only_by_its_pin)
{
    for (const TPinCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        UsePins(c.Pins);
        const auto notify = spNew<TPinErrors>();
        const auto request = spNew<TspCustomHTTPRequest>(lrmGet);

        spNew<TspHTTPRequestTask>(FServer->BaseURL(QStringLiteral("https")) + QStringLiteral("/_test/status?body=ok"),
                                  request.get(), notify.get(), nullptr, nullptr)
            ->Execute(nullptr);

        ASSERT_EQ(bool(notify->Response), c.Reached);
        if (c.Reached)
            EXPECT_EQ(notify->Response->Content(), "ok");
        else
            EXPECT_EQ(notify->Codes.size(), 1);
    }
}
