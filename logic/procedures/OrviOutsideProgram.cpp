#include "OrviOutsideProgram.h"

#include "FileLog.h"
#include "GxLinkHooks.h"
#include "OrviCmdLine.h"
#include "OrviForeignAppUserHabit.h"
#include "QueryDlg.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

namespace {

bool IsOutsideAddress(const QString &AProgram)
{
    const QString scheme = QUrl(AProgram).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

void WarnNotStarted(const QString &AProgram, const QString &AReason)
{
    WriteLog(QStringLiteral("外部程序[%1]未能启动: %2").arg(AProgram, AReason), TLogLevel::Warn);
}

bool WaitForProgram(QProcess &AProcess, QWidget *APage)
{
    QEventLoop loop;
    QObject::connect(&AProcess, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&AProcess, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError AError) {
        if (AError == QProcess::FailedToStart)
            loop.quit();
    });
    AProcess.start();
    QPointer<QWidget> page = APage;
    const bool wasEnabled = page && page->isEnabled();
    if (page)
        page->setEnabled(false);
    if (AProcess.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (page)
        page->setEnabled(wasEnabled);
    return AProcess.error() != QProcess::FailedToStart;
}

} // namespace

bool TOrviOutsideProgram::IsStartable(const QString &AProgram)
{
    if (IsOutsideAddress(AProgram))
        return true;
    const QFileInfo info(AProgram);
    return info.isFile() && info.isExecutable();
}

QString TOrviOutsideProgram::WhiteListName(const QString &AProgram, const QString &ACommandLine)
{
    const QString program = IsOutsideAddress(AProgram) ? AProgram : QFileInfo(AProgram).canonicalFilePath();
    return program + QChar(0) + ACommandLine;
}

bool TOrviOutsideProgram::Start(const QString &AProgram, const QString &ACommandLine, TOrviProgramWait AWait,
                                QWidget *APage)
{
    if (IsOutsideAddress(AProgram)) {
        if (RunProgram(AProgram))
            return true;
        WarnNotStarted(AProgram, QStringLiteral("address refused"));
        return false;
    }
    if (!IsStartable(AProgram)) {
        WarnNotStarted(AProgram, QStringLiteral("no executable file"));
        return false;
    }
    QProcess process;
    process.setProgram(QFileInfo(AProgram).absoluteFilePath());
    process.setArguments(CmdTokens(ACommandLine));
    process.setWorkingDirectory(QFileInfo(AProgram).absolutePath());
    const bool started = AWait == TOrviProgramWait::Wait ? WaitForProgram(process, APage) : process.startDetached();
    if (!started)
        WarnNotStarted(AProgram, process.errorString());
    return started;
}

bool TOrviOutsideProgram::MayStart(IOrviSessionInfo &ASession, const QString &AProgram, const QString &ACommandLine,
                                   const QString &ATemplateName)
{
    const QString listed = WhiteListName(AProgram, ACommandLine);
    if (TOrviForeignAppUserHabit::IsInWhiteList(ASession, listed))
        return true;
    bool noQueryNextTime = false;
    const QString question = QStringLiteral("确定要访问外部程序[%1]吗?\n命令行: %2\n来自模板: %3")
                                 .arg(AProgram, ACommandLine, ATemplateName);
    if (!TQueryDlg::QueryYesNo(QStringLiteral("提示"), question, noQueryNextTime))
        return false;
    if (noQueryNextTime)
        TOrviForeignAppUserHabit::AddToWhiteList(ASession, listed);
    return true;
}

bool TOrviOutsideProgram::StartWithConsent(IOrviSessionInfo &ASession, const QString &AProgram,
                                           const QString &ACommandLine, const QString &ATemplateName, QWidget *APage)
{
    return MayStart(ASession, AProgram, ACommandLine, ATemplateName) &&
           Start(AProgram, ACommandLine, TOrviProgramWait::NoWait, APage);
}
