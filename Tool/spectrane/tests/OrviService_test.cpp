#include "OrviService.h"

#include "OrviTaskCustomMsg.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <Job.h>
#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <mutex>

#include <unistd.h>

namespace {

using quilltest::WaitFor;

const char kPeerVariable[] = "QUILLTEST_PEER_RUNTIME";
const char kLinkVariable[] = "QUILLTEST_LINK_WINDOW";

enum class TOnConnect { Nothing, KeepValue };

// Records the link's notifications as lines. Keeping a value on connect lets
// a test in another process see the connection arrive.
class TNotifyLog : public TspInterfacedObject, public IOrviServiceNotifySupport
{
public:
    explicit TNotifyLog(TOnConnect AOnConnect = TOnConnect::Nothing) : FOnConnect(AOnConnect) {}

    void ServiceConnected(ITaskService *, IOrviService *AService) override
    {
        Add("connected");
        if (FOnConnect == TOnConnect::KeepValue)
            AService->SetCache("connected", "yes");
    }
    void ServiceDisconnected() override { Add("disconnected"); }
    void ServiceInitialize(ITaskService *, IOrviService *) override { Add("initialize"); }
    void ServiceRequest(ITaskService *, IOrviService *, IDataSupport *AData, const QString &APath) override
    {
        Add("request " + APath + " " + (AData ? AData->AsJSON() : QStringLiteral("none")));
    }

    QStringList Lines() const
    {
        std::lock_guard guard(FLock);
        return FLines;
    }

private:
    void Add(const QString &ALine)
    {
        std::lock_guard guard(FLock);
        FLines.append(ALine);
    }

    const TOnConnect FOnConnect;
    mutable std::mutex FLock;
    QStringList FLines;
};

// Sets the proxy window variable for the scope.
class TProxyVariable
{
public:
    explicit TProxyVariable(const QByteArray &AValue) { qputenv(TOrviService::ProxyWindowVariable, AValue); }
    ~TProxyVariable() { qunsetenv(TOrviService::ProxyWindowVariable); }
};

class TOrviServiceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Link.reset();
        Pool->Terminate();
    }

    void MakeLink(const QByteArray &AProxyVariable = {})
    {
        const TProxyVariable variable(AProxyVariable);
        if (AProxyVariable.isNull())
            qunsetenv(TOrviService::ProxyWindowVariable);
        Link = spNew<TOrviService>(Pool.get(), Notify.get());
    }

    plat::LRESULT SendCopyData(std::uintptr_t AKind, const QString &AText)
    {
        const plat::COPYDATASTRUCT block{AKind, std::uint32_t(AText.size() * 2), AText.utf16()};
        return plat::SendMessage(Link->Handle(), plat::WM_COPYDATA, Proxy.Handle(), plat::LPARAM(&block));
    }

    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TNotifyLog> Notify = spNew<TNotifyLog>();
    TProxyWindow Proxy;
    TspRef<TOrviService> Link;
};

} // namespace

TEST(TOrviServicePeer, DISABLED_link)
{
    // The message centre's role, inside the test's job: join the test's
    // socket folder, keep a value at once, then serve until the job ends.
    qputenv("XDG_RUNTIME_DIR", qgetenv(kPeerVariable));
    const TspRef<TspSvcTask> pool = spNew<TspSvcTask>(nullptr, 2);
    const TspRef<TNotifyLog> notify = spNew<TNotifyLog>(TOnConnect::KeepValue);
    const TspRef<TOrviService> link = spNew<TOrviService>(pool.get(), notify.get());
    link->SetCache("k", "v");
    QEventLoop().exec();
}

TEST(TOrviServicePeer, DISABLED_intruder)
{
    // A process of the same user outside the job tries to take the link over,
    // then to cut it.
    qputenv("XDG_RUNTIME_DIR", qgetenv(kPeerVariable));
    TProxyWindow own;
    const plat::HWND link = qEnvironmentVariable(kLinkVariable).toULongLong();
    plat::SendMessage(link, orviMsg::Connect, 0, plat::LPARAM(own.Handle()));
    plat::SendMessage(link, orviMsg::Disconnect);
}

TEST_F(TOrviServiceTest, restored_lines_fill_the_cache_and_the_earliest_of_a_name_wins)
{
    const struct
    {
        QStringList Lines;
        QString Name;
        QString Value;
    } cases[] = {
        {{"a=1", "b=2"}, "a", "1"},
        {{"a=1", "b=2"}, "b", "2"},
        {{"a=1", "a=2"}, "a", "1"},
        {{"url=x=y"}, "url", "x=y"},
        {{}, "a", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Lines.join(',').toStdString());
        MakeLink();

        TOrviTaskCustomMsg::SendMsg(Link->Handle(), Proxy.Handle(), orviMsg::Cache, c.Lines);

        EXPECT_EQ(Link->GetCache(c.Name), c.Value);
    }
}

TEST_F(TOrviServiceTest, set_cache_while_disconnected_stores_and_sends_nothing)
{
    MakeLink();

    Link->SetCache("k", "v");

    EXPECT_EQ(Link->GetCache("k"), QString());
    EXPECT_EQ(Link->Service(), 0u);
}

