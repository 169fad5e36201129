/*
 * Connects plug-in windows, the libraries that create them and the proxies through which the host
 * uses them. The manager owns the library list and a message window; a proxy holds at most one
 * plug-in window and enters itself in the manager's FPlugins, where incoming messages find it by
 * window handle. Requests from plug-ins arrive in WndProc, while the proxies send and post in the
 * other direction. Releasing goes through the library list first, and where no library takes the
 * window a destroy message is posted to it instead. Proxies must leave the manager before its
 * libraries go.
 */
#include "OrviHostClasses.h"

#include "OrviCustomMsg.h"
#include "PostMsgHelper.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

using plat::HWND;
using plat::LPARAM;
using plat::LRESULT;
using plat::TMessage;
using plat::UINT;
using plat::WM_USER;
using plat::WPARAM;

namespace OrviPluginMgrImpl {

// Plug-in to manager messages.
constexpr UINT kReleaseRequest = WM_USER + 1;
constexpr UINT kCloseRefused = WM_USER + 2;
constexpr UINT kMsgBoxRequest = WM_USER + 3;
constexpr UINT kTask = WM_USER + 4;
// Manager to plug-in messages.
constexpr UINT kManagerWindow = WM_USER + 1;
// Shares its number with kMsgBoxRequest, as kManagerWindow does with kReleaseRequest; only the
// direction of the message tells them apart.
constexpr UINT kDestroy = WM_USER + 3;
constexpr UINT kMsgBoxAnswer = WM_USER + 5;
constexpr UINT kQueryClose = WM_USER + 7;
// Manager to its app client.
constexpr UINT kAppMsgBox = WM_USER + 6;

// Text that is no decimal int gives 0: "36" gives 36, while "", "abc" and "99999999999" give 0.
int DecimalOrZero(const QString &AText)
{
    bool ok = false;
    const int value = AText.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace OrviPluginMgrImpl

// --- TOrviPluginLibs

TOrviPluginLibs::TOrviPluginLibs(TOrviCustomPluginMgr *AOwner) : FOwner(AOwner) {}

TOrviPluginLibs::~TOrviPluginLibs()
{
    Clear();
}

TOrviCustomPluginLib *TOrviPluginLibs::Add()
{
    FItems.push_back(FOwner->CreatePluginLib(this));
    return FItems.back().get();
}

// Removes the libraries one by one from the back, so that the last added goes first.
void TOrviPluginLibs::Clear()
{
    while (!FItems.empty())
        FItems.pop_back();
}

void TOrviPluginLibs::Assign(const TOrviPluginLibs &ASource)
{
    // Without this check, assigning a list to itself would empty it before anything was copied.
    if (&ASource == this)
        return;
    Clear();
    for (const auto &item : ASource.FItems)
        Add()->Assign(*item);
}

// Searches from the back, so of two view libraries that support the same type the one added later
// is asked. Its answer is final: a 0 from CreatePlugin is returned without trying an earlier
// library.
HWND TOrviPluginLibs::CreateView(const QString &AMIMEType, const QString &AFileExt)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        auto *library = dynamic_cast<TOrviViewLib *>(it->get());
        if (!library)
            return 0;
        if (library->IsSupport(AMIMEType, AFileExt))
            return library->CreatePlugin(AMIMEType, AFileExt);
    }
    return 0;
}

HWND TOrviPluginLibs::CreateService(const QString &AServiceName)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        auto *library = dynamic_cast<TOrviServiceLib *>(it->get());
        if (!library)
            return 0;
        if (library->IsSupport(AServiceName))
            return library->CreatePlugin(AServiceName);
    }
    return 0;
}

bool TOrviPluginLibs::SupportView(const QString &AMIMEType, const QString &AFileExt) const
{
    return std::any_of(FItems.rbegin(), FItems.rend(), [&](const auto &item) {
        const auto *library = dynamic_cast<const TOrviViewLib *>(item.get());
        return library && library->IsSupport(AMIMEType, AFileExt);
    });
}

