#include "OrviTerminalEnd.h"

#include "FileLog.h"
#include "OrviMainApp.h"
#include "OrviMessages.h"

#include <EndSignals.h>
#include <Window.h>

namespace OrviTerminalEndImpl {

bool GInterrupted = false;

[[noreturn]] void EndNow(plat::TEndSignal ASignal)
{
    WriteLog(QStringLiteral("Main ends at once by its signal"), TLogLevel::Info);
    if (TOrviMainApp *app = TOrviMainApp::MainApp(); app && app->ProcessJob())
        app->ProcessJob()->Job().Close();
    plat::TEndSignals::EndBy(ASignal);
}

void OnEndSignal(plat::TEndSignal ASignal)
{
    if (ASignal == plat::TEndSignal::Terminate || GInterrupted)
        EndNow(ASignal);
    GInterrupted = true;
    WriteLog(QStringLiteral("Main interrupted: closing the browser windows"), TLogLevel::Info);
    TOrviMainApp *app = TOrviMainApp::MainApp();
    if (!app)
        return;
    if (app->GetBrowserCount() == 0)
        plat::PostMessage(app->Handle(), orviMsg::Quit);
    else
        app->DispatchMsg(plat::WM_CLOSE);
}

} // namespace OrviTerminalEndImpl

void WatchTerminalEnd()
{
    plat::TEndSignals::Watch(OrviTerminalEndImpl::OnEndSignal);
}

void EndAsInterrupted()
{
    if (OrviTerminalEndImpl::GInterrupted)
        plat::TEndSignals::EndBy(plat::TEndSignal::Interrupt);
}
