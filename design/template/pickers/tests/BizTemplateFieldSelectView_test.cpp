#include "BizTemplateFieldSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "SalesOrderKit.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using designpickertest::TFieldList;

void GoTo(TBizTemplateFieldSelectView &AView, const QString &ACaption)
{
    AView.TableProp().SetCurRow(AView.TableProp().TreeRow() + designpickertest::NodeByCaption(AView.TableProp().Tree(), ACaption)->MajorIndex());
}

class BizTemplateFieldSelectViewTest : public designpickertest::TSalesOrderTest
{
};

} // namespace

TEST_F(BizTemplateFieldSelectViewTest, the_name_list_needs_a_checked_field_and_answers_the_paths)
{
    bool openWithNothing = false;
    WhenShown<TBizTemplateFieldSelectView>([&](TBizTemplateFieldSelectView &AView) {
        designpickertest::ClickButton(AView, "btnOK");
        openWithNothing = AView.isVisible();
        designpickertest::NodeByCaption(AView.TableProp().Tree(), "客户")->SetChecked(true);
        designpickertest::NodeByCaption(AView.TableProp().Tree(), "数量")->SetChecked(true);
        designpickertest::ClickButton(AView, "btnOK");
    });
    QString names = "unchanged";

    EXPECT_TRUE(TBizTemplateFieldSelectView::Execute(Template.get(), false, names));

    EXPECT_TRUE(openWithNothing);
    EXPECT_EQ(names, "本表单.客户,本表单.订单明细.数量");
}

TEST_F(BizTemplateFieldSelectViewTest, ticking_a_table_ticks_its_fields_for_the_field_list)
{
    WhenShown<TBizTemplateFieldSelectView>([](TBizTemplateFieldSelectView &AView) {
        designpickertest::NodeByCaption(AView.TableProp().Tree(), "收款计划")->SetChecked(true);
        designpickertest::ClickButton(AView, "btnOK");
    });
    TFieldList fields{DetailField("订单明细", "单价")};

    EXPECT_TRUE(TBizTemplateFieldSelectView::Execute(Template.get(), false, fields));

    EXPECT_EQ(fields, (TFieldList{DetailField("订单明细", "单价"), DetailField("收款计划", "期数"),
                                  DetailField("收款计划", "收款金额")}));
}

TEST_F(BizTemplateFieldSelectViewTest, the_restricted_single_form_confirms_only_on_a_field_and_answers_its_table)
{
    QStringList shown;
    bool openOnTable = false;
    WhenShown<TBizTemplateFieldSelectView>([&](TBizTemplateFieldSelectView &AView) {
        const TGxTree &tree = AView.TableProp().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            shown << tree.Items(i)->Caption();
        GoTo(AView, "订单明细");
        designpickertest::ClickButton(AView, "btnOK");
        openOnTable = AView.isVisible();
        GoTo(AView, "数量");
        designpickertest::ClickButton(AView, "btnOK");
    });
    TOrviObjectField *table = nullptr;
    TOrviField *field = nullptr;

    EXPECT_TRUE(TBizTemplateFieldSelectView::Execute(Template.get(), {lftInteger, lftFloat, lftDouble, lftBigInt},
                                                     false, table, field));

    EXPECT_EQ(shown, (QStringList{"本表单", "金额合计", "订单明细", "数量", "单价", "金额", "收款计划", "期数",
                                  "收款金额"}));
    EXPECT_TRUE(openOnTable);
    EXPECT_EQ(field, DetailField("订单明细", "数量"));
    EXPECT_EQ(table, Detail("订单明细")->GetBizClassPropDefine());
}

TEST_F(BizTemplateFieldSelectViewTest, the_single_form_starts_on_the_given_field)
{
    TOrviField *start = nullptr;
    WhenShown<TBizTemplateFieldSelectView>([&](TBizTemplateFieldSelectView &AView) {
        start = TOrviBizTemplateTreeBuilder::GetField(AView.TableProp().CurNode());
        GoTo(AView, "状态");
        designpickertest::ClickButton(AView, "btnOK");
    });
    TOrviField *field = DetailField("收款计划", "期数");

    EXPECT_TRUE(TBizTemplateFieldSelectView::Execute(Template.get(), true, field));

    EXPECT_EQ(start, DetailField("收款计划", "期数"));
    EXPECT_EQ(field, MasterField("状态"));
}

TEST_F(BizTemplateFieldSelectViewTest, cancel_answers_false_and_changes_nothing)
{
    const struct
    {
        const char *Form;
        std::function<bool()> Run;
    } forms[] = {
        {"names", [&] {
             QString names = "本表单.客户";
             return TBizTemplateFieldSelectView::Execute(Template.get(), false, names) || names != "本表单.客户";
         }},
        {"fields", [&] {
             TFieldList fields{MasterField("客户")};
             return TBizTemplateFieldSelectView::Execute(Template.get(), false, fields) ||
                    fields != TFieldList{MasterField("客户")};
         }},
        {"restricted", [&] {
             TOrviObjectField *table = nullptr;
             TOrviField *field = MasterField("金额合计");
             return TBizTemplateFieldSelectView::Execute(Template.get(), {lftFloat}, false, table, field) ||
                    field != MasterField("金额合计") || table;
         }},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.Form);
        WhenShown<TBizTemplateFieldSelectView>([](TBizTemplateFieldSelectView &AView) {
            AView.TableProp().Tree().Items(1)->SetChecked(true);
            designpickertest::ClickButton(AView, "btnCancel");
        });

        EXPECT_FALSE(form.Run());
    }
}
