#include "InstallScope.h"

#include "Folders.h"
#include "OrviPath.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <unistd.h>

#include <atomic>
#include <utility>

namespace {

constexpr int kNoOverride = -1;
std::atomic<int> gScopeOverride{kNoOverride};
std::atomic<long long> gUserOverride{kNoOverride};

QString &SystemRootFolder()
{
    static QString folder = QStringLiteral("/");
    return folder;
}

// The first folder of a colon-separated XDG list, else ADefault.
QString FirstOf(const char *AVariable, const QString &ADefault)
{
    const QString first = qEnvironmentVariable(AVariable).section(u':', 0, 0);
    return plat::IncludeTrailingPathDelimiter(first.isEmpty() ? ADefault : first);
}

QString UserFolder(const char *AVariable, const QString &AUnderHome)
{
    const QString folder = qEnvironmentVariable(AVariable);
    return plat::IncludeTrailingPathDelimiter(folder.isEmpty() ? plat::FolderPath(plat::TFolder::Home) + AUnderHome
                                                               : folder);
}

TInstallScopeKind ProcessScope()
{
    if (TInstallScope::IsSuperUser())
        return TInstallScopeKind::System;
    return qgetenv("QUILL_INSTALL_SCOPE") == "system" ? TInstallScopeKind::System : TInstallScopeKind::User;
}

} // namespace

TInstallScopeKind TInstallScope::Current()
{
    const int chosen = gScopeOverride.load();
    return chosen == kNoOverride ? ProcessScope() : static_cast<TInstallScopeKind>(chosen);
}

uid_t TInstallScope::EffectiveUser()
{
    const long long chosen = gUserOverride.load();
    return chosen == kNoOverride ? ::geteuid() : uid_t(chosen);
}

QString TInstallScope::SystemRoot()
{
    return SystemRootFolder();
}

QString TInstallScope::BaseFolder()
{
    if (IsSystem())
        return plat::FolderPath(plat::TFolder::ProgramFiles);
    return plat::FolderPath(plat::TFolder::Home) + QStringLiteral(".local/opt/");
}

QString TInstallScope::ApplicationsFolder()
{
    if (IsSystem())
        return FirstOf("XDG_DATA_DIRS", QStringLiteral("/usr/local/share")) + QStringLiteral("applications/");
    return UserFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("applications/");
}

QString TInstallScope::MimeAppsList()
{
    if (IsSystem())
        return FirstOf("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")) + QStringLiteral("mimeapps.list");
    return UserFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("mimeapps.list");
}

QString TInstallScope::ServiceConf()
{
    const TOrviPath &paths = TOrviPath::GetPathObj();
    return IsSystem() ? paths.GetAllUsersServiceConf() : paths.GetServiceConf();
}

QString TInstallScope::DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QDir(desktop).exists() ? plat::IncludeTrailingPathDelimiter(desktop) : QString();
}

TInstallScopeOverride::TInstallScopeOverride(TInstallScopeKind AKind)
    : FPrevious(gScopeOverride.exchange(static_cast<int>(AKind)))
{
}

TInstallScopeOverride::~TInstallScopeOverride()
{
    gScopeOverride.store(FPrevious);
}

TEffectiveUserOverride::TEffectiveUserOverride(uid_t AUser) : FPrevious(gUserOverride.exchange(AUser)) {}

TEffectiveUserOverride::~TEffectiveUserOverride()
{
    gUserOverride.store(FPrevious);
}

TSystemRootOverride::TSystemRootOverride(const QString &AFolder)
    : FPrevious(std::exchange(SystemRootFolder(), AFolder))
{
}

TSystemRootOverride::~TSystemRootOverride()
{
    SystemRootFolder() = FPrevious;
}
