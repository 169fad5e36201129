/*
 * Keeps the paper in inches and works out pixels afresh on each request, so a change of resolution
 * or margin needs no update step. The rectangles and line positions build on PageWidth, PageHeight
 * and Margin, which round separately. At 96 pixels per inch the default page is 794 x 1122 pixels
 * with margins of 48, and its client area runs from (48, 96) to (746, 1026).
 */
#include "GxPageLayout.h"

#include "GxPrintRound_p.h"

#include <utility>

TGxPageLayout::TGxPageLayout()
{
    FLogicMargins.fill(0.5);
    RefreshPageSize();
}

// The orientation first: turning after the sizes were copied would turn
// the source's page a second time.
void TGxPageLayout::Assign(const TGxPageLayout &ASource)
{
    SetOrientation(ASource.FOrientation);
    FLogicMargins = ASource.FLogicMargins;
    FLogicPageWidth = ASource.FLogicPageWidth;
    FLogicPageHeight = ASource.FLogicPageHeight;
}

void TGxPageLayout::RefreshPageSize()
{
    FLogicPageWidth = 8.27;
    FLogicPageHeight = 11.69;
}

void TGxPageLayout::SetOrientation(TPrinterOrientation AValue)
{
    if (AValue == FOrientation)
        return;
    // The swap happens just on a real change, since a second call with the same value would turn
    // the page back.
    std::swap(FLogicPageWidth, FLogicPageHeight);
    FOrientation = AValue;
}

void TGxPageLayout::SetPixedsPerInch(int AX, int AY)
{
    FPixelsPerInchX = AX;
    FPixelsPerInchY = AY;
}

int TGxPageLayout::PageWidth() const
{
    return GxRoundEven(FPixelsPerInchX * FLogicPageWidth);
}

int TGxPageLayout::PageHeight() const
{
    return GxRoundEven(FPixelsPerInchY * FLogicPageHeight);
}

int TGxPageLayout::Margin(TGxMarginSide ASide) const
{
    return GxRoundEven(FLogicMargins[ASide] * Resolution(ASide));
}

void TGxPageLayout::SetMargin(TGxMarginSide ASide, int APixels)
{
    // The division is in double, so 50 pixels at 96 per inch are kept as 0.5208 inches and read
    // back as 50. The resolution must not be zero.
    FLogicMargins[ASide] = double(APixels) / Resolution(ASide);
}

bool TGxPageLayout::IsHorz(TGxMarginSide ASide)
{
    return ASide != msLeft && ASide != msRight;
}

plat::TRect TGxPageLayout::ClientRect() const
{
    return {LeftMargin(), TopMargin() + HeaderMargin(), PageWidth() - RightMargin(),
            PageHeight() - BottomMargin() - FooterMargin()};
}

int TGxPageLayout::ClientWidth() const
{
    const plat::TRect client = ClientRect();
    return client.Right - client.Left;
}

int TGxPageLayout::ClientHeight() const
{
    const plat::TRect client = ClientRect();
    return client.Bottom - client.Top;
}

plat::TRect TGxPageLayout::HeaderRect() const
{
    return {LeftMargin(), TopMargin(), PageWidth() - RightMargin(), TopMargin() + HeaderMargin()};
}

plat::TRect TGxPageLayout::FooterRect() const
{
    // The edge is rounded once and used twice, so the band's height is exactly FooterMargin.
    const int bottom = PageHeight() - BottomMargin();
    return {LeftMargin(), bottom - FooterMargin(), PageWidth() - RightMargin(), bottom};
}

int TGxPageLayout::GetMarginLinePos(TGxMarginSide ASide) const
{
    switch (ASide) {
    case msLeft:
        return LeftMargin();
    case msTop:
        return TopMargin();
    case msRight:
        return PageWidth() - RightMargin();
    case msBottom:
        return PageHeight() - BottomMargin();
    case msHeader:
        return TopMargin() + HeaderMargin();
    case msFooter:
        return PageHeight() - BottomMargin() - FooterMargin();
    }
    return 0;
}
