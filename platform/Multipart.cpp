#include "Multipart.h"

#include <QtCore/QRandomGenerator>

namespace plat {

namespace {

// Quotes and line breaks in names are percent-encoded, as browsers do, so
// that no name can end its header early.
QByteArray QuotedName(const QString &AName)
{
    QByteArray name = AName.toUtf8();
    name.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return '"' + name + '"';
}

} // namespace

TMultipartWriter::TMultipartWriter()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    FBoundary = "----QuillFormBoundary" + QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
}

void TMultipartWriter::Clear()
{
    FParts.clear();
}

void TMultipartWriter::AppendHead(const QString &AField)
{
    FParts += "--" + FBoundary + "\r\nContent-Disposition: form-data; name=" + QuotedName(AField);
}

void TMultipartWriter::AddText(const QString &AField, const QString &AText, TTextPartLayout ALayout)
{
    AddBytes(AField, AText.toUtf8(), ALayout);
}

void TMultipartWriter::AddBytes(const QString &AField, const QByteArray &ABody, TTextPartLayout ALayout)
{
    AppendHead(AField);
    FParts += ALayout == TTextPartLayout::Standard ? "\r\n\r\n" : "\r\n\r\n\r\n";
    FParts += ABody + "\r\n";
}

void TMultipartWriter::AddData(const QString &AField, const QString &AFileName, const QString &AContentType,
                               const QString &ACharSet, const QByteArray &AData)
{
    AppendHead(AField);
    FParts += "; filename=" + QuotedName(AFileName) + "\r\n";
    if (!AContentType.isEmpty()) {
        FParts += "Content-Type: " + AContentType.toUtf8();
        if (!ACharSet.isEmpty())
            FParts += "; charset=" + ACharSet.toUtf8();
        FParts += "\r\n";
    }
    FParts += "\r\n" + AData + "\r\n";
}

QByteArray TMultipartWriter::ContentType() const
{
    return "multipart/form-data; boundary=" + FBoundary;
}

QByteArray TMultipartWriter::Body() const
{
    return FParts + "--" + FBoundary + "--\r\n";
}

} // namespace plat
