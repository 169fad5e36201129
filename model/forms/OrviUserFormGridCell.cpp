#include "OrviUserFormGridCell.h"

#include "GxButtonCell.h"
#include "GxCellTypes.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizField.h"
#include "OrviControlUtils.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviFileDlg.h"
#include "OrviImageCellHelper.h"
#include "OrviImageUtils.h"
#include "OrviInputConfig.h"
#include "OrviPageService.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

TOrviUserFormGridCell::TOrviUserFormGridCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject)
    : TOrviGridCell(AField), FUserBizObject(ABizObject)
{
}

TOrviBizField *TOrviUserFormGridCell::BizField() const
{
    return static_cast<TOrviBizField *>(Field());
}

bool TOrviUserFormGridCell::GetIsAllowEdit() const
{
    return FUserBizObject->GetOwnerSet()->AllowEdit() && Field()->CanEdit();
}

bool TOrviUserFormGridCell::IsLoading() const
{
    return FUserBizObject->GetOwnerSet()->IsLoading() || TOrviGridCell::IsLoading();
}

bool TOrviUserFormGridCell::TryGetCell(TGxCell *&ACell) const
{
    return FUserBizObject->SeekGridSrcCell(BizField(), ACell);
}

TGxCell &TOrviUserFormGridCell::GetCell() const
{
    return FUserBizObject->GetGridSrcCell(BizField());
}

bool TOrviUserFormGridCell::CheckFill(QString &AMsg)
{
    if (!GetIsAllowEdit() || Field()->IsStateField() ||
        FUserBizObject->GetOwnerSet()->IsAutoCodeAndCreateOnSaveField(BizField()))
        return true;
    return TOrviGridCell::CheckFill(AMsg);
}

bool TOrviUserFormGridCell::IsButton() const
{
    TGxCell *cell = nullptr;
    return TryGetCell(cell) && cell && dynamic_cast<TGxButtonCell *>(cell) != nullptr;
}

int TOrviUserFormGridCell::MergedCount() const
{
    return FUserBizObject->GetMergedCount(BizField());
}

bool TOrviUserFormGridCell::Select()
{
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell) || !cell || !cell->CanSelect())
        return false;
    cell->Grid().SelectRange(QRect(cell->Coord(), cell->Coord()));
    return true;
}

void TOrviUserFormGridCell::NotifyValueChanged()
{
    FUserBizObject->NotifyValueChanged(BizField());
}

bool TOrviOtherCtrlCell::GetCanEditCtrl() const
{
    TOrviUserFormBizObjectSet *set = UserBizObject()->GetOwnerSet();
    TGxCell *cell = nullptr;
    return set->AllowEdit() && set->GetQueryCellCanEdit(UserBizObject(), BizField()) && Field()->CanEdit() &&
           TryGetCell(cell) && !cell->GetRealStyle(uaProtection).Locked();
}

namespace {

// What the image-cell helper uploads for a grid picture: PNGs stay PNGs,
// every other kind (bitmaps first of all) goes up as JPEG.
TOrviGraphic UploadGraphicOf(const TGxGraphic &APicture)
{
    return {APicture.Kind == ikPng ? TOrviGraphicKind::Png : TOrviGraphicKind::Jpeg, APicture.Image};
}

} // namespace

bool TOrviImageCell::BuildImageInfo(TOrviAttachmentInfo &AImageInfo) const
{
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell) || cell->Note().isEmpty())
        return false;
    AImageInfo.ReadFromJson(cell->Note());
    return true;
}

bool TOrviImageCell::GetImgUrl(QString &AImgUrl) const
{
    TOrviFormImageCellHelper *helper = ImageCellHelper();
    TGxCell *cell = nullptr;
    return helper && TryGetCell(cell) && helper->GetImageUrl(cell->Note(), AImgUrl);
}

bool TOrviImageCell::Replace(const TGxGraphic &APicture)
{
    Q_ASSERT(IsMainThread());
    TOrviFormImageCellHelper *helper = ImageCellHelper();
    TGxCell *cell = nullptr;
    if (!helper || APicture.Image.isNull() || !TryGetCell(cell))
        return false;
    const TOrviGraphic graphic = UploadGraphicOf(APicture);
    return helper->ReaplaceImg(*cell, graphic, BizField()->FriendlyName() + GraphicFileExt(&graphic),
                               ImageInputConfig());
}

void TOrviImageCell::CopyFrom(TGxCell &AImgSrcCell)
{
    Q_ASSERT(IsMainThread());
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell))
        return;
    const TGxGraphic *picture = AImgSrcCell.Grid().GetImages(AImgSrcCell.GetImageIndex());
    if (AImgSrcCell.Note().isEmpty()) {
        if (picture)
            Replace(*picture);
        return;
    }
    cell->SetNote(AImgSrcCell.Note());
    // Image indexes belong to a grid's own list: another grid's picture
    // joins this grid's list first.
    if (&AImgSrcCell.Grid() == &cell->Grid())
        cell->SetImageIndex(AImgSrcCell.GetImageIndex());
    else
        cell->SetImageIndex(picture ? cell->Grid().AddImage(picture) : -1);
}

void TOrviImageCell::Edit()
{
    TOrviFormImageCellHelper *helper = ImageCellHelper();
    TGxCell *cell = nullptr;
    if (!helper || !GetCanEditCtrl() || !TryGetCell(cell) || cell->GetCellType() != cellImageBox)
        return;
    const TOrviImageInputConfigBase *config = ImageInputConfig();
    QString fileName;
    if (TOrviFileDlg::GetOpenPicFile(QStringLiteral("选择图片"), fileName, config ? config->Filter : QString()))
        helper->ReaplaceImg(*cell, fileName, config);
}

void TOrviImageCell::Preview()
{
    TOrviPageService *page = UserBizObject()->GetOwnerSet()->BizPageService().PageService;
    TGxCell *cell = nullptr;
    if (!page || !TryGetCell(cell) || cell->GetCellType() != cellImageBox)
        return;
    if (const TGxGraphic *picture = cell->Grid().GetImages(cell->GetImageIndex())) {
        page->GetImageService().Show(BizField()->Caption(), picture->Image);
        page->GetImageService().SetLink(&cell->Grid());
    }
}

void TOrviImageCell::AfterSetValue(TGxCell &ACell)
{
    TOrviFormImageCellHelper *helper = ImageCellHelper();
    const QRect shown = ACell.GetViewRect();
    if (helper && shown.width() > 1 && shown.height() > 1)
        helper->AsyncUpdateImageCell(UserBizObject(), ACell);
}

TOrviFormImageCellHelper *TOrviImageCell::ImageCellHelper() const
{
    return UserBizObject()->GetOwnerSet()->ImageCellHelper();
}

const TOrviImageInputConfigBase *TOrviImageCell::ImageInputConfig() const
{
    const TOrviFieldMap *map = BizField()->FieldMap();
    return map ? dynamic_cast<const TOrviImageInputConfigBase *>(map->ControlConfig().InputConfig()) : nullptr;
}
