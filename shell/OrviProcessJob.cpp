#include "OrviProcessJob.h"

#include "FileLog.h"
#include "OrviRoleForms.h"
#include "OrviServiceApp.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

namespace OrviProcessJobImpl {

inline constexpr plat::UINT ProcessExited = 1183;
inline constexpr int WindowWaitMs = 20000;

QString ProgramPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

plat::HWND FindRoleWindow(pid_t AProcess)
{
    for (const plat::HWND window : plat::EnumProcessWindows(AProcess))
        if (plat::SendMessage(window, OrviFindRoleWindow) != 0)
            return window;
    return 0;
}

// The member's windows appear once its start is done; a child that dies or
// never shows one ends the wait.
plat::HWND WaitForRoleWindow(plat::TJob &AJob, pid_t AProcess)
{
    const QDeadlineTimer deadline(WindowWaitMs);
    while (!deadline.hasExpired() && AJob.Members().contains(AProcess)) {
        if (const plat::HWND window = FindRoleWindow(AProcess))
            return window;
        QThread::msleep(100);
    }
    return 0;
}

} // namespace OrviProcessJobImpl

TOrviProcessJob::TOrviProcessJob(plat::HWND AMainWindow, const QString &AProgram)
    : FMainWindow(AMainWindow), FProgram(AProgram.isEmpty() ? OrviProcessJobImpl::ProgramPath() : AProgram),
      FJob([AMainWindow](pid_t APid, int) {
          plat::PostMessage(AMainWindow, OrviProcessJobImpl::ProcessExited, plat::WPARAM(APid));
      })
{
}

TOrviProcessInfo TOrviProcessJob::CreateSubProcess(const QStringList &AArguments, const QProcessEnvironment &AVariables)
{
    WriteLog(QStringLiteral("Creating SubProcess"), TLogLevel::Info);
    const pid_t process = FJob.Start(FProgram, AArguments, AVariables);
    if (process < 0)
        return {};
    LogInfoFmt(QStringLiteral("Created processId:%1, begin add to job"), {QString::number(process)});
    WriteLog(QStringLiteral("updating subProcess mainForm"), TLogLevel::Info);
    const TOrviProcessInfo info{OrviProcessJobImpl::WaitForRoleWindow(FJob, process), process};
    WriteLog(info.hMainForm != 0 ? QStringLiteral("succ update subProcess mainForm")
                                 : QStringLiteral("fail update subProcess mainForm"),
             TLogLevel::Info);
    return info;
}

TOrviProcessInfo TOrviProcessJob::CreatePageProcess()
{
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(OrviMainWindowVariable), QString::number(FMainWindow));
    return CreateSubProcess({QStringLiteral("-page")}, variables);
}
