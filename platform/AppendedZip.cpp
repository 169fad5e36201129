/*
 * Finds and reads a zip archive that sits at the end of a file behind other data, and checks a
 * SHA-256 digest kept in the archive's comment. FindArchive looks for the end record and stores
 * where the archive and its comment start; Open then gives libzip the file from that start on, and
 * VerifyDigest hashes the bytes between the two positions. Entries are read by index and need a
 * successful Open, while VerifyDigest can run without one.
 */
#include "AppendedZip.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>

namespace plat {

namespace {

constexpr int kEndRecordSize = 22;
// The comment length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557 bytes
// before the end of the file.
constexpr qint64 kLongestTail = kEndRecordSize + 0xFFFF;
constexpr QByteArrayView kEndSignature("PK\x05\x06", 4);
constexpr QByteArrayView kDigestPrefix("QGSHA256=");

struct TZipFileCloser
{
    void operator()(zip_file_t *AFile) const { zip_fclose(AFile); }
};

struct TDigestFree
{
    void operator()(EVP_MD_CTX *AContext) const { EVP_MD_CTX_free(AContext); }
};

QString ZipErrorText(zip_error_t *AError)
{
    return QString::fromLocal8Bit(zip_error_strerror(AError));
}

// The Unix mode decides first, the name only if the mode is absent, regular or without type bits.
// For example, mode 0120777 gives SymbolicLink whatever the name, while 0100644 with the name "a/"
// gives Folder.
TZipEntryKind KindOf(const QString &AName, bool AHasMode, quint32 AStMode)
{
    if (AHasMode) {
        switch (AStMode & S_IFMT) {
        case S_IFDIR:
            return TZipEntryKind::Folder;
        case S_IFLNK:
            return TZipEntryKind::SymbolicLink;
        case S_IFREG:
        case 0:
            break;
        default:
            return TZipEntryKind::Other;
        }
    }
    return AName.endsWith(u'/') ? TZipEntryKind::Folder : TZipEntryKind::File;
}

} // namespace

struct TAppendedZip::TArchive
{
    explicit TArchive(zip_t *AZip) : Zip(AZip) {}
    // Closes the archive without writing anything. The struct owns the handle, so copying is
    // barred to prevent a second discard.
    ~TArchive() { zip_discard(Zip); }
    TArchive(const TArchive &) = delete;
    TArchive &operator=(const TArchive &) = delete;

    zip_t *Zip;
};

TAppendedZip::TAppendedZip(const QString &AFileName) : FFileName(AFileName) {}

// Defined here, where TArchive is complete, because destroying the pointer to it needs the full
// type.
TAppendedZip::~TAppendedZip() = default;

bool TAppendedZip::Open()
{
    // Dropped first, so a failed Open leaves the object closed and not on the earlier archive.
    FArchive.reset();
    if (!FindArchive())
        return false;
    zip_error_t error;
    zip_error_init(&error);
    // Length -1 means up to the end of the file. Starting at FStart makes the offsets inside the
    // archive count from its own first byte.
    zip_source_t *source = zip_source_file_create(QFile::encodeName(FFileName).constData(), zip_uint64_t(FStart), -1, &error);
    if (!source) {
        FError = ZipErrorText(&error);
        zip_error_fini(&error);
        return false;
    }
    // On success the archive owns the source; on failure it still belongs to this function and
    // must be freed.
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        FError = ZipErrorText(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    FArchive = std::make_unique<TArchive>(archive);
    return true;
}

bool TAppendedZip::IsOpen() const
{
    return FArchive != nullptr;
}

// The last end record whose directory lies inside the file gives the start.
bool TAppendedZip::FindArchive()
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        FError = file.errorString();
        return false;
    }
    const qint64 tailStart = std::max<qint64>(0, file.size() - kLongestTail);
    file.seek(tailStart);
    const QByteArray tail = file.readAll();
    // A search from -1 would start again at the end: the walk stops at 0.
    for (qsizetype pos = tail.lastIndexOf(kEndSignature); pos >= 0;
         pos = pos > 0 ? tail.lastIndexOf(kEndSignature, pos - 1) : -1) {
        // Signature bytes in the last 21 bytes leave no room for a whole record; the search goes
        // on towards the front.
        if (pos + kEndRecordSize > tail.size())
            continue;
        const char *record = tail.constData() + pos;
        const quint32 directorySize = qFromLittleEndian<quint32>(record + 12);
        const quint32 directoryOffset = qFromLittleEndian<quint32>(record + 16);
        const quint16 commentLength = qFromLittleEndian<quint16>(record + 20);
        const qint64 recordAt = tailStart + pos;
        // The directory ends where the record begins. With the record at 1500, a directory size of
        // 100 and an offset of 400, the archive starts at 1500 - 100 - 400 = 1000.
        const qint64 start = recordAt - qint64(directorySize) - qint64(directoryOffset);
        // The comment has to end exactly with the file, which rules out most chance signatures in
        // data or in a comment. A negative start would put the directory's offsets before the
        // file.
        if (pos + kEndRecordSize + commentLength != tail.size() || start < 0)
            continue;
        FStart = start;
        FCommentStart = recordAt + kEndRecordSize;
        return true;
    }
    FError = QStringLiteral("The file carries no zip archive");
    return false;
}

