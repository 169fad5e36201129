/*
 * Stores the header look and reports changes to the inherited style. The setters here go through
 * Store, which writes and notifies only when the value differs, while Assign copies the fields
 * directly and notifies once at its end.
 */
#include "GxFixedCellStyle.h"

TGxFixedCellStyle::TGxFixedCellStyle()
{
    SetWrapText(false);
}

template <class T>
void TGxFixedCellStyle::Store(T &AField, T AValue)
{
    if (AField == AValue)
        return;
    AField = AValue;
    Changed();
}

void TGxFixedCellStyle::Assign(const TGxGridStyle &ASource)
{
    TGxGridStyle::Assign(ASource);
    // A plain cell style has no header colours to give, so this style keeps its own and only
    // reports the change.
    const auto *source = dynamic_cast<const TGxFixedCellStyle *>(&ASource);
    if (!source) {
        Changed();
        return;
    }
    // Written without the setters, so listeners are not called while only some of the colours are
    // copied.
    FGradientStop = source->FGradientStop;
    FGradientStart = source->FGradientStart;
    FShowGradient = source->FShowGradient;
    FGridLineColor = source->FGridLineColor;
    FGridLineHightlightColor = source->FGridLineHightlightColor;
    FFontColor = source->FFontColor;
    FUseGradientColorValue = source->FUseGradientColorValue;
    FBgColors = source->FBgColors;
    FGradientStartColors = source->FGradientStartColors;
    FGradientStopColors = source->FGradientStopColors;
    Changed();
}

void TGxFixedCellStyle::SetBgColors(int AState, TColor AValue)
{
    // AState must be 0 to 3, because the array is indexed without a check; the two gradient
    // setters below need the same.
    Store(FBgColors[std::size_t(AState)], AValue);
}

void TGxFixedCellStyle::SetGradientStartColors(int AState, TColor AValue)
{
    Store(FGradientStartColors[std::size_t(AState)], AValue);
}

void TGxFixedCellStyle::SetGradientStopColors(int AState, TColor AValue)
{
    Store(FGradientStopColors[std::size_t(AState)], AValue);
}

void TGxFixedCellStyle::SetFontColor(TColor AValue)
{
    Store(FFontColor, AValue);
}

void TGxFixedCellStyle::SetShowGradient(bool AValue)
{
    Store(FShowGradient, AValue);
}

void TGxFixedCellStyle::SetGradientStart(int AValue)
{
    Store(FGradientStart, AValue);
}

void TGxFixedCellStyle::SetGradientStop(int AValue)
{
    Store(FGradientStop, AValue);
}

void TGxFixedCellStyle::SetGridLineColor(TColor AValue)
{
    Store(FGridLineColor, AValue);
}

void TGxFixedCellStyle::SetGridLineHightlightColor(TColor AValue)
{
    Store(FGridLineHightlightColor, AValue);
}

void TGxFixedCellStyle::SetShowFlatCol(bool AValue)
{
    Store(FShowFlatCol, AValue);
}
