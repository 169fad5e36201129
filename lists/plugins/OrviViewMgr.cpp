/*
 * Makes view libraries for the manager's collection and turns one window message into a callback
 * on a view proxy; other messages go on to the base manager.
 */
#include "OrviViewMgr.h"

#include "OrviPluginView.h"

std::unique_ptr<TOrviCustomPluginLib> TOrviViewMgr::CreatePluginLib(TOrviPluginLibs *ACollection)
{
    return std::make_unique<TOrviViewLib>(ACollection);
}

TOrviViewLib *TOrviViewMgr::AddViewLib(const QString &AFileName, const QString &AMIMETypes)
{
    auto *library = static_cast<TOrviViewLib *>(PluginFactorys().Add());
    library->SetFileName(AFileName);
    library->SetMIMETypes(AMIMETypes);
    return library;
}

void TOrviViewMgr::WndProc(plat::TMessage &AMessage)
{
    if (AMessage.Msg != plat::WM_USER + 5) {
        TOrviCustomPluginMgr::WndProc(AMessage);
        return;
    }
    const auto plugin = plat::HWND(AMessage.LParam);
    if (plugin == 0)
        return;
    // A proxy of another class, or one without a handler, is passed over silently.
    if (auto *view = dynamic_cast<TOrviViewPlugin *>(FindProxy(plugin)); view && view->OnAfterDisplay)
        view->OnAfterDisplay(*view);
}
