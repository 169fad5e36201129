#include "OrviImageCellHelper.h"

#include "CacheCanvas.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizView.h"
#include "OrviBizViewTask.h"
#include "OrviImageUtils.h"
#include "OrviInputConfig.h"
#include "OrviPath.h"
#include "OrviTextUtils.h"
#include "OrviViewUtils.h"

#include <Exception.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>

#include <optional>

namespace OrviImageCellImpl {

bool IsAlive(IOrviBizViewTaskContext &AContext)
{
    return !AContext.GetBizViewIsFreed() && !AContext.GetTriggerObjectFreed();
}

// None: the picture goes up as it is.
std::optional<TOrviUploadLimit> LimitOf(const TOrviImageInputConfigBase *AConfig)
{
    if (!AConfig)
        return TOrviUploadLimit();
    if (AConfig->IsUseOriginal)
        return std::nullopt;
    return AConfig->UploadLimit ? *AConfig->UploadLimit : TOrviUploadLimit();
}

// Whether the picture must shrink to fit the limit; raises where it may not.
bool IsBeyond(const QImage &AImage, const TOrviUploadLimit &ALimit)
{
    if (ALimit.LimitWidth <= 0 || ALimit.LimitHeight <= 0)
        throw EPlainError(QStringLiteral("图片上传尺寸不能为0,请联系设计人员检查!"));
    if (AImage.width() <= ALimit.LimitWidth && AImage.height() <= ALimit.LimitHeight)
        return false;
    if (ALimit.RestrictType == lrtError)
        throw EPlainError(QStringLiteral("图片超过指定大小(%1 * %2)").arg(ALimit.LimitWidth).arg(ALimit.LimitHeight));
    return true;
}

const char *FormatOf(TOrviGraphicKind AKind)
{
    switch (AKind) {
    case TOrviGraphicKind::Jpeg: return "JPEG";
    case TOrviGraphicKind::Bitmap: return "BMP";
    case TOrviGraphicKind::Png: break;
    }
    return "PNG";
}

TGxImageKind GridKindOf(TOrviGraphicKind AKind)
{
    switch (AKind) {
    case TOrviGraphicKind::Jpeg: return ikJpeg;
    case TOrviGraphicKind::Bitmap: return ikBitmap;
    case TOrviGraphicKind::Png: break;
    }
    return ikPng;
}

QByteArray Encoded(const TOrviGraphic &AGraphic)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    AGraphic.Image.save(&bytes, FormatOf(AGraphic.Kind));
    return bytes.data();
}

// The client's own temporary folder, which only the user may enter.
QString PrivateTempFolder()
{
    const QString folder = TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// A picture shrunk into the limit: its PNG bytes and a file of them in the
// private temporary folder, deleted with the object.
class TThumbnail
{
public:
    TThumbnail(const QImage &AImage, const TOrviUploadLimit &ALimit, const QString &ASourceName)
    {
        TCacheCanvas canvas;
        canvas.Thumbnail(AImage, ALimit.LimitWidth, ALimit.LimitHeight);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        canvas.SaveToPNGStream(&png);
        Png = png.data();
        File = TOrviFormImageCellHelper::GetThumbnailFile(
            PrivateTempFolder() + QFileInfo(ASourceName).completeBaseName() + NewGuidText() +
                QStringLiteral("_Thumbnail"),
            QStringLiteral(".png"));
        canvas.SaveToFile(File);
    }
    ~TThumbnail() { QFile::remove(File); }
    TThumbnail(const TThumbnail &) = delete;
    TThumbnail &operator=(const TThumbnail &) = delete;

    QByteArray Png;
    QString File;
};

QString ReplaceErrorText(bool AHadNote)
{
    return AHadNote ? QStringLiteral("替换图片时出错!") : QStringLiteral("添加图片时出错!");
}

} // namespace OrviImageCellImpl

// What an upload sends (a stream under a name, or a file as it is) and how
// the cell then shows it (a picture object, or a file loaded into the list).
class TOrviFormImageCellHelper::TUpload
{
public:
    QByteArray Stream;
    QString StreamName;
    QString File;
    std::optional<TGxGraphic> Graphic;
    QString DisplayFile;
    std::unique_ptr<OrviImageCellImpl::TThumbnail> Thumbnail;

