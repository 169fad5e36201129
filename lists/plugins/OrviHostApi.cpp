/*
 * Gives plug-ins a table of C functions for making windows and exchanging messages, and remembers
 * which module each window's procedure came from. CreateWindow records that module's base address,
 * and DestroyPluginWindowsOf later uses it to find the windows left over before an unload. One
 * locked registry holds these records and the widgets the host sets per window.
 */
#include "OrviHostApi.h"

#include "OrviPluginAbi.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace OrviHostApiImpl {

struct TRegistry
{
    std::mutex Lock;
    std::map<plat::HWND, QPointer<QWidget>> Widgets;
    std::map<plat::HWND, const void *> PluginWindows; // window -> base of the module of its procedure
};

TRegistry &Registry()
{
    static TRegistry registry;
    return registry;
}

const void *ModuleBaseOf(const void *AAddress)
{
    Dl_info info{};
    return ::dladdr(AAddress, &info) ? info.dli_fbase : nullptr;
}

uint64_t CreateWindow(OrviWindowProc AProc, void *ACtx)
{
    if (!AProc)
        return 0;
    // The procedure needs the window's handle, which is known only after AllocateHWnd returns. The
    // shared variable is filled in then, so a message that arrives during creation would see 0.
    auto self = std::make_shared<plat::HWND>(0);
    *self = plat::AllocateHWnd([AProc, ACtx, self](plat::TMessage &AMessage) {
        AMessage.Result = AProc(ACtx, *self, AMessage.Msg, AMessage.WParam, AMessage.LParam);
    });
    std::lock_guard guard(Registry().Lock);
    Registry().PluginWindows[*self] = ModuleBaseOf(reinterpret_cast<const void *>(AProc));
    return *self;
}

void DestroyWindow(uint64_t AWnd)
{
    {
        // The lock covers only the record. The mutex is not recursive, so teardown that came back
        // into this table while it was held would block itself.
        std::lock_guard guard(Registry().Lock);
        Registry().PluginWindows.erase(AWnd);
    }
    plat::DeallocateHWnd(AWnd);
}

int64_t SendMessage(uint64_t AWnd, uint32_t AMsg, uint64_t AWParam, int64_t ALParam)
{
    return plat::SendMessage(AWnd, AMsg, AWParam, ALParam);
}

int PostMessage(uint64_t AWnd, uint32_t AMsg, uint64_t AWParam, int64_t ALParam)
{
    return plat::PostMessage(AWnd, AMsg, AWParam, ALParam) ? 1 : 0;
}

void *Widget(uint64_t AWnd)
{
    return HostWidget(AWnd);
}

} // namespace OrviHostApiImpl

// The initializers are positional, so their order must follow the struct's fields.
extern "C" __attribute__((visibility("default"))) const OrviHostApi OrviHostApi_v1 = {
    sizeof(OrviHostApi),     OrviHostApiImpl::CreateWindow, OrviHostApiImpl::DestroyWindow,
    OrviHostApiImpl::SendMessage, OrviHostApiImpl::PostMessage,  OrviHostApiImpl::Widget,
};

void SetHostWidget(plat::HWND AWnd, QWidget *AWidget)
{
    auto &registry = OrviHostApiImpl::Registry();
    std::lock_guard guard(registry.Lock);
    if (AWidget)
        registry.Widgets[AWnd] = AWidget;
    else
        registry.Widgets.erase(AWnd);
}

QWidget *HostWidget(plat::HWND AWnd)
{
    auto &registry = OrviHostApiImpl::Registry();
    std::lock_guard guard(registry.Lock);
    const auto found = registry.Widgets.find(AWnd);
    // The QPointer turns null when its widget is destroyed, so a stale entry also answers null.
    return found == registry.Widgets.end() ? nullptr : found->second.data();
}

void DestroyPluginWindowsOf(const void *AModuleBase)
{
    // Handles are collected under the lock and destroyed after it is released, for the same reason
    // as in DestroyWindow.
    std::vector<plat::HWND> windows;
    {
        auto &registry = OrviHostApiImpl::Registry();
        std::lock_guard guard(registry.Lock);
        for (auto it = registry.PluginWindows.begin(); it != registry.PluginWindows.end();) {
            if (it->second == AModuleBase) {
                windows.push_back(it->first);
                it = registry.PluginWindows.erase(it);
            } else
                ++it;
        }
    }
    for (const plat::HWND wnd : windows)
        plat::DeallocateHWnd(wnd);
}
