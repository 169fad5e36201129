/*
 * Keeps grid sheets stacked in one viewport, shows the active one, and places a tab strip with a
 * shared horizontal scroll bar below. FSheets holds the order; a sheet being destroyed calls
 * DetachSheet, which removes it there. Activation starts from SetActiveSheet or from the strip's
 * current tab and ends in ChangeActiveSheet, with FInSetActiveSheet stopping the two from
 * triggering each other. While FEditingGrid's editor wants a cell reference, a change of sheet
 * starts a pick instead of closing it. Attached sheets share one engine, command history and
 * picture list.
 */
#include "VornSheetControl.h"

#include "Exception.h"
#include "GxCommandManager.h"
#include "GxEditor.h"
#include "GxFormulaFunction.h"
#include "GxFormulaValue.h"
#include "GxGlobalSheetManager.h"
#include "GxGridCalcExpress.h"
#include "GxGridEventSink.h"
#include "GxGridRange.h"
#include "GxGridSelection.h"
#include "GxImageRecord.h"
#include "GxPageSetupDialog.h"
#include "GxTabScrollControl.h"
#include "GxValue.h"
#include "VornSheetPageSetup.h"
#include "VornGridSheet.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcVornSheetControl, "quill.sheet.sheetcontrol")

} // namespace

// The control hears each sheet's recomputed horizontal scroll bar.
class TVornSheetControl::TSink : public IGxGridEventSink
{
public:
    explicit TSink(TVornSheetControl &AControl) : FControl(AControl) {}

    void ScrollInfoChanged(TGxCustomGrid *Sender, std::int32_t ABar, std::int32_t,
                           const TScrollInfo &AScrollInfo) override
    {
        // The cast is unchecked, so this sink may be registered only on TVornGridSheet objects, as
        // AttachSheet does.
        auto *sheet = static_cast<TVornGridSheet *>(static_cast<TGxCustomDataGrid *>(Sender));
        // Sheets in the background can recompute their scroll data too; without this test they
        // would overwrite the shared bar.
        if (ABar == 0 && sheet == FControl.FActiveSheet && !sheet->isHidden())
            FControl.CopyHorzScrollInfo(*sheet, AScrollInfo);
    }
    void CellValueChanged(TGxCustomGrid *, TGxCell *) override {}

private:
    // Stays valid because DetachSheet unregisters the sink, and the control's destructor deletes
    // its sheets before the control is gone.
    TVornSheetControl &FControl;
};

TVornSheetControl::TVornSheetControl(QWidget *AParent)
    : TGxBaseCustomControl(AParent), FUserFunctions(std::make_unique<TGxUserFunctionList>()),
      FCalcExpress(std::make_unique<TGxGridCalcExpress>()),
      FCommandHistory(std::make_unique<TVornGridCommandHistory>()), FSink(std::make_shared<TSink>(*this))
{
    // The built-in bars stay off; the horizontal one is the strip's, filled by CopyHorzScrollInfo.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(350, 250);
    FTabSet = new TGxTabScrollControl(*this);
    // This tab has no Sheet, and that is how SetShowNewTab and SyncActiveSheetFromTab recognise
    // it.
    FTabSet->AddNewSheetTab();
    FCalcExpress->SetUserFunctions(FUserFunctions.get());
    BindCalcExpress();
    TGxGlobalSheetManager::Instance().AddSheetControl(this);
}

TVornSheetControl::~TVornSheetControl()
{
    // Set first: it keeps DetachSheet from activating a neighbour, the tab sync from running and
    // OnChange from firing while the sheets go.
    FDestroying = true;
    TGxGlobalSheetManager::Instance().RemoveSheetControl(this);
    // Done in the body, while the engine, history and sink that the sheets point to still exist;
    // members are destroyed afterwards.
    DeleteAll();
}