bool TAppendedZip::VerifyDigest()
{
    // A negative FStart means that no archive has been found yet, so the search runs here.
    if (FStart < 0 && !FindArchive())
        return false;
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(FCommentStart))
        return false;
    const QByteArray comment = file.readAll();
    if (comment.size() != kDigestCommentLength || !comment.startsWith(kDigestPrefix))
        return false;
    // The hash runs from the archive's first byte through the end record and stops before the
    // comment, which could not contain a digest of itself.
    const QByteArray digest = FileDigest(FFileName, FStart, FCommentStart - FStart);
    return !digest.isEmpty() && comment == DigestComment(digest);
}

// Gives an empty array on any failure, also when the file ends before ALength bytes were read.
// Reading in blocks of at most 1 MiB keeps memory use independent of the length.
QByteArray TAppendedZip::FileDigest(const QString &AFileName, qint64 AFrom, qint64 ALength)
{
    QFile file(AFileName);
    std::unique_ptr<EVP_MD_CTX, TDigestFree> context(EVP_MD_CTX_new());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(AFrom) || !context
        || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    for (qint64 left = ALength; left > 0;) {
        const QByteArray block = file.read(std::min<qint64>(left, 1 << 20));
        if (block.isEmpty() || EVP_DigestUpdate(context.get(), block.constData(), size_t(block.size())) != 1)
            return {};
        left -= block.size();
    }
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(digest.data()), &length) != 1)
        return {};
    // Cuts the buffer from the largest digest size to the 32 bytes SHA-256 wrote.
    digest.resize(length);
    return digest;
}

int TAppendedZip::Count() const
{
    return FArchive ? int(zip_get_num_entries(FArchive->Zip, 0)) : 0;
}

TZipEntryInfo TAppendedZip::Entry(int AIndex) const
{
    TZipEntryInfo info;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A closed archive or an index out of range gives the default info; a negative index turns
    // into a huge unsigned one and fails here as well.
    if (!FArchive || zip_stat_index(FArchive->Zip, zip_uint64_t(AIndex), 0, &stat) != 0)
        return info;
    info.Name = QString::fromUtf8(stat.name);
    // libzip fills only the fields flagged in valid, so the others are reported as 0.
    info.MTime = (stat.valid & ZIP_STAT_MTIME) ? qint64(stat.mtime) : 0;
    info.Size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    const bool hasMode = zip_file_get_external_attributes(FArchive->Zip, zip_uint64_t(AIndex), 0, &system,
                                                          &attributes) == 0
                         && system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0;
    const quint32 stMode = hasMode ? attributes >> 16 : 0;
    // The mode sits in the upper 16 bits: attributes 0x81A40000 give 0x81A4, which is 0100644, so
    // Mode becomes 0644 and the type bits go to KindOf.
    info.Mode = stMode & 07777;
    info.Kind = KindOf(info.Name, hasMode, stMode);
    return info;
}

// Returns true only once the whole entry was read. On false the sink may already have received
// some blocks, so the caller must discard partial output.
bool TAppendedZip::ReadEntry(int AIndex, const std::function<bool(const QByteArray &)> &ASink)
{
    if (!FArchive)
        return false;
    std::unique_ptr<zip_file_t, TZipFileCloser> entry(zip_fopen_index(FArchive->Zip, zip_uint64_t(AIndex), 0));
    if (!entry)
        return false;
    QByteArray block(1 << 16, '\0');
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()));
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!ASink(block.left(read)))
            return false;
    }
}

bool TAppendedZip::IsPlainEntry(const TZipEntryInfo &AEntry)
{
    if (AEntry.Kind != TZipEntryKind::File && AEntry.Kind != TZipEntryKind::Folder)
        return false;
    QString name = AEntry.Name;
    // A folder's closing slash would leave an empty last part after the split: "a/b/" is checked
    // as "a/b".
    if (AEntry.Kind == TZipEntryKind::Folder && name.endsWith(u'/'))
        name.chop(1);
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar()))
        return false;
    const QStringList parts = name.split(u'/');
    // Refuses "a//b", "./a" and "a/../b", so each part of an accepted name is a real name below
    // the starting folder.
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString &APart) { return APart.isEmpty() || APart == u"." || APart == u".."; });
}

QByteArray TAppendedZip::DigestComment(const QByteArray &ADigest)
{
    // A 32-byte digest gives the 9 characters of the prefix and 64 lower-case hex digits, 73 in
    // all; VerifyDigest compares them byte by byte, so upper-case digits would not match.
    return kDigestPrefix.toByteArray() + ADigest.toHex();
}

} // namespace plat
