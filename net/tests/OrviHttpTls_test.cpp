#include "KypHttpClient.h"
#include "OrviHttpBase.h"
#include "OrviHttpException.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviPath.h"
#include "TrustAnchors.h"

#include "LocalServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>

namespace {

class TOrviHttpTlsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        plat::SetExtraTrustAnchorFile({});
    }

    static void Pin(const QByteArray &ARecord)
    {
        QFile file(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Platform]\nCertificatePins=" + ARecord + "\n");
    }

    static bool Reaches(const QString &AUrl)
    {
        TOrviHttpRequest request;
        TOrviStringResponse response;
        try {
            TOrviHttpBase::GetForm(AUrl, request, &response);
        } catch (const EOrviNotOrviSSLException &) {
            return false;
        }
        return response.GetContent() == "ok";
    }
    // The same through the open API's stack.
    static bool ReachesByOpenAPI(const QString &AUrl)
    {
        const TspRef<TKypRequest> request = spNew<TKypRequest>(mdGet);
        request->SetActionURL(AUrl);
        try {
            return TKypHttpClientFactory::CreateDefaulHttpClient()->Execute(*request)->Content() == "ok";
        } catch (const std::exception &) {
            return false;
        }
    }
};

} // namespace

TEST_F(TOrviHttpTlsTest, the_ca_signed_server_needs_the_test_ca)
{
    const QString folder = quilltest::MakeTempDir("tls-ca");
    quilltest::TLocalServer server("../platform_server/server.py", {"--tls", folder});
    const QString url = server.BaseURL("https") + "/_test/status?body=ok";

    EXPECT_FALSE(Reaches(url));
    plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    EXPECT_TRUE(Reaches(url));
}

TEST_F(TOrviHttpTlsTest, a_self_signed_server_needs_its_sha2_record)
{
    const QString folder = quilltest::MakeTempDir("tls-self");
    quilltest::TLocalServer server("../platform_server/server.py", {"--self-signed", folder});
    const QString url = server.BaseURL("https") + "/_test/status?body=ok";
    const QSslCertificate certificate = QSslCertificate::fromPath(folder + "self.pem").value(0);
    ASSERT_FALSE(certificate.isNull());
    const QByteArray sha256 = certificate.digest(QCryptographicHash::Sha256).toHex(':');
    const QByteArray sha1 = certificate.digest(QCryptographicHash::Sha1).toHex(':');
    const struct
    {
        const char *Name;
        QByteArray Record;
        bool Reaches;
    } cases[] = {
        {"no record", "", false},
        {"its SHA-256 record", "localhost,sha256," + sha256.toUpper(), true},
        {"another domain", "other.example,sha256," + sha256, false},
        {"a SHA-1 record is ignored", "localhost,sha1," + sha1, false},
        {"another certificate", "localhost,sha256," + QByteArray(32, 'a').toHex(':'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Pin(c.Record);

        EXPECT_EQ(Reaches(url), c.Reaches);
        EXPECT_EQ(ReachesByOpenAPI(url), c.Reaches);
    }
}
