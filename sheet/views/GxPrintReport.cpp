/*
 * Owns the pages, sizes and page settings of a report and keeps resolution and zoom in step across
 * them. Resolution goes to both the page layout and the size lists, zoom to the size lists alone.
 * Pages refer back to this report and its size lists, so NewPage creates them bound to it. Filling
 * them is left to the OnNeedBuild handler.
 */
#include "GxPrintReport.h"

#include "Exception.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPrintPage.h"
#include "GxReportTitle.h"
#include "Screen.h"

#include <algorithm>

TGxPrintReport::TGxPrintReport()
    : FPageHeader(std::make_unique<TGxPageColontitles>()), FPageFooter(std::make_unique<TGxPageColontitles>()),
      FTitles(std::make_unique<TGxReprotTitles>()), FTitleFontStyle(std::make_unique<TGxGridStyle>())
{
    // Starting from the screen's resolution gives the layout and both size lists the same value
    // from the outset.
    const int screen = plat::PixelsPerInch();
    SetPixelsPerInch(QSize(screen, screen));
}

TGxPrintReport::~TGxPrintReport() = default;

// Destroys the pages, so references from NewPage or GetPage end here; the report's own widths and
// heights stay.
void TGxPrintReport::Clear()
{
    FPages.clear();
    FPrintWidths.Clear();
    FPrintHeights.Clear();
}

TGxPrintPage &TGxPrintReport::NewPage()
{
    return *FPages.emplace_back(std::make_unique<TGxPrintPage>(*this));
}

TGxPrintPage &TGxPrintReport::NewPage(int AIndex)
{
    // An index equal to PageCount is accepted and appends.
    if (AIndex < 0 || AIndex > PageCount())
        throw EListError(AIndex);
    return **FPages.insert(FPages.begin() + AIndex, std::make_unique<TGxPrintPage>(*this));
}

int TGxPrintReport::IndexOf(const TGxPrintPage *APage) const
{
    const auto found =
        std::find_if(FPages.begin(), FPages.end(), [APage](const auto &page) { return page.get() == APage; });
    return found == FPages.end() ? -1 : int(found - FPages.begin());
}

TGxPrintPage &TGxPrintReport::GetPage(int AIndex) const
{
    if (AIndex < 0 || AIndex >= PageCount())
        throw EListError(AIndex);
    return *FPages[std::size_t(AIndex)];
}

void TGxPrintReport::SetPixelsPerInchX(int AValue)
{
    FPixelsPerInchX = AValue;
    // The layout takes both axes in one call, so the other axis is handed back unchanged.
    FPageLayout.SetPixedsPerInch(AValue, FPageLayout.PixelsPerInchY());
    FWidths.SetPixelsPerInch(AValue);
}

void TGxPrintReport::SetPixelsPerInchY(int AValue)
{
    FPixelsPerInchY = AValue;
    FPageLayout.SetPixedsPerInch(FPageLayout.PixelsPerInchX(), AValue);
    FHeights.SetPixelsPerInch(AValue);
}

void TGxPrintReport::SetPixelsPerInch(const QSize &AValue)
{
    SetPixelsPerInchX(AValue.width());
    SetPixelsPerInchY(AValue.height());
}

void TGxPrintReport::SetZoom(int AValue)
{
    FZoom = AValue;
    // Dividing by 100.0 keeps the fraction: 75 becomes 0.75, where integer division would give 0.
    FWidths.SetScale(AValue / 100.0);
    FHeights.SetScale(AValue / 100.0);
}

int TGxPrintReport::SumPixels(const TGxSizeList2 &AList, int ATo) const
{
    // Capping ATo at the last entry lets a column or row past the end yield the full sum.
    return AList.SummTo(0, std::min(ATo, AList.Count() - 1));
}

int TGxPrintReport::CalcLeft(int ACol) const
{
    // The left edge of column 3 is the sum of columns 0 to 2.
    return SumPixels(FWidths, ACol - 1);
}

int TGxPrintReport::CalcTop(int ARow) const
{
    return SumPixels(FHeights, ARow - 1);
}

int TGxPrintReport::GridOffsetX() const
{
    if (!FPageLayout.HorzAlignCenter())
        return 0;
    // Sums every column of the report, while the page's own GridOffsetX sums just the columns
    // placed on that page.
    return (FPageLayout.ClientWidth() - SumPixels(FWidths, FWidths.Count() - 1)) / 2;
}

int TGxPrintReport::GridOffsetY() const
{
    if (!FPageLayout.VertAlignCenter())
        return 0;
    return (FPageLayout.ClientHeight() - SumPixels(FHeights, FHeights.Count() - 1)) / 2;
}

void TGxPrintReport::ReBuildPages()
{
    // This local starts at 0 and is dropped afterwards; without a handler the pages stay as they
    // are.
    int currentPage = 0;
    if (OnNeedBuild)
        OnNeedBuild(*this, 0, currentPage);
}

void TGxPrintReport::SetPageHeader(const TGxPageColontitles &AValue)
{
    FPageHeader->Assign(AValue);
}

void TGxPrintReport::SetPageFooter(const TGxPageColontitles &AValue)
{
    FPageFooter->Assign(AValue);
}

void TGxPrintReport::SetTitles(const TGxReprotTitles &AValue)
{
    FTitles->Assign(AValue);
}

TGxFont &TGxPrintReport::TitleFont() const
{
    return FTitleFontStyle->Font();
}

void TGxPrintReport::SetTitleFont(const TGxFont &AValue)
{
    TitleFont().Assign(AValue);
}
