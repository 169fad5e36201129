/*
 * Sends link messages to a service whose notify is under test and checks which calls arrive at the
 * login behind it. A request or an Initialize message enters through the link's window, the notify
 * decides on it, and the recording login writes one line for each call. Accounts are opened while
 * the message is handled, whereas logins run on the pool, so tests wait for login lines but can
 * read account lines at once. The link's cache is the state that repeated requests and Initialize
 * depend on.
 */
#include "OrviServiceNotify.h"

#include "LineLog.h"
#include "OrviLoginInfo.h"
#include "OrviTaskCustomMsg.h"
#include "spSvcTask.h"

#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>


namespace {

using quilltest::WaitFor;

// Logs what the service notify asks of the login.
class TLoginLog final : public TspInterfacedObject, public IOrviLoginInfo
{
public:
    bool LoginVIP(ITaskService *, const QString &AAccount) override
    {
        Add("vip " + AAccount);
        return false;
    }
    void Login(ITaskService *, IHTTPProxyService *AProxy, ICookieService *ACookies, IDataObject *AData) override
    {
        // The suffix appears if either service is null, so a plain "login T1" also shows that both
        // were passed on.
        Add("login " + AData->GetS("token") + (AProxy && ACookies ? "" : " without settings"));
    }
    void Loginout() override { Add("loginout"); }
    TspRef<IThreadTask> GetHistoryMsgsTask(const QString &, std::int32_t, std::int32_t) override { return nullptr; }
    QString GetURLFromOpenID(const QString &) override { return {}; }

    QStringList Lines() const { return FLog.Lines(); }

private:
    void Add(const QString &ALine) { FLog.Add(ALine); }

    quilltest::TLineLog FLog;
};

class TOrviServiceNotifyTest : public ::testing::Test
{
protected:
    // The link reads the proxy window from the environment when it is constructed, so the variable
    // is set just for that moment. Pool and Notify are members and already exist.
    void SetUp() override
    {
        qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(Proxy.Handle()));
        Link = spNew<TOrviService>(Pool.get(), Notify.get());
        qunsetenv(TOrviService::ProxyWindowVariable);
    }
    void TearDown() override
    {
        // The link can still hand work to the pool, so it is released before the pool stops.
        Link.reset();
        Pool->Terminate();
    }

    void Request(const QString &ARequest)
    {
        TOrviTaskCustomMsg::SendMsg(Link->Handle(), Proxy.Handle(), orviMsg::Request, ARequest);
    }

    TProxyWindow Proxy;
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TLoginLog> Login = spNew<TLoginLog>();
    // The factory hands out the recording login whatever notify it is given. Login is declared
    // above so that it exists whenever the factory is called.
    TspRef<TOrviServiceNotify> Notify =
        spNew<TOrviServiceNotify>(Pool.get(), nullptr, [this](IOrviNotify *) { return Login; });
    TspRef<TOrviService> Link;
};

} // namespace

TEST_F(TOrviServiceNotifyTest, the_same_login_object_runs_once_and_a_new_one_runs_again)
{
    Request(R"({"path":"/login","data":{"token":"T1"}})");
    Request(R"({"path":"/login","data":{"token":"T1"}})");
    Request(R"({"path":"/login","data":{"token":"T2"}})");

    ASSERT_TRUE(WaitFor([&] { return Login->Lines().size() == 2; }));
    QStringList lines = Login->Lines(); // the pool's workers may run the two logins in either order
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"login T1", "login T2"}));
    // The cache keeps the object of the latest login, which is what the next one is compared with.
    EXPECT_EQ(Link->GetCache("LoginInfo"), R"({"token":"T2"})");
}

TEST_F(TOrviServiceNotifyTest, init_keeps_and_opens_the_account_and_other_requests_are_ignored)
{
    Request(R"({"path":"/init","data":"u1"})");
    // Without data this must not open an empty account, which would add a second line, nor replace
    // the cached u1.
    Request(R"({"path":"/init"})");
    Request(R"({"path":"/login","data":"not an object"})");
    Request(R"({"path":"/other","data":{"token":"T"}})");

    EXPECT_EQ(Login->Lines(), QStringList{"vip u1"});
    EXPECT_EQ(Link->GetCache("Account"), "u1");
}

TEST_F(TOrviServiceNotifyTest, initialise_opens_the_cached_account_and_runs_the_cached_login)
{
    // Cache entries are name and value joined by an equals sign, and the login is kept as JSON
    // text.
    TOrviTaskCustomMsg::SendMsg(Link->Handle(), Proxy.Handle(), orviMsg::Cache,
                                QStringList{"Account=u2", R"(LoginInfo={"token":"T3"})"});

    plat::SendMessage(Link->Handle(), orviMsg::Initialize);

    ASSERT_TRUE(WaitFor([&] { return Login->Lines().size() == 2; }));
    // The order is fixed here, unlike that of two logins: the account's store is opened before the
    // login is given to the pool.
    EXPECT_EQ(Login->Lines(), (QStringList{"vip u2", "login T3"}));
}

TEST_F(TOrviServiceNotifyTest, initialise_without_a_cached_login_only_opens_the_store)
{
    plat::SendMessage(Link->Handle(), orviMsg::Initialize);
    // A login would arrive late from a pool thread, so some event rounds pass before its absence
    // is checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    // With nothing cached, the account is passed on as an empty string.
    EXPECT_EQ(Login->Lines(), QStringList{"vip "});
}
