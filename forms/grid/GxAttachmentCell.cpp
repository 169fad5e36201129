/*
 * Keeps a file's details in fields and paints them in one of two ways, chosen by
 * FIsAttachmentEditMode. Data comes in through UpdateData as JSON or as an info object, is spread
 * over the fields and is written back to the cell's note. Painting starts in DrawContent, which
 * lets DrawIcon run first because the text is placed from the FIconDrawRight it leaves behind.
 * Most setters ask for a repaint only in edit mode, since the other state draws neither icon nor
 * file details.
 */
#include "GxAttachmentCell.h"

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "OrviAttachmentInfo.h"
#include "OrviImageList.h"
#include "ResourceManager.h"
#include "Screen.h"

#include <QtCore/QBuffer>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace GxAttachmentCellP {

// The one class object of this kind; Class() and the registration both hand out this same
// instance.
const TGxCellClassOf<TGxAttachmentCell> AttachmentCellClass(QStringLiteral("TGxAttachmentCell"));

constexpr int IconLeftMargin = 5;
constexpr int TextAfterIcon = 10;

QImage IconPicture(TOrviImageList &AList, std::int32_t AIndex)
{
    // The list hands over a PNG buffer that this function owns, or null when it has no picture; a
    // null QImage then tells DrawIcon to draw nothing.
    const std::unique_ptr<QBuffer> png = AList.GetImage(AIndex);
    return png ? QImage::fromData(png->data(), "PNG") : QImage();
}

} // namespace GxAttachmentCellP

const TGxCellClass &TGxAttachmentCell::Class()
{
    return GxAttachmentCellP::AttachmentCellClass;
}

void RegisterGxAttachmentCell()
{
    RegisterCellClass(TGxAttachmentCell::Class());
}

void TGxAttachmentCell::InitCell()
{
    // Without a resource manager both list pointers keep their earlier values, and DrawIcon copes
    // with a null list.
    if (TResourceManager *resources = TResourceManager::Instance()) {
        FImageList16 = &resources->imgListFileType16;
        FImageList32 = &resources->imgListFileType32;
    }
}

void TGxAttachmentCell::UpdateData(const QString &AAttachmentJson)
{
    if (AAttachmentJson.isEmpty())
        return Clear();
    TOrviAttachmentInfo info;
    info.ReadFromJson(AAttachmentJson);
    UpdateData(&info);
}

void TGxAttachmentCell::UpdateData(const TOrviAttachmentInfo *AInfo)
{
    // The file id alone decides whether there is a file; a name or size without an id still clears
    // the cell.
    if (!AInfo || AInfo->FileID.isEmpty())
        return Clear();
    SetNote(AInfo->SaveToJson());
    SetAttachmentID(AInfo->FileID);
    SetAttachmentFileName(AInfo->FileName);
    SetAttachmentFileSize(AInfo->FileSize);
    SetAttachmentFileType(AInfo->FileType);
    SetAttachmentOwner(AInfo->Owner);
    SetIconIndex(TResourceManager::GetFileIcon(AInfo->FileType));
    // Edit mode comes last: on a cell that was empty the setters above request no repaint, and
    // this call requests it once all fields are filled.
    SetIsAttachmentEditMode(true);
}

void TGxAttachmentCell::SaveData()
{
    // The note is rebuilt from the fields, so values changed through the single setters reach it
    // only after this call.
    TOrviAttachmentInfo info;
    info.FileID = FAttachmentID;
    info.FileName = FAttachmentFileName;
    info.FileSize = FAttachmentFileSize;
    info.FileType = FAttachmentFileType;
    info.Owner = FAttachmentOwner;
    SetNote(info.SaveToJson());
    SetIsAttachmentEditMode(true);
}

void TGxAttachmentCell::Clear()
{
    TGxBaseEditCell::Clear();
    SetNote(QString());
    FAttachmentID.clear();
    // With edit mode off, ShownText goes back to the cell's own text or the upload prompt and no
    // longer reads the file name and size.
    SetIsAttachmentEditMode(false);
}

void TGxAttachmentCell::SetAttachmentFileName(const QString &AValue)
{
    FAttachmentFileName = AValue;
    InvalidateInEditMode();
}

void TGxAttachmentCell::SetAttachmentFileSize(std::int64_t AValue)
{
    FAttachmentFileSize = AValue;
    InvalidateInEditMode();
}

void TGxAttachmentCell::SetAttachmentFileType(const QString &AValue)
{
    FAttachmentFileType = AValue;
    // Replaces any icon index set before, so a caller that wants its own icon must set it after
    // the type.
    SetIconIndex(AValue.isEmpty() ? FDefIconIndex : TResourceManager::GetFileIcon(AValue));
}

void TGxAttachmentCell::SetIsAttachmentEditMode(bool AValue)
{
    FIsAttachmentEditMode = AValue;
    Invalidate();
}

void TGxAttachmentCell::SetIconIndex(std::int32_t AValue)
{
    FIconIndex = AValue;
    InvalidateInEditMode();
}

void TGxAttachmentCell::SetDefIconIndex(std::int32_t AValue)
{
    FDefIconIndex = AValue;
    // A new default matters only while it is the icon on show; otherwise the repaint is spared.
    if (DrawsDefaultIcon())
        InvalidateInEditMode();
}

void TGxAttachmentCell::SetImageList16(TOrviImageList *AValue)
{
    FImageList16 = AValue;
    InvalidateInEditMode();
}

