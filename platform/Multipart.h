#pragma once
// The one multipart/form-data writer (RFC 7578) of every HTTP stack: text
// fields and data fields with a file name, under a random boundary.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace plat {

class TMultipartWriter
{
public:
    TMultipartWriter();

    void Clear();
    // A part whose body is the text in UTF-8, without a Content-Type.
    void AddText(const QString &AField, const QString &AText);
    // A part with a file name and, when given, its content type and charset.
    void AddData(const QString &AField, const QString &AFileName, const QString &AContentType,
                 const QString &ACharSet, const QByteArray &AData);

    QByteArray Boundary() const { return FBoundary; }
    // "multipart/form-data; boundary=..."
    QByteArray ContentType() const;
    // Every part and the closing boundary.
    QByteArray Body() const;

private:
    void AppendHead(const QString &AField);

    QByteArray FBoundary;
    QByteArray FParts;
};

} // namespace plat
