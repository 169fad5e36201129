#include "HttpTransfer.h"

#include <LocalServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>

#include <atomic>
#include <thread>

using plat::THttpEvents;
using plat::THttpFailure;
using plat::THttpProxyKind;
using plat::THttpRequestData;
using plat::THttpResult;
using plat::THttpTransfer;
using quilltest::TLocalServer;

namespace {

QJsonObject EchoedHeaders(const THttpResult &AResult)
{
    return QJsonDocument::fromJson(AResult.Answer.Body).object().value("headers").toObject();
}

THttpRequestData Get(const QString &AURL)
{
    THttpRequestData request;
    request.URL = AURL;
    request.ConnectTimeoutMs = 10000;
    request.ReadTimeoutMs = 10000;
    return request;
}

class THttpTransferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FServer = std::make_unique<TLocalServer>("http_server.py"); }
    static void TearDownTestSuite() { FServer.reset(); }
    void SetUp() override { ASSERT_NE(FServer->Port(), 0); }

    static QString URL(const QString &APath) { return FServer->BaseURL() + APath; }

    static inline std::unique_ptr<TLocalServer> FServer;
};

} // namespace

TEST_F(THttpTransferTest, announced_codings_are_decoded)
{
    struct TCase
    {
        QString Path;
        QByteArray Announced;
    };
    const TCase cases[] = {{"/gzip", "gzip"}, {"/deflate", "deflate"}, {"/gzip", "gzip, deflate"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path.toStdString() + " " + c.Announced.toStdString());
        THttpRequestData request = Get(URL(c.Path));
        request.AcceptEncoding = c.Announced;

        const THttpResult result = THttpTransfer::Perform(request, {});

        EXPECT_EQ(result.Failure, THttpFailure::None) << result.ErrorText.toStdString();
        EXPECT_EQ(result.Answer.Body, "compressed body");
    }
}

TEST_F(THttpTransferTest, credentials_are_dropped_when_a_hop_leaves_the_origin)
{
    struct TCase
    {
        QString Target;
        bool KeepsToken;
    };
    const TCase cases[] = {
        {URL("/echo"), true},
        {QStringLiteral("http://localhost:%1/echo").arg(FServer->Port()), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Target.toStdString());
        THttpRequestData request = Get(URL("/redirect?to=") + QUrl::toPercentEncoding(c.Target));
        request.Headers = {{"token", "secret"}, {"Cookie", "old=1"}, {"X-Request-Sign", "ABC,1"}, {"X-Other", "kept"}};
        QStringList hops;
        THttpEvents events;
        events.OnRedirect = [&](const plat::THttpAnswer &AAnswer, const QString &AURL) {
            EXPECT_EQ(AAnswer.Status, 302);
            return hops << AURL, true;
        };
        events.OnHop = [](THttpRequestData &AHop) { AHop.Headers.append(qMakePair(QByteArray("Cookie"), QByteArray("new=2"))); };

        const THttpResult result = THttpTransfer::Perform(request, events);

        const QJsonObject headers = EchoedHeaders(result);
        EXPECT_EQ(hops, QStringList{c.Target});
        EXPECT_EQ(result.Answer.URL, c.Target);
        EXPECT_EQ(headers.contains("token"), c.KeepsToken);
        EXPECT_EQ(headers.contains("x-request-sign"), c.KeepsToken);
        EXPECT_EQ(headers.value("cookie").toString(), "new=2");
        EXPECT_EQ(headers.value("x-other").toString(), "kept");
    }
}

TEST_F(THttpTransferTest, a_vetoed_redirect_is_the_answer_and_loops_stop_after_fifteen_hops)
{
    THttpEvents veto;
    veto.OnRedirect = [](const plat::THttpAnswer &, const QString &) { return false; };
    const THttpResult vetoed = THttpTransfer::Perform(Get(URL("/redirect?to=/echo")), veto);
    EXPECT_EQ(vetoed.Failure, THttpFailure::None);
    EXPECT_EQ(vetoed.Answer.Status, 302);
    EXPECT_EQ(vetoed.Answer.StatusLine, "HTTP/1.1 302 Found");
    EXPECT_EQ(vetoed.Answer.Header("location"), "/echo");

    int hops = 0;
    THttpEvents count;
    count.OnRedirect = [&](const plat::THttpAnswer &, const QString &) { return ++hops, true; };
    const THttpResult loop = THttpTransfer::Perform(Get(URL("/loop")), count);
    EXPECT_EQ(loop.Failure, THttpFailure::TooManyHops);
    EXPECT_EQ(hops, THttpTransfer::MaxRedirects);
}

TEST_F(THttpTransferTest, posts_redirected_by_303_become_gets_without_body)
{
    THttpRequestData request = Get(URL("/redirect?code=303&to=/echo"));
    request.Method = "POST";
    request.Body = "payload";
    request.Headers = {{"Content-Type", "text/plain"}};

    const THttpResult result = THttpTransfer::Perform(request, {});

    const QJsonObject echo = QJsonDocument::fromJson(result.Answer.Body).object();
    EXPECT_EQ(echo.value("method").toString(), "GET");
    EXPECT_EQ(echo.value("body").toString(), "");
}

