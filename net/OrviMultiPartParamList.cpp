#include "OrviMultiPartParamList.h"

#include "OrviException.h"

#include <Multipart.h>

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRandomGenerator>

namespace {

QByteArray NewBoundary()
{
    QRandomGenerator &random = *QRandomGenerator::system();
    return "-------Boundary--" + QByteArray::number(random.bounded(2147483647), 16).rightJustified(8, '0').toUpper()
           + QByteArray::number(random.bounded(2147483647), 16).rightJustified(8, '0').toUpper();
}

QString ContentTypeOf(const QString &AFileName)
{
    if (AFileName.isEmpty())
        return QStringLiteral("application/octet-stream");
    // Without a MIME database every name is unknown.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(AFileName, QMimeDatabase::MatchExtension);
    return type.isValid() ? type.name() : QStringLiteral("application/octet-stream");
}

} // namespace

TOrviMultiPartParamList::TOrviMultiPartParamList() : FWriter(std::make_unique<plat::TMultipartWriter>(NewBoundary()))
{
}

TOrviMultiPartParamList::~TOrviMultiPartParamList() = default;

std::unique_ptr<TOrviMultiPartParamList> TOrviMultiPartParamList::Build(const QString &AParamName,
                                                                        const QString &AParamValue)
{
    auto list = std::make_unique<TOrviMultiPartParamList>();
    list->AddTextStreamField(AParamName, AParamValue);
    return list;
}

void TOrviMultiPartParamList::AddTextStreamField(const QString &AField, const QString &ATextValue)
{
    FWriter->AddText(AField, ATextValue, plat::TTextPartLayout::LineBreakFirst);
}

void TOrviMultiPartParamList::AddStreamField(const QString &AField, const QByteArray &AData,
                                             const QString &AContentType, const QString &AFileName)
{
    if (AFileName.isEmpty()) {
        // A part without a file name has no content type line.
        FWriter->AddBytes(AField, AData, plat::TTextPartLayout::LineBreakFirst);
        return;
    }
    FWriter->AddData(AField, AFileName, AContentType.isEmpty() ? ContentTypeOf(AFileName) : AContentType, QString(),
                     AData);
}

void TOrviMultiPartParamList::AddFileFiled(const QString &AField, const QString &AFileName)
{
    AddFileFiled(AField, AFileName, QFileInfo(AFileName).fileName());
}

void TOrviMultiPartParamList::AddFileFiled(const QString &AField, const QString &APath, const QString &AFileName)
{
    if (!FWriter->AddFile(AField, AFileName, ContentTypeOf(AFileName), QString(), APath))
        RaiseOrviErrorFmt(QStringLiteral("读取文件[%1]时出错"), APath);
}

void TOrviMultiPartParamList::AddFormField(const QString &AFieldName, const QString &AFieldValue)
{
    FWriter->AddText(AFieldName, AFieldValue);
}

QByteArray TOrviMultiPartParamList::Boundary() const
{
    return FWriter->Boundary();
}

QByteArray TOrviMultiPartParamList::RequestContentType() const
{
    return FWriter->ContentType();
}

QByteArray TOrviMultiPartParamList::Body() const
{
    return FWriter->Body();
}

qsizetype TOrviMultiPartParamList::Size() const
{
    return FWriter->Size();
}

std::shared_ptr<plat::THttpBodySource> TOrviMultiPartParamList::Source() const
{
    return FWriter->Source();
}
