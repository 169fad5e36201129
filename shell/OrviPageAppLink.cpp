/*
 * Adapts the page app to the login model's link: window, pool and stop requests are forwarded,
 * while starting the member service does nothing.
 */
#include "OrviPageAppLink.h"

#include "OrviPageApp.h"
#include "spInterfacedObject.h"

namespace {

class TOrviPageAppLink final : public TspInterfacedObject, public IOrviMainAppLink
{
public:
    explicit TOrviPageAppLink(TOrviPageApp &APageApp) : FPageApp(APageApp) {}

    // Read afresh on each call; 0 until the page app has a main window.
    plat::HWND GetMainWindow() override { return FPageApp.MainApp(); }
    TspRef<OrviThreadIntfs::IThreadService> GetThreadPool() override { return FPageApp.WorkerPool(); }
    bool IsSecondaryInstance() override { return true; }
    void StartMemberService(const QString &, const TspRef<IOrviAppInfoSupport> &) override {}
    void StopService(const QString &AName) override { FPageApp.ServiceControl(AName, false); }

private:
    // Borrowed: the page form clears the link before freeing the app.
    TOrviPageApp &FPageApp;
};

} // namespace

TspRef<IOrviMainAppLink> CreatePageAppLink(TOrviPageApp &APageApp)
{
    return spNew<TOrviPageAppLink>(APageApp);
}
