#include "HttpTransfer.h"
#include "Multipart.h"
#include "TrustAnchors.h"

#include <LocalServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>

#include <atomic>
#include <thread>
#include <vector>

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

TEST_F(THttpTransferTest, only_harmless_headers_follow_a_hop_to_another_origin)
{
    const QByteArray host = QStringLiteral("127.0.0.1:%1").arg(FServer->Port()).toUtf8();
    const plat::THttpHeaders secrets = {
        {"token", "secret"}, {"X-Request-Sign", "ABC,1"}, {"Authorization", "Basic dTpw"},
        {"X-Auth-Token", "t"}, {"Api-Key", "k"}, {"X-Api-Key", "k"}, {"Proxy-Authorization", "Basic dTpw"},
        {"X-Session-Id", "s"}, {"Session", "s"}, {"Host", host}, {"X-Other", "o"}};
    const plat::THttpHeaders harmless = {
        {"Accept", "*/*"}, {"Accept-Language", "zh-CN"}, {"User-Agent", "quill-test"}};
    struct TCase
    {
        QString Target;
        bool KeepsSecrets;
    };
    const TCase cases[] = {
        {URL("/echo"), true},
        {QStringLiteral("http://localhost:%1/echo").arg(FServer->Port()), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Target.toStdString());
        THttpRequestData request = Get(URL("/redirect?to=") + QUrl::toPercentEncoding(c.Target));
        request.Headers = secrets + harmless + plat::THttpHeaders{{"Cookie", "old=1"}};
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
        for (const auto &[name, value] : secrets) {
            SCOPED_TRACE(name.toStdString());
            if (name != "Host") {
                EXPECT_EQ(headers.contains(QString::fromLatin1(name.toLower())), c.KeepsSecrets);
            }
        }
        EXPECT_EQ(headers.value("host").toString().startsWith("localhost"), !c.KeepsSecrets);
        for (const auto &[name, value] : harmless)
            EXPECT_EQ(headers.value(QString::fromLatin1(name.toLower())).toString(), QString::fromLatin1(value));
        EXPECT_EQ(headers.value("cookie").toString(), "new=2");
    }
}

TEST_F(THttpTransferTest, a_kept_body_keeps_its_content_type_on_another_origin)
{
    THttpRequestData request = Get(URL("/redirect?code=307&to=")
                                   + QUrl::toPercentEncoding(QStringLiteral("http://localhost:%1/echo").arg(FServer->Port())));
    request.Method = "POST";
    request.Body = "payload";
    request.Headers = {{"Content-Type", "text/plain"}, {"X-Api-Key", "k"}};

    const THttpResult result = THttpTransfer::Perform(request, {});

    const QJsonObject echo = QJsonDocument::fromJson(result.Answer.Body).object();
    EXPECT_EQ(echo.value("body").toString(), "payload");
    EXPECT_EQ(echo.value("headers").toObject().value("content-type").toString(), "text/plain");
    EXPECT_FALSE(echo.value("headers").toObject().contains("x-api-key"));
}

TEST_F(THttpTransferTest, a_streamed_body_is_sent_whole_again_after_307_and_308)
{
    const QString path = quilltest::MakeTempDir("streamed") + "big.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray("0123456789abcdef\n").repeated(200000);
    file.write(content);
    file.close();
    plat::TMultipartWriter writer("B");
    ASSERT_TRUE(writer.AddFile("file", "big.txt", "text/plain", "", path));

    for (const char *code : {"307", "308"}) {
        SCOPED_TRACE(code);
        THttpRequestData request = Get(URL("/redirect?code=") + code + "&to=/echo");
        request.Method = "POST";
        request.BodySource = writer.Source();
        request.Headers = {{"Content-Type", writer.ContentType()}};

        const THttpResult result = THttpTransfer::Perform(request, {});

        ASSERT_EQ(result.Failure, THttpFailure::None) << result.ErrorText.toStdString();
        const QJsonObject echo = QJsonDocument::fromJson(result.Answer.Body).object();
        EXPECT_EQ(echo.value("body").toString().toUtf8(), writer.Body());
        EXPECT_EQ(echo.value("headers").toObject().value("content-length").toString().toLongLong(), writer.Size());
    }
}

TEST_F(THttpTransferTest, sending_reports_the_body_up_to_its_total_once_and_can_be_aborted)
{
    THttpRequestData request = Get(URL("/echo"));
    request.Method = "POST";
    request.Body = QByteArray(1 << 20, 'q');
    QList<std::pair<std::int64_t, std::int64_t>> reports;
    THttpEvents events;
    events.OnSendProgress = [&](std::int64_t ASent, std::int64_t ATotal) {
        reports.append({ASent, ATotal});
        return true;
    };

    const THttpResult sent = THttpTransfer::Perform(request, events);

    ASSERT_EQ(sent.Failure, THttpFailure::None) << sent.ErrorText.toStdString();
    ASSERT_FALSE(reports.isEmpty());
    const std::pair<std::int64_t, std::int64_t> whole(1 << 20, 1 << 20);
    EXPECT_EQ(reports.last(), whole);
    for (qsizetype i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i - 1].first, reports[i].first);
    EXPECT_EQ(reports.count(whole), 1);

    int asked = 0;
    events.OnSendProgress = [&](std::int64_t, std::int64_t) { return ++asked < 2; };
    EXPECT_EQ(THttpTransfer::Perform(request, events).Failure, THttpFailure::Aborted);
    EXPECT_EQ(asked, 2);
}