void TVornSheetControl::BindCalcExpress()
{
    TGxGridCalcExpress &engine = *FCalcExpress;
    TGxGlobalSheetManager &manager = TGxGlobalSheetManager::Instance();
    // The callbacks capture this control, which is sound because the control owns the engine.
    // Sheets pass between them as global indexes, not as places in FSheets.
    engine.OnGetSheetIndex = [this, &manager](const QString &AName, std::int32_t &AIndex) {
        manager.ResolveSheetIndex(this, AName, AIndex);
    };
    engine.OnGetSheetName = [this, &manager](std::int32_t AIndex, QString &AName) {
        manager.GetSheetRefName(this, AIndex, AName);
    };
    // Past the largest sheet a reference names no cell.
    engine.OnGetRefObject = [&manager](std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
        constexpr std::int32_t MaxRefCols = 16384, MaxRefRows = 1048576;
        TVornGridSheet *sheet = manager.GetSheet(ASheet);
        // Columns 0 to 16383 and rows 0 to 1048575 pass. References count from the first data
        // cell, so with one fixed column, reference column 0 is grid column 1.
        AObj = !sheet || ACol < 0 || ARow < 0 || ACol >= MaxRefCols || ARow >= MaxRefRows
                   ? nullptr
                   : &sheet->GetCells(ACol + sheet->FixedColCount(), ARow + sheet->FixedRowCount());
    };
    engine.OnGetAreaObject = [&manager](std::int32_t ASheet, const TGxAreaRecord &AArea, TGxArea *&AObj) {
        TVornGridSheet *sheet = manager.GetSheet(ASheet);
        // A QRect made from two corner points includes both: Left 0 and Right 4 cover five
        // columns.
        AObj = sheet ? sheet->MakeClientRange(QRect(QPoint(AArea.Left, AArea.Top), QPoint(AArea.Right, AArea.Bottom)))
                     : nullptr;
    };
    engine.OnForArea = [&manager](std::int32_t ASheet, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                                  std::int32_t ABottom, const std::function<void(TGxValue &)> &AFunc) {
        // A sheet that is not found means no calls of AFunc, not an error.
        if (TVornGridSheet *sheet = manager.GetSheet(ASheet))
            sheet->ForExistingClientCells(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)), AFunc);
    };
    engine.OnCallDynamicFunction = [this](TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult) {
        // Without a handler AResult stays as it was passed in; with one it is reset first, so a
        // handler that sets nothing leaves a default value.
        if (!OnCallFunction)
            return;
        AResult = TGxFormulaValue();
        OnCallFunction(this, ACaller, AResult);
    };
}

// Sheets -------------------------------------------------------------------------

std::int32_t TVornSheetControl::CreateSheet(const QString &AName, std::int32_t AIndex)
{
    bool cancel = false;
    if (OnBeforeNewSheet)
        OnBeforeNewSheet(this, cancel);
    // The 0 returned here is also a valid index, so callers compare SheetCount() before and after
    // to learn whether a sheet was made.
    if (cancel)
        return 0;
    // The pointer owns the sheet up to the last line: if SetSheetName raises on a duplicate name,
    // the sheet is destroyed and its destructor detaches it again.
    auto sheet = std::make_unique<TVornGridSheet>();
    sheet->SetSheetControl(this);
    // The sheet is already appended, so it counts: with two sheets before and AIndex 9, min(9, 2)
    // puts it at 2. A negative index leaves it at the end.
    if (AIndex >= 0)
        sheet->SetSheetIndex(std::min(AIndex, SheetCount() - 1));
    // Named after attaching, because the check for duplicates needs the control.
    sheet->SetSheetName(AName.isEmpty() ? UniqueSheetName(FSheetBaseName) : AName);
    ApplySheetOptions(*sheet);
    if (SheetCount() == 1)
        SetActiveSheet(sheet.get());
    return IndexOfSheet(sheet.release());
}

std::int32_t TVornSheetControl::NewSheet(const QString &AName)
{
    const std::int32_t count = SheetCount();
    const std::int32_t index = CreateSheet(AName, -1);
    // Raised here and not in CreateSheet, so sheets made through InsertSheet do not raise it.
    if (SheetCount() > count && OnNewSheet)
        OnNewSheet(this, FSheets[std::size_t(index)]);
    return index;
}

