#pragma once
// How the installer starts. One instance runs per product and user: a
// second start wakes the first (which comes to the front) and ends. A quiet
// start runs its install, modify or uninstall without a window and ends
// with exit code 0 or 1.

#include "Window.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>

class TCustomInstall;

class TInstallStartup
{
public:
    TInstallStartup() = delete;

    // "Global\_" + the GUID's 16 bytes in memory order (the first three
    // fields little-endian) as upper-case hexadecimal + "_".
    static QString EventName(const QUuid &ACLSID);

    // The single-instance test and, with the switch "quiet", the whole quiet
    // run. True: go on and show the window. False: end with AExitCode (0 for
    // a second window start; 1 for a second quiet start, whose caller must
    // not read success from a run that did nothing; the quiet run's outcome).
    static bool IsUniqueApp(TCustomInstall &AInstall, int &AExitCode);
    // The same test, without a quiet run, on the event "Global\_" + ACLSID:
    // an existing one is signalled (false); otherwise it is made and
    // watched (true).
    static bool IsUniqueApp(const QString &ACLSID);
    // ACLSID: the GUID's bytes in memory order as 32 upper-case digits.
    static bool IsUniqueApp(const QUuid &AInstallCLSID);
    // Forgets the event and signals it, which ends its watcher.
    static void ExitApp();

    // Runs what the command line and the installation call for; true on
    // success or when nothing is to be done.
    static bool QuietInstall(TCustomInstall &AInstall, const QString &AInstallPath, bool AIgnoreVersion,
                             plat::HWND ANotify);

    // A start that hands over to another copy passes it this environment; the
    // copy's WaitForHandOver then waits (a few seconds at most) until this
    // process has ended, so that its stop of running clients never hits a
    // starter that is still on its way out.
    static QProcessEnvironment HandOverEnvironment();
    static void WaitForHandOver();

    // Called on the main thread when another start has woken this one.
    static void SetOnWake(std::function<void()> AOnWake);
};
