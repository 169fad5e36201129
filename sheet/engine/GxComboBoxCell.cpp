/*
 * Runs the list that drops down from a cell and carries the chosen text into the editor or the
 * cell. DropDown makes and fills the list, then starts a modal loop whose filter turns mouse, key
 * and wheel events into selecting or closing. CloseDropDown hides the list, ends the loop, lets
 * the grid react and stores the choice. A set FListBox means that a list is open; FItemIndex holds
 * the chosen row, with -1 for none. The cell may be destroyed along the way, which the shared loop
 * state records in CellGone.
 */
#include "GxComboBoxCell.h"

#include "GxCanvas.h"
#include "GxCustomDataGrid.h"
#include "GxDropDown_p.h"
#include "GxEditor.h"
#include "GxGridCellCommands.h"
#include "GxGridStyle.h"
#include "PopupListBox.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

const TGxCellClassOf<TGxComboBoxCell> GxComboBoxCellClass(QStringLiteral("TGxComboBoxCell"));
const TGxCellClassOf<TGxDropDownListCell> GxDropDownListCellClass(QStringLiteral("TGxDropDownListCell"));

// The combo list's part of the modal loop: a press in the list picks the
// row under it, a left release there accepts it, Up and Down step through
// it, Enter accepts, and the wheel anywhere scrolls it.
class TGxComboLoopFilter : public TGxDropLoopFilter
{
public:
    TGxComboLoopFilter(TGxComboBoxCell &ACell, std::shared_ptr<TGxDropLoop> ALoop)
        : TGxDropLoopFilter(ACell.Grid(), std::move(ALoop)), FCell(ACell)
    {
    }

protected:
    // List() dereferences the cell's list pointer, so the filter counts as open only while the
    // list exists.
    bool Open() const override { return FCell.InDropLoop() && FCell.ListBox(); }
    QWidget &Popup() const override { return List(); }
    const TGxPopupShadows &Shadows() const override { return List().Shadows(); }
    void Cancel() override { FCell.CloseDropDown(false); }
    void PressInside(const QMouseEvent &AEvent) override { List().SelectAt(AEvent.globalPosition().toPoint()); }

    bool Release(const QMouseEvent &AEvent) override
    {
        const QPoint global = AEvent.globalPosition().toPoint();
        // A release outside the list is left alone, such as the one that follows the press on the
        // button that opened it.
        if (AEvent.button() != Qt::LeftButton || !List().frameGeometry().contains(global))
            return false;
        // The row has to be selected first, because CloseDropDown takes the current row as the
        // choice.
        List().SelectAt(global);
        FCell.CloseDropDown(true);
        return true;
    }

    bool Key(const QKeyEvent &AEvent) override
    {
        const int key = AEvent.key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            List().MoveSelection(key == Qt::Key_Up ? -1 : 1);
            // Each step goes straight into the editor or the cell, without waiting for Enter.
            FCell.SetItemIndex(List().currentRow());
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FCell.CloseDropDown(true);
            return true;
        }
        return false;
    }

    bool Wheel(QObject *AWatched, const QWheelEvent &AEvent) override
    {
        QWidget *target = List().viewport();
        // The event sent below has the viewport as its target; letting it through here keeps it
        // from being forwarded again and again.
        if (AWatched == target)
            return false;
        // The wheel may turn over another widget, so the position is mapped into the viewport's
        // coordinates.
        const QPointF local = target->mapFromGlobal(AEvent.globalPosition());
        QWheelEvent wheel(local, AEvent.globalPosition(), AEvent.pixelDelta(), AEvent.angleDelta(), AEvent.buttons(),
                          AEvent.modifiers(), AEvent.phase(), AEvent.inverted());
        QCoreApplication::sendEvent(target, &wheel);
        List().viewport()->repaint();
        return true;
    }

private:
    TPopupListBox &List() const { return *FCell.ListBox(); }

    TGxComboBoxCell &FCell;
};

// Steps in a circle through rows 0 to ACount - 1. With 3 items, Down goes 0, 1, 2, 0 and Up from 0
// gives 2; from -1, Down gives 0 and Up gives 2. ACount must be at least 1, which EditorKeyDown
// ensures by returning early on an empty list.
int GxWrapStep(int ARow, int ACount, bool AUp)
{
    if (AUp)
        return ARow <= 0 ? ACount - 1 : ARow - 1;
    return ARow < 0 || ARow >= ACount - 1 ? 0 : ARow + 1;
}

} // namespace

TGxComboBoxCell::TGxComboBoxCell() = default;

// The loop stops first, so that hiding the drop-down reaches no cell half
// gone; the runner then ends it.
TGxComboBoxCell::~TGxComboBoxCell()
{
    FDropLoop.Exit();
    if (FListBox) {
        FListBox->HideDropList();
        // The list may be in the middle of handling an event when the cell goes, so it is handed
        // to Qt for deletion from the event loop.
        FListBox.release()->deleteLater();
    }
}

const TGxCellClass &TGxComboBoxCell::Class()
{
    return GxComboBoxCellClass;
}