std::int32_t TVornSheetControl::NewSheet2(bool AActivate, const QString &AName)
{
    const std::int32_t count = SheetCount();
    const std::int32_t index = NewSheet(AName);
    if (AActivate && SheetCount() > count)
        SetActiveSheet(FSheets[std::size_t(index)]);
    return index;
}

std::int32_t TVornSheetControl::InsertSheet(std::int32_t AIndex, const QString &AName, bool AActivate)
{
    const std::int32_t count = SheetCount();
    // A negative index means the front here, whereas CreateSheet would take it as append.
    const std::int32_t index = CreateSheet(AName, std::max(AIndex, 0));
    if (AActivate && SheetCount() > count)
        SetActiveSheet(FSheets[std::size_t(index)]);
    return index;
}

void TVornSheetControl::ApplySheetOptions(TVornGridSheet &ASheet) const
{
    TGridOptionsEx options = ASheet.OptionsEx();
    // While the strip shows, its bar stands in for the grid's own; without the strip the grid
    // needs its own bar back.
    if (ShowTabset())
        options += TGridOptionsEx{goxHideHorzScrollBar};
    else
        options -= TGridOptionsEx{goxHideHorzScrollBar};
    ASheet.SetOptionsEx(options);
    ASheet.SetVisualStyle(FVisualStyle);
}

QString TVornSheetControl::UniqueSheetName(const QString &APrefix)
{
    const auto tabHas = [this](const QString &AName) {
        for (std::int32_t i = 0; i < FTabSet->TabCount(); ++i)
            if (FTabSet->Tab(i).Text == AName)
                return true;
        return false;
    };
    QString name;
    do {
        // The number only grows, and CreateSheet calls this with the new sheet already counted,
        // hence the - 1. One sheet and a counter of 0 give max(0, 0) + 1 = 1; five sheets and a
        // counter of 2 give max(2, 4) + 1 = 5. A name found on a tab leads to the next number.
        FUniqueNameID = std::max(FUniqueNameID, SheetCount() - 1) + 1;
        name = APrefix + QString::number(FUniqueNameID);
    } while (tabHas(name));
    return name;
}

void TVornSheetControl::Delete(std::int32_t AIndex)
{
    // An index out of range is ignored. The sheet's destructor takes the pointer out of FSheets,
    // so erasing it here as well would be wrong.
    if (AIndex >= 0 && AIndex < SheetCount())
        delete FSheets[std::size_t(AIndex)];
}

void TVornSheetControl::DeleteAll()
{
    // Each deletion shrinks FSheets through DetachSheet, which ends the loop; an iterator held
    // across the delete would become invalid.
    while (!FSheets.empty())
        delete FSheets.back();
    ClearImages();
}

void TVornSheetControl::AttachSheet(TVornGridSheet &ASheet)
{
    // The list entry and FSheetControl come first, because UpdateTabShowing() and TabIndex() below
    // depend on both.
    FSheets.push_back(&ASheet);
    ASheet.FSheetControl = this;
    ASheet.RegisterEventSink(FSink, true);
    ASheet.SetCommandHistory(FCommandHistory.get());
    // Without a menu of the control, the sheet keeps the one it has.
    if (FPopupMenu)
        ASheet.SetPopupMenu(FPopupMenu);
    ASheet.SetIsProtected(FIsSheetProtected);
    ASheet.SetVisualStyle(FVisualStyle);
    ASheet.FSheetFormulas->SetEngine(FCalcExpress.get());
    // Replays what StoreSheetEvent kept, so a sheet attached later gets the same handlers as the
    // earlier ones.
    for (const auto &[key, apply] : FSheetEvents)
        apply(ASheet);
    ASheet.UpdateTabShowing();
    LayoutSheets();
    // The first sheet becomes active even when its tab is hidden and the strip could not select
    // it.
    if (SheetCount() == 1)
        SetActiveSheet(FSheets.front());
}

