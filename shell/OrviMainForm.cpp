#include "OrviMainForm.h"

#include "FileLog.h"
#include "LogSecrets.h"
#include "OrviApp.h"
#include "OrviAppStart.h"
#include "OrviChiefApp.h"
#include "OrviCmdLine.h"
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
#include <NamedObject.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <cstdio>
#include <functional>

namespace OrviMainFormImpl {

// A newcomer waits for the running client's answer as long as that client
// lives and holds the instance, up to the bound: a client busy starting a page
// process answers late, and the user's address must not be lost meanwhile.
inline constexpr int HandOverNoticeMs = 30000;
inline constexpr int HandOverBoundMs = 120000;

// The newcomer's state is said where a user or a script starting the
// program from a terminal sees it, as well as in the log.
void Say(const QString &AText, TLogLevel ALevel)
{
    WriteLog(AText, ALevel);
    std::fprintf(stderr, "%s\n", RedactSecrets(AText).toLocal8Bit().constData());
}

// A bound from the environment (for tests), else its default.
int BoundFromEnvironment(const char *AVariable, int ADefault)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(AVariable, &ok);
    return ok && value > 0 ? value : ADefault;
}

// The newcomer's wait for the running client's answer: every notice
// interval it checks that the client still holds the instance and says that
// it waits; it gives up when the client is gone or the bound has passed.
class TNewcomerWait
{
public:
    using TGiveUp = std::function<void(const QString &AReason)>;

    explicit TNewcomerWait(TGiveUp AGiveUp)
        : FGiveUp(std::move(AGiveUp)),
          FBoundMs(BoundFromEnvironment("QUILL_HANDOVER_BOUND_MS", HandOverBoundMs))
    {
        FCheck.setInterval(BoundFromEnvironment("QUILL_HANDOVER_NOTICE_MS", HandOverNoticeMs));
        QObject::connect(&FCheck, &QTimer::timeout, [this] { Check(); });
        FCheck.start();
        FDeadline.setSingleShot(true);
        QObject::connect(&FDeadline, &QTimer::timeout, [this] {
            Stop(QStringLiteral("the running client did not answer within %1 s").arg(FBoundMs / 1000.0));
        });
        FDeadline.start(FBoundMs);
    }

    // Ends the wait. Gives the bound, which the send of the address after an
    // answer has whole again.
    int End()
    {
        FCheck.stop();
        FDeadline.stop();
        return FBoundMs;
    }

private:
    void Check()
    {
        if (plat::TNamedObject::Exists(GetInstanceMutexName()))
            Say(QStringLiteral("HandOver waiting: the running client has not answered yet"), TLogLevel::Info);
        else
            Stop(QStringLiteral("the running client ended before it answered"));
    }
    void Stop(const QString &AReason)
    {
        End();
        FGiveUp(AReason);
    }

    TGiveUp FGiveUp;
    int FBoundMs;
    QTimer FCheck;
    QTimer FDeadline;
};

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
            FNewcomerWait =
                std::make_unique<OrviMainFormImpl::TNewcomerWait>([this](const QString &AReason) { GiveUp(AReason); });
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
// process ends. Only the first answer counts: one address opens one tab.
void TOrviMainForm::HandOver(plat::HWND AFirst)
{
    if (TOrviMainApp::MainApp() || !FNewcomerWait || FHandOverEnded)
        return;
    FHandOverEnded = true;
    const int bound = FNewcomerWait->End();
    if (AFirst == 0)
        GiveUp(QStringLiteral("the running client answered without its window"));
    else if (!SendCopyDataStringWithin(AFirst, orviMsg::OpenCommandLine, FHandle, FCmd, bound))
        GiveUp(QStringLiteral("the running client did not take the address within %1 s").arg(bound / 1000.0));
    else
        plat::PostMessage(FHandle, orviMsg::Quit);
}

// Ends with a failure, so that a lost address never passes for an opened one.
void TOrviMainForm::GiveUp(const QString &AReason)
{
    FHandOverEnded = true;
    OrviMainFormImpl::Say(QStringLiteral("HandOver failed: %1: %2").arg(AReason, FCmd), TLogLevel::Error);
    Terminate(TEndCode::Failure);
}

void TOrviMainForm::Terminate(TEndCode ACode)
{
    // An end order is not a request: quit() would first ask every window to
    // close, and a browser still waiting for its pages' answers refuses.
    QCoreApplication::exit(ACode == TEndCode::Failure ? 1 : 0);
    FMainApp->Terminate();
}

void InstallMainForm()
{
    OrviRoleHooks().CreateMainWindow = OrviMainFormImpl::CreateMainForm;
}
