#include "BizClassFieldSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviImageComboBox.h"
#include "SalesOrderKit.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using designpickertest::TFieldList;

// The dialog as the user sees it: the chosen table and each row as its
// caption, checked rows marked "*".
struct TSeen
{
    QString Table;
    QStringList Rows;
};

TSeen SeenOf(const TBizClassFieldSelectView &AView)
{
    TSeen seen{AView.TableCombo().currentText(), {}};
    const TGxTree &tree = AView.TableProp().Tree();
    for (int i = 0; i < tree.Count(); ++i)
        seen.Rows << tree.Items(i)->Caption() + (tree.Items(i)->Checked() ? "*" : "");
    return seen;
}

void CheckRow(TBizClassFieldSelectView &AView, int ARow)
{
    AView.TableProp().Tree().Items(ARow)->SetCheckState(csChecked);
}

void ClickLink(QWidget &AView, const char *ALabel)
{
    Q_EMIT AView.findChild<QLabel *>(ALabel)->linkActivated("#");
}

class BizClassFieldSelectViewTest : public designpickertest::TSalesOrderTest
{
};

} // namespace

TEST_F(BizClassFieldSelectViewTest, an_empty_list_starts_on_the_own_form_with_nothing_checked)
{
    TSeen seen;
    WhenShown<TBizClassFieldSelectView>([&](TBizClassFieldSelectView &AView) {
        seen = SeenOf(AView);
        designpickertest::ClickButton(AView, "btnCancel");
    });
    TFieldList fields;

    EXPECT_FALSE(TBizClassFieldSelectView::Execute(Template.get(), false, fields));

    EXPECT_EQ(seen.Table, "本表单");
    EXPECT_EQ(seen.Rows, (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计"}));
    EXPECT_TRUE(fields.empty());
}

TEST_F(BizClassFieldSelectViewTest, fields_of_a_detail_table_start_on_that_table_with_exactly_them_checked)
{
    TSeen seen;
    WhenShown<TBizClassFieldSelectView>([&](TBizClassFieldSelectView &AView) {
        seen = SeenOf(AView);
        designpickertest::ClickButton(AView, "btnOK");
    });
    TFieldList fields{DetailField("订单明细", "金额"), DetailField("订单明细", "数量")};

    EXPECT_TRUE(TBizClassFieldSelectView::Execute(Template.get(), false, fields));

    EXPECT_EQ(seen.Table, "订单明细");
    EXPECT_EQ(seen.Rows, (QStringList{"商品", "数量*", "单价", "金额*"}));
    EXPECT_EQ(fields, (TFieldList{DetailField("订单明细", "数量"), DetailField("订单明细", "金额")}));
}

TEST_F(BizClassFieldSelectViewTest, checks_made_before_switching_tables_away_and_back_are_lost)
{
    TSeen back;
    WhenShown<TBizClassFieldSelectView>([&](TBizClassFieldSelectView &AView) {
        CheckRow(AView, 0);
        AView.TableCombo().setCurrentIndex(2);
        CheckRow(AView, 1);
        AView.TableCombo().setCurrentIndex(0);
        back = SeenOf(AView);
        CheckRow(AView, 3);
        designpickertest::ClickButton(AView, "btnOK");
    });
    TFieldList fields;

    EXPECT_TRUE(TBizClassFieldSelectView::Execute(Template.get(), false, fields));

    EXPECT_EQ(back.Rows, (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计"}));
    EXPECT_EQ(fields, TFieldList{MasterField("下单日期")});
}

TEST_F(BizClassFieldSelectViewTest, ok_with_nothing_checked_stays_open_and_cancel_keeps_the_list)
{
    bool openAfterOk = false;
    WhenShown<TBizClassFieldSelectView>([&](TBizClassFieldSelectView &AView) {
        AView.TableProp().Tree().Items(1)->SetCheckState(csUnChecked);
        designpickertest::ClickButton(AView, "btnOK");
        openAfterOk = AView.isVisible();
        designpickertest::ClickButton(AView, "btnCancel");
    });
    TFieldList fields{MasterField("客户")};

    EXPECT_FALSE(TBizClassFieldSelectView::Execute(Template.get(), false, fields));

    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(fields, TFieldList{MasterField("客户")});
}

TEST_F(BizClassFieldSelectViewTest, select_all_then_invert_leaves_nothing_checked)
{
    TSeen all, inverted;
    WhenShown<TBizClassFieldSelectView>([&](TBizClassFieldSelectView &AView) {
        CheckRow(AView, 1);
        ClickLink(AView, "lblSelectAll");
        all = SeenOf(AView);
        ClickLink(AView, "lblInvertSelect");
        inverted = SeenOf(AView);
        designpickertest::ClickButton(AView, "btnCancel");
    });
    TFieldList fields;

    TBizClassFieldSelectView::Execute(Template.get(), true, fields);

    EXPECT_EQ(all.Rows, (QStringList{"订单编号*", "客户*", "联系人*", "下单日期*", "金额合计*", "状态*"}));
    EXPECT_EQ(inverted.Rows, (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计", "状态"}));
}