void TVornSheetControl::DetachSheet(TVornGridSheet &ASheet)
{
    // Looked up while ASheet is still in the list, since the search starts at its place. If no
    // other sheet has a visible tab, the search can come back to ASheet itself, which the last
    // line turns into null.
    TVornGridSheet *next = FindNextSheet(&ASheet, true, true);
    if (ASheet.FTabShowing) {
        // The index is read while the flag and FSheetControl are still set; TabIndex() returns -1
        // otherwise.
        const std::int32_t tab = ASheet.TabIndex();
        ASheet.FTabShowing = false;
        FTabSet->DeleteTab(tab);
        SyncActiveSheetFromTab();
    }
    // The sink, history and engine are this control's, so the sheet must let go of them before it
    // lives on alone or joins another control. Protection, visual style and event handlers stay as
    // they were.
    ASheet.FSheetControl = nullptr;
    ASheet.RegisterEventSink(FSink, false);
    ASheet.SetCommandHistory(nullptr);
    // Only the control's menu is replaced; a menu set on the sheet itself stays.
    if (FPopupMenu && ASheet.PopupMenu() == FPopupMenu)
        ASheet.SetPopupMenu(&ASheet.DefaultPopupMenu());
    ASheet.FSheetFormulas->SetEngine(nullptr);
    std::erase(FSheets, &ASheet);
    // ASheet may be in its destructor, so no pointer to it may remain in the control.
    if (FEditingGrid == &ASheet)
        FEditingGrid = nullptr;
    if (FActiveSheet == &ASheet)
        FActiveSheet = nullptr;
    if (!FDestroying)
        SetActiveSheet(next == &ASheet ? nullptr : next);
}

TVornGridSheet *TVornSheetControl::FindNextSheet(TVornGridSheet *ACurSheet, bool AGoForward,
                                                 bool ACheckTabVisible) const
{
    const std::int32_t count = SheetCount();
    if (count == 0)
        return nullptr;
    std::int32_t index = IndexOfSheet(ACurSheet);
    // A null or unknown sheet starts one step outside: forward from count - 1, so the first step
    // gives 0, and backward from 0, so it gives count - 1.
    if (index < 0)
        index = AGoForward ? count - 1 : 0;
    // The last of the count steps lands on the start again, so the starting sheet can be the
    // result.
    for (std::int32_t tried = 0; tried < count; ++tried) {
        // Adding count - 1 steps back without a negative operand: with 4 sheets, 0 goes to (0 + 3)
        // % 4 = 3.
        index = (index + (AGoForward ? 1 : count - 1)) % count;
        TVornGridSheet *sheet = FSheets[std::size_t(index)];
        if (!ACheckTabVisible || sheet->TabVisible())
            return sheet;
    }
    return nullptr;
}

void TVornSheetControl::SelectNextSheet(bool AGoForward, bool ACheckTabVisible)
{
    TVornGridSheet *next = FindNextSheet(FActiveSheet, AGoForward, ACheckTabVisible);
    if (next && next != FActiveSheet) {
        SetActiveSheet(next);
        Change();
    }
}

TVornGridSheet *TVornSheetControl::GetSheetByName(const QString &AName) const
{
    const std::int32_t index = IndexOfSheetName(AName);
    return index < 0 ? nullptr : FSheets[std::size_t(index)];
}

bool TVornSheetControl::FindSheetIndex(const QString &ASheetName, std::int32_t &ASheetIndex) const
{
    ASheetIndex = IndexOfSheetName(ASheetName);
    return ASheetIndex >= 0;
}

std::int32_t TVornSheetControl::IndexOfSheetName(const QString &ASheetName) const
{
    // Case is ignored and the first match in sheet order wins.
    for (std::size_t i = 0; i < FSheets.size(); ++i)
        if (FSheets[i]->SheetName().compare(ASheetName, Qt::CaseInsensitive) == 0)
            return std::int32_t(i);
    return -1;
}

