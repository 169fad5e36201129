#include "spFiles.h"

#include "CodePage.h"
#include "Folders.h"
#include "OrviDesktopEntry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

namespace {

// Every program linking the file helpers carries this text; the version
// reader looks for its tag, taken from the same array so that the binary
// holds no second copy of the tag.
const char QuillFileVersionMarker[] = "\x01QuillFileVersion:" QUILL_VERSION;
constexpr qsizetype kVersionTagLength = sizeof "\x01QuillFileVersion:" - 1;

// The digits and dots that follow a version tag at APos.
QByteArray VersionTextAt(QByteArrayView AData, qsizetype APos)
{
    qsizetype end = APos;
    while (end < AData.size() && end - APos < 64 && (std::isdigit(AData[end]) || AData[end] == '.'))
        ++end;
    return AData.sliced(APos, end - APos).toByteArray();
}

QString DecodeText(const QByteArray &ABytes)
{
    struct Mark {
        QByteArrayView bom;
        QStringDecoder::Encoding encoding;
    };
    const Mark marks[] = {
        {"\xEF\xBB\xBF", QStringDecoder::Utf8},
        {"\xFF\xFE", QStringDecoder::Utf16LE},
        {"\xFE\xFF", QStringDecoder::Utf16BE},
    };
    for (const Mark &mark : marks) {
        if (ABytes.startsWith(mark.bom))
            return QStringDecoder(mark.encoding, QStringDecoder::Flag::Stateless)(ABytes.mid(mark.bom.size()));
    }
    return plat::FromAnsi(ABytes);
}

bool WriteWhole(const QString &AFileName, const QByteArray &ABytes)
{
    QSaveFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && file.write(ABytes) == ABytes.size() && file.commit();
}

QRegularExpression MaskExpression(const QString &AMask)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(AMask),
                              QRegularExpression::CaseInsensitiveOption);
}

