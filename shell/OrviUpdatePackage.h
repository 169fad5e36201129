#pragma once
// What the update trusts of a downloaded package. The platform names the
// package by an https address whose fragment holds the SHA-256 of its bytes,
// "https://host/update/quillgrid.zip#sha256=<64 hexadecimal digits>"; the
// fragment is never sent, and nothing of the file is unpacked, copied or
// started unless its digest is that one. An archive is taken only when
// every entry is a plain file or folder whose name stays inside the folder
// it is unpacked into; it is checked whole before anything is written.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace plat {
class TAppendedZip;
}
class QIODevice;

enum class TOrviArchiveState {
    Ready,   // open, every entry plain (and the digest comment right, when asked)
    Damaged, // a zip archive that cannot be read whole or may not be unpacked
    Unknown, // no zip archive at all
};

enum class TOrviDigestComment { Ignored, Checked };

// Called after each entry with its index and the number of entries.
using TOrviEntryProgress = std::function<void(int AIndex, int ACount)>;

class TOrviUpdatePackage
{
public:
    TOrviUpdatePackage() = delete;

    // The 32 bytes an https address names in its fragment; empty for any
    // other address.
    static QByteArray AddressDigest(const QString &AUrl);
    // The address as it is fetched: without its fragment.
    static QString DownloadUrl(const QString &AUrl);
    // The program a package carries: the last segment of the address's
    // path without its extension ("…/quillgrid.zip" gives "quillgrid").
    static QString ProgramName(const QString &AUrl);
    static bool HasDigest(const QString &AFileName, const QByteArray &ADigest);

    // Opens the archive and checks its entries; with Checked the archive
    // comment must name the SHA-256 of the archive (the installer's rule).
    static TOrviArchiveState OpenArchive(plat::TAppendedZip &AZip, TOrviDigestComment ADigest);
    // The file ATarget (in an existing folder) written by AWrite under a new
    // temporary name beside it, given AMode and then renamed over ATarget.
    // False, with AError, when anything fails; nothing is left then.
    static bool WriteFile(const QString &ATarget, unsigned AMode, const std::function<bool(QIODevice &)> &AWrite,
                          QString &AError);
    // The program (the entry AProgramName) and the JSON files at the top of
    // a checked archive into AFolder; false when one cannot be written.
    static bool ExtractPackage(plat::TAppendedZip &AZip, const QString &AFolder, const QString &AProgramName,
                               const TOrviEntryProgress &AProgress);
    // Every entry of a checked archive below AFolder with its path and
    // folders, but those under "services/" (the installed client's own).
    static bool ExtractDelivery(plat::TAppendedZip &AZip, const QString &AFolder, const TOrviEntryProgress &AProgress);
    // Entry AIndex of the archive as the file ATarget.
    static bool WriteEntry(plat::TAppendedZip &AZip, int AIndex, const QString &ATarget, unsigned AMode,
                           QString &AError);
    // ASource copied to ATarget as WriteFile writes.
    static bool CopyFile(const QString &ASource, const QString &ATarget, unsigned AMode, QString &AError);
    // The folders from AFolder (existing) down to AFolder + ARelative, made
    // 0755 where missing; a link or a file on the way fails.
    static bool MakeFolders(const QString &AFolder, const QString &ARelative);
};
