#include "OrviAttachmentBuffer.h"

#include "OrviAttachmentInfo.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetRequest.h"
#include "OrviPageService.h"
#include "OrviResourceRule.h"

#include <QtCore/QBuffer>

#include <algorithm>

namespace OrviAttachmentBufferImpl {

TOrviPageService &PageServiceOf(const TOrviBizPageService &ABizPageService, const char *AMethod)
{
    if (!ABizPageService.PageService)
        throw EOrviNullParamException(QString::fromLatin1(AMethod), QStringLiteral("ABizPageService"));
    return *ABizPageService.PageService;
}

// The name after the last folder separator ("\" counts as one).
QString NameWithoutFolder(const QString &AFileName)
{
    const qsizetype separator = std::max(AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u'\\'));
    return AFileName.mid(separator + 1);
}

QString ExtensionWithoutDot(const QString &AName)
{
    const qsizetype dot = AName.lastIndexOf(u'.');
    return dot < 0 ? QString() : AName.mid(dot + 1);
}

std::unique_ptr<TOrviAttachmentInfo> Describe(const QString &ASrcFile, TOrviPostFileResponse &AResponse)
{
    auto info = std::make_unique<TOrviAttachmentInfo>();
    info->SrcFile = ASrcFile;
    info->FileName = NameWithoutFolder(ASrcFile);
    info->FileType = ExtensionWithoutDot(info->FileName);
    info->FileSize = AResponse.FileSize;
    info->UpdateFileID(AResponse.GetContent());
    return info;
}

// The transfer asks its observer whether to stop until the answer's
// headers are in: past the deadline it stops, and the stop becomes the
// time-out.
QByteArray DownloadWithin(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                          std::chrono::milliseconds AWaitLimit)
{
    TOrviPageService &service = PageServiceOf(ABizPageService, "TOrviAttachmentBuffer.GetBarCodeFile");
    const auto deadline = std::chrono::steady_clock::now() + AWaitLimit;
    const auto isLate = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    TOrviNetRequest request;
    request.DataAccessType = datF5;
    request.Accept = QStringLiteral("application/octet-stream");
    request.NetWorkObserver.OnObseveStopIO = isLate;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    try {
        service.GetFile(AUrl, request, stream, datF5);
    } catch (const EOrviIgnoreException &) {
        if (!isLate())
            throw;
        throw EOrviException(QStringLiteral("获取条形码超时"));
    }
    return stream.data();
}

QString JsonOf(const std::unique_ptr<TOrviAttachmentInfo> &AInfo)
{
    return AInfo ? AInfo->SaveToJson() : QString();
}

} // namespace OrviAttachmentBufferImpl

TOrviAttachmentBuffer::TOrviAttachmentBuffer(qsizetype APictureLimit) : FPicBuffer(APictureLimit) {}
TOrviAttachmentBuffer::~TOrviAttachmentBuffer() = default;

TOrviAttachmentBuffer &TOrviAttachmentBuffer::GetFileBuffer()
{
    static TOrviAttachmentBuffer buffer;
    return buffer;
}

void TOrviAttachmentBuffer::GetFile(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                                    QIODevice &AStream, const QString &aAcceptType)
{
    OrviAttachmentBufferImpl::PageServiceOf(ABizPageService, "TOrviAttachmentBuffer.GetFile")
        .GetFile(AUrl, AStream, datF5, aAcceptType);
}

std::unique_ptr<QBuffer> TOrviAttachmentBuffer::GetFileStream(const TOrviBizPageService &ABizPageService,
                                                              const QString &AUrl, const QString &aAcceptType)
{
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    GetFile(ABizPageService, AUrl, *stream, aAcceptType);
    stream->seek(0);
    return stream;
}

std::unique_ptr<QBuffer> TOrviAttachmentBuffer::GetFileStream(const TOrviBizPageService &ABizPageService,
                                                              const QString &ATemplateName, const QString &AFileId,
                                                              const QString &aAcceptType)
{
    return GetFileStream(ABizPageService, GetPicUrl(ABizPageService, ATemplateName, AFileId), aAcceptType);
}

QString TOrviAttachmentBuffer::GetPicUrl(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                         const QString &AFileId)
{
    return TOrviBizPageServiceUrl::GetAttchmentUri(ABizPageService, ATemplateName, AFileId);
}

QByteArray TOrviAttachmentBuffer::Download(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                                           const QString &aAcceptType)
{
    return GetFileStream(ABizPageService, AUrl, aAcceptType)->data();
}

bool TOrviAttachmentBuffer::Find(const TDictionary &ADictionary, const QString &AKey, QByteArray &AData) const
{
    std::lock_guard guard(FLock);
    const auto found = ADictionary.constFind(AKey);
    if (found == ADictionary.constEnd())
        return false;
    AData = found.value();
    return true;
}

QByteArray TOrviAttachmentBuffer::Keep(TDictionary &ADictionary, const QString &AKey, const QByteArray &AData)
{
    std::lock_guard guard(FLock);
    auto kept = ADictionary.find(AKey);
    if (kept == ADictionary.end())
        kept = ADictionary.insert(AKey, AData);
    return kept.value();
}

QByteArray TOrviAttachmentBuffer::GetPicFile(const TOrviBizPageService &ABizPageService, const QString &AUrl)
{
    {
        std::lock_guard guard(FLock);
        // Asking makes the picture the most recently used.
        if (const QByteArray *kept = FPicBuffer.object(AUrl))
            return *kept;
    }
    return KeepPicture(AUrl, Download(ABizPageService, AUrl, QStringLiteral("application/x-orvi, image/*")));
}

