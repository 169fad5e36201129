/*
 * Exercises the pickers for a template's tables and fields, mostly on a sales order with one
 * master and two detail tables. Some tests fill a view with InitView and read its tree; others
 * call the static Execute, which answers true for OK and false for Cancel. For the latter, the
 * clicks are registered with WhenShown or ClickWhenShown before Execute, since its answer depends
 * on them. Accepting overwrites the caller's variable, cancelling leaves it alone.
 */
#include "BizClassFieldSelectView.h"
#include "BizTemplateFieldSelectView.h"
#include "OrviTemplateTableSelectView.h"
#include "TemplateObjFieldSelectView.h"

#include "DesignFormWatch.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "SalesOrderKit.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using designpickertest::TSalesOrderTest;

class TemplateObjFieldSelectTest : public TSalesOrderTest
{
protected:
    // The order fixes the tree positions used below: 0 is the root, 1 to 6 the master's fields, 7
    // the first detail table with its fields at 8 to 11, 12 the second with its fields at 13 and
    // 14.
    TOrviBizClassList Tables() const { return {Template->GetMasterBizClass(), Detail("订单明细"), Detail("收款计划")}; }
    TGxTreeNode *Node(const TTemplateObjFieldSelectView &AView, int AIndex) const
    {
        return AView.TreeField().Tree().Items(AIndex);
    }
};

} // namespace

TEST_F(TSalesOrderTest, the_table_list_puts_the_detail_tables_under_the_master)
{
    TOrviTemplateTableSelectView view;

    view.InitView(Template.get());

    const TGxTree &tree = view.TreeViewTable().Tree();
    EXPECT_EQ(designpickertest::IndentedCaptions(tree), (QStringList{"基本信息", "  订单明细", "  收款计划"}));
    EXPECT_EQ((QList<int>{tree.Items(0)->ImageIndex(), tree.Items(1)->ImageIndex(), tree.Items(2)->ImageIndex()}),
              (QList<int>{0, 1, 2}));
    EXPECT_TRUE(tree.Items(0)->GetExpanded());
}

TEST_F(TSalesOrderTest, a_template_with_only_a_master_lists_the_single_node_basic_information)
{
    TOrviUserTemplate single;
    single.ReadFromJsonStr(R"({"templateName": "单表", "caption": "单表", "tableMapList": [{"name": "tableDefine0",
        "tableCaption": "单表", "fillDirection": 0, "fieldMapList": [{"caption": "名称", "name": "f1", "type": 0}]}]})");
    TOrviTemplateTableSelectView view;

    view.InitView(&single);

    // The table's own caption is 单表, so this shows that the root's text is fixed and not taken
    // from the table.
    EXPECT_EQ(designpickertest::IndentedCaptions(view.TreeViewTable().Tree()), QStringList{"基本信息"});
}

TEST_F(TSalesOrderTest, ok_on_the_root_returns_the_master_table_and_ok_on_a_row_its_table)
{
    const struct
    {
        int Row;
        IOrviBizClass *Want;
    } cases[] = {{0, Template->GetMasterBizClass()}, {2, Detail("收款计划")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Row);
        WhenShown<TOrviTemplateTableSelectView>([&](TOrviTemplateTableSelectView &AView) {
            // Row counts from TreeRow(), so 0 is the root and 2 the second detail table.
            AView.TreeViewTable().SetCurRow(AView.TreeViewTable().TreeRow() + c.Row);
            designpickertest::ClickButton(AView, "btnOK");
        });
        // Starting from null means a match can only come from Execute writing the result.
        IOrviBizClass *table = nullptr;

        EXPECT_TRUE(TOrviTemplateTableSelectView::Execute(Template.get(), table));

        EXPECT_EQ(table, c.Want);
    }
}

TEST_F(TSalesOrderTest, cancelling_the_table_list_answers_false_and_keeps_the_table)
{
    ClickWhenShown<TOrviTemplateTableSelectView>("btnCancel");
    // Starting from a real table that is not the root would reveal a cancel that cleared the
    // variable as well as one that stored the root.
    IOrviBizClass *table = Detail("订单明细");

    EXPECT_FALSE(TOrviTemplateTableSelectView::Execute(Template.get(), table));

    EXPECT_EQ(table, Detail("订单明细"));
}

TEST_F(TemplateObjFieldSelectTest, shows_the_main_table_as_root_and_ticks_the_selection)
{
    TTemplateObjFieldSelectView view;

    view.InitView(Tables(), Template->GetMasterBizClass(), {DetailField("收款计划", "期数")});

    const TGxTree &tree = view.TreeField().Tree();
    EXPECT_EQ(designpickertest::IndentedCaptions(tree).mid(0, 8), (QStringList{"本表单", "  订单编号", "  客户", "  联系人", "  下单日期",
                                                       "  金额合计", "  状态", "  订单明细"}));
    EXPECT_EQ(designpickertest::IndentedCaptions(tree).mid(12), (QStringList{"  收款计划", "    期数", "    收款金额"}));
    // With the second detail table at 12, its first field 期数 is at 13. Its sibling at 14 stays
    // unticked, so ticking a field does not spread to its neighbours.
    EXPECT_TRUE(tree.Items(13)->Checked());
    EXPECT_FALSE(tree.Items(14)->Checked());
}

