#pragma once
// Where the client keeps its files: the platform data folder
// "<data>/Orvisoft/Quillgrid/" under the user's data folder (or the older
// "Orvisoft/OrviBOS/" while that is still in use), the per-server user
// folders, temporary and unzip folders, the settings files and the log
// folder. Folders are created by the operations that return them; failures
// to create one are not reported, the caller fails when it uses the path.

#include <QtCore/QString>

class TOrviPath
{
public:
    // Under the user's data folder; moves the older folder to the current
    // name once when only the older one exists.
    TOrviPath();
    // The same under ARoot (a folder ending with "/").
    explicit TOrviPath(const QString &ARoot);

    // The process-wide instance, made at the first call.
    static TOrviPath &GetPathObj();

    // Whether the older folder is still the platform data folder (it is when
    // both folders exist or the move failed).
    bool HasOrviBosDir() const { return FHasOrviBosDir; }
    // The platform data folder without creating it.
    QString PlatformDataPath() const;

    QString GetOrviBOSPath() const;
    QString GetServiceConf() const;
    // Empty when the system has no all-users data folder.
    QString GetAllUsersServiceConf() const;
    QString GetFavoriteConf() const;
    QString GetDeviceConf() const;
    QString GetVipLoginInfoConf() const;
    QString GetLoginViewConf() const;
    QString GetUnzipPath() const;
    QString GetGlobalBizPath() const;
    QString GetQuillgridTemporaryFilesPath() const;
    QString GetQuillgridTemporaryFilesPath(const QString &APath) const;
    // Always under the current name, without trailing "/".
    QString GetOrviBOSTempPath() const;
    QString GetUserPath(const QString &AServiceUrl) const;
    QString GetCustomConf(const QString &AServiceUrl) const;

    // "<platform data folder>Log/LgYYMMDD_HHMMSS.Log", fixed at the first
    // call for the rest of the process; the folder is created then.
    static QString GetLog();

    // The per-server folder name: host and path without port and scheme,
    // with the characters file names cannot hold turned into "_"
    // ("http://H:8080/app/" gives "H_app").
    static QString ServiceUrlToFolderName(const QString &AServiceUrl);

private:
    QString DataFolderName() const;

    QString FRoot;
    bool FHasOrviBosDir = false;
};
