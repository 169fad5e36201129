/*
 * Runs a grid that works alone or as a page of a TVornSheetControl, so most overrides first test
 * FSheetControl. The control is a friend: its AttachSheet and DetachSheet write FSheetControl and
 * FTabShowing here, and SetSheetControl only calls them. A sheet has three separate numbers: its
 * place in the control's FSheets, its place among the showing tabs, and its global index, which
 * formulas use. Picking cells for a formula spans two sheets, and PickTarget finds the one whose
 * open editor receives the range.
 */
#include "VornGridSheet.h"

#include "Exception.h"
#include "GxEditor.h"
#include "GxExceptionReporter.h"
#include "GxGlobalSheetManager.h"
#include "GxGridCommander.h"
#include "GxGridRange.h"
#include "GxGridSelection.h"
#include "GxTokenQueue.h"
#include "GxTabScrollControl.h"
#include "GxValue.h"
#include "VornSheetControl.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

namespace {

// Areas of AGrid in the formula become no area (#REF!).
void DropAreasOf(TGxTokenQueue &ATokens, const TGxCustomGrid &AGrid)
{
    // The queue keeps its own position: PeekArea and ReplaceArea act on the token where First and
    // Next stopped.
    for (ATokens.First(); !ATokens.Eof(); ATokens.Next()) {
        if (ATokens.CurType() != ttArea && ATokens.CurType() != tt3dArea)
            continue;
        TGxArea *area = nullptr;
        TGxRefAbsFlags leftTop = 0, rightBottom = 0;
        ATokens.PeekArea(area, leftTop, rightBottom);
        // The cast gives null for a missing area and for one that is not a grid range, so those
        // tokens stay untouched. Grids are compared by address.
        if (const auto *range = dynamic_cast<const TGxGridRange *>(area); range && &range->Grid() == &AGrid)
            ATokens.ReplaceArea(nullptr);
    }
}

} // namespace

std::int32_t TGxSheetFormulas::GetSheetIndex() const
{
    // SheetIndex() would not do here: it is only the place within one control and changes when
    // sheets are reordered.
    return FGridSheet.GetGlobalSheetIndex();
}

TVornGridSheet::TVornGridSheet(QWidget *AParent) : TGxCustomDataGrid(AParent)
{
    // The raw pointer is taken before the move hands the object to the grid; it keeps the derived
    // type, whose SetEngine the control calls.
    auto formulas = std::make_unique<TGxSheetFormulas>(*this);
    FSheetFormulas = formulas.get();
    SetGridFormulas(std::move(formulas));
    // An explicit hide keeps Qt from showing the page along with its parent; ChangeActiveSheet
    // shows it when it becomes active.
    hide();
    SetIsProtected(false);
    SetOptionsEx(OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar, goxSupportFormula});
    SetOptions(Options() + TGridOptions{goUnequalRowHeight});
    SetBorderStyle(bsNone);
    SetRowCount(100);
    SetColCount(20);
    SetAutoRowHeight(true);
    CreateDefaultPopupMenu();
    TGxGlobalSheetManager::Instance().AddSheet(this);
}

// Before the cells go, formulas elsewhere that name this sheet's cells lose
// them (#REF!) and this sheet's formulas leave the cells and ranges they read
// on other sheets, which would otherwise keep them as dependents; the slot in
// the global list stays empty.
TVornGridSheet::~TVornGridSheet()
{
    // This has to happen in the destructor body, while the cells still exist; the base class is
    // destroyed only afterwards.
    ForExistingClientCells(QRect(0, 0, ClientColCount(), ClientRowCount()), [](TGxValue &ACell) {
        ACell.RegisterFormulaRefs(false);
        ACell.ReplaceDependentsRef(&ACell, nullptr);
    });
    TGxGlobalSheetManager &manager = TGxGlobalSheetManager::Instance();
    // Taken off the list before the walk, so that the walk meets only other sheets.
    manager.RemoveSheet(this);
    manager.ForEachSheet([this](TVornGridSheet &AOther) {
        // Editors close before the tokens change, so none stays open over a formula whose areas
        // are being replaced.
        if (AOther.Editing())
            AOther.HideEditor(false);
        AOther.Formulas().ForEachItem([this](TGxGridFormulaItem &AItem) { DropAreasOf(AItem.Tokens(), *this); });
    });
    // DetachSheet calls methods of this class, so it must run before this body ends. It also
    // erases the sheet from FSheets, which is why the control can simply delete a sheet.
    if (FSheetControl)
        FSheetControl->DetachSheet(*this);
}

