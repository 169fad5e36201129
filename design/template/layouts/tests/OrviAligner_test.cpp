/*
 * Checks how a form view is placed in an area from its minimum, maximum and margins, first as pure
 * arithmetic and then on real widgets. A table of one-axis cases is run through Place twice, once
 * as widths and once as heights, so both axes must obey the same rules. The fixture cases call
 * Execute, which applies such a place to the view and settles whether the extra-information panel
 * adds to the view's height or shares it.
 */
#include "OrviAligner.h"

#include "FormExtraInfoPnl.h"
#include "OrviAlignInfo.h"
#include "OrviFormExtraInfoLayout.h"
#include "PageContainer.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace {

TOrviSizeInfo Px(int AValue)
{
    return {suPixels, AValue};
}

TOrviSizeInfo Percent(int AValue)
{
    return {suPercent, AValue};
}

// The value beside an automatic unit is 0 and carries no size of its own.
const TOrviSizeInfo Auto{suAuto, 0};

// One axis of a placement: the constraints go in, and the offset, the size and the rest behind the
// view come out. The three add up to Extent unless a minimum leaves too little room, as with 20 +
// 1000 + 20 in an area of 700. Room left over by a maximum is shared in proportion to fixed
// margins: 400 in 1000 with margins 100 and 300 leaves 200 extra, split 50 and 150, which gives
// 150 and 450.
struct TAxisCase
{
    const char *Name;
    int Extent;
    TOrviSizeInfo Min, Max, Before, After;
    int Offset, Size, Rest;
};

// Widths and left and right margins; the same rules place heights.
const TAxisCase AxisCases[] = {
    {"all automatic fill the area", 1000, Auto, Auto, Auto, Auto, 0, 1000, 0},
    {"all automatic fill a small area too", 300, Auto, Auto, Auto, Auto, 0, 300, 0},
    {"within the bounds the margins stay", 700, Px(400), Px(800), Px(20), Px(30), 20, 650, 30},
    {"a minimum larger than the area overflows it", 700, Px(1000), Auto, Px(20), Px(20), 20, 1000, 20},
    {"a minimum overflowing automatic margins starts at 0", 700, Px(1000), Auto, Auto, Auto, 0, 1000, 0},
    {"a minimum that fits shares the rest to automatic margins", 700, Px(600), Auto, Px(80), Px(80), 80, 600, 80},
    {"a minimum with only the right margin automatic moves right", 700, Px(600), Auto, Px(150), Auto, 100, 600,
     0},
    {"a minimum with only the left margin automatic stays left", 700, Px(600), Auto, Auto, Px(150), 0, 600, 100},
    {"a maximum centres between automatic margins", 1000, Auto, Px(400), Auto, Auto, 300, 400, 300},
    {"a maximum between fixed margins of 0 stays at the start", 1000, Auto, Px(400), Px(0), Px(0), 0, 400, 600},
    {"a maximum shares the extra room as the fixed margins", 1000, Auto, Px(400), Px(100), Px(300), 150, 400, 450},
    {"a maximum with only the right margin automatic", 1000, Auto, Px(400), Px(50), Auto, 50, 400, 550},
    {"a maximum with only the left margin automatic", 1000, Auto, Px(400), Auto, Px(50), 550, 400, 50},
    {"percentages are of the area", 1000, Auto, Percent(50), Auto, Auto, 250, 500, 250},
    {"an automatic maximum fills between the margins", 2000, Auto, Auto, Px(10), Percent(1), 10, 1970, 20},
};

enum class TAxis { Horz, Vert };

// The case's constraints on one axis, the other axis automatic.
std::unique_ptr<TOrviAlignInfo> AxisInfo(const TAxisCase &ACase, TAxis AAxis)
{
    // No view is attached, since Place works from the constraints and the area alone.
    auto info = std::make_unique<TOrviAlignInfo>(nullptr);
    info->InitDef();
    // std::tie yields references, so the four assignments below write into info itself. Both
    // branches have the same tuple type, which the conditional needs.
    auto [min, max, before, after] =
        AAxis == TAxis::Horz ? std::tie(info->WidthMin, info->WidthMax, info->MarginLeft, info->MarginRight)
                             : std::tie(info->HeightMin, info->HeightMax, info->MarginTop, info->MarginBottom);
    min = ACase.Min;
    max = ACase.Max;
    before = ACase.Before;
    after = ACase.After;
    return info;
}

