// The grid's focus, keyboard and mouse handling.

#include "GxCustomGrid.h"

#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxEditor.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QInputMethod>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <optional>

// Focus arriving before any cell is active activates the current one, so the key handlers have a
// cell to ask. Selection and copy marquee are then both told of the focus.
void TGxCustomGrid::FocusEntered()
{
    if (!FActiveCell)
        ActivateCell(CurColRow());
    FSelection.SetActive(true);
    SetCopyMarqueeFocus(true);
}

void TGxCustomGrid::FocusLeft()
{
    FSelection.SetActive(false);
    SetCopyMarqueeFocus(false);
}

bool TGxCustomGrid::IsActiveControl() const
{
    // Inside another window the answer is the widget that window remembers as focused, so it holds
    // while the window is inactive, and a focused child of the grid does not count. When the grid
    // is its own window, the application's focus decides and children do count.
    if (const QWidget *form = window(); form != this)
        return form->focusWidget() == this;
    const QWidget *focused = QApplication::focusWidget();
    return focused == this || isAncestorOf(focused);
}

void TGxCustomGrid::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget *now = QApplication::focusWidget();
    // Focus going to the editor, its control or a child of the editor counts as staying in the
    // grid: OnKillFocus is not raised and the input method is not reset, so text being composed is
    // not dropped on the way into the editor.
    const bool toEditor = now && (now == FEditor.get() || now == FEditor->Control() || FEditor->isAncestorOf(now));
    if (OnKillFocus && !toEditor)
        OnKillFocus(this, now);
    if (!toEditor)
        QGuiApplication::inputMethod()->reset();
    TGxBaseCustomControl::focusOutEvent(AEvent);
}

void TGxCustomGrid::SetImeMode(TImeMode AValue)
{
    // inputMethodQuery reads this field too, so the mode and the widget attribute must change
    // together.
    FImeMode = AValue;
    setAttribute(Qt::WA_InputMethodEnabled, AValue != imClose);
}

QVariant TGxCustomGrid::inputMethodQuery(Qt::InputMethodQuery AQuery) const
{
    switch (AQuery) {
    case Qt::ImEnabled: return FImeMode != imClose && FActiveCell && FActiveCell->CanEdit();
    case Qt::ImCursorRectangle: {
        // The rectangle is worked out in viewport pixels and mapped to the grid, whose coordinates
        // Qt expects here. It is a one-pixel caret just inside the cell: a cell at (100, 40) with
        // height 20 gives (101, 41), 1 by 19, before mapping.
        const QRect cell = CalcRangeRect(FActiveCell ? GetCellBounds(*FActiveCell) : QRect(CurColRow(), QSize(1, 1)));
        return QRect(viewport()->mapTo(this, cell.topLeft() + QPoint(1, 1)), QSize(1, cell.height() - 1));
    }
    default: return TGxBaseCustomControl::inputMethodQuery(AQuery);
    }
}

