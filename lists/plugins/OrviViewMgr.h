#pragma once
// The manager of view plug-ins: its libraries are view libraries, and a
// plug-in's report that a display finished (WM_USER+5 naming its window)
// reaches the view proxy holding that window as OnAfterDisplay.

#include "OrviHostClasses.h"

class TOrviViewMgr : public TOrviCustomPluginMgr
{
public:
    std::unique_ptr<TOrviCustomPluginLib> CreatePluginLib(TOrviPluginLibs *ACollection) override;
    // A new view library of this manager.
    TOrviViewLib *AddViewLib(const QString &AFileName, const QString &AMIMETypes);

protected:
    void WndProc(plat::TMessage &AMessage) override;
};
