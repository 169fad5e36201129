#include "InstallUtils.h"

#include "Folders.h"
#include "InstallScope.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QtEndian>

#include <array>

namespace {

// The installer's version resource texts, found in its program file by the
// same scan as its version. They are kept even though only the scan reads
// them.
[[gnu::used]] const char InstallProductNameInfo[] = "\x01QuillFileInfo:ProductName=栖格企业浏览器";
[[gnu::used]] const char InstallCompanyNameInfo[] = "\x01QuillFileInfo:CompanyName=森禾软件";
constexpr qsizetype kInfoTagLength = sizeof "\x01QuillFileInfo:" - 1;

constexpr std::array<quint16, 3> k64BitMachines{0x0200, 0x0284, 0x8664};

QByteArray InfoTag(const QString &AKey)
{
    return QByteArray(InstallProductNameInfo, kInfoTagLength) + AKey.toUtf8() + '=';
}

bool RemoveEmptyFolder(const QString &AFolder)
{
    return TspPaths::IsEmptyDir(AFolder) && QDir().rmdir(AFolder);
}

} // namespace

TOrviFileVersion TInstallUtils::StrToVersion(const QString &AVersion)
{
    const QStringList parts = (AVersion + u'.').split(u'.');
    if (parts.size() < 5)
        return {};
    std::array<std::uint16_t, 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString &part = parts[qsizetype(i)];
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        bool isNumber = false;
        const uint value = part.toUInt(&isNumber);
        if (!digits || !isNumber || value > 65535)
            return {};
        fields[i] = std::uint16_t(value);
    }
    return {fields[0], fields[1], fields[2], fields[3]};
}

QString TInstallUtils::VersionToStr(const TOrviFileVersion &AVersion)
{
    return IsValidFileVersion(AVersion) ? TspFiles::VersionToStr(AVersion) : QStringLiteral("Invalid Version");
}

int TInstallUtils::CompareVer(const TOrviFileVersion &AVer1, const TOrviFileVersion &AVer2)
{
    const auto fields = [](const TOrviFileVersion &v) {
        return std::array{v.wMajorVersion, v.wMinorVersion, v.wReleaseVersion, v.wBuildVersion};
    };
    const auto order = fields(AVer1) <=> fields(AVer2);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QString TInstallUtils::GetFileVersionInfo(const QString &AFileName, const QString &AKey)
{
    QFile file(plat::ToFilePath(AFileName));
    if (AKey.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return {};
    const QByteArrayView data(mapped, file.size());
    const QByteArray tag = InfoTag(AKey);
    const qsizetype pos = data.indexOf(tag);
    if (pos < 0)
        return {};
    const qsizetype start = pos + tag.size();
    const qsizetype end = data.indexOf('\0', start);
    return QString::fromUtf8(data.sliced(start, (end < 0 ? data.size() : end) - start));
}

bool TInstallUtils::Is64BitPEFile(const QString &AFileName)
{
    QFile file(plat::ToFilePath(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dosHeader = file.read(64);
    if (dosHeader.size() < 64 || !dosHeader.startsWith("MZ"))
        return false;
    const quint32 peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 60);
    if (!file.seek(peOffset))
        return false;
    const QByteArray header = file.read(6);
    if (header.size() < 6 || !header.startsWith(QByteArrayView("PE\0\0", 4)))
        return false;
    const quint16 machine = qFromLittleEndian<quint16>(header.constData() + 4);
    return std::find(k64BitMachines.begin(), k64BitMachines.end(), machine) != k64BitMachines.end();
}

bool TInstallUtils::IsAdministrators()
{
    return TInstallScope::IsSystem();
}

bool TInstallUtils::IsReadOnly(const QString &APath)
{
    QFileInfo info(plat::ToFilePath(APath));
    if (!info.isAbsolute())
        return true;
    while (!info.exists() && !info.isRoot())
        info.setFile(info.absolutePath());
    return TspPaths::IsReadOnly(info.absoluteFilePath());
}

void TInstallUtils::DeleteApp(bool ARemoveParentDir)
{
    const QFileInfo program(plat::ProgramFileName());
    QFile::remove(program.absoluteFilePath());
    const QString folder = program.absolutePath();
    const bool folderGone = !QFileInfo::exists(folder) || RemoveEmptyFolder(folder);
    if (folderGone && ARemoveParentDir)
        RemoveEmptyFolder(QFileInfo(folder).absolutePath());
}

QString TInstallUtils::GetSysDir(int AFolder)
{
    switch (AFolder) {
    case CSIDL_DESKTOPDIRECTORY:
        return TInstallScope::DesktopFolder();
    case plat::CSIDL_PROGRAM_FILES:
        return TInstallScope::BaseFolder();
    case CSIDL_COMMON_PROGRAMS:
        return TInstallScope::ApplicationsFolder();
    case plat::CSIDL_COMMON_APPDATA:
        return plat::IncludeTrailingPathDelimiter(QFileInfo(TInstallScope::ServiceConf()).absolutePath());
    default:
        return {};
    }
}

QString TInstallUtils::GetSysPath(const QString &APath, int AFolder)
{
    const QString folder = GetSysDir(AFolder);
    return folder.isEmpty() ? QString() : folder + APath;
}

QString TInstallUtils::GetIdleDrive(std::int64_t)
{
    return TInstallScope::BaseFolder();
}

bool TInstallUtils::GetResAsFile(int AResID, const QString &AFileName)
{
    QFile resource(QStringLiteral(":/setup/%1").arg(AResID));
    return resource.open(QIODevice::ReadOnly) && SaveStreamToFile(resource, AFileName);
}

QString TInstallUtils::GetResAsStr(int AResID)
{
    QFile resource(QStringLiteral(":/setup/%1").arg(AResID));
    return resource.open(QIODevice::ReadOnly) ? QString::fromUtf8(resource.readAll()) : QString();
}

bool TInstallUtils::SaveStreamToFile(QIODevice &AStream, const QString &AFileName)
{
    QSaveFile file(plat::ToFilePath(AFileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    while (!AStream.atEnd()) {
        const QByteArray block = AStream.read(1 << 20);
        if (block.isEmpty() || file.write(block) != block.size())
            return false;
    }
    return file.commit();
}

QString TInstallUtils::GetCmdItem(QChar ADelimiter, const QString &ACmd, int AIndex)
{
    const QStringList items = ACmd.split(ADelimiter);
    return AIndex >= 0 && AIndex < items.size() ? items[AIndex] : QString();
}
