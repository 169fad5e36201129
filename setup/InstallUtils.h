#pragma once
// The installer's class-level helpers. Most come from the client's file and
// registry helpers unchanged (copying, removing, cleaning folders, links,
// registry values, URL schemes, processes, services); this class adds what
// the installer does differently: its strict version texts, the version
// resource texts, the administrator test, the probe of a folder that is yet
// to be made, its own removal, the shell folders of the installation scope,
// resources and the command-line item reader. Nothing raises.

#include "spRegistry.h"

#include <cstdint>

class QIODevice;

using TOrviFileVersion = TspFileVersion;

// The shell's folder numbers the installer asks for.
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_COMMON_PROGRAMS = 0x0017;

class TInstallUtils : public TspRegistry
{
public:
    TInstallUtils() = delete;

    // Four decimal numbers up to 65535, each followed by "."; text after the
    // fourth is ignored; anything else is no version.
    static TOrviFileVersion StrToVersion(const QString &AVersion);
    // "1.2.3.4", or "Invalid Version".
    static QString VersionToStr(const TOrviFileVersion &AVersion);
    // 1, 0 or -1, field by field from the major number.
    static int CompareVer(const TOrviFileVersion &AVer1, const TOrviFileVersion &AVer2);
    // The text AKey ("ProductName", "CompanyName") a program of ours carries;
    // empty for other files and keys.
    static QString GetFileVersionInfo(const QString &AFileName, const QString &AKey);
    // A program file for x86-64 (or IA-64, Alpha 64) in the PE format.
    static bool Is64BitPEFile(const QString &AFileName);
    // No 32-bit emulation exists here.
    static bool IsWin64() { return false; }

    // Whether this run installs for the whole machine (see TInstallScope);
    // nothing ever asks for elevation.
    static bool IsAdministrators();
    // As the client's, but a missing path is judged by its nearest existing
    // ancestor, since a new installation folder does not exist yet.
    static bool IsReadOnly(const QString &APath);

    // Unlinks the running program file (the process keeps running), removes
    // its folder when empty and, with ARemoveParentDir, then the parent when
    // empty.
    static void DeleteApp(bool ARemoveParentDir);

    // The installation scope's shell folder with a trailing "/"; empty when
    // unknown. AFolder: CSIDL_DESKTOPDIRECTORY, CSIDL_PROGRAM_FILES,
    // CSIDL_COMMON_PROGRAMS or CSIDL_COMMON_APPDATA.
    static QString GetSysDir(int AFolder);
    static QString GetSysPath(const QString &APath, int AFolder);
    // The scope's base folder: drives have no counterpart here.
    static QString GetIdleDrive(std::int64_t ANeedSize);

    // The resource ":/setup/<AResID>" written to a new file; false on any failure.
    static bool GetResAsFile(int AResID, const QString &AFileName);
    // That resource as UTF-8 text; empty on any failure.
    static QString GetResAsStr(int AResID);
    // The rest of AStream written to a new file; false on any failure.
    static bool SaveStreamToFile(QIODevice &AStream, const QString &AFileName);

    // Item AIndex (from 0) of ACmd split at ADelimiter; empty for a negative
    // or too large index.
    static QString GetCmdItem(QChar ADelimiter, const QString &ACmd, int AIndex);
};
