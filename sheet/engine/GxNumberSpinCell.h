#pragma once
// The spin cells: an up/down button pair at the right edge. A release on
// the upper half spins up, on the lower half down; Page Up and Page Down
// spin too. The base spin steps the integer value by one; the number spin
// steps its float value by Step within its limits, rounded to 8 decimals,
// and spins even when its text editor is switched off.

#include "GxStdCells.h"

class TGxBaseSpinCell : public TGxBaseBtnCell
{
public:
    void DrawButton(TGxCanvas &ACanvas, const QRect &ARect) override;
    // While pressed, the half under the pointer: 1 below the middle, else 0.
    void TrackButton(int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool WantSpecialKey(int AKey) const override;
    virtual void SpinUp() { Spin(1); }
    virtual void SpinDown() { Spin(-1); }
    std::uint8_t PressedButton() const { return FPressedButton; }

private:
    void Spin(int ADelta);

    std::uint8_t FPressedButton = 0;
};

class TGxNumberSpinCell : public TGxBaseSpinCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 5; }
    float MaxValue() const { return FMaxValue; }
    void SetMaxValue(float AValue) { FMaxValue = AValue; }
    float MinValue() const { return FMinValue; }
    void SetMinValue(float AValue) { FMinValue = AValue; }
    float Step() const { return FStep; }
    void SetStep(float AValue) { FStep = AValue; }
    // The text editor is allowed: the real protection lacks DisableEditBox.
    bool AllowEditNumber() const { return GxEditBoxAllowed(*this); }
    void SetAllowEditNumber(bool AValue) { GxSetEditBoxAllowed(*this, AValue); }
    void SpinUp() override;
    void SpinDown() override;

private:
    // Stores AValue when the cell can be edited and the grid's complete-edit
    // check accepts it.
    void SpinTo(double AValue);

    float FMaxValue = 3.4e38f;
    float FMinValue = -3.4e38f;
    float FStep = 1.0f;
};
