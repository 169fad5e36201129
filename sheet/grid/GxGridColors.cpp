// The grid's colours, the header style and the ready-made looks.

#include "GxCustomGrid.h"
#include "GxFixedCellStyle.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <array>
#include <optional>

namespace {

constexpr TColor GxLookBtnFace = 0xFF00000F;
constexpr TColor GxLookBtnShadow = 0xFF000010;
constexpr TColor GxLookWindowFrame = 0xFF000006;

template <class T>
bool GxStoreChanged(T &AField, T AValue)
{
    // Callers redraw only on a true answer, so setting the value a field already holds costs
    // nothing. Field and value must have the same type, since T is deduced from both.
    if (AField == AValue)
        return false;
    AField = AValue;
    return true;
}

// What one look sets; unset entries stay as they are.
struct TGxVisualLook
{
    bool ShowGradient;
    std::optional<bool> UseGradientColorValue;
    bool ShowFlatCol;
    // The array index is the state number passed to SetBgColors; Start and Stop use the same one.
    std::array<TColor, 4> Bg;
    std::optional<std::array<TColor, 4>> Start, Stop;
    std::optional<TColor> FontColor;
    TColor HeaderLine, HeaderHighlightLine, GridLine, Border;
    bool Flat;
};

std::optional<TGxVisualLook> GxVisualLook(TGxGridVisualStyle AStyle)
{
    switch (AStyle) {
    case vsDefault:
    case vsGradient:
        // Start, stop and font colours are unset here, so the outcome depends on the look before:
        // going from vsExcel2007 to vsDefault keeps the header font colour 0x3E4127.
        return TGxVisualLook{true, false, false, {0xE9DCD3, 0x8DD5FF, 0xD1C4BB, 0x5CC0F1}, {}, {}, {},
                             0xCEB69E, 0x6A240A, 0xE5D7D0, GxLookWindowFrame, false};
    case vsClassic:
        // The system colour is resolved before masking, because its symbolic code has no channels
        // to mask. A face of 0xF0F0F0 gives 0xB0B0D0. This entry is fixed when the look is chosen,
        // while the other system colours are passed on symbolically.
        return TGxVisualLook{false, {}, false,
                             {GxLookBtnFace, 0x6FC0FF, plat::ColorToRGB(GxLookBtnFace) & 0xBFBFDF, 0x6FBFCF}, {}, {},
                             clWindowText, GxLookBtnShadow, 0x6A240A, 0xC0C0C0, GxLookWindowFrame, false};
    case vsExcel2007:
        return TGxVisualLook{true, true, true, {0xF7ECE4, 0x8DD5FF, 0xD1C4BB, 0x5CC0F1},
                             std::array<TColor, 4>{0xFDFCF9, 0x9CDBF7, 0xE4E2DF, 0x8DD5FF},
                             std::array<TColor, 4>{0xE9DCD3, 0x63C3EF, 0xD5CBC3, 0x3695F2},
                             0x3E4127, 0xCEB69E, 0x3196F7, 0xE5D7D0, 0xAF8C68, true};
    case vsExcel2010:
        return TGxVisualLook{true, true, true, {0xE8E3DF, 0x61DCFF, 0x7BE4FD, 0x7BE4FD},
                             std::array<TColor, 4>{0xE8E3DF, 0x59D3FF, 0x6BDFFF, 0x6BDFFF},
                             std::array<TColor, 4>{0xE8E3DF, 0x71EFFF, 0xE5FCFF, 0xE5FCFF},
                             0x3E4127, 0xBAB5B1, 0x308AC2, 0xDDDCDA, 0x868686, true};
    // A style without a look changes no colours; SetVisualStyle still stores it and updates the
    // frame.
    default: return std::nullopt;
    }
}

void GxApplyHeaderLook(TGxFixedCellStyle &AStyle, const TGxVisualLook &ALook)
{
    AStyle.SetShowGradient(ALook.ShowGradient);
    if (ALook.UseGradientColorValue)
        AStyle.SetUseGradientColorValue(*ALook.UseGradientColorValue);
    AStyle.SetShowFlatCol(ALook.ShowFlatCol);
    for (int state = 0; state < 4; ++state) {
        AStyle.SetBgColors(state, ALook.Bg[std::size_t(state)]);
        if (ALook.Start)
            AStyle.SetGradientStartColors(state, (*ALook.Start)[std::size_t(state)]);
        if (ALook.Stop)
            AStyle.SetGradientStopColors(state, (*ALook.Stop)[std::size_t(state)]);
    }
    if (ALook.FontColor)
        AStyle.SetFontColor(*ALook.FontColor);
    AStyle.SetGridLineColor(ALook.HeaderLine);
    AStyle.SetGridLineHightlightColor(ALook.HeaderHighlightLine);
}

} // namespace