TEST(TOrviAligner, places_the_view_along_each_axis_by_its_constraints)
{
    for (const TAxisCase &c : AxisCases) {
        SCOPED_TRACE(c.Name);
        // The other axis is a constant 500 with automatic constraints, so it must come out filled,
        // with offset and rest 0.
        const TOrviAligner::TPlace horz = TOrviAligner::Place(*AxisInfo(c, TAxis::Horz), QSize(c.Extent, 500));
        const TOrviAligner::TPlace vert = TOrviAligner::Place(*AxisInfo(c, TAxis::Vert), QSize(500, c.Extent));

        // The members run left, top, width, height, right rest, bottom rest, so the vertical case
        // swaps each pair.
        EXPECT_EQ(horz, (TOrviAligner::TPlace{c.Offset, 0, c.Size, 500, c.Rest, 0}));
        EXPECT_EQ(vert, (TOrviAligner::TPlace{0, c.Offset, 500, c.Size, 0, c.Rest}));
    }
}

// A form view in a page container, with the extra-information panel below it.
class AlignerExecute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Info.InitDef();
        Extra.UpdateVisible(true);
    }

    TPageContainer Container;
    QWidget View;
    TOrviAlignInfo Info{&View};
    // Declared before Extra because members are initialised in this order and Extra receives the
    // pointer in its constructor.
    TFormExtraInfoPnl *Panel = new TFormExtraInfoPnl;
    TOrviFormExtraInfoLayout Extra{&View, &Container, TOrviBizPageService{}, QStringLiteral("销售订单"), Panel};
};

TEST_F(AlignerExecute, the_view_takes_its_place_less_the_scroll_position_and_the_container_the_rest)
{
    Info.WidthMax = Px(400);

    TOrviAligner::Execute(&Container, &View, nullptr, Info, false, QPoint(5, 7), QRect(10, 20, 1000, 600));

    // A width of 400 centred in 1000 leaves 300 on each side, so x is 10 + 300 - 5 = 305 and y is
    // 20 - 7 = 13. The height has no bound and takes all 600.
    EXPECT_EQ(View.geometry(), QRect(10 + 300 - 5, 20 - 7, 400, 600));
}

TEST_F(AlignerExecute, a_bounded_height_takes_the_extra_information_below_it_without_a_splitter)
{
    Info.HeightMax = Px(300);
    // The starting state is asserted so that the false results below are known to come from
    // Execute.
    ASSERT_TRUE(Extra.GetVisible());
    ASSERT_TRUE(Extra.IsSplitterMode());

    TOrviAligner::Execute(&Container, &View, &Extra, Info, false, QPoint(), QRect(0, 0, 800, 1000));

    EXPECT_FALSE(Extra.IsSplitterMode());
    EXPECT_FALSE(Extra.IsClientMode());
    // The maximum of 300 applies to the form alone; the panel's height comes on top of it.
    EXPECT_EQ(View.height(), 300 + Extra.GetHeight());
}

TEST_F(AlignerExecute, an_unbounded_height_gives_the_extra_information_the_client_area)
{
    TOrviAligner::Execute(&Container, &View, &Extra, Info, false, QPoint(), QRect(0, 0, 800, 1000));

    EXPECT_TRUE(Extra.IsClientMode());
    EXPECT_TRUE(Extra.IsSplitterMode());
    // Here the panel shares the 1000 of the area and adds nothing to the view.
    EXPECT_EQ(View.height(), 1000);
}

TEST_F(AlignerExecute, in_a_dialog_the_extra_information_always_adds_its_height)
{
    // The constraints are as unbounded as in the case above, and the dialog flag alone makes the
    // view grow beyond the area of 500.
    TOrviAligner::Execute(&Container, &View, &Extra, Info, true, QPoint(), QRect(0, 0, 800, 500));

    EXPECT_FALSE(Extra.IsSplitterMode());
    EXPECT_EQ(View.height(), 500 + Extra.GetHeight());
}

} // namespace
