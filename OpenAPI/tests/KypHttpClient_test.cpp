#include "KypHttpClient.h"

#include "KypException.h"
#include "KypIndyExecute.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "../../net/tests/RedirectOriginCases.h"
#include "UnansweringListener.h"

#include <spInterfacedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QUrl>

#include <functional>
#include <optional>

namespace {

using quilltest::Raised;

class TKypHttpClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FServer = new quilltest::TPlatformServer(); }
    static void TearDownTestSuite() { delete std::exchange(FServer, nullptr); }
    void SetUp() override { FServer->Reset(); }

    static QString Url(const QString &APath) { return FServer->Url(APath); }

    static TspRef<TKypRequest> NewRequest(TKypRequestMethod AMethod, const QString &APath)
    {
        TspRef<TKypRequest> request = spNew<TKypRequest>(AMethod);
        request->SetActionURL(Url(APath));
        return request;
    }

    static TspRef<TKypResponse> Execute(TKypRequest &ARequest, const TspRef<IKypResponseChecker> &AChecker = {})
    {
        const TspRef<TKypHttpClient> client = TKypHttpClientFactory::CreateDefaulHttpClient();
        client->SetResponseChecker(AChecker);
        return client->Execute(ARequest);
    }

    static quilltest::TPlatformServer *FServer;
};

quilltest::TPlatformServer *TKypHttpClientTest::FServer = nullptr;

// A checker that asks for every exchange again, as one facing a server that
// always wants a new login.
class TAlwaysRetry : public TspInterfacedObject, public IKypResponseChecker
{
public:
    bool CheckNeedRetry(const TspRef<TKypResponse> &) override { return true; }
    void CheckError(TKypRequest &, const std::exception_ptr &, bool &IsNeedRetry) override { IsNeedRetry = true; }
};

TEST_F(TKypHttpClientTest, without_a_checker_a_success_is_sent_once_and_a_failure_becomes_the_core_exception)
{
    const TspRef<TKypRequest> ok = NewRequest(mdGet, "/_test/status?type=application%2Fjson&body=%7B%7D");

    const TspRef<TKypResponse> response = Execute(*ok);

    EXPECT_EQ(FServer->Requests().size(), 1);
    EXPECT_EQ(response->Code(), 200);
    EXPECT_EQ(response->ContentType(), "application/json");
    EXPECT_EQ(response->ContentDataString(), "{}");
    EXPECT_EQ(response->Host(), FServer->HostPort());
    EXPECT_EQ(response->Url(), Url("/_test/status?type=application%2Fjson&body=%7B%7D"));

    const TspRef<TKypRequest> failing = NewRequest(mdGet, "/_test/status?code=500&body=x");
    const auto error = Raised<KypCore::EKypException>([&] { Execute(*failing); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "服务器错误, Code:500, 错误信息:x");
}

TEST_F(TKypHttpClientTest, a_checker_that_always_retries_gets_five_tries)
{
    for (const char *path : {"/_test/status", "/_test/status?code=500&body=x"}) {
        SCOPED_TRACE(path);
        FServer->Reset();
        const TspRef<TKypRequest> request = NewRequest(mdGet, path);

        const auto error = Raised<EKypReloginCountLimitException>([&] { Execute(*request, spNew<TAlwaysRetry>()); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), "连续登陆次数超过5");
        EXPECT_EQ(FServer->Requests().size(), 5);
    }
}

TEST_F(TKypHttpClientTest, bodies_go_as_multipart_or_urlencoded_and_put_only_as_multipart)
{
    const TspRef<TKypRequest> put = NewRequest(mdPut, "/_test/status");
    put->GetMultiPartParamList().AddTextStreamField("formJson", "{}");
    put->GetHeaderList().append("X-Quillgrid-Session-Token=t1");
    put->GetCookieList().LoadCookies("a=1; b=2");
    put->SetUserAgent("agent");
    put->SetAccept("application/json");

    Execute(*put);

    const plat::JsonPtr sent = FServer->LastRequest();
    EXPECT_EQ(sent->GetString("method"), "PUT");
    EXPECT_TRUE(sent->GetString("body").contains("name=\"formJson\"\r\n\r\n\r\n{}\r\n"));
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "X-Quillgrid-Session-Token"), "t1");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "Cookie"), "a=1;b=2");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "User-Agent"), "agent");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "Accept"), "application/json");

    const TspRef<TKypRequest> post = NewRequest(mdPost, "/_test/status");
    post->GetUrlencodedParamList().AddField("queryParams", "{\"a\":\"中 &\"}");
    Execute(*post);
    EXPECT_EQ(FServer->LastRequest()->GetString("body"), "queryParams=%7B%22a%22%3A%22%E4%B8%AD+%26%22%7D");

    FServer->Reset();
    const TspRef<TKypRequest> urlencodedPut = NewRequest(mdPut, "/_test/status");
    urlencodedPut->GetUrlencodedParamList().AddField("a", "1");
    const auto error = Raised<KypCore::EKypException>([&] { Execute(*urlencodedPut); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "访问网络时出错!错误信息:Put操作暂时不支持非Mime编码，请联系设计人员检查!");
    EXPECT_TRUE(FServer->Requests().isEmpty());
}