QByteArray TOrviAttachmentBuffer::KeepPicture(const QString &AKey, const QByteArray &AData)
{
    std::lock_guard guard(FLock);
    if (const QByteArray *kept = FPicBuffer.object(AKey))
        return *kept;
    // The cache owns the copy; one above the limit it frees at once.
    FPicBuffer.insert(AKey, new QByteArray(AData), AData.size());
    return AData;
}

void TOrviAttachmentBuffer::DelePicFile(const QString &AKey)
{
    std::lock_guard guard(FLock);
    FPicBuffer.remove(AKey);
}

bool TOrviAttachmentBuffer::GetBarCodeFile(const TOrviBizPageService &ABizPageService,
                                           const TOrviBarCodeBuildInfo &ABarCodeBuildInfo,
                                           QByteArray &ABarCodeStream, bool IsSaveBuffer,
                                           std::chrono::milliseconds AWaitLimit)
{
    const QString key = ABarCodeBuildInfo.GetCacheKey();
    if (Find(FBarCodeBuffer, key, ABarCodeStream))
        return true;
    const QString url = GetPicUrl(ABizPageService, QStringLiteral("barcode"), ABarCodeBuildInfo.GetServerPath());
    ABarCodeStream = AWaitLimit == std::chrono::milliseconds::zero()
                         ? Download(ABizPageService, url, QStringLiteral("application/octet-stream"))
                         : OrviAttachmentBufferImpl::DownloadWithin(ABizPageService, url, AWaitLimit);
    if (IsSaveBuffer)
        ABarCodeStream = Keep(FBarCodeBuffer, key, ABarCodeStream);
    return true;
}

bool TOrviAttachmentBuffer::PostFile(const TOrviBizPageService &ABizPageService, QIODevice &AFileStreasm,
                                     std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo,
                                     const QString &ATemplateName, const QString &file_name)
{
    using namespace OrviAttachmentBufferImpl;
    TOrviPageService &service = PageServiceOf(ABizPageService, "TOrviAttachmentBuffer.PostFile");
    TOrviPostFileResponse response;
    TOrviPostFileExecutor::PostFile(service, TOrviNetWorkObserver(),
                                    TOrviBizPageServiceUrl::GetPostFileUri(ABizPageService, ATemplateName), file_name,
                                    AFileStreasm, ATemplateName, response);
    AAttachmentInfo = Describe(file_name, response);
    return true;
}

bool TOrviAttachmentBuffer::PostFile(const TOrviBizPageService &ABizPageService,
                                     const TOrviNetWorkObserver &AObserver,
                                     std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo,
                                     const QString &ATemplateName, const QString &AExtractFileName,
                                     const QString &AFile)
{
    using namespace OrviAttachmentBufferImpl;
    TOrviPageService &service = PageServiceOf(ABizPageService, "TOrviAttachmentBuffer.PostFile");
    TOrviPostFileResponse response;
    TOrviPostFileExecutor::PostFile(service, AObserver,
                                    TOrviBizPageServiceUrl::GetPostFileUri(ABizPageService, ATemplateName), AFile,
                                    AExtractFileName, ATemplateName, response);
    AAttachmentInfo = Describe(AFile, response);
    return true;
}

bool TOrviAttachmentBuffer::PostFile(const TOrviBizPageService &ABizPageService, const QString &AFile,
                                     const QString &AExtractFileName, const QString &ATempName,
                                     std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo)
{
    return PostFile(ABizPageService, TOrviNetWorkObserver(), AAttachmentInfo, ATempName, AExtractFileName, AFile);
}

bool TOrviAttachmentBuffer::PostFile(const TOrviBizPageService &ABizPageService, QIODevice &AFileStreasm,
                                     QString &AAttachmentInfo, const QString &ATemplateName,
                                     const QString &file_name)
{
    std::unique_ptr<TOrviAttachmentInfo> info;
    PostFile(ABizPageService, AFileStreasm, info, ATemplateName, file_name);
    AAttachmentInfo = OrviAttachmentBufferImpl::JsonOf(info);
    return true;
}

bool TOrviAttachmentBuffer::PostFile(const TOrviBizPageService &ABizPageService, const QString &AFile,
                                     const QString &AExtractFileName, const QString &ATempName,
                                     QString &AAttachmentInfo)
{
    std::unique_ptr<TOrviAttachmentInfo> info;
    PostFile(ABizPageService, AFile, AExtractFileName, ATempName, info);
    AAttachmentInfo = OrviAttachmentBufferImpl::JsonOf(info);
    return true;
}

void TOrviAttachmentBuffer::Clear()
{
    std::lock_guard guard(FLock);
    FPicBuffer.clear();
    FBarCodeBuffer.clear();
}

bool TOrviFileUrl::Get(const TOrviBizPageService &ABizPageService, const QString &ATemplateName, QString &AUrl,
                       const QString &AFileData)
{
    const QString text = AFileData.trimmed();
    if (text.isEmpty())
        return false;
    if (!text.startsWith(u'{') || !text.endsWith(u'}')) {
        AUrl = text;
        return true;
    }
    TOrviAttachmentInfo info;
    info.ReadFromJson(text);
    if (info.FileID.isEmpty())
        return false;
    AUrl = TOrviAttachmentBuffer::GetPicUrl(ABizPageService, ATemplateName, info.FileID);
    return true;
}
