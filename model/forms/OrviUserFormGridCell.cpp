/*
 * Gives each field of a form record a cell object that reads, checks and edits the grid cell
 * showing it. CreateUserFormCell picks the kind, and the cell then finds its grid cell through the
 * record on each use, so an Init that swaps the grid cell must report it with DoSrcCellChanged.
 * Memo and rich-text cells lay a widget over the grid and write its text back when it loses focus
 * or on FinishEdit. The control manager's update bracket keeps a write in one direction from
 * setting off one in the other.
 */
#include "OrviUserFormGridCell.h"

#include "GxAttachmentCell.h"
#include "GxBarcodeCell.h"
#include "GxButtonCell.h"
#include "GxCellTypes.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "GxQRCodeCell.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizField.h"
#include "OrviControlUtils.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExCellTypeInfo.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviFileDlg.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviImageCellHelper.h"
#include "OrviImageUtils.h"
#include "OrviInputConfig.h"
#include "OrviMemoHelper.h"
#include "OrviPageService.h"
#include "OrviRichViewEdit.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

// A single set of hooks serves the whole program and is created on first use. Bar-code editing and
// file upload go through it and do nothing while their hook is unset.
TOrviUserFormCellHooks &OrviUserFormCellHooks()
{
    static TOrviUserFormCellHooks hooks;
    return hooks;
}

TOrviUserFormGridCell::TOrviUserFormGridCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject)
    : TOrviGridCell(AField), FUserBizObject(ABizObject)
{
}

TOrviBizField *TOrviUserFormGridCell::BizField() const
{
    // The cast is unchecked and relies on the constructor, which accepts only a TOrviBizField.
    return static_cast<TOrviBizField *>(Field());
}

bool TOrviUserFormGridCell::GetIsAllowEdit() const
{
    // This asks only the set and the field. GetCanEditCtrl also asks about the single record and
    // the grid cell's lock.
    return FUserBizObject->GetOwnerSet()->AllowEdit() && Field()->CanEdit();
}

bool TOrviUserFormGridCell::IsLoading() const
{
    return FUserBizObject->GetOwnerSet()->IsLoading() || TOrviGridCell::IsLoading();
}

bool TOrviUserFormGridCell::TryGetCell(TGxCell *&ACell) const
{
    // A false answer means that no grid cell was found, so callers test it before they use ACell.
    // GetCell returns a reference and suits places where the cell must exist.
    return FUserBizObject->SeekGridSrcCell(BizField(), ACell);
}

TGxCell &TOrviUserFormGridCell::GetCell() const
{
    return FUserBizObject->GetGridSrcCell(BizField());
}

bool TOrviUserFormGridCell::CheckFill(QString &AMsg)
{
    // Fields the user cannot edit, state fields and codes that are created on saving pass
    // unchecked. Otherwise the base check could report a field the user has no means of filling.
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
    // A QRect built from the same point twice covers exactly one cell: column 3, row 5 gives left
    // and right 3, top and bottom 5, width and height 1.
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
    // The order matters: the grid cell is read for its lock only after TryGetCell has found it.
    // The query also lets the answer differ from record to record.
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
    // The note holds the picture's attachment data as JSON. An empty note means there is none, and
    // AImageInfo is left as it was.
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
    // A missing helper, a null picture or a missing grid cell ends the call before anything is
    // uploaded.
    if (!helper || APicture.Image.isNull() || !TryGetCell(cell))
        return false;
    const TOrviGraphic graphic = UploadGraphicOf(APicture);
    // The file name joins the field's friendly name and the extension of the converted kind, so a
    // bitmap goes up under the extension for JPEG.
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
    // Without a note the source has no stored attachment to refer to, so its picture is uploaded
    // through Replace. If it has no picture either, this cell keeps its content.
    if (AImgSrcCell.Note().isEmpty()) {
        if (picture)
            Replace(*picture);
        return;
    }
    // With a note the stored attachment is reused and nothing is uploaded. If the source is in
    // another grid and has no picture, the index becomes -1.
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
    // The cell must be editable and still be an image box, or the file dialog does not open.
    if (!helper || !GetCanEditCtrl() || !TryGetCell(cell) || cell->GetCellType() != cellImageBox)
        return;
    const TOrviImageInputConfigBase *config = ImageInputConfig();
    QString fileName;
    // Cancelling the dialog leaves the picture as it was. A field without an image configuration
    // passes an empty filter and a null configuration.
    if (TOrviFileDlg::GetOpenPicFile(QStringLiteral("选择图片"), fileName, config ? config->Filter : QString()))
        helper->ReaplaceImg(*cell, fileName, config);
}

