#include "OrviApp.h"

#include "FileLog.h"
#include "OrviAppInfo.h"
#include "OrviCmdLine.h"
#include "OrviError.h"
#include "OrviMainApp.h"
#include "OrviProtocol.h"
#include "OrviTextUtils.h"
#include "OrviVersionFolder.h"

#include <Atom.h>
#include <Folders.h>
#include <Job.h>
#include <Process.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <cstdlib>

namespace OrviApp {

QString ExeOrSelf(const QString &AExePath)
{
    return AExePath.isEmpty() ? plat::ProgramFileName() : AExePath;
}

bool StartDetached(const QString &AExePath, const QString &ACmdText)
{
    const QFileInfo exe(AExePath);
    return QProcess::startDetached(exe.absoluteFilePath(), CmdTokens(ACmdText), exe.absolutePath());
}

bool IsRole(const QString &ASwitch, const QString &ACmdText)
{
    return HasCmdSwitch(ASwitch, ACmdText) && !HasCmdSwitch(QStringLiteral("-MainInstance"), ACmdText)
           && !HasCmdSwitch(QStringLiteral("-MultiInstance"), ACmdText)
           && qEnvironmentVariableIsEmpty(OrviShadowVariable) && plat::TJob::InsideJob();
}

void RemoveIfExists(const QString &AFileName)
{
    if (QFile::exists(AFileName) && !QFile::remove(AFileName))
        WriteLog(QStringLiteral("InitApp: %1 cannot be removed").arg(AFileName), TLogLevel::Warn);
}

// The downloaded program replaces the installed one, which stays as backup.
void ReplaceProgram(const QString &ANewFile, const QString &AExeFile)
{
    if (QFile::exists(AExeFile)) {
        RemoveIfExists(AExeFile + QStringLiteral(".backup"));
        QFile::rename(AExeFile, AExeFile + QStringLiteral(".backup"));
    }
    RemoveIfExists(AExeFile);
    if (!QFile::copy(ANewFile, AExeFile))
        WriteLog(QStringLiteral("InitApp: %1 cannot be copied to %2").arg(ANewFile, AExeFile), TLogLevel::Error);
    StartDetached(AExeFile, QString());
}

// A new folder that only this user can open, so no other user can place a
// program where the updater starts.
QString NewUpdaterFolder()
{
    QByteArray pattern = QFile::encodeName(plat::FolderPath(plat::TFolder::Runtime) + QStringLiteral("OrviUpdate-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern) + u'/';
}

} // namespace OrviApp

TOrviMainApp *TOrviApp::MainApp()
{
    return TOrviMainApp::MainApp();
}

bool TOrviApp::IsMainApp()
{
    return MainApp() != nullptr;
}

bool TOrviApp::IsUniqueApp()
{
    return IsMainApp() && MainApp()->HoldsInstanceLock();
}

bool TOrviApp::IsLonelyApp()
{
    return IsMainApp() && !MainApp()->HoldsInstanceLock() && qEnvironmentVariableIsEmpty(OrviShadowVariable);
}

bool TOrviApp::IsShadowApp()
{
    return IsMainApp() && !qEnvironmentVariableIsEmpty(OrviShadowVariable) && plat::TJob::InsideJob();
}

bool TOrviApp::InitApp(const QString &AExePath)
{
    const QFileInfo exe(OrviApp::ExeOrSelf(AExePath));
    const QString base = exe.absolutePath() + u'/' + exe.completeBaseName().section(u'_', 0, 0);
    const QString newFile = base + QStringLiteral(".new");
    OrviApp::RemoveIfExists(base + QStringLiteral(".tmp"));
    if (exe.absoluteFilePath().compare(newFile, Qt::CaseInsensitive) == 0) {
        OrviApp::ReplaceProgram(newFile, base);
        return false;
    }
    OrviApp::RemoveIfExists(newFile);
    return true;
}

bool TOrviApp::IsPageApp(const QString &ACmdText)
{
    return OrviApp::IsRole(QStringLiteral("-page"), ACmdText);
}

bool TOrviApp::IsServiceApp(const QString &ACmdText)
{
    return OrviApp::IsRole(QStringLiteral("-service"), ACmdText);
}

bool TOrviApp::IsExeNameAtom(std::uintptr_t AAtom)
{
    const QString program = QFileInfo(plat::ProgramFileName()).canonicalFilePath();
    return AAtom != 0 && !program.isEmpty() && plat::GlobalGetAtomName(plat::ATOM(AAtom)) == program;
}

QString TOrviApp::MainAppCommand(const QString &ACmd, bool AInsideJob)
{
    if (!AInsideJob || ACmd.contains(QStringLiteral("-MainInstance"), Qt::CaseInsensitive))
        return ACmd;
    return ACmd + QStringLiteral(" -MainInstance");
}

bool TOrviApp::CreateMainApp(const QString &ACmd, const QString &AExePath)
{
    return OrviApp::StartDetached(OrviApp::ExeOrSelf(AExePath), MainAppCommand(ACmd, plat::TJob::InsideJob()));
}

bool StartMultiInstance(const QString &ACmdText)
{
    const QString cmd = HasCmdSwitch(QStringLiteral("-MultiInstance"), ACmdText)
                            ? ACmdText
                            : QStringLiteral("-MultiInstance ") + ACmdText;
    return OrviApp::StartDetached(plat::ProgramFileName(), cmd);
}

bool KillRunningCopies(const QString &AExePath, bool AInJobToo, bool AKillAll)
{
    if (AExePath.isEmpty() || !QFile::exists(AExePath))
        return true;
    bool result = true;
    for (const plat::TProcessEntry &process : plat::ProcessSnapshot()) {
        if (process.ExeFile.compare(AExePath, Qt::CaseInsensitive) != 0 || process.Pid == QCoreApplication::applicationPid())
            continue;
        if (!AInJobToo && plat::TJob::ProcessInJob(process.Pid))
            continue;
        result = plat::TerminateProcess(process.Pid, process.ExeFile) != plat::TTerminate::Refused;
        if (!AKillAll)
            break;
    }
    return result;
}

bool IsBlankUrl(const QString &AUrl)
{
    if (AUrl.isEmpty())
        return true;
    const QString title = TOrviProtocol::TitleUrlProtocol(AUrl);
    return title.isEmpty() || title == u"about:blank" || title == u"quillgrid://blank";
}

QString GetUrlTitle(const QString &AUrl)
{
    if (IsBlankUrl(AUrl))
        return QStringLiteral("about:blank");
    return TOrviProtocol::UrlDecode(TOrviProtocol::TitleUrlProtocol(AUrl));
}

QString EncodePageUrl(const QString &AUrl)
{
    return TOrviProtocol::UrlEncode(AUrl);
}

void DecodeUrlBookmark(const QString &AUrl, QString &ABookmark)
{
    QString url = AUrl;
    ABookmark = TOrviProtocol::UrlDecode(TOrviProtocol::UrlDecodeBookmark(url));
}

QString GetUrlParam(const QString &AUrl, const QString &AName)
{
    QStringList params;
    TOrviProtocol::GetParams(AUrl, &params);
    for (const QString &param : params) {
        if (param.section(u'=', 0, 0).compare(AName, Qt::CaseInsensitive) == 0)
            return param.section(u'=', 1);
    }
    return QString();
}

QString TOrviApp::UpdateTargetPath(const QString &AExePath, const QString &AUpdateVersion,
                                   const QString &ARunningVersion)
{
    const QString folder = CompareVersionText(AUpdateVersion, ARunningVersion) < 0
                               ? GetVersionFolder(AUpdateVersion, AExePath)
                               : VersionBaseFolder(AExePath);
    return folder.isEmpty() ? QString() : folder + QFileInfo(AExePath).fileName();
}

bool TOrviApp::UpdateApp(const QString &AUpdateUrl, const QString &AUpdateVersion, const QString &ACmd,
                         const QString &AExePath)
{
    if (!IsVersionText(AUpdateVersion)) {
        WriteLog(QStringLiteral("UpdateApp: [%1] is no version").arg(AUpdateVersion), TLogLevel::Error);
        return false;
    }
    const QString exe = OrviApp::ExeOrSelf(AExePath);
    const QString folder = OrviApp::NewUpdaterFolder();
    const QString updater = folder + QStringLiteral("OrviUpdate");
    if (folder.isEmpty() || !QFile::copy(exe, updater)) {
        WriteLog(QStringLiteral("UpdateApp: %1 cannot be copied to %2").arg(exe, updater), TLogLevel::Error);
        PostAppError(4);
        return false;
    }
    const QString running = FileVersionText(exe);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(OrviUpdateUrlVariable), AUpdateUrl);
    environment.insert(QString::fromLatin1(OrviUpdateVersionVariable), AUpdateVersion);
    environment.insert(QString::fromLatin1(OrviUpdatePathVariable), UpdateTargetPath(exe, AUpdateVersion, running));
    // The installer is told which server the client was opened for.
    if (TOrviProtocol::IsHttpProtocol(ACmd) || TOrviProtocol::IsHttpsProtocol(ACmd))
        environment.insert(QString::fromLatin1(OrviUpdateServerVariable), TOrviAppMgr::GetValidServiceURL(ACmd));
    QProcess process;
    process.setProgram(updater);
    process.setArguments(CmdTokens(ACmd));
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}
