#include "spPaths.h"

#include "Folders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr auto kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The entries of a folder in listing order; links are reported as links so
// that no walk ever leaves the tree.
QFileInfoList Entries(const QString &AFolder, QDir::Filters AFilters = kAllEntries)
{
    return QDir(plat::ToFilePath(AFolder)).entryInfoList(AFilters, QDir::NoSort);
}

bool IsRealFolder(const QFileInfo &AInfo)
{
    return AInfo.isDir() && !AInfo.isSymLink();
}

bool CanList(const QString &AFolder)
{
    const QFileInfo info(plat::ToFilePath(AFolder));
    return info.isDir() && info.isReadable();
}

bool RemoveFolder(const QString &AFolder)
{
    return QDir().rmdir(plat::ToFilePath(AFolder));
}

// The whole part and, when not 0, two digits of hundredths; the division
// rounds to the nearest hundredth with ties to even.
QString HundredthsText(std::int64_t ASize, std::int64_t ADivisor)
{
    const __int128 scaled = static_cast<__int128>(ASize) * 100;
    std::int64_t hundredths = static_cast<std::int64_t>(scaled / ADivisor);
    const __int128 twiceRest = (scaled % ADivisor) * 2;
    if (twiceRest > ADivisor || (twiceRest == ADivisor && hundredths % 2 != 0))
        ++hundredths;
    const std::int64_t fraction = hundredths % 100;
    QString text = QString::number(hundredths / 100);
    if (fraction != 0)
        text += u'.' + QString::number(fraction).rightJustified(2, u'0');
    return text;
}

dev_t DeviceOf(const QString &APath)
{
    struct stat st {};
    return ::stat(QFile::encodeName(APath).constData(), &st) == 0 ? st.st_dev : 0;
}

} // namespace

bool TspPaths::CreatePath(const QString &APath)
{
    const QString path = plat::ToFilePath(APath);
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    return QDir().mkpath(path);
}

QString TspPaths::GetAbsolutePath(const QString &ABasePath, const QString &ARelativePath)
{
    const QString base = plat::ToFilePath(ABasePath);
    const QString relative = plat::ToFilePath(ARelativePath);
    if (relative.isEmpty())
        return base;
    if (base.isEmpty() || base == u"/")
        return relative;

    QStringList result = base.split(u'/');
    if (result.size() > 1 && result.last().isEmpty())
        result.removeLast();
    // The first component (the root) is never climbed over.
    const auto dropLast = [&result] {
        if (result.size() > 1)
            result.removeLast();
    };
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const bool first = i == 0;
        const bool last = i == parts.size() - 1 && !first;
        if (part == u"..")
            dropLast();
        else if (part == u".")
            continue;
        else if (first && part.isEmpty())
            result = QStringList{result.first()};
        else if (!part.isEmpty() || last)
            result.append(part);
    }
    return result.join(u'/');
}

bool TspPaths::CleanEmptyDir(const QString &APath)
{
    if (!CanList(APath))
        return true;
    bool result = true;
    for (const QFileInfo &entry : Entries(APath)) {
        if (IsRealFolder(entry))
            result = CleanEmptyDir(entry.filePath()) && result;
        else
            result = false;
    }
    return result && RemoveFolder(APath);
}

bool TspPaths::CleanDir(const QString &APath, bool ACleanSubDir)
{
    if (!CanList(APath))
        return true;
    bool result = true;
    for (const QFileInfo &entry : Entries(APath)) {
        if (IsRealFolder(entry)) {
            if (ACleanSubDir)
                result = CleanDir(entry.filePath(), true) && result;
        } else if (!ForceDeleteFile(entry.filePath()) && !IsOwnProgramFile(entry.filePath())) {
            result = false;
        }
    }
    if (ACleanSubDir && result)
        return RemoveFolder(APath);
    return result;
}

bool TspPaths::IsEmptyDir(const QString &APath)
{
    return Entries(APath).isEmpty();
}

bool TspPaths::IsEmptyFiles(const QString &APath)
{
    for (const QFileInfo &entry : Entries(APath)) {
        if (IsRealFolder(entry) ? !IsEmptyFiles(entry.filePath()) : !IsOwnProgramFile(entry.filePath()))
            return false;
    }
    return true;
}

bool TspPaths::IsReadOnly(const QString &APath)
{
    const QFileInfo info(plat::ToFilePath(APath));
    if (!info.exists() || !info.isWritable())
        return true;
    if (!info.isDir())
        return !QFile(info.filePath()).open(QIODevice::ReadWrite);
    QFile probe(IncludeTrailing(info.filePath(), u'/') + QStringLiteral("C9CAA9F4CE484429B77D4BA05B89CFE4.guid"));
    if (probe.exists())
        return !probe.open(QIODevice::ReadWrite);
    if (!probe.open(QIODevice::NewOnly | QIODevice::ReadWrite))
        return true;
    probe.close();
    probe.remove();
    return false;
}

