#pragma once
// The product's blocks besides the payload: the uninstall entry, the
// launchers, settings and URL scheme, and the start of the client. Each
// reads the installer's own file and command line through the engine that
// owns it.

#include "CustomInstall.h"

// The uninstall entry under HKEY_LOCAL_MACHINE, and the copy of the
// installer that serves as the installation's uninstaller.
class TOrviBlockAPPInfo : public TCustomInstallBlock
{
public:
    explicit TOrviBlockAPPInfo(const TCustomInstall &AInstall) : FInstall(AInstall) {}

    bool CanInstall(const QString &AInstallPath) override;
    bool CanUninstall(const QString &AInstallPath) override;
    bool Install(const QString &AInstallPath) override;
    void Rollback(const QString &AInstallPath) override;
    bool Uninstall(const QString &AInstallPath) override;

private:
    bool WriteEntry(const QString &AInstallPath);

    const TCustomInstall &FInstall;
};

// Launchers (desktop and applications menu), the per-machine settings, the
// vendor key and the quillgrid:// scheme with its desktop default.
class TOrviBlockLink : public TCustomInstallBlock
{
public:
    explicit TOrviBlockLink(const TCustomInstall &AInstall) : FInstall(AInstall) {}

    int WorkTotal() const override { return 3; }
    bool Install(const QString &AInstallPath) override;
    bool Uninstall(const QString &AInstallPath) override;

    static QString MenuEntryName();
    static QString UninstallMenuEntryName();
    static QString DesktopLauncherName();

private:
    void WriteLaunchers(const QString &AInstallPath);
    void WriteServiceConf();
    bool WriteVendorKey(const QString &AInstallPath);
    bool RegisterScheme(const QString &AInstallPath);

    const TCustomInstall &FInstall;
};

// Starts the client once it is installed, with the installer's first plain
// parameter as its one argument, never as the super-user.
class TOrviBlockOpenServerUrl : public TCustomInstallBlock
{
public:
    explicit TOrviBlockOpenServerUrl(const TCustomInstall &AInstall) : FInstall(AInstall) {}

    bool Install(const QString &AInstallPath) override;
    bool Modify(const QString &AInstallPath) override;
    bool Uninstall(const QString &AInstallPath) override;

private:
    const TCustomInstall &FInstall;
};