TEST_F(TKypHttpClientTest, the_answers_cookies_are_read_only_when_allowed_and_only_for_the_answering_host)
{
    const QString path = "/_test/cookies?set=a%3D1%3B%20Path%3D%2Fx%3B%20Domain%3Dother&set=c%3D3";
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        const TspRef<TKypRequest> request = NewRequest(mdGet, path);
        request->SetAllowGetCookies(allowed);

        const TspRef<TKypResponse> response = Execute(*request);

        ASSERT_EQ(response->HasCookies(), allowed);
        if (!allowed)
            continue;
        const TKypHttpDomainCookies &cookies = response->Cookies();
        ASSERT_EQ(cookies.Count(), 2);
        EXPECT_EQ(cookies.Items(0).Domain(), FServer->HostPort());
        EXPECT_EQ(cookies.Items(0).Path(), "/x");
        EXPECT_EQ(cookies.Items(0).Items(0), (TKypHttpCookieItem{"a", "1"}));
        EXPECT_EQ(cookies.Items(1).Path(), "/");
    }
}

TEST_F(TKypHttpClientTest, the_session_token_and_cookies_follow_a_redirect_only_within_the_origin)
{
    for (const nettest::TRedirectOriginCase &c : nettest::RedirectOriginCases(Url(""))) {
        SCOPED_TRACE(c.Name);
        const TspRef<TKypRequest> request = NewRequest(mdGet, c.RedirectPath());
        request->GetHeaderList().append("X-Quillgrid-Session-Token=secret");
        request->GetCookieList().LoadCookies("s=1");

        const TspRef<TKypResponse> response = Execute(*request);

        const plat::JsonPtr sent = FServer->LastRequest();
        EXPECT_TRUE(sent->GetString("path").startsWith("/_test/status"));
        EXPECT_EQ(response->Url(), c.Target);
        EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "X-Quillgrid-Session-Token"), c.Keeps ? "secret" : "");
        EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(sent, "Cookie"), c.Keeps ? "s=1" : "");
    }
}

