#include "spHTTPRequest.h"

#include "spURL.h"

#include <Multipart.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

QString GetFileMIMEType(const QString &AFileName)
{
    static const QMimeDatabase mimeTypes;
    const QString name = mimeTypes.mimeTypeForFile(AFileName, QMimeDatabase::MatchExtension).name();
    return name.isEmpty() ? QStringLiteral("application/octet-stream") : name;
}

TspCustomHTTPRequest::TspCustomHTTPRequest(THTTPRequestMethod AMethod) : FMethod(AMethod) {}

QString TspHeaderList::Value(const QString &AName) const
{
    for (const auto &[name, value] : FItems)
        if (name.compare(AName, FNameCase) == 0)
            return value;
    return QString();
}

QString TspHeaderList::ValueAt(int AIndex) const
{
    return AIndex >= 0 && AIndex < FItems.size() ? FItems[AIndex].second : QString();
}

QString TspHeaderList::NameAt(int AIndex) const
{
    return AIndex >= 0 && AIndex < FItems.size() ? FItems[AIndex].first : QString();
}

void TspHeaderList::Set(const QString &AName, const QString &AValue)
{
    if (AValue.isEmpty())
        return;
    for (auto &item : FItems) {
        if (item.first.compare(AName, FNameCase) == 0) {
            item.second = AValue;
            return;
        }
    }
    FItems.append({AName, AValue});
}

bool TspCustomHTTPRequest::IsCompress() const
{
    return FAcceptEncoding.contains(QStringLiteral("gzip"));
}

TspHTTPMultiPartFormStream::TspHTTPMultiPartFormStream() : FWriter(std::make_unique<plat::TMultipartWriter>()) {}

TspHTTPMultiPartFormStream::~TspHTTPMultiPartFormStream() = default;

void TspHTTPMultiPartFormStream::Clear()
{
    FWriter->Clear();
}

void TspHTTPMultiPartFormStream::AddTextStreamField(const QString &AField, const QString &AText)
{
    FWriter->AddText(AField, AText);
}

void TspHTTPMultiPartFormStream::AddStreamField(const QString &AField, const QString &ACharSet,
                                                const QString &AContentType, const QString &AFileName,
                                                const QByteArray &AData)
{
    const QString name = QFileInfo(QString(AFileName).replace(u'\\', u'/')).fileName();
    FWriter->AddData(AField, TspURL::StringEncode(name, TspURL::EncodedValueSet()), AContentType, ACharSet, AData);
}

bool TspHTTPMultiPartFormStream::AddFileField(const QString &AField, const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    AddStreamField(AField, QString(), GetFileMIMEType(AFileName), AFileName, file.readAll());
    return true;
}

QString TspHTTPMultiPartFormStream::RequestContentType() const
{
    return QString::fromLatin1(FWriter->ContentType());
}

QByteArray TspHTTPMultiPartFormStream::Content() const
{
    return FWriter->Body();
}

TspHTTPParamRequest::TspHTTPParamRequest(THTTPRequestMethod AMethod) : TspCustomHTTPRequest(AMethod) {}

void TspHTTPParamRequest::AddParam(const QString &AName, const QString &AValue)
{
    FContent.AddTextStreamField(AName, AValue);
}

void TspHTTPParamRequest::AddParam(const QString &AName, const QString &AFileName, const QByteArray &AData)
{
    FContent.AddStreamField(AName, QString(), GetFileMIMEType(AFileName), AFileName, AData);
}

TspHTTPContentRequest::TspHTTPContentRequest(THTTPRequestMethod AMethod, const QByteArray &AContent)
    : TspCustomHTTPRequest(AMethod), FContent(AContent)
{
}
