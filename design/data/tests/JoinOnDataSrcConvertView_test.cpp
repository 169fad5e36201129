/*
 * Checks how an old join definition is brought to version 3: silently when its data is in order,
 * otherwise through a wizard whose first page shows the old data for repair. Each test loads a
 * definition, sets the action to run inside the dialog, and only then calls Convert, which returns
 * once the dialog is done. The result, the dialog count, the recorded messages and the definition
 * itself show what happened.
 */
#include "JoinOnDataSrcConvertView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "JoinOnDataSrcOldVersionFixView.h"
#include "JoinOnFixture.h"

#include <QtWidgets/QPushButton>

using namespace joinontest;
using TWizard = TJoinOnDataSrcConvertView;

namespace {

// The wizard runs the test's action, shown offscreen as a modal dialog is.
class TConvertViewTest : public TJoinOnFixture<TWizard>
{
protected:
    bool Convert(TOrviJoinOnDataSrcDefine &ADefine)
    {
        return TWizard::Convert(FTemplate.get(), ADefine, *FLoader);
    }
    // Must be called before Convert. The action is copied into the handler, but what it captures
    // by reference has to live until Convert returns.
    void OnWizard(std::function<void(TWizard &)> AAction)
    {
        FOnDialog = [AAction](TWizard &AWizard) {
            AWizard.show();
            AAction(AWizard);
            AWizard.hide();
        };
    }
    // The caption of this button tells which step the wizard is on; 下一步 means there is still a
    // next step.
    static QString OkCaption(const TWizard &AWizard)
    {
        return AWizard.findChild<QPushButton *>(QStringLiteral("btnOk"))->text();
    }
};

} // namespace

TEST_F(TConvertViewTest, a_clean_version_2_definition_reads_version_3_without_a_dialog)
{
    auto define = Fixture(QStringLiteral("v2"));

    ASSERT_TRUE(Convert(*define));

    EXPECT_EQ(FDialogs, 0);
    EXPECT_TRUE(FTexts.isEmpty());
    EXPECT_EQ(define->Version(), 3);
    EXPECT_EQ(define->Count(), 2);
    EXPECT_EQ(define->Items(1)->OnList().Count(), 2);
}

TEST_F(TConvertViewTest, a_replaced_template_converts_by_template_part_and_closes_at_once)
{
    FServer.Get(QStringLiteral("/_test/folders?customers=1"));
    auto define = Fixture(QStringLiteral("v2_deleted_template"));
    QStringList atOpen;
    OnWizard([&](TWizard &AWizard) {
        TJoinOnDataSrcOldVersionFixView *page1 = AWizard.OldJoinOnFixView();
        ASSERT_NE(page1, nullptr);
        // Taken before the repair: row 2 is the table whose template no longer exists.
        atOpen << page1->TableList().GetCells(2, 2).GetAsString() << OkCaption(AWizard);
        EXPECT_EQ(page1->TableList().GetCells(2, 2).GetStyle().FontColor(), TColor(0x0000FF));
        page1->TableList().ChangeCurrent(QPoint(1, 2), false, true);
        // Set up before the click, because the click is what brings up the table choice that this
        // answers.
        PickTableWhenShown(QStringLiteral("客户档案"));
        Click(*page1, "btnReplace");

        // With the error repaired, this one click converts and closes the wizard, so no second
        // page needs confirming.
        Click(AWizard, "btnOk");
    });

    ASSERT_TRUE(Convert(*define));

    EXPECT_EQ(atOpen, (QStringList{"不存在", "下一步"}));
    EXPECT_EQ(FDialogs, 1);
    EXPECT_TRUE(FTexts.isEmpty()) << FTexts.join(u'\n').toStdString();
    // The missing table's place is taken by 客户档案, and the condition now joins the customer field
    // of 销售订单 to the customer name of 客户档案. The condition sits on the first table; the last table
    // has none.
    EXPECT_EQ(JsonOf(*define), JsonOf(R"({"version": 3, "tableList": [
        {"table": "销售订单", "join": "inner", "onList": [
            {"leftTable": "销售订单", "leftField": "f2", "leftFieldCaption": "客户",
             "rightTable": "客户档案", "rightField": "f2", "rightFieldCaption": "客户名称"}]},
        {"table": "客户档案"}]})"));
}

TEST_F(TConvertViewTest, next_with_errors_left_warns_and_stays_on_the_old_data)
{
    auto define = Fixture(QStringLiteral("v2_deleted_template"));
    QString caption;
    OnWizard([&](TWizard &AWizard) {
        // The refused click leaves the wizard open, so the caption and the page are read here, and
        // Cancel is needed to end the dialog.
        Click(AWizard, "btnOk");
        caption = OkCaption(AWizard);
        EXPECT_FALSE(AWizard.OldJoinOnFixView()->isHidden());
        Click(AWizard, "btnCancel");
    });

    EXPECT_FALSE(Convert(*define));

    EXPECT_EQ(caption, QStringLiteral("下一步"));
    EXPECT_EQ(FTexts, QStringList{"警告|请处理完所有错误后再点击下一步按钮。\r\n\r\n详情:\r\n\"供应商档案\" 没有加载完毕。"});
}

TEST_F(TConvertViewTest, cancel_leaves_the_definition_as_it_was)
{
    auto define = Fixture(QStringLiteral("v2_same_table"));
    // Kept as a copy because Convert works on the definition itself.
    const QJsonDocument before = JsonOf(*define);
    OnWizard([](TWizard &AWizard) { Click(AWizard, "btnCancel"); });

    EXPECT_FALSE(Convert(*define));

    EXPECT_EQ(FDialogs, 1);
    EXPECT_EQ(define->Version(), 2);
    // The version 3 list stays empty; the old data is held apart from it and reached through
    // Old().
    EXPECT_EQ(define->Count(), 0);
    EXPECT_EQ(JsonOf(*define), before);
}

TEST_F(TConvertViewTest, a_conversion_that_does_not_check_opens_the_wizard_on_the_old_data)
{
    auto define = Fixture(QStringLiteral("v2"));
    // The same fixture converts without a dialog when left alone. Pointing one condition at f9, a
    // field that does not exist, is what brings up the wizard.
    define->Old()->JoinOnManager().First()->LeftTableField = QStringLiteral("f9");
    QStringList shown;
    OnWizard([&](TWizard &AWizard) {
        TJoinOnDataSrcOldVersionFixView *page1 = AWizard.OldJoinOnFixView();
        // A failed ASSERT leaves only this action, not the test, so the checks after Convert still
        // run.
        ASSERT_NE(page1, nullptr);
        for (int col = 1; col <= 5; ++col)
            shown << page1->JoinOnList().GetCells(col, 1).GetAsString();
        Click(AWizard, "btnCancel");
    });

    EXPECT_FALSE(Convert(*define));

    // The broken field is still listed, marked [不存在] in column 4 beside 客户档案, and column 5 gives
    // the state of the row.
    EXPECT_EQ(shown, (QStringList{"本模板", "客户", "客户档案", "[不存在]f9", "加载失败"}));
}
