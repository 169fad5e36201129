#include "OrviHttpBase.h"

#include "LocalServer.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookieStore.h"
#include "OrviHttpException.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetInfo.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "QuillTest.h"
#include "RedirectOriginCases.h"
#include "UnansweringListener.h"

#include <HttpTransfer.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using quilltest::Raised;

class TOrviHttpBaseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FServer = new quilltest::TLocalServer("../platform_server/server.py");
        // Whatever the machine's proxy settings, these requests go direct.
        GetAppInfoWriter()->SetProxyType(pmNone);
    }
    static void TearDownTestSuite() { delete std::exchange(FServer, nullptr); }

    static QString Url(const QString &APath) { return FServer->BaseURL() + APath; }

    // The request the server saw last, read past the client's own stack.
    static plat::JsonPtr LastRequest()
    {
        plat::THttpRequestData request;
        request.URL = Url("/_test/log");
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }

    static QStringList LastHeaders()
    {
        QStringList lines;
        const plat::JsonPtr headers = LastRequest()->Get("headers");
        for (const plat::JsonPtr &line : headers->Elements())
            lines.append(line->AsString());
        return lines;
    }

    static QString HeaderOf(const QStringList &ALines, const QString &AName)
    {
        for (const QString &line : ALines) {
            if (line.section(u':', 0, 0).compare(AName, Qt::CaseInsensitive) == 0)
                return line.section(u':', 1).trimmed();
        }
        return QString();
    }


    static quilltest::TLocalServer *FServer;
};

quilltest::TLocalServer *TOrviHttpBaseTest::FServer = nullptr;

QString Status(int ACode, const QString &AType, const QString &ABody)
{
    return QStringLiteral("/_test/status?code=%1&type=%2&body=%3")
        .arg(ACode)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(AType)), QString::fromLatin1(QUrl::toPercentEncoding(ABody)));
}

} // namespace

TEST_F(TOrviHttpBaseTest, a_multipart_post_arrives_in_the_servers_layout_with_cookies_and_agent)
{
    TOrviHttpRequest request;
    request.UserAgent = GetUserAgent(0, TOrviAgentVersion::With);
    request.GetCookieList().Add("a", "1");
    request.GetCookieList().Add("b", "2");
    TOrviStringResponse response;

    TOrviHttpBase::PostForm(Url("/_test/status?body=ok"), request, *TOrviMultiPartParamList::Build("formJson", "{}"),
                            &response);

    EXPECT_EQ(response.Code(), 200);
    EXPECT_EQ(response.GetContent(), "ok");
    const plat::JsonPtr seen = LastRequest();
    const QStringList headers = LastHeaders();
    const QRegularExpression body(
        QStringLiteral("^--(-------Boundary--[0-9A-F]{16})\r\nContent-Disposition: form-data; name=\"formJson\"\r\n"
                       "\r\n\r\n\\{\\}\r\n--\\1--\r\n$"));
    EXPECT_TRUE(body.match(seen->GetString("body")).hasMatch()) << seen->GetString("body").toStdString();
    EXPECT_EQ(HeaderOf(headers, "Content-Length").toInt(), seen->GetString("body").toUtf8().size());
    EXPECT_TRUE(HeaderOf(headers, "Content-Type").startsWith("multipart/form-data; boundary=-------Boundary--"));
    EXPECT_EQ(HeaderOf(headers, "Expect"), "");
    EXPECT_EQ(HeaderOf(headers, "Cookie"), "a=1;b=2");
    EXPECT_EQ(HeaderOf(headers, "User-Agent"), request.UserAgent);
    EXPECT_EQ(seen->GetString("method"), "POST");
}

TEST_F(TOrviHttpBaseTest, a_file_field_is_read_while_posted_and_posted_again_after_a_307)
{
    const QString path = quilltest::MakeTempDir("upload") + u"报表.txt"_qs;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u"第一行 line\n"_qs.toUtf8().repeated(50000));
    file.close();
    TOrviMultiPartParamList list;
    list.AddTextStreamField("formJson", "{}");
    list.AddFileFiled("file", path);
    TOrviHttpRequest request;
    TOrviStringResponse response;

    TOrviHttpBase::PostFile(Url("/_test/redirect?code=307&to=") + QUrl::toPercentEncoding("/_test/status?body=ok"),
                            request, list, &response);

    EXPECT_EQ(response.GetContent(), "ok");
    const plat::JsonPtr seen = LastRequest();
    EXPECT_TRUE(seen->GetString("path").startsWith("/_test/status"));
    EXPECT_EQ(seen->GetString("body").toUtf8(), list.Body());
    EXPECT_TRUE(seen->GetString("body").contains(u"; filename=\"报表.txt\"\r\nContent-Type: "_qs));
    EXPECT_EQ(HeaderOf(LastHeaders(), "Content-Length").toLongLong(), list.Size());
}

