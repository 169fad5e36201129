#include "OrviUpdatePackage.h"

#include "FileLog.h"

#include <AppendedZip.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace OrviUpdatePackageImpl {

// A zip file starts with a local file header; one cut short has lost its
// central directory but still starts so.
bool StartsAsZip(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04", 4);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

constexpr unsigned PackageFileMode = 0600;
constexpr unsigned PackageProgramMode = 0700;
constexpr unsigned DeliveryFileMode = 0644;

bool IsPackageJson(const QString &AName)
{
    return AName.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
}

bool IsServiceEntry(const QString &AName)
{
    return AName.contains(u'/') && AName.section(u'/', 0, 0).compare(u"services", Qt::CaseInsensitive) == 0;
}

// The entry's own bits without set-id or write access for others.
unsigned DeliveryMode(const plat::TZipEntryInfo &AEntry)
{
    return (AEntry.Mode == 0 ? DeliveryFileMode : AEntry.Mode) & 0777 & ~022u;
}

bool Failed(const QString &AName, const QString &AError)
{
    WriteLog(QStringLiteral("Update package: %1: %2").arg(AName, AError), TLogLevel::Error);
    return false;
}

// An entry of the delivery at its place below AFolder, its folders made.
bool ExtractEntry(plat::TAppendedZip &AZip, int AIndex, const plat::TZipEntryInfo &AEntry, const QString &AFolder)
{
    if (AEntry.Kind == plat::TZipEntryKind::Folder)
        return TOrviUpdatePackage::MakeFolders(AFolder, AEntry.Name) || Failed(AEntry.Name, SystemError());
    if (!TOrviUpdatePackage::MakeFolders(AFolder, AEntry.Name.section(u'/', 0, -2)))
        return Failed(AEntry.Name, SystemError());
    QString error;
    return TOrviUpdatePackage::WriteEntry(AZip, AIndex, AFolder + AEntry.Name, DeliveryMode(AEntry), error)
           || Failed(AEntry.Name, error);
}

} // namespace OrviUpdatePackageImpl

QByteArray TOrviUpdatePackage::AddressDigest(const QString &AUrl)
{
    static const QRegularExpression fragment(QStringLiteral("^sha256=([0-9A-Fa-f]{64})$"));
    const QUrl url(AUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return QByteArray();
    const QRegularExpressionMatch match = fragment.match(url.fragment());
    return match.hasMatch() ? QByteArray::fromHex(match.captured(1).toLatin1()) : QByteArray();
}

QString TOrviUpdatePackage::DownloadUrl(const QString &AUrl)
{
    const qsizetype fragment = AUrl.indexOf(u'#');
    return fragment < 0 ? AUrl : AUrl.left(fragment);
}

QString TOrviUpdatePackage::ProgramName(const QString &AUrl)
{
    QString path = QUrl(DownloadUrl(AUrl)).path();
    path.replace(u'\\', u'/');
    QString name = path.section(u'/', -1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0)
        name.truncate(dot);
    return name == u"." || name == u".." ? QString() : name;
}

bool TOrviUpdatePackage::HasDigest(const QString &AFileName, const QByteArray &ADigest)
{
    const QByteArray digest = plat::TAppendedZip::FileDigest(AFileName, 0, QFileInfo(AFileName).size());
    return !ADigest.isEmpty() && digest == ADigest;
}

TOrviArchiveState TOrviUpdatePackage::OpenArchive(plat::TAppendedZip &AZip, TOrviDigestComment ADigest)
{
    if (ADigest == TOrviDigestComment::Checked && !AZip.VerifyDigest())
        return AZip.ArchiveStart() >= 0 ? TOrviArchiveState::Damaged : TOrviArchiveState::Unknown;
    if (!AZip.IsOpen() && !AZip.Open())
        return AZip.ArchiveStart() >= 0 || OrviUpdatePackageImpl::StartsAsZip(AZip.FileName())
                   ? TOrviArchiveState::Damaged
                   : TOrviArchiveState::Unknown;
    for (int i = 0; i < AZip.Count(); ++i)
        if (!plat::TAppendedZip::IsPlainEntry(AZip.Entry(i)))
            return TOrviArchiveState::Damaged;
    return TOrviArchiveState::Ready;
}

bool TOrviUpdatePackage::ExtractPackage(plat::TAppendedZip &AZip, const QString &AFolder,
                                        const QString &AProgramName, const TOrviEntryProgress &AProgress)
{
    using namespace OrviUpdatePackageImpl;
    for (int i = 0; i < AZip.Count(); ++i) {
        const plat::TZipEntryInfo entry = AZip.Entry(i);
        const bool isProgram = !AProgramName.isEmpty() && entry.Name == AProgramName;
        QString error;
        if (entry.Kind == plat::TZipEntryKind::File && !entry.Name.contains(u'/')
            && (isProgram || IsPackageJson(entry.Name))
            && !WriteEntry(AZip, i, AFolder + entry.Name, isProgram ? PackageProgramMode : PackageFileMode, error))
            return Failed(entry.Name, error);
        AProgress(i, AZip.Count());
    }
    return true;
}

bool TOrviUpdatePackage::ExtractDelivery(plat::TAppendedZip &AZip, const QString &AFolder,
                                         const TOrviEntryProgress &AProgress)
{
    using namespace OrviUpdatePackageImpl;
    for (int i = 0; i < AZip.Count(); ++i) {
        const plat::TZipEntryInfo entry = AZip.Entry(i);
        if (!IsServiceEntry(entry.Name) && !ExtractEntry(AZip, i, entry, AFolder))
            return false;
        AProgress(i, AZip.Count());
    }
    return true;
}

bool TOrviUpdatePackage::WriteFile(const QString &ATarget, unsigned AMode,
                                   const std::function<bool(QIODevice &)> &AWrite, QString &AError)
{
    QTemporaryFile file(ATarget + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        AError = file.errorString();
        return false;
    }
    if (!AWrite(file) || !file.flush()) {
        AError = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the data cannot be read");
        return false;
    }
    if (::fchmod(file.handle(), mode_t(AMode)) != 0
        || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(ATarget).constData()) != 0) {
        AError = OrviUpdatePackageImpl::SystemError();
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

bool TOrviUpdatePackage::WriteEntry(plat::TAppendedZip &AZip, int AIndex, const QString &ATarget, unsigned AMode,
                                    QString &AError)
{
    return WriteFile(
        ATarget, AMode,
        [&](QIODevice &AFile) {
            return AZip.ReadEntry(AIndex, [&](const QByteArray &ABlock) { return AFile.write(ABlock) == ABlock.size(); });
        },
        AError);
}

bool TOrviUpdatePackage::CopyFile(const QString &ASource, const QString &ATarget, unsigned AMode, QString &AError)
{
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly)) {
        AError = source.errorString();
        return false;
    }
    return WriteFile(
        ATarget, AMode,
        [&](QIODevice &AFile) {
            while (!source.atEnd()) {
                const QByteArray block = source.read(1 << 20);
                if (block.isEmpty() || AFile.write(block) != block.size())
                    return false;
            }
            return true;
        },
        AError);
}

bool TOrviUpdatePackage::MakeFolders(const QString &AFolder, const QString &ARelative)
{
    QString path = AFolder.endsWith(u'/') ? AFolder.chopped(1) : AFolder;
    for (const QString &part : ARelative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
        if (!info.exists() && ::mkdir(QFile::encodeName(path).constData(), 0755) != 0)
            return false;
    }
    return true;
}
