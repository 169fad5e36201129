#pragma once
// The grid cells of user-form records: a plain field's cell reads and
// writes the grid cell that its record assigns to the field. The control
// cells (memo, rich text, image, codes, attachment, button) derive from it;
// CreateUserFormCell picks the kind of a field.

#include "OrviGridCell.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QTimer;
class QWidget;
class TGxAttachmentCell;
class TOrviAttachmentInfo;
class TOrviBarcodeTypeInfo;
class TOrviBizObject;
class TOrviDataTable;
class TOrviExTypeCellCtrlManager;
class TOrviFileInputConfigBase;
class TOrviFormImageCellHelper;
class TOrviImageInputConfigBase;
class TOrviRichViewEdit;
class TOrviUserFormBizObject;
struct TGxGraphic;
struct TOrviBizPageService;

// What the cells reach beyond the business layer; installed at start-up by
// the libraries that show the dialogs, replaced by tests.
struct TOrviUserFormCellHooks
{
    // The bar-code dialog edits AText; true on OK. None edits nothing.
    std::function<bool(const TOrviBizPageService &ABizPageService, const TOrviBarcodeTypeInfo &AType, QString &AText)>
        EditBarCode;
    // A file field's upload-file procedure: the table its data source
    // answers for the uploaded file, or none when nothing was uploaded.
    std::function<std::unique_ptr<TOrviDataTable>(const TOrviFileInputConfigBase &AConfig,
                                                  TOrviUserFormBizObject &ABizObject, TOrviBizField &AField)>
        UploadFile;
};

TOrviUserFormCellHooks &OrviUserFormCellHooks();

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

// Shows its text as a bar code with the field's bar-code settings.
class TOrviBarCodeCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;
    void Init() override;
    // The bar-code dialog edits the text of an editable cell.
    void Edit() override;

private:
    const TOrviBarcodeTypeInfo *TypeInfo() const;
};

// Shows its text as a QR code with the field's QR-code settings.
class TOrviQRCodeCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;
    void Init() override;
    // The grid's own editor, for an editable cell.
    void Edit() override;
};

// The cell of a file field (lftFile): its grid cell is an attachment cell
// that shows the file, locked against typing. It is null without a file id.
class TOrviAttachmentCell : public TOrviOtherCtrlCell
{
public:
    using TOrviOtherCtrlCell::TOrviOtherCtrlCell;

    void Init() override;
    // Downloads the file; without one, uploads.
    void Click() override;
    // Opens the file for viewing.
    void Preview() override;
    bool IsNull() const override;
    // Reports the same value when there is no file; else the file goes.
    void SetNullValue(bool IsIngoreFormula, bool &AIsSameValue) override;
    using TOrviGridCell::SetNullValue;
    void UpdateData(const TOrviAttachmentInfo *aAttachmentInfo);
    // The record's field may be edited: the cell's own lock only keeps
    // typing out, files still come and go.
    bool CanChangeFile() const;
    // Only for a field with a file input configuration: the upload
    // procedure's first answer row becomes the cell's file. An answer
    // without the file columns raises the data table's missing-column error.
    void UploadFile();

private:
    // Null when the grid cell is no attachment cell.
    TGxAttachmentCell *AttachmentGridCell() const;
    void Download(bool IsLookFile) const;
};

// The base of the cells that edit in a window control standing in the grid
// cell, registered in the set's control manager under record and field.
// The cell owns its control; the manager's update bracket marks writes the
// cell makes itself, so that they do not echo back.
class TOrviBaseMemoCell : public TOrviOtherCtrlCell
{
public:
    TOrviBaseMemoCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject);
    ~TOrviBaseMemoCell() override;

    // Makes the control for the grid cell and registers it.
    void Init() override;
    // The control fills the cell's visible rectangle, 1 pixel inside.
    void Resize() override;
    void Active() override;
    // A modified text goes into the grid cell.
    void FinishEdit() override;
    // The cell's new value goes into the control.
    void AfterSetValue(TGxCell &ACell) override;

protected:
    virtual QWidget *CreateCtrl(TGxCell &ACell) = 0;
    virtual void SetCtrlFocus() = 0;
    virtual QString GetCtrlText() const = 0;
    virtual bool IsCtrlModified() const = 0;
    virtual void SetCtrlModified(bool AValue) = 0;
    virtual void UpdateCtrl(TGxCell &ACell) = 0;
    virtual void DoCtrlChange();
    void DoCtrlEnter();
    void DoCtrlExit();
    // Null before Init.
    QWidget *Ctrl() const;
    TOrviExTypeCellCtrlManager &CtrlManager() const;

private:
    void DoFocusTimer();
    void WriteModifiedText();

    QPointer<QWidget> FCtrl;
    std::unique_ptr<QTimer> FSetFocusTimer;
};

// A master memo field (lftMemo) edits in a frameless plain-text box; with
// automatic height from its input configuration the row grows with the
// text, else the box scrolls.
class TOrviMemoCell : public TOrviBaseMemoCell
{
public:
    using TOrviBaseMemoCell::TOrviBaseMemoCell;
    // Read-only unless the control may be edited, whatever is asked.
    void SetIsAllowEdit(bool Value) override;

protected:
    QWidget *CreateCtrl(TGxCell &ACell) override;
    void SetCtrlFocus() override;
    QString GetCtrlText() const override;
    bool IsCtrlModified() const override;
    void SetCtrlModified(bool AValue) override;
    void UpdateCtrl(TGxCell &ACell) override;
    // The text goes to the set as an edit change, then the height fits.
    void DoCtrlChange() override;

private:
    QPlainTextEdit *Memo() const;
    void FitHeight();
};

// A master field of the rich-text kind edits in the shell's rich text editor.
class TOrviRichEditCell : public TOrviBaseMemoCell
{
public:
    using TOrviBaseMemoCell::TOrviBaseMemoCell;
    // Editable when asked and the control may be edited.
    void SetIsAllowEdit(bool Value) override;

protected:
    QWidget *CreateCtrl(TGxCell &ACell) override;
    void SetCtrlFocus() override;
    QString GetCtrlText() const override;
    bool IsCtrlModified() const override;
    void SetCtrlModified(bool AValue) override;
    void UpdateCtrl(TGxCell &ACell) override;

private:
    TOrviRichViewEdit *Editor() const;
};

// Where the record sits: a master record's memo and rich-text fields get
// their controls, a detail record's the plain cell.
enum TOrviCellOwnerKind : std::uint8_t { cokMaster, cokDetail };

// The cell kind of a field: extended cell types first, then buttons, then
// the field type.
std::unique_ptr<TOrviBizCell> CreateUserFormCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject,
                                                 TOrviCellOwnerKind AOwnerKind);
