#include "OrviMainApp.h"

#include "FileLog.h"
#include "OrviAPPService.h"
#include "OrviApp.h"
#include "OrviAppInfo.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowser.h"
#include "OrviBrowserRecord.h"
#include "OrviCacheData.h"
#include "OrviCmdLine.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviError.h"
#include "OrviFavorite.h"
#include "OrviFinalAction.h"
#include "OrviLoginMessages.h"
#include "OrviMainAppLink.h"
#include "OrviMessages.h"
#include "OrviPage.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviPlatformSettings.h"
#include "OrviServiceApp.h"
#include "OrviShellStart.h"
#include "OrviSparePage.h"
#include "OrviStartDone.h"
#include "OrviTaskTransport.h"
#include "OrviThreadPool.h"
#include "spInterfacedObject.h"

#include <JsonNode.h>

#include <NamedObject.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

namespace OrviMainAppImpl {

TOrviMainApp *GMainApp = nullptr;

// The login model's view of the main application.
class TMainAppLink final : public TspInterfacedObject, public IOrviMainAppLink
{
public:
    explicit TMainAppLink(TOrviMainApp &AApp) : FApp(AApp) {}

    plat::HWND GetMainWindow() override { return FApp.Handle(); }
    TspRef<OrviThreadIntfs::IThreadService> GetThreadPool() override { return FApp.ThreadPool(); }
    bool IsSecondaryInstance() override { return FApp.IsSecondary(); }
    void StartMemberService(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp) override
    {
        FApp.StartMemberService(AAccount, AApp);
    }
    // From any thread: the main window stops the service when it gets 1141.
    void StopService(const QString &AName) override
    {
        const plat::HWND main = FApp.Handle();
        FApp.ExecuteTask(MakeSendTask([main, AName] { SendCopyDataString(main, orviMsg::ServiceControl, 0, AName); }),
                         0);
    }

private:
    TOrviMainApp &FApp;
};

bool IsLinesMessage(plat::UINT ACode)
{
    return ACode == orviMsg::SetCookie || ACode == orviMsg::SetCookies || ACode == orviMsg::UpdateRequest;
}

std::vector<plat::JsonPtr> ListOf(const plat::JsonPtr &AObject, const QString &AKey)
{
    const plat::JsonPtr list = AObject && AObject->IsKind(plat::TJsonKind::Object) ? AObject->Get(AKey) : nullptr;
    return list && list->IsKind(plat::TJsonKind::Array) ? list->Elements() : std::vector<plat::JsonPtr>();
}

// The names in a cookie jar (the store's JSON form), ";"-separated: the log
// tells which cookies travel, never their values.
QString CookieNames(const QString &AJar)
{
    QStringList names;
    const plat::JsonPtr root = plat::TJsonNode::Parse(AJar);
    const std::vector<plat::JsonPtr> domains =
        root && root->IsKind(plat::TJsonKind::Array) ? root->Elements() : std::vector<plat::JsonPtr>();
    for (const plat::JsonPtr &domain : domains) {
        for (const plat::JsonPtr &path : ListOf(domain, QStringLiteral("paths"))) {
            for (const plat::JsonPtr &cookie : ListOf(path, QStringLiteral("cookies"))) {
                QString name;
                if (cookie->IsKind(plat::TJsonKind::Object) && cookie->ReadString(QStringLiteral("name"), name))
                    names.append(name);
            }
        }
    }
    return names.join(u';');
}

} // namespace OrviMainAppImpl

TOrviMainAppHooks &OrviMainAppHooks()
{
    static TOrviMainAppHooks hooks;
    return hooks;
}

TOrviFavorite &OrviFavorites()
{
    static TOrviFavorite favorites(TOrviFavorite::FolderIcon, [](TOrviFavorite &) {
        if (TOrviMainApp *app = TOrviMainApp::MainApp())
            app->DispatchMsg(orviMsg::FavoritesChanged);
    });
    return favorites;
}

TOrviMainApp::TOrviMainApp(plat::HWND AWindow, const QString &AProgram)
    : TOrviMsgReceiver(AWindow), FProgram(AProgram), FResList(std::make_unique<TOrviResList>())
{
}

