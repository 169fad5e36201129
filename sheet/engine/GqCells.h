#pragma once
// The first generation of cell kinds, still in use: the header cells (plain
// and themed), an editable cell, a combo cell and a check-box cell over a
// text-based Boolean. Their editors come with the in-place editor.

#include "GxCell.h"

#include <QtCore/QString>

class QPainter;

// The grid's header cell: gradient or solid background by draw state, the
// cell text or the automatic header text (column letters, row numbers),
// and the highlight of the selected rows and columns.
class TGqProFixedCell : public TGxCell
{
public:
    static const TGxCellClass &Class();

    bool CanSelect() const override { return false; }
    void MouseEnter() override { Invalidate(); }
    void MouseLeave() override { Invalidate(); }
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void Print(TGxCanvas &ACanvas, const QRect &ARect) override;
    // The cell text, or when empty the column letters in the last header
    // row (goFixedRowShowNo) and the row number in the last header column
    // (goFixedColShowNo).
    QString HeaderText() const;
    // 0 normal, 1 highlighted, 2 hot, 3 both.
    int DrawState() const;
    // After the header cell is drawn, in the last header row; empty here.
    virtual void DrawHeaderExtra(TGxCanvas &, const QRect &) {}

protected:
    // The rectangle reaches over a missing outer grid line.
    QRect GrownRect(const QRect &ARect) const;
    void DrawHeaderText(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);

private:
    void DrawBackground(QPainter &APainter, const QRect &ARect, int AState) const;
    void DrawHighlight(QPainter &APainter, const QRect &ARect) const;
    bool InvertsHeader() const;
};

// The header cell with the themed look of the platform's list headers.
class TGqFixedCellXP : public TGqProFixedCell
{
public:
    static const TGxCellClass &Class();

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;

private:
    void DrawColumnHeader(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);
};

// The first generation's editable cell: edited in place like the standard
// kinds, but its protection's edit-box switch is not consulted, a typed
// character always selects the whole text first, and mouse releases raise
// no cell click.
class TGqProEditCell : public TGxCell
{
public:
    static const TGxCellClass &Class();

    void BeginEdit(bool ASetFocus) override;
    void EndEdit(bool ASaveCell, bool AFocusGrid) override;
    void RelocateEditor() override;
    // Opens the editor in design mode too.
    void Enter() override;
    void Exit() override;
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void KeyPress(QChar &AKey) override;
};

// A cell edited through a combo control; the current cell shows the
// arrow button at its top right.
class TGqCustomComboCell : public TGqProEditCell
{
public:
    bool AcceptFirstMouseMsg() const override { return false; }
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void Print(TGxCanvas &ACanvas, const QRect &ARect) override;
    // The button, one pixel inside the cell at its top right.
    QRect ButtonRect(const QRect &ACellRect) const;
};

class TGqComboCell : public TGqCustomComboCell
{
public:
    static const TGxCellClass &Class();

    // Alt+Up or Alt+Down opens the editor and drops its list.
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    // A press on the button (or any press while editing) goes to the
    // editor control, which opens first.
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
};

// True when the value is true or the text reads "True" in any case;
// writing stores the text "True" or "False".
class TGqBooleanCell : public TGxCell
{
public:
    bool BooleanValue() const;
    void SetBooleanValue(bool AValue);
};

class TGqProCheckBoxCell : public TGqBooleanCell
{
public:
    bool AcceptFirstMouseMsg() const override { return false; }
    std::int32_t GetCellType() const override { return 2; }
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    // Space and a left press on the current cell toggle it when it can be edited.
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    bool ShowMarkWhenFalse() const { return FShowMarkWhenFalse; }
    void SetShowMarkWhenFalse(bool AValue);

private:
    void Toggle();
    bool FShowMarkWhenFalse = false;
};

class TGqCheckBoxCell : public TGqProCheckBoxCell
{
public:
    static const TGxCellClass &Class();
};
