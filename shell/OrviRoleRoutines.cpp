#include "OrviRoleRoutines.h"

#include "OrviMainApp.h"
#include "OrviPageApp.h"

void ServiceRequest(const QString &AService, const QString &APath, const QString &ARequest, plat::HWND AFrom)
{
    if (TOrviMainApp *main = TOrviMainApp::MainApp())
        main->ServiceRequest(AService, APath, AFrom, ARequest);
    else if (TOrviPageApp *page = ProcessPageApp())
        page->ServiceRequest(AService, APath, ARequest, AFrom);
}

void IncPageCloseQuery()
{
    if (TOrviPageApp *page = ProcessPageApp())
        page->IncrementCloseQuery();
}

void DecPageCloseQuery()
{
    if (TOrviPageApp *page = ProcessPageApp())
        page->DecrementCloseQuery();
}