void TOrviImageCell::Preview()
{
    TOrviPageService *page = UserBizObject()->GetOwnerSet()->BizPageService().PageService;
    TGxCell *cell = nullptr;
    if (!page || !TryGetCell(cell) || cell->GetCellType() != cellImageBox)
        return;
    // The cell may have no picture in the grid's list, and then nothing is shown.
    if (const TGxGraphic *picture = cell->Grid().GetImages(cell->GetImageIndex())) {
        page->GetImageService().Show(BizField()->Caption(), picture->Image);
        page->GetImageService().SetLink(&cell->Grid());
    }
}

void TOrviImageCell::AfterSetValue(TGxCell &ACell)
{
    TOrviFormImageCellHelper *helper = ImageCellHelper();
    // A cell that shows one pixel or less in either direction, as when it is hidden, starts no
    // image update: a 1 by 1 area is skipped, a 2 by 2 area is not.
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
    // The result is null both for a field without a map and for one whose input configuration is
    // of another kind.
    return map ? dynamic_cast<const TOrviImageInputConfigBase *>(map->ControlConfig().InputConfig()) : nullptr;
}

// Bar-code and QR-code cells.

void TOrviBarCodeCell::Init()
{
    const TOrviBarcodeTypeInfo *info = TypeInfo();
    TGxCell *cell = nullptr;
    if (!info || !TryGetCell(cell))
        return;
    TOrviBarcodeCellParams params;
    params.Caption = BizField()->Caption();
    params.ModualWidth = info->ModualWidth;
    params.ShowText = TBarcodeOption(info->ShowText);
    params.BarcodeType = info->BarcodeType;
    // The old pointer is kept so that the record can be told which grid cell was there and which
    // one stands there after InitCell.
    TGxCell *old = cell;
    TOrviBarcodeCellHelper::InitCell(cell, params);
    UserBizObject()->DoSrcCellChanged(BizField(), old, cell);
}

void TOrviBarCodeCell::Edit()
{
    const auto &edit = OrviUserFormCellHooks().EditBarCode;
    const TOrviBarcodeTypeInfo *info = TypeInfo();
    if (!edit || !info || !GetCanEditCtrl())
        return;
    QString text = AsString();
    // The hook edits a copy of the text. The cell changes only if the hook answers true, so a
    // cancelled dialog leaves the value alone.
    if (edit(UserBizObject()->GetOwnerSet()->BizPageService(), *info, text))
        SetAsString(text);
}

const TOrviBarcodeTypeInfo *TOrviBarCodeCell::TypeInfo() const
{
    const TOrviFieldMap *map = BizField()->FieldMap();
    return map ? dynamic_cast<const TOrviBarcodeTypeInfo *>(map->ExCellTypeInfo()) : nullptr;
}

