#pragma once
// File, folder and shell helpers of the client. Paths use "/"; a "\" in a
// path given to these helpers is read as a separator.

#include <QtCore/QString>

// The last write time as a local day serial, at the two-second resolution
// of DOS times; the current time when the file is not found.
double GetFileModifiedTime(const QString &AFileName);
// AExt (with its dot) in place of the name's extension, or appended.
QString ReplaceFileExt(const QString &AFileName, const QString &AExt);
QString SlashToBackslash(const QString &APath);
// The name with "/" separators, its folder created when missing. Raises
// EOrviException "创建目录[folder]时出错" when the folder cannot be made.
QString ForceFileDir(const QString &AFileName);
// ARelative resolved against AFolder ("." and ".." applied); an absolute
// ARelative stands alone.
QString CombinePath(const QString &AFolder, const QString &ARelative);
// The user's roaming application-data folder, without trailing "/".
QString GetAppDataFolder();

enum class TOrviWait { NoWait, Wait };

// Starts a program (AParameters split as a command line, never through a
// shell) in its own folder, or opens a document or address with the
// desktop's handler. With Wait, returns only once a started program ended.
// True when the start succeeded.
bool ShellExecuteWait(const QString &AFile, const QString &AParameters, TOrviWait AWait);
// As ShellExecuteWait without waiting; raises EOrviException with the
// system's reason when nothing could be started.
void ShellOpen(const QString &AFile, const QString &AParameters);
