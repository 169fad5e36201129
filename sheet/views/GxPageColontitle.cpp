/*
 * Each item owns two separate style objects: FFontStyle lends its font, FStyle supplies alignment
 * and the drawing options, so a change to one leaves the other alone. Assign copies through the
 * setters into the objects already owned, so references handed out earlier stay good.
 */
#include "GxPageColontitle.h"

#include "GxFont.h"
#include "GxGridStyle.h"

TGxPageColontitle::TGxPageColontitle()
    : FFontStyle(std::make_unique<TGxGridStyle>()), FStyle(std::make_unique<TGxGridStyle>())
{
}

// Defined here because unique_ptr needs the complete TGxGridStyle to delete it.
TGxPageColontitle::~TGxPageColontitle() = default;

void TGxPageColontitle::Assign(const TGxPageColontitle &ASource)
{
    SetFont(ASource.Font());
    SetStyle(ASource.Style());
    Caption = ASource.Caption;
    Height = ASource.Height;
    PrintOnAllPages = ASource.PrintOnAllPages;
    Col = ASource.Col;
    Row = ASource.Row;
}

TGxFont &TGxPageColontitle::Font() const
{
    return FFontStyle->Font();
}

void TGxPageColontitle::SetFont(const TGxFont &AValue)
{
    Font().Assign(AValue);
}

void TGxPageColontitle::SetStyle(const TGxGridStyle &AValue)
{
    FStyle->Assign(AValue);
}

TGxGridHorzAlign TGxPageColontitle::HorzAlign() const
{
    return FStyle->HorzAlign();
}

void TGxPageColontitle::SetHorzAlign(TGxGridHorzAlign AValue)
{
    FStyle->SetHorzAlign(AValue);
}
