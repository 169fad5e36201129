#include "OrviFileUtils.h"

#include "Folders.h"
#include "OrviException.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

constexpr double MSecsPerDay = 86400000.0;

double ToDaySerial(const QDateTime &ALocal)
{
    static const QDate base(1899, 12, 30);
    return double(base.daysTo(ALocal.date())) + ALocal.time().msecsSinceStartOfDay() / MSecsPerDay;
}

// DOS times count seconds in twos.
QDateTime ToDosResolution(const QDateTime &ALocal)
{
    const QTime t = ALocal.time();
    return QDateTime(ALocal.date(), QTime(t.hour(), t.minute(), t.second() / 2 * 2));
}

bool IsAddress(const QString &AFile)
{
    const QUrl url(AFile, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1;
}

bool IsDocument(const QString &APath)
{
    const QFileInfo info(APath);
    return info.isFile() && !info.isExecutable();
}

struct TStart
{
    bool Started = false;
    QString Error;
};

TStart OpenWithDesktop(const QUrl &AUrl)
{
    if (QDesktopServices::openUrl(AUrl))
        return {true, QString()};
    return {false, QStringLiteral("No application is associated with the specified file for this operation.")};
}

TStart StartProgram(const QString &AProgram, const QString &AParameters, TOrviWait AWait)
{
    QProcess process;
    process.setProgram(AProgram);
    process.setArguments(QProcess::splitCommand(AParameters));
    process.setWorkingDirectory(QFileInfo(AProgram).absolutePath());
    if (AWait == TOrviWait::NoWait) {
        if (process.startDetached())
            return {true, QString()};
        return {false, process.errorString()};
    }
    process.start();
    if (!process.waitForStarted(-1))
        return {false, process.errorString()};
    process.waitForFinished(-1);
    return {true, QString()};
}

TStart Start(const QString &AFile, const QString &AParameters, TOrviWait AWait)
{
    if (IsAddress(AFile))
        return OpenWithDesktop(QUrl(AFile));
    const QString path = plat::ToFilePath(AFile);
    if (IsDocument(path))
        return OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return StartProgram(path, AParameters, AWait);
}

} // namespace

double GetFileModifiedTime(const QString &AFileName)
{
    const QFileInfo info(plat::ToFilePath(AFileName));
    if (!info.exists())
        return ToDaySerial(QDateTime::currentDateTime());
    return ToDaySerial(ToDosResolution(info.lastModified().toLocalTime()));
}

QString ReplaceFileExt(const QString &AFileName, const QString &AExt)
{
    const qsizetype dot = AFileName.lastIndexOf(u'.');
    const qsizetype separator = std::max({AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u'\\'),
                                          AFileName.lastIndexOf(u':')});
    if (dot < 0 || dot < separator)
        return AFileName + AExt;
    return AFileName.left(dot) + AExt;
}

QString SlashToBackslash(const QString &APath)
{
    QString path = APath;
    return path.replace(u'/', u'\\');
}

QString ForceFileDir(const QString &AFileName)
{
    const QString fileName = plat::ToFilePath(AFileName);
    const QString folder = QFileInfo(fileName).path();
    if (!QDir().mkpath(folder))
        RaiseOrviErrorFmt(QStringLiteral("创建目录[%1]时出错"), folder);
    return fileName;
}

QString CombinePath(const QString &AFolder, const QString &ARelative)
{
    const QString relative = plat::ToFilePath(ARelative);
    if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);
    return QDir::cleanPath(plat::ToFilePath(AFolder) + u'/' + relative);
}

QString GetAppDataFolder()
{
    QString folder = plat::FolderPath(plat::TFolder::RoamingAppData);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool ShellExecuteWait(const QString &AFile, const QString &AParameters, TOrviWait AWait)
{
    return Start(AFile, AParameters, AWait).Started;
}

void ShellOpen(const QString &AFile, const QString &AParameters)
{
    const TStart start = Start(AFile, AParameters, TOrviWait::NoWait);
    if (!start.Started)
        RaiseOrviError(start.Error);
}