void TOrviQRCodeCell::Init()
{
    const TOrviFieldMap *map = BizField()->FieldMap();
    const auto *info = map ? dynamic_cast<const TOrviQRCodeTypeInfo *>(map->ExCellTypeInfo()) : nullptr;
    TGxCell *cell = nullptr;
    if (!info || !TryGetCell(cell))
        return;
    TOrviQRCodeCellParams params;
    params.Caption = BizField()->Caption();
    params.QuietZone = info->QuietZone;
    params.ModelVersion = info->ModelVersion;
    params.ErrorLevel = info->ErrorLevel;
    // As with the bar code, both pointers are needed to report the exchange to the record.
    TGxCell *old = cell;
    TOrviQRCodeCellHelper::InitCell(cell, params);
    UserBizObject()->DoSrcCellChanged(BizField(), old, cell);
}

void TOrviQRCodeCell::Edit()
{
    TGxCell *cell = nullptr;
    // The cell is selected before the editor opens, so that the editor belongs to this cell. If
    // the selection is refused, no editor appears.
    if (GetCanEditCtrl() && TryGetCell(cell) && Select())
        cell->Grid().ShowEditor(true);
}

// Attachment cells.

void TOrviAttachmentCell::Init()
{
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell))
        return;
    // The position is read before the exchange, and the attachment cell is made at the same column
    // and row.
    const QPoint at = cell->Coord();
    TGxCell *made = &GxReplaceCell(cell->Grid(), at.x(), at.y(), TGxAttachmentCell::Class());
    UserBizObject()->DoSrcCellChanged(BizField(), cell, made);
    // The lock keeps the grid's own editor away from the cell. Its file changes through
    // UploadFile, UpdateData or SetNullValue instead.
    made->GetStyle().SetLocked(true);
}

void TOrviAttachmentCell::Click()
{
    // A click has two meanings: an empty cell asks for a file, a filled one downloads the file it
    // holds.
    if (IsNull())
        UploadFile();
    else
        Download(false);
}

void TOrviAttachmentCell::Preview()
{
    if (!IsNull())
        Download(true);
}

bool TOrviAttachmentCell::IsNull() const
{
    const TGxAttachmentCell *cell = AttachmentGridCell();
    // A missing attachment cell counts as empty. Click, Preview and SetNullValue rely on this,
    // because they use the grid cell without a further test once IsNull is false.
    return !cell || cell->AttachmentID().isEmpty();
}

void TOrviAttachmentCell::SetNullValue(bool, bool &AIsSameValue)
{
    // Clearing an empty cell is reported as no change, and no notification is sent.
    AIsSameValue = IsNull();
    if (AIsSameValue)
        return;
    AttachmentGridCell()->Clear();
    // The form must learn that the file went, or the save would keep it.
    DoNotifyValueChanged();
}

void TOrviAttachmentCell::UpdateData(const TOrviAttachmentInfo *aAttachmentInfo)
{
    if (TGxAttachmentCell *cell = AttachmentGridCell()) {
        cell->UpdateData(aAttachmentInfo);
        // The notification is sent only when there is a grid cell that took the data.
        DoNotifyValueChanged();
    }
}

bool TOrviAttachmentCell::CanChangeFile() const
{
    TOrviUserFormBizObjectSet *set = UserBizObject()->GetOwnerSet();
    // These are the tests of GetCanEditCtrl without the one for the cell's lock. Init locks every
    // attachment cell it makes, so with that test the answer would be no.
    return set->AllowEdit() && set->GetQueryCellCanEdit(UserBizObject(), BizField()) && Field()->CanEdit();
}

