#include "OrviAPPService.h"

#include "OrviService.h"
#include "OrviTaskCustomMsg.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "spJsonObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

using TRecord = OrviAPPService::TOrviService;

namespace {

// The main application and its active browser, as the record meets them,
// and a service window; the record sends as the service process would see it.
class ServiceRecordTest : public ::testing::Test
{
protected:
    ServiceRecordTest()
    {
        Main.SetAnswer([this](const TProxyMessage &AMessage) {
            return AMessage.Message.Msg == TRecord::ActiveBrowserMsg ? plat::LRESULT(Browser.Handle()) : plat::LRESULT(0);
        });
    }

    // A message from the service process, or from another one when the
    // record was told another process id.
    plat::LRESULT FromService(plat::UINT ACode, const QString &AJson)
    {
        return TOrviTaskCustomMsg::SendMsg(Record->Handle(), Service.Handle(), ACode,
                                           TspJsonObject::ParseJsonStr(AJson).get());
    }

    std::vector<plat::UINT> Messages(const TProxyWindow &AWindow)
    {
        std::vector<plat::UINT> messages;
        for (const TProxyMessage &m : AWindow.Received())
            messages.push_back(m.Message.Msg);
        return messages;
    }

    TProxyWindow Main;
    TProxyWindow Browser;
    TProxyWindow Service;
    std::unique_ptr<TRecord> Record = std::make_unique<TRecord>(Main.Handle(), QStringLiteral("OrviCenter"));
};

} // namespace

TEST_F(ServiceRecordTest, initialize_hands_the_service_the_proxy_window)
{
    Record->Initialize(Service.Handle(), ::getpid());

    ASSERT_EQ(Service.Count(), 1u);
    EXPECT_EQ(Service.Received()[0].Message.Msg, orviMsg::Connect);
    EXPECT_EQ(plat::HWND(Service.Received()[0].Message.LParam), Record->Handle());
}

TEST_F(ServiceRecordTest, recover_hands_back_the_kept_values_before_initialising)
{
    Record->Initialize(Service.Handle(), ::getpid());
    Record->Recover(Service.Handle(), ::getpid())->Execute();
    ASSERT_EQ(Messages(Service), (std::vector<plat::UINT>{orviMsg::Connect, orviMsg::Initialize}));

    FromService(orviMsg::Cache, R"({"name":"a","value":"1"})");
    FromService(orviMsg::Cache, R"({"name":"b","value":"2"})");
    FromService(orviMsg::Cache, R"({"name":"","value":"3"})");
    FromService(orviMsg::Cache, R"({"name":"a","value":"1"})");
    Record->Recover(Service.Handle(), ::getpid())->Execute();

    const std::vector<TProxyMessage> received = Service.Received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[2].Kind, orviCopyKind::Ary);
    EXPECT_EQ(received[2].Text(), TOrviTaskCustomMsg::AryJson(orviMsg::Cache, {"a=1", "b=2"}));
    EXPECT_EQ(received[2].Message.WParam, Record->Handle());
    EXPECT_EQ(received[3].Message.Msg, orviMsg::Initialize);
    EXPECT_EQ(plat::HWND(received[3].Message.LParam), Record->Handle());
    Record->Reset();
    EXPECT_TRUE(Record->Caches().isEmpty());
}

TEST_F(ServiceRecordTest, a_task_goes_to_the_service_as_from_the_asking_page)
{
    Record->Initialize(Service.Handle(), ::getpid());
    const plat::HWND page = 0x1234;

    Record->DoTask(page, QStringLiteral(R"({"path":"x"})"))->Execute();

    const TProxyMessage sent = Service.Received().back();
    EXPECT_EQ(sent.Kind, orviCopyKind::Str);
    EXPECT_EQ(sent.Text(), TOrviTaskCustomMsg::StrJson(orviMsg::Request, R"({"path":"x"})"));
    EXPECT_EQ(sent.Message.WParam, page);
}

TEST_F(ServiceRecordTest, the_service_opens_addresses_in_the_active_browser_and_stops_its_record)
{
    Record->Initialize(Service.Handle(), ::getpid());

    FromService(orviMsg::Navigate, R"({"URL":"http://x/","target":"_blank"})");
    plat::SendMessage(Record->Handle(), orviMsg::RunState, 0, 0);
    plat::SendMessage(Record->Handle(), orviMsg::Relogin, 0, 0);
    quilltest::WaitFor([&] { return Main.Count() == 3; });

    const std::vector<TProxyMessage> main = Main.Received();
    ASSERT_EQ(Messages(Main), (std::vector<plat::UINT>{TRecord::ActiveBrowserMsg, TRecord::ServiceStateMsg,
                                                       TRecord::VIPReloginMsg}));
    EXPECT_EQ(plat::HWND(main[0].Message.LParam), Service.Handle());
    EXPECT_EQ(main[1].Message.WParam, 0u);
    EXPECT_EQ(plat::HWND(main[1].Message.LParam), Service.Handle());
    ASSERT_EQ(Browser.Count(), 1u);
    const TProxyMessage open = Browser.Received()[0];
    EXPECT_EQ(open.Kind, TRecord::OpenUrlMsg);
    EXPECT_EQ(open.Message.WParam, Service.Handle());
    EXPECT_EQ(open.Text(), QStringLiteral("http://x/\r\n_blank\r\n\r\n\r\n"));
}

TEST_F(ServiceRecordTest, another_process_can_neither_open_addresses_nor_keep_values)
{
    Record->Initialize(Service.Handle(), ::getppid());

    EXPECT_EQ(FromService(orviMsg::Navigate, R"({"URL":"http://x/","target":"_blank"})"), 0);
    EXPECT_EQ(FromService(orviMsg::Cache, R"({"name":"a","value":"1"})"), 0);
    plat::SendMessage(Record->Handle(), orviMsg::RunState, 0, 0);
    plat::SendMessage(Record->Handle(), orviMsg::Relogin, 0, 0);
    quilltest::WaitFor([&] { return Main.Count() > 0; }, std::chrono::milliseconds(200));

    EXPECT_EQ(Main.Count(), 0u);
    EXPECT_EQ(Browser.Count(), 0u);
    EXPECT_TRUE(Record->Caches().isEmpty());
}

TEST_F(ServiceRecordTest, an_address_without_url_or_browser_opens_nothing)
{
    Record->Initialize(Service.Handle(), ::getpid());
    Main.SetAnswer([](const TProxyMessage &) { return plat::LRESULT(0); });

    FromService(orviMsg::Navigate, R"({"URL":"http://x/"})");
    FromService(orviMsg::Navigate, R"({"target":"_blank"})");

    EXPECT_EQ(Messages(Main), std::vector<plat::UINT>{TRecord::ActiveBrowserMsg});
    EXPECT_EQ(Browser.Count(), 0u);
}

TEST_F(ServiceRecordTest, destroying_the_record_tells_the_service)
{
    Record->Initialize(Service.Handle(), ::getpid());

    Record.reset();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Service.Count() == 2; }));
    EXPECT_EQ(Service.Received()[1].Message.Msg, orviMsg::Disconnect);
}
