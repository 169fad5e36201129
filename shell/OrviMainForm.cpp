#include "OrviMainForm.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviAppStart.h"
#include "OrviChiefApp.h"
#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "OrviNetInfo.h"
#include "OrviPath.h"
#include "OrviProtocol.h"
#include "OrviRoleForms.h"
#include "OrviShellStart.h"
#include "OrviTerminalEnd.h"
#include "OrviUpdateCmdExecutor.h"

#include <Folders.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace OrviMainFormImpl {

// A newcomer whose first instance never answers ends all the same.
inline constexpr int HandOverWaitMs = 30000;

std::unique_ptr<TOrviMainForm> MainForm;

// Delete; else make it writable and delete again.
bool RemoveHard(const QString &AFileName)
{
    if (!QFile::exists(AFileName) || QFile::remove(AFileName))
        return true;
    QFile::setPermissions(AFileName, QFile::ReadOwner | QFile::WriteOwner);
    return QFile::remove(AFileName);
}

// The web engines' local storage and cookie jar of an earlier run.
void ClearWebStorage()
{
    const QString temporary = TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath();
    QDir(temporary + QStringLiteral("LocalStorage")).removeRecursively();
    RemoveHard(temporary + QStringLiteral("0O31308542L857U8M073Q7R8S185V308.tyl"));
}

bool CreateMainForm(const QString &ACmd)
{
    MainForm = std::make_unique<TOrviMainForm>(ACmd);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { MainForm.reset(); });
    if (TOrviMainApp::MainApp()) {
        WatchTerminalEnd();
        TOrviProtocol::RegistUrlProtocol(plat::ProgramFileName(), QStringLiteral("quillgrid"));
        // What an update changed of the browser window holds from its first window on.
        TOrviUpdateCmdExecutor::Execute();
        SendCopyDataString(MainForm->Handle(), orviMsg::OpenCommandLine, 0, ACmd);
    }
    return true;
}

} // namespace OrviMainFormImpl

TOrviMainForm::TOrviMainForm(const QString &ACmd)
    : FCmd(ACmd),
      FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Enumerable))
{
    FormCreate();
}

TOrviMainForm::~TOrviMainForm()
{
    WriteLog(QStringLiteral("MainForm FormDestroy"), TLogLevel::Info);
    FMainApp.reset();
    WriteLog(QStringLiteral("MainForm FormDestroyed"), TLogLevel::Info);
    plat::DeallocateHWnd(FHandle);
}

// Only the first instance clears what the web engines left: a newcomer
// ends at once and must not touch the files of the running client.
void TOrviMainForm::FormCreate()
{
    FMainApp = TOrviProxy::Create<TOrviChiefApp>(FHandle);
    if (!FMainApp->HoldsInstanceLock()) {
        if (!TOrviMainApp::MainApp())
            QTimer::singleShot(OrviMainFormImpl::HandOverWaitMs, qApp, [this] { Terminate(); });
        return;
    }
    SetBrowserEmulation(plat::ProgramFileName(), GetIEVersion());
    OrviMainFormImpl::ClearWebStorage();
}

void TOrviMainForm::WndProc(plat::TMessage &AMessage)
{
    if (AMessage.Msg == orviMsg::Quit
        || (AMessage.Msg == ShellMessages().CloseByExeName && TOrviApp::IsExeNameAtom(AMessage.WParam)))
        Terminate();
    else if (AMessage.Msg == orviMsg::MainAppFound)
        HandOver(plat::HWND(AMessage.LParam));
    else if (AMessage.Msg == plat::WM_COPYDATA || AMessage.Msg == ShellMessages().SecondInstance
             || (AMessage.Msg >= OrviShellMessageFirst && AMessage.Msg <= OrviShellMessageLast))
        FMainApp->WndProc(AMessage);
}

// The newcomer's side: the first instance opens the command line, this
// process ends.
void TOrviMainForm::HandOver(plat::HWND AFirst)
{
    if (TOrviMainApp::MainApp())
        return;
    if (AFirst != 0)
        SendCopyDataString(AFirst, orviMsg::OpenCommandLine, FHandle, FCmd);
    plat::PostMessage(FHandle, orviMsg::Quit);
}

void TOrviMainForm::Terminate()
{
    // An end order is not a request: quit() would first ask every window to
    // close, and a browser still waiting for its pages' answers refuses.
    QCoreApplication::exit(0);
    FMainApp->Terminate();
}

void InstallMainForm()
{
    OrviRoleHooks().CreateMainWindow = OrviMainFormImpl::CreateMainForm;
}
