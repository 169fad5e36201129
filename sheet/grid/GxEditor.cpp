/*
 * Drives one in-place edit from binding to hiding. SetEditCell binds a cell and control,
 * ShowEditor places and fills them, and HideEditor runs CompleteEdit and then FinishHide, which
 * unbinds through SetEditCell again. FUpdateLock stops that inner call from starting a second
 * hide, and FHasError tells HideEditor whether the edit must stay open. Text and selection calls
 * go through an adapter made for the bound control. FIsWantCellRef and FCellRefCharPos remember
 * where the last picked reference ended, so that the next pick can replace it.
 */
#include "GxEditor.h"

#include "GxCell.h"
#include "GxCellEditor.h"
#include "GxCustomGrid.h"
#include "GxExceptionReporter.h"
#include "GxImeComposition.h"
#include "GxRefName.h"
#include "GxTextEditAdapter.h"
#include "Screen.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>

namespace {

// The characters after which a formula wants a reference.
bool IsGxRefStartChar(QChar AChar)
{
    // The colon and the exclamation mark are not in the set, so "A1:B2" or a reference with a
    // sheet name counts as one operand and is replaced whole.
    return AChar.unicode() <= 255 && QStringView(u"&()*+,-/=^").contains(AChar);
}

// Gives null for a control that does not implement the interface and for a null control, so each
// caller tests the result before using it.
IGxCellEditor *GxCellEditorOf(QWidget *AControl)
{
    return dynamic_cast<IGxCellEditor *>(AControl);
}

} // namespace

TGxEditor::TGxEditor(TGxCustomGrid &AGrid) : QWidget(AGrid.viewport()), FGrid(AGrid)
{
    // As a child of the viewport the host can take rectangles in the grid's pixel coordinates
    // directly as its geometry.
    setGeometry(-100, -100, 0, 0);
    hide();
}

void TGxEditor::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    // FControl still points to the old control after an unbind, when that control is a child of
    // the viewport again. The parent test keeps a resize of the host from moving it.
    if (FControl && FControl->parentWidget() == this)
        FControl->setGeometry(rect());
}

void TGxEditor::keyPressEvent(QKeyEvent *AEvent)
{
    // A new event is sent because the received one belongs to Qt's own delivery. The original is
    // not ignored here, so Qt does not pass it on to the parent as well.
    QKeyEvent forwarded(QEvent::KeyPress, AEvent->key(), AEvent->modifiers(), AEvent->text());
    QCoreApplication::sendEvent(&FGrid, &forwarded);
}

void TGxEditor::keyReleaseEvent(QKeyEvent *AEvent)
{
    QKeyEvent forwarded(QEvent::KeyRelease, AEvent->key(), AEvent->modifiers(), AEvent->text());
    QCoreApplication::sendEvent(&FGrid, &forwarded);
}

std::optional<TGxTextEditAdapter> TGxEditor::Edit() const
{
    // The adapter is made anew on each call, so it always matches the control that is bound at
    // that moment.
    return TGxTextEditAdapter::For(FControl);
}

void TGxEditor::ParkOffScreen(QWidget &AWidget, const QSize &AHostSize)
{
    // The offset is the host's size plus 10 pixels: for a host of 80 by 20 the widget moves to
    // (-90, -30), which leaves a widget of that size wholly outside the parent.
    AWidget.move(-AHostSize.width() - 10, -AHostSize.height() - 10);
}

void TGxEditor::SetEditCell(TGxCell *ACell, QWidget *AControl)
{
    if (ACell == FCell && AControl == FControl)
        return;
    // Must run while the old cell and control are still bound, since it saves from them. It
    // returns at once when no cell is bound or when FinishHide is the caller.
    HideEditor(true, true);
    if (FControl) {
        if (IGxCellEditor *editor = GxCellEditorOf(FControl))
            editor->BindCell(nullptr);
        ParkOffScreen(*FControl, size());
        FControl->setParent(FGrid.viewport());
        FControl->hide();
    }
    FCell = ACell;
    // With a null cell the method ends here, so the host keeps its font and palette and FControl
    // keeps the parked control.
    if (!ACell)
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::Base, plat::ToQColor(ACell->GetColor()));
    setPalette(colors);
    // The host holds the cell's font at its unzoomed size. ShowEditor scales a copy for the
    // control, so showing the editor repeatedly does not compound the zoom.
    setFont(ACell->RealFont());
    FControl = AControl;
    if (!FControl)
        return;
    if (IGxCellEditor *editor = GxCellEditorOf(FControl))
        editor->BindCell(ACell);
    FControl->setParent(this);
    FControl->setGeometry(rect());
}

