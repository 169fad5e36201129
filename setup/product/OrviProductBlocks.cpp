/*
 * Writes and removes what surrounds the payload: registry keys, launchers, settings and the
 * desktop's default for the scheme. The uninstaller copy is made in CanInstall, before the run,
 * and the uninstall entry and menu launcher written later both point to it. Install and uninstall
 * meet only through the shared key constants and the launcher name methods, so a name must change
 * for both at once.
 */
#include "OrviProductBlocks.h"

#include "IniFile.h"
#include "OrviDesktopEntry.h"
#include "InstallScope.h"
#include "OrviProgramNames.h"
#include "Registry.h"
#include "SetupStrings.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace {

const QString kVendorKey = QStringLiteral("SOFTWARE\\Orvisoft\\Quillgrid");
const QString kScheme = QStringLiteral("quillgrid");
// Made of the fixed prefix and the scheme's name, so it has to change together with kScheme and
// with the MimeType line in WriteLaunchers.
const QString kSchemeHandlerKey = QStringLiteral("x-scheme-handler/quillgrid");
const QString kDefaultApplications = QStringLiteral("Default Applications");

QString ProgramIn(const QString &AInstallPath, QStringView AProgram)
{
    return AInstallPath + u'/' + AProgram.toString();
}

// Replaces the launcher in one step: QSaveFile writes to a temporary file and renames it on
// commit, so a failed write leaves an earlier launcher as it was. AExec must already be quoted for
// the Exec key; AExtra is empty or holds whole lines with their line ends.
bool WriteDesktopEntry(const QString &AFileName, const QString &AName, const QString &AExec, const QString &AExtra)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    // A line feed in the name would start a new line of the entry, which could be read as another
    // key.
    const QString name = QString(AName).replace(u'\n', u' ');
    // The arg() with three arguments fills all places in one pass, so a "%1" inside a path is not
    // taken for a place.
    const QByteArray text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n%3").arg(name, AExec, AExtra).toUtf8();
    QSaveFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// The desktop keeps a cache of which launcher handles which scheme.
void RefreshDesktopDatabase()
{
    // Without the tool on the search path the step is left out, and its exit code is not looked
    // at, so the refresh cannot fail an install.
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!updater.isEmpty())
        QProcess::execute(updater, {TInstallScope::ApplicationsFolder()});
}

} // namespace

bool TOrviBlockAPPInfo::CanInstall(const QString &AInstallPath)
{
    TInstallUtils::CreatePath(AInstallPath);
    const QString uninstaller = ProgramIn(AInstallPath, OrviProgramName::Uninstall);
    // The mode is 0755: the owner may also write the file, everybody else may read and run it.
    if (TInstallUtils::CopyFile(FInstall.OwnFile(), uninstaller, false))
        QFile::setPermissions(uninstaller, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}

// A false answer from KillProcess refuses the uninstall with a message, before this block has
// removed its entry.
bool TOrviBlockAPPInfo::CanUninstall(const QString &AInstallPath)
{
    if (TInstallUtils::KillProcess(ProgramIn(AInstallPath, OrviProgramName::Quillgrid), false, false))
        return true;
    ShowError(SetupString(sidCloseToUninstall));
    return false;
}

bool TOrviBlockAPPInfo::Install(const QString &AInstallPath)
{
    // This is the first block, so the client is dealt with before the payload block replaces its
    // program file. On failure the registry is still unchanged.
    if (!TInstallUtils::KillProcess(ProgramIn(AInstallPath, OrviProgramName::Quillgrid), false, false)) {
        ShowError(SetupString(sidCloseToUpgrade));
        return false;
    }
    if (!WriteEntry(AInstallPath))
        return false;
    DoProgress(1);
    return true;
}

bool TOrviBlockAPPInfo::WriteEntry(const QString &AInstallPath)
{
    plat::TRegistry registry;
    if (!TInstallUtils::RegGetKey(plat::HKEY_LOCAL_MACHINE, FInstall.UninstallKey(), registry))
        return false;
    const QString ownFile = FInstall.OwnFile();
    // The quotes keep a folder with spaces in one piece: "/opt/My Apps" stays part of the program
    // path and does not become arguments.
    const QString uninstaller = u'"' + ProgramIn(AInstallPath, OrviProgramName::Uninstall) + u'"';
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("InstallLocation"), AInstallPath},
        {QStringLiteral("DisplayName"), TInstallUtils::GetFileVersionInfo(ownFile, QStringLiteral("ProductName"))},
        {QStringLiteral("DisplayIcon"), u'"' + ProgramIn(AInstallPath, OrviProgramName::Quillgrid) + QStringLiteral("\",0")},
        {QStringLiteral("Publisher"), TInstallUtils::GetFileVersionInfo(ownFile, QStringLiteral("CompanyName"))},
        {QStringLiteral("URLInfoAbout"), SetupString(sidMakerAddress)},
        {QStringLiteral("UninstallString"), uninstaller + QStringLiteral(" -Uninstall")},
        {QStringLiteral("DisplayVersion"), TInstallUtils::VersionToStr(TInstallUtils::GetFileVersion(ownFile))},
        {QStringLiteral("InstallDate"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("ModifyPath"), uninstaller + QStringLiteral(" -Modify")},
    };
    for (const auto &[name, value] : values)
        TInstallUtils::RegSetValue(registry, name, value);
    return true;
}