bool TOrviPluginLibs::SupportService(const QString &AServiceName) const
{
    return std::any_of(FItems.rbegin(), FItems.rend(), [&](const auto &item) {
        const auto *library = dynamic_cast<const TOrviServiceLib *>(item.get());
        return library && library->IsSupport(AServiceName);
    });
}

// Offers the window to the libraries from the last added on and stops at the first that accepts
// it. False means that none did, and callers use this to fall back to a posted kDestroy.
bool TOrviPluginLibs::FreePlugin(HWND APlugin, TPluginCallback ACallback)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->FreePlugin(APlugin, ACallback))
            return true;
    return false;
}

void TOrviPluginLibs::BroadcastMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        (*it)->BroadcastMsg(AMsg, AWParam, ALParam);
}

// --- TOrviCustomPluginMgr

TOrviCustomPluginMgr::TOrviCustomPluginMgr() : FPluginLibs(std::make_unique<TOrviPluginLibs>(this))
{
    // The window's procedure captures this, so the manager must stay at its address until the
    // handle is deallocated in the destructor.
    FHandle = plat::AllocateHWnd([this](TMessage &AMessage) { WndProc(AMessage); });
}

// ManagerGone takes its proxy out of FPlugins, which is what ends the loop. It also calls into
// FPluginLibs, so the list may be reset only afterwards.
TOrviCustomPluginMgr::~TOrviCustomPluginMgr()
{
    // The proxies let go of their windows first, then the libraries unload.
    while (!FPlugins.empty())
        FPlugins.back()->ManagerGone(this);
    FPluginLibs.reset();
    plat::DeallocateHWnd(FHandle);
}

// Moves the free notification along with the pointer, so that Notification can clear FAppClient
// when the client is destroyed first.
void TOrviCustomPluginMgr::SetAppClient(TOrviCustomMsgClient *AValue)
{
    if (FAppClient)
        RemoveFreeNotification(FAppClient);
    FAppClient = AValue;
    if (FAppClient)
        FreeNotification(FAppClient);
}

void TOrviCustomPluginMgr::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    if (AOperation == TOperation::opRemove && AComponent == FAppClient)
        FAppClient = nullptr;
    TOrviComponent::Notification(AComponent, AOperation);
}

TOrviPluginProxy *TOrviCustomPluginMgr::FindProxy(HWND APlugin) const
{
    const auto found = std::find_if(FPlugins.rbegin(), FPlugins.rend(),
                                    [APlugin](const TOrviPluginProxy *AProxy) { return AProxy->FPlugin == APlugin; });
    return found == FPlugins.rend() ? nullptr : *found;
}

// Messages not listed here are ignored and leave Result as it came.
void TOrviCustomPluginMgr::WndProc(TMessage &AMessage)
{
    using namespace OrviPluginMgrImpl;
    switch (AMessage.Msg) {
    case kReleaseRequest:
        ReleaseRequested(AMessage);
        break;
    case kCloseRefused:
        CloseRefused(HWND(AMessage.LParam));
        break;
    case kMsgBoxRequest:
        MsgBoxRequested(AMessage);
        break;
    case kTask:
        RunTask(AMessage);
        break;
    default:
        break;
    }
}

// The call is virtual, so a view proxy also raises its OnPluginFree here. A window that no proxy
// holds is passed over.
void TOrviCustomPluginMgr::PluginFreed(HWND APlugin)
{
    if (TOrviPluginProxy *proxy = FindProxy(APlugin))
        proxy->DoPluginFree();
}

// A plug-in asks for the release of the window in lParam. With wParam 0 the callback is Yes, and a
// window no library takes still gets a kDestroy; with any other value the callback is No and an
// unknown window is left alone.
void TOrviCustomPluginMgr::ReleaseRequested(const TMessage &AMessage)
{
    const HWND plugin = HWND(AMessage.LParam);
    if (plugin == 0)
        return;
    const TPluginCallback callback = AMessage.WParam == 0 ? TPluginCallback::Yes : TPluginCallback::No;
    if (!FPluginLibs->FreePlugin(plugin, callback) && callback == TPluginCallback::Yes)
        plat::PostMessage(plugin, OrviPluginMgrImpl::kDestroy);
}