void TGxEditor::ShowEditor(bool)
{
    if (!FCell || !FControl)
        return;
    FIsWantCellRef = false;
    FGrid.FlushClipboard();
    FControl->setParent(this);
    const QPoint coord = FCell->Coord();
    // Scrolls only when the cell lies hidden between the locked columns and the first scrolled
    // one: with 2 locked columns and LeftCol 10, column 5 makes LeftCol 5, while column 1 is in
    // view anyway. The rows below work the same way.
    if (coord.x() >= FGrid.ViewLockCol() && coord.x() < FGrid.LeftCol())
        FGrid.SetLeftCol(coord.x());
    if (coord.y() >= FGrid.ViewLockRow() && coord.y() < FGrid.TopRow())
        FGrid.SetTopRow(coord.y());
    // Passing true places the host without showing it, so the control is loaded before it appears.
    Relocate(true);
    QFont font = this->font();
    // A 10 point font at 150 percent zoom becomes 15 points.
    font.setPointSizeF(font.pointSizeF() * FGrid.ViewZoom() / 100.0);
    FControl->setFont(font);
    FControl->setPalette(palette());
    LoadCell();
    show();
    FControl->setGeometry(rect());
    FControl->show();
    FGrid.DoShowEditor();
    FControl->setFocus();
    FGrid.SetEditingFlag(true);
    FGrid.SetGridState(gsEditing);
}

void TGxEditor::HideEditor(bool ASaveCell, bool AFocusGrid)
{
    // The lock makes calls that arrive during a hide, for example from a grid handler, do nothing.
    if (FUpdateLock || !FCell)
        return;
    FUpdateLock = true;
    FHasError = false;
    if (isVisible() || FGrid.Editing()) {
        CompleteEdit(ASaveCell);
        if (FHasError) {
            if (FControl)
                FControl->setFocus();
        } else {
            FinishHide(AFocusGrid);
        }
    }
    FUpdateLock = false;
}

void TGxEditor::CompleteEdit(bool ASaveCell)
{
    try {
        // The grid is asked before anything is written, so a refusal leaves the cell as it was.
        // Without ASaveCell both the question and the save are skipped and the typed text is
        // dropped.
        if (ASaveCell && !FGrid.DoCompleteEdit(FCell->Coord(), EditorText())) {
            FHasError = true;
            FGrid.SetEditingFlag(true);
            return;
        }
        if (ASaveCell)
            SaveCell(FCell, FControl);
        FGrid.SetEditingFlag(false);
        FGrid.SetGridState(gsNormal);
        FGrid.Selection().SetFlashSelect(false);
    } catch (const std::exception &AError) {
        // An exception from the save ends here: the grid is put back into editing and the error is
        // reported, and HideEditor then returns the focus to the control.
        FHasError = true;
        FGrid.SetEditingFlag(true);
        ReportGxException(AError);
    }
}

void TGxEditor::FinishHide(bool AFocusGrid)
{
    try {
        if (IGxCellEditor *editor = GxCellEditorOf(FControl))
            editor->CancelMode();
        // Read before the host is parked, because the grid must repaint the place where the editor
        // stood.
        const QRect shown = geometry();
        ParkOffScreen(*this, size());
        FGrid.InvalidateRect(shown);
        // A control with a focus proxy leaves keyboard input to the proxy, so the composition is
        // cancelled there.
        if (FControl)
            GxCancelComposition(FControl->focusProxy() ? *FControl->focusProxy() : *FControl);
        // Both callers hold FUpdateLock, so the HideEditor call inside SetEditCell returns at once
        // instead of recursing.
        SetEditCell(nullptr, nullptr);
        FGrid.DoHideEditor();
        if (AFocusGrid)
            FGrid.SmartFocus();
    } catch (const std::exception &AError) {
        FHasError = true;
        ReportGxException(AError);
    }
}

