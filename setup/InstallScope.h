#pragma once
// Where an installation goes. The system scope installs for every user of
// the machine: programs below the program-files folder, launchers in the
// first system data folder, the URL-scheme default in the first system
// configuration folder and the settings in the all-users Service.ini. The
// user scope installs for the user alone, below the home folder and the
// user's XDG folders. Folders end with "/".
//
// The scope is the system scope for effective user 0, whatever else asks:
// the user scope starts the client, web engine and all, and the super-user
// must never run it. For anyone else it is the user scope unless
// QUILL_INSTALL_SCOPE ("system" or "user") chooses it for a whole process.
// A TInstallScopeOverride chooses it for the code it encloses, a
// TEffectiveUserOverride stands in for the effective user and a
// TSystemRootOverride for "/" (tests: they run as any user, on a machine
// they must not change).

#include <QtCore/QString>

#include <sys/types.h>

enum class TInstallScopeKind { System, User };

class TInstallScope
{
public:
    TInstallScope() = delete;

    static TInstallScopeKind Current();
    static bool IsSystem() { return Current() == TInstallScopeKind::System; }
    // The effective user as the scope sees it.
    static uid_t EffectiveUser();
    static bool IsSuperUser() { return EffectiveUser() == 0; }
    // The folder the machine's own folders (/etc, /usr...) hang from: "/".
    static QString SystemRoot();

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

// Makes EffectiveUser() answer AUser for the object's lifetime; not for use
// by several threads at once.
class TEffectiveUserOverride
{
public:
    explicit TEffectiveUserOverride(uid_t AUser);
    ~TEffectiveUserOverride();
    TEffectiveUserOverride(const TEffectiveUserOverride &) = delete;
    TEffectiveUserOverride &operator=(const TEffectiveUserOverride &) = delete;

private:
    long long FPrevious;
};

// Makes SystemRoot() answer AFolder for the object's lifetime; not for use by
// several threads at once.
class TSystemRootOverride
{
public:
    explicit TSystemRootOverride(const QString &AFolder);
    ~TSystemRootOverride();
    TSystemRootOverride(const TSystemRootOverride &) = delete;
    TSystemRootOverride &operator=(const TSystemRootOverride &) = delete;

private:
    QString FPrevious;
};
