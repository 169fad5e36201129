#include "OrviWorkflowRender.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviWorkflowDefine.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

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

    const QStringList reviewCards{"王五  发起流程\r\n2024-05-01 09:00", "李四 同意 2024-05-01 10:30\r\n好",
                                  "赵六 拒绝 昨天\r\n", "孙八 未处理"};
    ASSERT_EQ(review.ColCount(), int(reviewCards.size()) + 1);
    ASSERT_EQ(review.RowCount(), 3);
    for (int col = 1; col <= int(reviewCards.size()); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(review.GetCells(col, 2).GetText(), reviewCards[col - 1]);
        EXPECT_EQ(review.GetColWidths(col), 258);
    }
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

    workflow.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"stateList":[{"step":0}]})")));
    TOrviWorkflowRender::Render(workflow, review, cc);

    EXPECT_EQ(review.ColCount(), 2);
    EXPECT_EQ(review.GetCells(1, 2).Data(), workflow.StatList().Items(0));
}