TVornGridSheet *TVornSheetControl::GetSheet(std::int32_t AIndex) const
{
    if (AIndex >= 0 && AIndex < SheetCount())
        return FSheets[std::size_t(AIndex)];
    qCWarning(lcVornSheetControl) << "no sheet at" << AIndex << "of" << SheetCount();
    return nullptr;
}

std::int32_t TVornSheetControl::IndexOfSheet(const TVornGridSheet *ASheet) const
{
    // Only addresses are compared, so null or a sheet of another control gives -1.
    const auto found = std::find(FSheets.begin(), FSheets.end(), ASheet);
    return found == FSheets.end() ? -1 : std::int32_t(found - FSheets.begin());
}

void TVornSheetControl::ForEachSheet(const std::function<void(TVornGridSheet &)> &AFunc) const
{
    // Walks a copy, so AFunc may attach sheets or delete the one it is given. Added sheets are not
    // visited, and one still to come must not be deleted.
    for (TVornGridSheet *sheet : std::vector<TVornGridSheet *>(FSheets))
        AFunc(*sheet);
}

void TVornSheetControl::StoreSheetEvent(const QByteArray &AKey, std::function<void(TVornGridSheet &)> AApply)
{
    // Applied to the present sheets first, since the move below empties AApply; an entry stored
    // before under the same key is replaced.
    ForEachSheet(AApply);
    FSheetEvents[AKey] = std::move(AApply);
}

// The active sheet ---------------------------------------------------------------

std::int32_t TVornSheetControl::ActiveSheetIndex() const
{
    return IndexOfSheet(FActiveSheet);
}

void TVornSheetControl::SetActiveSheetIndex(std::int32_t AValue)
{
    // An index out of range leaves no sheet active.
    SetActiveSheet(AValue >= 0 && AValue < SheetCount() ? FSheets[std::size_t(AValue)] : nullptr);
}

void TVornSheetControl::SetActiveSheet(TVornGridSheet *AValue)
{
    if (AValue && AValue->SheetControl() != this)
        return;
    // The former value is put back rather than false, so a nested call leaves the outer guard on.
    // While it is on, SetTabIndex moves the tab and starts no second activation.
    const bool guard = std::exchange(FInSetActiveSheet, true);
    ChangeActiveSheet(AValue);
    // Reads FActiveSheet and not AValue, because the old sheet stays active when its editor
    // refuses to close. A sheet without a tab gives -1.
    FTabSet->SetTabIndex(FActiveSheet ? FActiveSheet->TabIndex() : -1);
    FInSetActiveSheet = guard;
    Change();
}

std::int32_t TVornSheetControl::TabIndex() const
{
    return FTabSet->TabIndex();
}

void TVornSheetControl::SetTabIndex(std::int32_t AValue)
{
    FTabSet->SetTabIndex(AValue);
    if (FInSetActiveSheet)
        return;
    if (TVornGridSheet *sheet = AValue >= 0 && AValue < SheetCount() ? FSheets[std::size_t(AValue)] : nullptr;
        sheet && sheet->TabVisible())
        SetActiveSheet(sheet);
}

void TVornSheetControl::SyncActiveSheetFromTab()
{
    // Put off while updates are locked; EndUpdate then does it once.
    if (IsUpdating() || FDestroying)
        return;
    const std::int32_t tab = FTabSet->TabIndex();
    if (tab < 0) {
        ChangeActiveSheet(nullptr);
        return;
    }
    // The extra tab for new sheets has no Sheet, so landing on it keeps the active sheet.
    if (TVornGridSheet *sheet = FTabSet->Tab(tab).Sheet)
        ChangeActiveSheet(sheet);
}

void TVornSheetControl::EndUpdate()
{
    // With nested locks only the last release syncs, 2 to 1 to 0; a call without a lock does
    // nothing.
    if (FUpdateLock > 0 && --FUpdateLock == 0)
        SyncActiveSheetFromTab();
}

