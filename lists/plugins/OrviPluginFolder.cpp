/*
 * Settles which folder plug-in libraries load from and tests a library path against it. The test
 * asks for the folder anew on each call, so an override counts from the next check on. It looks
 * first at the real location, then at the file's owner and mode, then at those of each folder up
 * to the root; the first failure fills the reason and ends it.
 */
#include "OrviPluginFolder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace OrviPluginFolderImpl {

QString &FolderOverride()
{
    static QString folder;
    return folder;
}

// Owned by root or this user, and writable by no one else unless sticky.
bool IsSafeEntry(const QByteArray &APath, bool AFolder)
{
    struct stat info{};
    if (::stat(APath.constData(), &info) != 0)
        return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid())
        return false;
    // A root-owned folder of mode 1777 passes although others can write to it, because the sticky
    // bit stops them renaming or removing entries they do not own. A file gets no such exception.
    const bool sticky = AFolder && (info.st_mode & S_ISVTX);
    return sticky || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace OrviPluginFolderImpl

QString OrviPluginFolder()
{
    const QString &folder = OrviPluginFolderImpl::FolderOverride();
    if (!folder.isEmpty())
        return folder.endsWith(u'/') ? folder : folder + u'/';
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/");
}

void SetOrviPluginFolder(const QString &AFolder)
{
    OrviPluginFolderImpl::FolderOverride() = AFolder;
}

bool IsTrustedPluginFile(const QString &APath, QString &AReason)
{
    const QString file = QFileInfo(APath).canonicalFilePath();
    const QString folder = QFileInfo(OrviPluginFolder()).canonicalFilePath();
    // The added slash keeps /app/plugins2/x.so from matching /app/plugins. A path that does not
    // exist has an empty canonical form and is refused here.
    if (file.isEmpty() || folder.isEmpty() || !file.startsWith(folder + u'/')) {
        AReason = QStringLiteral("not inside the plug-in folder %1").arg(OrviPluginFolder());
        return false;
    }
    if (!QFileInfo(file).isFile() || !OrviPluginFolderImpl::IsSafeEntry(QFile::encodeName(file), false)) {
        AReason = QStringLiteral("the file may be changed by another user");
        return false;
    }
    for (QDir dir = QFileInfo(file).dir();; dir.cdUp()) {
        if (!OrviPluginFolderImpl::IsSafeEntry(QFile::encodeName(dir.path()), true)) {
            AReason = QStringLiteral("the folder %1 may be changed by another user").arg(dir.path());
            return false;
        }
        if (dir.isRoot())
            return true;
    }
}
