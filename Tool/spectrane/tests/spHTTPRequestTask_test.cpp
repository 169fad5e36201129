#include "spHTTPRequestTask.h"
#include "TrustAnchors.h"

#include "spSvcTask.h"

#include <LocalServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>

#include <atomic>
#include <thread>

using quilltest::TLocalServer;

namespace {

// Records what a request task reports; redirects and bodies are allowed
// unless a test says otherwise.
class TRecordingNotify : public TspInterfacedObject,
                         public IHTTPNotifySupport,
                         public IErrorSupport,
                         public IProgressSupport
{
public:
    void OnResponse(ITaskService *, IHTTPResponse *AResponse) override { Response = AResponse; }
    bool OnHeaders(ITaskService *, const QString &AContentType, const QStringList &) override
    {
        HeadersType = AContentType;
        return ReadBody;
    }
    bool OnRedirect(ITaskService *, const QString &AURL) override
    {
        Redirects << AURL;
        return FollowRedirects;
    }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        ErrorCode = ACode;
        ErrorText = AMsg;
    }
    void OnWorkBegin(ITaskService *, TspWorkMode, std::int64_t AExpected) override { Work << u"begin %1"_qs.arg(AExpected); }
    bool OnWork(ITaskService *, TspWorkMode, std::int64_t) override { return KeepWorking; }
    void OnWorkEnd(ITaskService *) override { Work << "end"; }

    bool FollowRedirects = true;
    bool ReadBody = true;
    bool KeepWorking = true;
    TspRef<IHTTPResponse> Response;
    QString HeadersType;
    QStringList Redirects;
    QStringList Work;
    std::int32_t ErrorCode = 0;
    QString ErrorText;
};

class TspHTTPRequestTaskTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FServer = std::make_unique<TLocalServer>("http_server.py"); }
    static void TearDownTestSuite() { FServer.reset(); }
    void SetUp() override { ASSERT_NE(FServer->Port(), 0); }

    static QString URL(const QString &APath) { return FServer->BaseURL() + APath; }

    // Runs the task body as a worker would, on this thread.
    TspRef<TRecordingNotify> Run(const QString &AURL, IHTTPRequest *ARequest = nullptr)
    {
        TspRef<IHTTPRequest> request = ARequest ? TspRef<IHTTPRequest>(ARequest)
                                                : TspRef<IHTTPRequest>(spNew<TspCustomHTTPRequest>(lrmGet));
        const auto notify = spNew<TRecordingNotify>();
        Configure(*notify);
        spNew<TspHTTPRequestTask>(AURL, request.get(), notify.get(), FProxies.get(), FCookies.get())->Execute(nullptr);
        return notify;
    }

    static QJsonObject Echo(const TRecordingNotify &ANotify)
    {
        return ANotify.Response ? QJsonDocument::fromJson(ANotify.Response->Content()).object() : QJsonObject();
    }

    std::function<void(TRecordingNotify &)> Configure = [](TRecordingNotify &) {};
    TspRef<TspProxyService> FProxies = spNew<TspProxyService>(pmNone);
    TspRef<TspCookieService> FCookies = spNew<TspCookieService>();
    static inline std::unique_ptr<TLocalServer> FServer;
};

} // namespace

TEST_F(TspHTTPRequestTaskTest, a_plain_get_sends_the_default_settings)
{
    const auto notify = Run(URL("/echo"));

    ASSERT_TRUE(notify->Response) << notify->ErrorText.toStdString();
    const QJsonObject headers = Echo(*notify).value("headers").toObject();
    EXPECT_EQ(headers.value("user-agent").toString(),
              "Mozilla/5.0 (Windows; Windows NT 6.1; Trident/5.0) Chrome/19.0.1084.52 Safari/536.5");
    EXPECT_EQ(headers.value("accept").toString(), "*/*");
    EXPECT_EQ(headers.value("accept-encoding").toString(), "deflate");
    EXPECT_EQ(headers.value("accept-language").toString(), "zh-CN,zh;q=0.9,en;q=0.8");
    EXPECT_EQ(headers.value("accept-charset").toString(), "UTF-8");
    EXPECT_EQ(notify->Response->GetResponseCode(), 200);
    EXPECT_EQ(notify->Response->GetContentType(), "application/json");
    EXPECT_EQ(notify->HeadersType, "application/json");
}

TEST_F(TspHTTPRequestTaskTest, failures_report_their_code_and_text)
{
    struct TCase
    {
        QString Path;
        std::int32_t Code;
        QString Text;
    };
    const TCase cases[] = {
        {"/status/404", 404, URL("/status/404")},
        {"/status/500", 500, R"({"error":"broken"})"},
        {"/status/403", 403, "status 403"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());

        const auto notify = Run(URL(c.Path));

        EXPECT_FALSE(notify->Response);
        EXPECT_EQ(notify->ErrorCode, c.Code);
        EXPECT_EQ(notify->ErrorText, c.Text);
    }
}