// An open editor on the old sheet closes first, unless it is picking a
// reference on the new one; an editor that refuses keeps its sheet.
void TVornSheetControl::ChangeActiveSheet(TVornGridSheet *ASheet)
{
    TVornGridSheet *old = FActiveSheet;
    if (ASheet == old)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Noted before anything is hidden, because Qt takes the focus from a hidden widget. Focus in a
    // child of the old sheet counts too.
    const bool hadFocus = old && focus && (focus == old || old->isAncestorOf(focus));
    if (old && old->Editing() && !old->Editor().IsWantCellRef()) {
        old->HideEditor(true);
        if (old->Editing()) {
            // The strip may already stand on the new tab, so it is put back to match the sheet
            // that stays.
            FTabSet->SetTabIndex(old->TabIndex());
            return;
        }
    }
    if (ASheet) {
        // The new sheet appears before the old one is hidden, so the bare background does not show
        // in between.
        ASheet->raise();
        ASheet->show();
        // Focus moves only if the old sheet had it, so a switch made by code does not take it from
        // another widget.
        if (hadFocus)
            ASheet->focusPolicy() != Qt::NoFocus ? ASheet->setFocus() : setFocus();
    }
    if (old) {
        old->hide();
        // Leaving a sheet ends its pick and brings back its normal selection; the editor on
        // FEditingGrid stays open, and a pick may start again on the next sheet.
        if (old->IsFormulaRefSelecting()) {
            old->Selection().SetFlashSelect(false);
            old->SetFormulaRefSelecting(false);
            old->Selection().SetVisible(true);
        }
    }
    // Set before the refresh, because the sink drops reports from a sheet that is not active, and
    // the shared bar would keep the old sheet's range.
    FActiveSheet = ASheet;
    if (ASheet) {
        ASheet->RefreshHorzScrollInfo();
        // Coming back to the editing sheet itself is no pick, so its normal selection shows again.
        if (FEditingGrid && FEditingGrid != ASheet && FEditingGrid->Editing() && FEditingGrid->Editor().IsWantCellRef())
            StartFormulaRefPick(*ASheet);
        else
            ASheet->Selection().SetVisible(true);
    }
    FTabSet->Layout();
}

void TVornSheetControl::StartFormulaRefPick(TVornGridSheet &ASheet)
{
    ASheet.Selection().SetVisible(false);
    // PickTarget tests this flag; from here on, ranges picked on ASheet go into the editing
    // sheet's editor.
    ASheet.SetFormulaRefSelecting(true);
    ASheet.Selection().SetFlashSelect(true);
}

void TVornSheetControl::FinishFormulaRefPick(TVornGridSheet &APicker)
{
    TVornGridSheet *editing = FEditingGrid;
    // The picker's normal selection is not restored here; ChangeActiveSheet does that when the
    // sheet is next activated without a pick.
    APicker.Selection().SetFlashSelect(false);
    APicker.SetFormulaRefSelecting(false);
    SetActiveSheet(editing);
    // Comes after SetActiveSheet, which may have put the focus on the sheet itself; typing then
    // goes on in the formula.
    if (editing)
        editing->Editor().setFocus();
}

void TVornSheetControl::CopyHorzScrollInfo(TVornGridSheet &, const TScrollInfo &AInfo)
{
    QScrollBar &bar = FTabSet->ScrollBar();
    // Signals are blocked so that a position reported by the grid is not taken for the user's
    // scrolling.
    const QSignalBlocker blocker(&bar);
    const std::int32_t page = std::int32_t(std::max<std::uint32_t>(AInfo.nPage, 1));
    // nMax is the last position shown, while Qt's maximum is the last start of a page: 0 to 99
    // with a page of 10 gives 99 - 10 + 1 = 90. A page larger than the content gives nMin, and a
    // page of 0 counts as 1.
    bar.setRange(AInfo.nMin, std::max(AInfo.nMin, AInfo.nMax - page + 1));
    bar.setPageStep(std::int32_t(AInfo.nPage));
    // The value comes after the range, because QScrollBar clamps it to the range in force.
    bar.setValue(AInfo.nPos);
}

