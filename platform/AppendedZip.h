#pragma once
// A zip archive appended to another file, as the installer carries its
// delivery at the end of its own program file. The archive's offsets count
// from its own first byte; its start is found from the end-of-central-
// directory record (the record's position less the central directory's size
// and offset), and libzip reads it from there. The archive comment holds
// "QGSHA256=" and the hexadecimal SHA-256 of every archive byte before the
// comment, which VerifyDigest() checks.
//
// An entry's mode and type come from its Unix external attributes (none
// for archives made elsewhere); its time is the archive's modification
// time. Reading an entry checks its CRC. One object serves one thread.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace plat {

enum class TZipEntryKind { File, Folder, SymbolicLink, Other };

struct TZipEntryInfo
{
    // The stored name, "/"-separated; a folder's ends with "/".
    QString Name;
    TZipEntryKind Kind = TZipEntryKind::File;
    // The permission bits (07777) as stored; 0 when the entry has no Unix
    // attributes.
    quint32 Mode = 0;
    // Seconds since 1970.
    qint64 MTime = 0;
    qint64 Size = 0;
};

class TAppendedZip
{
public:
    explicit TAppendedZip(const QString &AFileName);
    ~TAppendedZip();
    TAppendedZip(const TAppendedZip &) = delete;
    TAppendedZip &operator=(const TAppendedZip &) = delete;

    const QString &FileName() const { return FFileName; }
    // Finds the archive and reads its catalogue; false, with ErrorText(),
    // when the file carries no readable archive.
    bool Open();
    bool IsOpen() const;
    QString ErrorText() const { return FError; }

    // The archive's first byte in the file; -1 before Open().
    qint64 ArchiveStart() const { return FStart; }
    // Whether the comment names the SHA-256 of the archive's bytes.
    bool VerifyDigest();

    int Count() const;
    TZipEntryInfo Entry(int AIndex) const;
    // Hands the entry's bytes to ASink block by block; false when the entry
    // cannot be read, its CRC is wrong, or ASink answers false.
    bool ReadEntry(int AIndex, const std::function<bool(const QByteArray &)> &ASink);

    // A plain file or folder whose name is relative and never climbs out of
    // the folder it is unpacked into: no "/" in front, no "\", NUL, empty,
    // "." or ".." part. Links, devices and the like are never plain.
    static bool IsPlainEntry(const TZipEntryInfo &AEntry);

    // The SHA-256 of ALength bytes of the file from AFrom; empty when they
    // cannot be read.
    static QByteArray FileDigest(const QString &AFileName, qint64 AFrom, qint64 ALength);
    // The comment that names ADigest (32 bytes).
    static QByteArray DigestComment(const QByteArray &ADigest);
    // The length of every such comment.
    static constexpr int kDigestCommentLength = 9 + 64;

private:
    struct TArchive;

    bool FindArchive();

    QString FFileName;
    QString FError;
    qint64 FStart = -1;
    qint64 FCommentStart = -1;
    std::unique_ptr<TArchive> FArchive;
};

} // namespace plat