void TGxCustomGrid::SetColor(TColor AValue)
{
    if (GxStoreChanged(FColor, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetBgColor(TColor AValue)
{
    // Stored even if unchanged, but a redraw is asked for only once the window handle exists.
    FBgColor = AValue;
    if (HandleAllocated())
        InvalidateView();
}

void TGxCustomGrid::SetShowGridLine(bool AValue)
{
    if (GxStoreChanged(FShowGridLine, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetGridLineColor(TColor AValue)
{
    if (GxStoreChanged(FGridLineColor, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetZebraRowColor(bool AValue)
{
    if (GxStoreChanged(FZebraRowColor, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetEvenRowColor(TColor AValue)
{
    if (GxStoreChanged(FEvenRowColor, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetOddRowColor(TColor AValue)
{
    if (GxStoreChanged(FOddRowColor, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetUseLockedCellColor(bool AValue)
{
    // Only the client range is repainted for the two locked cell settings, not the whole view.
    if (GxStoreChanged(FUseLockedCellColor, AValue))
        InvalidateClientRange();
}

void TGxCustomGrid::SetLockedCellColor(TColor AValue)
{
    if (GxStoreChanged(FLockedCellColor, AValue))
        InvalidateClientRange();
}

void TGxCustomGrid::SetSelectColor(TColor AValue)
{
    // Only the bounds of the selection are repainted; a change of the alpha repaints the whole
    // view.
    if (GxStoreChanged(FSelectColor, AValue))
        InvalidateRange(FSelection.Bounds());
}

void TGxCustomGrid::SetSelectColorAlpha(std::int32_t AValue)
{
    if (GxStoreChanged(FSelectColorAlpha, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetIsShowCellEdge(bool AValue)
{
    if (GxStoreChanged(FIsShowCellEdge, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetIsShowViewLockLine(bool AValue)
{
    if (GxStoreChanged(FIsShowViewLockLine, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetIsShowClientLeftLine(bool AValue)
{
    if (GxStoreChanged(FIsShowClientLeftLine, AValue))
        InvalidateView();
}

void TGxCustomGrid::SetIsShowClientTopLine(bool AValue)
{
    if (GxStoreChanged(FIsShowClientTopLine, AValue))
        InvalidateView();
}

bool TGxCustomGrid::TransparentBackground() const
{
    return FOptionsEx.Contains(goTransparent);
}

void TGxCustomGrid::SetTransparentBackground(bool AValue)
{
    if (AValue)
        FOptionsEx += TGridOptionsEx{goTransparent};
    else
        FOptionsEx -= TGridOptionsEx{goTransparent};
    // Takes no argument, so the option has to be up to date before this call.
    ApplyTransparency();
}

void TGxCustomGrid::SetFixedRowFirstNo(std::int32_t AValue)
{
    FFixedRowFirstNo = AValue;
    InvalidateRow(0, FFixedRowCount);
}

void TGxCustomGrid::SetFixedColFirstNo(std::int32_t AValue)
{
    FFixedColFirstNo = AValue;
    InvalidateCol(0, FFixedColCount);
}

void TGxCustomGrid::SetFixedCellStyle(const TGxFixedCellStyle &AValue)
{
    FFixedCellStyle->Assign(AValue);
}

void TGxCustomGrid::SetStyle(const TGxGridStyle &AValue)
{
    // The grid's own style object stays in place and takes the new settings, so references to it
    // remain valid.
    FStyle->Assign(AValue);
    FStyle->Changed();
}

void TGxCustomGrid::SetVisualStyle(TGxGridVisualStyle AValue)
{
    // Choosing the current style again does nothing, so colours changed by hand since then stay.
    // To bring the look back, another style has to be set in between.
    if (AValue == FVisualStyle)
        return;
    FVisualStyle = AValue;
    if (const std::optional<TGxVisualLook> look = GxVisualLook(AValue)) {
        // Overwrites header, grid line and border colours, so individual settings last only if
        // made after the style is chosen.
        GxApplyHeaderLook(*FFixedCellStyle, *look);
        SetGridLineColor(look->GridLine);
        SetBorderColor(look->Border);
        // Only flat looks touch Ctl3D, and only to switch it off: going from vsExcel2010 to
        // vsClassic leaves it off.
        if (look->Flat)
            SetCtl3D(false);
    }
    UpdateFrame();
}

// The outer lines along the grid origin, where nothing else marks the edge.
bool TGxCustomGrid::NeedDrawLeftGridLine() const
{
    if (FViewModel == vmPage)
        return true;
    // Outside page view three things must hold: no border, the option on, and CalcViewLockX() at
    // the grid's own left. With FGridRectLeft 0 and a result of 40 the line is left out.
    return BorderStyle() == bsNone && FIsShowClientLeftLine && CalcViewLockX() == FGridRectLeft;
}

bool TGxCustomGrid::NeedDrawTopGridLine() const
{
    if (FViewModel == vmPage)
        return true;
    // The top line follows the same rule with its own option and the vertical position.
    return BorderStyle() == bsNone && FIsShowClientTopLine && CalcViewLockY() == FGridRectTop;
}