void TOrviAttachmentCell::UploadFile()
{
    const TOrviFieldMap *map = BizField()->FieldMap();
    const auto *config =
        map ? dynamic_cast<const TOrviFileInputConfigBase *>(map->ControlConfig().InputConfig()) : nullptr;
    const auto &upload = OrviUserFormCellHooks().UploadFile;
    TGxAttachmentCell *cell = AttachmentGridCell();
    if (!config || !upload || !cell)
        return;
    const std::unique_ptr<TOrviDataTable> answer = upload(*config, *UserBizObject(), *BizField());
    // No table or no row means that no file was uploaded, and the cell keeps the one it had.
    if (!answer || answer->GetDataRowCount() == 0)
        return;
    // Only the first row is used, even if the answer has more.
    const TOrviDataRow &row = *answer->DataRows(0);
    QStringList values;
    // The order of these names fixes the indexes used below: values[0] is the file id and
    // values[4] the file system name, which becomes the owner. A name added in the middle would
    // shift the rest.
    for (const char *name : {"m_file_id", "m_size", "m_type", "m_name", "m_filesys_name"})
        values << row.GetAsString(answer->GetDataColumnIndex(QString::fromLatin1(name)));
    cell->SetAttachmentID(values[0]);
    // Text that is not a number gives a size of 0.
    cell->SetAttachmentFileSize(values[1].toLongLong());
    cell->SetAttachmentFileType(values[2]);
    cell->SetAttachmentFileName(values[3]);
    cell->SetAttachmentOwner(values[4]);
    // The setters come first, so that one save covers all five values.
    cell->SaveData();
    // A new file is a change the save must carry.
    DoNotifyValueChanged();
}

TGxAttachmentCell *TOrviAttachmentCell::AttachmentGridCell() const
{
    TGxCell *cell = nullptr;
    return TryGetCell(cell) ? dynamic_cast<TGxAttachmentCell *>(cell) : nullptr;
}

void TOrviAttachmentCell::Download(bool IsLookFile) const
{
    // Callers must have seen IsNull answer false, which also proves that this pointer is not null.
    const TGxAttachmentCell *cell = AttachmentGridCell();
    TOrviFormAttachmentFiller::DownloadFile(UserBizObject()->GetOwnerSet()->BizPageService(),
                                            cell->AttachmentOwner(), cell->AttachmentID(),
                                            cell->AttachmentFileType(), cell->AttachmentFileName(), IsLookFile);
}

// Cells with an editing control.

namespace orvi_user_form_cell {

// Turns a control's focus changes into the cell's enter and exit.
class TCtrlFocusFilter : public QObject
{
public:
    // Passing the control as the parent makes Qt delete the filter along with it, so the
    // callbacks, which point to the cell, go when the control goes.
    TCtrlFocusFilter(QObject *AParent, std::function<void()> AEnter, std::function<void()> AExit)
        : QObject(AParent), FEnter(std::move(AEnter)), FExit(std::move(AExit))
    {
    }

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::FocusIn)
            FEnter();
        else if (AEvent->type() == QEvent::FocusOut)
            FExit();
        // The filter only watches. The event is passed on to the control, which needs it to handle
        // its own focus.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> FEnter;
    std::function<void()> FExit;
};

// Runs AWrite inside the manager's update bracket.
template <class TWrite>
void InBracket(TOrviExTypeCellCtrlManager &AManager, TWrite AWrite)
{
    AManager.BeginUpdate();
    // The guard closes the bracket even if AWrite throws. Otherwise the manager would stay in its
    // updating state, and later changes in the controls would be ignored.
    const auto end = qScopeGuard([&] { AManager.EndUpdate(); });
    AWrite();
}

} // namespace orvi_user_form_cell

TOrviBaseMemoCell::TOrviBaseMemoCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject)
    : TOrviOtherCtrlCell(AField, ABizObject)
{
}

TOrviBaseMemoCell::~TOrviBaseMemoCell()
{
    // The control is a child of the grid's viewport and may already be gone with the grid. The
    // guarded pointer is then null, and deleting null does nothing.
    delete FCtrl.data();
}

void TOrviBaseMemoCell::Init()
{
    TGxCell *cell = nullptr;
    // A second call changes nothing, so a cell has at most one control and one focus filter.
    if (FCtrl || !TryGetCell(cell))
        return;
    FCtrl = CreateCtrl(*cell);
    FCtrl->installEventFilter(new orvi_user_form_cell::TCtrlFocusFilter(
        FCtrl, [this] { DoCtrlEnter(); }, [this] { DoCtrlExit(); }));
    // Active finds the control through the manager, so one that is not registered here could not
    // be focused that way.
    CtrlManager().Add(UserBizObject(), BizField(), FCtrl);
}

