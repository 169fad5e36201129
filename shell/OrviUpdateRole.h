#pragma once
// The update role once it has its order: the running copies of the target
// program are closed, the update window puts the package's program beside
// the target as its installer, and that installer is started, which
// installs the package and restarts the client. Main thread of the updater.

#include <QtCore/QString>

struct TOrviUpdateOrder
{
    // The program file the update replaces.
    QString Target;
    QString Url;
    QString Version;
    // The server the installer hands to the restarted client; may be empty.
    QString Server;
    // The updater's own command line without its program.
    QString CmdTail;
    // Where the package is downloaded to.
    QString TempFile;
};

class TOrviUpdateRole
{
public:
    TOrviUpdateRole() = delete;

    // Up to 5 attempts, 2500 ms apart; when the copies stay, the user is
    // told and the result is false.
    static bool CloseRunningCopies(const QString &ATarget);
    // True when the installer is in place.
    static bool Update(const TOrviUpdateOrder &AOrder);
    static bool StartInstaller(const TOrviUpdateOrder &AOrder);
    // The command tail, then -InstallDir:"<target folder>/" and, with a
    // server, -DefaultURL:"<server>".
    static QString InstallerCommand(const TOrviUpdateOrder &AOrder);
    // The installer beside the target.
    static QString InstallerFile(const QString &ATarget);
};
