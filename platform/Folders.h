#pragma once
// Where the system's folders are. The Windows known folders map to the XDG
// folders: roaming application data is $XDG_DATA_HOME (default
// ~/.local/share), all-users application data the first folder of
// $XDG_CONFIG_DIRS (default /etc/xdg). Every folder can be moved through the
// environment, which is how tests keep away from the real home folder.
// Folder paths end with "/".

#include <QtCore/QString>

namespace plat {

enum class TFolder {
    RoamingAppData, // $XDG_DATA_HOME
    CommonAppData,  // first of $XDG_CONFIG_DIRS
    ProgramFiles,   // $QUILL_PROGRAM_FILES, default /opt
    ProgramDir,     // $QUILL_PROGRAM_DIR, default the running program's folder
    Temp,           // QDir::tempPath(), so $TMPDIR
    Runtime,        // $XDG_RUNTIME_DIR
    Home,           // $HOME
    Documents,      // the user's documents folder (XDG user folders) when it exists, else $HOME
};

// The shell's folder numbers that the system asks for.
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_PROGRAM_FILES = 38;

// The folder, ending with "/"; empty when the system has none. Nothing is
// created.
QString FolderPath(TFolder AFolder);

// The folder of a CSIDL number, ending with "/"; empty for a number that has
// no folder here.
QString SpecialFolderPath(int ACsidl);

// The running program's own file (/proc/self/exe).
QString ProgramFileName();

// A path as the system wrote it with "\" separators, in "/" form.
QString ToFilePath(const QString &APath);

// APath with one "/" at its end ("\" counts as one).
QString IncludeTrailingPathDelimiter(const QString &APath);

} // namespace plat