TEST_F(THttpTransferTest, headers_callback_can_skip_the_body_and_progress_can_abort)
{
    THttpEvents stop;
    stop.OnHeaders = [](const plat::THttpAnswer &AAnswer) { return AAnswer.Status != 200; };
    const THttpResult stopped = THttpTransfer::Perform(Get(URL("/big")), stop);
    EXPECT_EQ(stopped.Failure, THttpFailure::None);
    EXPECT_TRUE(stopped.StoppedAtHeaders);
    EXPECT_EQ(stopped.Answer.Status, 200);
    EXPECT_TRUE(stopped.Answer.Body.isEmpty());

    THttpEvents abort;
    abort.OnProgress = [](std::int64_t AReceived, std::int64_t) { return AReceived == 0; };
    const THttpResult aborted = THttpTransfer::Perform(Get(URL("/big")), abort);
    EXPECT_EQ(aborted.Failure, THttpFailure::Aborted);
}

TEST(THttpTransfer, a_closed_port_is_reported_as_refused)
{
    int port = 0;
    {
        TLocalServer server("http_server.py");
        port = server.Port();
    }

    const THttpResult result = THttpTransfer::Perform(Get(QStringLiteral("http://127.0.0.1:%1/").arg(port)), {});

    EXPECT_EQ(result.Failure, THttpFailure::Refused);
    EXPECT_EQ(result.ErrorCode, 10061);
}

TEST(THttpTransfer, tls_needs_a_trusted_chain_and_at_least_tls_1_2)
{
    const QString folder = quilltest::MakeTempDir("tls");
    TLocalServer modern("http_server.py", {"--tls", folder});
    TLocalServer old("http_server.py", {"--tls", folder, "--tls10"});
    ASSERT_NE(modern.Port(), 0);
    ASSERT_NE(old.Port(), 0);
    const auto restore = qScopeGuard([] { qunsetenv("QUILL_EXTRA_CA_FILE"); });

    qunsetenv("QUILL_EXTRA_CA_FILE");
    EXPECT_EQ(THttpTransfer::Perform(Get(modern.BaseURL("https") + "/echo"), {}).Failure, THttpFailure::Tls);

    qputenv("QUILL_EXTRA_CA_FILE", (folder + "ca.pem").toUtf8());
    const THttpResult trusted = THttpTransfer::Perform(Get(modern.BaseURL("https") + "/echo"), {});
    EXPECT_EQ(trusted.Failure, THttpFailure::None) << trusted.ErrorText.toStdString();
    EXPECT_EQ(trusted.Answer.Status, 200);
    const QString byName = QStringLiteral("https://localhost:%1/echo").arg(modern.Port());
    EXPECT_EQ(THttpTransfer::Perform(Get(byName), {}).Answer.Status, 200);

    EXPECT_EQ(THttpTransfer::Perform(Get(old.BaseURL("https") + "/echo"), {}).Failure, THttpFailure::Tls);
}

TEST(THttpTransfer, proxies_carry_requests_to_names_only_they_resolve)
{
    TLocalServer server("http_server.py");
    TLocalServer web("http_proxy.py", {"--user", "u", "--password", "p w"});
    TLocalServer socks("socks5_proxy.py");
    ASSERT_NE(server.Port() * web.Port() * socks.Port(), 0);
    const QString target = QStringLiteral("http://quill-test.invalid:%1/echo").arg(server.Port());
    struct TCase
    {
        THttpProxyKind Kind;
        int Port;
        QString User, Password;
        int Status;
    };
    const TCase cases[] = {
        {THttpProxyKind::Http, web.Port(), "u", "p w", 200},
        {THttpProxyKind::Http, web.Port(), "", "", 407},
        {THttpProxyKind::Socks5, socks.Port(), "", "", 200},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Kind));
        THttpRequestData request = Get(target);
        request.Proxy = {c.Kind, "127.0.0.1", c.Port, c.User, c.Password};

        const THttpResult result = THttpTransfer::Perform(request, {});

        EXPECT_EQ(result.Failure, THttpFailure::None) << result.ErrorText.toStdString();
        EXPECT_EQ(result.Answer.Status, c.Status);
    }
    EXPECT_EQ(THttpTransfer::Perform(Get(target), {}).Failure, THttpFailure::Refused);
}

TEST(THttpTransfer, a_silent_peer_times_out_reading_or_is_stopped_from_another_thread)
{
    TLocalServer server("../platform_server/server.py");
    THttpRequestData request = Get(server.BaseURL() + "/_test/silent?ms=4000");
    request.ReadTimeoutMs = 1000;

    const THttpResult timedOut = THttpTransfer::Perform(request, {});

    EXPECT_EQ(timedOut.Failure, THttpFailure::TimedOut);
    std::atomic<bool> stop{false};
    THttpEvents events;
    events.Stop = &stop;
    request.ReadTimeoutMs = 10000;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop.store(true);
    });
    const THttpResult stopped = THttpTransfer::Perform(request, events);
    stopper.join();
    EXPECT_EQ(stopped.Failure, THttpFailure::Aborted);
}