TOrviMainApp::~TOrviMainApp()
{
    if (OrviMainAppImpl::GMainApp == this) {
        OrviMainAppImpl::GMainApp = nullptr;
        SetOrviMainAppLink({});
    }
    if (auto changed = TspRef<IOrviChangedNotify>(dynamic_cast<IOrviChangedNotify *>(FAppMgr.get())))
        GetAppInfoWriter()->RemoveNotify(changed);
    // The manager logs its applications out as it goes, through the cookie
    // store: it goes now, not with the hook at exit, after the store.
    GetOrviCookieHook().RemoveMonitor(dynamic_cast<IOrviCookieNotify *>(FAppMgr.get()));
    FLoginMessages.reset();
    FAppMgr = nullptr;
    Terminate();
    if (FJob)
        FJob->Job().Close();
    FSubProcess.reset();
    FJob.reset();
    FFinal.reset();
    FFloatPageList.clear();
    FBrowsers.clear();
    FTrayIcon.reset();
    FTrayMenu.reset();
    WriteLog(QStringLiteral("OrviMainApp FormDestroyed"), TLogLevel::Info);
}

TOrviMainApp *TOrviMainApp::MainApp()
{
    return OrviMainAppImpl::GMainApp;
}

bool TOrviMainApp::HoldsInstanceLock() const
{
    return FHMutex && FHMutex->IsHeld();
}

void TOrviMainApp::Initialize()
{
    const QString name = GetInstanceMutexName();
    CreateTray();
    FSecondary = HasCmdSwitch(QStringLiteral("-MultiInstance")) || !qEnvironmentVariableIsEmpty(OrviShadowVariable);
    if (FSecondary) {
        FMainAPP = qEnvironmentVariable(OrviMainWindowVariable).toULongLong();
    } else {
        FHMutex = std::make_unique<plat::TNamedObject>(name, plat::TNamedHold::FirstHolder);
        if (!FHMutex->IsHeld() && plat::TNamedObject::Exists(name)) {
            FHMutex.reset();
            WriteLog(QStringLiteral("vMutex <> 0"), TLogLevel::Info);
            plat::PostMessage(plat::HWND_BROADCAST, ShellMessages().SecondInstance, 0, plat::LPARAM(Handle()));
            return;
        }
    }
    StartFirstInstance();
}

void TOrviMainApp::StartFirstInstance()
{
    OrviMainAppImpl::GMainApp = this;
    LoadSettings();
    WriteLog(QStringLiteral("vMutex = 0"), TLogLevel::Info);
    if (!FSecondary)
        CheckAppError(HoldsInstanceLock(), 1);
    InitThreadPool(spNew<TOrviThreadPool>(GetProcessorCount() + 2));
    SetOrviMainAppLink(spNew<OrviMainAppImpl::TMainAppLink>(*this));
    CreateAppManager();
    FJob = std::make_unique<TOrviProcessJob>(Handle(), FProgram);
    FFinal = std::make_unique<TOrviFinalAction>();
    FStartDone = std::make_unique<TOrviStartDone>([this] { StartDone(); });
    OrviFavorites().LoadFromFile();
    if (const auto &start = OrviMainAppHooks().StatisticsStart)
        start();
    if (!FSecondary)
        FAppMgr->AutoLogin({});
    // A spare page process is ready before the first tab asks for one: it
    // starts now, while the member logs in and the first browser opens.
    PrepareSparePage();
}

void TOrviMainApp::PrepareSparePage()
{
    if (!FSubProcess && HoldsInstanceLock() && FJob)
        FSubProcess = std::make_unique<TOrviSparePage>([this] { return CreatePageProcess(); });
    if (FSubProcess)
        FSubProcess->Prepare();
}

void TOrviMainApp::PageLoadState(int AState)
{
    if (FStartDone)
        FStartDone->LoadState(AState);
}

void TOrviMainApp::StartMemberService(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp)
{
    const auto &start = OrviMainAppHooks().StartMemberService;
    if (!start)
        return;
    {
        const std::lock_guard lock(FStartLock);
        if (!FStartIsDone) {
            FAfterStart.push_back([start, AAccount, AApp] { start(AAccount, AApp); });
            return;
        }
    }
    start(AAccount, AApp);
}