void TGxEditor::Relocate(bool ANotShow)
{
    if (FControl) {
        if (IGxCellEditor *editor = GxCellEditorOf(FControl))
            editor->CancelMode();
    }
    if (!FCell)
        return;
    const QPoint coord = FCell->Coord();
    // A cell past the right or bottom edge has no room either.
    const bool colVisible = coord.x() < FGrid.ViewLockCol() ||
                            (coord.x() >= FGrid.LeftCol() && coord.x() <= FGrid.CalcRightCol(false, false));
    const bool rowVisible = coord.y() < FGrid.ViewLockRow() ||
                            (coord.y() >= FGrid.TopRow() && coord.y() <= FGrid.CalcBottomRow(false, false));
    // The host keeps its cell and control here, so a later call can place it again once the cell
    // is back in view.
    if (!colVisible || !rowVisible) {
        setGeometry(0, 0, 0, 0);
        FGrid.SmartFocus();
        return;
    }
    // Leaves one pixel free at the left and top: a cell area at (100, 40) of 80 by 20 gives an
    // editor at (101, 41) of 79 by 19. The cell may then adjust the rectangle further.
    QRect bounds = FGrid.CalcRangeRect(FGrid.GetCellBounds(*FCell)).adjusted(1, 1, 0, 0);
    FCell->AdjustEditorRect(bounds);
    setGeometry(bounds);
    if (FControl && FControl->parentWidget() == this)
        FControl->setGeometry(rect());
    if (!ANotShow) {
        show();
        FocusEditor();
    }
}

void TGxEditor::FocusEditor()
{
    if (FCell && isVisible() && FControl && FControl->focusPolicy() != Qt::NoFocus)
        FControl->setFocus();
}

void TGxEditor::SelectAll()
{
    if (FCell && FGrid.Editing() && isVisible()) {
        // The start comes first: SetSelStart collapses the selection, and SetSelLength counts from
        // the start it finds.
        SetSelStart(0);
        SetSelLength(std::int32_t(EditorText().size()));
    }
}

void TGxEditor::SaveBoundCell()
{
    SaveCell(FCell, FControl);
}

void TGxEditor::CellDestroyed(const TGxCell &ACell)
{
    if (&ACell != FCell)
        return;
    // Locked first, so that nothing below can begin a normal hide, which could save into the cell.
    FUpdateLock = true;
    FGrid.SetEditingFlag(false);
    FGrid.SetGridState(gsNormal);
    FinishHide(false);
    // Covers the case where FinishHide caught an exception before it reached its unbinding step;
    // the pointer must not outlive the cell.
    FCell = nullptr;
    FUpdateLock = false;
}

QString TGxEditor::EditorText() const
{
    if (const auto edit = Edit())
        return edit->Text();
    // A combo box without an adapter can still be read here, but SetEditorText and the selection
    // setters do nothing for it.
    if (const auto *combo = qobject_cast<const QComboBox *>(FControl.data()))
        return combo->currentText();
    return {};
}

void TGxEditor::SetEditorText(const QString &AValue)
{
    if (auto edit = Edit()) {
        edit->SetText(AValue);
        edit->SetModified(true);
    }
}

std::int32_t TGxEditor::SelStart() const
{
    const auto edit = Edit();
    return edit ? edit->SelStart() : 0;
}

void TGxEditor::SetSelStart(std::int32_t AValue)
{
    if (auto edit = Edit())
        edit->SetSel(AValue, AValue);
}

std::int32_t TGxEditor::SelLength() const
{
    const auto edit = Edit();
    return edit ? edit->SelLength() : 0;
}

void TGxEditor::SetSelLength(std::int32_t AValue)
{
    if (auto edit = Edit()) {
        const std::int32_t start = edit->SelStart();
        // The second argument is an end position: start 3 and length 4 select from 3 to 7.
        edit->SetSel(start, start + AValue);
    }
}

bool TGxEditor::Modified() const
{
    const auto edit = Edit();
    return edit && edit->Modified();
}

void TGxEditor::SetModified(bool AValue)
{
    if (auto edit = Edit())
        edit->SetModified(AValue);
}

QString TGxEditor::TrimmedEditText() const
{
    return EditorText().trimmed();
}

bool TGxEditor::IsFormulaText() const
{
    return Edit() && TrimmedEditText().startsWith(u'=');
}

void TGxEditor::MarkWantCellRef()
{
    const QString text = TrimmedEditText();
    // For "=A1+" the last character is "+", so picking is switched on at the caret. Any other text
    // leaves the state unchanged.
    if (text.startsWith(u'=') && IsGxRefStartChar(text.back())) {
        FIsWantCellRef = true;
        FCellRefCharPos = SelStart();
    }
}

