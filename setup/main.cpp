// quillgridsetup: the installer. A second start wakes the first; a quiet
// start runs without a window; started as the client program of an
// installation it hands over to the installed copy; otherwise it shows its
// window until the run has ended.

#include "FileLog.h"
#include "FormMain.h"
#include "InstallStartup.h"
#include "OrviInstallQuillgrid.h"

#include <QtWidgets/QApplication>

#include <memory>

int main(int argc, char **argv)
{
    TInstallStartup::WaitForHandOver();
    // A quiet run needs no display.
    const bool quiet = TspString::HasCmdSwitch(QString(), QStringLiteral("quiet"));
    std::unique_ptr<QCoreApplication> application =
        quiet ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    InitFileLog();
    TOrviInstallQuillgrid install;
    int exitCode = 0;
    if (!TInstallStartup::IsUniqueApp(install, exitCode))
        return exitCode;
    if (install.ExecInstall())
        return 0;
    TFormMain form(install);
    TInstallStartup::SetOnWake([&form] {
        form.showNormal();
        form.raise();
        form.activateWindow();
    });
    const int result = form.exec();
    form.WaitForEngine();
    TInstallStartup::SetOnWake({});
    TInstallStartup::ExitApp();
    DoneFileLog();
    return result == QDialog::Accepted ? 0 : 1;
}
