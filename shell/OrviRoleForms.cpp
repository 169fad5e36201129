#include "OrviRoleForms.h"

#include "OrviApp.h"
#include "OrviAppStart.h"
#include "OrviMessages.h"
#include "OrviPageApp.h"
#include "OrviPageForm.h"
#include "OrviRoleRoutines.h"
#include "OrviServiceApp.h"
#include "OrviShellStart.h"
#include "ResourceManager.h"

#include <QtCore/QCoreApplication>

namespace OrviRoleFormsImpl {

bool IsShellMessage(plat::UINT AMsg)
{
    return AMsg >= OrviShellMessageFirst && AMsg <= OrviShellMessageLast;
}

std::unique_ptr<TResourceManager> Resources;
std::unique_ptr<TOrviPageForm> PageForm;
std::unique_ptr<TOrviServicForm> ServicForm;

// The forms go before the application's windows and loop.
template <class TForm>
bool CreateRoleForm(std::unique_ptr<TForm> &AForm)
{
    AForm = std::make_unique<TForm>();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&AForm] { AForm.reset(); });
    return true;
}

} // namespace OrviRoleFormsImpl

TOrviServicForm::TOrviServicForm()
    : FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Enumerable))
{
    FServiceApp = TOrviProxy::Create<TOrviServiceApp>(FHandle);
}

TOrviServicForm::~TOrviServicForm()
{
    FServiceApp.reset();
    plat::DeallocateHWnd(FHandle);
}

bool TOrviServicForm::IsCloseRequest(const plat::TMessage &AMessage) const
{
    if (AMessage.Msg == orviMsg::Quit)
        return true;
    return AMessage.Msg == ShellMessages().CloseByExeName && TOrviApp::IsExeNameAtom(AMessage.WParam);
}

void TOrviServicForm::WndProc(plat::TMessage &AMessage)
{
    if (AMessage.Msg == OrviFindRoleWindow)
        AMessage.Result = -1;
    else if (IsCloseRequest(AMessage))
        QCoreApplication::quit();
    else if (FServiceApp && (AMessage.Msg == plat::WM_COPYDATA || AMessage.Msg == ShellMessages().SecondInstance ||
                             OrviRoleFormsImpl::IsShellMessage(AMessage.Msg)))
        FServiceApp->WndProc(AMessage);
}

TOrviPageApp *ProcessPageApp()
{
    TOrviPageForm *page = TOrviPageForm::Instance();
    return page ? &page->PageApp() : nullptr;
}

void InstallRoleForms()
{
    OrviRoleHooks().CreatePageWindow = [] {
        OrviRoleFormsImpl::CreateRoleForm(OrviRoleFormsImpl::Resources);
        return OrviRoleFormsImpl::CreateRoleForm(OrviRoleFormsImpl::PageForm);
    };
    OrviRoleHooks().CreateServiceWindow = [] {
        return OrviRoleFormsImpl::CreateRoleForm(OrviRoleFormsImpl::ServicForm);
    };
}
