#pragma once
// The application object of the main process, on its hidden main window. The
// first instance holds the single-instance lock and the process-wide main
// application reference; a later start finds the lock, announces itself and
// ends through the hand-shake. The main application holds the browser
// windows, the service records with their tray menu, the worker pool, the
// app manager (login state) and the job of the child processes with the
// spare page process, and serves the requests of the other windows and
// processes (1133 to 1259), the update of the client (1134, 1135) and the
// final addresses asked at its end (1158). Everything runs on the main
// thread; sends that could block go through the pool.

#include "OrviMsgReceiver.h"
#include "OrviProcessJob.h"
#include "OrviThreadIntfs.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IOrviAppInfoSupport;
class IOrviVIPAppInfo;
class QMenu;
class QSystemTrayIcon;
class TOrviBrowser;
class TOrviBrowserRecord;
class TOrviFinalAction;
class TOrviLoginMessages;
class TOrviPage;
class TOrviResList;
class TOrviSparePage;
class TOrviStartDone;

namespace OrviAPPService {
class TOrviService;
}
namespace plat {
class TNamedObject;
}

// What the main application asks of the parts of the shell that come with
// the browser window, the habits and the usage statistics. Each may be
// empty.
struct TOrviMainAppHooks
{
    // The window habit that remembers a maximised browser window.
    std::function<bool()> BrowserMaximized;
    // The client-info open and close notices of the usage statistics.
    std::function<void()> StatisticsStart;
    std::function<void()> StatisticsEnd;
    // After a member login, on a pool thread, with the member's app.
    std::function<void(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp)> StartMemberService;
};

TOrviMainAppHooks &OrviMainAppHooks();

class TOrviFavorite;
// The favourites of this process's browser windows, loaded by the main
// application at its start; each change (bracket) sends 1184 to every
// browser window, which rebuilds its favourites bar.
TOrviFavorite &OrviFavorites();

// Set to "ShadowProcess" for a shadow copy of the main process.
inline constexpr char OrviShadowValue[] = "ShadowProcess";
// The service record's window for the service program, in decimal.
inline constexpr char OrviServiceProxyVariable[] = "9N7H6PN8E58Q9V47C674C0KZ7692J4G9Zlwhc";

class TOrviMainApp : public TOrviMsgReceiver
{
public:
    // AProgram: the program of the children; this one when none is given.
    explicit TOrviMainApp(plat::HWND AWindow, const QString &AProgram = QString());
    ~TOrviMainApp() override;

    // The process's main application: the first instance, none elsewhere.
    static TOrviMainApp *MainApp();

    void Dispatch(plat::TMessage &AMessage) override;

    // Ends what runs beside the main thread: the pool, the lock, the spare
    // page thread and the service records.
    void Terminate();

    bool HoldsInstanceLock() const;
    // Started with "-MultiInstance" or as a shadow copy.
    bool IsSecondary() const { return FSecondary; }
    plat::HWND FirstMainApp() const { return FMainAPP; }
    // The login state: the member and the servers.
    const TspRef<IOrviVIPAppInfo> &AppMgr() const { return FAppMgr; }
    bool UpdatingCookies() const { return FSetCookies > 0; }
    // The shared blocks the main process holds for the page processes.
    TOrviResList &ResList() const { return *FResList; }

    // Browsers: created by the chief application's factories, which add
    // their records here. The last one to go ends the client.
    TOrviBrowserRecord *AddBrowser(std::unique_ptr<TOrviBrowserRecord> ABrowser);
    void DestroyBrowser(plat::HWND ABrowser);
    TOrviBrowserRecord *FindBrowserWindow(plat::HWND AWindow) const;
    TOrviBrowserRecord *GetActiveBrowser() const;
    int GetBrowserCount() const { return int(FBrowsers.size()); }
    // "quillgrid://home" in a new browser window when none is open.
    void FixedBroswer();

    // Child processes.
    TOrviProcessInfo CreatePageProcess();
    // The spare page process when one waits or is on its way, else one
    // started now; either way a new spare is prepared, during the start once
    // the start is done.
    TOrviProcessInfo TakePageProcess();
    TOrviProcessInfo CreateServiceProcess(const QString &AName, const QProcessEnvironment &AVariables);
    // A copy of the program as a shadow main process in the job; its
    // process id, -1 when it could not be started.
    pid_t CreateShadowProcess(const QString &ACmd);
    TOrviProcessJob *ProcessJob() const { return FJob.get(); }

    // Services.
    OrviAPPService::TOrviService *StartService(const QString &AName);
    void StopService(const QString &AName);
    OrviAPPService::TOrviService *FindService(plat::HWND AWindow) const;
    OrviAPPService::TOrviService *FindServiceByName(const QString &AName) const;
    // Queues the delivery of {"service", "path", "data"} to the service.
    void ServiceRequest(const QString &AService, const QString &APath, plat::HWND AFrom, const QString &ARequest);
    const std::vector<std::unique_ptr<OrviAPPService::TOrviService>> &Services() const { return FServices; }
    QSystemTrayIcon *TrayIcon() const { return FTrayIcon.get(); }
    QMenu *TrayMenu() const { return FTrayMenu.get(); }