bool TGxCustomGrid::event(QEvent *AEvent)
{
    // Tab and Backtab are taken before the base class, where QWidget would use them to move the
    // focus to another widget and keyPressEvent would not see them.
    if (AEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return TGxBaseCustomControl::event(AEvent);
}

// The active cell sees the key first; one it sets to 0 goes no further.
void TGxCustomGrid::keyPressEvent(QKeyEvent *AEvent)
{
    const plat::TShiftStateEventScope shiftScope(AEvent->modifiers());
    // A local copy in Qt's codes, which the cell may change; the virtual key below is made from
    // what the cell leaves in it.
    int key = AEvent->key();
    if (FActiveCell)
        FActiveCell->KeyDown(key, AEvent->modifiers());
    if (key == 0)
        return;
    int code = plat::VirtualKey(key);
    plat::TShiftState shift = plat::ShiftState(AEvent->modifiers());
    // Qt reports Shift+Tab as a key of its own, and KeyDown chooses the direction of Tab by Shift
    // alone.
    if (key == Qt::Key_Backtab)
        shift |= plat::ssShift;
    // A handler that sets this code to 0 stops the key's action but not the character below, which
    // is read from the event.
    KeyDown(code, shift);
    // The character the key types goes to the cell active by then, and
    // on to the grid unless the cell set it to #0.
    if (std::optional<QChar> typed = plat::KeyChar(*AEvent)) {
        QChar ch = *typed;
        if (FActiveCell)
            FActiveCell->KeyPress(ch);
        if (ch != QChar())
            KeyPress(ch);
    }
}

void TGxCustomGrid::keyReleaseEvent(QKeyEvent *AEvent)
{
    int code = plat::VirtualKey(AEvent->key());
    KeyUp(code, plat::ShiftState(AEvent->modifiers()));
}

// A plain move first closes an open editor, while the current cell is still the one edited. With
// IsAnchor, passed for Shift and an arrow, the editor is left alone.
void TGxCustomGrid::MoveSelection(TGridDir ADir, bool IsAnchor)
{
    if (!IsAnchor && Editing())
        HideEditor(true);
    FSelection.Move(ADir, IsAnchor);
}

// The keys of the grid; only Shift changes what they do.
void TGxCustomGrid::KeyDown(int &AKey, plat::TShiftState AShift)
{
    if (OnKeyDown)
        OnKeyDown(this, AKey, AShift);
    const bool shift = AShift.testFlag(plat::ssShift);
    const std::int32_t page = std::int32_t(ScrollInfo(true).nPage);
    // Shift moves the end of the selection, otherwise the current cell moves; the column stays.
    // The row is held to the scrolling rows: with 1 fixed row of 100, row 95 plus a page of 20
    // gives 99. The inner max keeps the upper bound from falling below the lower when there are
    // only fixed rows, as std::clamp requires.
    const auto pageStep = [this, shift](std::int32_t ADelta) {
        const QPoint from = shift ? FSelection.EndSel() : CurColRow();
        const QPoint to(from.x(), std::clamp(from.y() + ADelta, FFixedRowCount, std::max(FFixedRowCount, FRowCount - 1)));
        if (shift)
            FSelection.SetEndSel(to);
        else
            FSelection.SetCurrent(to);
    };
    switch (AKey) {
    // Shift reverses Tab and Enter rather than extending the selection, unlike with the arrows.
    case plat::VK_TAB: MoveSelection(shift ? gdLeft : gdRight, false); break;
    case plat::VK_RETURN: MoveSelection(shift ? gdUp : gdAuto, false); break;
    case plat::VK_ESCAPE:
        // Esc alone gives up the grid's copy; other cancels keep it.
        CancelMode();
        ClearCopySource();
        break;
    case plat::VK_PRIOR:
        // The view is scrolled before the selection moves by a page, here and for VK_NEXT.
        SetTopRow(GetTopRowToFill(TopRow() - 1));
        pageStep(-page);
        break;
    case plat::VK_NEXT:
        // The row after the bottom one becomes the top, up to the limit: from bottom row 30 the
        // top is 31, or 25 if that is the greatest top row.
        SetTopRow(std::min(CalcBottomRow(true, true) + 1, GetMaxTopRow()));
        pageStep(page);
        break;
    case plat::VK_HOME:
        // Extending keeps the row of the selection's moving end, which may differ from the current
        // row used without Shift.
        if (shift)
            FSelection.SetEndSel(QPoint(FFixedColCount, FSelection.EndSel().y()));
        else
            FSelection.SetCurrent(QPoint(FFixedColCount, CurRow()));
        break;
    case plat::VK_LEFT: MoveSelection(gdLeft, shift); break;
    case plat::VK_UP: MoveSelection(gdUp, shift); break;
    case plat::VK_RIGHT: MoveSelection(gdRight, shift); break;
    case plat::VK_DOWN: MoveSelection(gdDown, shift); break;
    case plat::VK_DELETE: FSelection.Clear(true); break;
    case plat::VK_F2:
        if (!Editing())
            ShowEditor(true);
        break;
    default: break;
    }
}

void TGxCustomGrid::KeyPress(QChar &AKey)
{
    if (OnKeyPress)
        OnKeyPress(this, AKey);
    // Read after the handler, so a selection it changed is the one copied, cut or pasted into.
    const QRect range = FSelection.Bounds();
    // Ctrl with a letter types the letter's place in the alphabet: A is 1, C 3, V 22, X 24, Y 25
    // and Z 26. A handler that changes AKey changes the action.
    switch (AKey.unicode()) {
    case 1: FSelection.SelectAll(); break;
    case 3: CopyToClipboard(range); break;
    case 22: PasteFromClipboard(range); break;
    case 24: CutToClipboard(range); break;
    case 25:
        if (CommandHistory())
            CommandHistory()->Redo();
        break;
    case 26:
        if (CommandHistory())
            CommandHistory()->Undo();
        break;
    default: break;
    }
}

void TGxCustomGrid::KeyUp(int &AKey, plat::TShiftState AShift)
{
    if (OnKeyUp)
        OnKeyUp(this, AKey, AShift);
    // Raised on each release of Shift, whether or not a range was selected meanwhile.
    if (AKey == plat::VK_SHIFT && OnEndSelect)
        OnEndSelect(this);
}
