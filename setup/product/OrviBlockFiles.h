#pragma once
// The payload block: the delivery appended to the installer's own program
// file, written into the installation folder F and taken out of it again.
//
// Nothing is written before the archive's digest is checked and every
// entry is known to be a plain file or folder whose name stays inside F.
// Each file is written to a temporary name and renamed over its target; a
// file it replaces first moves to a backup folder in F, so that a roll-back
// restores it and removes only what this run created. A successful install
// leaves a manifest in F naming each entry with the size and time it was
// written with. An uninstall takes out exactly those (the delivery's own
// entries stand in for a missing or damaged manifest) and F's uninstaller:
// a file whose size or time changed since is the user's now and stays (the
// log says so), a folder goes only once it is empty, and anything else in F
// is never touched.

#include "AppendedZip.h"
#include "CustomInstall.h"

#include <vector>

class TOrviBlockFiles : public TCustomInstallBlock
{
public:
    explicit TOrviBlockFiles(const QString &AOwnFile);
    // Drops the backup of a run that did not roll back.
    ~TOrviBlockFiles() override;

    int WorkTotal() const override { return FZipArchive.Count(); }
    bool CanInstall(const QString &AInstallPath) override;
    bool Install(const QString &AInstallPath) override;
    void Rollback(const QString &AInstallPath) override;
    bool Uninstall(const QString &AInstallPath) override;

    static constexpr QStringView ManifestName = u".quillgrid-install.json";
    static constexpr QStringView BackupName = u".quillgrid-backup";
    // Folders an uninstall never removes: "/", the home folder, /opt, /usr,
    // /usr/local, the XDG base folders and the scope's base folder; for the
    // super-user also /etc, /var, /home, /usr/share, /srv, /boot, /root and
    // every folder directly below "/". The system folders hang from
    // TInstallScope::SystemRoot().
    static bool IsProtectedFolder(const QString &APath);

private:
    enum class TDone { KeptFolder, CreatedFolder, CreatedFile, ReplacedFile };
    struct TStep
    {
        QString Target;
        TDone Done;
        bool IsEntry; // counted on the progress bar
    };

    bool CheckEntries();
    bool ExtractEntry(const plat::TZipEntryInfo &AEntry, int AIndex, const QString &ATarget);
    bool MakeFolders(const QString &AFolder, bool AIsEntry);
    bool WriteFile(int AIndex, quint32 AMode, qint64 AMTime, const QString &ATarget);
    void UndoStep(const TStep &AStep);
    std::vector<plat::TZipEntryInfo> InstalledEntries() const;
    void RemoveEntries(const std::vector<plat::TZipEntryInfo> &AEntries);
    bool RemoveEntry(const plat::TZipEntryInfo &AEntry, const QString &ATarget) const;
    void RemoveInstallFolder(bool ARunsFromFolder);
    bool WriteManifest() const;
    QString TargetOf(const plat::TZipEntryInfo &AEntry) const;
    QString BackupOf(const QString &ATarget) const;
    void Fail(const QString &AReason);

    plat::TAppendedZip FZipArchive;
    int FProgress = 0;
    bool FCancel = false;
    QString FInstallPath;
    std::vector<TStep> FSteps;
};