QString TGxComboBoxCell::ItemText(std::int32_t AIndex) const
{
    // The open list is asked first, since the grid may have changed its items, then the cell's own
    // list, then the column's. An index that none of them covers, such as -1, gives an empty text.
    if (FListBox && AIndex >= 0 && AIndex < FListBox->count())
        return FListBox->item(AIndex)->text();
    if (AIndex >= 0 && AIndex < FList.Count())
        return FList.Get(AIndex);
    const QStringList *column = GxColumnCellItems(*this);
    return column && AIndex >= 0 && AIndex < column->size() ? column->at(AIndex) : QString();
}

void TGxComboBoxCell::SetItemIndex(std::int32_t AIndex)
{
    FItemIndex = AIndex;
    TGxCustomGrid &grid = Grid();
    // While the grid loads, only the index is recorded and the cell's value stays untouched.
    if (GxIsGridLoading(*this))
        return;
    const QString text = ItemText(AIndex);
    if (IsEditing()) {
        grid.Editor().SetEditorText(text);
        grid.Editor().SetModified(true);
    } else {
        grid.ExecuteCommand(std::make_unique<TGxGridInputCellValueCommand>(*this, text));
    }
}

void TGxComboBoxCell::FillComboItems(TGxComboItems &AItems)
{
    // The cell's own items replace the column's; the two are not merged. The grid is called last
    // and so receives the list already filled.
    if (!FList.IsEmpty()) {
        for (const TCellStringItem &item : FList.Items())
            AItems.Add(item.Text);
    } else if (const QStringList *column = GxColumnCellItems(*this)) {
        AItems.Assign(*column);
    }
    if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(&Grid()))
        grid->DoCellGetComboItems(GetCol(), GetRow(), AItems);
}

void TGxComboBoxCell::DropDown()
{
    // A second call while a list is open would replace FListBox under the running loop.
    if (!CanEdit() || FListBox)
        return;
    FFirstReturn = false;
    // Calls the base version by name, because TGxDropDownListCell overrides BeginEdit to call
    // DropDown and a virtual call could come back here before FListBox is set.
    if (HasTextEditor())
        TGxBaseBtnCell::BeginEdit(true);
    FListBox = std::make_unique<TPopupListBox>(*this, &Grid());
    FillComboItems(FListBox->ComboItems());
    // A count of zero or less still shows one row.
    FListBox->SetDropDownRows(std::max(1, FDropItemCount));
    FListBox->ShowPopup();
    // Has to stay the last step: the cell may be destroyed while the loop runs, so no member may
    // be used after it.
    FDropLoop.Run([this](const std::shared_ptr<TGxDropLoop> &ALoop) {
        return std::make_unique<TGxComboLoopFilter>(*this, ALoop);
    });
}

void TGxComboBoxCell::CloseDropDown(bool AAccept)
{
    if (!FListBox)
        return;
    FListBox->HideDropList();
    FDropLoop.Exit();
    TGxComboItems &items = FListBox->ComboItems();
    const int selected = FListBox->currentRow();
    if (AAccept) {
        // The index in the items tells the grid's close-up call how the list ended: the selected
        // row when accepted, -1 when cancelled.
        items.SetItemIndex(selected);
        if (IsEditing() && selected >= 0)
            Grid().Editor().SetEditorText(items.Item(selected).Value);
    } else {
        items.SetItemIndex(-1);
    }
    // The local pointer keeps the loop state alive through the close-up call, so CellGone can be
    // read even if that call destroyed the cell.
    const std::shared_ptr<TGxDropLoop> loop = FDropLoop.Loop();
    if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(&Grid()))
        grid->DoCellComboBoxCloseUp(GetCol(), GetRow(), items);
    // The destructor has then dealt with the list already, and no member may be touched.
    if (loop && loop->CellGone)
        return;
    // Runs while FListBox is still set, so that ItemText reads the row from the list the user saw
    // and not from FList or the column, whose items may differ.
    if (AAccept)
        SetItemIndex(selected);
    // The pointer becomes null at once, which lets DropDown open a new list, while the widget
    // itself is deleted later by the event loop.
    FListBox.release()->deleteLater();
}

void TGxComboBoxCell::PostCloseDropDown(bool AAccept)
{
    if (!FDropLoop.Loop())
        return;
    // The close runs from the event loop, after the current handler has returned. The weak pointer
    // is checked first, so the captured cell is not touched once the loop state has gone or
    // reports the cell gone.
    QMetaObject::invokeMethod(
        qApp,
        [state = std::weak_ptr<TGxDropLoop>(FDropLoop.Loop()), this, AAccept] {
            if (const auto loop = state.lock(); loop && !loop->CellGone)
                CloseDropDown(AAccept);
        },
        Qt::QueuedConnection);
}

void TGxComboBoxCell::Clear(bool AEditMode, bool AClearStyle)
{
    // With the index at -1 the next Down in the editor takes the first item and the next Up the
    // last.
    FItemIndex = -1;
    TGxBaseBtnCell::Clear(AEditMode, AClearStyle);
}

