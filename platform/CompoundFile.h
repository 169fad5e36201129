#pragma once
// OLE structured storage (compound files, as .xls workbooks are), read and
// written through libgsf.
//
// Reading takes one named stream out of a file or out of bytes in memory.
// Writing builds the whole compound file in memory; saving it goes through
// a temporary file in the target folder that replaces the target only once
// complete, so a failed save leaves an existing file as it was.
//
// Failures raise EReadError or EWriteError with libgsf's or the system's
// message; a file that is not a compound file, or has no stream of that
// name, is not a failure of reading: it gives no stream.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

namespace plat {

class TCompoundFile
{
public:
    // The stream AName (compared without case) at the top level of the
    // compound file at APath; none when the file is no compound file or
    // lacks the stream. A file that
    // cannot be opened raises EReadError.
    static std::optional<QByteArray> ReadStream(const QString &APath, const QString &AName);
    // The same for a compound file held in memory.
    static std::optional<QByteArray> ReadStreamFromBytes(const QByteArray &AFile, const QString &AName);

    // Adds a top-level stream to the file being built (in this order).
    void AddStream(const QString &AName, const QByteArray &AData);
    // The compound file with the streams added so far.
    QByteArray ToBytes() const;
    // Writes ToBytes() to APath through a temporary file and a rename.
    void SaveToFile(const QString &APath) const;

private:
    std::vector<std::pair<QString, QByteArray>> FStreams;
};

} // namespace plat
