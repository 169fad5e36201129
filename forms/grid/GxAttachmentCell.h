#pragma once
// The cell of a file field. Without a file it invites an upload ("点击我上传
// 文件"); with one it shows the file type's icon, the file name and its size.
// The attachment information travels as the cell's note (its JSON text).
// Icons come from two borrowed image lists of 16 and 32 pixels, taken as
// PNG pictures; the icon index is the resource manager's for the file type.

#include "GxStdCells.h"

#include <QtCore/QString>

#include <cstdint>

class QImage;
class QPainter;
class TOrviAttachmentInfo;
class TOrviImageList;

class TGxAttachmentCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    // Takes the program's file-type icons when the resource manager exists.
    void InitCell() override;

    // An empty text clears the cell; otherwise the information read from it.
    void UpdateData(const QString &AAttachmentJson);
    // Information with a file id becomes the note and the shown file, in
    // edit mode; anything else clears the cell.
    void UpdateData(const TOrviAttachmentInfo *AInfo);
    // The shown file's information becomes the note, in edit mode.
    void SaveData();
    // The value, the note and the id go; edit mode ends.
    void Clear() override;
    using TGxBaseEditCell::Clear;

    const QString &AttachmentID() const { return FAttachmentID; }
    void SetAttachmentID(const QString &AValue) { FAttachmentID = AValue; }
    const QString &AttachmentFileName() const { return FAttachmentFileName; }
    void SetAttachmentFileName(const QString &AValue);
    std::int64_t AttachmentFileSize() const { return FAttachmentFileSize; }
    void SetAttachmentFileSize(std::int64_t AValue);
    const QString &AttachmentFileType() const { return FAttachmentFileType; }
    // Also picks the icon: the type's file icon, or the default one for no type.
    void SetAttachmentFileType(const QString &AValue);
    const QString &AttachmentOwner() const { return FAttachmentOwner; }
    void SetAttachmentOwner(const QString &AValue) { FAttachmentOwner = AValue; }
    bool IsAttachmentEditMode() const { return FIsAttachmentEditMode; }
    void SetIsAttachmentEditMode(bool AValue);
    std::int32_t IconIndex() const { return FIconIndex; }
    void SetIconIndex(std::int32_t AValue);
    std::int32_t DefIconIndex() const { return FDefIconIndex; }
    void SetDefIconIndex(std::int32_t AValue);
    TOrviImageList *ImageList16() const { return FImageList16; }
    void SetImageList16(TOrviImageList *AValue);
    TOrviImageList *ImageList32() const { return FImageList32; }
    void SetImageList32(TOrviImageList *AValue);

    // "1024Byte" up to 1024 bytes, "2.00KB" up to a megabyte, then "3.00MB".
    static QString FileSizeText(std::int64_t ASize);

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    // The text underlines and moves 1 pixel right while the mouse is over it.
    void MouseEnter() override;
    void MouseLeave() override;

private:
    // The list the icon comes from, for a cell of AHeight pixels.
    TOrviImageList *IconList(int AHeight) const;
    // The index drawn from AList, or -1 for none.
    std::int32_t DrawnIconIndex(const TOrviImageList &AList) const;
    void DrawIcon(QPainter &APainter, const QRect &ARect);
    QRect IconRect(const QImage &AIcon, const QRect &ARect) const;
    QString ShownText() const;
    void InvalidateInEditMode();
    // Whether the default icon is the one drawn at the 32-pixel height.
    bool DrawsDefaultIcon() const;

    QString FAttachmentID;
    QString FAttachmentFileName;
    std::int64_t FAttachmentFileSize = 0;
    QString FAttachmentFileType;
    QString FAttachmentOwner;
    bool FIsAttachmentEditMode = false;
    std::int32_t FIconIndex = -1;
    std::int32_t FDefIconIndex = -1;
    TOrviImageList *FImageList16 = nullptr;
    TOrviImageList *FImageList32 = nullptr;
    int FIconDrawRight = 0;
    bool FIsInCell = false;
};

// Registers the kind by its name "TGxAttachmentCell".
void RegisterGxAttachmentCell();
