#pragma once
// The paper of a print report: its size and six margins in inches, its
// orientation and whether the grid is centred in the client area. Pixel
// forms are taken at the report's resolution (X for widths and the left and
// right margins, Y for the rest), rounded to the nearest integer, halves to
// even. The header band lies between the top margin and the client area,
// the footer band between the client area and the bottom margin.

#include "Rect.h"

#include <array>
#include <cstdint>

enum TGxMarginSide : std::uint8_t { msLeft, msTop, msRight, msBottom, msHeader, msFooter };
constexpr int GxMarginSideCount = 6;

enum TPrinterOrientation : std::uint8_t { poPortrait, poLandscape };

class TGxPageLayout
{
public:
    // Margins of half an inch, portrait A4, centred horizontally.
    TGxPageLayout();

    // Orientation, margins and page size: the copy equals the source.
    void Assign(const TGxPageLayout &ASource);
    // Back to A4: 8.27 x 11.69 inches.
    void RefreshPageSize();

    double LogicMargin(TGxMarginSide ASide) const { return FLogicMargins[ASide]; }
    void SetLogicMargin(TGxMarginSide ASide, double AInches) { FLogicMargins[ASide] = AInches; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    // A change swaps the page's width and height.
    void SetOrientation(TPrinterOrientation AValue);
    double LogicPageWidth() const { return FLogicPageWidth; }
    void SetLogicPageWidth(double AInches) { FLogicPageWidth = AInches; }
    double LogicPageHeight() const { return FLogicPageHeight; }
    void SetLogicPageHeight(double AInches) { FLogicPageHeight = AInches; }
    bool HorzAlignCenter() const { return FHorzAlignCenter; }
    void SetHorzAlignCenter(bool AValue) { FHorzAlignCenter = AValue; }
    bool VertAlignCenter() const { return FVertAlignCenter; }
    void SetVertAlignCenter(bool AValue) { FVertAlignCenter = AValue; }

    int PixelsPerInchX() const { return FPixelsPerInchX; }
    int PixelsPerInchY() const { return FPixelsPerInchY; }
    void SetPixedsPerInch(int AX, int AY);

    int PageWidth() const;
    int PageHeight() const;
    // A margin in pixels; setting one stores pixels / resolution inches.
    int Margin(TGxMarginSide ASide) const;
    void SetMargin(TGxMarginSide ASide, int APixels);
    int LeftMargin() const { return Margin(msLeft); }
    int TopMargin() const { return Margin(msTop); }
    int RightMargin() const { return Margin(msRight); }
    int BottomMargin() const { return Margin(msBottom); }
    int HeaderMargin() const { return Margin(msHeader); }
    int FooterMargin() const { return Margin(msFooter); }
    // The margin is a horizontal line: top, bottom, header and footer.
    static bool IsHorz(TGxMarginSide ASide);

    plat::TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    plat::TRect HeaderRect() const;
    plat::TRect FooterRect() const;
    // Where the line of a margin is drawn on the page.
    int GetMarginLinePos(TGxMarginSide ASide) const;

private:
    int Resolution(TGxMarginSide ASide) const { return IsHorz(ASide) ? FPixelsPerInchY : FPixelsPerInchX; }

    std::array<double, GxMarginSideCount> FLogicMargins;
    TPrinterOrientation FOrientation = poPortrait;
    int FPixelsPerInchX = 96;
    int FPixelsPerInchY = 96;
    double FLogicPageHeight = 0;
    double FLogicPageWidth = 0;
    bool FVertAlignCenter = false;
    bool FHorzAlignCenter = true;
};
