#include "OrviBizTemplateTreeBuilder.h"

#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClassViewHelper.h"
#include "OrviImageComboBox.h"
#include "SalesOrderKit.h"
#include "VornTreeView.h"

#include <gtest/gtest.h>

namespace {

using designpickertest::TSalesOrderTest;

// A node as "caption/note/image", indented two spaces per level.
QStringList Outline(const TGxTree &ATree)
{
    QStringList lines;
    for (int i = 0; i < ATree.Count(); ++i) {
        const TGxTreeNode *node = ATree.Items(i);
        lines << QString(node->Level() * 2, u' ') +
                     QStringLiteral("%1/%2/%3").arg(node->Caption(), node->Note()).arg(node->ImageIndex());
    }
    return lines;
}

class TemplateFieldTreeTest : public TSalesOrderTest
{
protected:
    void Build(TOrviFieldTypes ARestrict, bool AStateFields, bool ACheckBoxes = false, bool ATableBoxes = false)
    {
        Builder.BuildTemplateFieldTree(Template.get(), View, ARestrict, ACheckBoxes, ATableBoxes, AStateFields, true);
    }

    TOrviBizTemplateTreeBuilder Builder;
    TVornTreeView View;
};

const QStringList FullTree{"本表单/T/0",    "  订单编号/F/6", "  客户/F/6",     "  联系人/F/6",
                           "  下单日期/F/6", "  金额合计/F/6", "  订单明细/T/1", "    商品/F/6",
                           "    数量/F/6",   "    单价/F/6",   "    金额/F/6",   "  收款计划/T/1",
                           "    期数/F/6",   "    收款金额/F/6"};

} // namespace

TEST_F(TemplateFieldTreeTest, lists_the_master_fields_then_each_detail_table_with_its_fields)
{
    Build({}, false);

    EXPECT_EQ(Outline(View.Tree()), FullTree);
}

TEST_F(TemplateFieldTreeTest, shows_the_state_field_with_its_own_image_only_when_asked)
{
    Build({}, true);

    QStringList expected = FullTree;
    expected.insert(6, "  状态/F/9");
    EXPECT_EQ(Outline(View.Tree()), expected);
}

TEST_F(TemplateFieldTreeTest, a_numeric_restriction_hides_text_and_date_fields_and_keeps_every_table)
{
    Build({lftInteger, lftFloat, lftDouble, lftBigInt}, true);

    EXPECT_EQ(Outline(View.Tree()), (QStringList{"本表单/T/0", "  金额合计/F/6", "  订单明细/T/1", "    数量/F/6",
                                                 "    单价/F/6", "    金额/F/6", "  收款计划/T/1", "    期数/F/6",
                                                 "    收款金额/F/6"}));
}

TEST_F(TemplateFieldTreeTest, a_refused_detail_table_is_left_out)
{
    QStringList asked;
    Builder.FOnLoadingSubBizClass = [&](IOrviBizClass *ABizClass, bool &IsAllow) {
        asked << ABizClass->GetCaption();
        IsAllow = ABizClass->GetCaption() != u"收款计划";
    };

    Build({}, false);

    EXPECT_EQ(asked, (QStringList{"订单明细", "收款计划"}));
    EXPECT_EQ(Outline(View.Tree()), FullTree.mid(0, 11));
}

TEST_F(TemplateFieldTreeTest, builder_images_can_be_changed_before_building)
{
    Builder.FSingleTableImageIndex = 3;
    Builder.FVertTableImageIndex = 4;
    Builder.FFieldImageIndex = 5;

    Build({lftInteger}, false);

    EXPECT_EQ(Outline(View.Tree()), (QStringList{"本表单/T/3", "  订单明细/T/4", "    数量/F/5", "  收款计划/T/4",
                                                 "    期数/F/5"}));
}

TEST_F(TemplateFieldTreeTest, nodes_answer_their_field_table_template_and_expression)
{
    Build({}, false);
    const TGxTreeNode *quantity = designpickertest::NodeByCaption(View.Tree(), "数量");
    const TGxTreeNode *detail = designpickertest::NodeByCaption(View.Tree(), "订单明细");
    const TGxTreeNode *customer = designpickertest::NodeByCaption(View.Tree(), "客户");

    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetNodeExpress(quantity), "本表单.订单明细.数量");
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetNodeExpress(detail), "本表单.订单明细");
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetNodeExpress(View.Tree().Items(0)), "本表单");
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetField(quantity), DetailField("订单明细", "数量"));
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetField(detail), nullptr);
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetFieldTableMapClassObj(quantity),
              Detail("订单明细")->GetBizClassPropDefine());
    EXPECT_TRUE(Detail("订单明细")->IsSame(TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(detail)));
    EXPECT_TRUE(Template->IsSame(TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(customer)));
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetFieldTableTemplate(customer), Template.get());
    EXPECT_EQ(TOrviBizTemplateTreeBuilder::GetFieldTableTemplate(quantity), Template.get());
}

TEST_F(TemplateFieldTreeTest, check_boxes_go_on_fields_and_on_tables_only_when_asked)
{
    const auto states = [this] {
        QList<bool> boxes;
        for (int i = 0; i < View.Tree().Count(); ++i)
            boxes << (View.Tree().Items(i)->CheckState() == csUnChecked);
        return boxes;
    };

    Build({lftInteger}, false, true, false);
    const QList<bool> fieldsOnly = states();
    Build({lftInteger}, false, true, true);
    const QList<bool> withTables = states();

    EXPECT_EQ(fieldsOnly, (QList<bool>{false, false, true, false, true}));
    EXPECT_EQ(withTables, (QList<bool>{true, true, true, true, true}));
}

