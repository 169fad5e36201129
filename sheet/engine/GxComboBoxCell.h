#pragma once
// The combo cell types a text or picks it from a list dropped down under
// the cell; the drop-down list cell only picks. The list is a
// TPopupListBox; while it is open the cell runs a modal loop of its own
// (a nested event loop fed by an application event filter) so that it acts
// like a native combo box's list: presses outside close it unchanged, Up
// and Down move through it, Enter or a click accepts. The loop survives
// the cell or its grid being freed while it runs: it simply ends.
//
// Items come from the cell's own list, else from its data grid column's
// list; the data grid's events may rewrite them before the list opens.

#include "GxCellStringItems.h"
#include "GxDropLoop.h"
#include "GxStdCells.h"

#include <memory>

class TGxComboItems;
class TPopupListBox;

class TGxComboBoxCell : public TGxBaseBtnCell
{
public:
    // The message another part of the system may send to close the list
    // (wParam non-zero accepts).
    static constexpr int CM_CLOSEDROPDOWN = 0x4723;

    TGxComboBoxCell();
    ~TGxComboBoxCell() override;

    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 4; }
    std::int32_t GetItemCount() const override { return FList.Count(); }
    QString GetItem(std::int32_t AIndex) const override { return FList.Get(AIndex); }
    void SetItem(std::int32_t AIndex, const QString &AText) override { FList.Set(AIndex, AText); }
    void InsertItem(std::int32_t AIndex, const QString &AText) override { FList.Insert(AIndex, AText); }
    std::int32_t AddItem(const QString &AText) override { return FList.Add(AText); }
    void ClearItems() override { FList.Clear(); }

    std::int32_t ItemIndex() const { return FItemIndex; }
    // Records the index; outside loading its text goes into the editor
    // when editing, else into the cell as an undoable input.
    void SetItemIndex(std::int32_t AIndex);
    std::int32_t DropItemCount() const { return FDropItemCount; }
    void SetDropItemCount(std::int32_t AValue) { FDropItemCount = AValue; }
    // Typing is allowed: the real protection lacks DisableEditBox.
    bool AllowInsertText() const { return GxEditBoxAllowed(*this); }
    void SetAllowInsertText(bool AValue) { GxSetEditBoxAllowed(*this, AValue); }
    virtual bool HasTextEditor() const { return true; }

    // Opens the list and runs its loop until it closes; nothing when the
    // cell cannot be edited or a list is open.
    void DropDown();
    TPopupListBox *ListBox() const { return FListBox.get(); }
    bool InDropLoop() const { return FDropLoop.InLoop(); }
    // Closes the open list; accepting takes its selection.
    void CloseDropDown(bool AAccept);
    // CM_CLOSEDROPDOWN: the close runs from the event loop.
    void PostCloseDropDown(bool AAccept);

    void Clear(bool AEditMode, bool AClearStyle) override;
    void CancelMode() override;
    // The always-show-editor rule does not apply: the first Enter opens the list.
    void Enter() override { FFirstReturn = true; }
    bool WantSpecialKey(int AKey) const override;
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // Closes an open list unchanged, else opens it.
    void ButtonClick() override;
    void EndEdit(bool ASaveCell, bool AFocusGrid) override;
    // Up and Down in the editor step through the list or the own items.
    void EditorKeyDown(int &AKey, plat::TShiftState AShift) override;
    // Completes the typed text to the first item starting with it.
    void EditorTextTyped(QChar &AKey) override;
    void DrawButton(TGxCanvas &ACanvas, const QRect &ARect) override;

private:
    void FillComboItems(TGxComboItems &AItems);
    QString ItemText(std::int32_t AIndex) const;
    // The texts completion and stepping work on: the open list's, else the own.
    QStringList StepItems() const;

    TGxCellStringItems FList;
    std::unique_ptr<TPopupListBox> FListBox;
    TGxDropLoopRunner FDropLoop;
    std::int32_t FItemIndex = -1;
    std::int32_t FDropItemCount = 8;
    bool FFirstReturn = false;
};

class TGxDropDownListCell : public TGxComboBoxCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 11; }
    bool HasTextEditor() const override { return false; }
    bool AllowClear() const { return FAcceptClearKey; }
    void SetAllowClear(bool AValue) { FAcceptClearKey = AValue; }
    // The user clears only with AllowClear; a program always can.
    void Clear(bool AEditMode, bool AClearStyle) override;
    // Opens the list instead of an editor.
    void BeginEdit(bool ASetFocus) override;
    // Backspace clears the cell's range as the user would.
    void KeyPress(QChar &AKey) override;

private:
    bool FAcceptClearKey = false;
};