TEST(TOrviMultiPartParamList, a_file_that_cannot_be_opened_raises_when_added)
{
    TOrviMultiPartParamList list;
    const QString missing = quilltest::MakeTempDir("upload") + "missing.txt";

    const auto error = quilltest::Raised<EOrviException>([&] { list.AddFileFiled("file", missing); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), u"读取文件[%1]时出错"_qs.arg(missing));
    EXPECT_EQ(list.Size(), list.Body().size());
}

TEST_F(TOrviHttpBaseTest, a_server_error_keeps_its_body_type_and_address)
{
    for (const QString &method : {QString(), QStringLiteral("POST")}) {
        SCOPED_TRACE(method.toStdString());
        TOrviHttpRequest request;
        request.Method = method;
        const QString url = Url(Status(500, "application/x-orvi-error+json", "E"));

        const auto error = Raised<EOrviServerInnerException>([&] { TOrviHttpBase::GetForm(url, request, nullptr); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode, 500);
        EXPECT_EQ(error->ServerErrorMsg, "E");
        EXPECT_EQ(error->ContentType, "application/x-orvi-error+json");
        EXPECT_EQ(error->Message(), "服务器错误, Code:500, 错误信息:E");
        const QString shown = QUrl::fromPercentEncoding(url.toUtf8());
        EXPECT_EQ(error->DetailMsgList()->value(0), method.isEmpty() ? "访问Url:[" + shown + "]时出错"
                                                                     : "提交表单[" + shown + "]时出错");
    }
}

TEST_F(TOrviHttpBaseTest, not_modified_and_unfollowed_redirects_raise_their_own_exceptions)
{
    TOrviHttpRequest request;
    EXPECT_TRUE(Raised<EOrviResourceNoModifyException>(
        [&] { TOrviHttpBase::GetForm(Url(Status(304, "text/plain", "")), request, nullptr); }));

    request.IsHandleRedirect = false;
    const auto redirect = Raised<EOrviRedirectException>([&] {
        TOrviHttpBase::GetForm(Url("/_test/redirect?to=%2Fnext%3Fname%3D%25E4%25B8%25AD&cookie=r%3D9"), request,
                               nullptr);
    });

    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->ErrorCode, 302);
    EXPECT_EQ(redirect->RedirectUrl, "/next?name=中");
    EXPECT_EQ(GetOrviCookieStore()->GetCookie(Url("/"), "r"), "9");
}

TEST_F(TOrviHttpBaseTest, transport_failures_map_to_their_messages)
{
    TOrviHttpRequest request;
    request.ReadTimeout = 500;
    const auto silent = Raised<EOrviServerReturnException>(
        [&] { TOrviHttpBase::GetForm(Url("/_test/silent?ms=4000"), request, nullptr); });
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->Message(), "访问网络时出错!错误信息:Read timed out.");
    // A slow server on a loaded machine must not pass for a silent one below.
    request.ReadTimeout = 0;

    const auto closed =
        Raised<EOrviServerCloseException>([&] { TOrviHttpBase::GetForm(Url("/_test/close"), request, nullptr); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->Message(), "服务器连接出错了! 请检查服务器是否已经关闭, 或者网页是否存在");

    const auto refused = Raised<EOrviServerCloseException>(
        [&] { TOrviHttpBase::GetForm("http://127.0.0.1:1/x", request, nullptr); });
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->Message().startsWith("服务器连接出错了! 请检查服务器是否已经关闭! 错误信息:无法连接到服务器 127.0.0.1:1"))
        << refused->Message().toStdString();

    request.Method = "PUT";
    const auto put = Raised<EOrviServerReturnException>(
        [&] { TOrviHttpBase::PostForm(Url("/_test/status"), request, QStringList{"a=1"}, nullptr); });
    ASSERT_TRUE(put);
    EXPECT_EQ(put->Message(), "访问网络时出错!错误信息:Put操作暂时不支持非Mime编码，请联系设计人员检查!");
}

