// The main application's part in updating the client (1134, 1135): a
// version already installed beside this one is started; an older one is
// installed beside it by the update window; any other replaces this
// program through the updater, and the client ends. And the final
// addresses that pages register (1158).

#include "OrviMainApp.h"

#include "AutoUpdateView.h"
#include "FileLog.h"
#include "OrviApp.h"
#include "OrviBrowserRecord.h"
#include "OrviFinalAction.h"
#include "OrviMessages.h"
#include "OrviResponseCheck.h"
#include "OrviTextUtils.h"
#include "OrviVersionFolder.h"

#include <Folders.h>

#include <QtCore/QFileInfo>

void TOrviMainApp::SetFinalUrl(const QString &AUrl)
{
    if (FFinal)
        FFinal->AddUrl(AUrl);
}

QString TOrviMainApp::ProgramFile() const
{
    return FProgram.isEmpty() ? plat::ProgramFileName() : FProgram;
}

// Whatever page or process passed the demand on, it is taken here only as
// TakeUpdateDemand allows.
void TOrviMainApp::UpdateRequest(const QStringList &ALines)
{
    if (ALines.size() < 2)
        return;
    if (!IsVersionText(ALines[1])) {
        WriteLog(QStringLiteral("Update request ignored: [%1] is no version").arg(ALines[1]), TLogLevel::Warn);
        return;
    }
    const QString cmd = ALines.value(2);
    if (!TakeUpdateDemand(ALines[0], cmd))
        return;
    const QString installed = GetVersionProgramFile(ALines[1], ProgramFile());
    if (!installed.isEmpty()) {
        TOrviApp::CreateMainApp(cmd, installed);
        return;
    }
    FUpdateUrl = ALines[0];
    FVerison = ALines[1];
    FUpdateCmd = cmd;
    plat::PostMessage(Handle(), orviMsg::PerformUpdate);
}

// A folder whose program already is this very version is not installed
// into again.
void TOrviMainApp::PerformUpdate()
{
    const QString program = ProgramFile();
    const QString running = FileVersionText(program);
    QString folder;
    if (CompareVersionText(FVerison, running) < 0) {
        folder = GetVersionFolder(FVerison, program);
        if (!running.isEmpty() && FileVersionText(folder + QFileInfo(program).fileName()) == running)
            folder.clear();
    }
    if (!folder.isEmpty()) {
        if (TAutoUpdateView::Execute(FUpdateUrl, FVerison, folder))
            TOrviApp::CreateMainApp(FUpdateCmd, folder + QFileInfo(program).fileName());
        return;
    }
    // The records go before their windows could call back into the list.
    std::vector<std::unique_ptr<TOrviBrowserRecord>> browsers;
    browsers.swap(FBrowsers);
    browsers.clear();
    TOrviApp::UpdateApp(FUpdateUrl, FVerison, FUpdateCmd, FProgram);
    plat::SendMessage(Handle(), orviMsg::Quit);
}