    void UseThumbnail(const QImage &AImage, const TOrviUploadLimit &ALimit, const QString &ASourceName)
    {
        Thumbnail = std::make_unique<OrviImageCellImpl::TThumbnail>(AImage, ALimit, ASourceName);
        Stream = Thumbnail->Png;
        StreamName = QFileInfo(Thumbnail->File).fileName();
        DisplayFile = Thumbnail->File;
    }
};

// The cell, address and helper that both picture tasks carry; only the
// main thread follows the pointers.
class TOrviImageCellTask : public TOrviBizViewGuiTask
{
public:
    TOrviImageCellTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                       TOrviFormImageCellHelper &AImageCellHelper, TGxCell &ACell, const QString &AUrl)
        : TOrviBizViewGuiTask(ATaskContext), FCell(&ACell), FUrl(AUrl), FImageCellHelper(&AImageCellHelper)
    {
    }

protected:
    TGxCell *FCell;
    QString FUrl;
    TOrviFormImageCellHelper *FImageCellHelper;
};

// Puts a picture, a known image index or a load failure into a cell, on
// the main thread.
class TOrviRenderImageCellTask : public TOrviImageCellTask
{
public:
    using TOrviImageCellTask::TOrviImageCellTask;

    int FImageIndex = -1;
    TGxCellImageAlign FCellImageAlign = iaUniformStretch;
    QString FHint;
    std::optional<QByteArray> FImageData;
    std::optional<QString> FFailure;

protected:
    void DoExecute() override;
    void HandleError(const Exception &E) override;
};

// Downloads a picture on a worker and hands it to a render task.
class TOrviUpdateImageCellTask : public TOrviImageCellTask
{
public:
    TOrviUpdateImageCellTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                             const TspRef<IOrviBizViewTaskContext> &ARenderContext,
                             TOrviFormImageCellHelper &AImageCellHelper, TGxCell &ACell, const QString &AUrl)
        : TOrviImageCellTask(ATaskContext, AImageCellHelper, ACell, AUrl),
          FBizPageService(AImageCellHelper.BizPageService()), FRenderContext(ARenderContext)
    {
    }

protected:
    void DoExecute() override;
    void HandleError(const Exception &E) override;

private:
    // Queues the render task AFill prepares, unless view or record is gone.
    void Render(const std::function<void(TOrviRenderImageCellTask &ATask)> &AFill);

    // Copied on the main thread: a worker never asks the helper.
    TOrviBizPageService FBizPageService;
    TspRef<IOrviBizViewTaskContext> FRenderContext;
};

void TOrviUpdateImageCellTask::DoExecute()
{
    const QByteArray picture = TOrviAttachmentBuffer::GetFileBuffer().GetPicFile(FBizPageService, FUrl);
    Render([&](TOrviRenderImageCellTask &ATask) { ATask.FImageData = picture; });
}

void TOrviUpdateImageCellTask::HandleError(const Exception &E)
{
    Render([&](TOrviRenderImageCellTask &ATask) { ATask.FFailure = E.Message(); });
}

void TOrviUpdateImageCellTask::Render(const std::function<void(TOrviRenderImageCellTask &ATask)> &AFill)
{
    if (!OrviImageCellImpl::IsAlive(*FTaskContext))
        return;
    const auto render = spNew<TOrviRenderImageCellTask>(FRenderContext, *FImageCellHelper, *FCell, FUrl);
    AFill(*render);
    FRenderContext->AddGUITask(render, TOrviGuiTaskList::gtAppend);
}

void TOrviRenderImageCellTask::DoExecute()
{
    if (FFailure) {
        TOrviFormImageCellHelper::MarkLoadFailed(*FCell, *FFailure);
        return;
    }
    if (!FImageData) {
        FCell->SetImageIndex(FImageIndex);
        FCell->GetStyle().SetImageAlign(FCellImageAlign);
        FCell->SetHint(FHint);
        return;
    }
    QBuffer stream(&*FImageData);
    stream.open(QIODevice::ReadOnly);
    if (FImageCellHelper->UpdateCellImageByStream(*FCell, FCellImageAlign, stream))
        FImageCellHelper->RememberImageIndex(FCell->Grid(), FUrl, FCell->GetImageIndex());
}

void TOrviRenderImageCellTask::HandleError(const Exception &E)
{
    if (OrviImageCellImpl::IsAlive(*FTaskContext))
        TOrviFormImageCellHelper::MarkLoadFailed(*FCell, E.Message());
}

TOrviFormImageCellHelper::TOrviFormImageCellHelper(TOrviBizView &ABizView) : FBizView(&ABizView)
{
    InitBizPageService(ABizView.CreateBizPageService());
}

