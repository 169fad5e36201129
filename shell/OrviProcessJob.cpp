#include "OrviProcessJob.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviMessages.h"
#include "OrviRoleForms.h"
#include "OrviServiceApp.h"
#include "OrviService.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

namespace OrviProcessJobImpl {

inline constexpr int WindowWaitMs = 20000;
// A page process's window is on the critical path of a new tab (and of the
// first start): it is looked for often, each look one short local request.
inline constexpr int WindowPollMs = 10;

QString ProgramPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

using TWindowTest = std::function<bool(plat::HWND)>;

plat::HWND FindWindow(pid_t AProcess, const TWindowTest &AIsItsWindow)
{
    for (const plat::HWND window : plat::EnumProcessWindows(AProcess))
        if (AIsItsWindow(window))
            return window;
    return 0;
}

// The member's windows appear once its start is done; a child that dies or
// never shows one ends the wait.
plat::HWND WaitForWindow(plat::TJob &AJob, pid_t AProcess, const TWindowTest &AIsItsWindow)
{
    const QDeadlineTimer deadline(WindowWaitMs);
    while (!deadline.hasExpired() && AJob.Members().contains(AProcess)) {
        if (const plat::HWND window = FindWindow(AProcess, AIsItsWindow))
            return window;
        QThread::msleep(WindowPollMs);
    }
    return 0;
}

} // namespace OrviProcessJobImpl

TOrviProcessJob::TOrviProcessJob(plat::HWND AMainWindow, const QString &AProgram)
    : FMainWindow(AMainWindow), FProgram(AProgram.isEmpty() ? OrviProcessJobImpl::ProgramPath() : AProgram),
      FJob([AMainWindow](pid_t APid, int) {
          plat::PostMessage(AMainWindow, orviMsg::ProcessExited, plat::WPARAM(APid));
      })
{
}

TOrviProcessInfo TOrviProcessJob::CreateSubProcess(const QStringList &AArguments, const QProcessEnvironment &AVariables)
{
    WriteLog(QStringLiteral("Creating SubProcess"), TLogLevel::Info);
    return StartAndWait(FProgram, AArguments, AVariables, QStringLiteral("subProcess"),
                        [](plat::HWND AWindow) { return plat::SendMessage(AWindow, OrviFindRoleWindow) != 0; });
}

TOrviProcessInfo TOrviProcessJob::CreateServiceProcess(const QString &AProgram, const QProcessEnvironment &AVariables)
{
    WriteLog(QStringLiteral("Creating Service Process") + AProgram, TLogLevel::Info);
    return StartAndWait(AProgram, {}, AVariables, QStringLiteral("Service Process"), [](plat::HWND AWindow) {
        return plat::SendMessage(AWindow, orviMsg::Probe) == TOrviService::LinkMarker;
    });
}

pid_t TOrviProcessJob::StartMember(const QStringList &AArguments, const QProcessEnvironment &AVariables)
{
    return FJob.Start(FProgram, AArguments, AVariables);
}

TOrviProcessInfo TOrviProcessJob::StartAndWait(const QString &AProgram, const QStringList &AArguments,
                                               const QProcessEnvironment &AVariables, const QString &AKind,
                                               const std::function<bool(plat::HWND)> &AIsItsWindow)
{
    // The shadow mark is the shadow copy's own: inherited, it would make the
    // copy's page and service processes further main processes.
    QProcessEnvironment variables = AVariables;
    variables.insert(QString::fromLatin1(OrviShadowVariable), QString());
    const pid_t process = FJob.Start(AProgram, AArguments, variables);
    if (process < 0)
        return {};
    LogInfoFmt(QStringLiteral("Created processId:%1, begin add to job"), {QString::number(process)});
    WriteLog(QStringLiteral("updating %1 mainForm").arg(AKind), TLogLevel::Info);
    const TOrviProcessInfo info{OrviProcessJobImpl::WaitForWindow(FJob, process, AIsItsWindow), process};
    WriteLog(QStringLiteral("%1 update %2 mainForm").arg(info.hMainForm != 0 ? u"succ" : u"fail", AKind),
             TLogLevel::Info);
    return info;
}

TOrviProcessInfo TOrviProcessJob::CreatePageProcess()
{
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(OrviMainWindowVariable), QString::number(FMainWindow));
    return CreateSubProcess({QStringLiteral("-page")}, variables);
}
