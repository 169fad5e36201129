#include "OrviBlockFiles.h"

#include "FileLog.h"
#include "Folders.h"
#include "InstallScope.h"
#include "OrviProgramNames.h"
#include "SetupStrings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr quint32 kDefaultFileMode = 0644;
constexpr quint32 kDefaultFolderMode = 0755;

// Never set-id, never writable by others.
mode_t SafeMode(quint32 AMode, quint32 ADefault)
{
    return mode_t((AMode == 0 ? ADefault : AMode) & 0777 & ~022u);
}

bool SetTimes(const QString &AFileName, qint64 AMTime)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(AMTime), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(AFileName).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QString LastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString CleanFolder(const QString &APath)
{
    return QDir::cleanPath(plat::ToFilePath(APath));
}

// What the manifest keeps of an entry: its name and, for a file, the size
// and time it was written with.
QJsonObject ManifestEntry(const plat::TZipEntryInfo &AEntry)
{
    QJsonObject entry{{QStringLiteral("Name"), AEntry.Name}};
    if (AEntry.Kind == plat::TZipEntryKind::File) {
        entry.insert(QStringLiteral("Size"), AEntry.Size);
        entry.insert(QStringLiteral("MTime"), AEntry.MTime);
    }
    return entry;
}

// A manifest entry; a file without its size or time never reads as unchanged.
plat::TZipEntryInfo EntryOf(const QJsonValue &AValue)
{
    const QJsonObject object = AValue.toObject();
    plat::TZipEntryInfo entry;
    entry.Name = object.value(QStringLiteral("Name")).toString();
    entry.Kind = entry.Name.endsWith(u'/') ? plat::TZipEntryKind::Folder : plat::TZipEntryKind::File;
    entry.Size = object.value(QStringLiteral("Size")).toInteger(-1);
    entry.MTime = object.value(QStringLiteral("MTime")).toInteger(-1);
    return entry;
}

// Whether the file is still as the install wrote it.
bool IsAsWritten(const plat::TZipEntryInfo &AEntry, const QFileInfo &AFile)
{
    return AFile.isFile() && !AFile.isSymLink() && AFile.size() == AEntry.Size
           && AFile.lastModified().toSecsSinceEpoch() == AEntry.MTime;
}

} // namespace

TOrviBlockFiles::TOrviBlockFiles(const QString &AOwnFile) : FZipArchive(AOwnFile) {}

TOrviBlockFiles::~TOrviBlockFiles()
{
    if (!FInstallPath.isEmpty())
        QDir(FInstallPath + u'/' + BackupName.toString()).removeRecursively();
}

bool TOrviBlockFiles::IsProtectedFolder(const QString &APath)
{
    const QString path = CleanFolder(APath);
    const QString root = CleanFolder(TInstallScope::SystemRoot());
    const auto system = [&root](const char *AFolder) { return CleanFolder(root + u'/' + QLatin1String(AFolder)); };
    const QString home = CleanFolder(plat::FolderPath(plat::TFolder::Home));
    QStringList protectedFolders{root, system("opt"), system("usr"), system("usr/local"), home,
                                 home + QStringLiteral("/.local"), home + QStringLiteral("/.local/share"),
                                 home + QStringLiteral("/.config"), home + QStringLiteral("/.cache"),
                                 CleanFolder(TInstallScope::BaseFolder())};
    if (TInstallScope::IsSuperUser()) {
        for (const char *folder : {"etc", "var", "home", "usr/share", "srv", "boot", "root"})
            protectedFolders.append(system(folder));
        if (QFileInfo(path).path() == root)
            return true;
    }
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        for (const QString &folder : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts))
            protectedFolders.append(CleanFolder(folder));
    }
    return path.isEmpty() || protectedFolders.contains(path);
}

bool TOrviBlockFiles::CanInstall(const QString &)
{
    if (!FZipArchive.VerifyDigest()) {
        ShowError(SetupString(sidExtractFailed, QStringLiteral("the delivery's SHA-256 digest is wrong or missing")));
        return false;
    }
    if (!FZipArchive.IsOpen() && !FZipArchive.Open()) {
        ShowError(FZipArchive.ErrorText());
        return false;
    }
    return true;
}