TEST_F(TOrviHttpBaseTest, a_connect_that_hangs_fails_after_the_connect_time_out)
{
    const quilltest::TUnansweringListener listener;
    ASSERT_NE(listener.Port(), 0);
    TOrviHttpRequest request;
    request.ConnectTimeout = 300;

    const auto hung = Raised<EOrviServerConnectTimeOutException>(
        [&] { TOrviHttpBase::GetForm(listener.Url("/x"), request, nullptr); });

    ASSERT_TRUE(hung);
    EXPECT_TRUE(hung->Message().startsWith("连接服务器超时! 请联系服务器管理人员检查服务器是否已经关闭! 错误信息:"));
    EXPECT_EQ(hung->DetailMsgList().value_or(QStringList()), QStringList{"访问Url:[" + listener.Url("/x") + "]时出错"});
}

TEST_F(TOrviHttpBaseTest, stopping_the_callers_request_ends_the_transfer_silently)
{
    TOrviNetRequest caller;
    TOrviHttpRequest request(caller);
    std::thread stopper([&caller] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        caller.StopIO();
    });

    EXPECT_THROW(TOrviHttpBase::GetForm(Url("/_test/silent?ms=5000"), request, nullptr), EOrviIgnoreException);
    stopper.join();
}

TEST_F(TOrviHttpBaseTest, an_observer_that_abandons_the_exchange_closes_it_while_the_server_holds_the_answer)
{
    const auto held = [](const QString &AQuery) {
        plat::THttpRequestData hook;
        hook.URL = Url("/_test/heldqueries" + AQuery);
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(hook, {}).Answer.Body);
    };
    held("?hold=1");
    std::atomic<bool> abandon{false};
    TOrviHttpRequest request;
    request.NetWorkObserver.OnObseveAbort = [&abandon] { return abandon.load(); };
    // Once the whole request is out and the server sits on it.
    std::thread abandoner([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (held("")->GetInteger("waiting") == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        abandon = true;
    });

    EXPECT_THROW(TOrviHttpBase::PostForm(Url("/app/query/t/0/func_list1"), request, QStringList{"a=1"}, nullptr),
                 EOrviIgnoreException);
    abandoner.join();

    EXPECT_TRUE(quilltest::WaitFor([&] { return held("")->GetInteger("closed") == 1; }, std::chrono::seconds(20)));
    held("?release=1");
}

TEST_F(TOrviHttpBaseTest, set_cookie2_wins_and_foreign_domains_are_dropped)
{
    TOrviHttpRequest request;
    TOrviStringResponse response;

    TOrviHttpBase::GetForm(Url("/_test/cookies?set=a%3D1%3B%20path%3D%2Fx&set2=a%3D2&set=f%3D1%3B%20Domain%3Dexample.com"
                               "&set=q%3D%22%22"),
                           request, &response);

    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    EXPECT_EQ(store->GetCookie(Url("/"), "a"), "2");
    EXPECT_EQ(store->GetCookies(Url("/x/")).count("a="), 1);
    EXPECT_EQ(store->GetCookie("http://example.com/", "f"), "");
    EXPECT_EQ(store->GetCookie(Url("/"), "f"), "");
}

TEST_F(TOrviHttpBaseTest, credentials_follow_a_redirect_only_within_the_origin)
{
    for (const nettest::TRedirectOriginCase &c : nettest::RedirectOriginCases(FServer->BaseURL())) {
        SCOPED_TRACE(c.Name);
        TOrviHttpRequest request;
        request.GetHeaderList().SetValue("token", "secret-token");
        request.GetCookieList().Add("s", "1");

        TOrviHttpBase::GetForm(Url(c.RedirectPath()), request, nullptr);

        const QStringList headers = LastHeaders();
        EXPECT_EQ(HeaderOf(headers, "token"), c.Keeps ? "secret-token" : "");
        // The other origin may get the store's own cookies for it, never the request's.
        EXPECT_EQ(HeaderOf(headers, "Cookie").split(u';').contains("s=1"), c.Keeps);
    }
}

TEST_F(TOrviHttpBaseTest, answers_decode_by_charset_meta_and_byte_order_mark)
{
    TOrviHttpRequest request;
    const struct
    {
        const char *Path;
        QString Text;
    } cases[] = {
        {"/_test/gbk-html", "中文"},
        {"/_test/utf16-bom", "中文"},
        {"/_test/gzip", "compressed body"},
        {"/_test/deflate", "compressed body"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);
        TOrviStringResponse response;

        TOrviHttpBase::GetForm(Url(c.Path), request, &response);

        EXPECT_TRUE(response.GetContent().contains(c.Text)) << response.GetContent().toStdString();
    }
}