void TOrviFormImageCellHelper::Init(const QString &ATemplateName)
{
    FTemplateName = ATemplateName;
    std::lock_guard guard(FBufferLock);
    FImageBuffer.clear();
}

bool TOrviFormImageCellHelper::GetImageUrl(const QString &AImgData, QString &AFileUrl) const
{
    return TOrviFileUrl::Get(FBizPageService, FTemplateName, AFileUrl, AImgData);
}

void TOrviFormImageCellHelper::UpdateImageCell(TGxCell &ACell)
{
    QString url;
    if (!GetImageUrl(ACell.Note(), url)) {
        ACell.SetImageIndex(-1);
        return;
    }
    ACell.GetStyle().SetImageAlign(iaUniformStretch);
    int index = -1;
    if (FindImageIndex(ACell.Grid(), url, index)) {
        ACell.SetImageIndex(index);
        return;
    }
    try {
        QByteArray picture = TOrviAttachmentBuffer::GetFileBuffer().GetPicFile(FBizPageService, url);
        QBuffer stream(&picture);
        stream.open(QIODevice::ReadOnly);
        if (UpdateCellImageByStream(ACell, iaUniformStretch, stream))
            RememberImageIndex(ACell.Grid(), url, ACell.GetImageIndex());
    } catch (const Exception &E) {
        MarkLoadFailed(ACell, E.Message());
    }
}

void TOrviFormImageCellHelper::AsyncUpdateImageCell(TOrviBizObject *ABizObject, TGxCell &ACell)
{
    QString url;
    if (!GetImageUrl(ACell.Note(), url)) {
        ACell.SetImageIndex(-1);
        return;
    }
    ACell.GetStyle().SetImageAlign(iaUniformStretch);
    const auto renderContext =
        spNew<TOrviBizViewTaskContext>(*FBizView, QStringLiteral("显示图片"), nullptr, ABizObject);
    int index = -1;
    if (FindImageIndex(ACell.Grid(), url, index)) {
        const auto render = spNew<TOrviRenderImageCellTask>(renderContext, *this, ACell, url);
        render->FImageIndex = index;
        FBizView->AddGUITask(render, TOrviGuiTaskList::gtAppend);
        return;
    }
    const auto downloadContext =
        spNew<TOrviBizViewTaskContext>(*FBizView, QStringLiteral("下载图片"), nullptr, ABizObject);
    FBizView->AddSyncTask(spNew<TOrviUpdateImageCellTask>(downloadContext, renderContext, *this, ACell, url));
}

bool TOrviFormImageCellHelper::ReaplaceImg(TGxCell &ACell, const TOrviGraphic &AImageGraphic,
                                           const QString &AFileName,
                                           const TOrviImageInputConfigBase *AImageInputConfig)
{
    return Replace(ACell, [&](TUpload &AUpload) {
        const std::optional<TOrviUploadLimit> limit = OrviImageCellImpl::LimitOf(AImageInputConfig);
        if (limit && OrviImageCellImpl::IsBeyond(AImageGraphic.Image, *limit)) {
            AUpload.UseThumbnail(AImageGraphic.Image, *limit, AFileName);
            return;
        }
        AUpload.Stream = OrviImageCellImpl::Encoded(AImageGraphic);
        AUpload.StreamName = AFileName;
        AUpload.Graphic =
            TGxGraphic{OrviImageCellImpl::GridKindOf(AImageGraphic.Kind), AImageGraphic.Image, AUpload.Stream};
    });
}

bool TOrviFormImageCellHelper::ReaplaceImg(TGxCell &ACell, const QString &AImgFile,
                                           const TOrviImageInputConfigBase *AImageInputConfig)
{
    return Replace(ACell, [&](TUpload &AUpload) {
        if (const std::optional<TOrviUploadLimit> limit = OrviImageCellImpl::LimitOf(AImageInputConfig)) {
            const std::unique_ptr<TGxGraphic> picture = GxLoadGraphicFromFile(AImgFile);
            if (OrviImageCellImpl::IsBeyond(picture->Image, *limit)) {
                AUpload.UseThumbnail(picture->Image, *limit, AImgFile);
                return;
            }
        }
        AUpload.File = AImgFile;
        AUpload.DisplayFile = AImgFile;
    });
}