bool TOrviBlockFiles::Install(const QString &AInstallPath)
{
    FInstallPath = AInstallPath;
    if (!TInstallUtils::CreatePath(AInstallPath)) {
        Fail(LastSystemError());
        return false;
    }
    if (!CheckEntries())
        return false;
    QDir(FInstallPath + u'/' + BackupName.toString()).removeRecursively();
    for (int i = 0; i < FZipArchive.Count() && !FCancel; ++i) {
        const plat::TZipEntryInfo entry = FZipArchive.Entry(i);
        const QString target = TargetOf(entry);
        ShowStatus(SetupString(sidExtracting, target));
        if (!ExtractEntry(entry, i, target)) {
            Fail(QStringLiteral("%1: %2").arg(target, LastSystemError()));
            return false;
        }
        FCancel = DoProgress(++FProgress);
    }
    if (FCancel)
        return false;
    if (!WriteManifest()) {
        Fail(LastSystemError());
        return false;
    }
    return true;
}

bool TOrviBlockFiles::CheckEntries()
{
    for (int i = 0; i < FZipArchive.Count(); ++i) {
        const plat::TZipEntryInfo entry = FZipArchive.Entry(i);
        if (!plat::TAppendedZip::IsPlainEntry(entry)) {
            Fail(QStringLiteral("the entry \"%1\" is no plain file or folder inside the installation folder")
                     .arg(entry.Name));
            return false;
        }
    }
    return true;
}

bool TOrviBlockFiles::ExtractEntry(const plat::TZipEntryInfo &AEntry, int AIndex, const QString &ATarget)
{
    if (!MakeFolders(QFileInfo(ATarget).path(), false))
        return false;
    if (AEntry.Kind == plat::TZipEntryKind::Folder) {
        if (!MakeFolders(ATarget, true))
            return false;
        return ::chmod(QFile::encodeName(ATarget).constData(), SafeMode(AEntry.Mode, kDefaultFolderMode)) == 0;
    }
    return WriteFile(AIndex, AEntry.Mode, AEntry.MTime, ATarget);
}

// Creates the missing folders from F down to AFolder; a link or a file on
// the way fails, so that nothing is written through it.
bool TOrviBlockFiles::MakeFolders(const QString &AFolder, bool AIsEntry)
{
    const QString folder = CleanFolder(AFolder);
    const QString root = CleanFolder(FInstallPath);
    if (folder == root)
        return true;
    const QFileInfo info(folder);
    if (!folder.startsWith(root + u'/') || info.isSymLink() || (info.exists() && !info.isDir())) {
        errno = EEXIST;
        return false;
    }
    if (!MakeFolders(info.path(), false))
        return false;
    if (info.isDir()) {
        if (AIsEntry)
            FSteps.push_back({folder, TDone::KeptFolder, true});
        return true;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0)
        return false;
    FSteps.push_back({folder, TDone::CreatedFolder, AIsEntry});
    return true;
}

bool TOrviBlockFiles::WriteFile(int AIndex, quint32 AMode, qint64 AMTime, const QString &ATarget)
{
    const QFileInfo existing(ATarget);
    if (existing.isSymLink() || existing.isDir()) {
        errno = EEXIST;
        return false;
    }
    QSaveFile file(ATarget);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!FZipArchive.ReadEntry(AIndex, [&file](const QByteArray &block) { return file.write(block) == block.size(); })) {
        file.cancelWriting();
        errno = EIO;
        return false;
    }
    const bool replaces = existing.exists();
    const QString backup = BackupOf(ATarget);
    if (replaces && (!QDir().mkpath(QFileInfo(backup).path()) || !QFile::rename(ATarget, backup)))
        return false;
    if (!file.commit()) {
        if (replaces)
            QFile::rename(backup, ATarget);
        return false;
    }
    FSteps.push_back({ATarget, replaces ? TDone::ReplacedFile : TDone::CreatedFile, true});
    return ::chmod(QFile::encodeName(ATarget).constData(), SafeMode(AMode, kDefaultFileMode)) == 0
           && SetTimes(ATarget, AMTime);
}

void TOrviBlockFiles::Rollback(const QString &)
{
    for (auto step = FSteps.rbegin(); step != FSteps.rend(); ++step) {
        ShowStatus(SetupString(sidRemoving, step->Target));
        UndoStep(*step);
        if (step->IsEntry)
            DoProgress(--FProgress);
    }
    FSteps.clear();
    if (!FInstallPath.isEmpty())
        QDir(FInstallPath + u'/' + BackupName.toString()).removeRecursively();
    DoProgress(0);
}

void TOrviBlockFiles::UndoStep(const TStep &AStep)
{
    switch (AStep.Done) {
    case TDone::KeptFolder:
        break;
    case TDone::CreatedFolder:
        QDir().rmdir(AStep.Target);
        break;
    case TDone::CreatedFile:
        TInstallUtils::RemoveFile(AStep.Target);
        break;
    case TDone::ReplacedFile:
        TInstallUtils::RemoveFile(AStep.Target);
        QFile::rename(BackupOf(AStep.Target), AStep.Target);
        break;
    }
}

