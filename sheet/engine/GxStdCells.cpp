/*
 * Gives editable cells their editing, mouse and drawing behaviour on top of the one editor that
 * the grid owns. A typed character or a double click asks the grid to show that editor, BeginEdit
 * hands it the cell, and EndEdit hides it again with or without saving. The combo layer adds a
 * button at the right edge, and painting and hit tests take its rectangle from the same
 * CalcButtonRect. The button layer follows a held press through FTracking and FPressed: MouseDown
 * starts it, and StopTracking ends it and gives the mouse capture back.
 */
#include "GxStdCells.h"

#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// Class() returns references to these two objects, so they need static storage.
const TGxCellClassOf<TGxTextBoxCell> GxTextBoxCellClass(QStringLiteral("TGxTextBoxCell"));
const TGxCellClassOf<TGxDefaultCell> GxDefaultCellClass(QStringLiteral("TGxDefaultCell"));

// Characters 3, 9, 13, 22, 24 and 27: copy, tab, enter, paste, cut, escape.
bool GxIsCommandChar(char16_t ACode)
{
    return ACode == 3 || ACode == 9 || ACode == 13 || ACode == 22 || ACode == 24 || ACode == 27;
}

} // namespace

bool GxIsPrinting(const TGxCell &ACell)
{
    return ACell.Grid().State() == gsPrinting;
}

bool GxIsGridLoading(const TGxCell &ACell)
{
    return ACell.Grid().IsLoading() || ACell.Grid().State() == gsLoading;
}

std::int32_t GxCellPixels(const TGxCell &ACell, std::int32_t APixels)
{
    return GxIsPrinting(ACell) ? ACell.ScreenToReport(APixels) : ACell.Grid().RawToView(APixels);
}

bool GxEditBoxAllowed(const TGxCell &ACell)
{
    return !ACell.GetRealStyle(uaProtection).DisableEditBox();
}

void GxSetEditBoxAllowed(TGxCell &ACell, bool AValue)
{
    // The style holds the flag inverted, so allowing the edit box writes false. The write goes to
    // the cell's own style, while GxEditBoxAllowed reads the real one.
    ACell.GetStyle().SetDisableEditBox(!AValue);
}

void TGxBaseEditCell::BeginEdit(bool ASetFocus)
{
    if (!CanEdit() || GetRealStyle(uaProtection).DisableEditBox())
        return;
    TGxEditor &editor = Grid().Editor();
    // The editor gets its cell and control before it is shown, and the base class is told last,
    // when the editor is already up.
    editor.SetEditCell(this, GetEditorControl());
    editor.ShowEditor(ASetFocus);
    TGxCell::BeginEdit(ASetFocus);
}

void TGxBaseEditCell::EndEdit(bool ASaveCell, bool AFocusGrid)
{
    TGxEditor &editor = Grid().Editor();
    // While the editor is locked the call is dropped whole: the editor is not hidden and the base
    // class is not told.
    if (editor.UpdateLocked())
        return;
    // ASaveCell is only a request. A cell that may not be modified closes its editor without
    // saving.
    editor.HideEditor(ASaveCell && CanModify(), AFocusGrid);
    TGxCell::EndEdit(ASaveCell, AFocusGrid);
}

void TGxBaseEditCell::RelocateEditor()
{
    if (IsEditing())
        Grid().Editor().Relocate(false);
}

void TGxBaseEditCell::Enter()
{
    const TGxCustomGrid &grid = Grid();
    // The editor does not open by itself in design mode or while the grid loads, even with the
    // option set.
    if (!grid.IsDesignMode() && grid.Options().Contains(goAlwaysShowEditor) && IsCurrent() && !grid.IsLoading())
        BeginEdit(true);
}

void GxExitEdit(TGxCell &ACell)
{
    TGxCustomGrid &grid = ACell.Grid();
    // While the editor wants a cell reference, moving to another cell is part of typing the
    // formula, so the edit has to survive the exit.
    if (grid.Editing() && !grid.Editor().IsWantCellRef())
        ACell.EndEdit(true, true);
}

void GxEditKeyDown(TGxCell &ACell, int AKey)
{
    if (AKey == Qt::Key_Escape)
        ACell.EndEdit(false, true);
    else if (AKey == Qt::Key_Delete)
        ACell.Clear(true, false);
}