void TVornSheetControl::Change()
{
    if (!FDestroying && OnChange)
        OnChange(this);
}

TGxFormulaValue TVornSheetControl::Calc(const QString &AExprs)
{
    return FCalcExpress->Calc(AExprs);
}

bool TVornSheetControl::ShowPageSetupDialog()
{
    return FActiveSheet && TGxPageSetupDialog::Execute(FActiveSheet->PageSetup());
}

void TVornSheetControl::ShowTabNameEditor()
{
    FTabSet->ShowTabNameEditor();
}

void TVornSheetControl::HideTabNameEditor(bool AAccept)
{
    FTabSet->HideTabNameEditor(AAccept);
}

// Layout and properties ----------------------------------------------------------

void TVornSheetControl::LayoutSheets()
{
    const QRect client = viewport()->rect();
    // A hidden strip takes no room. With a viewport 250 high and a strip of 20, the sheets get 230
    // and the strip starts at 230.
    const std::int32_t stripHeight = ShowTabset() ? FTabSet->height() : 0;
    if (ShowTabset())
        FTabSet->setGeometry(0, client.height() - stripHeight, client.width(), stripHeight);
    // Inactive sheets are sized as well, so a change of sheet needs no new layout.
    for (TVornGridSheet *sheet : FSheets)
        sheet->setGeometry(0, 0, client.width(), std::max(client.height() - stripHeight, 0));
}

void TVornSheetControl::resizeEvent(QResizeEvent *AEvent)
{
    TGxBaseCustomControl::resizeEvent(AEvent);
    LayoutSheets();
    FTabSet->Layout();
}

// The background shows only while no sheet covers it.
void TVornSheetControl::paintEvent(QPaintEvent *)
{
    if (FActiveSheet)
        return;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window());
}

bool TVornSheetControl::ShowTabset() const
{
    // isVisible() would also be false while the window is not yet shown, and the strip would then
    // count as switched off.
    return !FTabSet->isHidden();
}

void TVornSheetControl::SetShowTabset(bool AValue)
{
    // Comes first, because ApplySheetOptions and LayoutSheets both ask ShowTabset().
    FTabSet->setVisible(AValue);
    ForEachSheet([this](TVornGridSheet &ASheet) { ApplySheetOptions(ASheet); });
    LayoutSheets();
}

void TVornSheetControl::SetShowNewTab(bool AValue)
{
    if (AValue == FShowNewTab)
        return;
    FShowNewTab = AValue;
    // The extra tab is the last one and has no Sheet; testing for it prevents a second one and
    // keeps a real sheet's tab from being deleted.
    const bool hasExtra = FTabSet->TabCount() > 0 && !FTabSet->Tab(FTabSet->TabCount() - 1).Sheet;
    if (AValue && !hasExtra)
        FTabSet->AddNewSheetTab();
    else if (!AValue && hasExtra)
        FTabSet->DeleteTab(FTabSet->TabCount() - 1);
}

void TVornSheetControl::SetIsSheetProtected(bool AValue)
{
    // Kept so that AttachSheet can give it to sheets added later.
    FIsSheetProtected = AValue;
    ForEachSheet([AValue](TVornGridSheet &ASheet) { ASheet.SetIsProtected(AValue); });
}

void TVornSheetControl::SetVisualStyle(TGxGridVisualStyle AValue)
{
    FVisualStyle = AValue;
    // vsCustom leaves the border colour as it is set.
    if (AValue == vsExcel2007) {
        SetCtl3D(false);
        SetBorderColor(0xAF8C68);
    } else if (AValue != vsCustom) {
        SetBorderColor(0xFF000006); // clWindowFrame
    }
    ForEachSheet([AValue](TVornGridSheet &ASheet) { ASheet.SetVisualStyle(AValue); });
}