void TVornGridSheet::CreateDefaultPopupMenu()
{
    SetCommander(std::make_unique<TGxGridCommander>(*this));
    using TCommand = void (TGxGridCommander::*)(QAction *);
    struct TItem
    {
        // A null Command makes an entry without an action, as the "-" rows do.
        const char16_t *Caption;
        TCommand Command;
    };
    static const TItem items[] = {
        {u"剪切(&T)", &TGxGridCommander::Cut},
        {u"复制(&C)", &TGxGridCommander::Copy},
        {u"粘贴(&P)", &TGxGridCommander::Paste},
        {u"选择性粘贴(&V)", &TGxGridCommander::SelectivePaste},
        {u"-", nullptr},
        {u"插入行", &TGxGridCommander::InsertRow},
        {u"插入列", &TGxGridCommander::InsertCol},
        {u"删除行", &TGxGridCommander::DeleteRow},
        {u"删除列", &TGxGridCommander::DeleteCol},
        {u"-", nullptr},
        {u"合并单元格", &TGxGridCommander::MergeSelection},
        {u"取消合并单元格", &TGxGridCommander::UnMergeSelection},
        {u"-", nullptr},
        {u"显示列", &TGxGridCommander::ShowCol},
        {u"冻结行列", &TGxGridCommander::LockColRow},
    };
    for (const TItem &item : items) {
        const QString caption = QString::fromUtf16(item.Caption);
        std::function<void(QAction *)> run;
        // The member pointer is captured by value, but the commander is looked up when the action
        // fires.
        if (item.Command)
            run = [this, command = item.Command](QAction *ASender) { (GridCommander()->*command)(ASender); };
        AddPopupMenu(caption, run, 0, false);
        if (item.Command == &TGxGridCommander::ShowCol)
            AddPopupMenu(caption + QStringLiteral("\\dump"), nullptr, 0, false);
    }
}

void TVornGridSheet::SetSheetControl(TVornSheetControl *AValue)
{
    // Without this stop, setting the same control again would detach the sheet and append it at
    // the end of the list.
    if (AValue == FSheetControl)
        return;
    if (FSheetControl)
        FSheetControl->DetachSheet(*this);
    if (AValue) {
        // The parent is set first because AttachSheet sizes the sheet to the viewport and may show
        // it at once.
        setParent(AValue->viewport());
        AValue->AttachSheet(*this);
    }
}

std::int32_t TVornGridSheet::SheetIndex() const
{
    return FSheetControl ? FSheetControl->IndexOfSheet(this) : -1;
}

void TVornGridSheet::SetSheetIndex(std::int32_t AValue)
{
    if (!FSheetControl)
        return;
    const std::int32_t last = FSheetControl->SheetCount() - 1;
    // With three sheets, 0 to 2 pass, while -1 and 3 raise.
    if (AValue < 0 || AValue > last)
        throw EListError(QStringLiteral("%1 is an invalid SheetIndex value.  PageIndex must be between 0 and %2")
                             .arg(AValue)
                             .arg(last));
    const std::int32_t oldIndex = SheetIndex();
    if (AValue == oldIndex)
        return;
    // Read before the list changes, because TabIndex() counts the showing sheets in front of this
    // one.
    const std::int32_t oldTab = TabIndex();
    auto &sheets = FSheetControl->FSheets;
    // Erasing first makes AValue the final position: moving A from 0 to 2 in A, B, C, D leaves B,
    // C, D and then gives B, C, A, D.
    sheets.erase(sheets.begin() + oldIndex);
    sheets.insert(sheets.begin() + AValue, this);
    if (FTabShowing)
        FSheetControl->TabSet().MoveTab(oldTab, TabIndex());
    FSheetControl->Change();
}

