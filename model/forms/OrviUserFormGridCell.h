#pragma once
// The grid cells of user-form records: a plain field's cell reads and
// writes the grid cell that its record assigns to the field. The control
// cells (memo, rich text, image, codes, attachment) derive from it; until
// they all exist, the missing kinds' fields get the plain cell, buttons the
// button cell.

#include "OrviGridCell.h"

class TOrviAttachmentInfo;
class TOrviBizObject;
class TOrviFormImageCellHelper;
class TOrviImageInputConfigBase;
class TOrviUserFormBizObject;
struct TGxGraphic;

class TOrviUserFormGridCell : public TOrviGridCell
{
public:
    TOrviUserFormGridCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject);

    TOrviUserFormBizObject *UserBizObject() const { return FUserBizObject; }
    TOrviBizField *BizField() const;

    // The record's set allows editing and the field may be edited.
    bool GetIsAllowEdit() const override;
    bool IsLoading() const override;
    // The record's grid cell of the field, as its merged area's main cell.
    bool TryGetCell(TGxCell *&ACell) const override;
    TGxCell &GetCell() const override;
    // Only an editable field that is neither a state field nor an auto code
    // made on save is checked.
    bool CheckFill(QString &AMsg) override;
    bool IsButton() const override;
    int MergedCount() const override;
    // The grid cell is selected when it can be.
    bool Select() override;

protected:
    void NotifyValueChanged() override;

private:
    TOrviUserFormBizObject *FUserBizObject;
};

class TOrviOtherCtrlCell : public TOrviUserFormGridCell
{
public:
    using TOrviUserFormGridCell::TOrviUserFormGridCell;
    void AutoSize() override {}
    // The record's set allows editing, also for this record and field, the
    // field may be edited and the grid cell's style is not locked.
    virtual bool GetCanEditCtrl() const;
};

class TOrviBtnCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;
};

// The cell of a picture field (lftImage): the grid cell shows the picture
// and its note holds the picture's attachment description as JSON. New
// pictures go up through the form's image-cell helper; without one (a form
// not shown in a view) nothing is uploaded.
class TOrviImageCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;

    // False when the note is empty.
    bool BuildImageInfo(TOrviAttachmentInfo &AImageInfo) const;
    bool GetImgUrl(QString &AImgUrl) const;
    // Uploads and shows the picture, a bitmap as JPEG, named after the
    // field; false when nothing was uploaded (the helper tells the user why).
    bool Replace(const TGxGraphic &APicture);
    // A source with a note lends note and picture; any other source's
    // picture is uploaded as by Replace.
    void CopyFrom(TGxCell &AImgSrcCell);
    // A picture chosen in the open-picture dialog replaces this one; only
    // for an editable image-box cell.
    void Edit() override;
    // The page's image viewer shows an image box's picture.
    void Preview() override;
    // A new value's picture is fetched in the background, for a cell that
    // shows more than a pixel.
    void AfterSetValue(TGxCell &ACell) override;

private:
    TOrviFormImageCellHelper *ImageCellHelper() const;
    const TOrviImageInputConfigBase *ImageInputConfig() const;
};