// Ends the wait in QueryClose with the answer false: the second flag stops the loop and the first
// is its result.
void TOrviCustomPluginMgr::CloseRefused(HWND APlugin)
{
    if (TOrviPluginProxy *proxy = FindProxy(APlugin)) {
        proxy->FTryFree = false;
        proxy->FWaitedSyncMsg = true;
    }
}

// Items 0 and 1 go to the handler as texts and item 2 as a number; item 3 is handed back so that
// the plug-in can match the answer to its question. An app client takes precedence and its result
// is returned directly. Otherwise OnMsgBox fills the answer, which is posted: with item 3 "7" and
// answer 6, the window in wParam receives WM_USER+5 with wParam 6 and lParam 7, and the request
// itself returns -1.
void TOrviCustomPluginMgr::MsgBoxRequested(TMessage &AMessage)
{
    using namespace OrviPluginMgrImpl;
    if (AMessage.WParam == 0)
        return;
    const std::optional<QStringList> items = TPostMsgHelper::ParamAsStrings(AMessage.LParam, 4);
    if (!items || (!FAppClient && !OnMsgBox))
        return;
    if (FAppClient) {
        AMessage.Result = FAppClient->SendMsg(kAppMsgBox, AMessage.WParam, *items);
        return;
    }
    std::int32_t answer = 0;
    OnMsgBox(this, items->at(0), items->at(1), std::uint32_t(DecimalOrZero(items->at(2))), answer);
    // Widening through int64 keeps the sign, so an answer of -1 arrives as a wParam with all bits
    // set.
    plat::PostMessage(HWND(AMessage.WParam), kMsgBoxAnswer, WPARAM(std::int64_t(answer)),
                      LPARAM(DecimalOrZero(items->at(3))));
    AMessage.Result = -1;
}

void TOrviCustomPluginMgr::RunTask(const TMessage &AMessage)
{
    const auto *task = reinterpret_cast<const OrviTask *>(AMessage.LParam);
    if (!task)
        return;
    if (task->run)
        task->run(task->ctx, FHandle, AMessage.WParam);
    // Must come last, as run still uses ctx. It is called even when the task has no run function,
    // so that the context is released either way.
    if (task->destroy)
        task->destroy(task->ctx);
}

// --- TOrviPluginProxy

TOrviPluginProxy::TOrviPluginProxy() = default;

TOrviPluginProxy::~TOrviPluginProxy()
{
    LeaveManager();
}

// Setting the same manager again changes nothing. A different one, or null, first releases the
// window held under the old manager, since that manager's libraries created it.
void TOrviPluginProxy::SetPluginMgr(TOrviCustomPluginMgr *AValue)
{
    if (AValue == FPluginMgr)
        return;
    LeaveManager();
    FPluginMgr = AValue;
    if (!FPluginMgr)
        return;
    FPluginMgr->FPlugins.push_back(this);
    FreeNotification(FPluginMgr);
}

void TOrviPluginProxy::LeaveManager()
{
    if (!FPluginMgr)
        return;
    TOrviCustomPluginMgr *manager = FPluginMgr;
    // The proxy leaves the list and gives up its handle before FreePlugin runs, so a PluginFreed
    // for that window during the call no longer finds this proxy.
    std::erase(manager->FPlugins, this);
    RemoveFreeNotification(manager);
    FPluginMgr = nullptr;
    // The released window is destroyed: it is held no more.
    const HWND plugin = std::exchange(FPlugin, 0);
    manager->FPluginLibs->FreePlugin(plugin, TPluginCallback::Yes);
}

// Called from the manager's destructor while the library list still exists. Unlike LeaveManager it
// finishes with DoPluginFree, so that derived proxies learn that their window is gone; by then
// FPluginMgr is already null.
void TOrviPluginProxy::ManagerGone(TOrviCustomPluginMgr *AManager)
{
    std::erase(AManager->FPlugins, this);
    RemoveFreeNotification(AManager);
    FPluginMgr = nullptr;
    AManager->FPluginLibs->FreePlugin(FPlugin, TPluginCallback::Yes);
    DoPluginFree();
}

void TOrviPluginProxy::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    if (AOperation == TOperation::opRemove && AComponent == FPluginMgr)
        FPluginMgr = nullptr;
    TOrviComponent::Notification(AComponent, AOperation);
}