void TVornGridSheet::SetSheetName(const QString &AValue)
{
    if (AValue == FSheetName)
        return;
    if (FSheetControl) {
        // The search ignores case, so changing "data" to "Data" finds this very sheet, which is
        // allowed.
        const TVornGridSheet *other = FSheetControl->GetSheetByName(AValue);
        if (other && other != this)
            throw EPlainError(QStringLiteral("所要重命名的工作表不能与另外一个工作表重名(%1)").arg(AValue));
    }
    // The old name is kept for the event, which fires when SheetName() and the tab already carry
    // the new one.
    const QString old = std::exchange(FSheetName, AValue);
    if (!FSheetControl)
        return;
    if (FTabShowing)
        FSheetControl->TabSet().SetTabText(TabIndex(), FSheetName);
    if (FSheetControl->OnSheetNameChange)
        FSheetControl->OnSheetNameChange(FSheetControl, SheetIndex(), old);
}

void TVornGridSheet::SetTabVisible(bool AValue)
{
    if (AValue == FTabVisible)
        return;
    FTabVisible = AValue;
    UpdateTabShowing();
}

std::int32_t TVornGridSheet::TabIndex() const
{
    if (!FTabShowing || !FSheetControl)
        return -1;
    // With the tabs of three sheets showing, hidden and showing, the third sheet gets tab 1.
    std::int32_t index = 0;
    for (const TVornGridSheet *sheet : FSheetControl->FSheets) {
        if (sheet == this)
            return index;
        index += sheet->FTabShowing ? 1 : 0;
    }
    return -1;
}

std::int32_t TVornGridSheet::GetGlobalSheetIndex() const
{
    return TGxGlobalSheetManager::Instance().GetSheetIndex(this);
}

void TVornGridSheet::SetFormulaRefSelecting(bool AValue)
{
    FIsFormulaRefSelecting = AValue;
}

void TVornGridSheet::UpdateTabShowing()
{
    // FTabVisible is the wish and FTabShowing the fact: a tab exists only while there is also a
    // control.
    const bool show = FSheetControl && FTabVisible;
    if (show == FTabShowing)
        return;
    if (show) {
        // TabIndex() returns -1 while the flag is off, so the flag is set before the index is read
        // here, and cleared only after it is read below.
        FTabShowing = true;
        FSheetControl->TabSet().InsertTab(TabIndex(), FSheetName, this);
    } else {
        const std::int32_t index = TabIndex();
        FTabShowing = false;
        FSheetControl->TabSet().DeleteTab(index);
    }
    // The change of tabs can move the strip's current tab, so the active sheet follows.
    // FSheetControl is not null here, since DetachSheet clears FTabShowing before it drops the
    // control.
    FSheetControl->SyncActiveSheetFromTab();
}

void TVornGridSheet::RefreshHorzScrollInfo()
{
    UpdateScrollBar(false, true);
}

std::int32_t TVornGridSheet::AddImage(const TGxGraphic *AImage)
{
    // An index belongs to the list in use when it was returned. Attaching or detaching switches
    // lists and moves no pictures.
    return FSheetControl ? FSheetControl->AddImage(AImage) : TGxCustomDataGrid::AddImage(AImage);
}

std::int32_t TVornGridSheet::LoadImage(const QString &AFileName)
{
    return FSheetControl ? FSheetControl->LoadImage(AFileName) : TGxCustomDataGrid::LoadImage(AFileName);
}

std::int32_t TVornGridSheet::GetImageCount() const
{
    return FSheetControl ? FSheetControl->ImageCount() : TGxCustomDataGrid::GetImageCount();
}

const TGxGraphic *TVornGridSheet::GetImages(std::int32_t AIndex) const
{
    return FSheetControl ? FSheetControl->GetImage(AIndex) : TGxCustomDataGrid::GetImages(AIndex);
}

