#pragma once
// The login model against the local platform server: a manager of apps on a
// pool of its own, the member sites on that server, and a main window that
// hands the login messages to TOrviLoginMessages and records the rest
// (1214 cookies), standing in for the application shell.

#include "NetTestFiles.h"
#include "OrviAppInfo.h"
#include "OrviAppInfoFiler.h"
#include "OrviCipher.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviHardwareId.h"
#include "OrviLoginMessages.h"
#include "OrviLoginNotifys.h"
#include "OrviMainAppLink.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviPlatformSettings.h"
#include "OrviThreadPool.h"
#include "OrviUserCipher.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <KypApp.h>

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>
#include <mutex>

namespace logintest {

// The result of one run as a waiting party saw it.
class TResultWaiter : public TspInterfacedObject, public IOrviLoginNotify
{
public:
    struct TResult
    {
        std::int32_t Code = -2;
        QString Description;
        QString Detail;
        QString Redirect;
        QString Data;
    };

    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) override
    {
        const std::lock_guard lock(FLock);
        FResults.push_back({AInfo->GetErrorCode(), AInfo->GetDescription(), AInfo->GetDetail(), ARedirect,
                            AInfo->GetData()});
        FEvent.notify_all();
    }
    TResult Wait()
    {
        std::unique_lock lock(FLock);
        FEvent.wait_for(lock, std::chrono::seconds(20), [this] { return !FResults.empty(); });
        return FResults.empty() ? TResult() : FResults.front();
    }
    std::size_t Count()
    {
        const std::lock_guard lock(FLock);
        return FResults.size();
    }

private:
    std::mutex FLock;
    std::condition_variable FEvent;
    std::vector<TResult> FResults;
};

inline constexpr int PoolWorkers = 4;

// Holds its worker until all of its kind have started.
class TBarrierTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TBarrierTask(std::shared_ptr<std::atomic<int>> AStarted, int ACount) : FStarted(std::move(AStarted)), FCount(ACount)
    {
    }
    void Execute() override
    {
        ++*FStarted;
        while (FStarted->load() < FCount)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::shared_ptr<std::atomic<int>> FStarted;
    int FCount;
};

class TTestMainAppLink : public TspInterfacedObject, public IOrviMainAppLink
{
public:
    TTestMainAppLink() : Pool(spNew<TOrviThreadPool>(PoolWorkers)) {}

    plat::HWND GetMainWindow() override { return Main.Handle(); }
    TspRef<OrviThreadIntfs::IThreadService> GetThreadPool() override { return Pool; }
    bool IsSecondaryInstance() override { return false; }
    void StartMemberService(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &) override
    {
        const std::lock_guard lock(FLock);
        Started.append(AAccount);
    }
    void StopService(const QString &AName) override
    {
        const std::lock_guard lock(FLock);
        Stopped.append(AName);
    }
    QStringList StoppedServices()
    {
        const std::lock_guard lock(FLock);
        return Stopped;
    }
    QStringList StartedServices()
    {
        const std::lock_guard lock(FLock);
        return Started;
    }
    // The texts of the cookie messages 1214 the main window received.
    QStringList CookieMessages() const
    {
        QStringList texts;
        for (const TProxyMessage &message : Main.Received()) {
            if (message.Kind == 1214)
                texts.append(QUrl::fromPercentEncoding(message.Text().toUtf8()));
        }
        return texts;
    }

    TProxyWindow Main;
    TspRef<TOrviThreadPool> Pool;

private:
    std::mutex FLock;
    QStringList Started;
    QStringList Stopped;
};

class LoginTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartSuite(new quilltest::TPlatformServer()); }
    // The member sites on AServer, which the suite then owns.
    static void StartSuite(quilltest::TPlatformServer *AServer)
    {
        FServer = AServer;
        // Every centre points the process's console application at its own
        // server: the suite hands it back to the one before, whose server lives on.
        FFormerConsoleUrl = TKypApp::Instance().AppUrl();
        FFormerConsoleToken = TKypApp::Instance().GetSessionToken();
        const QString file = quilltest::MakeTempDir("login") + "Service.ini";
        const QByteArray site = FServer->Url("").toUtf8();
        nettest::WriteIdentity(file, "ConsoleSite=" + site + "\nMemberSite=" + site + "\n");
        FSettings = new TOrviPlatformSettings(file);
        FCenter = new TOrviOpenAPIAppCenter(*FSettings);
    }
    // The centre and its settings stay for the life of the process, as in the
    // client: the pool is terminated, not joined, and an auxiliary thread may still
    // be finishing a logout that uses them when the suite ends.
    static void TearDownTestSuite()
    {
        if (!FFormerConsoleUrl.isEmpty())
            TKypApp::Instance().InitAppUrl(FFormerConsoleUrl, QStringLiteral("login"));
        TKypApp::Instance().UpdateAppSessionToken(FFormerConsoleToken);
        delete std::exchange(FServer, nullptr);
    }

    void SetUp() override
    {
        FServer->Reset();
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
        GetAppInfoWriter()->InitAPPInfos({});
        Link = spNew<TTestMainAppLink>();
        SetOrviMainAppLink(Link);
        Mgr = NewManager();
        Messages = std::make_unique<TOrviLoginMessages>(TspRef<IOrviVIPAppInfo>(Mgr.get()), false);
        Link->Main.SetAnswer([this](const TProxyMessage &AMessage) {
            // The pool's last tasks may still send while TearDown drains it.
            if (!Messages)
                return plat::LRESULT(0);
            plat::TMessage message = AMessage.Message;
            Messages->Dispatch(message);
            return message.Result;
        });
    }
    void TearDown() override
    {
        Messages.reset();
        // Tasks hold the apps they work for: let them end first, then those
        // that the apps' logouts leave.
        DrainPool();
        ForgetMemberLogins();
        Mgr.reset();
        DrainPool();
        Link->Pool->Terminate();
        SetOrviMainAppLink({});
    }

    // The member logins a test saved are the installation's: a later main
    // application of the process would log such a member in again, against
    // a server that has ended, and wait in the member login window.
    void ForgetMemberLogins()
    {
        while (Mgr->GetUserCount() > 0)
            Mgr->GetUserInfo(0)->Delete();
    }

    // Returns once every task queued so far has ended: the pool runs tasks
    // in order, so when each worker holds one of these, the rest are done.
    void DrainPool()
    {
        auto started = std::make_shared<std::atomic<int>>(0);
        for (int i = 0; i < PoolWorkers; ++i)
            Link->Pool->PushTask(spNew<TBarrierTask>(started, PoolWorkers), 0);
        quilltest::WaitFor([&] { return started->load() == PoolWorkers; }, std::chrono::seconds(30));
    }

    TspRef<TOrviAppMgr> NewManager() { return spNew<TOrviAppMgr>(Link->Pool, *FCenter, *FSettings); }

    static QString Url(const QString &APath) { return FServer->Url(APath); }

    static QString DeviceId() { return TOrviCipher::MD5_32AsHex(GetHardwareId()); }

    // Login data as the login form builds it.
    static QString LoginData(QString AAccount, QString APassword, TOrviHashType AHashType = lhtMD5,
                             const QString &ADynPassword = QString())
    {
        TOrviUserCipher::EncryptAccountAndPWD(AAccount, APassword, AHashType);
        const plat::JsonPtr data = plat::TJsonNode::Object();
        data->SetString("account", AAccount);
        data->SetString("password", APassword);
        data->SetString("dynPassword", ADynPassword);
        data->SetString("deviceId", DeviceId());
        return data->AsJson();
    }

    // The app of the test's server, which the user configured.
    TspRef<IOrviAppInfo> App()
    {
        GetAppInfoWriter()->InitAPPInfos({Url("/app/")});
        Mgr->Changed(IOrviChangedNotify::SettingsSaved);
        return Mgr->GetAppFromURL(Url("/app/"));
    }

    static TResultWaiter::TResult LoginApp(const TspRef<IOrviAppInfo> &AApp, const QString &ALoginData,
                                           const QString &APassword)
    {
        const auto waiter = spNew<TResultWaiter>();
        AApp->Login(waiter, AApp->GetLoginURL(), ALoginData, APassword);
        return waiter->Wait();
    }

    TResultWaiter::TResult LoginMember()
    {
        const auto waiter = spNew<TResultWaiter>();
        Mgr->Login(waiter, QString(), TKypApp::BuildLoginData("u1", "p1", QString()), "p1");
        return waiter->Wait();
    }

    static QStringList Paths() { return FServer->Paths(); }
    static quilltest::TPlatformServer &Server() { return *FServer; }

    static quilltest::TPlatformServer *FServer;
    static TOrviPlatformSettings *FSettings;
    static TOrviOpenAPIAppCenter *FCenter;
    static QString FFormerConsoleUrl;
    static QString FFormerConsoleToken;
    TspRef<TTestMainAppLink> Link;
    TspRef<TOrviAppMgr> Mgr;
    std::unique_ptr<TOrviLoginMessages> Messages;
};

inline quilltest::TPlatformServer *LoginTest::FServer = nullptr;
inline TOrviPlatformSettings *LoginTest::FSettings = nullptr;
inline TOrviOpenAPIAppCenter *LoginTest::FCenter = nullptr;
inline QString LoginTest::FFormerConsoleUrl;
inline QString LoginTest::FFormerConsoleToken;

} // namespace logintest