bool TOrviFormImageCellHelper::Replace(TGxCell &ACell, const std::function<void(TUpload &AUpload)> &APrepare)
{
    const int oldIndex = ACell.GetImageIndex();
    const bool hadNote = !ACell.Note().isEmpty();
    try {
        TUpload upload;
        APrepare(upload);
        const std::unique_ptr<TOrviAttachmentInfo> info = Post(upload);
        TGxCustomGrid &grid = ACell.Grid();
        const int index = upload.Graphic ? grid.AddImage(&*upload.Graphic) : grid.LoadImage(upload.DisplayFile);
        ACell.SetNote(info->SaveToJson());
        ACell.GetStyle().SetImageAlign(iaUniformStretch);
        ACell.SetImageIndex(index);
        QString url;
        if (GetImageUrl(ACell.Note(), url))
            RememberImageIndex(grid, url, index);
        return true;
    } catch (const Exception &E) {
        ACell.SetImageIndex(oldIndex);
        ShowExceptionWithText(OrviImageCellImpl::ReplaceErrorText(hadNote), E, true);
        return false;
    }
}

std::unique_ptr<TOrviAttachmentInfo> TOrviFormImageCellHelper::Post(TUpload &AUpload)
{
    TOrviAttachmentBuffer &buffer = TOrviAttachmentBuffer::GetFileBuffer();
    std::unique_ptr<TOrviAttachmentInfo> info;
    if (!AUpload.File.isEmpty()) {
        buffer.PostFile(FBizPageService, AUpload.File, QString(), FTemplateName, info);
        return info;
    }
    QBuffer stream(&AUpload.Stream);
    stream.open(QIODevice::ReadOnly);
    buffer.PostFile(FBizPageService, stream, info, FTemplateName, AUpload.StreamName);
    return info;
}

bool TOrviFormImageCellHelper::DelImg(TGxCell &ACell)
{
    ACell.SetNote(QString());
    ACell.SetImageIndex(-1);
    return true;
}

bool TOrviFormImageCellHelper::UpdateCellImageByStream(TGxCell &ACell, TGxCellImageAlign ACellImageAlign,
                                                       QIODevice &AImageStream)
{
    const std::unique_ptr<TOrviGraphic> picture = LoadGraphicFromStream(AImageStream);
    if (!picture)
        return false;
    TGxCustomGrid &grid = ACell.Grid();
    grid.BeginUpdate();
    const auto endUpdate = qScopeGuard([&grid] { grid.EndUpdate(); });
    const TGxGraphic graphic{OrviImageCellImpl::GridKindOf(picture->Kind), picture->Image, QByteArray()};
    ACell.SetImageIndex(grid.AddImage(&graphic));
    ACell.GetStyle().SetImageAlign(ACellImageAlign);
    ACell.SetHint(QString());
    return true;
}

bool TOrviFormImageCellHelper::DrawCellImageByStream(QPainter &ACanvas, const QRect &ARect, QIODevice &AImageStream)
{
    const std::unique_ptr<TOrviGraphic> picture = LoadGraphicFromStream(AImageStream);
    if (!picture)
        return false;
    ACanvas.drawImage(ARect.topLeft(), picture->Image);
    return true;
}

QString TOrviFormImageCellHelper::GetThumbnailFile(const QString &AOrignFileNameNoExt, const QString &AFileExt)
{
    QString name = AOrignFileNameNoExt;
    while (QFileInfo::exists(name + AFileExt))
        name += u'1';
    return name + AFileExt;
}

bool TOrviFormImageCellHelper::FindImageIndex(const TGxCustomGrid &AGrid, const QString &AUrl,
                                              int &AImageIndex) const
{
    std::lock_guard guard(FBufferLock);
    const auto found = FImageBuffer.constFind({&AGrid, AUrl});
    if (found == FImageBuffer.constEnd())
        return false;
    AImageIndex = found.value();
    return true;
}

void TOrviFormImageCellHelper::RememberImageIndex(const TGxCustomGrid &AGrid, const QString &AUrl, int AImageIndex)
{
    std::lock_guard guard(FBufferLock);
    FImageBuffer.insert({&AGrid, AUrl}, AImageIndex);
}

void TOrviFormImageCellHelper::MarkLoadFailed(TGxCell &ACell, const QString &AMessage)
{
    TGxGridStyle &style = ACell.GetStyle();
    style.SetHorzAlign(haCenter);
    style.SetVertAlign(vaCenter);
    ACell.SetText(QStringLiteral("加载图片失败"));
    ACell.SetHint(ACell.GetText() + QStringLiteral(", 原因:") + AMessage);
}
