#pragma once
// The button cells. The ellipsis-button cell is a text cell with a small
// "..." button at its right edge; the push-button cell is one button
// filling the cell, its text the caption. A release on a pressed button
// fires the grid's OnCellButtonClick.

#include "GxStdCells.h"

class TGxEllipsisBtnCell : public TGxBaseBtnCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 7; }
    void DrawButton(TGxCanvas &ACanvas, const QRect &ARect) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // The side of each dot: the button width div 8, at least 1.
    int DotSize() const;
};

class TGxButtonCell : public TGxBaseBtnCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 13; }
    bool AcceptFirstMouseMsg() const override { return true; }
    bool IsButtonDisabled() const override;
    // The whole cell less one view pixel all round.
    QRect CalcButtonRect(const QRect &ACellRect) const override;
    void AdjustEditorRect(QRect &ARect) override;
    // While current the grid's selection frame is hidden.
    void Enter() override;
    void Exit() override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Makes the cell current first, so the first click presses.
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void DrawButton(TGxCanvas &ACanvas, const QRect &ARect) override;
    bool Hot() const { return FHot; }

private:
    void SetFrameHidden(bool AValue);

    bool FHot = false;
};
