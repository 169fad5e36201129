#include "OrviAppInfoFiler.h"
#include "OrviHttpBase.h"
#include "OrviHttpException.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "TrustAnchors.h"

#include "LocalServer.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

namespace {

class TOrviHttpProxyTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        const TspRef<IOrviAPPInfoWriter> settings = GetAppInfoWriter();
        for (std::int32_t kind : {pkHTTP, pkHTTPS, pkSOCKS, pkSOCKS5})
            settings->SetProxy(kind, 0, QString(), QString(), QString());
        settings->SetProxyType(pmNone);
        plat::SetExtraTrustAnchorFile({});
    }
};

} // namespace

TEST_F(TOrviHttpProxyTest, plain_requests_take_the_http_entry_of_the_settings)
{
    quilltest::TLocalServer server("../platform_server/server.py");
    quilltest::TLocalServer proxy("http_proxy.py");
    const TspRef<IOrviAPPInfoWriter> settings = GetAppInfoWriter();
    settings->SetProxyType(pmList);
    settings->SetProxy(pkHTTP, proxy.Port(), "127.0.0.1", "", "");
    TOrviHttpRequest request;
    TOrviStringResponse response;

    // Only the proxy knows this name.
    TOrviHttpBase::GetForm(QStringLiteral("http://only-the-proxy.test:%1/_test/status?body=via").arg(server.Port()),
                           request, &response);

    EXPECT_EQ(response.GetContent(), "via");
    EXPECT_EQ(response.GetHeaderList().Value("X-Quill-Proxy").trimmed(), "http");
}

TEST_F(TOrviHttpProxyTest, https_goes_through_a_socks5_entry)
{
    const QString folder = quilltest::MakeTempDir("proxy-tls");
    quilltest::TLocalServer server("http_server.py", {"--tls", folder});
    plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    int closedPort = 0;
    {
        quilltest::TLocalServer gone("socks5_proxy.py");
        closedPort = gone.Port();
    }
    quilltest::TLocalServer socks("socks5_proxy.py");
    const TspRef<IOrviAPPInfoWriter> settings = GetAppInfoWriter();
    settings->SetProxyType(pmList);
    settings->SetProxy(pkSOCKS5, socks.Port(), "127.0.0.1", "", "");
    const QString url = QStringLiteral("https://localhost:%1/echo").arg(server.Port());
    TOrviHttpRequest request;
    TOrviStringResponse response;

    TOrviHttpBase::GetForm(url, request, &response);

    EXPECT_EQ(response.Code(), 200);
    settings->SetProxy(pkSOCKS5, closedPort, "127.0.0.1", "", "");
    EXPECT_THROW(TOrviHttpBase::GetForm(url, request, nullptr), EOrviServerCloseException);
}