void TGxComboBoxCell::CancelMode()
{
    TGxBaseBtnCell::CancelMode();
    CloseDropDown(false);
}

bool TGxComboBoxCell::WantSpecialKey(int AKey) const
{
    // KeyDown uses Enter to open the list, so the cell claims that key.
    return AKey == Qt::Key_Return || AKey == Qt::Key_Enter || TGxBaseBtnCell::WantSpecialKey(AKey);
}

void TGxComboBoxCell::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    // While FFirstReturn is set, one Enter opens the list; the flag is cleared even if DropDown
    // declines, and the next Enter goes to the base class.
    if ((AKey == Qt::Key_Return || AKey == Qt::Key_Enter) && FFirstReturn) {
        FFirstReturn = false;
        AKey = 0;
        DropDown();
        return;
    }
    TGxBaseBtnCell::KeyDown(AKey, AShift);
}

bool TGxComboBoxCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // Tested before the base handler runs, as that may change the state the test reads.
    // ButtonClick may enter the modal loop, so it comes last and only the local result is used
    // after it.
    const bool onButton = AButton == Qt::LeftButton && !IsButtonDisabled() && PtInButton(X, Y);
    const bool handled = TGxBaseBtnCell::MouseDown(AButton, AShift, X, Y);
    if (onButton)
        ButtonClick();
    return handled;
}

void TGxComboBoxCell::ButtonClick()
{
    if (FListBox)
        CloseDropDown(false);
    else
        DropDown();
}

void TGxComboBoxCell::EndEdit(bool ASaveCell, bool AFocusGrid)
{
    // The list is closed unaccepted before the edit ends, so no popup outlives the editor;
    // ASaveCell alone then decides about the text.
    CloseDropDown(false);
    TGxBaseBtnCell::EndEdit(ASaveCell, AFocusGrid);
}

QStringList TGxComboBoxCell::StepItems() const
{
    QStringList items;
    if (FListBox) {
        for (int i = 0; i < FListBox->count(); ++i)
            items << FListBox->item(i)->text();
    } else {
        for (const TCellStringItem &item : FList.Items())
            items << item.Text;
    }
    return items;
}

void TGxComboBoxCell::EditorKeyDown(int &AKey, plat::TShiftState)
{
    // The editor reports VK codes, whereas KeyDown above compares Qt key codes.
    if (AKey != plat::VK_UP && AKey != plat::VK_DOWN)
        return;
    const QStringList items = StepItems();
    if (items.isEmpty())
        return;
    const bool up = AKey == plat::VK_UP;
    QString text;
    // An open list moves its own selection and supplies the row; with no list, FItemIndex itself
    // steps and wraps.
    if (FListBox) {
        FListBox->MoveSelection(up ? -1 : 1);
        text = items.at(FListBox->currentRow());
    } else {
        FItemIndex = GxWrapStep(FItemIndex, int(items.size()), up);
        text = items.at(FItemIndex);
    }
    TGxEditor &editor = Grid().Editor();
    editor.SetEditorText(text);
    editor.SelectAll();
    AKey = 0;
}

void TGxComboBoxCell::EditorTextTyped(QChar &)
{
    TGxEditor &editor = Grid().Editor();
    const QString typed = editor.EditorText();
    const QStringList items = StepItems();
    // The first item in list order that starts with the typed text wins, and case matters.
    const auto match = std::find_if(items.begin(), items.end(),
                                    [&typed](const QString &AItem) { return AItem.startsWith(typed); });
    if (match == items.end()) {
        FItemIndex = -1;
        return;
    }
    FItemIndex = std::int32_t(match - items.begin());
    if (FListBox)
        FListBox->setCurrentRow(FItemIndex);
    editor.SetEditorText(*match);
    // Selects the added tail, so that the next character typed replaces it: "Be" completed to
    // "Berlin" selects 4 characters from position 2.
    editor.SetSelStart(std::int32_t(typed.size()));
    editor.SetSelLength(std::int32_t(match->size() - typed.size()));
}

void TGxComboBoxCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    GxDrawDropDownButton(ACanvas, ARect, Pressed());
}

const TGxCellClass &TGxDropDownListCell::Class()
{
    return GxDropDownListCellClass;
}

void TGxDropDownListCell::Clear(bool AEditMode, bool AClearStyle)
{
    // In edit mode clearing needs FAcceptClearKey; outside it the call goes through regardless.
    if (FAcceptClearKey || !AEditMode)
        TGxComboBoxCell::Clear(AEditMode, AClearStyle);
}

void TGxDropDownListCell::BeginEdit(bool)
{
    // Editing this cell means opening its list, whatever the argument says.
    DropDown();
}

void TGxDropDownListCell::KeyPress(QChar &AKey)
{
    if (AKey == u'\b' && IsCurrent()) {
        // Backspace clears through the grid, over the bounds of this cell, and the key is then
        // nulled as used. In a cell that is not current it takes the base path like other keys.
        Grid().Clear(Grid().GetCellBounds(*this), true);
        AKey = QChar();
        return;
    }
    TGxComboBoxCell::KeyPress(AKey);
}