// The first block is rolled back last, when the payload block has undone its steps; only then can
// the folder be empty. The parent is found by cutting the last part, so /opt/Orvisoft/Quillgrid
// gives /opt/Orvisoft; this needs a path without a slash at its end.
void TOrviBlockAPPInfo::Rollback(const QString &AInstallPath)
{
    TInstallUtils::CleanEmptyDir(AInstallPath);
    TInstallUtils::RemoveEmptyDir(QFileInfo(AInstallPath).path());
    TInstallUtils::RegDelKey(plat::HKEY_LOCAL_MACHINE, FInstall.UninstallKey());
    DoProgress(0);
}

// An uninstall runs the blocks backwards and stops at a failure, so the entry goes last and stays
// in place when an earlier step fails.
bool TOrviBlockAPPInfo::Uninstall(const QString &)
{
    const bool deleted = TInstallUtils::RegDelKey(plat::HKEY_LOCAL_MACHINE, FInstall.UninstallKey());
    DoProgress(1);
    return deleted;
}

// The same name is written as the scheme's default and compared on uninstall, so the launcher file
// and the default must agree.
QString TOrviBlockLink::MenuEntryName()
{
    return QStringLiteral("orvisoft-quillgrid.desktop");
}

QString TOrviBlockLink::UninstallMenuEntryName()
{
    return QStringLiteral("orvisoft-quillgrid-uninstall.desktop");
}

QString TOrviBlockLink::DesktopLauncherName()
{
    return SetupString(sidProduct) + QStringLiteral(".desktop");
}

// Only the vendor key and the scheme decide the result. Progress stays at 2 when the vendor key
// cannot be opened, but reaches 3 even when the scheme is not registered.
bool TOrviBlockLink::Install(const QString &AInstallPath)
{
    ShowStatus(SetupString(sidCreateShortcut));
    WriteLaunchers(AInstallPath);
    DoProgress(1);
    WriteServiceConf();
    DoProgress(2);
    if (!WriteVendorKey(AInstallPath))
        return false;
    ShowStatus(SetupString(sidRegisterProtocol));
    const bool registered = RegisterScheme(AInstallPath);
    DoProgress(3);
    return registered;
}

void TOrviBlockLink::WriteLaunchers(const QString &AInstallPath)
{
    const QString client = ProgramIn(AInstallPath, OrviProgramName::Quillgrid);
    const QString desktop = TInstallUtils::GetSysDir(CSIDL_DESKTOPDIRECTORY);
    if (!desktop.isEmpty())
        TInstallUtils::CreateLinkFile(client, desktop + DesktopLauncherName(), SetupString(sidProduct));
    // File names are added without a slash, so the folder has to end in one.
    const QString menu = TInstallUtils::GetSysDir(CSIDL_COMMON_PROGRAMS);
    // The %u stays outside the quoted program path, because the desktop replaces it with the URL
    // being opened.
    WriteDesktopEntry(menu + MenuEntryName(), SetupString(sidProduct), DesktopExecArgument(client) + QStringLiteral(" %u"),
                      QStringLiteral("MimeType=x-scheme-handler/quillgrid;\n"));
    WriteDesktopEntry(menu + UninstallMenuEntryName(), SetupString(sidUninstallProduct),
                      DesktopExecArgument(ProgramIn(AInstallPath, OrviProgramName::Uninstall)), QString());
}