void TVornSheetControl::SetShowDefaultPopupMenu(bool AValue)
{
    FShowDefaultPopupMenu = AValue;
    // Switching off removes the menu only if it is the default one; a menu set through
    // SetPopupMenu stays.
    if (AValue)
        SetPopupMenu(FDefaultPopupMenu);
    else if (FPopupMenu == FDefaultPopupMenu)
        SetPopupMenu(nullptr);
}

void TVornSheetControl::SetPopupMenu(QMenu *AValue)
{
    FPopupMenu = AValue;
    ForEachSheet([AValue](TVornGridSheet &ASheet) {
        // Null gives each sheet its own default menu back, not an empty one.
        ASheet.SetPopupMenu(AValue ? AValue : &ASheet.DefaultPopupMenu());
    });
}

QMenu *TVornSheetControl::TabsetPopupMenu() const
{
    return FTabSet->PopupMenu();
}

void TVornSheetControl::SetTabsetPopupMenu(QMenu *AValue)
{
    FTabSet->SetPopupMenu(AValue);
}

std::int32_t TVornSheetControl::HorzScrollBarLength() const
{
    return FTabSet->ScrollBarWidth();
}

void TVornSheetControl::SetHorzScrollBarLength(std::int32_t AValue)
{
    FTabSet->SetScrollBarWidth(AValue);
}

void TVornSheetControl::SetTabColor(TGxTabColor AWhich, TColor AValue)
{
    FTabColors[AWhich] = AValue;
    FTabSet->viewport()->update();
}

// Pictures -----------------------------------------------------------------------

TGxGraphicList &TVornSheetControl::ImageList()
{
    // Made at first use; until then ImageCount() reports 0.
    if (!FImageList)
        FImageList = std::make_unique<TGxGraphicList>();
    return *FImageList;
}

std::int32_t TVornSheetControl::AddImage(const TGxGraphic *AImage)
{
    // Stores a copy, so the caller keeps its picture. Null still takes a slot: the index is valid,
    // but GetImage returns null for it.
    ImageList().push_back(AImage ? std::make_unique<TGxGraphic>(*AImage) : nullptr);
    return std::int32_t(FImageList->size()) - 1;
}

std::int32_t TVornSheetControl::LoadImage(const QString &AFileName)
{
    // AddImage copies the loaded picture, and the temporary is freed at the end of the statement.
    return AddImage(GxLoadGraphicFromFile(AFileName).get());
}

void TVornSheetControl::ReplaceImage(std::int32_t AIndex, const QString &AFileName)
{
    // Tested before loading, so a bad index raises without reading the file.
    if (!ImageIndexValid(AIndex))
        throw EPlainError(QStringLiteral("指定的图片序号超出了列表范围%1").arg(AIndex));
    ReplaceImage(AIndex, GxLoadGraphicFromFile(AFileName).get());
}

void TVornSheetControl::ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage)
{
    // This also proves that the list exists: without one ImageCount() is 0 and no index passes.
    if (!ImageIndexValid(AIndex))
        throw EPlainError(QStringLiteral("指定的图片序号超出了列表范围%1").arg(AIndex));
    (*FImageList)[std::size_t(AIndex)] = ANewImage ? std::make_unique<TGxGraphic>(*ANewImage) : nullptr;
}

bool TVornSheetControl::ImageIndexValid(std::int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < ImageCount();
}

std::int32_t TVornSheetControl::ImageCount() const
{
    return FImageList ? std::int32_t(FImageList->size()) : 0;
}

const TGxGraphic *TVornSheetControl::GetImage(std::int32_t AIndex) const
{
    // Null means either an invalid index or an empty slot.
    return ImageIndexValid(AIndex) ? (*FImageList)[std::size_t(AIndex)].get() : nullptr;
}

void TVornSheetControl::ClearImages()
{
    // Numbering starts at 0 again, so indexes that sheets still hold no longer name their
    // pictures.
    if (FImageList)
        FImageList->clear();
}
