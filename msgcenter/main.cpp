// OrviCenter, the tray message centre. The main client starts it inside its
// job, without arguments; started any other way it leaves at once, before it
// creates anything.

#include "OrviCenterSettings.h"
#include "frmMain.h"

#include <CommonDialogs.h>
#include <Job.h>
#include <ProgramSwitches.h>

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    const plat::TProgramSwitches switches(QStringLiteral("orvicenter"), {}, plat::TSlashSwitches::No);
    if (const std::optional<int> refused = switches.Check(argc, argv))
        return *refused;
    if (!plat::TJob::InsideJob())
        return 0;
    plat::SetCertificatePinSource(&TOrviCenterSettings::CertificatePins);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    plat::InstallQtTexts();
    int result = 0;
    {
        TfrmMain form;
        form.show();
        result = QApplication::exec();
    }
    return result;
}
