#pragma once
// The multipart/form-data body of the client's posts. Text parts begin with
// one more line break after the blank line, the layout the platform server
// reads (it strips that line break); the boundary is "-------Boundary--"
// and 16 upper-case hexadecimal digits. Files are opened when they are added
// and read while the body is sent.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace plat {
class THttpBodySource;
class TMultipartWriter;
}

class TOrviMultiPartParamList
{
public:
    TOrviMultiPartParamList();
    ~TOrviMultiPartParamList();
    TOrviMultiPartParamList(const TOrviMultiPartParamList &) = delete;
    TOrviMultiPartParamList &operator=(const TOrviMultiPartParamList &) = delete;

    static std::unique_ptr<TOrviMultiPartParamList> Build(const QString &AParamName, const QString &AParamValue);

    // A UTF-8 text part without a content type.
    void AddTextStreamField(const QString &AField, const QString &ATextValue);
    // A part with a file name; without a content type, the type of the file
    // name, or application/octet-stream without a file name.
    void AddStreamField(const QString &AField, const QByteArray &AData, const QString &AContentType,
                        const QString &AFileName);
    // The file under its bare name, opened now and read when the body is
    // sent; raises EOrviException when the file cannot be opened.
    void AddFileFiled(const QString &AField, const QString &AFileName);
    // The same under another name, its type that of the name.
    void AddFileFiled(const QString &AField, const QString &APath, const QString &AFileName);
    // A plain value part.
    void AddFormField(const QString &AFieldName, const QString &AFieldValue);

    QByteArray Boundary() const;
    // "multipart/form-data; boundary=" + boundary
    QByteArray RequestContentType() const;
    QByteArray Body() const;
    qsizetype Size() const;
    // The body produced while it is sent, files read as they go.
    std::shared_ptr<plat::THttpBodySource> Source() const;

private:
    std::unique_ptr<plat::TMultipartWriter> FWriter;
};
