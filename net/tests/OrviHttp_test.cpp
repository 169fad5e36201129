#include "OrviHttp.h"

#include "LocalServer.h"
#include "OrviAppInfoFiler.h"
#include "OrviHttpException.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviPageHost.h"
#include "QuillTest.h"

#include <HttpTransfer.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <thread>

namespace {

// The page window of the tests: a real widget, offscreen.
class TWidgetPageHost : public IOrviPageHost
{
public:
    void EnablePage(bool AEnable) override
    {
        Page.setEnabled(AEnable);
        Calls.append(AEnable);
    }

    QWidget Page;
    QList<bool> Calls;
};

class TOrviHttpTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        FServer = new quilltest::TLocalServer("../platform_server/server.py");
        GetAppInfoWriter()->SetProxyType(pmNone);
    }
    static void TearDownTestSuite() { delete std::exchange(FServer, nullptr); }
    void SetUp() override
    {
        SetOrviPageHost(&FHost);
        plat::THttpRequestData reset;
        reset.URL = Url("/_test/reset");
        plat::THttpTransfer::Perform(reset, {});
    }
    void TearDown() override { SetOrviPageHost(nullptr); }

    static QString Url(const QString &APath) { return FServer->BaseURL() + APath; }
    static plat::JsonPtr LastRequest()
    {
        plat::THttpRequestData request;
        request.URL = Url("/_test/log");
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }

    TWidgetPageHost FHost;
    static quilltest::TLocalServer *FServer;
};

quilltest::TLocalServer *TOrviHttpTest::FServer = nullptr;

} // namespace

TEST_F(TOrviHttpTest, a_worker_thread_sends_directly_and_leaves_the_page_alone)
{
    TOrviStringResponse response;
    bool running = true;

    std::thread worker([&] {
        TOrviHttpRequest request;
        TOrviHttp::GetHttp().GetForm(Url("/_test/status?body=direct"), request, &response);
        running = TOrviHttp::GetHttp().HasRuningRequest();
    });
    worker.join();

    EXPECT_EQ(response.GetContent(), "direct");
    EXPECT_FALSE(running);
    EXPECT_TRUE(FHost.Calls.isEmpty());
}

TEST_F(TOrviHttpTest, a_main_thread_request_keeps_the_loop_going_and_all_stop_ends_it_silently)
{
    TOrviHttpRequest request;
    int ticks = 0;
    bool disabledWhileRunning = false;
    bool listedWhileRunning = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        disabledWhileRunning = disabledWhileRunning || !FHost.Page.isEnabled();
        listedWhileRunning = listedWhileRunning || TOrviHttp::GetHttp().HasRuningRequest();
        if (ticks == 6)
            TOrviHttp::GetHttp().AllStop();
    });
    ticker.start(50);

    EXPECT_THROW(TOrviHttp::GetHttp().GetForm(Url("/_test/silent?ms=5000"), request, nullptr), EOrviIgnoreException);

    EXPECT_GE(ticks, 6);
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_TRUE(listedWhileRunning);
    EXPECT_TRUE(FHost.Page.isEnabled());
    EXPECT_FALSE(TOrviHttp::GetHttp().HasRuningRequest());
}

TEST_F(TOrviHttpTest, a_server_error_reaches_the_main_thread_after_the_page_is_enabled)
{
    TOrviHttpRequest request;
    request.Method = "POST";

    try {
        TOrviHttp::GetHttp().PostForm(Url("/_test/status?code=500&body=E"), request, QStringList{"a=1"}, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EOrviServerInnerException &E) {
        EXPECT_TRUE(FHost.Page.isEnabled());
        EXPECT_EQ(E.ServerErrorMsg, "E");
        EXPECT_TRUE(E.DetailMsgList()->value(0).startsWith("提交表单["));
    }
    EXPECT_EQ(FHost.Calls, (QList<bool>{false, true}));
}

TEST_F(TOrviHttpTest, head_sends_nothing_on_either_path)
{
    TOrviHttpRequest request;

    TOrviHttp::GetHttp().Head(Url("/_test/status"), request, nullptr);
    std::thread worker([&] { TOrviHttp::GetHttp().Head(Url("/_test/status"), request, nullptr); });
    worker.join();

    EXPECT_EQ(LastRequest()->Count(), 0);
}
