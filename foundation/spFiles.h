#pragma once
// Class-level file helpers of the client: file versions, text files,
// copying and deleting, shortcuts, processes and services. Comparisons of
// paths follow the file system: they are case-sensitive. No operation
// raises.
//
// Processes: only processes of the same user whose program file is the
// given one are ended, never this process. Services are systemd user units
// driven through "systemctl --user"; without a user service manager every
// service operation reports failure.

#include "spPaths.h"

#include <cstdint>

// A file version; 65535 in any field means "no version".
struct TspFileVersion
{
    std::uint16_t wMajorVersion = 65535;
    std::uint16_t wMinorVersion = 65535;
    std::uint16_t wReleaseVersion = 65535;
    std::uint16_t wBuildVersion = 65535;

    bool operator==(const TspFileVersion &) const = default;
};

class TspFiles : public TspPaths
{
public:
    TspFiles() = delete;

    // The version a program of ours carries (its build's project version);
    // no version for any other file.
    static TspFileVersion GetFileVersion(const QString &AFileName);
    static bool IsValidFileVersion(const TspFileVersion &AFileVersion);
    // "1.2" -> 1.2.0.0; parts that are no integers are dropped; no part
    // left -> no version.
    static TspFileVersion StrToVersion(const QString &AVersion);
    static QString VersionToStr(const TspFileVersion &AVersion);

    // The file as text: a UTF-8 or UTF-16 byte-order mark picks that
    // encoding, else the ANSI code page. ADefault when the file is missing
    // or cannot be read.
    static QString FileToStr(const QString &AFileName, const QString &ADefault = QString());
    // Writes the UTF-8 byte-order mark and AStr in UTF-8, creating the
    // folder; the old content stays unless the whole new one was written.
    static bool StrToFile(const QString &AStr, const QString &AFileName);
    static std::uint32_t GetFileSize(const QString &AFileName);

    // Copies one file (the same path copies nothing and succeeds). The
    // target is replaced only once the whole copy is written.
    static bool CopyFile(const QString &AScr, const QString &ADest, bool AFailIfExists);
    // Copies a folder tree; goes on after a failure and reports it.
    static bool CopyFiles(const QString &ASource, const QString &ADest);
    // A desktop launcher AFileName for ASourceFile, run in its folder.
    static void CreateLinkFile(const QString &ASourceFile, const QString &AFileName, const QString &ADescription);
    static bool RemoveFile(const QString &AFileName);
    static bool RemoveFileOrDir(const QString &APath, bool AFailIfNotExists);
    // Removes the folder tree when it holds no file but the program's own.
    static void RemoveEmptyDir(const QString &APath);
    // Appends the full names of APath's files whose names match the mask
    // ("*", "?", "[set]", any case; "*.*" takes every file).
    static void GetFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern);
    // The same over the whole tree, depth first in listing order.
    static void GetAllFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern);

    // Ends processes running the program file AFileName (full path); a
    // process inside a job is left alone unless AIgnoreJob. Up to five
    // passes, 2500 ms apart; true when a pass succeeded.
    static bool KillProcess(const QString &AFileName, bool AIgnoreJob, bool AllInstance);
    // As KillProcess for AName; a bare program name is taken from the
    // program's own folder.
    static bool KillProcessFromName(const QString &AName, bool AIgnoreJob, bool AllInstance);

    static bool ServiceExists(const QString &AServiceName);
    // The service's command line as stored; empty when unknown.
    static QString ServiceFile(const QString &AServiceName);
    static bool ServiceStop(const QString &AServiceName, int ATimeout);
    static bool ServiceStart(const QString &AServiceName, int ATimeout);
    static bool UninstallService(const QString &AServiceName);
    // ADependencies: unit names separated by null characters.
    static bool InstallService(const QString &AFileName, const QString &AServiceName, const QString &ADisplayName,
                               const QString &ADescription, const QString &ADependencies,
                               const QString &ADependOnService);
};