TEST_F(TOrviServiceTest, set_cache_while_connected_keeps_the_pair_and_sends_it)
{
    MakeLink(QByteArray::number(Proxy.Handle()));

    Link->SetCache("k", "值");

    EXPECT_EQ(Link->GetCache("k"), QStringLiteral("值"));
    ASSERT_TRUE(WaitFor([&] { return Proxy.Count() == 1; }));
    const TProxyMessage sent = Proxy.Received().front();
    EXPECT_EQ(sent.Kind, orviCopyKind::Obj);
    EXPECT_EQ(sent.Message.WParam, Link->Handle());
    const TspRef<IDataObject> message = TspJsonObject::ParseJsonStr(sent.Text())->AsObject();
    EXPECT_EQ(message->GetI("code"), orviMsg::Cache);
    EXPECT_EQ(message->GetO("data")->GetS("name"), "k");
    EXPECT_EQ(message->GetO("data")->GetS("value"), QStringLiteral("值"));
}

TEST_F(TOrviServiceTest, proxy_window_variable_is_read_as_a_64_bit_handle)
{
    const struct
    {
        QByteArray Text;
        plat::HWND Handle;
    } cases[] = {
        {"1311768465173141104", 0x1234567812345670}, {"4294967297", 0x100000001}, {"12", 12},
        {"", 0},
        {"abc", 0},
        {"-", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());

        MakeLink(c.Text);

        EXPECT_EQ(Link->Service(), c.Handle);
    }
}

TEST_F(TOrviServiceTest, plain_commands_connect_disconnect_and_initialise)
{
    MakeLink("777");

    EXPECT_EQ(plat::SendMessage(Link->Handle(), orviMsg::Probe), TOrviService::LinkMarker);
    plat::SendMessage(Link->Handle(), orviMsg::Connect, 0, 0);
    const plat::HWND kept = Link->Service();
    plat::SendMessage(Link->Handle(), orviMsg::Disconnect);
    const plat::HWND cleared = Link->Service();
    plat::SendMessage(Link->Handle(), orviMsg::Connect, 0, plat::LPARAM(Proxy.Handle()));
    plat::SendMessage(Link->Handle(), orviMsg::Initialize, 0, 5);

    EXPECT_EQ(kept, 777u);
    EXPECT_EQ(cleared, 0u);
    EXPECT_EQ(Link->Service(), Proxy.Handle());
    EXPECT_EQ(Notify->Lines(), (QStringList{"connected", "disconnected", "connected", "initialize"}));
}

TEST_F(TOrviServiceTest, requests_reach_the_receiver_only_as_text_holding_an_object)
{
    const QString request = TOrviTaskCustomMsg::StrJson(orviMsg::Request, R"({"path":"/init","data":{"x":1}})");
    const struct
    {
        std::uintptr_t Kind;
        QString Payload;
        QString Line;
    } cases[] = {
        {orviCopyKind::Str, request, R"(request /init {"x":1})"},
        {orviCopyKind::Str, TOrviTaskCustomMsg::StrJson(orviMsg::Request, R"({"path":"/p"})"), "request /p none"},
        {orviCopyKind::Str, TOrviTaskCustomMsg::StrJson(orviMsg::Request, "not json"), ""},
        {orviCopyKind::Str, TOrviTaskCustomMsg::StrJson(orviMsg::Request, "[1,2]"), ""},
        {orviCopyKind::Str, R"([{"code":1034,"data":"{\"path\":\"/a\"}"}])", ""},
        {orviCopyKind::Str, "{broken", ""},
        {orviCopyKind::Str, "", ""},
        {orviCopyKind::Ary, request, ""},
        {orviCopyKind::Stream, request, ""},
        {4711, request, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((QString::number(c.Kind) + " " + c.Payload).toStdString());
        MakeLink();

        const plat::LRESULT answer = SendCopyData(c.Kind, c.Payload);

        EXPECT_EQ(answer, 0);
        EXPECT_EQ(Notify->Lines().value(0), c.Line);
        Notify = spNew<TNotifyLog>();
    }
}

TEST_F(TOrviServiceTest, cache_and_request_numbers_as_plain_messages_or_wrong_kinds_change_nothing)
{
    MakeLink();

    plat::SendMessage(Link->Handle(), orviMsg::Cache, 0, 0);
    plat::SendMessage(Link->Handle(), orviMsg::Request, 0, 0);
    SendCopyData(orviCopyKind::Str, TOrviTaskCustomMsg::StrJson(orviMsg::Connect, "x"));
    SendCopyData(orviCopyKind::Obj, TOrviTaskCustomMsg::ObjJson(orviMsg::Cache, nullptr));

    EXPECT_TRUE(Notify->Lines().isEmpty());
    EXPECT_EQ(Link->Service(), 0u);
}

