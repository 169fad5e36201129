#include "OrviPrivateIni.h"

#include "FileLog.h"
#include "OrviException.h"

#include <IniFile.h>
#include <Protect.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cstdio>

namespace {

const QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
const QFile::Permissions kPrivateFolder = kPrivateFile | QFile::ExeOwner | QFile::ExeUser;

[[noreturn]] void RaiseWriteError(const QString &AFileName)
{
    RaiseOrviErrorFmt(QStringLiteral("写入文件[%1]时出错"), AFileName);
}

QString TemporaryName(const QString &AFileName)
{
    return AFileName + QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
}

} // namespace

void SavePrivateIni(const QString &AFileName, const std::function<void(plat::TIniFile &)> &AFill)
{
    const QString folder = QFileInfo(AFileName).absolutePath();
    if (!QFile::setPermissions(folder, kPrivateFolder))
        RaiseWriteError(AFileName);
    // The folder is private before anything is written into it, so the
    // temporary file is never readable by others, whatever the umask.
    const QString temporary = TemporaryName(AFileName);
    bool written = false;
    {
        plat::TIniFile ini(temporary, plat::TIniUpdate::OnRequest);
        AFill(ini);
        written = ini.UpdateFile();
    }
    written = written && (QFile::exists(temporary) || QFile(temporary).open(QIODevice::WriteOnly));
    written = written && QFile::setPermissions(temporary, kPrivateFile)
              && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(AFileName).constData()) == 0;
    if (!written) {
        QFile::remove(temporary);
        RaiseWriteError(AFileName);
    }
}

void RemovePrivateIni(const QString &AFileName)
{
    if (QFile::exists(AFileName) && !QFile::remove(AFileName))
        RaiseWriteError(AFileName);
}

QString ReadProtectedValue(const QString &AValue, const QString &AWhat)
{
    if (!plat::IsProtected(AValue))
        return AValue;
    if (const auto plain = plat::Unprotect(AValue))
        return *plain;
    WriteLog(QStringLiteral("%1: protected value does not open, read as empty").arg(AWhat), TLogLevel::Warn);
    return QString();
}

QString ProtectedValue(const QString &APlain, const QString &AWhat)
{
    if (APlain.isEmpty())
        return QString();
    if (const auto sealed = plat::Protect(APlain))
        return *sealed;
    WriteLog(QStringLiteral("%1: protection failed, value not written").arg(AWhat), TLogLevel::Warn);
    return QString();
}
