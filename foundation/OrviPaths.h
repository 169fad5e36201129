#pragma once
// The product's data folders as the client's file helpers name them: the
// system folder is the user's application-data folder followed by
// "Orvisoft/". Folders end with "/"; an empty text means the folder cannot
// be had or made.

#include "spPaths.h"

class TOrviPaths : public TspPaths
{
public:
    TOrviPaths() = delete;

    // Not created.
    static QString GetOrviSysPath();
    // "OrviBOS/" of the system folder while that older folder exists, else
    // "Quillgrid/". Not created.
    static QString GetOrviBrowserPath();
    // The all-users "Orvisoft/" folder, created when missing.
    static QString GetOrviGlobalPath();
    // The all-users "Orvisoft/Quillgrid/" folder, created when missing.
    static QString GetOrviGlobalBrowserPath();
    // The system folder's ARelativePath, created when missing; empty for a
    // path with a ".." component.
    static QString CreateOrviSysPath(const QString &ARelativePath);
    // The system folder's file when it exists; else empty.
    static QString GetOrviSysFileName(const QString &AFileName);
    static QString GetOrviBrowserFileName(const QString &AFileName);
    // The system folder's AServiceURL + "/Users/" + AUser + "/", created;
    // empty when either has a ".." component.
    static QString GetOrviUserPath(const QString &AUser, const QString &AServiceURL);
};