void TOrviBaseMemoCell::Resize()
{
    TGxCell *cell = nullptr;
    if (!FCtrl || !TryGetCell(cell))
        return;
    // One pixel is left free on each side, so a 100 by 20 cell gets a control of 98 by 18.
    const QRect shown = cell->GetViewRect().adjusted(1, 1, -1, -1);
    FCtrl->setGeometry(shown);
    // A cell that is out of view or at most two pixels wide or high leaves no valid area, and its
    // control is hidden.
    FCtrl->setVisible(shown.isValid());
}

void TOrviBaseMemoCell::Active()
{
    if (QWidget *control = CtrlManager().Find(UserBizObject(), BizField()))
        control->setFocus();
}

void TOrviBaseMemoCell::FinishEdit()
{
    if (!FCtrl)
        return;
    // The text is written before the control is disabled. Disabling takes the focus away and leads
    // to DoCtrlExit, which then finds nothing modified.
    WriteModifiedText();
    // Toggling makes the control drop its editing state (caret, input method).
    FCtrl->setEnabled(false);
    FCtrl->setEnabled(true);
}

void TOrviBaseMemoCell::AfterSetValue(TGxCell &ACell)
{
    // During an update the value may come from the control itself, by way of WriteModifiedText.
    // Filling the control again would disturb the user's editing.
    if (!FCtrl || CtrlManager().IsUpdating())
        return;
    // Inside the bracket the control's own change signal is ignored, so showing a new value is not
    // taken for typing.
    orvi_user_form_cell::InBracket(CtrlManager(), [&] { UpdateCtrl(ACell); });
}

void TOrviBaseMemoCell::DoCtrlChange()
{
    // A change counts as the user's only if neither the control manager nor the record set is
    // updating.
    if (!CtrlManager().IsUpdating() && !UserBizObject()->GetOwnerSet()->IsUpdating())
        DoNotifyValueChanged();
}

void TOrviBaseMemoCell::DoCtrlEnter()
{
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell))
        return;
    TGxCustomGrid &grid = cell->Grid();
    // If the grid has no editor open, the control may keep the focus and only the selection has to
    // follow.
    if (!grid.Editing()) {
        Select();
        return;
    }
    // The open editor is closed and the focus goes to the grid, which takes it from this control.
    // The bracket makes the resulting DoCtrlExit write nothing.
    orvi_user_form_cell::InBracket(CtrlManager(), [&] {
        grid.HideEditor(true);
        Select();
        grid.setFocus();
    });
    // The timer is made once and used again. The cell owns it, so it cannot fire after the cell
    // has gone.
    if (!FSetFocusTimer) {
        FSetFocusTimer = std::make_unique<QTimer>();
        FSetFocusTimer->setInterval(200);
        QObject::connect(FSetFocusTimer.get(), &QTimer::timeout, [this] { DoFocusTimer(); });
    }
    // The focus returns to the control 200 milliseconds later, when the events caused by closing
    // the editor have had time to run. Another entry before then starts the wait again.
    FSetFocusTimer->start();
}

void TOrviBaseMemoCell::DoCtrlExit()
{
    if (!CtrlManager().IsUpdating())
        WriteModifiedText();
}

void TOrviBaseMemoCell::DoFocusTimer()
{
    // The timer repeats by default, so it is stopped first. Otherwise it could fire again during
    // processEvents below.
    FSetFocusTimer->stop();
    SetCtrlFocus();
    QCoreApplication::processEvents();
    // Events still waiting after the first call may move the focus away, so it is set again once
    // they have run.
    SetCtrlFocus();
}