QWidget *GxEditWidget(QWidget *AControl)
{
    // A composite control passes its focus to an inner edit. Events sent to the outer control
    // would miss that edit, so the proxy is preferred when there is one.
    return AControl && AControl->focusProxy() ? AControl->focusProxy() : AControl;
}

void GxEditAtPoint(TGxCell &ACell, int X, int Y)
{
    TGxCustomGrid &grid = ACell.Grid();
    grid.ShowEditor(true);
    QWidget *edit = GxEditWidget(grid.Editor().Control());
    // ShowEditor may have been refused, for instance by BeginEdit on a protected cell, so the
    // click is replayed only if this cell is really being edited.
    if (!edit || !ACell.IsEditing())
        return;
    // The point arrives in viewport coordinates and the edit expects its own. mapFrom needs the
    // viewport to be an ancestor of the edit.
    const QPointF point = edit->mapFrom(grid.viewport(), QPoint(X, Y));
    const QPointF global = edit->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    // The release follows at once, so the edit does not believe the button is still held and start
    // a drag selection. No button is down after it, hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &release);
}

void GxTypeIntoEditor(TGxCell &ACell, QChar AKey, bool ASelectAllWhileEditing)
{
    TGxCustomGrid &grid = ACell.Grid();
    if (!grid.Editing() || ASelectAllWhileEditing) {
        grid.ShowEditor(true);
        grid.Editor().SelectAll();
    }
    // The character is sent only if the editor now belongs to this cell. Otherwise it could land
    // in the text of another cell.
    if (QWidget *edit = GxEditWidget(grid.Editor().Cell() == &ACell ? grid.Editor().Control() : nullptr)) {
        // The key code is 0 because only the character is known here. The edit takes its input
        // from the event's text.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(AKey));
        QCoreApplication::sendEvent(edit, &typed);
    }
}

bool TGxBaseEditCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // The base class handles the press first, so IsCurrent() below sees the state that it leaves
    // behind.
    const bool handled = TGxCell::MouseDown(AButton, AShift, X, Y);
    if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && IsCurrent())
        GxEditAtPoint(*this, X, Y);
    return handled;
}

void TGxBaseEditCell::KeyPress(QChar &AKey)
{
    const char16_t code = AKey.unicode();
    // The CanEdit test covers codes 32 to 63733 only. A control code such as backspace (8) goes on
    // to GxTypeIntoEditor even in a read-only cell, where BeginEdit refuses to open the editor.
    if (IsCurrent() && !GxIsCommandChar(code) && !(code >= 32 && code <= 63733 && !CanEdit()))
        GxTypeIntoEditor(*this, AKey, false);
}

bool TGxBaseComboCell::AcceptFirstMouseMsg() const
{
    return Grid().OptionsEx().Contains(goxAlwaysShowButton);
}

bool TGxBaseComboCell::PressOnButton(Qt::MouseButton AButton, int X, int Y)
{
    if (AButton != Qt::LeftButton || IsButtonDisabled() || !GetButtonRect().contains(X, Y))
        return false;
    if (Grid().OptionsEx().Contains(goxAlwaysShowButton))
        Grid().ChangeCurrent(Coord(), false, true);
    return true;
}

bool TGxBaseComboCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // Done before the base class handles the press, because with goxAlwaysShowButton it makes this
    // cell current.
    const bool onButton = PressOnButton(AButton, X, Y);
    return TGxBaseEditCell::MouseDown(AButton, AShift, X, Y) || onButton;
}

bool TGxBaseComboCell::ShowsButton() const
{
    return IsCurrent() || Grid().OptionsEx().Contains(goxAlwaysShowButton);
}

int TGxBaseComboCell::GetButtonWidth() const
{
    return Grid().RawToView(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

int TGxBaseComboCell::GetButtonHeight() const
{
    return GetButtonWidth();
}

QRect TGxBaseComboCell::CalcButtonRect(const QRect &ACellRect) const
{
    const int inset = Grid().RawToView(1);
    QRect button = ACellRect.adjusted(inset, inset, -inset, -inset);
    // QRect::right() is the last column inside the rectangle, hence the + 1. With right at 98 and
    // a width of 16, left becomes 83 and the button covers 83 to 98.
    button.setLeft(button.right() + 1 - GetButtonWidth());
    return button;
}

void TGxBaseComboCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    if (!ShowsButton()) {
        TGxCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    const QRect button = CalcButtonRect(ARect);
    DrawButton(ACanvas, button);
    QRect text = ARect;
    text.setRight(button.left() - 1);
    // In a cell too narrow for both, the button wins and the content is left out.
    if (text.isEmpty())
        return;
    ACanvas.Font = RealFont();
    TGxCell::DrawContent(ACanvas, text, ACoord);
}

void TGxBaseComboCell::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    // Printing uses the full rectangle and draws no button, even when goxAlwaysShowButton shows it
    // on screen.
    ACanvas.Font = RealFont();
    TGxCell::DrawContent(ACanvas, ARect, Coord());
}

void TGxBaseComboCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    QStyleOptionComboBox option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_ComboBoxArrow;
    QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &option, &ACanvas.Painter());
}