TEST_F(TKypHttpClientTest, failures_map_to_the_family_with_a_detail_line)
{
    const TspRef<TKypRequest> redirect = NewRequest(mdGet, "/_test/redirect?to=%2Fnext");
    redirect->SetIsHandleRedirect(false);
    const auto notFollowed = Raised<EKypRedirectException>(
        [&] { TKypHttpExecute::GetForm(redirect->ActionURL(), *redirect, redirect.get()); });
    ASSERT_TRUE(notFollowed);
    EXPECT_EQ(notFollowed->ErrorCode, 302);
    EXPECT_EQ(notFollowed->RedirectUrl, "/next");

    const TspRef<TKypRequest> inner
        = NewRequest(mdPost, "/_test/status?code=500&type=application%2Fjson%3B%20charset%3Dutf-8&body=%7B%7D");
    inner->GetMultiPartParamList().AddTextStreamField("a", "b");
    const auto server = Raised<EKypStdServerInnerException>(
        [&] { TKypHttpExecute::PostForm(inner->ActionURL(), *inner, *inner->MultiPartParamList(), inner.get()); });
    ASSERT_TRUE(server);
    EXPECT_EQ(server->ErrorCode, 500);
    EXPECT_EQ(server->ServerErrorMsg, "{}");
    EXPECT_EQ(server->ContentType, "application/json");
    EXPECT_EQ(server->CharSet, "utf-8");
    EXPECT_EQ(server->DetailMsgList().value_or(QStringList()),
              QStringList{"提交表单[" + Url("/_test/status?code=500&type=application/json; charset=utf-8&body={}")
                          + "]时出错"});

    const TspRef<TKypRequest> closed = NewRequest(mdGet, "/_test/close");
    const auto close = Raised<EKypServerCloseException>(
        [&] { TKypHttpExecute::GetForm(closed->ActionURL(), *closed, closed.get()); });
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Message(), "服务器连接出错了! 请检查服务器是否已经关闭, 或者网页是否存在");
    EXPECT_EQ(close->DetailMsgList().value_or(QStringList()),
              QStringList{"访问Url:[" + Url("/_test/close") + "]时出错"});

    const TspRef<TKypRequest> silent = NewRequest(mdGet, "/_test/silent?ms=3000");
    silent->SetReadTimeout(300);
    const auto read = Raised<EKypServerReturnException>(
        [&] { TKypHttpExecute::GetForm(silent->ActionURL(), *silent, silent.get()); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Message(), "访问网络时出错!错误信息:Read timed out.");

    const TspRef<TKypRequest> refused = spNew<TKypRequest>(mdGet);
    refused->SetActionURL("http://127.0.0.1:1/x");
    const auto socket = Raised<EKypServerCloseException>(
        [&] { TKypHttpExecute::GetForm(refused->ActionURL(), *refused, refused.get()); });
    ASSERT_TRUE(socket);
    EXPECT_TRUE(
        socket->Message().startsWith("服务器连接出错了! 请检查服务器是否已经关闭! 错误信息:无法连接到服务器 127.0.0.1:1"))
        << socket->Message().toStdString();

    const quilltest::TUnansweringListener listener;
    ASSERT_NE(listener.Port(), 0);
    const TspRef<TKypRequest> hung = spNew<TKypRequest>(mdGet);
    hung->SetActionURL(listener.Url("/x"));
    hung->SetConnectTimeout(300);
    const auto connect = Raised<EKypServerConnectTimeOutException>(
        [&] { TKypHttpExecute::GetForm(hung->ActionURL(), *hung, hung.get()); });
    ASSERT_TRUE(connect);
    EXPECT_TRUE(connect->Message().startsWith("连接服务器超时! 请联系服务器管理人员检查服务器是否已经关闭! 错误信息:"));
}

TEST_F(TKypHttpClientTest, progress_is_reported_on_the_executing_thread_from_begin_to_end)
{
    const TspRef<TKypRequest> request = NewRequest(mdGet, "/_test/status?body=" + QString(5000, u'x'));
    QStringList events;
    request->SetOnRequestProgressEvent([&](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t ACount) {
        events.append(QStringLiteral("%1%2%3").arg(IsBegin).arg(IsEnd).arg(IsRead) + (IsEnd ? "" : "+"));
        EXPECT_TRUE(IsEnd || ACount > 0);
    });

    Execute(*request);

    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.first(), "101+");
    EXPECT_EQ(events.last(), "011");
}

} // namespace