TEST_F(TemplateFieldTreeTest, a_renamed_field_takes_its_new_caption_in_the_tree)
{
    Build({}, false);
    TOrviField *customer = MasterField("客户");
    customer->BareSetCaption("客户名称");

    TOrviBizTemplateTreeBuilder::UpdateFieldPropCaption(customer, View);

    EXPECT_EQ(View.Tree().Items(2)->Caption(), "客户名称");
}

TEST_F(TemplateFieldTreeTest, the_tree_grid_form_is_rooted_at_the_template_name_and_fills_the_tree_column)
{
    TVornTreeGrid grid;
    grid.SetColCount(3);
    grid.SetTreeColumn(1);

    Builder.BuildTemplateFieldTree(Template.get(), grid, false);

    ASSERT_EQ(grid.Tree().Count(), FullTree.size());
    EXPECT_EQ(grid.Tree().Items(0)->Caption(), "销售订单");
    EXPECT_EQ(grid.GetCells(1, grid.TreeRow()).GetText(), "销售订单");
    EXPECT_EQ(grid.GetCells(1, grid.TreeRow() + 7).GetText(), "商品");
}

TEST_F(TemplateFieldTreeTest, the_class_hierarchy_tree_shows_tables_by_fill_direction)
{
    Builder.BuildBizClassTree(Template.get(), "本模板", View, true);

    EXPECT_EQ(Outline(View.Tree()), (QStringList{"本模板/T/0", "  订单明细/T/1", "  收款计划/T/2"}));
}

TEST_F(TemplateFieldTreeTest, the_class_chain_reuses_the_root_of_the_same_template)
{
    Builder.BuildBizClassTree(Template.get(), Template.get(), "本模板", Detail("订单明细"), View, true);
    Builder.BuildBizClassTree(Template.get(), Template.get(), "本模板", Detail("收款计划"), View, false);

    EXPECT_EQ(Outline(View.Tree()), (QStringList{"本模板/T/0", "  订单明细/T/1", "  收款计划/T/2"}));
}

TEST_F(TemplateFieldTreeTest, the_class_chain_of_another_template_takes_the_captions)
{
    Builder.BuildBizClassTree(Template.get(), nullptr, "本模板", Detail("订单明细"), View, true);

    EXPECT_EQ(Outline(View.Tree()), (QStringList{"销售订单/T/0", "  订单明细/T/1"}));
}

TEST_F(TSalesOrderTest, the_table_combo_lists_the_template_then_its_tables_indented)
{
    TOrviImageComboBox combo;

    TOrviBizClassViewHelper::InitBizClassCtrl(Template.get(), combo, QString());

    ASSERT_EQ(combo.count(), 3);
    const QStringList texts{combo.itemText(0), combo.itemText(1), combo.itemText(2)};
    EXPECT_EQ(texts, (QStringList{"本表单", "订单明细", "收款计划"}));
    EXPECT_EQ((QList<int>{combo.ItemImageIndex(0), combo.ItemImageIndex(1), combo.ItemImageIndex(2)}),
              (QList<int>{0, 1, 2}));
    EXPECT_EQ((QList<int>{combo.ItemIndent(0), combo.ItemIndent(1), combo.ItemIndent(2)}), (QList<int>{0, 1, 1}));
    EXPECT_EQ(TOrviBizClassViewHelper::GetBizClass(combo, 0), Template->GetBizClassPropDefine());
    EXPECT_EQ(TOrviBizClassViewHelper::GetBizClass(combo, 2), Detail("收款计划")->GetBizClassPropDefine());
    EXPECT_EQ(TOrviBizClassViewHelper::GetBizClass(combo, 3), nullptr);
}

TEST_F(TSalesOrderTest, selecting_a_table_in_the_combo_finds_its_item_or_none)
{
    TOrviImageComboBox combo;
    TOrviBizClassViewHelper::InitBizClassCtrl(Template.get(), combo, "基本信息");
    TOrviObjectField stranger;

    const int detail = TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(combo, Detail("收款计划"));
    const int missing = TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(combo, &stranger);

    EXPECT_EQ(combo.itemText(0), "基本信息");
    EXPECT_EQ(detail, 2);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(TSalesOrderTest, the_class_callbacks_list_the_template_and_its_tables)
{
    QStringList all, sub;

    TOrviBizClassViewHelper::InitBizClassCtrl(Template.get(), [&](TOrviObjectField *ATable) { all << ATable->Caption(); });
    TOrviBizClassViewHelper::InitSubBizClassCtrl(Template.get(), [&](TOrviObjectField *ATable) { sub << ATable->Caption(); });
    TOrviBizClassViewHelper::InitBizClassCtrl(nullptr, [&](TOrviObjectField *) { all << "none"; });

    EXPECT_EQ(all, (QStringList{Template->GetBizClassPropDefine()->Caption(), "订单明细", "收款计划"}));
    EXPECT_EQ(sub, (QStringList{"订单明细", "收款计划"}));
}