void TGxBaseBtnCell::AdjustEditorRect(QRect &ARect)
{
    // Keeps the open editor from covering the button, which must stay visible and clickable.
    ARect.setRight(GetButtonRect().left() - 1);
}

bool TGxBaseBtnCell::PtInButton(int X, int Y) const
{
    return GetButtonRect().contains(X, Y);
}

bool TGxBaseBtnCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    const bool onButton = PressOnButton(AButton, X, Y);
    if (AButton == Qt::LeftButton && !Grid().IsDesignMode() && PtInButton(X, Y)) {
        SetMouseCapture(true);
        FTracking = true;
        TrackButton(X, Y);
        Grid().Selection().SetSelecting(false);
        return onButton;
    }
    // Skips TGxBaseComboCell::MouseDown on purpose: it would run PressOnButton a second time for
    // the same press.
    return TGxBaseEditCell::MouseDown(AButton, AShift, X, Y) || onButton;
}

void TGxBaseBtnCell::MouseMove(plat::TShiftState AShift, int X, int Y)
{
    if (IsCurrent() && FTracking)
        TrackButton(X, Y);
    TGxBaseComboCell::MouseMove(AShift, X, Y);
}

void TGxBaseBtnCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    StopTracking();
    TGxBaseComboCell::MouseUp(AButton, AShift, X, Y);
}

void TGxBaseBtnCell::CancelMode()
{
    TGxBaseComboCell::CancelMode();
    StopTracking();
}

void TGxBaseBtnCell::TrackButton(int X, int Y)
{
    const bool pressed = PtInButton(X, Y);
    // Repaints only when the pointer crosses the button's edge, not on each mouse move.
    if (pressed == FPressed)
        return;
    FPressed = pressed;
    Invalidate();
}

void TGxBaseBtnCell::StopTracking()
{
    if (!FTracking)
        return;
    // The point (-1, -1) stands for a place off the button, so a button drawn as pressed is
    // released and repainted.
    TrackButton(-1, -1);
    // Cleared before the capture is released, so that a nested StopTracking call returns at once.
    FTracking = false;
    SetMouseCapture(false);
}

const TGxCellClass &TGxTextBoxCell::Class()
{
    return GxTextBoxCellClass;
}

bool TGxTextBoxCell::GetCursor(int, int, TCursor &ACursor) const
{
    ACursor = crGxWhiteCross;
    return true;
}

void TGxTextBoxCell::EditorTextTyped(QChar &)
{
    TGxCustomGrid &grid = Grid();
    if (!grid.IsSupportAutoComplete() || GetRow() < 1)
        return;
    QPoint above(GetCol(), GetRow() - 1);
    grid.ReCalcCoord(above);
    TGxCell *upper = nullptr;
    if (!grid.SeekCell(above.x(), above.y(), upper) || upper->ValueType() != zvtString)
        return;
    TGxEditor &editor = grid.Editor();
    const QString typed = editor.EditorText();
    // Text that starts with a digit is probably a number, and a completion would get in its way.
    if (!typed.isEmpty() && typed[0] >= u'0' && typed[0] <= u'9')
        return;
    const QString proposal = upper->GetAsString();
    // The comparison is case-sensitive. An identical text has nothing left to complete.
    if (!proposal.startsWith(typed) || proposal == typed)
        return;
    editor.SetEditorText(proposal);
    // Selects just the added part, so the next key replaces it. With "ab" typed under "abcd" the
    // editor shows "abcd" with start 2 and length 2, which selects "cd".
    editor.SetSelStart(std::int32_t(typed.size()));
    editor.SetSelLength(std::int32_t(proposal.size() - typed.size()));
}

const TGxCellClass &TGxDefaultCell::Class()
{
    return GxDefaultCellClass;
}
