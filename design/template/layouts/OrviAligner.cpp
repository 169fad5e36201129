/*
 * Computes a view's position and size by treating width and height as two independent axes. Place
 * converts the constraints of an axis to pixels in a TAxis, compares the extent with the bounds
 * plus margins and gets back offset, size and remaining room. Execute adds the extra-information
 * layout and the scroll position to this result, then sets the geometry before it passes the
 * remaining room to the container.
 */
#include "OrviAligner.h"

#include "OrviAlignInfo.h"
#include "OrviFormExtraInfoLayout.h"
#include "OrviPageContainerIntf.h"

#include <QtWidgets/QWidget>

#include <cmath>

namespace {

constexpr int AutoMinSize = 600;
constexpr int AutoMaxSize = 800;

int Pixels(const TOrviSizeInfo &AInfo, int AExtent, int AAuto)
{
    switch (AInfo.sUnit) {
    case suPixels:
        return AInfo.Value;
    case suPercent:
        // Rounded to the nearest pixel, halves away from zero: 50 percent of 1001 is 500.5 and
        // gives 501.
        return int(std::lround(double(AExtent) * AInfo.Value / 100.0));
    case suAuto:
        break;
    }
    return AAuto;
}

// The view along one axis: where it begins, its size, the room after it.
struct TSpan
{
    int Offset;
    int Size;
    int Rest;
};

// One axis of the constraints, in pixels of an area AExtent long.
struct TAxis
{
    TAxis(int AExtent, const TOrviSizeInfo &AMin, const TOrviSizeInfo &AMax, const TOrviSizeInfo &ABefore,
          const TOrviSizeInfo &AAfter)
        : Extent(AExtent), Min(Pixels(AMin, AExtent, AutoMinSize)), Max(Pixels(AMax, AExtent, AutoMaxSize)),
          Before(Pixels(ABefore, AExtent, 0)), After(Pixels(AAfter, AExtent, 0)), MinAuto(AMin.sUnit == suAuto),
          MaxAuto(AMax.sUnit == suAuto), BeforeAuto(ABefore.sUnit == suAuto), AfterAuto(AAfter.sUnit == suAuto)
    {
    }

    TSpan Fill() const { return {Before, Extent - Before - After, After}; }
    TSpan BelowMinimum() const;
    TSpan AboveMaximum() const;
    TSpan Place() const;

    int Extent, Min, Max, Before, After;
    // Kept apart from the pixel values, because an automatic minimum of 600 is handled differently
    // from a fixed one of 600.
    bool MinAuto, MaxAuto, BeforeAuto, AfterAuto;
};

// The view keeps its minimum; the room left over, if any, goes to the
// automatic margins.
TSpan TAxis::BelowMinimum() const
{
    const int rest = Extent - Min;
    if (rest <= 0)
        return {BeforeAuto ? 0 : Before, Min, AfterAuto ? 0 : After};
    if (BeforeAuto && AfterAuto)
        return {rest / 2, Min, rest - rest / 2};
    // With one automatic margin, that margin gets 0 and the fixed one shrinks to what is left: an
    // extent of 650, a minimum of 600, 100 before and automatic after give offset 50, size 600,
    // rest 0.
    if (AfterAuto)
        return {rest, Min, 0};
    if (BeforeAuto)
        return {0, Min, rest};
    return {Before, Min, After};
}

// The view keeps its maximum; the automatic margins take the extra room,
// two fixed margins share it in their proportion.
TSpan TAxis::AboveMaximum() const
{
    const int extra = Extent - Max;
    if (BeforeAuto && AfterAuto)
        return {extra / 2, Max, extra - extra / 2};
    if (AfterAuto)
        return {Before, Max, extra - Before};
    if (BeforeAuto)
        return {extra - After, Max, After};
    // Two margins of 0 have no proportion: the view stays at the start.
    const int offset = Before + After == 0 ? 0 : int(std::lround(double(extra) * Before / (Before + After)));
    // Margins of 100 and 300 around a maximum of 500 in an extent of 1000 split the extra 500 into
    // 125 and 375. Taking the rest by subtraction keeps the sum exact despite the rounding.
    return {offset, Max, extra - offset};
}

TSpan TAxis::Place() const
{
    // Margins count towards the bounds. An automatic minimum lets the view shrink below 600: an
    // extent of 400 without margins gives a size of 400.
    if (Extent < Min + Before + After)
        return MinAuto ? Fill() : BelowMinimum();
    if (Extent > Max + Before + After)
        return MaxAuto ? Fill() : AboveMaximum();
    return Fill();
}

} // namespace

TOrviAligner::TPlace TOrviAligner::Place(const TOrviAlignInfo &AAlignInfo, const QSize &AAlignSize)
{
    const TSpan horz = TAxis(AAlignSize.width(), AAlignInfo.WidthMin, AAlignInfo.WidthMax, AAlignInfo.MarginLeft,
                             AAlignInfo.MarginRight)
                           .Place();
    const TSpan vert = TAxis(AAlignSize.height(), AAlignInfo.HeightMin, AAlignInfo.HeightMax, AAlignInfo.MarginTop,
                             AAlignInfo.MarginBottom)
                           .Place();
    return {horz.Offset, vert.Offset, horz.Size, vert.Size, horz.Rest, vert.Rest};
}

void TOrviAligner::Execute(IOrviPageContainer *AConainer, QWidget *AFormView,
                           TOrviFormExtraInfoLayout *AFormExtraInfoLayout, const TOrviAlignInfo &AAlignInfo, bool IsDlg,
                           const QPoint &APosOffset, const QRect &AAlignRect)
{
    TPlace place = Place(AAlignInfo, AAlignRect.size());
    if (AFormExtraInfoLayout && AFormExtraInfoLayout->GetVisible()) {
        if (IsDlg || AAlignInfo.HeightMax.sUnit != suAuto || AAlignInfo.HeightMin.sUnit != suAuto) {
            AFormExtraInfoLayout->SetSplitterMode(false);
            // Added after Place, so the view may end up higher than HeightMax, and BottomMargin is
            // passed on as Place computed it.
            place.Height += AFormExtraInfoLayout->GetHeight();
        } else {
            AFormExtraInfoLayout->SetClientMode(true);
        }
    }
    // With the container scrolled down by 40, a view placed 10 below the area's top ends up 30
    // above it.
    AFormView->setGeometry(AAlignRect.left() + place.Left - APosOffset.x(),
                           AAlignRect.top() + place.Top - APosOffset.y(), place.Width, place.Height);
    if (AConainer) {
        AConainer->SetRightMargin(place.RightMargin);
        AConainer->SetBottomMargin(place.BottomMargin);
    }
}
