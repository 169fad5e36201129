#include "KypApp.h"

#include "KypBizRequest.h"
#include "KypException.h"
#include "PlatformServer.h"
#include "OrviPlatformSettings.h"
#include "QuillTest.h"

#include <spRequestSign.h>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <atomic>
#include <thread>

#include <functional>
#include <optional>

namespace {

using quilltest::Raised;

const QString ConsoleBase = "/console/10001/openapi/1.0/";

class TKypAppTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FServer = new quilltest::TPlatformServer(); }
    static void TearDownTestSuite() { delete std::exchange(FServer, nullptr); }

    void SetUp() override
    {
        FServer->Reset();
        App = NewApp(true);
    }

    // An application of the console with the test identity.
    static std::unique_ptr<TKypApp> NewApp(bool AIsAutoLogin, TKypReloginEvent AEvent = {})
    {
        const TOrviPlatformSettings settings(quilltest::SourceDir() + "/testing/fixtures/identity.ini");
        std::unique_ptr<TKypApp> app = TKypApp::CreateCopy();
        app->InitAppUrl(FServer->Url(ConsoleBase.chopped(1)), "login");
        app->Init(settings.AppName(), settings.AppKey(), AIsAutoLogin, std::move(AEvent));
        return app;
    }

    static void Hook(const QString &AQuery) { FServer->Get("/_test/openapi?" + AQuery); }
    static QString Header(const plat::JsonPtr &ARequest, const QString &AName)
    {
        return quilltest::TPlatformServer::HeaderOf(ARequest, AName);
    }

    static quilltest::TPlatformServer *FServer;
    std::unique_ptr<TKypApp> App;
};

quilltest::TPlatformServer *TKypAppTest::FServer = nullptr;

TEST_F(TKypAppTest, requests_are_signed_and_only_those_after_the_login_carry_the_session_token)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    App->GetFormList("t", nullptr);

    const QList<plat::JsonPtr> requests = FServer->Requests();
    ASSERT_EQ(requests.size(), 2);
    for (const plat::JsonPtr &request : requests) {
        SCOPED_TRACE(request->GetString("path").toStdString());
        EXPECT_EQ(Header(request, "X-Quillgrid-Application-Name"), "7b7283e6-386f-48f5-afb9-b4125e5f70e5");
        EXPECT_TRUE(Header(request, "X-Quillgrid-Request-Sign").contains(u','));
        EXPECT_EQ(Header(request, "User-Agent"),
                  "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 quillGrid/");
        EXPECT_EQ(Header(request, "Accept"), "application/json");
    }
    EXPECT_EQ(Header(requests[0], "X-Quillgrid-Session-Token"), "");
    EXPECT_TRUE(requests[0]->GetString("body").contains(
        QStringLiteral("name=\"loginJson\"\r\n\r\n\r\n{\"account\":\"u1\",\"password\":\"%1\",\"dynPassword\":\"\","
                       "\"deviceId\":\"0\"}\r\n")
            .arg(MD5HexUTF8("p1"))));
    EXPECT_EQ(Header(requests[1], "X-Quillgrid-Session-Token"), App->GetSessionToken());
    EXPECT_FALSE(App->GetSessionToken().isEmpty());
    EXPECT_EQ(App->UserName(), "u1");
    EXPECT_TRUE(App->HasLoginInfo());
}