TEST_F(TspHTTPRequestTaskTest, a_missing_request_or_address_is_an_error)
{
    const auto notify = spNew<TRecordingNotify>();

    spNew<TspHTTPRequestTask>(URL("/echo"), nullptr, notify.get(), nullptr, nullptr)->Execute(nullptr);
    const auto noAddress = Run("http://");

    EXPECT_EQ(notify->ErrorCode, -1);
    EXPECT_FALSE(noAddress->Response);
    EXPECT_EQ(noAddress->ErrorCode, -1);
}

TEST_F(TspHTTPRequestTaskTest, a_closed_port_reports_the_refused_socket_error)
{
    int port = 0;
    {
        TLocalServer closed("http_server.py");
        port = closed.Port();
    }

    const auto notify = Run(u"http://127.0.0.1:%1/"_qs.arg(port));

    EXPECT_EQ(notify->ErrorCode, 10061);
}

TEST_F(TspHTTPRequestTaskTest, redirects_to_another_host_are_followed_when_the_notify_agrees)
{
    const QString target = u"http://localhost:%1/echo"_qs.arg(FServer->Port());
    const QString start = URL("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(target));

    const auto followed = Run(start);
    Configure = [](TRecordingNotify &ANotify) { ANotify.FollowRedirects = false; };
    const auto refused = Run(start);

    EXPECT_EQ(followed->Redirects, QStringList{target});
    ASSERT_TRUE(followed->Response);
    EXPECT_EQ(followed->Response->GetURL(), target);
    EXPECT_FALSE(refused->Response);
    EXPECT_EQ(refused->ErrorCode, 302);
    EXPECT_EQ(refused->ErrorText, target);
}

TEST_F(TspHTTPRequestTaskTest, set_cookie_headers_reach_the_response_and_the_jar)
{
    const auto notify = Run(URL("/cookies"));

    ASSERT_TRUE(notify->Response);
    ASSERT_EQ(notify->Response->GetCookieCount(), 2);
    EXPECT_EQ(notify->Response->GetCookie(0)->GetCookieText(), "b=2;Domain=127.0.0.1;Path=/x/");
    EXPECT_EQ(notify->Response->GetCookie(1)->GetCookieText(), "a=1;Domain=127.0.0.1;Path=/");
    EXPECT_EQ(FCookies->GetCookies(URL("/x/page"), TspCookieSecure::No, false), "b=2;a=1");
    EXPECT_EQ(Echo(*Run(URL("/echo"))).value("headers").toObject().value("cookie").toString(), "a=1");
}

TEST_F(TspHTTPRequestTaskTest, bodies_are_decoded_by_charset_and_content_coding)
{
    struct TCase
    {
        QString Path, AcceptEncoding, Text;
    };
    const TCase cases[] = {
        {"/gbk", "", u"中文"_qs},
        {"/deflate", "", "compressed body"},
        {"/gzip", "gzip", "compressed body"},
        {"/status/200", "", "status 200"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        const auto request = spNew<TspCustomHTTPRequest>(lrmGet);
        request->SetAcceptEncoding(c.AcceptEncoding);

        const auto notify = Run(URL(c.Path), request.get());

        ASSERT_TRUE(notify->Response) << notify->ErrorText.toStdString();
        EXPECT_EQ(notify->Response->ContentAsString(), c.Text);
    }
}

TEST_F(TspHTTPRequestTaskTest, progress_brackets_the_body_and_can_abort_it)
{
    const auto done = Run(URL("/big"));
    Configure = [](TRecordingNotify &ANotify) { ANotify.KeepWorking = false; };
    const auto aborted = Run(URL("/big"));
    Configure = [](TRecordingNotify &ANotify) { ANotify.ReadBody = false; };
    const auto headersOnly = Run(URL("/big"));

    EXPECT_EQ(done->Work, QStringList({"begin 262144", "end"}));
    EXPECT_EQ(done->Response->Content().size(), 262144);
    EXPECT_FALSE(aborted->Response);
    EXPECT_EQ(aborted->ErrorCode, -1);
    ASSERT_TRUE(headersOnly->Response);
    EXPECT_EQ(headersOnly->Response->GetResponseCode(), 200);
    EXPECT_TRUE(headersOnly->Response->Content().isEmpty());
}

TEST_F(TspHTTPRequestTaskTest, form_parameters_are_posted_as_multipart)
{
    const auto request = spNew<TspHTTPParamRequest>(lrmPost);
    request->AddParam("name", u"中"_qs);
    request->AddParam("file", "C:\\dir\\a b.txt", "content");

    const auto notify = Run(URL("/echo"), request.get());

    const QJsonObject echo = Echo(*notify);
    EXPECT_EQ(echo.value("method").toString(), "POST");
    EXPECT_TRUE(echo.value("headers").toObject().value("content-type").toString().startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(echo.value("body").toString().contains(u"name=\"name\"\r\n\r\n中\r\n"_qs));
    EXPECT_TRUE(echo.value("body").toString().contains(
        QRegularExpression("filename=\"a%20b\\.txt\"\r\nContent-Type: [a-z/-]+\r\n\r\ncontent\r\n")))
        << echo.value("body").toString().toStdString();
}

TEST_F(TspHTTPRequestTaskTest, configured_proxies_carry_the_requests)
{
    TLocalServer web("http_proxy.py");
    TLocalServer socks("socks5_proxy.py");
    const QString folder = quilltest::MakeTempDir("tls");
    TLocalServer secure("http_server.py", {"--tls", folder});
    ASSERT_NE(web.Port(), 0);
    ASSERT_NE(socks.Port(), 0);
    ASSERT_NE(secure.Port(), 0);
    plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    const auto restore = qScopeGuard([] { plat::SetExtraTrustAnchorFile({}); });
    FProxies->SetProxyType(pmList);
    FProxies->SetProxy(pkHTTP, web.Port(), "127.0.0.1", "", "");
    FProxies->SetProxy(pkSOCKS5, socks.Port(), "127.0.0.1", "", "");

    const auto plain = Run(u"http://quill-test.invalid:%1/echo"_qs.arg(FServer->Port()));
    const auto tls = Run(u"https://localhost:%1/echo"_qs.arg(secure.Port()));
    FProxies->SetProxyType(pmNone);
    const auto direct = Run(u"http://quill-test.invalid:%1/echo"_qs.arg(FServer->Port()));

    ASSERT_TRUE(plain->Response) << plain->ErrorText.toStdString();
    EXPECT_EQ(plain->Response->GetHeader("X-Quill-Proxy"), "http");
    ASSERT_TRUE(tls->Response) << tls->ErrorText.toStdString();
    EXPECT_EQ(tls->Response->GetResponseCode(), 200);
    EXPECT_FALSE(direct->Response);
    EXPECT_EQ(direct->ErrorCode, 10061);
}

TEST_F(TspHTTPRequestTaskTest, the_task_service_runs_the_request_on_a_worker_and_reports_there)
{
    // Written on the worker, read here only after Done is set.
    struct TThreadNotify : TRecordingNotify
    {
        void OnResponse(ITaskService *ATaskService, IHTTPResponse *AResponse) override
        {
            Service = ATaskService;
            Thread = std::this_thread::get_id();
            TRecordingNotify::OnResponse(ATaskService, AResponse);
            Done = true;
        }
        ITaskService *Service = nullptr;
        std::thread::id Thread;
        std::atomic<bool> Done = false;
    };
    const auto pool = spNew<TspSvcTask>(nullptr, 2);
    const auto notify = spNew<TThreadNotify>();
    const auto request = spNew<TspCustomHTTPRequest>(lrmGet);

    pool->PushTask(spNew<TspHTTPRequestTask>(URL("/echo"), request.get(), notify.get(), nullptr, nullptr).get(), 0);

    ASSERT_TRUE(quilltest::WaitFor([&] { return notify->Done.load(); }));
    pool->Terminate();
    EXPECT_EQ(notify->Service, static_cast<ITaskService *>(pool.get()));
    EXPECT_NE(notify->Thread, std::this_thread::get_id());
    EXPECT_EQ(notify->Response->GetResponseCode(), 200);
}

TEST(TspHTTPResponse, charset_names_pick_the_decoder_and_fall_back_to_utf8)
{
    const QByteArray gbk("\xD6\xD0", 2);
    EXPECT_EQ(TspHTTPResponse::StreamToStringWithCharSet(gbk, "GBK"), u"中"_qs);
    EXPECT_EQ(TspHTTPResponse::StreamToStringWithCharSet(u"中"_qs.toUtf8(), ""), u"中"_qs);
    EXPECT_EQ(TspHTTPResponse::StreamToStringWithCharSet(u"中"_qs.toUtf8(), "no-such-charset"), u"中"_qs);
    EXPECT_EQ(TspHTTPResponse::StreamToStringWithCharSet(QByteArray(), "GBK"), "");
}

TEST(TspCustomHTTPRequest, headers_ignore_empty_values_and_overwrite_by_name)
{
    const auto request = spNew<TspCustomHTTPRequest>(lrmGet);
    request->SetHeader("token", "1");
    request->SetHeader("x", "2");
    request->SetHeader("token", "3");
    request->SetHeader("x", "");

    EXPECT_EQ(request->GetHeaderCount(), 2);
    EXPECT_EQ(request->GetHeaderName(0), "token");
    EXPECT_EQ(request->GetHeaderFromIndex(0), "3");
    EXPECT_EQ(request->GetHeader("x"), "2");
    EXPECT_FALSE(request->IsCompress());
    request->SetAcceptEncoding("gzip, deflate");
    EXPECT_TRUE(request->IsCompress());
}
