/*
 * Gives a plug-in window a place on a form and drives it through messages. The view proxy obtains
 * the window from the manager's libraries, attaches it and hands it to the panel, which sends the
 * parent, size and show commands; content then goes from the proxy straight to the plug-in. Panel
 * and proxy may be destroyed in either order: the proxy detaches itself from a living panel, and
 * releases its window when the panel goes first.
 */
#include "OrviPluginView.h"

#include "OrviHostApi.h"
#include "OrviPluginAbi.h"

#include <QtCore/QIODevice>
#include <QtGui/QResizeEvent>

using plat::HWND;
using plat::LPARAM;
using plat::WM_USER;
using plat::WPARAM;

namespace OrviPluginViewImpl {

constexpr plat::UINT kSetParent = WM_USER + 2;
constexpr plat::UINT kClientSize = WM_USER + 4;
constexpr plat::UINT kShow = WM_USER + 6;
constexpr plat::UINT kDisplay = WM_USER + 8;
constexpr plat::UINT kViewCommand = WM_USER + 9;
constexpr WPARAM kSwHide = 0;
constexpr WPARAM kSwShow = 5;

enum TContentKind : WPARAM { ckStream = 0, ckText = 1, ckFileName = 2 };

// A device lent to a plug-in for the time of one send; the device stays the caller's.
OrviStream DeviceStream(QIODevice &ADevice)
{
    OrviStream stream{};
    stream.ctx = &ADevice;
    stream.read = [](void *ACtx, void *ABuffer, int64_t ACount) -> int64_t {
        return ACount < 0 ? -1 : static_cast<QIODevice *>(ACtx)->read(static_cast<char *>(ABuffer), ACount);
    };
    stream.seek = [](void *ACtx, int64_t AOffset, int AOrigin) -> int64_t {
        auto *device = static_cast<QIODevice *>(ACtx);
        // Turns the origin into an absolute base: in a device of 100 bytes, origin 2 with offset
        // -10 seeks to 90. An unknown origin gives -1 and fails, as does a target before the
        // start.
        const qint64 base = AOrigin == 0 ? 0 : AOrigin == 1 ? device->pos() : AOrigin == 2 ? device->size() : -1;
        if (base < 0 || base + AOffset < 0 || !device->seek(base + AOffset))
            return -1;
        return device->pos();
    };
    stream.size = [](void *ACtx) -> int64_t {
        auto *device = static_cast<QIODevice *>(ACtx);
        // For a sequential device, size() tells only the bytes available now, not the whole
        // length, so the size is reported as unknown.
        return device->isSequential() ? -1 : device->size();
    };
    return stream;
}

} // namespace OrviPluginViewImpl

// --- TOrviCustomPluginView

TOrviCustomPluginView::TOrviCustomPluginView(QWidget *AParent) : QWidget(AParent)
{
    setAutoFillBackground(false);
    // The procedure is empty because the window serves only as a handle by which plug-ins name the
    // panel and look up its widget.
    FHandle = plat::AllocateHWnd([](plat::TMessage &) {});
    SetHostWidget(FHandle, this);
}

TOrviCustomPluginView::~TOrviCustomPluginView()
{
    using namespace OrviPluginViewImpl;
    // The plug-in window must leave its parent while the handle and its widget entry still exist,
    // so both are removed afterwards.
    if (FPluginForm) {
        plat::SendMessage(FPluginForm, kShow, kSwHide);
        plat::SendMessage(FPluginForm, kSetParent, 0, 0);
    }
    SetHostWidget(FHandle, nullptr);
    plat::DeallocateHWnd(FHandle);
}

void TOrviCustomPluginView::SetPlugin(HWND AValue)
{
    using namespace OrviPluginViewImpl;
    if (AValue == FPluginForm)
        return;
    if (FPluginForm)
        plat::SendMessage(FPluginForm, kShow, kSwHide);
    FPluginForm = AValue;
    // Tells Qt that the widget's whole area will be painted, so it does not erase it first; an
    // empty panel goes back to normal painting.
    setAttribute(Qt::WA_OpaquePaintEvent, FPluginForm != 0);
    if (!FPluginForm)
        return;
    plat::SendMessage(FPluginForm, kSetParent, 0, LPARAM(FHandle));
    SendClientSize();
    plat::SendMessage(FPluginForm, kShow, kSwShow);
}

void TOrviCustomPluginView::resizeEvent(QResizeEvent *AEvent)
{
    SendClientSize();
    QWidget::resizeEvent(AEvent);
}

