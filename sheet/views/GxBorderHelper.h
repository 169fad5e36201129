#pragma once
// The state of the border page's twelve entries: the four outer edges,
// the inner vertical and horizontal lines and the six diagonal kinds, in
// the order of the entry table below. Each entry has a colour, a style,
// an on-state (set on every cell) and a mixed flag (present on some
// examined cells but not uniform); with linked buttons the on-state
// drives the Down state of the entry's button. Main thread only.

#include "GxStyleRecord.h"

#include <array>

class QAbstractButton;

inline constexpr int GxBorderEntryCount = 12;

enum TGxBorderEntry : int {
    beLeft, beTop, beRight, beBottom, beInnerVert, beInnerHorz, beDiagonalDown, beDiagonalDown1, beDiagonalDown2,
    beDiagonalUp, beDiagonalUp1, beDiagonalUp2
};

class TGxBorderHelper
{
public:
    TGxBorderHelper(bool AMultiRow, bool AMultiCol, bool AISCombinateBtn);

    // Every entry: no colour (0x1FFFFFFF), off, thin.
    void Clear();
    // Colours and on-states; styles and mixed flags stay.
    void assgin(const TGxBorderHelper &ASource);
    // Every entry off and not mixed.
    void SetNoBorderLine();

    // Reading always answers no colour; writing colours all twelve entries.
    TColor CurBorderColor() const { return clNone; }
    void SetCurBorderColor(TColor AValue);
    bool IsMultiCol() const { return FIsMultiCol; }
    bool IsMultiRow() const { return FIsMultiRow; }

    TColor GetBorderColor(int AIndex) const { return FBorderColorList[Checked(AIndex)]; }
    bool GetBorderOn(int AIndex) const { return FBorderEnableList[Checked(AIndex)]; }
    QAbstractButton *GetBorderButton(int AIndex) const { return FBorderBtnList[Checked(AIndex)]; }
    bool GetBorderMixed(int AIndex) const { return FBorderHavedList[Checked(AIndex)]; }
    TGxGridBorderStyle GetBorderStyle(int AIndex) const { return FBorderStyleList[Checked(AIndex)]; }
    void SetBorderColor(int AIndex, TColor AValue) { FBorderColorList[Checked(AIndex)] = AValue; }
    // The button is borrowed; it must outlive the helper or be unlinked.
    void SetBorderButton(int AIndex, QAbstractButton *AButton) { FBorderBtnList[Checked(AIndex)] = AButton; }
    void SetBorderMixed(int AIndex, bool AValue) { FBorderHavedList[Checked(AIndex)] = AValue; }
    void SetBorderStyle(int AIndex, TGxGridBorderStyle AValue) { FBorderStyleList[Checked(AIndex)] = AValue; }
    void SetBorderOn(int AIndex, bool AValue);

private:
    // An index outside 0..11 is a programming error; it reads entry 0.
    static std::size_t Checked(int AIndex);

    bool FISCombinateBtn = false;
    std::array<QAbstractButton *, GxBorderEntryCount> FBorderBtnList{};
    std::array<TColor, GxBorderEntryCount> FBorderColorList{};
    std::array<bool, GxBorderEntryCount> FBorderEnableList{};
    std::array<TGxGridBorderStyle, GxBorderEntryCount> FBorderStyleList{};
    std::array<bool, GxBorderEntryCount> FBorderHavedList{};
    bool FIsMultiCol = false;
    bool FIsMultiRow = false;
};