TEST_F(TKypAppTest, an_identity_is_needed_and_a_login_answer_needs_a_token)
{
    const std::unique_ptr<TKypApp> nameless = TKypApp::CreateCopy();
    nameless->InitAppUrl(FServer->Url(ConsoleBase), "login");
    nameless->Init("", "key", false);
    const auto noName = Raised<EKypSdkException>([&] { nameless->GetFormList("t", nullptr); });
    ASSERT_TRUE(noName);
    EXPECT_EQ(noName->Message(), "AppName 不可为空.");
    nameless->Init("name", "", false);
    EXPECT_EQ(Raised<EKypSdkException>([&] { nameless->GetFormList("t", nullptr); })->Message(), "AppKey 不可为空.");

    App->InitAppUrl(FServer->Url("/_test/"), "status?type=application%2Fjson&body=%7B%22user%22%3A%22u1%22%7D");
    const auto noToken = Raised<EKypSdkException>([&] { App->Login(nullptr, "u1", "p1", "", nullptr); });
    ASSERT_TRUE(noToken);
    EXPECT_EQ(noToken->Message(), "属性 token 不存在");
    EXPECT_EQ(App->GetSessionToken(), "");

    EXPECT_EQ(Raised<EKypSdkException>([] { TKypApp::Create(); })->Message(), "TKypApp 是单例模式对象，不可被实例化。");

    const std::unique_ptr<TKypApp> forger = NewApp(false);
    forger->Init("7b7283e6-386f-48f5-afb9-b4125e5f70e5", "not-the-key", false);
    const auto forged = Raised<EKypServerInnerException>([&] { forger->Login(nullptr, "u1", "p1", "", nullptr); });
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->ErrorCode(), 2);
    EXPECT_EQ(forged->Message(), "签名错误");
}

TEST_F(TKypAppTest, a_lost_session_logs_in_again_and_repeats_the_request_a_second_later)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    const QString firstToken = App->GetSessionToken();
    FServer->Reset();
    Hook("expire=1");
    QElapsedTimer clock;
    clock.start();

    App->GetFormList("t", nullptr);

    EXPECT_GE(clock.elapsed(), 1000);
    const QList<plat::JsonPtr> requests = FServer->Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(FServer->Paths(),
              (QStringList{"GET " + ConsoleBase + "t", "POST " + ConsoleBase + "login", "GET " + ConsoleBase + "t"}));
    EXPECT_EQ(Header(requests[0], "X-Quillgrid-Session-Token"), firstToken);
    EXPECT_NE(App->GetSessionToken(), firstToken);
    EXPECT_EQ(Header(requests[2], "X-Quillgrid-Session-Token"), App->GetSessionToken());
}

TEST_F(TKypAppTest, a_lost_session_without_auto_login_or_relogin_event_cancels)
{
    const std::unique_ptr<TKypApp> app = NewApp(false);
    app->UpdateAppSessionToken("stale");

    const auto cancelled = Raised<EKypCancelLoginException>([&] { app->GetFormList("t", nullptr); });

    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->Message(), "取消登录");
    EXPECT_EQ(FServer->Requests().size(), 1);
}

TEST_F(TKypAppTest, a_server_that_always_loses_the_session_is_asked_five_times)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    Hook("mode=code1");

    const auto limit = Raised<EKypReloginCountLimitException>([&] { App->GetFormList("t", nullptr); });

    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->Message(), "连续登陆次数超过5");
    EXPECT_EQ(FServer->Paths().count("GET " + ConsoleBase + "t"), 5);
}

TEST_F(TKypAppTest, error_bodies_become_their_exceptions)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);

    Hook("mode=code10&url=%2Faccount%2Fimprove");
    const auto improve = Raised<EKypNeedImproveUserInfo>([&] { App->GetFormList("t", nullptr); });
    ASSERT_TRUE(improve);
    EXPECT_EQ(improve->Url(), FServer->Url("/account/improve"));

    Hook("mode=code10");
    const auto noUrl = Raised<EKypTopException>([&] { App->GetFormList("t", nullptr); });
    ASSERT_TRUE(noUrl);
    EXPECT_EQ(noUrl->Message(), "服务器返回的完善信息错误中没有Url属性，请联系开发人员检查!");

    Hook("mode=code7");
    const auto inner = Raised<EKypServerInnerException>([&] { App->GetFormList("t", nullptr); });
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->ErrorCode(), 7);
    EXPECT_EQ(inner->Message(), "业务出错");
    EXPECT_EQ(inner->DetailMsgList().value_or(QStringList()), QStringList{"出错的明细"});

    Hook("mode=html");
    const auto html = Raised<EKypStdServerInnerException>([&] { App->GetFormList("t", nullptr); });
    ASSERT_TRUE(html);
    EXPECT_EQ(html->ErrorCode, 500);
    EXPECT_TRUE(html->ServerErrorMsg.contains("服务器内部错误"));
}