QFileInfoList ListEntries(const QString &AFolder)
{
    return QDir(plat::ToFilePath(AFolder))
        .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool IsRealDir(const QFileInfo &AInfo)
{
    return AInfo.isDir() && !AInfo.isSymLink();
}

void CollectFiles(QStringList *AFiles, const QString &APath, const QString &AMask, bool ARecursive)
{
    const bool all = AMask == u"*.*";
    const QRegularExpression mask = MaskExpression(AMask);
    for (const QFileInfo &entry : ListEntries(APath)) {
        if (IsRealDir(entry)) {
            if (ARecursive)
                CollectFiles(AFiles, entry.filePath(), AMask, true);
        } else if (entry.isFile() && (all || mask.match(entry.fileName()).hasMatch())) {
            AFiles->append(entry.filePath());
        }
    }
}

QString SingleLine(const QString &AText)
{
    QString text = AText;
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

TspFileVersion TspFiles::GetFileVersion(const QString &AFileName)
{
    QFile file(plat::ToFilePath(AFileName));
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return {};
    const QByteArrayView data(mapped, file.size());
    const QByteArrayView tag(QuillFileVersionMarker, kVersionTagLength);
    for (qsizetype pos = data.indexOf(tag); pos >= 0; pos = data.indexOf(tag, pos + 1)) {
        const QByteArray text = VersionTextAt(data, pos + tag.size());
        const TspFileVersion version = StrToVersion(QString::fromLatin1(text));
        if (IsValidFileVersion(version))
            return version;
    }
    return {};
}

bool TspFiles::IsValidFileVersion(const TspFileVersion &AFileVersion)
{
    constexpr std::uint16_t none = 65535;
    return AFileVersion.wMajorVersion != none && AFileVersion.wMinorVersion != none
           && AFileVersion.wReleaseVersion != none && AFileVersion.wBuildVersion != none;
}

TspFileVersion TspFiles::StrToVersion(const QString &AVersion)
{
    std::vector<std::uint16_t> fields;
    for (const QString &part : AVersion.trimmed().split(u'.')) {
        bool isNumber = false;
        const qlonglong value = part.trimmed().toLongLong(&isNumber);
        if (isNumber && fields.size() < 4)
            fields.push_back(static_cast<std::uint16_t>(value));
    }
    if (fields.empty())
        return {};
    fields.resize(4, 0);
    return {fields[0], fields[1], fields[2], fields[3]};
}

QString TspFiles::VersionToStr(const TspFileVersion &AVersion)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(AVersion.wMajorVersion)
        .arg(AVersion.wMinorVersion)
        .arg(AVersion.wReleaseVersion)
        .arg(AVersion.wBuildVersion);
}

QString TspFiles::FileToStr(const QString &AFileName, const QString &ADefault)
{
    QFile file(plat::ToFilePath(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        return ADefault;
    return DecodeText(file.readAll());
}

bool TspFiles::StrToFile(const QString &AStr, const QString &AFileName)
{
    const QString fileName = plat::ToFilePath(AFileName);
    if (!CreatePath(QFileInfo(fileName).path()))
        return false;
    return WriteWhole(fileName, "\xEF\xBB\xBF" + AStr.toUtf8());
}

std::uint32_t TspFiles::GetFileSize(const QString &AFileName)
{
    QFile file(plat::ToFilePath(AFileName));
    return file.open(QIODevice::ReadOnly) ? static_cast<std::uint32_t>(file.size()) : 0;
}

bool TspFiles::CopyFile(const QString &AScr, const QString &ADest, bool AFailIfExists)
{
    const QFileInfo source(plat::ToFilePath(AScr));
    const QFileInfo dest(plat::ToFilePath(ADest));
    if (source.absoluteFilePath() == dest.absoluteFilePath())
        return true;
    CreatePath(dest.absolutePath());
    if ((AFailIfExists && dest.exists()) || dest.isDir())
        return false;
    QFile input(source.filePath());
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(dest.filePath());
    if (!output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray block = input.read(1 << 20);
        if (block.isEmpty() || output.write(block) != block.size())
            return false;
    }
    output.setPermissions(input.permissions());
    return output.commit();
}

bool TspFiles::CopyFiles(const QString &ASource, const QString &ADest)
{
    if (!QFileInfo(plat::ToFilePath(ASource)).isDir())
        return false;
    const QString dest = plat::IncludeTrailingPathDelimiter(ADest);
    CreatePath(dest);
    bool result = true;
    for (const QFileInfo &entry : ListEntries(ASource)) {
        if (IsRealDir(entry))
            result = CopyFiles(entry.filePath(), dest + entry.fileName()) && result;
        else if (!entry.isDir())
            result = CopyFile(entry.filePath(), dest + entry.fileName(), false) && result;
    }
    return result;
}

void TspFiles::CreateLinkFile(const QString &ASourceFile, const QString &AFileName, const QString &ADescription)
{
    const QFileInfo source(plat::ToFilePath(ASourceFile));
    if (!source.exists())
        return;
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%1\nExec=%2\nPath=%3\n")
                              .arg(SingleLine(ADescription), DesktopExecArgument(source.absoluteFilePath()),
                                   SingleLine(source.absolutePath()));
    const QString fileName = plat::ToFilePath(AFileName);
    if (WriteWhole(fileName, entry.toUtf8()))
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::ExeOwner);
}

bool TspFiles::RemoveFile(const QString &AFileName)
{
    const QFileInfo info(plat::ToFilePath(AFileName));
    if (!info.exists() && !info.isSymLink())
        return true;
    return ForceDeleteFile(info.filePath());
}

bool TspFiles::RemoveFileOrDir(const QString &APath, bool AFailIfNotExists)
{
    const QFileInfo info(plat::ToFilePath(APath));
    if (!info.exists() && !info.isSymLink())
        return !AFailIfNotExists;
    if (IsRealDir(info))
        return QDir().rmdir(info.filePath());
    return ForceDeleteFile(info.filePath());
}

void TspFiles::RemoveEmptyDir(const QString &APath)
{
    if (!IsEmptyFiles(APath))
        return;
    for (const QFileInfo &entry : ListEntries(APath)) {
        if (IsRealDir(entry))
            RemoveEmptyDir(entry.filePath());
    }
    QDir().rmdir(plat::ToFilePath(APath));
}

void TspFiles::GetFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern)
{
    if (AFiles)
        CollectFiles(AFiles, APath, ASearchPattern, false);
}

void TspFiles::GetAllFiles(QStringList *AFiles, const QString &APath, const QString &ASearchPattern)
{
    if (AFiles)
        CollectFiles(AFiles, APath, ASearchPattern, true);
}
