#include "OrviVersionFolder.h"

#include "OrviTextUtils.h"
#include "spFiles.h"

#include <Folders.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace OrviVersionFolderImpl {

QString ExeOrSelf(const QString &AExePath)
{
    return AExePath.isEmpty() ? plat::ProgramFileName() : AExePath;
}

QString FolderOf(const QString &AVersion, const QString &AExePath)
{
    return VersionBaseFolder(ExeOrSelf(AExePath)) + AVersion + u'/';
}

} // namespace OrviVersionFolderImpl

bool IsVersionText(const QString &AVersion)
{
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    return version.match(AVersion).hasMatch();
}

QString VersionBaseFolder(const QString &AExePath)
{
    const QString folder = QFileInfo(AExePath).absolutePath();
    if (QFileInfo(folder).fileName().contains(u'.'))
        return QFileInfo(folder).absolutePath() + u'/';
    return folder + u'/';
}

QString GetVersionFolder(const QString &AVersion, const QString &AExePath)
{
    if (!IsVersionText(AVersion))
        return QString();
    const QString folder = OrviVersionFolderImpl::FolderOf(AVersion, AExePath);
    QDir().mkpath(folder);
    return folder;
}

QString GetVersionProgramFile(const QString &AVersion, const QString &AExePath)
{
    if (!IsVersionText(AVersion))
        return QString();
    const QString exe = OrviVersionFolderImpl::ExeOrSelf(AExePath);
    const QString program = OrviVersionFolderImpl::FolderOf(AVersion, exe) + QFileInfo(exe).fileName();
    const QString version = QFileInfo(program).isFile() ? FileVersionText(program) : QString();
    return !version.isEmpty() && CompareVersionText(version, AVersion) == 0 ? program : QString();
}

QString FileVersionText(const QString &AFileName)
{
    const TspFileVersion version = TspFiles::GetFileVersion(AFileName);
    return TspFiles::IsValidFileVersion(version) ? TspFiles::VersionToStr(version) : QString();
}
