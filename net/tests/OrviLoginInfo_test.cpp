#include "OrviLoginInfo.h"

#include "OrviLoginNotifys.h"

#include "OrviThreadPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// Waits for the one result a run delivers.
class TStateWaiter : public TspInterfacedObject, public IOrviLoginNotify
{
public:
    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &) override
    {
        const std::lock_guard lock(FLock);
        FCodes.push_back(AInfo->GetErrorCode());
        FDescription = AInfo->GetDescription();
        FEvent.notify_all();
    }
    std::vector<std::int32_t> Wait()
    {
        std::unique_lock lock(FLock);
        FEvent.wait(lock, [this] { return !FCodes.empty(); });
        return FCodes;
    }
    QString Description()
    {
        const std::lock_guard lock(FLock);
        return FDescription;
    }

private:
    std::mutex FLock;
    std::condition_variable FEvent;
    std::vector<std::int32_t> FCodes;
    QString FDescription;
};

class TPoolApp : public TspInterfacedObject, public IOrviAppInfoSupport
{
public:
    TPoolApp() : FPool(spNew<TOrviThreadPool>(2)) {}
    ~TPoolApp() override { FPool->Terminate(); }
    std::uint32_t GetFlags() override { return 0; }
    TspRef<IOrviAppInfo> CreateTempApp(const QString &, std::uint32_t) override { return {}; }
    TspRef<IOrviAppInfoSupport> GetOwner() override { return {}; }
    plat::JsonPtr GetAuthCode(const QString &) override { return {}; }
    void Logined(const QString &AAccount, const QString &, bool) override { Accounts.push_back(AAccount); }
    void LogoutOAuthApps() override {}
    void SetCookie(const QString &, const QString &) override {}
    void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) override { FPool->PushTask(ATask, 0); }

    std::vector<QString> Accounts;

private:
    TspRef<TOrviThreadPool> FPool;
};

// A login state whose runs only the test itself ends; a logout's run ends
// once the test opens its gate.
class TGatedLoginInfo : public TOrviCustomLoginInfo
{
public:
    TGatedLoginInfo() : TOrviCustomLoginInfo(QStringLiteral("http://127.0.0.1/app//login")) {}

    // Done: logged in as far as the state knows.
    void LogIn(IOrviAppInfoSupport &AApp)
    {
        Login({}, AApp, QStringLiteral("http://127.0.0.1/app//login"), QStringLiteral("data"), {});
        LoginSuccess(CurrentRun(), AApp, QStringLiteral("t1"), QStringLiteral("http://127.0.0.1/app//logout"), {},
                     {});
    }
    void OpenLogoutGate()
    {
        const std::lock_guard lock(FGateLock);
        FGateOpen = true;
        FGate.notify_all();
    }

protected:
    // Waits at the gate, then ends its run as a logout does.
    class TGatedLogoutTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
    {
    public:
        explicit TGatedLogoutTask(TGatedLoginInfo &AInfo) : FInfo(&AInfo), FRun(AInfo.CurrentRun()) {}
        void Execute() override
        {
            std::unique_lock lock(FInfo->FGateLock);
            FInfo->FGate.wait(lock, [this] { return FInfo->FGateOpen; });
            lock.unlock();
            FInfo->RaiseError(FRun, 0, {}, {}, {}, {});
        }

    private:
        TspRef<TGatedLoginInfo> FInfo;
        std::uint64_t FRun;
    };

    TspRef<OrviThreadIntfs::IThreadTask> CreateLoginTask(IOrviAppInfoSupport &, const QString &,
                                                         const QString &) override
    {
        return {};
    }
    TspRef<OrviThreadIntfs::IThreadTask> CreateOAuthLoginTask(IOrviAppInfoSupport &, const QString &) override
    {
        return {};
    }
    TspRef<OrviThreadIntfs::IThreadTask> CreateLogoutTask(const QString &) override
    {
        return spNew<TGatedLogoutTask>(*this);
    }

private:
    std::mutex FGateLock;
    std::condition_variable FGate;
    bool FGateOpen = false;
};

} // namespace

