#pragma once
// Places a self-aligning form view inside the area its page container hands
// it, by the view's size constraints: each constraint in pixels, as a
// percentage of the area (widths and left and right margins of its width,
// heights and top and bottom margins of its height) or automatic (600 for a
// minimum, 800 for a maximum, 0 for a margin). Within the bounds the view
// fills the area between its margins; above the maximum the margins share
// what is left, below the minimum the view keeps its minimum and may
// overflow the area. Stateless.

#include <QtCore/QPoint>
#include <QtCore/QRect>

class IOrviPageContainer;
class QWidget;
class TOrviAlignInfo;
class TOrviFormExtraInfoLayout;

class TOrviAligner
{
public:
    TOrviAligner() = delete;

    // Offsets from the area's top left, the view's size, and the room left
    // right of and below it.
    struct TPlace
    {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        int RightMargin = 0;
        int BottomMargin = 0;

        friend bool operator==(const TPlace &, const TPlace &) = default;
    };

    static TPlace Place(const TOrviAlignInfo &AAlignInfo, const QSize &AAlignSize);

    // AFormView takes its place in AAlignRect, moved back by the container's
    // scroll position APosOffset; the container keeps the right and bottom
    // room. A visible extra-information layout below a dialog or a view of
    // bounded height leaves its splitter mode and adds its height to the
    // view's; below any other view it takes the client's area.
    static void Execute(IOrviPageContainer *AConainer, QWidget *AFormView,
                        TOrviFormExtraInfoLayout *AFormExtraInfoLayout, const TOrviAlignInfo &AAlignInfo, bool IsDlg,
                        const QPoint &APosOffset, const QRect &AAlignRect);
};
