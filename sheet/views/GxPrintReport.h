#pragma once
// The paginated form of a grid print: the page layout, the grid's column
// widths and row heights as twips lists (zoomed and converted to pixels at
// the report's resolution), per-index print overrides in report pixels
// (0 = none) that skip all of that, the pages, the page headers and footers
// and the report titles. It draws nothing and knows no grid control: grid
// columns and rows are plain indexes. Changing the resolution or the zoom
// changes every pixel result at once, without rebuilding the pages.

#include "GxPageLayout.h"
#include "GxSizeList2.h"
#include "GxStyleRecord.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TGxFont;
class TGxGridStyle;
class TGxPageColontitles;
class TGxPrintPage;
class TGxReprotTitles;

class TGxPrintReport
{
public:
    using TGxPrintPageEvent = std::function<void(TGxPrintReport &AReport, int APageIndex)>;
    // Asked to build the pages again (the preview after a change of sizes).
    using TGxReportNeedBuildEvent = std::function<void(TGxPrintReport &AReport, int AFromPage, int &ACurrentPage)>;

    // At the screen's resolution.
    TGxPrintReport();
    ~TGxPrintReport();
    TGxPrintReport(const TGxPrintReport &) = delete;
    TGxPrintReport &operator=(const TGxPrintReport &) = delete;

    // The pages and both override lists; the size lists stay.
    void Clear();
    TGxPrintPage &NewPage();
    TGxPrintPage &NewPage(int AIndex);
    int IndexOf(const TGxPrintPage *APage) const;
    int PageCount() const { return int(FPages.size()); }
    // Raises EListError for an index outside the pages.
    TGxPrintPage &GetPage(int AIndex) const;

    int PixelsPerInchX() const { return FPixelsPerInchX; }
    int PixelsPerInchY() const { return FPixelsPerInchY; }
    // Also the layout's and the width (height) list's resolution.
    void SetPixelsPerInchX(int AValue);
    void SetPixelsPerInchY(int AValue);
    QSize PixelsPerInch() const { return QSize(FPixelsPerInchX, FPixelsPerInchY); }
    void SetPixelsPerInch(const QSize &AValue);
    int Zoom() const { return FZoom; }
    // Percent; the size lists' scale is Zoom / 100.
    void SetZoom(int AValue);

    TGxSizeList2 &Widths() { return FWidths; }
    const TGxSizeList2 &Widths() const { return FWidths; }
    TGxSizeList2 &Heights() { return FHeights; }
    const TGxSizeList2 &Heights() const { return FHeights; }
    const TIntegerSList &PrintWidths() const { return FPrintWidths; }
    const TIntegerSList &PrintHeights() const { return FPrintHeights; }
    void AdjustPrintWidth(int ACol, int AWidth) { FPrintWidths.SetItem(ACol, AWidth); }
    void AdjustPrintHeight(int ARow, int AHeight) { FPrintHeights.SetItem(ARow, AHeight); }
    // Pixels of the columns (rows) before ACol (ARow), within the list's count.
    int CalcLeft(int ACol) const;
    int CalcTop(int ARow) const;
    // Where the whole grid starts inside the client area when centred.
    int GridOffsetX() const;
    int GridOffsetY() const;

    // Calls OnNeedBuild from page 0.
    void ReBuildPages();

    TGxPageLayout &PageLayout() { return FPageLayout; }
    const TGxPageLayout &PageLayout() const { return FPageLayout; }
    void SetPageLayout(const TGxPageLayout &AValue) { FPageLayout.Assign(AValue); }
    TGxPageColontitles &PageHeader() const { return *FPageHeader; }
    void SetPageHeader(const TGxPageColontitles &AValue);
    TGxPageColontitles &PageFooter() const { return *FPageFooter; }
    void SetPageFooter(const TGxPageColontitles &AValue);
    TGxReprotTitles &Titles() const { return *FTitles; }
    void SetTitles(const TGxReprotTitles &AValue);
    TGxFont &TitleFont() const;
    void SetTitleFont(const TGxFont &AValue);

    // A frame of GridBorderWidth / 1152 inch around the printed grid.
    bool PrintGridBorder() const { return GridBorderWidth != 0; }
    // One point (16) or none.
    void SetPrintGridBorder(bool AValue) { GridBorderWidth = AValue ? 16 : 0; }

    QString Title;
    int GridBorderWidth = 16;
    TColor GridBorderColor = clBlack;
    bool FitGridToPageWidth = false;
    bool ExtendGridRowToPageHeidht = false;
    bool PrintGridLines = false;
    // Width of the printed grid lines in twips.
    int GridLineTwips = 0;
    bool Monochrome = false;
    // The spooler's job title.
    QString DocumentName;
    // The number printed for the first page.
    int StartPageNo = 1;
    TGxPrintPageEvent OnBeginPage;
    TGxPrintPageEvent OnEndPage;
    TGxReportNeedBuildEvent OnNeedBuild;

private:
    int SumPixels(const TGxSizeList2 &AList, int ATo) const;

    TGxSizeList2 FWidths{false};
    TGxSizeList2 FHeights{true};
    TIntegerSList FPrintWidths{false};
    TIntegerSList FPrintHeights{true};
    std::vector<std::unique_ptr<TGxPrintPage>> FPages;
    TGxPageLayout FPageLayout;
    int FPixelsPerInchX = 96;
    int FPixelsPerInchY = 96;
    int FZoom = 100;
    std::unique_ptr<TGxPageColontitles> FPageHeader;
    std::unique_ptr<TGxPageColontitles> FPageFooter;
    std::unique_ptr<TGxReprotTitles> FTitles;
    std::unique_ptr<TGxGridStyle> FTitleFontStyle;
};
