#pragma once
// The one multipart/form-data writer (RFC 7578) of every HTTP stack: text
// fields and data fields with a file name, under a random boundary.
//
// The body is a list of pieces: bytes written when a part is added, and
// files opened when they are added and read only while the body is sent
// (Source()), so a large file never sits in memory. A file is sent at the
// size it had when it was added; one that has shrunk since fails the send.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

namespace plat {

class THttpBodySource;

// Where a text part's body begins: right after the blank line, or after one
// more line break (the layout some peers were built against; they strip it).
enum class TTextPartLayout { Standard, LineBreakFirst };

class TMultipartWriter
{
public:
    // A random boundary.
    TMultipartWriter();
    // The caller's boundary, which must not occur in any part.
    explicit TMultipartWriter(const QByteArray &ABoundary);
    ~TMultipartWriter();

    void Clear();
    // A part whose body is the text in UTF-8, without a Content-Type.
    void AddText(const QString &AField, const QString &AText, TTextPartLayout ALayout = TTextPartLayout::Standard);
    // The same part with bytes as its body.
    void AddBytes(const QString &AField, const QByteArray &ABody, TTextPartLayout ALayout);
    // A part with a file name and, when given, its content type and charset.
    void AddData(const QString &AField, const QString &AFileName, const QString &AContentType,
                 const QString &ACharSet, const QByteArray &AData);
    // The same part with the content of the file at APath, opened now and
    // read while the body is sent; false (and no part) when it cannot be opened.
    bool AddFile(const QString &AField, const QString &AFileName, const QString &AContentType,
                 const QString &ACharSet, const QString &APath);

    QByteArray Boundary() const { return FBoundary; }
    // "multipart/form-data; boundary=..."
    QByteArray ContentType() const;
    // Every part and the closing boundary, files read whole; the files'
    // bytes as far as they can be read.
    QByteArray Body() const;
    // The size of the body.
    std::int64_t Size() const;
    // The body produced while it is sent, for the HTTP engine. It shares the
    // files with this writer: one send at a time.
    std::shared_ptr<THttpBodySource> Source() const;

    // A piece of the body: bytes, or the first FileSize bytes of a file.
    struct TPiece
    {
        QByteArray Bytes;
        std::shared_ptr<QFile> File;
        std::int64_t FileSize = 0;
    };

private:
    void AppendHead(const QString &AField);
    void AppendDataHead(const QString &AField, const QString &AFileName, const QString &AContentType,
                        const QString &ACharSet);
    void Append(const QByteArray &ABytes);
    std::vector<TPiece> Pieces() const;

    QByteArray FBoundary;
    std::vector<TPiece> FPieces;
};

} // namespace plat