TEST_F(TOrviServiceTest, outgoing_notices_go_to_the_proxy_only_while_connected)
{
    MakeLink();
    Link->VIPRelogin();
    Link->Reset(false);
    Link->Navigate("u", "t", "b", "h");
    plat::SendMessage(Link->Handle(), orviMsg::Connect, 0, plat::LPARAM(Proxy.Handle()));
    const std::size_t base = Proxy.Count();

    Link->VIPRelogin();
    Link->Reset(false);
    Link->Navigate("http://x/", "_blank", "b1", "h: 1");
    const plat::HWND link = Link->Handle();
    Link.reset();

    ASSERT_TRUE(WaitFor([&] { return Proxy.Count() == base + 4; }));
    const auto received = Proxy.Received();
    std::vector<std::tuple<plat::UINT, plat::WPARAM, plat::LPARAM>> plain;
    for (const TProxyMessage &m : received)
        if (m.Message.Msg != plat::WM_COPYDATA)
            plain.emplace_back(m.Message.Msg, m.Message.WParam, m.Message.LParam);
    const decltype(plain) expected = {{orviMsg::Relogin, 0, plat::LPARAM(link)},
                                      {orviMsg::RunState, 1, plat::LPARAM(link)},
                                      {orviMsg::RunState, 0, plat::LPARAM(link)}};
    EXPECT_EQ(plain, expected);
    const auto navigate = std::find_if(received.begin(), received.end(),
                                       [](const TProxyMessage &m) { return m.Message.Msg == plat::WM_COPYDATA; });
    ASSERT_NE(navigate, received.end());
    const TspRef<IDataObject> message = TspJsonObject::ParseJsonStr(navigate->Text())->AsObject();
    EXPECT_EQ(message->GetI("code"), orviMsg::Navigate);
    const TspRef<IDataObject> data = message->GetO("data");
    EXPECT_EQ(data->GetS("URL") + data->GetS("target") + data->GetS("bookmark") + data->GetS("headers"),
              "http://x/_blankb1h: 1");
}

TEST_F(TOrviServiceTest, process_wide_instance_lives_with_the_link)
{
    MakeLink();
    const TspRef<IOrviService> current = TOrviService::GetService();
    EXPECT_EQ(dynamic_cast<TOrviService *>(current.get()), Link.get());
}

TEST(TOrviService, only_this_process_and_its_job_owner_may_connect)
{
    EXPECT_TRUE(TOrviService::MayConnect(::getpid()));
    EXPECT_FALSE(TOrviService::MayConnect(::getppid()));
    EXPECT_FALSE(TOrviService::MayConnect(0));
}

// The message centre in a process of its own, started in this process's job
// with this process's proxy window in its environment.
TEST(TOrviServiceLink, message_centre_in_a_job_keeps_values_with_the_main_client)
{
    TProxyWindow proxy;
    TProxyWindow reconnected;
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    qputenv(kPeerVariable, qgetenv("XDG_RUNTIME_DIR"));
    plat::TJob job;
    const pid_t centre = job.Start(QCoreApplication::applicationFilePath(),
                                   {"--gtest_also_run_disabled_tests", "--gtest_filter=TOrviServicePeer.DISABLED_link"});
    qunsetenv(TOrviService::ProxyWindowVariable);
    ASSERT_GT(centre, 0);

    ASSERT_TRUE(WaitFor([&] { return proxy.Count() == 1; }));
    const TProxyMessage kept = proxy.Received().front();
    EXPECT_EQ(kept.Kind, orviCopyKind::Obj);
    EXPECT_EQ(kept.Text(), TOrviTaskCustomMsg::ObjJson(orviMsg::Cache,
                                                       TspJsonObject::ParseJsonStr(R"({"name":"k","value":"v"})").get()));
    EXPECT_EQ(TspJsonObject::ParseJsonStr(kept.Text())->AsJSON(),
              TspJsonObject::ParseJsonStr(R"({"code":1033,"data":{"name":"k","value":"v"}})")->AsJSON());

    plat::HWND link = 0;
    for (const plat::HWND window : plat::EnumProcessWindows(centre))
        if (plat::SendMessage(window, orviMsg::Probe) == TOrviService::LinkMarker)
            link = window;
    ASSERT_NE(link, 0u);
    EXPECT_EQ(kept.Message.WParam, link);

    plat::SendMessage(link, orviMsg::Connect, 0, plat::LPARAM(reconnected.Handle()));

    ASSERT_TRUE(WaitFor([&] { return reconnected.Count() == 1; }));
    const TspRef<IDataObject> message = TspJsonObject::ParseJsonStr(reconnected.Received().front().Text())->AsObject();
    EXPECT_EQ(message->GetO("data")->GetS("name"), "connected");

    QProcess intruder;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLinkVariable, QString::number(link));
    intruder.setProcessEnvironment(environment);
    intruder.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=TOrviServicePeer.DISABLED_intruder"});
    ASSERT_TRUE(intruder.waitForFinished(30000));
    plat::SendMessage(link, orviMsg::Connect, 0, 0);

    // Connecting again without a window keeps the current one: still ours, the
    // intruder could neither take the link nor cut it.
    EXPECT_TRUE(WaitFor([&] { return reconnected.Count() == 2; }));
    job.Close();
}
