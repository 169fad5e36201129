#pragma once
// Where an installation goes. The system scope installs for every user of
// the machine: programs below the program-files folder, launchers in the
// first system data folder, the URL-scheme default in the first system
// configuration folder and the settings in the all-users Service.ini. The
// user scope installs for the user alone, below the home folder and the
// user's XDG folders. Folders end with "/".
//
// The scope is the system scope for effective user 0 and the user scope for
// anyone else. QUILL_INSTALL_SCOPE ("system" or "user") chooses it for a
// whole process, and a TInstallScopeOverride for the code it encloses
// (tests: they run as any user).

#include <QtCore/QString>

enum class TInstallScopeKind { System, User };

class TInstallScope
{
public:
    TInstallScope() = delete;

    static TInstallScopeKind Current();
    static bool IsSystem() { return Current() == TInstallScopeKind::System; }

    // The folder new installations go below: the program-files folder, or
    // "$HOME/.local/opt/".
    static QString BaseFolder();
    // Where the menu's launchers go.
    static QString ApplicationsFolder();
    // The file holding the default handlers of URL schemes.
    static QString MimeAppsList();
    // The per-machine (or per-user) settings file of the client.
    static QString ServiceConf();
    // The user's desktop folder; empty when it does not exist.
    static QString DesktopFolder();
};

// Puts the process in AKind for the object's lifetime; not for use by
// several threads at once.
class TInstallScopeOverride
{
public:
    explicit TInstallScopeOverride(TInstallScopeKind AKind);
    ~TInstallScopeOverride();
    TInstallScopeOverride(const TInstallScopeOverride &) = delete;
    TInstallScopeOverride &operator=(const TInstallScopeOverride &) = delete;

private:
    int FPrevious;
};
