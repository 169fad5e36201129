#pragma once
// What every process role needs before its main window exists: the
// self-replacement of a downloaded program file, the role tests, closing
// running copies of a program and starting further copies.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// Environment variables between a parent and its child processes.
inline constexpr char OrviShadowVariable[] = "C5A44E2924414CFB96EAB7D61506E7F5Shadow";
inline constexpr char OrviUpdatePathVariable[] = "C5A44E2924414CFB96EAB7D61506E7F5ACPath";
inline constexpr char OrviUpdateUrlVariable[] = "C5A44E2924414CFB96EAB7D61506E7F5Update";
inline constexpr char OrviUpdateVersionVariable[] = "C5A44E2924414CFB96EAB7D61506E7FVerison";
inline constexpr char OrviUpdateServerVariable[] = "FA1D35DE9BF441369FD40FB0C903506CServer";

class TOrviMainApp;

class TOrviApp
{
public:
    TOrviApp() = delete;

    // The main application of this process; none outside the main role and
    // in a newcomer that hands its command line to the first instance.
    static TOrviMainApp *MainApp();
    static bool IsMainApp();
    // The main application holds the single-instance lock.
    static bool IsUniqueApp();
    // The main application holds no lock and is no shadow copy
    // ("-MultiInstance").
    static bool IsLonelyApp();
    // The main application is a shadow copy running in a job.
    static bool IsShadowApp();

    // The program file named "<base>.new" takes the place of "<base>" (the
    // old one kept as "<base>.backup") and is started: false, this process
    // ends. Otherwise leftovers "<base>.tmp" and "<base>.new" go: true. The
    // base name is the file name without its suffix, cut before any "_".
    static bool InitApp(const QString &AExePath = QString());
    // "-page" (or "-service") without "-MainInstance" and "-MultiInstance",
    // not a shadow process, and inside a job.
    static bool IsPageApp(const QString &ACmdText = QString());
    static bool IsServiceApp(const QString &ACmdText = QString());
    // Starts the program (this one when none is given) detached in its
    // folder; inside a job the command gains "-MainInstance".
    static bool CreateMainApp(const QString &ACmd, const QString &AExePath = QString());
    // The global atom AAtom holds this program's path.
    static bool IsExeNameAtom(std::uintptr_t AAtom);
    // The command CreateMainApp passes on.
    static QString MainAppCommand(const QString &ACmd, bool AInsideJob);

    // Starts an updater: a copy of the program (this one when none is
    // given) named "OrviUpdate" in a new folder of its own under the runtime
    // folder, with ACmd as its command line and the update address, version
    // and target path in its environment. A copy that fails posts error 4.
    static bool UpdateApp(const QString &AUpdateUrl, const QString &AUpdateVersion, const QString &ACmd,
                          const QString &AExePath = QString());
    // The program file an update replaces: the program's folder, or the
    // folder above a version folder (one whose name holds "."); an update
    // older than the running program goes to a folder of its version there.
    static QString UpdateTargetPath(const QString &AExePath, const QString &AUpdateVersion,
                                    const QString &ARunningVersion);
};

// Starts this program with "-MultiInstance " in front of the command unless
// it holds that switch.
bool StartMultiInstance(const QString &ACmdText);
// Terminates the running processes of the program file: those inside a job
// only when AInJobToo, and all of them or the first only. True when every
// attempted termination worked (also when none was attempted).
bool KillRunningCopies(const QString &AExePath, bool AInJobToo, bool AKillAll);

// Page addresses.
bool IsBlankUrl(const QString &AUrl);
QString GetUrlTitle(const QString &AUrl);
QString EncodePageUrl(const QString &AUrl);
// The decoded part after "#".
void DecodeUrlBookmark(const QString &AUrl, QString &ABookmark);
QString GetUrlParam(const QString &AUrl, const QString &AName);