bool TVornGridSheet::ImageIndexValid(std::int32_t AIndex) const
{
    return FSheetControl ? FSheetControl->ImageIndexValid(AIndex) : TGxCustomDataGrid::ImageIndexValid(AIndex);
}

void TVornGridSheet::ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage)
{
    FSheetControl ? FSheetControl->ReplaceImage(AIndex, ANewImage) : TGxCustomDataGrid::ReplaceImage(AIndex, ANewImage);
}

void TVornGridSheet::ReplaceImage(std::int32_t AIndex, const QString &ANewFileName)
{
    FSheetControl ? FSheetControl->ReplaceImage(AIndex, ANewFileName)
                  : TGxCustomDataGrid::ReplaceImage(AIndex, ANewFileName);
}

// The shared pictures stay: clearing them is the control's.
void TVornGridSheet::ClearImages()
{
    if (!FSheetControl)
        TGxCustomDataGrid::ClearImages();
}

void TVornGridSheet::ReportHandlerFailure(const std::function<void(QObject *)> &AHandler)
{
    if (!AHandler)
        return;
    // Handlers run inside Qt's event delivery, which an exception must not leave. Only types
    // derived from std::exception are caught.
    try {
        AHandler(this);
    } catch (const std::exception &error) {
        ReportGxException(error);
    }
}

void TVornGridSheet::DoShow()
{
    ReportHandlerFailure(OnShow);
}

void TVornGridSheet::DoHide()
{
    ReportHandlerFailure(OnHide);
}

void TVornGridSheet::showEvent(QShowEvent *AEvent)
{
    TGxCustomDataGrid::showEvent(AEvent);
    // Tied to Qt's event, so OnShow also fires when the whole window appears, not just on a change
    // of sheet.
    DoShow();
}

void TVornGridSheet::hideEvent(QHideEvent *AEvent)
{
    TGxCustomDataGrid::hideEvent(AEvent);
    DoHide();
}

void TVornGridSheet::DoShowEditor()
{
    // Set before the base opens the editor, so code that runs during opening already finds the
    // editing sheet.
    if (FSheetControl)
        FSheetControl->FEditingGrid = this;
    TGxCustomDataGrid::DoShowEditor();
}

void TVornGridSheet::DoHideEditor()
{
    // Clears only its own entry; another sheet may have become the editing one meanwhile.
    if (FSheetControl && FSheetControl->FEditingGrid == this)
        FSheetControl->FEditingGrid = nullptr;
    TGxCustomDataGrid::DoHideEditor();
}

TVornGridSheet *TVornGridSheet::PickTarget() const
{
    if (!FIsFormulaRefSelecting || !FSheetControl)
        return nullptr;
    TVornGridSheet *editing = FSheetControl->EditingSheet();
    // Checked anew at each call, because the editor may close or stop wanting a reference while
    // this sheet is still marked as picking.
    return editing && editing != this && editing->Editing() && editing->Editor().IsWantCellRef() ? editing : nullptr;
}

void TVornGridSheet::UpdateEditorFormulaRef(const QRect &APickedRange)
{
    TVornGridSheet *target = PickTarget();
    if (!target)
        return TGxCustomDataGrid::UpdateEditorFormulaRef(APickedRange);
    // Grid positions become positions counted from 1 without the fixed part: with one fixed
    // column, grid column 3 gives 3 - 1 + 1 = 3. QRect's right() and bottom() name the last cell
    // inside, so all four values shift alike.
    target->Editor().SetFormulaCellRef(APickedRange.left() - FixedColCount() + 1,
                                       APickedRange.top() - FixedRowCount() + 1,
                                       APickedRange.right() - FixedColCount() + 1,
                                       APickedRange.bottom() - FixedRowCount() + 1, FSheetName);
}

void TVornGridSheet::keyPressEvent(QKeyEvent *AEvent)
{
    const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    if (enter && PickTarget()) {
        // Enter ends the pick and brings the editing sheet back. The return keeps the grid from
        // also handling the key on a sheet that has just been left.
        FSheetControl->FinishFormulaRefPick(*this);
        AEvent->accept();
        return;
    }
    TGxCustomDataGrid::keyPressEvent(AEvent);
}