bool TGxEditor::IsWantCellRef()
{
    if (!Edit())
        return false;
    const QString text = TrimmedEditText();
    if (FIsWantCellRef) {
        const std::int32_t caret = SelStart();
        // An unmoved caret or a selection keeps the mode on. In "=A1+B2" a caret moved to 4
        // follows "+" and becomes the new position, while a caret at 5 follows "B" and ends the
        // mode.
        if (caret != FCellRefCharPos && SelLength() == 0) {
            if (caret < 1 || caret > text.size())
                FIsWantCellRef = false;
            else if (IsGxRefStartChar(text[caret - 1]))
                FCellRefCharPos = caret;
            else
                FIsWantCellRef = false;
        }
        return FIsWantCellRef;
    }
    return text.startsWith(u'=') && (text == u"=" || SelLength() > 0 || IsGxRefStartChar(text.back()));
}

namespace {

// Where the operand ending at AEnd (exclusive) starts: just after the last
// reference-start character before it, never before the first character.
std::int32_t GxOperandStart(const QString &AText, std::int32_t AEnd)
{
    // For "=A1+B2" and AEnd 6 the scan stops at the "+" at index 3 and returns 4. For "=A1" it
    // returns 1, which keeps the equals sign.
    for (std::int32_t i = AEnd - 1; i >= 0; --i) {
        if (IsGxRefStartChar(AText[i]))
            return std::max(i + 1, 1);
    }
    return 1;
}

QString GxRefText(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2)
{
    const QString first = ColNumberToName(ACol1) + QString::number(ARow1);
    if (ACol1 == ACol2 && ARow1 == ARow2)
        return first;
    return first + u':' + ColNumberToName(ACol2) + QString::number(ARow2);
}

} // namespace

void TGxEditor::SetFormulaCellRef(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2,
                                  const QString &ASheetName)
{
    auto edit = Edit();
    if (!edit)
        return;
    const QString text = edit->Text();
    const std::int32_t caret = edit->SelStart();
    const bool nothingSelected = edit->SelLength() == 0;
    // With the caret at the very end, a trailing operand is cut off first: "=A1+B2" becomes "=A1+"
    // and the new reference follows it. This happens whether or not picking is on.
    if (nothingSelected && caret == text.size() && !text.isEmpty() && !IsGxRefStartChar(text.back())) {
        edit->SetText(text.left(GxOperandStart(text, std::int32_t(text.size()))));
        const std::int32_t end = std::int32_t(edit->Text().size());
        edit->SetSel(end, end);
    } else if (FIsWantCellRef && caret == FCellRefCharPos && nothingSelected) {
        // Inside the text the previous reference is selected instead: in "=A1+B2*C3" with the
        // caret at 6, positions 4 to 6 are replaced. Right after an operator the selection is
        // empty and the reference is inserted.
        edit->SetSel(GxOperandStart(text, FCellRefCharPos), FCellRefCharPos);
    }
    QString reference = GxRefText(ACol1, ARow1, ACol2, ARow2);
    if (!ASheetName.isEmpty())
        reference = ASheetName + u'!' + reference;
    edit->ReplaceSelection(reference);
    edit->SetModified(true);
    FIsWantCellRef = true;
    // Records where this reference ends, so that a pick which grows from one cell to a range
    // overwrites it instead of adding another.
    FCellRefCharPos = edit->SelStart();
    // Comes after the replacement because the grid reads the text back from the editor to compile
    // it.
    FGrid.EditorFormulaChanged();
}

void TGxEditor::LoadCell()
{
    if (!FCell || !FControl)
        return;
    if (IGxCellEditor *editor = GxCellEditorOf(FControl))
        editor->LoadCell(FCell);
    // The handler runs after the control's own load, so it sees the filled control and can
    // override it. For a control without the interface it is the only loader.
    if (FGrid.OnEditorLoadCell)
        FGrid.OnEditorLoadCell(&FGrid, FCell->Coord(), FControl);
}

void TGxEditor::SaveCell(TGxCell *ACell, QWidget *AControl)
{
    if (!ACell || !AControl)
        return;
    FIsSavingCell = true;
    try {
        if (IGxCellEditor *editor = GxCellEditorOf(AControl))
            editor->SaveCell(ACell);
        if (FGrid.OnEditorSaveCell)
            FGrid.OnEditorSaveCell(&FGrid, ACell->Coord(), AControl);
    } catch (...) {
        // The flag must also drop when a save throws. The exception goes on to the caller, and
        // CompleteEdit turns it into an edit that stays open.
        FIsSavingCell = false;
        throw;
    }
    FIsSavingCell = false;
}
