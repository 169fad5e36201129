// quillgridsetup: the installer. A second start wakes the first; a quiet
// start runs without a window; started as the client program of an
// installation it hands over to the installed copy; otherwise it shows its
// window until the run has ended.

#include "FileLog.h"
#include "FormMain.h"
#include "InstallStartup.h"
#include "OrviInstallQuillgrid.h"

#include <AppendedZip.h>
#include <Folders.h>
#include <ProgramSwitches.h>

#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

const plat::TProgramSwitches Switches(
    QStringLiteral("quillgridsetup"),
    {QStringLiteral("quiet"), QStringLiteral("modify"), QStringLiteral("m"), QStringLiteral("uninstall"),
     QStringLiteral("x"), QStringLiteral("IgnoreVersion"), QStringLiteral("InstallDir:folder"),
     QStringLiteral("DefaultURL:address"), QStringLiteral("HomeURL:address"), QStringLiteral("Notify:window")},
    plat::TSlashSwitches::Yes, QStringLiteral("address"));

// The program as the build makes it carries no delivery; only the delivery
// target appends one.
bool CarriesDelivery()
{
    if (plat::TAppendedZip(plat::ProgramFileName()).Open())
        return true;
    std::fputs("quillgridsetup: this program carries no delivery; make the installer with the delivery target "
               "(cmake --build build --target delivery), which writes build/quillgridsetup-delivery\n",
               stderr);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> refused = Switches.Check(argc, argv))
        return *refused;
    if (!CarriesDelivery())
        return 1;
    TInstallStartup::WaitForHandOver();
    // A quiet run needs no display.
    const bool quiet = HasInstallSwitch(QString(), QStringLiteral("quiet"));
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