void TOrviBaseMemoCell::WriteModifiedText()
{
    // Text that was not edited is not written, so passing through the control does not change the
    // cell.
    if (!IsCtrlModified())
        return;
    const QString text = GetCtrlText();
    // Setting the value can lead back to AfterSetValue. The bracket makes that call return at
    // once, so the control is not refilled with its own text.
    orvi_user_form_cell::InBracket(CtrlManager(), [&] { SetAsString(text); });
    // The flag is cleared after the write, so the next loss of focus does not write the same text
    // again.
    SetCtrlModified(false);
}

QWidget *TOrviBaseMemoCell::Ctrl() const
{
    return FCtrl;
}

TOrviExTypeCellCtrlManager &TOrviBaseMemoCell::CtrlManager() const
{
    // The manager is reached through the set, so a bracket opened for one cell also silences the
    // other controls of that set.
    return UserBizObject()->GetOwnerSet()->ExTypeCellCtrlManager();
}

void TOrviMemoCell::SetIsAllowEdit(bool)
{
    // The argument is not used. The answer is worked out again from GetCanEditCtrl, which covers
    // the record and the cell's lock as well.
    if (QPlainTextEdit *memo = Memo())
        memo->setReadOnly(!GetCanEditCtrl());
}

QWidget *TOrviMemoCell::CreateCtrl(TGxCell &ACell)
{
    auto *memo = new QPlainTextEdit(ACell.Grid().viewport());
    // The memo starts as a single pixel and gets its real place from Resize.
    memo->setGeometry(0, 0, 1, 1);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFont(ACell.RealFont());
    memo->setPlainText(ACell.GetAsString());
    // Filling in the first text is no edit. The change signal is connected only afterwards, so it
    // stays silent for this fill too.
    memo->document()->setModified(false);
    memo->setReadOnly(!GetCanEditCtrl());
    // The memo is also the context object, so the connection ends when it is destroyed.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] { DoCtrlChange(); });
    memo->show();
    return memo;
}

void TOrviMemoCell::SetCtrlFocus()
{
    if (QPlainTextEdit *memo = Memo())
        memo->setFocus();
}

QString TOrviMemoCell::GetCtrlText() const
{
    // The memo must exist. WriteModifiedText makes sure of that by asking IsCtrlModified first,
    // which answers false without one.
    return Memo()->toPlainText();
}

bool TOrviMemoCell::IsCtrlModified() const
{
    return Memo() && Memo()->document()->isModified();
}

void TOrviMemoCell::SetCtrlModified(bool AValue)
{
    Memo()->document()->setModified(AValue);
}

void TOrviMemoCell::UpdateCtrl(TGxCell &ACell)
{
    Memo()->setPlainText(ACell.GetAsString());
    // Text that comes from the cell must not count as modified, or the next loss of focus would
    // write it back.
    Memo()->document()->setModified(false);
    FitHeight();
}

void TOrviMemoCell::DoCtrlChange()
{
    if (CtrlManager().IsUpdating() || UserBizObject()->GetOwnerSet()->IsUpdating())
        return;
    // While the user types, only the edit change is announced, with the text so far. The cell's
    // value follows when the memo loses the focus or FinishEdit is called.
    UserBizObject()->GetOwnerSet()->TriggerCellEditChange(UserBizObject(), BizField(), GetCtrlText());
    FitHeight();
}

QPlainTextEdit *TOrviMemoCell::Memo() const
{
    return static_cast<QPlainTextEdit *>(Ctrl());
}

void TOrviMemoCell::FitHeight()
{
    const TOrviFieldMap *map = BizField()->FieldMap();
    const auto *config =
        map ? dynamic_cast<const TOrviMemoInputConfigBase *>(map->ControlConfig().InputConfig()) : nullptr;
    TGxCell *cell = nullptr;
    // Without automatic height the row keeps its size, and only the scroll bar is adapted to the
    // text.
    if (!config || !config->AutoExplandHeight) {
        TOrviMemoHelper::AutoVScrollBar(Memo());
        return;
    }
    const int height = TOrviMemoHelper::AutoHeight(Memo(), config->MaxHeight);
    // A height of -1 means that no new one is to be set. Otherwise the height applies to the whole
    // grid row, so the other cells in it change with the memo.
    if (height != -1 && TryGetCell(cell))
        cell->Grid().SetRowHeights(cell->Coord().y(), height);
}