TEST_F(TKypAppTest, answers_that_are_no_json_raise_without_a_crash)
{
    App->InitAppUrl(FServer->Url("/_test/"), "login");

    const auto notJson = Raised<EKypStdServerInnerException>(
        [&] { App->GetFormList("status?code=500&type=application%2Fjson&body=oops", nullptr); });
    ASSERT_TRUE(notJson);
    EXPECT_EQ(notJson->ServerErrorMsg, "oops");

    const auto noException = Raised<EKypStdServerInnerException>(
        [&] { App->GetFormList("status?code=500&type=application%2Fjson&body=%7B%22e%22%3A1%7D", nullptr); });
    ASSERT_TRUE(noException);
    EXPECT_EQ(noException->Message(), R"(服务器错误, Code:500, 错误信息:{"e":1})");

    const auto noCode = Raised<KypException::EKypException>([&] {
        App->GetFormList("status?code=500&type=application%2Fjson&body=%7B%22Exception%22%3A%7B%7D%7D", nullptr);
    });
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->Message(), "");

    EXPECT_THROW(App->GetFormList("status?body=oops", nullptr), EKypSdkException);
}

TEST_F(TKypAppTest, records_are_created_saved_read_listed_and_deleted)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    FServer->Reset();

    const TspRef<TKypFormDataObject> bare = App->NewBareFormDataObject("订单");
    EXPECT_TRUE(FServer->Requests().isEmpty());
    const TspRef<TKypFormDataObject> fresh = App->NewFormDataObject("订单");
    EXPECT_EQ(FServer->Paths().last(), "GET " + ConsoleBase + "订单/new");
    EXPECT_EQ(fresh->GetObjectID(), "new");

    fresh->AddRawValue("金额", std::int64_t(12));
    fresh->Save(false);
    EXPECT_EQ(FServer->Paths().last(), "POST " + ConsoleBase + "订单");
    const QString id = fresh->GetObjectID();
    EXPECT_NE(id, "new");

    const TspRef<TKypFormDataObject> read = App->GetFormDataObject("订单", id);
    EXPECT_EQ(read->GetRawValue("金额")->GetAsInt64(), 12);
    EXPECT_EQ(App->GetFormList("订单", nullptr)->GetCount(), 1);
    const TspRef<TKypQueryInfo> query = TKypApp::CreateQueryInfo(false);
    EXPECT_EQ(App->GetFormList("订单", query.get())->GetCount(), 1);

    read->Delete();
    EXPECT_EQ(FServer->Paths().last(), "DELETE " + ConsoleBase + "订单/" + id);
    EXPECT_EQ(App->GetFormList("订单", nullptr)->GetCount(), 0);
}