void TGxAttachmentCell::SetImageList32(TOrviImageList *AValue)
{
    FImageList32 = AValue;
    InvalidateInEditMode();
}

QString TGxAttachmentCell::FileSizeText(std::int64_t ASize)
{
    // Both limits belong to the smaller unit: 1024 gives "1024Byte", 1536 gives "1.50KB", 1048576
    // gives "1024.00KB" and 3145728 gives "3.00MB".
    if (ASize <= 1024)
        return QString::number(ASize) + QStringLiteral("Byte");
    if (ASize > 1048576)
        return QString::number(double(ASize) / 1048576, 'f', 2) + QStringLiteral("MB");
    return QString::number(double(ASize) / 1024, 'f', 2) + QStringLiteral("KB");
}

void TGxAttachmentCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    QPainter &painter = ACanvas.Painter();
    // Font, pen and clip are changed below; the matching restore keeps them from leaking into
    // whatever is painted next.
    painter.save();
    QFont font = ACanvas.PixelFont();
    font.setUnderline(FIsInCell);
    const QFontMetrics metrics(font);
    const QString text = ShownText();
    int left = 0;
    if (FIsAttachmentEditMode) {
        DrawIcon(painter, ARect);
        left = FIconDrawRight + GxAttachmentCellP::TextAfterIcon;
    } else {
        // Centred, but never starting left of the cell: a 60 pixel text in a 100 pixel cell starts
        // 20 pixels in, while a 140 pixel text starts at the left edge and is clipped on the
        // right.
        left = std::max(ARect.left(), ARect.left() + (ARect.width() - metrics.horizontalAdvance(text)) / 2);
    }
    if (FIsInCell)
        ++left;
    const int top = std::max(ARect.top(), ARect.top() + (ARect.height() - metrics.height()) / 2);
    painter.setFont(font);
    painter.setPen(plat::ToQColor(ACanvas.FontColor));
    painter.setClipRect(ARect);
    // drawText takes the baseline, not the top of the text, hence the added ascent.
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
    painter.restore();
}

QString TGxAttachmentCell::ShownText() const
{
    if (!FIsAttachmentEditMode) {
        const QString own = GetText();
        return own.isEmpty() ? QStringLiteral("点击我上传文件") : own;
    }
    // A size of zero or less counts as unknown and leaves out the brackets.
    if (FAttachmentFileSize < 1)
        return FAttachmentFileName;
    return FAttachmentFileName + QLatin1Char('(') + FileSizeText(FAttachmentFileSize) + QLatin1Char(')');
}

TOrviImageList *TGxAttachmentCell::IconList(int AHeight) const
{
    // From 16 pixels up the larger pictures are used and scaled down as needed; the small list
    // serves lower cells and stands in when there is no large one.
    return AHeight < 16 || !FImageList32 ? FImageList16 : FImageList32;
}

std::int32_t TGxAttachmentCell::DrawnIconIndex(const TOrviImageList &AList) const
{
    // With 10 pictures in the list, index 12 or -1 falls back to the default, which may itself be
    // -1.
    return FIconIndex < 0 || FIconIndex >= AList.Count() ? FDefIconIndex : FIconIndex;
}

bool TGxAttachmentCell::DrawsDefaultIcon() const
{
    const TOrviImageList *list = IconList(16);
    return FIconIndex == -1 || (list && FIconIndex >= list->Count());
}

void TGxAttachmentCell::DrawIcon(QPainter &APainter, const QRect &ARect)
{
    // Set before the early returns, so that without an icon the text starts from the cell's left
    // edge and not from an earlier paint's position.
    FIconDrawRight = ARect.left();
    TOrviImageList *list = IconList(ARect.height());
    if (!list)
        return;
    const std::int32_t index = DrawnIconIndex(*list);
    if (index < 0)
        return;
    const QImage icon = GxAttachmentCellP::IconPicture(*list, index);
    if (icon.isNull())
        return;
    const QRect target = IconRect(icon, ARect);
    APainter.drawImage(target, icon);
    // QRect::right() is the last pixel inside, so one more gives the first free column: a 16 pixel
    // icon at 5 ends at 20 and yields 21.
    FIconDrawRight = target.right() + 1;
}

// At its own size unless taller than the cell; then scaled to the cell's
// height, or to its width when that would be too wide; centred vertically.
QRect TGxAttachmentCell::IconRect(const QImage &AIcon, const QRect &ARect) const
{
    const int left = ARect.left() + GxAttachmentCellP::IconLeftMargin + (FIsInCell ? 1 : 0);
    QSize size = AIcon.size();
    if (size.height() > ARect.height()) {
        // Multiplies before dividing to keep integer precision. A 64x32 icon in a 30x20 cell first
        // becomes 40x20, which is too wide, and then 30x15.
        size = QSize(size.width() * ARect.height() / size.height(), ARect.height());
        if (size.width() > ARect.width())
            size = QSize(ARect.width(), AIcon.height() * ARect.width() / AIcon.width());
    }
    return QRect(QPoint(left, ARect.top() + (ARect.height() - size.height()) / 2), size);
}

void TGxAttachmentCell::MouseEnter()
{
    FIsInCell = true;
    Invalidate();
}

void TGxAttachmentCell::MouseLeave()
{
    FIsInCell = false;
    Invalidate();
}

void TGxAttachmentCell::InvalidateInEditMode()
{
    if (FIsAttachmentEditMode)
        Invalidate();
}
