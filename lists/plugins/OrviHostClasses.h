#pragma once
// The plug-in host: libraries that make plug-in windows, the collection of
// one manager, the manager with its hidden message window, and the proxy
// that holds one plug-in window for the host.
//
// A library loads on demand (from the plug-in folder only, OrviPluginFolder.h)
// and unloads when its last window is released. A plug-in window is held by
// its library (for releases and broadcasts) and by at most one proxy (for
// messages). Problems with a library never throw: they reach the manager's
// OnError with one of the codes below, and the creating call answers 0.
// Everything runs on the main thread.

#include "OrviPluginAbi.h"

#include <OrviComponent.h>
#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOrviCustomMsgClient;
class TOrviCustomPluginLib;
class TOrviCustomPluginMgr;
class TOrviPluginLibs;
class TOrviPluginProxy;

using TOrviLibErrorEvent = std::function<void(TOrviCustomPluginLib *ASender, std::int32_t ACode)>;
using TOrviMsgBoxEvent = std::function<void(TOrviCustomPluginMgr *ASender, const QString &ACaption,
                                            const QString &AText, std::uint32_t AType, std::int32_t &ARtn)>;

inline constexpr std::int32_t ORVI_ERR_FILE_NOT_FOUND = std::int32_t(0xF0000001);
inline constexpr std::int32_t ORVI_ERR_LOAD = std::int32_t(0xF0000002);
inline constexpr std::int32_t ORVI_ERR_BIND = std::int32_t(0xF0000003);

// Whether releasing a window also tells it to destroy itself (WM_USER+3).
enum class TPluginCallback { No, Yes };

class TOrviCustomPluginLib
{
public:
    explicit TOrviCustomPluginLib(TOrviPluginLibs *ACollection = nullptr);
    virtual ~TOrviCustomPluginLib();
    TOrviCustomPluginLib(const TOrviCustomPluginLib &) = delete;
    TOrviCustomPluginLib &operator=(const TOrviCustomPluginLib &) = delete;

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &AValue) { FFileName = AValue; }
    const QString &PluginName() const { return FPluginName; }
    void SetPluginName(const QString &AValue) { FPluginName = AValue; }
    bool Verification() const { return FVerification; }
    void SetVerification(bool AValue) { FVerification = AValue; }
    int PluginCount() const { return int(FPlugins.size()); }
    bool IsLoaded() const { return FModule != nullptr; }

    // Releases every held window, last first, with call-back, and unloads.
    void ClearPlugin();
    // False when the window is 0 or not held; otherwise it is released (the
    // proxy holding it learns it), told to destroy itself on request, and
    // the library unloads with its last window.
    bool FreePlugin(plat::HWND APlugin, TPluginCallback ACallback);
    // Sends the message to every held window, last first.
    void BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    // Copies FileName and PluginName after clearing.
    virtual void Assign(const TOrviCustomPluginLib &ASource);

protected:
    // Binds the entry points of the loaded module; returns success.
    virtual bool BindEntries(void *AModule);
    bool LoadLib();
    // Adds a window the create export answered; 0 unloads an idle library.
    plat::HWND TakePlugin(plat::HWND APlugin);
    void *Symbol(void *AModule, const char *AName) const;

private:
    void UnloadLib();
    void ReportError(std::int32_t ACode);
    bool EchoesIdentity(TOrviLitterae ALitterae) const;

    TOrviPluginLibs *FCollection;
    std::vector<plat::HWND> FPlugins;
    TOrviLitterae FLitterae = nullptr;
    QString FFileName;
    QString FPluginName;
    bool FVerification = false;
    void *FModule = nullptr;
};

class TOrviViewLib : public TOrviCustomPluginLib
{
public:
    using TOrviCustomPluginLib::TOrviCustomPluginLib;

    // Lists of items separated by ";"; stored framed by ";" at both ends,
    // read back without the frame. Items compare in lower case.
    QString MIMETypes() const;
    void SetMIMETypes(const QString &AValue);
    QString FileExts() const;
    void SetFileExts(const QString &AValue);

    plat::HWND CreatePlugin(const QString &AMIMEType, const QString &AFileExt);
    bool IsSupport(const QString &AMIMEType, const QString &AFileExt) const;
    void Assign(const TOrviCustomPluginLib &ASource) override;

protected:
    bool BindEntries(void *AModule) override;

private:
    QString FMIMETypes = QStringLiteral(";");
    QString FFileExts = QStringLiteral(";");
    TOrviCreateView FCreateView = nullptr;
};

class TOrviServiceLib : public TOrviCustomPluginLib
{
public:
    using TOrviCustomPluginLib::TOrviCustomPluginLib;

    QString Services() const;
    void SetServices(const QString &AValue);

