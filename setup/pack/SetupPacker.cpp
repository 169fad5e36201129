#include "SetupPacker.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <sys/stat.h>
#include <zip.h>

namespace {

struct TPackerZipDiscard
{
    void operator()(zip_t *AZip) const { zip_discard(AZip); }
};

void CollectEntries(const QDir &ARoot, const QString &AFolder, std::vector<TPackEntry> &AEntries)
{
    QDir folder(AFolder);
    const QFileInfoList found =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : found) {
        TPackEntry entry;
        entry.Name = ARoot.relativeFilePath(info.filePath());
        struct stat st {};
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0)
            continue;
        entry.Mode = st.st_mode & 07777;
        entry.MTime = st.st_mtime;
        if (S_ISLNK(st.st_mode)) {
            entry.Kind = plat::TZipEntryKind::SymbolicLink;
            entry.Data = QFile::encodeName(info.symLinkTarget());
        } else if (S_ISDIR(st.st_mode)) {
            entry.Kind = plat::TZipEntryKind::Folder;
            entry.Name += u'/';
        } else {
            entry.SourceFile = info.filePath();
        }
        AEntries.push_back(entry);
        if (entry.Kind == plat::TZipEntryKind::Folder)
            CollectEntries(ARoot, info.filePath(), AEntries);
    }
}

quint32 FileType(plat::TZipEntryKind AKind)
{
    switch (AKind) {
    case plat::TZipEntryKind::Folder:
        return S_IFDIR;
    case plat::TZipEntryKind::SymbolicLink:
        return S_IFLNK;
    case plat::TZipEntryKind::Other:
        return S_IFCHR;
    default:
        return S_IFREG;
    }
}

zip_source_t *EntrySource(zip_t *AZip, const TPackEntry &AEntry)
{
    if (!AEntry.SourceFile.isEmpty())
        return zip_source_file(AZip, QFile::encodeName(AEntry.SourceFile).constData(), 0, -1);
    return zip_source_buffer(AZip, AEntry.Data.constData(), zip_uint64_t(AEntry.Data.size()), 0);
}

bool AddEntry(zip_t *AZip, const TPackEntry &AEntry)
{
    const QByteArray name = AEntry.Name.toUtf8();
    zip_int64_t index = -1;
    if (AEntry.Kind == plat::TZipEntryKind::Folder) {
        index = zip_dir_add(AZip, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
        zip_source_t *source = EntrySource(AZip, AEntry);
        if (!source)
            return false;
        index = zip_file_add(AZip, name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        const zip_int32_t method = AEntry.Kind == plat::TZipEntryKind::File ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        if (zip_set_file_compression(AZip, zip_uint64_t(index), method, 0) != 0)
            return false;
    }
    const zip_uint32_t attributes = (FileType(AEntry.Kind) | (AEntry.Mode & 07777)) << 16;
    return index >= 0
           && zip_file_set_external_attributes(AZip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, attributes) == 0
           && zip_file_set_mtime(AZip, zip_uint64_t(index), time_t(AEntry.MTime), 0) == 0;
}

// libzip removes an archive without entries instead of writing it: the end
// record alone is the empty archive.
bool WriteEmptyArchive(const QString &AFileName, const QByteArray &AComment)
{
    QByteArray record("PK\x05\x06", 4);
    record.append(16, '\0');
    record.append(char(AComment.size() & 0xFF)).append(char(AComment.size() >> 8)).append(AComment);
    QFile file(AFileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(record) == record.size();
}

// The archive alone, with a comment of the final length to be filled in.
bool WriteArchive(const QString &AFileName, const std::vector<TPackEntry> &AEntries, QString *AError)
{
    const QByteArray placeholder = plat::TAppendedZip::DigestComment(QByteArray(32, '\0'));
    if (AEntries.empty()) {
        if (WriteEmptyArchive(AFileName, placeholder))
            return true;
        *AError = QStringLiteral("Cannot write the empty archive");
        return false;
    }
    int code = 0;
    std::unique_ptr<zip_t, TPackerZipDiscard> archive(
        zip_open(QFile::encodeName(AFileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        *AError = QStringLiteral("Cannot create the archive (libzip error %1)").arg(code);
        return false;
    }
    for (const TPackEntry &entry : AEntries) {
        if (!AddEntry(archive.get(), entry)) {
            *AError = QStringLiteral("Cannot add %1: %2").arg(entry.Name, QString::fromLocal8Bit(zip_strerror(archive.get())));
            return false;
        }
    }
    zip_set_archive_comment(archive.get(), placeholder.constData(), zip_uint16_t(placeholder.size()));
    if (zip_close(archive.get()) != 0) {
        *AError = QString::fromLocal8Bit(zip_strerror(archive.get()));
        return false;
    }
    archive.release();
    return true;
}

bool AppendFile(QFile &AOutput, const QString &AFileName)
{
    QFile input(AFileName);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray block = input.read(1 << 20);
        if (block.isEmpty() || AOutput.write(block) != block.size())
            return false;
    }
    return true;
}

bool Assemble(const QString &AProgram, const QString &AArchive, const QString &AOutput, QString *AError)
{
    QFile output(AOutput);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || !AppendFile(output, AProgram)) {
        *AError = QStringLiteral("Cannot write %1 from %2").arg(AOutput, AProgram);
        return false;
    }
    const qint64 start = output.pos();
    if (!AppendFile(output, AArchive) || !output.flush()) {
        *AError = QStringLiteral("Cannot write %1").arg(AOutput);
        return false;
    }
    const qint64 commentAt = output.size() - plat::TAppendedZip::kDigestCommentLength;
    const QByteArray digest = plat::TAppendedZip::FileDigest(AOutput, start, commentAt - start);
    if (digest.isEmpty() || !output.seek(commentAt) || output.write(plat::TAppendedZip::DigestComment(digest)) < 0) {
        *AError = QStringLiteral("Cannot seal %1").arg(AOutput);
        return false;
    }
    output.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}

} // namespace

std::vector<TPackEntry> TSetupPacker::FolderEntries(const QString &AFolder)
{
    std::vector<TPackEntry> entries;
    CollectEntries(QDir(AFolder), AFolder, entries);
    return entries;
}

bool TSetupPacker::Pack(const QString &AProgram, const std::vector<TPackEntry> &AEntries, const QString &AOutput,
                        QString *AError)
{
    QString error;
    QTemporaryFile archive(QFileInfo(AOutput).absolutePath() + QStringLiteral("/qgpack-XXXXXX.zip"));
    const bool packed = archive.open() && WriteArchive(archive.fileName(), AEntries, &error)
                        && Assemble(AProgram, archive.fileName(), AOutput, &error);
    if (!packed) {
        QFile::remove(AOutput);
        if (AError)
            *AError = error.isEmpty() ? archive.errorString() : error;
    }
    return packed;
}