void TspPaths::FlushFileOrDir(const QString &) {}

QString TspPaths::SearchPath(const QString &ABasePath, const QString &AExistFile)
{
    const QString base = ExcludeTrailing(plat::ToFilePath(ABasePath), u'/');
    if (QFileInfo(base + plat::ToFilePath(AExistFile)).isFile())
        return base;
    for (const QFileInfo &entry : Entries(base, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            continue;
        const QString found = SearchPath(entry.filePath(), AExistFile);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString TspPaths::GetSystemPath(int ACSIDL)
{
    return plat::SpecialFolderPath(ACSIDL);
}

QString TspPaths::GetSysFile(const QString &AFileName, int ACSIDL)
{
    const QString folder = GetSystemPath(ACSIDL);
    if (folder.isEmpty())
        return {};
    const QString fileName = folder + plat::ToFilePath(AFileName);
    return QFileInfo::exists(fileName) ? fileName : QString();
}

QString TspPaths::GetSysTempPath(const QString &AFolder)
{
    const QString temp = plat::FolderPath(plat::TFolder::Temp).left(260).trimmed();
    const QString folder = plat::IncludeTrailingPathDelimiter(temp + plat::ToFilePath(AFolder));
    return CreatePath(folder) ? folder : temp;
}

QString TspPaths::GetIdleDrive(std::int64_t ANeedSize)
{
    const dev_t systemDevice = DeviceOf(QStringLiteral("/"));
    const QString programs = plat::FolderPath(plat::TFolder::ProgramFiles);
    if (DeviceOf(programs) != systemDevice && EnoughSpace(programs, ANeedSize))
        return programs;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = plat::IncludeTrailingPathDelimiter(volume.rootPath());
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        if (DeviceOf(root) == systemDevice || !QFileInfo(root).isWritable())
            continue;
        if (FreeBytes(root) > ANeedSize)
            return root;
    }
    return GetSystemPath(plat::CSIDL_COMMON_APPDATA);
}

bool TspPaths::EnoughSpace(const QString &APath, std::int64_t ANeedSize)
{
    if (!QDir::isAbsolutePath(plat::ToFilePath(APath)))
        return false;
    return ANeedSize == 0 || FreeBytes(APath) > ANeedSize;
}

bool TspPaths::CheckDiskSpace(const QString &APath, std::int64_t ASize)
{
    return QDir::isAbsolutePath(plat::ToFilePath(APath)) && FreeBytes(APath) > ASize;
}

QString TspPaths::GetHigherVersionFile(const QString &APath, const QString &ASearchPattern)
{
    QStringList files;
    GetFiles(&files, APath, ASearchPattern);
    const auto higher = std::max_element(files.cbegin(), files.cend(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return higher == files.cend() ? QString() : *higher;
}

void TspPaths::GetFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern)
{
    if (!AFiles)
        return;
    QDir folder(plat::ToFilePath(APath));
    folder.setNameFilters({ASearchPattern});
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        AFiles->append(entry.filePath());
}

QString TspPaths::SpaceSizeToStr(std::int64_t ASize)
{
    constexpr std::int64_t kilo = 1024;
    constexpr std::int64_t mega = kilo * kilo;
    constexpr std::int64_t giga = mega * kilo;
    if (ASize < kilo)
        return QString::number(ASize) + u'B';
    if (ASize < mega)
        return HundredthsText(ASize, kilo) + u'K';
    if (ASize < giga)
        return HundredthsText(ASize, mega) + u'M';
    return HundredthsText(ASize, giga) + u'G';
}

bool TspPaths::ForceDeleteFile(const QString &AFileName)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(plat::ToFilePath(AFileName)).toStdString());
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
        return false;
    return std::filesystem::remove(path, error);
}

bool TspPaths::IsOwnProgramFile(const QString &AFileName)
{
    return QFileInfo(plat::ToFilePath(AFileName)).absoluteFilePath() == plat::ProgramFileName();
}

std::int64_t TspPaths::FreeBytes(const QString &APath)
{
    QFileInfo info(plat::ToFilePath(APath));
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    std::error_code error;
    const auto space = std::filesystem::space(QFile::encodeName(info.absoluteFilePath()).toStdString(), error);
    return error ? -1 : static_cast<std::int64_t>(space.available);
}
