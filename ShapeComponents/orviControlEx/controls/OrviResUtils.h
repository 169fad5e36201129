#pragma once
// Identifiers and texts of image resources. A resource's identifier is the
// MD5 digest of its bytes as 32 upper-case hexadecimal digits; its content
// travels as hexadecimal text, two digits a byte.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "spInterface.h"

#include <functional>

class IStream;

namespace OrviResUtils {

// The identifier of a stream object without content.
inline constexpr QLatin1StringView NoContentId{"None"};
// The identifier of a file whose digest could not be taken.
inline constexpr QLatin1StringView UnreadableFileId{"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"};
// The largest file a resource is read from, and digested.
inline constexpr qint64 MaxResourceFileSize = 32 * 1024 * 1024;

QString MD5OfBuffer(QByteArrayView ABytes);
// The file is mapped, not read. An empty file, one that cannot be opened or
// mapped, and anything but a regular file of at most MaxResourceFileSize
// bytes give UnreadableFileId.
QString MD5OfFile(const QString &AFileName);
// Read from the start in blocks of 1024 bytes; the position is restored.
QString MD5OfStream(IStream *AStream);

// The bytes of a regular file of at most MaxResourceFileSize bytes;
// false for anything else (missing, a device, a folder, too large, unreadable).
bool ReadResourceFile(const QString &AFileName, QByteArray &ABytes);

// An in-memory stream (readable, writable, seekable) holding ABytes.
TspRef<IStream> MemoryStream(const QByteArray &ABytes);
// Runs AWork with the stream at its start, then restores its position.
void FromStreamStart(IStream *AStream, const std::function<void()> &AWork);
// The whole stream from its start; the position is restored.
QByteArray ReadWholeStream(IStream *AStream);

// Half as many bytes as the text has characters (either case). Decoding
// stops at the first pair that is not two hexadecimal digits; the bytes
// from there on are 0.
QByteArray HexToBytes(const QString &AText);

} // namespace OrviResUtils