// Asks the plug-in whether its window may close. An answer of 0 agrees at once; any other means
// that the decision follows, and events are processed until it comes. CloseRefused makes the
// result false, while DoPluginFree leaves FTryFree set and so makes it true. Arbitrary event
// handlers can run during the wait.
bool TOrviPluginProxy::QueryClose()
{
    if (FPlugin == 0)
        return true;
    // Cleared before the send, so that a window freed during the send already counts and the loop
    // is not entered.
    FWaitedSyncMsg = false;
    if (plat::SendMessage(FPlugin, OrviPluginMgrImpl::kQueryClose) == 0)
        return true;
    FTryFree = true;
    while (!FWaitedSyncMsg) {
        if (QCoreApplication::closingDown())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return FTryFree;
}

void TOrviPluginProxy::ReleasePlugin()
{
    if (FPlugin == 0)
        return;
    // Copied because a PluginFreed during the release would zero FPlugin, while the posted
    // fallback still needs the handle.
    const HWND plugin = FPlugin;
    if (!FPluginMgr || !FPluginMgr->FPluginLibs->FreePlugin(plugin, TPluginCallback::Yes))
        plat::PostMessage(plugin, OrviPluginMgrImpl::kDestroy);
    FPlugin = 0;
}

// Does not release a window held before; the caller does that first, as OpenView does. FPlugin is
// set before the send so that requests the plug-in makes while handling it already find this
// proxy.
void TOrviPluginProxy::AttachPlugin(HWND APlugin)
{
    FPlugin = APlugin;
    FWaitedSyncMsg = true;
    if (FPlugin && FPluginMgr)
        plat::SendMessage(FPlugin, OrviPluginMgrImpl::kManagerWindow, 0, LPARAM(FPluginMgr->Handle()));
}

// Setting FWaitedSyncMsg wakes a waiting QueryClose, which then reports that closing was agreed.
void TOrviPluginProxy::DoPluginFree()
{
    FPlugin = 0;
    FWaitedSyncMsg = true;
}

// Without a window the message is dropped silently, in this and the other overloads.
void TOrviPluginProxy::PostMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    if (FPlugin)
        plat::PostMessage(FPlugin, AMsg, AWParam, ALParam);
}

void TOrviPluginProxy::PostMsg(UINT AMsg, WPARAM AWParam, const QString &AText)
{
    if (FPlugin)
        TPostMsgHelper::PostMsg(FPlugin, AMsg, AText, AWParam);
}

void TOrviPluginProxy::PostMsg(UINT AMsg, WPARAM AWParam, const QStringList &AItems)
{
    if (FPlugin)
        TPostMsgHelper::PostMsg(FPlugin, AMsg, AItems, AWParam);
}

void TOrviPluginProxy::PostMsg(UINT AMsg, WPARAM AWParam, const QByteArray &AStream)
{
    if (FPlugin)
        TPostMsgHelper::PostMsg(FPlugin, AMsg, AStream, AWParam);
}

// Without a window the result is 0, which looks the same as a plug-in answering 0; callers that
// need the difference must test the handle first, as Display does.
LRESULT TOrviPluginProxy::SendMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    return FPlugin ? plat::SendMessage(FPlugin, AMsg, AWParam, ALParam) : 0;
}

LRESULT TOrviPluginProxy::SendMsg(UINT AMsg, WPARAM AWParam, const QString &AText)
{
    return FPlugin ? TPostMsgHelper::SendMsg(FPlugin, AMsg, AText, AWParam) : 0;
}

LRESULT TOrviPluginProxy::SendMsg(UINT AMsg, WPARAM AWParam, const QStringList &AItems)
{
    return FPlugin ? TPostMsgHelper::SendMsg(FPlugin, AMsg, AItems, AWParam) : 0;
}

LRESULT TOrviPluginProxy::SendMsg(UINT AMsg, WPARAM AWParam, const QByteArray &AStream)
{
    return FPlugin ? TPostMsgHelper::SendMsg(FPlugin, AMsg, AStream, AWParam) : 0;
}