TEST(TOrviNetResponse, headers_move_into_fields_and_max_age_is_read)
{
    TOrviStringResponse response;
    TOrviHeaderList headers;
    headers.AddHeaders("Cache-Control: public, Max-Age=60\r\nETag: \"x\" \r\ncontentType: text/html \r\ncode:201\r\n"
                       "charSet:gbk");

    response.UpdateResponse("http://h/", QByteArray("<html>"), headers);

    EXPECT_EQ(response.GetMaxAge(), "60");
    EXPECT_EQ(response.GetETag(), "\"x\"");
    EXPECT_EQ(response.Code(), 201);
    EXPECT_EQ(response.ContentType(), "text/html");
    EXPECT_EQ(response.CharSet(), "gbk");
    EXPECT_EQ(response.GetHeaderList().Value("code"), "");
}

TEST(TOrviNetResponse, html_charset_sniffing)
{
    const struct
    {
        QByteArray Html;
        QString Charset;
    } cases[] = {
        {"<!-- <meta http-equiv=\"Content-Type\" content=\"text/html; charset=big5\"> --><meta "
         "http-equiv=\"content-type\" content=\"text/html; charset=gbk\">",
         "gbk"},
        {"  <html><META http-equiv=Content-Type content=\"text/html;charset=GB2312\">", "GB2312"},
        {"<html><meta charset=\"gbk\"><body>", "utf-8"},
        {"plain text <meta http-equiv=\"content-type\" content=\"charset=gbk\">", "utf-8"},
        {"<!-- unterminated", "utf-8"},
        {"", "utf-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Html.toStdString());

        EXPECT_EQ(SniffHtmlCharset(c.Html), c.Charset);
    }
}

namespace {

// Notes the order in which the response's messages arrive.
class TRecordingResponse : public TOrviStringResponse
{
public:
    TRecordingResponse() : TOrviStringResponse(TOrviMsgDelivery::ASync) {}

    QList<plat::UINT> Codes;

protected:
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override
    {
        Codes.append(ACode);
        TOrviStringResponse::DoCopyDataString(ACode, AWParam, AText);
    }
    void DoCopyDataStream(plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream) override
    {
        Codes.append(ACode);
        TOrviStringResponse::DoCopyDataStream(ACode, AWParam, AStream);
    }
};

} // namespace

TEST_F(TOrviHttpBaseTest, a_response_window_on_another_thread_is_filled_by_messages)
{
    TRecordingResponse response;
    const QString url = Url(Status(201, "text/html; charset=gbk", "%E4%B8%AD:\r\nx"));
    std::atomic<bool> done{false};

    std::thread worker([&] {
        TOrviHttpRequest request;
        TOrviHttpBase::GetForm(url, request, &response);
        done = true;
    });
    ASSERT_TRUE(quilltest::WaitFor([&] { return done.load(); }));
    worker.join();

    EXPECT_EQ(response.Codes, (QList<plat::UINT>{1263, 1262, 1264}));
    EXPECT_EQ(response.Code(), 201);
    EXPECT_EQ(response.ContentType(), "text/html");
    EXPECT_EQ(response.CharSet(), "gbk");
    EXPECT_EQ(response.Url(), QUrl(url).toString(QUrl::FullyEncoded));
    EXPECT_EQ(response.GetContent(), "%E4%B8%AD:\r\nx");
}

TEST_F(TOrviHttpBaseTest, the_work_observer_hears_begin_progress_and_end)
{
    TOrviHttpRequest request;
    QList<std::pair<bool, bool>> events;
    request.NetWorkObserver.OnWorkEvent = [&](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t) {
        EXPECT_TRUE(IsRead);
        events.append({IsBegin, IsEnd});
    };
    TOrviStringResponse response;

    TOrviHttpBase::GetForm(Url("/_test/status?body=" + QString(2000, u'x')), request, &response);

    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.first(), std::pair(true, false));
    EXPECT_EQ(events.last(), std::pair(false, true));
}

namespace {

// Refuses every answer by raising from the headers observer.
class TRefusingRequest : public TOrviHttpRequest
{
public:
    void ObserverHeadersAvailable(const QString &, const TOrviHeaderList &, bool &) override
    {
        throw std::runtime_error("refused");
    }
};

} // namespace

TEST_F(TOrviHttpBaseTest, an_observer_that_raises_ends_the_request_with_a_failed_access)
{
    TRefusingRequest request;

    const auto error = Raised<EOrviServerReturnException>(
        [&] { TOrviHttpBase::GetForm(Url("/_test/status?body=x"), request, nullptr); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "访问网络时出错!错误信息:refused");
}