TEST(TOrviCustomLoginInfo, a_login_without_data_ends_with_5106)
{
    const auto app = spNew<TPoolApp>();
    const auto info = spNew<TGatedLoginInfo>();
    const auto waiter = spNew<TStateWaiter>();
    info->Login(waiter, *app, "http://127.0.0.1/app//login", {}, {});
    EXPECT_EQ(waiter->Wait(), std::vector<std::int32_t>{5106});
    EXPECT_EQ(waiter->Description(), QStringLiteral("需要用户信息"));
}

TEST(TOrviCustomLoginInfo, waiters_of_a_run_share_its_result_and_a_logout_cancels_it)
{
    const auto app = spNew<TPoolApp>();
    const auto info = spNew<TGatedLoginInfo>();
    const auto first = spNew<TStateWaiter>();
    const auto second = spNew<TStateWaiter>();
    const auto canceller = spNew<TStateWaiter>();
    info->Login(first, *app, "http://127.0.0.1/app//login", "data", "p1");
    EXPECT_EQ(info->GetErrorCode(), LoginRunning);
    info->Login(second, *app, "http://127.0.0.1/app//login", "data", "p1");
    info->Logout(*app, canceller);

    for (const auto &waiter : {first, second, canceller}) {
        EXPECT_EQ(waiter->Wait(), std::vector<std::int32_t>{LoginNone});
        EXPECT_EQ(waiter->Description(), QStringLiteral("用户取消登录"));
    }
}

TEST(TOrviCustomLoginInfo, success_is_taken_only_while_a_run_goes_on)
{
    const auto app = spNew<TPoolApp>();
    const auto info = spNew<TGatedLoginInfo>();
    info->LoginSuccess(info->CurrentRun(), *app, "t1", {}, {}, {});
    EXPECT_EQ(info->GetErrorCode(), LoginNone);

    const auto waiter = spNew<TStateWaiter>();
    info->Login(waiter, *app, "http://127.0.0.1/app//login", "data", "p1");
    info->LoginSuccess(info->CurrentRun(), *app, "t1", {}, {}, "target");
    EXPECT_EQ(waiter->Wait(), std::vector<std::int32_t>{LoginDone});
    EXPECT_EQ(info->GetToken(), "t1");
    EXPECT_EQ(info->GetData(), "target");
    EXPECT_EQ(app->Accounts.size(), 1u);
}

TEST(TOrviCustomLoginInfo, a_blocking_notify_returns_the_code_the_run_ended_with)
{
    const auto app = spNew<TPoolApp>();
    const auto info = spNew<TGatedLoginInfo>();
    const auto notify = spNew<TOrviLoginNotify>();
    info->Relogin(notify, *app);
    EXPECT_EQ(notify->GetErrorCode(LoginWaitLimitMs), 5106);
}

TEST(TOrviCustomLoginInfo, a_logout_that_ends_after_a_new_login_began_ends_only_its_own_run)
{
    const auto app = spNew<TPoolApp>();
    const auto info = spNew<TGatedLoginInfo>();
    info->LogIn(*app);
    ASSERT_EQ(info->GetErrorCode(), LoginDone);
    const auto loggedOut = spNew<TStateWaiter>();
    const auto loggedIn = spNew<TStateWaiter>();

    info->Logout(*app, loggedOut);
    info->Login(loggedIn, *app, "http://127.0.0.1/app//login", "data", "p1");
    info->OpenLogoutGate();

    EXPECT_EQ(loggedOut->Wait(), std::vector<std::int32_t>{LoginRunning});
    EXPECT_EQ(info->GetErrorCode(), LoginRunning);
    info->LoginSuccess(info->CurrentRun(), *app, "t2", {}, {}, {});
    EXPECT_EQ(loggedIn->Wait(), std::vector<std::int32_t>{LoginDone});
    EXPECT_EQ(info->GetToken(), "t2");
}