void TOrviMainApp::StartDone()
{
    WriteLog(QStringLiteral("Start done"), TLogLevel::Info);
    std::vector<std::function<void()>> waiting;
    {
        const std::lock_guard lock(FStartLock);
        FStartIsDone = true;
        waiting.swap(FAfterStart);
    }
    for (std::function<void()> &start : waiting)
        ExecuteTask(MakeSendTask(std::move(start)), 0);
    if (std::exchange(FSpareAfterStart, false))
        plat::PostMessage(Handle(), orviMsg::PrepareSparePage);
}

void TOrviMainApp::LoadSettings()
{
    const TspRef<IOrviAPPInfoReader> settings = GetAppInfoReader();
    FHomeUrl = settings->GetHomeURL();
    FFullScreenPW = settings->GetFullScreenPW();
    FExoteric = settings->GetExoteric();
    FCloseAllTab = settings->GetCloseAllTab();
}

void TOrviMainApp::CreateAppManager()
{
    const auto manager =
        spNew<TOrviAppMgr>(ThreadPool(), TOrviOpenAPIAppCenter::Singleton(), TOrviPlatformSettings::Current());
    FAppMgr = TspRef<IOrviVIPAppInfo>(manager.get());
    GetOrviCookieHook().AddMonitor(TspRef<IOrviCookieNotify>(manager.get()));
    GetAppInfoWriter()->AddNotify(TspRef<IOrviChangedNotify>(manager.get()));
    FLoginMessages = std::make_unique<TOrviLoginMessages>(FAppMgr, FSecondary);
}

void TOrviMainApp::Terminate()
{
    if (FTerminated)
        return;
    FTerminated = true;
    if (ThreadPool())
        ThreadPool()->Terminate();
    if (HoldsInstanceLock()) {
        FHMutex.reset();
        if (const auto &end = OrviMainAppHooks().StatisticsEnd)
            end();
    }
    if (FSubProcess)
        FSubProcess->Stop();
    while (!FServices.empty())
        DestroyService(FServices.size() - 1);
}

void TOrviMainApp::Dispatch(plat::TMessage &AMessage)
{
    // A newcomer only waits for the first instance's answer to its window.
    if (!ThreadPool())
        return;
    if (FLoginMessages->Dispatch(AMessage))
        return;
    if (AMessage.Msg == ShellMessages().SecondInstance) {
        AnswerNewcomer(AMessage.LParam);
        return;
    }
    switch (AMessage.Msg) {
    case orviMsg::PrepareSparePage: PrepareSparePage(); return;
    case orviMsg::ActiveBrowser:
        if (const TOrviBrowserRecord *browser = GetActiveBrowser())
            AMessage.Result = plat::LRESULT(browser->Handle());
        return;
    case orviMsg::ProcessExited: RepairProcess(pid_t(AMessage.WParam)); return;
    case orviMsg::UpdatingCookies:
        if (AMessage.WParam != 0)
            ++FSetCookies;
        else if (FSetCookies > 0)
            --FSetCookies;
        return;
    case orviMsg::ServiceReset: ServiceState(AMessage.WParam, AMessage.LParam); return;
    case orviMsg::PerformUpdate: PerformUpdate(); return;
    default: TOrviMsgReceiver::Dispatch(AMessage);
    }
}

// Only the holder of the lock answers a newcomer, which then hands over its
// command line and ends.
void TOrviMainApp::AnswerNewcomer(plat::LPARAM ANewcomer)
{
    if (HoldsInstanceLock() && plat::HWND(ANewcomer) != Handle())
        plat::PostMessage(plat::HWND(ANewcomer), orviMsg::MainAppFound, 0, plat::LPARAM(Handle()));
}

void TOrviMainApp::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    if (OrviMainAppImpl::IsLinesMessage(ACode))
        DoLinesMessage(ACode, AWParam, DecodeCopyDataLines(AText));
    else
        TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
}

void TOrviMainApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    switch (ACode) {
    case orviMsg::OpenCommandLine: OpenCommandLine(AText); return;
    case orviMsg::ResourceBlock: SetCopyDataResult(FResList->Request(AText, AWParam)); return;
    case orviMsg::ServiceRequest: ServiceMessage(AText, AWParam); return;
    case orviMsg::ServiceControl: SetCopyDataResult(ServiceControl(AText, AWParam)); return;
    case orviMsg::TrayMenuItem: AddTrayMenu(AWParam, AText); return;
    case orviMsg::RunTask: RunTask(AText, AWParam); return;
    case orviMsg::Broadcast: BroadcastMsg(orviMsg::Broadcast, AWParam, AText); return;
    case orviMsg::FinalUrl: SetFinalUrl(AText); return;
    case orviMsg::DebugText:
        if (!FBrowsers.empty()) {
            const plat::HWND browser = FBrowsers.front()->Handle();
            ExecuteTask(MakeSendTask([=] { SendCopyDataString(browser, orviMsg::DebugText, AWParam, AText); }), 0);
        }
        return;
    default: return;
    }
}

void TOrviMainApp::OpenCommandLine(const QString &ACmd)
{
    const auto &maximized = OrviMainAppHooks().BrowserMaximized;
    const int flags = MainApp() == this && maximized && maximized() ? 1 : 0;
    CreateBrowser(GetCmdParam(ACmd, 0), flags);
    WriteLog(QStringLiteral("Main CommandLine AddBrowser"), TLogLevel::Info);
}

void TOrviMainApp::DoLinesMessage(plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines)
{
    if (ACode == orviMsg::UpdateRequest) {
        UpdateRequest(ALines);
        return;
    }
    if (ACode == orviMsg::SetCookie) {
        if (ALines.size() >= 4)
            TOrviCookies::SetCookie(ALines[0], ALines[1], ALines[2], ALines[3]);
    } else {
        SetCookies(ALines);
    }
    BroadcastMsg(ACode, AWParam, ALines);
}

void TOrviMainApp::SetCookies(const QStringList &ALines)
{
    if (ALines.size() == 2 && ALines[0] == u"json")
        WriteLog(QStringLiteral("MSGSetCookies -> ") + OrviMainAppImpl::CookieNames(ALines[1]), TLogLevel::Info);
    SetCookieLines(ALines);
}

void TOrviMainApp::RunTask(const QString &AText, plat::WPARAM AKind)
{
    if (const TspRef<OrviThreadIntfs::IThreadTask> task = DeserializeTask(AText))
        ExecuteTask(task, std::int32_t(AKind));
}

TOrviBrowserRecord *TOrviMainApp::AddBrowser(std::unique_ptr<TOrviBrowserRecord> ABrowser)
{
    FBrowsers.push_back(std::move(ABrowser));
    return FBrowsers.back().get();
}

void TOrviMainApp::DestroyBrowser(plat::HWND ABrowser)
{
    const auto found = std::find_if(FBrowsers.begin(), FBrowsers.end(),
                                    [ABrowser](const auto &ARecord) { return ARecord->Handle() == ABrowser; });
    if (found == FBrowsers.end())
        return;
    // A float page speaks through the browser that floated it.
    std::erase_if(FFloatPageList, [&found](const auto &APage) { return APage->Browser() == found->get(); });
    FBrowsers.erase(found);
    if (FBrowsers.empty())
        plat::SendMessage(Handle(), orviMsg::Quit);
}

TOrviPage *TOrviMainApp::FindFloatPage(const QString &AUrl) const
{
    for (const auto &page : FFloatPageList) {
        WriteLog(QStringLiteral("exist float page:") + page->Url(), TLogLevel::Info);
        if (page->Url().compare(AUrl, Qt::CaseInsensitive) == 0)
            return page.get();
    }
    return nullptr;
}

TOrviPage *TOrviMainApp::AddFloatPage(TOrviBrowser &ABrowser)
{
    std::unique_ptr<TOrviPage> page = ABrowser.NewProcessPage();
    if (!page)
        return nullptr;
    FFloatPageList.push_back(std::move(page));
    return FFloatPageList.back().get();
}

TOrviBrowserRecord *TOrviMainApp::FindBrowserWindow(plat::HWND AWindow) const
{
    for (const auto &browser : FBrowsers)
        if (browser->Handle() == AWindow)
            return browser.get();
    return nullptr;
}

