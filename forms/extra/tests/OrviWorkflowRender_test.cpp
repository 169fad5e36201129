/*
 * Checks how a workflow read from JSON becomes cards in two grids, one for review steps and one
 * for carbon copies. Two tests compare texts, sizes and cell data on plain grids; the last one
 * shows a real panel, grabs the review grid's viewport and counts dark pixels. A card's text sits
 * in row 2 of its column, and its data is the address of the state in the workflow's list, so the
 * workflow has to outlive the use of that data.
 */
#include "OrviWorkflowRender.h"

#include "FormExtraInfoPnl.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviWorkflowDefine.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

TEST(TOrviWorkflowRender, each_state_gets_a_card_on_its_strip)
{
    TOrviWorkflow workflow;
    workflow.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"stateList":[{"step":0,"actionType":"review","operatorName":"王五",)"
        R"("opreateDateTime":"2024-05-01 09:00:00"},)"
        R"({"step":1,"actionType":"review","status":"yes","operatorName":"李四",)"
        R"("opreateDateTime":"2024-05-01 10:30:00","comment":"好"},)"
        R"({"step":2,"actionType":"carbonCopy","operatorName":"钱七"},)"
        R"({"step":2,"actionType":"review","status":"no","operatorName":"赵六","opreateDateTime":"昨天"},)"
        R"({"step":3,"actionType":"review","operatorName":"孙八"}]})")));
    TVornDataGrid review;
    TVornDataGrid cc;

    TOrviWorkflowRender::Render(workflow, review, cc);

    // Step 0 without a status reads as the start of the flow, and a later one as not handled.
    // Times are cut to minutes, 09:00:00 to 09:00, while text that is no time stays as it is. The
    // refused card has no comment and so ends in a bare line break.
    const QStringList reviewCards{"王五  发起流程\r\n2024-05-01 09:00", "李四 同意 2024-05-01 10:30\r\n好",
                                  "赵六 拒绝 昨天\r\n", "孙八 未处理"};
    ASSERT_EQ(review.ColCount(), int(reviewCards.size()) + 1);
    ASSERT_EQ(review.RowCount(), 3);
    for (int col = 1; col <= int(reviewCards.size()); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(review.GetCells(col, 2).GetText(), reviewCards[col - 1]);
        EXPECT_EQ(review.GetColWidths(col), 258);
    }
    // Only review states advance the column: item 1 is in column 2, item 2 goes to the carbon copy
    // grid, and item 3 lands in review column 3.
    EXPECT_EQ(review.GetCells(2, 2).Data(), workflow.StatList().Items(1));
    EXPECT_FALSE(review.GetColVisible(0));
    EXPECT_FALSE(review.GetRowVisible(0));
    EXPECT_EQ(review.GetRowHeights(1), 8);
    EXPECT_EQ(review.GetRowHeights(2), 147);
    ASSERT_EQ(cc.ColCount(), 2);
    EXPECT_EQ(cc.GetCells(1, 2).GetText(), QStringLiteral("钱七 未处理"));
    EXPECT_EQ(cc.GetCells(1, 2).Data(), workflow.StatList().Items(2));
}

TEST(TOrviWorkflowRender, a_second_render_keeps_only_the_new_cards)
{
    TOrviWorkflow workflow;
    workflow.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"stateList":[{"step":0,"actionType":"review"},{"step":1,"actionType":"review"}]})")));
    TVornDataGrid review;
    TVornDataGrid cc;
    TOrviWorkflowRender::Render(workflow, review, cc);

    // The single new state has no actionType and still gets a review card, so the strip goes from
    // three columns to two.
    workflow.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"stateList":[{"step":0}]})")));
    TOrviWorkflowRender::Render(workflow, review, cc);

    EXPECT_EQ(review.ColCount(), 2);
    EXPECT_EQ(review.GetCells(1, 2).Data(), workflow.StatList().Items(0));
}

namespace {

// The dark pixels of an area of a picture: text drawn there.
int DarkPixels(const QImage &AImage, const QRect &AArea)
{
    // Counts the pixels with a grey value below 100, each comparison adding 1 or 0. Both loops
    // include their end, since QRect::bottom() and right() are the last line and column inside the
    // area. The area must lie within the image.
    int dark = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            dark += qGray(AImage.pixel(x, y)) < 100;
    return dark;
}

} // namespace

// The review page of the panel under a form, as the demo order's two states
// show on it: each card draws both lines of its text, and the strip of cards
// has no selection frame.
TEST(TOrviWorkflowRender, the_review_page_draws_each_card_whole_and_no_selection)
{
    TOrviWorkflow workflow;
    workflow.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
        R"({"stateList":[{"step":0,"actionType":"","status":"start","operatorName":"王五",)"
        R"("opreateDateTime":"2024-05-01 09:00:00"},)"
        R"({"step":1,"actionType":"review","status":"agree","operatorName":"李四",)"
        R"("opreateDateTime":"2024-05-01 10:00:00","comment":"同意"}]})")));
    TFormExtraInfoPnl panel;
    // Wide enough for both cards, which end at about 1 + 2 * 258 = 517.
    panel.resize(800, 200);
    TVornDataGrid &review = *panel.gridReviewState;
    TOrviWorkflowRender::Render(workflow, review, *panel.gridCCState);
    panel.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();

    const QImage picture = review.viewport()->grab().toImage();

    // Cards of 258 pixels from the left; row 1 is 8 pixels high, the card
    // row follows, inset by 14: a 20-pixel title band, then the next line.
    for (int card = 0; card < 2; ++card) {
        SCOPED_TRACE(card);
        // The text of card 0 starts at 1 + 14 = 15 and that of card 1 at 1 + 258 + 14 = 273; 200
        // pixels from there stay inside the card.
        const int left = 1 + 258 * card + 14;
        EXPECT_GT(DarkPixels(picture, QRect(left, 9 + 14, 200, 20)), 0) << "no title line";
        EXPECT_GT(DarkPixels(picture, QRect(left, 9 + 14 + 20, 200, 16)), 0) << "no second line";
    }
    // The strip above the cards is 1 + 8 = 9 pixels high and holds no text, so a dark pixel there
    // can only come from a frame.
    EXPECT_EQ(DarkPixels(picture, QRect(0, 0, 520, 9)), 0) << "a selection frame on the strip";
}