// In [Server] the URL itself is the key and its value is empty, so ValueExists asks whether that
// server is already listed, and an existing line is kept. HomeURL is a single setting and replaces
// the former value. An option that was not given changes nothing.
void TOrviBlockLink::WriteServiceConf()
{
    const QString fileName = TInstallScope::ServiceConf();
    if (fileName.isEmpty())
        return;
    plat::TIniFile settings(fileName);
    const QString defaultUrl = FInstall.CmdOption(QStringLiteral("DefaultURL"));
    if (!defaultUrl.isEmpty() && !settings.ValueExists(QStringLiteral("Server"), defaultUrl))
        settings.WriteString(QStringLiteral("Server"), defaultUrl, QString());
    const QString homeUrl = FInstall.CmdOption(QStringLiteral("HomeURL"));
    if (!homeUrl.isEmpty())
        settings.WriteString(QStringLiteral("Settings"), QStringLiteral("HomeURL"), homeUrl);
}

bool TOrviBlockLink::WriteVendorKey(const QString &AInstallPath)
{
    TInstallUtils::ClearAppInfoCache(ProgramIn(AInstallPath, OrviProgramName::Quillgrid));
    plat::TRegistry registry;
    if (!TInstallUtils::RegGetKey(plat::HKEY_LOCAL_MACHINE, kVendorKey, registry))
        return false;
    // Read from the installer's own file, like DisplayVersion in the uninstall entry, so the two
    // agree.
    TInstallUtils::RegSetValue(registry, QStringLiteral("Version"),
                               TInstallUtils::VersionToStr(TInstallUtils::GetFileVersion(FInstall.OwnFile())));
    TInstallUtils::RegSetValue(registry, QStringLiteral("InstallLocation"), AInstallPath);
    return true;
}

// The registration comes first: if it fails, the present default for the scheme is left alone. The
// refresh comes last, when the launcher and the default it concerns are both written.
bool TOrviBlockLink::RegisterScheme(const QString &AInstallPath)
{
    if (!TInstallUtils::RegisterProtocol(kScheme, ProgramIn(AInstallPath, OrviProgramName::Quillgrid), QStringLiteral("0")))
        return false;
    const QString mimeApps = TInstallScope::MimeAppsList();
    QDir().mkpath(QFileInfo(mimeApps).path());
    plat::TIniFile(mimeApps).WriteString(kDefaultApplications, kSchemeHandlerKey, MenuEntryName());
    RefreshDesktopDatabase();
    return true;
}

// Returns true whatever was found, so a key or launcher that is already gone does not keep the
// payload block, which comes next, from running.
bool TOrviBlockLink::Uninstall(const QString &)
{
    TInstallUtils::RegDelKey(plat::HKEY_LOCAL_MACHINE, kVendorKey);
    TInstallUtils::RegDelKey(plat::HKEY_CLASSES_ROOT, kScheme);
    DoProgress(1);
    const QString desktop = TInstallUtils::GetSysDir(CSIDL_DESKTOPDIRECTORY);
    if (!desktop.isEmpty())
        TInstallUtils::RemoveFile(desktop + DesktopLauncherName());
    DoProgress(2);
    const QString menu = TInstallUtils::GetSysDir(CSIDL_COMMON_PROGRAMS);
    TInstallUtils::RemoveFile(menu + MenuEntryName());
    TInstallUtils::RemoveFile(menu + UninstallMenuEntryName());
    plat::TIniFile mimeApps(TInstallScope::MimeAppsList());
    // Only a default that still names this launcher is removed; one since given to another program
    // stays.
    if (mimeApps.ReadString(kDefaultApplications, kSchemeHandlerKey, QString()) == MenuEntryName())
        mimeApps.DeleteKey(kDefaultApplications, kSchemeHandlerKey);
    RefreshDesktopDatabase();
    DoProgress(3);
    return true;
}

bool TOrviBlockOpenServerUrl::Install(const QString &AInstallPath)
{
    if (!TInstallUtils::IsAdministrators()) {
        const QString parameter = FInstall.CmdParam(0);
        // Detached, so the client outlives the installer. Whether it started does not affect the
        // result of the install.
        QProcess::startDetached(ProgramIn(AInstallPath, OrviProgramName::Quillgrid),
                                parameter.isEmpty() ? QStringList() : QStringList{parameter}, AInstallPath);
    }
    DoProgress(1);
    return true;
}

// A modify counts its unit of progress but starts no client.
bool TOrviBlockOpenServerUrl::Modify(const QString &)
{
    DoProgress(1);
    return true;
}

bool TOrviBlockOpenServerUrl::Uninstall(const QString &)
{
    DoProgress(1);
    return true;
}
