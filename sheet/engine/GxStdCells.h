#pragma once
// The framework of the editable cell kinds and the text cells: a data cell,
// a cell edited in place through the grid's editor, a cell with a button at
// its right edge and a button that can be pressed with the mouse; the text
// cell (completing typed text from the cell above) and the default cell.

#include "GxCell.h"

class QWidget;

// What the editable kinds share. The editor control as an edit widget: the
// control, or the edit it names as its focus proxy.
QWidget *GxEditWidget(QWidget *AControl);
// Opens the grid's editor with its text selected (when not editing yet, or
// always with ASelectAllWhileEditing) and types AKey into the control.
void GxTypeIntoEditor(TGxCell &ACell, QChar AKey, bool ASelectAllWhileEditing);
// Leaving ends the edit with saving, unless a reference is being picked.
void GxExitEdit(TGxCell &ACell);
// Escape discards the edit; Delete clears the value and keeps the style.
void GxEditKeyDown(TGxCell &ACell, int AKey);
// Opens the editor and replays a left click at the grid point (X, Y) into
// the control, so the caret lands where the user clicked.
void GxEditAtPoint(TGxCell &ACell, int X, int Y);

// A length given in screen pixels as the cell draws it: at the grid's zoom,
// or in report pixels while the grid prints.
std::int32_t GxCellPixels(const TGxCell &ACell, std::int32_t APixels);
// The grid prints.
bool GxIsPrinting(const TGxCell &ACell);
// The grid reads itself in: from a form, or from a file (gsLoading).
bool GxIsGridLoading(const TGxCell &ACell);
// The text editor is allowed: the cell's real protection lacks
// DisableEditBox. Setting it writes the cell's own style.
bool GxEditBoxAllowed(const TGxCell &ACell);
void GxSetEditBoxAllowed(TGxCell &ACell, bool AValue);

class TGxDataCell : public TGxCell
{
};

class TGxBaseEditCell : public TGxDataCell
{
public:
    // Nothing when the cell cannot be edited or its protection disables the
    // edit box; otherwise the grid's editor edits it.
    void BeginEdit(bool ASetFocus) override;
    void EndEdit(bool ASaveCell, bool AFocusGrid) override;
    void RelocateEditor() override;
    // With goAlwaysShowEditor the editor opens when the cell becomes current.
    void Enter() override;
    void Exit() override { GxExitEdit(*this); }
    void KeyDown(int &AKey, Qt::KeyboardModifiers) override { GxEditKeyDown(*this, AKey); }
    // A double click on the current cell opens the editor, caret where clicked.
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // A character opens the editor with its text selected and is typed into it.
    void KeyPress(QChar &AKey) override;
};

class TGxBaseComboCell : public TGxBaseEditCell
{
public:
    bool AcceptFirstMouseMsg() const override;
    bool WantSpecialKey(int AKey) const override { return AKey == Qt::Key_Up || AKey == Qt::Key_Down; }
    // The button (when current or always shown), then the content left of it.
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void Print(TGxCanvas &ACanvas, const QRect &ARect) override;
    virtual void DrawButton(TGxCanvas &ACanvas, const QRect &ARect);
    virtual bool IsButtonDisabled() const { return false; }
    // The scroll bar's extent at the grid's zoom.
    virtual int GetButtonWidth() const;
    virtual int GetButtonHeight() const;
    // At the right edge of ACellRect less one view pixel all round.
    virtual QRect CalcButtonRect(const QRect &ACellRect) const;
    QRect GetButtonRect() const { return CalcButtonRect(GetViewRect()); }
    bool ShowsButton() const;
    // A left press on an enabled button keeps the grid's selection from it
    // (with goxAlwaysShowButton the cell becomes current first).
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

protected:
    // The button part of a press: true when it lands on an enabled button.
    bool PressOnButton(Qt::MouseButton AButton, int X, int Y);
};

class TGxBaseBtnCell : public TGxBaseComboCell
{
public:
    void AdjustEditorRect(QRect &ARect) override;
    // A left press on the button holds the mouse and tracks it, and stops
    // the selection's selecting; any other press edits.
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void MouseMove(plat::TShiftState AShift, int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void CancelMode() override;
    virtual void TrackButton(int X, int Y);
    bool PtInButton(int X, int Y) const;
    void StopTracking();
    bool Pressed() const { return FPressed; }
    bool Tracking() const { return FTracking; }

private:
    bool FPressed = false;
    bool FTracking = false;
};

class TGxTextBoxCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 1; }
    bool GetCursor(int X, int Y, TCursor &ACursor) const override;
    // Completes the typed text from a text of the cell above that starts
    // with it (never a text typed with a leading digit).
    void EditorTextTyped(QChar &AKey) override;
};

class TGxDefaultCell : public TGxTextBoxCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 0; }
};
