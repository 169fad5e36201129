/*
 * Keeps a title's font in a grid style of its own and copies titles field by field.
 */
#include "GxReportTitle.h"

#include "GxFont.h"
#include "GxGridStyle.h"

TGxReportTitle::TGxReportTitle() : FFontStyle(std::make_unique<TGxGridStyle>())
{
}

// Defined here because the header only declares TGxGridStyle, and deleting it needs the full type.
TGxReportTitle::~TGxReportTitle() = default;

void TGxReportTitle::Assign(const TGxReportTitle &ASource)
{
    SetFont(ASource.Font());
    Align = ASource.Align;
    Caption = ASource.Caption;
    Height = ASource.Height;
    PrintOnAllPages = ASource.PrintOnAllPages;
}

TGxFont &TGxReportTitle::Font() const
{
    return FFontStyle->Font();
}

void TGxReportTitle::SetFont(const TGxFont &AValue)
{
    Font().Assign(AValue);
}