bool TOrviBlockFiles::Uninstall(const QString &AInstallPath)
{
    FInstallPath = AInstallPath;
    // Decided first: removing the uninstaller may unlink the running program.
    const QString uninstaller = FInstallPath + u'/' + OrviProgramName::Uninstall.toString();
    const bool runsFromFolder = CleanFolder(uninstaller) == CleanFolder(plat::ProgramFileName());
    RemoveEntries(InstalledEntries());
    if (FCancel)
        return false;
    QFile::remove(FInstallPath + u'/' + ManifestName.toString());
    QDir(FInstallPath + u'/' + BackupName.toString()).removeRecursively();
    RemoveInstallFolder(runsFromFolder);
    return true;
}

// The manifest's entries; the delivery's own, with their sizes and times,
// when there is no manifest to read.
std::vector<plat::TZipEntryInfo> TOrviBlockFiles::InstalledEntries() const
{
    QFile manifest(FInstallPath + u'/' + ManifestName.toString());
    std::vector<plat::TZipEntryInfo> entries;
    if (manifest.open(QIODevice::ReadOnly)) {
        const QJsonObject root = QJsonDocument::fromJson(manifest.readAll()).object();
        for (const QJsonValue &entry : root.value(QStringLiteral("Entries")).toArray())
            entries.push_back(EntryOf(entry));
    }
    if (entries.empty()) {
        for (int i = 0; i < FZipArchive.Count(); ++i)
            entries.push_back(FZipArchive.Entry(i));
    }
    return entries;
}

// Latest first, so that a folder is empty once its turn comes.
void TOrviBlockFiles::RemoveEntries(const std::vector<plat::TZipEntryInfo> &AEntries)
{
    for (auto entry = AEntries.rbegin(); entry != AEntries.rend() && !FCancel; ++entry) {
        if (!plat::TAppendedZip::IsPlainEntry(*entry))
            continue;
        const QString target = TargetOf(*entry);
        ShowStatus(SetupString(sidRemoving, target));
        if (RemoveEntry(*entry, target))
            FCancel = DoProgress(++FProgress);
    }
}

// A file goes while it is as written, a folder once it is empty unless it is
// protected; a missing target counts as gone.
bool TOrviBlockFiles::RemoveEntry(const plat::TZipEntryInfo &AEntry, const QString &ATarget) const
{
    const QFileInfo info(ATarget);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (AEntry.Kind == plat::TZipEntryKind::Folder)
        return info.isDir() && !info.isSymLink() && !IsProtectedFolder(ATarget) && QDir().rmdir(ATarget);
    if (!IsAsWritten(AEntry, info)) {
        WriteLog(QStringLiteral("Uninstall keeps %1: it changed after the install").arg(ATarget), TLogLevel::Warn);
        return false;
    }
    return TInstallUtils::RemoveFile(ATarget);
}

// The uninstaller goes too, then F and its parent once they are empty,
// unless they are protected.
void TOrviBlockFiles::RemoveInstallFolder(bool ARunsFromFolder)
{
    const QString parent = QFileInfo(FInstallPath).path();
    const bool folderMayGo = !IsProtectedFolder(FInstallPath);
    const bool parentMayGo = folderMayGo && !IsProtectedFolder(parent);
    if (ARunsFromFolder && folderMayGo) {
        TInstallUtils::DeleteApp(parentMayGo && TInstallUtils::IsEmptyFiles(parent));
        return;
    }
    TInstallUtils::RemoveFile(FInstallPath + u'/' + OrviProgramName::Uninstall.toString());
    if (folderMayGo && QDir().rmdir(FInstallPath) && parentMayGo)
        QDir().rmdir(parent);
}

bool TOrviBlockFiles::WriteManifest() const
{
    QJsonArray entries;
    for (int i = 0; i < FZipArchive.Count(); ++i)
        entries.append(ManifestEntry(FZipArchive.Entry(i)));
    QSaveFile file(FInstallPath + u'/' + ManifestName.toString());
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("Entries"), entries}}).toJson();
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QString TOrviBlockFiles::TargetOf(const plat::TZipEntryInfo &AEntry) const
{
    QString name = AEntry.Name;
    if (name.endsWith(u'/'))
        name.chop(1);
    return FInstallPath + u'/' + name;
}

QString TOrviBlockFiles::BackupOf(const QString &ATarget) const
{
    return FInstallPath + u'/' + BackupName.toString() + ATarget.mid(FInstallPath.size());
}

void TOrviBlockFiles::Fail(const QString &AReason)
{
    ShowError(SetupString(sidExtractFailed, AReason));
}
