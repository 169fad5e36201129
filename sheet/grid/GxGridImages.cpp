// The grid's pictures: the image list, the background picture and its tiles.

#include "GxCustomGrid.h"

#include "Exception.h"
#include "GxGridRowColumn.h"
#include "GxImageRecord.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace GxGridImages {

// The copy is a separate object, so the grid's pictures do not depend on how long the caller's
// graphic lives. Null stays null, which lets a list slot be empty and a background be taken away.
std::unique_ptr<TGxGraphic> CopyGraphic(const TGxGraphic *AImage)
{
    return AImage ? std::make_unique<TGxGraphic>(*AImage) : nullptr;
}

// Tiling relies on this test: FirstTile takes a remainder by the size, and the paint loops step by
// it, so a width or height of 0 would divide by zero.
bool HasSize(const TGxGraphic *AImage)
{
    return AImage && AImage->Image.width() > 0 && AImage->Image.height() > 0;
}

// Where a tile row (column) starts so that the picture scrolls with the
// cells: AScrolled pixels of client rows are out of view.
int FirstTile(int AUpdateStart, int AScrolled, int ATileSize)
{
    // The result is at or before AUpdateStart and lies on a tile boundary of the scrolled content.
    // With an update from 130, 50 pixels scrolled and tiles of 100, (50 + 130) % 100 is 80, so the
    // first tile starts at 50.
    return AUpdateStart - (AScrolled + AUpdateStart) % ATileSize;
}

} // namespace GxGridImages

// The grid owns the list and the caller gets a plain pointer. A second call destroys the list made
// before, so no pointer to that one may be kept; AddImage calls it while FImageList is null.
TGxGraphicList *TGxCustomGrid::CreateImageList()
{
    FOwnedImageList = std::make_unique<TGxGraphicList>();
    return FOwnedImageList.get();
}

// Returns the index of the new slot: the fourth picture gets 3. A null image takes a slot too,
// which GetImages then answers with null.
std::int32_t TGxCustomGrid::AddImage(const TGxGraphic *AImage)
{
    if (!FImageList)
        FImageList = CreateImageList();
    FImageList->push_back(GxGridImages::CopyGraphic(AImage));
    return std::int32_t(FImageList->size()) - 1;
}

std::int32_t TGxCustomGrid::LoadImage(const QString &AFileName)
{
    return AddImage(GxLoadGraphicFromFile(AFileName).get());
}

std::int32_t TGxCustomGrid::GetImageCount() const
{
    return FImageList ? std::int32_t(FImageList->size()) : 0;
}

const TGxGraphic *TGxCustomGrid::GetImages(std::int32_t AIndex) const
{
    // Null means either an index out of range or an empty slot, so callers can pass an unset index
    // unchecked but must test the result.
    return ImageIndexValid(AIndex) ? (*FImageList)[std::size_t(AIndex)].get() : nullptr;
}

bool TGxCustomGrid::ImageIndexValid(std::int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetImageCount();
}

void TGxCustomGrid::CheckImageIndex(std::int32_t AIndex) const
{
    if (!ImageIndexValid(AIndex))
        throw EPlainError(QStringLiteral("指定的图片序号超出了列表范围%1").arg(AIndex));
}

void TGxCustomGrid::ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage)
{
    // The check also guards the dereference below, since without a list the count is 0 and no
    // index passes. The old graphic is destroyed, so pointers GetImages gave for this slot become
    // stale.
    CheckImageIndex(AIndex);
    (*FImageList)[std::size_t(AIndex)] = GxGridImages::CopyGraphic(ANewImage);
}

void TGxCustomGrid::ReplaceImage(std::int32_t AIndex, const QString &ANewFileName)
{
    // Checked before loading, so a bad index throws without the file being read.
    CheckImageIndex(AIndex);
    ReplaceImage(AIndex, GxLoadGraphicFromFile(ANewFileName).get());
}

// The list object itself stays, so FImageList remains usable and the next picture added gets index
// 0 again.
void TGxCustomGrid::ClearImages()
{
    if (FImageList)
        FImageList->clear();
}

void TGxCustomGrid::SetBackgroundImage(const TGxGraphic *AValue)
{
    // Compares addresses, not pictures: handing the grid its own background back does nothing,
    // while an equal picture held elsewhere is copied and repainted. Null drops the own picture,
    // and painting falls back to the indexed one.
    if (AValue == FBackgroundImage.get())
        return;
    FBackgroundImage = GxGridImages::CopyGraphic(AValue);
    BackgroundImageChanged();
}

void TGxCustomGrid::BackgroundImageChanged()
{
    InvalidateRect(QRect(QPoint(ClientViewLeft(), ClientViewTop()), QPoint(ClientWidth(), ClientHeight())));
}

void TGxCustomGrid::SetBackgroundImageIndex(std::int32_t AValue)
{
    if (AValue == FBackgroundImageIndex)
        return;
    FBackgroundImageIndex = AValue;
    InvalidateClientRange();
}

bool TGxCustomGrid::HasBackgroundImage() const
{
    return GxGridImages::HasSize(FBackgroundImage.get()) || GxGridImages::HasSize(GetImages(FBackgroundImageIndex));
}

// The tiles stay off the header strips.
void TGxCustomGrid::PaintBackgroundImage(QPainter &APainter, const QRect &AUpdate)
{
    // The grid's own picture wins over the one chosen by index.
    const TGxGraphic *graphic = FBackgroundImage ? FBackgroundImage.get() : GetImages(FBackgroundImageIndex);
    if (!GxGridImages::HasSize(graphic))
        return;
    const QImage &image = graphic->Image;
    const int headerRight = ClientViewLeft(), headerBottom = ClientViewTop();
    QRegion clip(AUpdate.adjusted(-2, -2, 2, 2));
    // The first strip spans the full width along the fixed rows, the second runs down the fixed
    // columns below it.
    clip -= QRect(QPoint(FGridRectLeft, FGridRectTop), QPoint(ClientWidth(), headerBottom));
    clip -= QRect(QPoint(FGridRectLeft, headerBottom), QPoint(headerRight, ClientHeight()));
    const int top = GxGridImages::FirstTile(AUpdate.top(), FRowHeights->SummTo(FFixedRowCount, TopRow()), image.height());
    const int left = GxGridImages::FirstTile(AUpdate.left(), FColWidths->SummTo(FFixedColCount, LeftCol()), image.width());
    APainter.save();
    // Intersecting keeps the clip the painter already had; save and restore confine the change to
    // the tiles.
    APainter.setClipRegion(clip, Qt::IntersectClip);
    for (int y = top; y <= AUpdate.bottom(); y += image.height())
        for (int x = left; x <= AUpdate.right(); x += image.width())
            APainter.drawImage(x, y, image);
    APainter.restore();
}