TOrviBrowserRecord *TOrviMainApp::GetActiveBrowser() const
{
    for (const auto &browser : FBrowsers)
        if (browser->IsForeground())
            return browser.get();
    return FBrowsers.empty() ? nullptr : FBrowsers.front().get();
}

void TOrviMainApp::FixedBroswer()
{
    if (!FBrowsers.empty())
        return;
    WriteLog(QStringLiteral("Fixed AddBrowser"), TLogLevel::Info);
    const auto &maximized = OrviMainAppHooks().BrowserMaximized;
    CreateBrowser(QStringLiteral("quillgrid://home"), maximized && maximized() ? 1 : 0);
}

void TOrviMainApp::DispatchMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam)
{
    for (auto browser = FBrowsers.rbegin(); browser != FBrowsers.rend(); ++browser)
        plat::SendMessage((*browser)->Handle(), AMsg, AWParam, ALParam);
}

std::vector<plat::HWND> TOrviMainApp::BroadcastWindows() const
{
    std::vector<plat::HWND> windows;
    if (FSubProcess)
        if (const plat::HWND spare = FSubProcess->SpareWindow())
            windows.push_back(spare);
    for (const auto &browser : FBrowsers) {
        const std::vector<plat::HWND> pages = browser->ProcessPageWindows();
        windows.insert(windows.end(), pages.begin(), pages.end());
    }
    return windows;
}

void TOrviMainApp::BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText)
{
    const std::vector<plat::HWND> windows = BroadcastWindows();
    ExecuteTask(MakeSendTask([=] {
                    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
                        SendCopyDataString(*window, AMsg, AWParam, AText);
                }),
                0);
}

void TOrviMainApp::BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &ALines)
{
    const std::vector<plat::HWND> windows = BroadcastWindows();
    ExecuteTask(MakeSendTask([=] {
                    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
                        SendCopyDataLines(*window, AMsg, AWParam, ALines);
                }),
                0);
}

TOrviProcessInfo TOrviMainApp::CreatePageProcess()
{
    const TOrviProcessInfo page = FJob->CreatePageProcess();
    if (page.hMainForm != 0) {
        const QString cookies = GetOrviCookieStore()->SaveCookies();
        WriteLog(QStringLiteral("SaveCookies -> ") + OrviMainAppImpl::CookieNames(cookies), TLogLevel::Info);
        SendCopyDataLines(page.hMainForm, orviMsg::SetCookies, 0, {QStringLiteral("json"), cookies});
    }
    return page;
}

TOrviProcessInfo TOrviMainApp::TakePageProcess()
{
    std::optional<TOrviProcessInfo> spare;
    if (FSubProcess)
        spare = FSubProcess->Take();
    if (FStartDone && !FStartDone->IsDone())
        FSpareAfterStart = true;
    else
        plat::PostMessage(Handle(), orviMsg::PrepareSparePage);
    return spare ? *spare : CreatePageProcess();
}

pid_t TOrviMainApp::CreateShadowProcess(const QString &ACmd)
{
    if (!FJob)
        return -1;
    QProcessEnvironment variables;
    if (qEnvironmentVariableIsEmpty(OrviShadowVariable))
        variables.insert(QString::fromLatin1(OrviShadowVariable), QString::fromLatin1(OrviShadowValue));
    variables.insert(QString::fromLatin1(OrviMainWindowVariable), QString::number(Handle()));
    return FJob->StartMember(CmdTokens(ACmd), variables);
}

void TOrviMainApp::RepairProcess(pid_t AProcessId)
{
    LogInfoFmt(QStringLiteral("Repaire DestoryProcess: %1"), {QString::number(AProcessId)});
    if (FSubProcess && FSubProcess->Forget(AProcessId)) {
        FSubProcess->Prepare();
        return;
    }
    for (const auto &service : FServices)
        if (service->ProcessId() == AProcessId) {
            const QString name = service->Name();
            CreateService(service.get(), name);
            return;
        }
    for (auto browser = FBrowsers.rbegin(); browser != FBrowsers.rend(); ++browser)
        if ((*browser)->RepairPage(AProcessId))
            return;
}