void TOrviRichEditCell::SetIsAllowEdit(bool Value)
{
    // Unlike the memo, this control needs both the caller's consent and GetCanEditCtrl.
    if (TOrviRichViewEdit *editor = Editor())
        editor->SetIsAllowEdit(Value && GetCanEditCtrl());
}

QWidget *TOrviRichEditCell::CreateCtrl(TGxCell &ACell)
{
    auto *editor = new TOrviRichViewEdit(ACell.Grid().viewport());
    editor->show();
    editor->setGeometry(ACell.GetViewRect().adjusted(1, 1, -1, -1));
    editor->SetText(ACell.GetAsString());
    editor->SetIsAllowEdit(GetCanEditCtrl());
    // The handler is attached after the text has been set, so the first fill is not reported as a
    // change.
    editor->OnChange = [this] { DoCtrlChange(); };
    return editor;
}

void TOrviRichEditCell::SetCtrlFocus()
{
    if (TOrviRichViewEdit *editor = Editor())
        editor->SetEditFocus();
}

QString TOrviRichEditCell::GetCtrlText() const
{
    return Editor()->GetText();
}

bool TOrviRichEditCell::IsCtrlModified() const
{
    return Editor() && Editor()->GetModified();
}

void TOrviRichEditCell::SetCtrlModified(bool AValue)
{
    Editor()->SetModified(AValue);
}

void TOrviRichEditCell::UpdateCtrl(TGxCell &ACell)
{
    Editor()->SetText(ACell.GetAsString());
}

TOrviRichViewEdit *TOrviRichEditCell::Editor() const
{
    return static_cast<TOrviRichViewEdit *>(Ctrl());
}

// The factory.

std::unique_ptr<TOrviBizCell> CreateUserFormCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject,
                                                 TOrviCellOwnerKind AOwnerKind)
{
    // The extended cell type is decided first. Only ctNone goes on to the button flag and the
    // field type below.
    switch (AField->ExCellType()) {
    case ctBarCode:
        return std::make_unique<TOrviBarCodeCell>(AField, ABizObject);
    case ctQRCode:
        return std::make_unique<TOrviQRCodeCell>(AField, ABizObject);
    case ctRichView:
        // A rich-text control is made for the master record only. For other owners the field is an
        // ordinary grid cell.
        if (AOwnerKind == cokMaster)
            return std::make_unique<TOrviRichEditCell>(AField, ABizObject);
        return std::make_unique<TOrviUserFormGridCell>(AField, ABizObject);
    case ctNone:
        break;
    // An extended type without a class of its own returns at once, so its button flag and field
    // type play no part.
    default:
        return std::make_unique<TOrviUserFormGridCell>(AField, ABizObject);
    }
    // The button flag outranks the field type: a memo field marked as a button becomes a button
    // cell.
    if (AField->IsButton())
        return std::make_unique<TOrviBtnCell>(AField, ABizObject);
    switch (AField->FieldType()) {
    case lftMemo:
        // Memo fields outside the master record leave the switch and end as ordinary cells, as do
        // field types not listed here.
        if (AOwnerKind == cokMaster)
            return std::make_unique<TOrviMemoCell>(AField, ABizObject);
        break;
    case lftImage:
        return std::make_unique<TOrviImageCell>(AField, ABizObject);
    case lftFile:
        return std::make_unique<TOrviAttachmentCell>(AField, ABizObject);
    default:
        break;
    }
    return std::make_unique<TOrviUserFormGridCell>(AField, ABizObject);
}