TEST_F(TemplateObjFieldSelectTest, ticking_a_table_ticks_its_fields_and_clear_unticks_everything)
{
    std::vector<TOrviField *> selection{MasterField("客户")};
    QList<bool> afterTick, afterClear;
    WhenShown<TTemplateObjFieldSelectView>([&](TTemplateObjFieldSelectView &AView) {
        Node(AView, 7)->SetChecked(true);
        // The states are copied while the form is up, because btnClear wipes them right after.
        for (int i = 0; i < AView.TreeField().Tree().Count(); ++i)
            afterTick << Node(AView, i)->Checked();
        designpickertest::ClickButton(AView, "btnClear");
        for (int i = 0; i < AView.TreeField().Tree().Count(); ++i)
            afterClear << Node(AView, i)->Checked();
        designpickertest::ClickButton(AView, "btnOK");
    });

    EXPECT_TRUE(TTemplateObjFieldSelectView::Execute(Tables(), Template->GetMasterBizClass(), selection));

    // Five entries from position 7: the table itself and its four fields at 8 to 11.
    EXPECT_EQ(afterTick.mid(7, 5), (QList<bool>{true, true, true, true, true}));
    // Position 2 is 客户, ticked from the initial selection; ticking another table must not disturb
    // it.
    EXPECT_TRUE(afterTick[2]);
    EXPECT_FALSE(afterClear.contains(true));
    // OK with nothing ticked is still an accepted answer and empties the caller's list, which
    // began with one field.
    EXPECT_TRUE(selection.empty());
}

TEST_F(TemplateObjFieldSelectTest, ok_answers_the_ticked_fields_in_tree_order_and_drops_fields_not_shown)
{
    // Its field belongs to a table that is not in Tables(), so the tree has no node for it. The
    // selection points into this template, which therefore has to stay alive through the call.
    TOrviUserTemplate other;
    other.ReadFromJsonStr(QString::fromUtf8(R"({"templateName": "其他", "tableMapList": [{"name": "tableDefine0",
        "tableCaption": "其他", "fieldMapList": [{"caption": "名称", "name": "f1", "type": 0}]}]})"));
    // Deliberately out of tree order: 期数, the foreign field, 客户. The answer is 客户 (position 2) and
    // then 期数 (position 13), so it is rebuilt from the tree rather than filtered from this list.
    std::vector<TOrviField *> selection{DetailField("收款计划", "期数"), other.FindBasePropDefineByCaption("名称"),
                                        MasterField("客户")};
    ClickWhenShown<TTemplateObjFieldSelectView>("btnOK");

    EXPECT_TRUE(TTemplateObjFieldSelectView::Execute(Tables(), Template->GetMasterBizClass(), selection));

    EXPECT_EQ(selection, (std::vector<TOrviField *>{MasterField("客户"), DetailField("收款计划", "期数")}));
}

TEST_F(TemplateObjFieldSelectTest, cancel_leaves_the_callers_list)
{
    std::vector<TOrviField *> selection{MasterField("客户")};
    WhenShown<TTemplateObjFieldSelectView>([](TTemplateObjFieldSelectView &AView) {
        // Changes the ticks before cancelling, so the test would notice if they reached the
        // caller's list.
        AView.TreeField().Tree().Items(0)->SetChecked(true);
        designpickertest::ClickButton(AView, "btnCancel");
    });

    EXPECT_FALSE(TTemplateObjFieldSelectView::Execute(Tables(), Template->GetMasterBizClass(), selection));

    EXPECT_EQ(selection, std::vector<TOrviField *>{MasterField("客户")});
}

TEST_F(TemplateObjFieldSelectTest, without_a_main_table_the_tree_stays_empty)
{
    TTemplateObjFieldSelectView view;

    // The tables are still passed, so the missing main table alone is what keeps the tree empty.
    view.InitView(Tables(), nullptr, {});

    EXPECT_EQ(view.TreeField().Tree().Count(), 0);
}

TEST(TemplatePickers, without_a_template_the_pickers_answer_false_and_show_nothing)
{
    // Rejecting any view that does appear lets a failing test finish instead of waiting in a modal
    // loop.
    designtest::TFormWatch<TApiView> watch([](TApiView &AView) { AView.reject(); });
    IOrviBizClass *table = nullptr;
    std::vector<TOrviField *> fields;
    QString names;
    TOrviField *field = nullptr;
    TOrviObjectField *fieldTable = nullptr;

    EXPECT_FALSE(TOrviTemplateTableSelectView::Execute(nullptr, table));
    EXPECT_FALSE(TBizClassFieldSelectView::Execute(nullptr, false, fields));
    EXPECT_FALSE(TBizTemplateFieldSelectView::Execute(nullptr, false, names));
    EXPECT_FALSE(TBizTemplateFieldSelectView::Execute(nullptr, false, fields));
    EXPECT_FALSE(TBizTemplateFieldSelectView::Execute(nullptr, false, field));
    EXPECT_FALSE(TBizTemplateFieldSelectView::Execute(nullptr, {}, false, fieldTable, field));

    // Runs the pending events first, so that a form whose showing was merely posted would be
    // counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Seen(), 0);
}