TEST_F(TKypAppTest, a_query_posts_its_description_url_encoded)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    const TspRef<TKypQueryInfo> query = TKypApp::CreateQueryInfo(QString("b1"));

    const TspRef<TKypFormListDataObject> global = App->Query("", "f", query.get());
    const plat::JsonPtr sent = FServer->LastRequest();
    App->Query("t", "g", nullptr);

    EXPECT_EQ(sent->GetString("path"), ConsoleBase + "global/f/query");
    EXPECT_EQ(Header(sent, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(global->Get(0)->GetStringValue("queryParams"), R"({"bookmark":"b1","filter":[]})");
    EXPECT_EQ(FServer->LastRequest()->GetString("path"), ConsoleBase + "t/g/query");
}

TEST_F(TKypAppTest, attachments_are_uploaded_listed_and_downloaded)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    const QString file = quilltest::MakeTempDir("kyp-upload") + "a.png";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\x89PNG picture");
    out.close();
    const TspRef<TKypFormDataObject> record = App->NewBareFormDataObject("t");

    record->AddAttachment(file);

    const plat::JsonPtr sent = FServer->LastRequest();
    EXPECT_EQ(sent->GetString("path"), ConsoleBase + "t/file");
    EXPECT_TRUE(sent->GetString("body").contains("name=\"file\"; filename=\"a.png\"\r\nContent-Type: "));
    EXPECT_TRUE(sent->GetString("body").contains("name=\"fileType\"\r\n\r\n\r\n.png\r\n"));
    const TspRef<TKypDataObject> row = record->GetAttachmentList()->Get(0);
    EXPECT_FALSE(row->GetStringValue("附件ID").isEmpty());
    EXPECT_EQ(row->GetRawValue("recOrder")->GetAsInt64(), 1);
    EXPECT_EQ(row->GetStringValue("附件名"), "a.png");
    EXPECT_EQ(row->GetStringValue("类型"), ".png");
    EXPECT_EQ(row->GetRawValue("大小")->GetAsInt64(), 12);
    QBuffer download;
    download.open(QIODevice::WriteOnly);
    EXPECT_TRUE(record->DownloadAttachment(*row, download));
    EXPECT_EQ(download.data(), QByteArray("\x89PNG picture"));
}

TEST_F(TKypAppTest, logout_needs_a_token_and_a_failed_one_is_reported)
{
    App->Logout();
    EXPECT_TRUE(FServer->Requests().isEmpty());

    App->Login(nullptr, "u1", "p1", "", nullptr);
    QString message;
    EXPECT_TRUE(App->SafeLogout(message));
    EXPECT_EQ(FServer->Paths().last(), "GET " + ConsoleBase + "logout");

    App->InitAppUrl("http://127.0.0.1:1/x/", "login");
    EXPECT_FALSE(App->SafeLogout(message));
    EXPECT_TRUE(message.startsWith("注销时出错:")) << message.toStdString();
}

TEST_F(TKypAppTest, an_outside_authorisers_code_logs_in_without_keeping_login_data)
{
    const std::unique_ptr<TKypApp> app = NewApp(false);

    app->LoginBy3rdAuth(nullptr, "wx", "good", nullptr);

    EXPECT_FALSE(app->GetSessionToken().isEmpty());
    EXPECT_EQ(app->Account(), "wx-u1");
    EXPECT_FALSE(app->HasLoginInfo());
    EXPECT_TRUE(FServer->LastRequest()->GetString("body").contains(R"({"type":"wx","code":"good"})"));
}

TEST_F(TKypAppTest, progress_moved_to_the_main_thread_runs_there_while_the_worker_waits)
{
    App->Login(nullptr, "u1", "p1", "", nullptr);
    const TspRef<TKypRequest> request = App->CreateRequest(mdGet, "t");
    auto *business = dynamic_cast<TKypBizRequest *>(request.get());
    ASSERT_TRUE(business);
    std::atomic<int> calls{0};
    std::atomic<bool> elsewhere{false};
    business->SetObserveProgress(QCoreApplication::instance()->thread(), [&](bool, bool, bool, std::int64_t) {
        elsewhere = elsewhere || QThread::currentThread() != QCoreApplication::instance()->thread();
        ++calls;
    });
    std::atomic<bool> done{false};

    std::thread worker([&] {
        App->ExecuteRequest(*request);
        done = true;
    });
    const bool finished = quilltest::WaitFor([&] { return done.load(); });
    worker.join();

    EXPECT_TRUE(finished);
    EXPECT_GE(calls.load(), 2);
    EXPECT_FALSE(elsewhere.load());
}

} // namespace