// The size travels as two plain numbers: a panel of 640 by 480 sends wParam 640 and lParam 480.
void TOrviCustomPluginView::SendClientSize()
{
    if (FPluginForm)
        plat::SendMessage(FPluginForm, OrviPluginViewImpl::kClientSize, WPARAM(width()), LPARAM(height()));
}

// --- TOrviViewPlugin

TOrviViewPlugin::~TOrviViewPlugin()
{
    // Takes the window out of the panel while it still exists; the base destructor releases it
    // only afterwards.
    SetPluginView(nullptr);
}

void TOrviViewPlugin::SetPluginView(TOrviCustomPluginView *AValue)
{
    if (AValue == FView)
        return;
    if (FView) {
        RemoveFreeNotification(FView);
        FView->SetPlugin(0);
    }
    FView = AValue;
    if (FView) {
        FView->SetPlugin(Plugin());
        FreeNotification(FView);
    }
}

void TOrviViewPlugin::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    if (AOperation == TOperation::opRemove && FView && AComponent == static_cast<TOrviComponent *>(FView)) {
        // Cleared first, so that nothing done during the release reaches the panel that is going
        // away. The plug-in window does not outlive its panel here.
        FView = nullptr;
        ReleasePlugin();
    }
    TOrviPluginProxy::Notification(AComponent, AOperation);
}

void TOrviViewPlugin::AttachPlugin(HWND APlugin)
{
    // The base runs first, so the plug-in knows its manager before the panel gives it a parent and
    // shows it.
    TOrviPluginProxy::AttachPlugin(APlugin);
    if (FView)
        FView->SetPlugin(APlugin);
}

void TOrviViewPlugin::DoPluginFree()
{
    // The handle is already 0 when OnPluginFree runs, so the handler sees a proxy without a
    // window.
    TOrviPluginProxy::DoPluginFree();
    if (OnPluginFree)
        OnPluginFree(*this);
}

bool TOrviViewPlugin::OpenView(const QString &AMIMEType, const QString &AFileExt)
{
    // The held window goes before a new one is sought, so after a false result the proxy holds
    // none. TryOpenView is the variant that asks the plug-in first.
    ReleasePlugin();
    if (!PluginMgr())
        return false;
    const HWND plugin = PluginMgr()->PluginFactorys().CreateView(AMIMEType, AFileExt);
    if (plugin == 0)
        return false;
    AttachPlugin(plugin);
    if (OnOpenView)
        OnOpenView(*this);
    return true;
}

bool TOrviViewPlugin::TryOpenView(const QString &AMIMEType, const QString &AFileExt)
{
    return QueryClose() && OpenView(AMIMEType, AFileExt);
}

// Shared frame of the display calls: ASend does the actual send and its answer decides whether
// OnAfterDisplay is raised now. The window is tested first so that the 0 of a missing window is
// not taken for a finished display.
template <class TSend>
bool TOrviViewPlugin::Display(TSend ASend)
{
    if (Plugin() == 0)
        return false;
    if (OnBeforeDisplay)
        OnBeforeDisplay(*this);
    const bool later = ASend() != 0;
    if (!later && OnAfterDisplay)
        OnAfterDisplay(*this);
    return later;
}

bool TOrviViewPlugin::DisplayContent(QIODevice *AContent)
{
    if (!AContent)
        return false;
    // The temporary OrviStream lives until the full expression ends, which covers the whole send;
    // the plug-in must not keep the pointer beyond it.
    return DisplayContent(OrviPluginViewImpl::DeviceStream(*AContent));
}

bool TOrviViewPlugin::DisplayContent(const OrviStream &AContent)
{
    return Display([&] {
        return SendMsg(OrviPluginViewImpl::kDisplay, OrviPluginViewImpl::ckStream, LPARAM(&AContent));
    });
}

bool TOrviViewPlugin::DisplayContent(const QString &AContent)
{
    return Display([&] { return SendMsg(OrviPluginViewImpl::kDisplay, OrviPluginViewImpl::ckText, AContent); });
}

bool TOrviViewPlugin::DisplayContentFromFile(const QString &AFileName)
{
    return Display(
        [&] { return SendMsg(OrviPluginViewImpl::kDisplay, OrviPluginViewImpl::ckFileName, AFileName); });
}

// The plug-in's answer is discarded, and without a window the command is dropped.
void TOrviViewPlugin::ViewCommand(int ACommand, const QString &AData)
{
    SendMsg(OrviPluginViewImpl::kViewCommand, WPARAM(ACommand), AData);
}
