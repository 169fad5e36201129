#pragma once
// Class-level folder helpers of the client: creating and cleaning folders,
// resolving relative paths, special folders and disk space. Paths use "/"
// and a "\" in input is read as one; returned folders end with "/". No
// operation raises: failures come back as false, an empty text or 0.

#include "spString.h"

#include <QtCore/QStringList>

#include <cstdint>

class TspPaths : public TspString
{
public:
    TspPaths() = delete;

    // Makes APath exist with its missing parents; false for an empty or
    // relative path or when a level cannot be made.
    static bool CreatePath(const QString &APath);
    // ARelativePath resolved against the folder ABasePath, "." and ".."
    // applied; a trailing "/" of the relative path survives.
    static QString GetAbsolutePath(const QString &ABasePath, const QString &ARelativePath);
    // Removes the empty sub-trees of APath, and APath when it ends up empty;
    // false when any file was met. A folder that cannot be listed gives true.
    static bool CleanEmptyDir(const QString &APath);
    // Deletes APath's files; with ACleanSubDir also its sub-folders and APath
    // itself. Links are removed, never followed.
    static bool CleanDir(const QString &APath, bool ACleanSubDir);
    static bool IsEmptyDir(const QString &APath);
    // True when the tree holds no file besides the running program's own.
    static bool IsEmptyFiles(const QString &APath);
    // True when the path is missing or cannot be written (a folder is probed
    // by creating a file in it).
    static bool IsReadOnly(const QString &APath);
    // The desktop has no change notices for single items: nothing to tell.
    static void FlushFileOrDir(const QString &APath);
    // The first folder of the tree (ABasePath first, then depth first) that
    // holds AExistFile ("/name"), without trailing "/"; empty when none.
    static QString SearchPath(const QString &ABasePath, const QString &AExistFile);
    static QString GetSystemPath(int ACSIDL);
    // The special folder's AFileName when that file exists; else empty.
    static QString GetSysFile(const QString &AFileName, int ACSIDL);
    // The temporary folder's sub-folder AFolder when it can be made, else the
    // temporary folder itself.
    static QString GetSysTempPath(const QString &AFolder);
    // A writable place outside the system's file system with more than
    // ANeedSize free bytes; the all-users data folder when there is none.
    static QString GetIdleDrive(std::int64_t ANeedSize);
    static bool EnoughSpace(const QString &APath, std::int64_t ANeedSize);
    static bool CheckDiskSpace(const QString &APath, std::int64_t ASize);
    // Of the files in APath matching the wildcard pattern, the full name
    // that sorts last in case-insensitive text order.
    static QString GetHigherVersionFile(const QString &APath, const QString &ASearchPattern);
    // Appends the full names of APath's files matching the wildcard pattern.
    static void GetFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern);
    // 1023 -> "1023B", 1536 -> "1.50K", 1048576 -> "1M".
    static QString SpaceSizeToStr(std::int64_t ASize);

protected:
    // Deletes one file or link. Never truncates first: a file that cannot be
    // deleted keeps its content.
    static bool ForceDeleteFile(const QString &AFileName);
    static bool IsOwnProgramFile(const QString &AFileName);
    // Free bytes for this user on the file system holding APath (or its
    // nearest existing parent); -1 when they cannot be read.
    static std::int64_t FreeBytes(const QString &APath);
};