TEST_F(THttpTransferTest, a_body_source_that_fails_fails_the_request_with_its_reason)
{
    const QString path = quilltest::MakeTempDir("streamed") + "shrinks.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300000, 'x'));
    file.close();
    plat::TMultipartWriter writer("B");
    ASSERT_TRUE(writer.AddFile("file", "shrinks.txt", "text/plain", "", path));
    QFile::resize(path, 1000);
    THttpRequestData request = Get(URL("/echo"));
    request.Method = "POST";
    request.BodySource = writer.Source();

    const THttpResult result = THttpTransfer::Perform(request, {});

    EXPECT_EQ(result.Failure, THttpFailure::Other);
    EXPECT_TRUE(result.ErrorText.contains("shrinks.txt")) << result.ErrorText.toStdString();
}

TEST_F(THttpTransferTest, header_names_and_values_that_would_split_the_request_are_refused)
{
    struct TCase
    {
        QByteArray Method, Name, Value;
    };
    const TCase cases[] = {
        {"GET", "X-A", "value\r\nX-Injected: yes"},
        {"GET", "X-A", "value\nX-Injected: yes"},
        {"GET", "X-A", QByteArray("value\0X-Injected: yes", 21)},
        {"GET", "X-Injected: yes\r\nX-A", "value"},
        {"GET", "X A", "value"},
        {"GET", "X-A:", "value"},
        {"GET", "", "value"},
        {"GET / HTTP/1.1\r\nX-Injected: yes\r\n\r\nGET", "X-A", "value"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Method.toPercentEncoding().toStdString() + " " + c.Name.toPercentEncoding().toStdString() + ": "
                     + c.Value.toPercentEncoding().toStdString());
        THttpRequestData request = Get(URL("/echo"));
        request.Method = c.Method;
        request.Headers = {{c.Name, c.Value}};

        const THttpResult result = THttpTransfer::Perform(request, {});

        EXPECT_EQ(result.Failure, THttpFailure::BadRequest);
        EXPECT_FALSE(result.ErrorText.isEmpty());
        EXPECT_EQ(result.Answer.Status, 0);
    }

    THttpEvents events;
    events.OnHop = [](THttpRequestData &AHop) { AHop.Headers.append(qMakePair(QByteArray("Cookie"), QByteArray("a=1\r\nX-Injected: yes"))); };
    const THttpResult hop = THttpTransfer::Perform(Get(URL("/redirect?to=/echo")), events);
    EXPECT_EQ(hop.Failure, THttpFailure::BadRequest);
    EXPECT_FALSE(hop.Answer.Body.contains("x-injected"));
}

TEST_F(THttpTransferTest, a_decompression_bomb_stops_at_the_cap_and_progress_counts_decoded_bytes)
{
    THttpRequestData bomb = Get(URL("/bomb?mib=64"));
    bomb.AcceptEncoding = "deflate";
    bomb.MaxBodyBytes = 1 << 20;

    const THttpResult stopped = THttpTransfer::Perform(bomb, {});

    EXPECT_EQ(stopped.Failure, THttpFailure::TooLarge);
    EXPECT_TRUE(stopped.ErrorText.contains("1048576")) << stopped.ErrorText.toStdString();
    EXPECT_LE(stopped.Answer.Body.size(), 1 << 20);

    THttpRequestData small = Get(URL("/deflate"));
    small.AcceptEncoding = "deflate";
    std::int64_t last = -1;
    THttpEvents events;
    events.OnProgress = [&](std::int64_t AReceived, std::int64_t) { return last = AReceived, true; };
    const THttpResult decoded = THttpTransfer::Perform(small, events);
    EXPECT_EQ(decoded.Failure, THttpFailure::None);
    EXPECT_EQ(last, QByteArray("compressed body").size());
}

