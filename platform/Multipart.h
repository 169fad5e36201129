#pragma once
// The one multipart/form-data writer (RFC 7578) of every HTTP stack: text
// fields and data fields with a file name, under a random boundary.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace plat {

// Where a text part's body begins: right after the blank line, or after one
// more line break (the layout some peers were built against; they strip it).
enum class TTextPartLayout { Standard, LineBreakFirst };

class TMultipartWriter
{
public:
    // A random boundary.
    TMultipartWriter();
    // The caller's boundary, which must not occur in any part.
    explicit TMultipartWriter(const QByteArray &ABoundary) : FBoundary(ABoundary) {}

    void Clear();
    // A part whose body is the text in UTF-8, without a Content-Type.
    void AddText(const QString &AField, const QString &AText, TTextPartLayout ALayout = TTextPartLayout::Standard);
    // The same part with bytes as its body.
    void AddBytes(const QString &AField, const QByteArray &ABody, TTextPartLayout ALayout);
    // A part with a file name and, when given, its content type and charset.
    void AddData(const QString &AField, const QString &AFileName, const QString &AContentType,
                 const QString &ACharSet, const QByteArray &AData);

    QByteArray Boundary() const { return FBoundary; }
    // "multipart/form-data; boundary=..."
    QByteArray ContentType() const;
    // Every part and the closing boundary.
    QByteArray Body() const;
    // The size of Body().
    qsizetype Size() const { return FParts.size() + FBoundary.size() + 6; }

private:
    void AppendHead(const QString &AField);

    QByteArray FBoundary;
    QByteArray FParts;
};

} // namespace plat
