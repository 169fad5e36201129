// The grid's side of in-place editing: opening and closing the active
// cell's editor, the pool of editor controls and the editor's events.

#include "GxCell.h"
#include "GxCellEditor.h"
#include "GxCellMaskEdit.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QInputMethodEvent>

// Must run before the other editing methods, which use FEditor without a null check. The built-in
// mask edit becomes the default until SetDefaultEditor names another.
void TGxCustomGrid::CreateEditors()
{
    FEditor = std::make_unique<TGxEditor>(*this);
    FMyDefaultEditor = std::make_unique<TGxCellMaskEdit>(viewport());
    FMyDefaultEditor->setGeometry(-1000, -1000, 0, 0);
    FMyDefaultEditor->hide();
    FDefaultEditor = FMyDefaultEditor.get();
    // Without this attribute Qt sends the widget no input method events, and composed text could
    // not start an edit.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void TGxCustomGrid::inputMethodEvent(QInputMethodEvent *AEvent)
{
    // An event with neither preedit nor commit text has nothing to type, so it must not open the
    // editor.
    if (!FActiveCell || (AEvent->preeditString().isEmpty() && AEvent->commitString().isEmpty())) {
        TGxBaseCustomControl::inputMethodEvent(AEvent);
        return;
    }
    if (!FEditing) {
        ShowEditor(true);
        // Selected so that the composed text replaces the old content instead of joining it.
        FEditor->SelectAll();
    }
    // The event that opened the editor is passed on to the control, otherwise the first composed
    // text would be lost. The control counts only if the editor holds the active cell.
    QWidget *control = FEditor->Cell() == FActiveCell ? FEditor->Control() : nullptr;
    // A compound control names the inner widget that really takes the input.
    if (control && control->focusProxy())
        control = control->focusProxy();
    if (control)
        QCoreApplication::sendEvent(control, AEvent);
}

void TGxCustomGrid::ShowEditor(bool ASetFocus)
{
    // Done before the early return, so asking for an editor that is already open still clears its
    // error.
    FEditor->ClearError();
    if (FEditing || !FActiveCell)
        return;
    ClearCopySource();
    FActiveCell->BeginEdit(ASetFocus);
    // Set only after BeginEdit returns: an EditChange arriving during it is not passed to
    // OnEditChange, and an exception leaves the grid out of editing.
    FEditing = true;
}

// Does nothing while the editor's updates are locked. FEditing is not cleared here, so a caller
// should test it rather than assume that the edit has closed.
void TGxCustomGrid::HideEditor(bool ASaveCell)
{
    if (!FEditing || !FActiveCell || FEditor->UpdateLocked())
        return;
    FEditor->ClearError();
    FActiveCell->EndEdit(ASaveCell, true);
    Selection().SetFlashSelect(false);
}

void TGxCustomGrid::SetEditing(bool AValue)
{
    if (AValue)
        ShowEditor(true);
    else
        HideEditor(true);
}

bool TGxCustomGrid::IsSavingCell(const TGxCell &ACell) const
{
    // The editor serves one cell at a time, so the other cells get false even while a save is
    // running.
    return FEditor->IsSavingCell() && FEditor->Cell() == &ACell;
}

void TGxCustomGrid::SetDefaultEditor(QWidget *AValue)
{
    // Null brings back the built-in mask edit, so FDefaultEditor is not left null.
    FDefaultEditor = AValue ? AValue : FMyDefaultEditor.get();
}

// Cells that ask for the same class share one control. The pool owns it, so callers must not
// delete the pointer they get.
QWidget *TGxCustomGrid::GetCellEditorOfClass(const TGxEditorClass &AClass)
{
    for (const std::unique_ptr<QWidget> &control : FCellEditors) {
        if (AClass.IsClassOf(*control))
            return control.get();
    }
    std::unique_ptr<QWidget> control = AClass.Create(viewport());
    control->hide();
    FCellEditors.push_back(std::move(control));
    return FCellEditors.back().get();
}

void TGxCustomGrid::RelocateEditor()
{
    if (FEditor->Cell())
        FEditor->Relocate(!FEditing);
}

void TGxCustomGrid::SmartFocus()
{
    setFocus();
}

QWidget *TGxCustomGrid::DoGetCellEditor(const QPoint &ACoord)
{
    QWidget *control = nullptr;
    if (OnGetCellEditor)
        OnGetCellEditor(this, ACoord, control);
    return control;
}

bool TGxCustomGrid::DoCompleteEdit(const QPoint &ACoord, const QString &AText)
{
    bool allow = true;
    if (OnCompleteEditW)
        OnCompleteEditW(this, ACoord, AText, allow);
    else if (OnCompleteEdit)
        OnCompleteEdit(this, ACoord, AText, allow);
    return allow;
}

bool TGxCustomGrid::DoCanEditAcceptKey(QChar &AKey)
{
    bool accept = true;
    if (OnCanEditAcceptKey)
        OnCanEditAcceptKey(AKey, accept);
    return accept;
}

void TGxCustomGrid::DoCellButtonClick(std::int32_t ACol, std::int32_t ARow)
{
    if (OnCellButtonClick)
        OnCellButtonClick(this, ACol, ARow);
}

bool TGxCustomGrid::DoCellOpenHref(TGxCell &ACell)
{
    bool handled = false;
    if (OnCellOpenHref)
        OnCellOpenHref(this, &ACell, handled);
    return handled;
}

void TGxCustomGrid::DoShowEditor()
{
    // The reference boxes are up before the handler runs; DoHideEditor likewise removes them
    // before its event.
    ShowFormulaRefBoxes();
    if (OnShowEditor)
        OnShowEditor(this);
}

void TGxCustomGrid::DoHideEditor()
{
    HideFormulaRefBoxes();
    if (OnHideEditor)
        OnHideEditor(this);
}

void TGxCustomGrid::EditKeyDown(int &AKey, plat::TShiftState AShift)
{
    if (OnEditKeyDown)
        OnEditKeyDown(this, AKey, AShift);
}

void TGxCustomGrid::EditKeyPress(QChar &AKey)
{
    // Typing into a cell ends the marquee; the copy itself stays.
    StopCopyMarquee();
    if (OnEditKeyPress)
        OnEditKeyPress(this, AKey);
}

void TGxCustomGrid::EditKeyUp(int &AKey, plat::TShiftState AShift)
{
    FEditor->MarkWantCellRef();
    if (OnEditKeyUp)
        OnEditKeyUp(this, AKey, AShift);
    // Comes last so that it sees whatever the OnEditKeyUp handler left in the editor.
    EditorFormulaChanged();
}

void TGxCustomGrid::EditChange()
{
    if (FEditing && OnEditChange)
        OnEditChange(this);
}

void TGxCustomGrid::EditKillFocus(QWidget *AFocused)
{
    // Focus moving between the grid, its viewport and its editor has not left the grid, so no
    // event is raised.
    if (AFocused == this || AFocused == viewport() || AFocused == FEditor.get())
        return;
    if (OnEditKillFocus)
        OnEditKillFocus(this, AFocused);
}

void TGxCustomGrid::UpdateEditorFormulaRef(const QRect &APickedRange)
{
    if (!FEditing || !FEditor->IsWantCellRef())
        return;
    QRect range = APickedRange;
    // A pick that covers exactly one merged cell is written as its top left cell, not as an area.
    if (GetCellBounds(GetCells(range.left(), range.top())) == range)
        range.setBottomRight(range.topLeft());
    // Turns grid coordinates into client ones counted from 1: with 2 fixed columns, grid column 2
    // becomes 1.
    FEditor->SetFormulaCellRef(range.left() - FFixedColCount + 1, range.top() - FFixedRowCount + 1,
                               range.right() - FFixedColCount + 1, range.bottom() - FFixedRowCount + 1, QString());
}