TEST_F(THttpTransferTest, silence_ends_a_request_at_the_read_time_out_and_dripping_at_the_deadline)
{
    struct TCase
    {
        QString Path;
        int ReadTimeoutMs, DeadlineMs;
        THttpFailure Failure;
        int MaxSeconds;
    };
    const TCase cases[] = {
        {"/drip?gap=0.2&count=5", 2000, 60000, THttpFailure::None, 30},
        {"/drip?gap=30&count=2", 1000, 60000, THttpFailure::TimedOut, 10},
        {"/drip?gap=0.3&count=100", 2000, 2000, THttpFailure::TimedOut, 10},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        THttpRequestData request = Get(URL(c.Path));
        request.ReadTimeoutMs = c.ReadTimeoutMs;
        request.DeadlineMs = c.DeadlineMs;
        QElapsedTimer clock;
        clock.start();

        const THttpResult result = THttpTransfer::Perform(request, {});

        EXPECT_EQ(result.Failure, c.Failure) << result.ErrorText.toStdString();
        EXPECT_LT(clock.elapsed(), c.MaxSeconds * 1000);
        if (c.Failure == THttpFailure::TimedOut) {
            EXPECT_EQ(result.ErrorCode, 10060);
        }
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

TEST_F(THttpTransferTest, a_body_sink_takes_the_body_past_redirects_under_the_cap_and_can_refuse_it)
{
    QByteArray sunk;
    THttpEvents events;
    events.OnBody = [&](const char *AData, qsizetype ASize) { return sunk.append(AData, ASize), true; };
    std::int64_t last = -1;
    events.OnProgress = [&](std::int64_t AReceived, std::int64_t) { return last = AReceived, true; };

    const THttpResult taken = THttpTransfer::Perform(Get(URL("/redirect?to=/big")), events);

    EXPECT_EQ(taken.Failure, THttpFailure::None);
    EXPECT_TRUE(taken.Answer.Body.isEmpty());
    EXPECT_EQ(sunk, QByteArray(256 * 1024, 'x'));
    EXPECT_EQ(last, 256 * 1024);

    THttpRequestData capped = Get(URL("/big"));
    capped.MaxBodyBytes = 1000;
    EXPECT_EQ(THttpTransfer::Perform(capped, events).Failure, THttpFailure::TooLarge);
    THttpEvents refusing;
    refusing.OnBody = [](const char *, qsizetype) { return false; };
    EXPECT_EQ(THttpTransfer::Perform(Get(URL("/big")), refusing).Failure, THttpFailure::Other);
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
    const auto restore = qScopeGuard([] {
        plat::SetExtraTrustAnchorFile({});
        qunsetenv("QUILL_EXTRA_CA_FILE");
    });

    // What a launch's environment names is never trusted.
    qputenv("QUILL_EXTRA_CA_FILE", (folder + "ca.pem").toUtf8());
    plat::SetExtraTrustAnchorFile({});
    EXPECT_EQ(THttpTransfer::Perform(Get(modern.BaseURL("https") + "/echo"), {}).Failure, THttpFailure::Tls);

    plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    const THttpResult trusted = THttpTransfer::Perform(Get(modern.BaseURL("https") + "/echo"), {});
    EXPECT_EQ(trusted.Failure, THttpFailure::None) << trusted.ErrorText.toStdString();
    EXPECT_EQ(trusted.Answer.Status, 200);
    const QString byName = QStringLiteral("https://localhost:%1/echo").arg(modern.Port());
    EXPECT_EQ(THttpTransfer::Perform(Get(byName), {}).Answer.Status, 200);

    EXPECT_EQ(THttpTransfer::Perform(Get(old.BaseURL("https") + "/echo"), {}).Failure, THttpFailure::Tls);
}

// The trust store is parsed once and shared, yet a change of the extra file
// counts from the next connection, a file that cannot be loaded fails every
// connection until it can, and connections on many threads share the store.
TEST(THttpTransfer, the_shared_trust_store_follows_the_anchor_file_and_serves_every_thread)
{
    const QString folder = quilltest::MakeTempDir("tls-a");
    const QString other = quilltest::MakeTempDir("tls-b");
    TLocalServer server("http_server.py", {"--tls", folder});
    TLocalServer otherServer("http_server.py", {"--tls", other});
    ASSERT_NE(server.Port(), 0);
    ASSERT_NE(otherServer.Port(), 0);
    const auto restore = qScopeGuard([] { plat::SetExtraTrustAnchorFile({}); });
    const QString url = server.BaseURL("https") + "/echo";
    const QString late = quilltest::MakeEmptyTempDir("tls-late") + "ca.pem";

    plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    EXPECT_EQ(THttpTransfer::Perform(Get(url), {}).Answer.Status, 200);
    plat::SetExtraTrustAnchorFile(other + "ca.pem");
    EXPECT_EQ(THttpTransfer::Perform(Get(url), {}).Failure, THttpFailure::Tls);
    plat::SetExtraTrustAnchorFile(late);
    EXPECT_NE(THttpTransfer::Perform(Get(url), {}).Failure, THttpFailure::None);
    ASSERT_TRUE(QFile::copy(folder + "ca.pem", late));
    EXPECT_EQ(THttpTransfer::Perform(Get(url), {}).Answer.Status, 200);

    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int request = 0; request < 3; ++request)
                if (THttpTransfer::Perform(Get(url), {}).Answer.Status == 200)
                    ++answered;
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(answered.load(), 24);
}

TEST(THttpTransfer, proxies_carry_requests_to_names_only_they_resolve)
{
    TLocalServer server("http_server.py");
    TLocalServer web("http_proxy.py", {"--user", "u", "--password", "p w"});
    TLocalServer socks("socks5_proxy.py");
    ASSERT_NE(server.Port(), 0);
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(socks.Port(), 0);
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