    // A page's load state as a browser window heard it (1 loading, 2
    // ended): the start is done once the first page settled.
    void PageLoadState(int AState);
    // After a member login, from any thread: the member's services (the
    // message centre) start once the start is done, so that they do not
    // compete with the first page.
    void StartMemberService(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp);

    // Sends to every browser window, newest first.
    void DispatchMsg(plat::UINT AMsg, plat::WPARAM AWParam = 0, plat::LPARAM ALParam = 0);

    // Float pages: each shows its address in a floating window of its own
    // page process. Found by address, case ignored.
    TOrviPage *FindFloatPage(const QString &AUrl) const;
    // A new float page of a page process that ABrowser takes; none when no
    // process could be had.
    TOrviPage *AddFloatPage(TOrviBrowser &ABrowser);
    int FloatPageCount() const { return int(FFloatPageList.size()); }

    // An address that a page wants asked when the client ends (1158).
    void SetFinalUrl(const QString &AUrl);
    // Queues the string (list) to the spare page and the process pages of
    // every browser.
    void BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    void BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &ALines);

protected:
    void Initialize() override;
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

    // The browser-window factory of the chief application: opens AUrl in a
    // new browser window with AFlags (bit 0 maximised).
    virtual TOrviBrowserRecord *CreateBrowser(const QString &AUrl, int AFlags) = 0;
    virtual OrviAPPService::TOrviService *CreateService(OrviAPPService::TOrviService *AService,
                                                        const QString &AName);

private:
    void StartFirstInstance();
    void LoadSettings();
    void CreateAppManager();
    // The start's first page settled: what waited for it starts.
    void StartDone();
    void PrepareSparePage();
    void AnswerNewcomer(plat::LPARAM ANewcomer);
    void OpenCommandLine(const QString &ACmd);
    void DoLinesMessage(plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines);
    void SetCookies(const QStringList &ALines);
    void RunTask(const QString &AText, plat::WPARAM AKind);
    void RepairProcess(pid_t AProcessId);
    // 1134: the version beside this one starts, any other is stored and
    // carried out by 1135.
    void UpdateRequest(const QStringList &ALines);
    void PerformUpdate();
    // The program whose versions these are: FProgram, else this one.
    QString ProgramFile() const;
    void ServiceMessage(const QString &AText, plat::WPARAM AFrom);
    plat::LRESULT ServiceControl(const QString &AName, plat::WPARAM AStart);
    void ServiceState(plat::WPARAM AReset, plat::LPARAM AService);
    void AddTrayMenu(plat::WPARAM AService, const QString &ACaption);
    void RemoveTrayMenu(const OrviAPPService::TOrviService *AService);
    void CreateTray();
    // Takes the record out of the list and its items out of the tray menu.
    std::unique_ptr<OrviAPPService::TOrviService> DestroyService(std::size_t AIndex);
    std::vector<plat::HWND> BroadcastWindows() const;

    QString FProgram;
    bool FSecondary = false;
    plat::HWND FMainAPP = 0;
    std::unique_ptr<plat::TNamedObject> FHMutex;
    std::unique_ptr<TOrviProcessJob> FJob;
    TspRef<IOrviVIPAppInfo> FAppMgr;
    std::unique_ptr<TOrviLoginMessages> FLoginMessages;
    std::vector<std::unique_ptr<OrviAPPService::TOrviService>> FServices;
    std::vector<std::unique_ptr<TOrviBrowserRecord>> FBrowsers;
    std::vector<std::unique_ptr<TOrviPage>> FFloatPageList;
    std::unique_ptr<TOrviSparePage> FSubProcess;
    std::unique_ptr<TOrviResList> FResList;
    std::unique_ptr<TOrviFinalAction> FFinal;
    std::unique_ptr<TOrviStartDone> FStartDone;
    // Guards the two below, which pool threads read.
    std::mutex FStartLock;
    bool FStartIsDone = false;
    std::vector<std::function<void()>> FAfterStart;
    // A spare page was taken during the start: the next one is prepared after it.
    bool FSpareAfterStart = false;
    QString FHomeUrl;
    QString FFullScreenPW;
    bool FExoteric = false;
    bool FCloseAllTab = false;
    QString FUpdateUrl;
    QString FVerison;
    QString FUpdateCmd;
    int FSetCookies = 0;
    std::unique_ptr<QMenu> FTrayMenu;
    std::unique_ptr<QSystemTrayIcon> FTrayIcon;
    bool FTerminated = false;
};