    plat::HWND CreatePlugin(const QString &AServiceName);
    bool IsSupport(const QString &AServiceName) const;
    void Assign(const TOrviCustomPluginLib &ASource) override;

protected:
    bool BindEntries(void *AModule) override;

private:
    QString FServices = QStringLiteral(";");
    TOrviCreateService FCreateService = nullptr;
};

// The libraries of one manager; each operation walks them from the last to
// the first and stops at the first that answers.
class TOrviPluginLibs
{
public:
    explicit TOrviPluginLibs(TOrviCustomPluginMgr *AOwner);
    ~TOrviPluginLibs();

    TOrviCustomPluginMgr *Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TOrviCustomPluginLib *Items(int AIndex) const { return FItems[std::size_t(AIndex)].get(); }
    // A new library of the manager's class.
    TOrviCustomPluginLib *Add();
    void Clear();
    // Replaces the items by copies of ASource's.
    void Assign(const TOrviPluginLibs &ASource);

    plat::HWND CreateView(const QString &AMIMEType, const QString &AFileExt);
    plat::HWND CreateService(const QString &AServiceName);
    bool SupportView(const QString &AMIMEType, const QString &AFileExt) const;
    bool SupportService(const QString &AServiceName) const;
    bool FreePlugin(plat::HWND APlugin, TPluginCallback ACallback);
    void BroadcastMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);

private:
    TOrviCustomPluginMgr *FOwner;
    std::vector<std::unique_ptr<TOrviCustomPluginLib>> FItems;
};

class TOrviCustomPluginMgr : public TOrviComponent
{
public:
    TOrviCustomPluginMgr();
    ~TOrviCustomPluginMgr() override;

    plat::HWND Handle() const { return FHandle; }
    TOrviPluginLibs &PluginFactorys() { return *FPluginLibs; }
    void SetPluginFactorys(const TOrviPluginLibs &AValue) { FPluginLibs->Assign(AValue); }
    TOrviCustomMsgClient *AppClient() const { return FAppClient; }
    void SetAppClient(TOrviCustomMsgClient *AValue);
    // The proxies bound to this manager, in the order they joined.
    const std::vector<TOrviPluginProxy *> &Plugins() const { return FPlugins; }

    TOrviLibErrorEvent OnError;
    TOrviMsgBoxEvent OnMsgBox;

    // A library of the manager's class (the view manager's is TOrviViewLib).
    virtual std::unique_ptr<TOrviCustomPluginLib> CreatePluginLib(TOrviPluginLibs *ACollection) = 0;

protected:
    virtual void WndProc(plat::TMessage &AMessage);
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;
    // The proxy holding the window, searched from the last; null when none.
    TOrviPluginProxy *FindProxy(plat::HWND APlugin) const;

private:
    friend class TOrviCustomPluginLib;
    friend class TOrviPluginProxy;

    void PluginFreed(plat::HWND APlugin);
    void ReleaseRequested(const plat::TMessage &AMessage);
    void CloseRefused(plat::HWND APlugin);
    void MsgBoxRequested(plat::TMessage &AMessage);
    void RunTask(const plat::TMessage &AMessage);

    plat::HWND FHandle = 0;
    std::vector<TOrviPluginProxy *> FPlugins;
    std::unique_ptr<TOrviPluginLibs> FPluginLibs;
    TOrviCustomMsgClient *FAppClient = nullptr;
};

class TOrviPluginProxy : public TOrviComponent
{
public:
    TOrviPluginProxy();
    ~TOrviPluginProxy() override;

    plat::HWND Plugin() const { return FPlugin; }
    TOrviCustomPluginMgr *PluginMgr() const { return FPluginMgr; }
    void SetPluginMgr(TOrviCustomPluginMgr *AValue);

    // True when the window may go: at once when none is held or it answers
    // WM_USER+7 with 0; otherwise after the plug-in's later refusal (false)
    // or release (true), running the application's messages meanwhile.
    bool QueryClose();
    // Releases the held window through the manager, or tells it to destroy
    // itself when no library knows it, and forgets it.
    void ReleasePlugin();

    // Nothing (0) while no window is held.
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &AItems);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QByteArray &AStream);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &AItems);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QByteArray &AStream);

    // Takes a new window and gives it the manager's window (WM_USER+1).
    virtual void AttachPlugin(plat::HWND APlugin);
    // The window was released.
    virtual void DoPluginFree();

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    friend class TOrviCustomPluginMgr;

    void LeaveManager();
    void ManagerGone(TOrviCustomPluginMgr *AManager);

    plat::HWND FPlugin = 0;
    TOrviCustomPluginMgr *FPluginMgr = nullptr;
    bool FWaitedSyncMsg = false;
    bool FTryFree = false;
};
