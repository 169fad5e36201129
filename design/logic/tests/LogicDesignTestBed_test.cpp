/*
 * Checks the test bed that the other view tests stand on, so that a failure there can be told from
 * a fault in a view. MakeTemplate turns a set of variant flags into a sales order template, and
 * TTestCaller plays the host form, whose interfaces are reached by dynamic_cast and answer from
 * the data the test puts in.
 */
#include "logicdesign/LogicDesignTestBed.h"

#include "OrviBizClass.h"
#include "OrviPropDefine.h"

namespace logicdesignbedtest {

using namespace logicdesigntest;

TEST(LogicDesignTestBed, the_template_variants_are_what_they_say)
{
    // Each row states all that its flags may change: type, tree master and detail tables. The last
    // row joins two flags with |, which gives the type of one and the additional table of the
    // other.
    const struct
    {
        const char *Name;
        unsigned Variants;
        QString Type;
        bool MasterIsTree;
        QStringList Tables;
    } cases[] = {
        {"sales order", tvSalesOrder, "form", false, {"订单明细", "收款计划"}},
        {"tree detail", tvTreeDetail, "form", false, {"订单明细", "收款计划", "物料清单"}},
        {"child", tvChild, "form", true, {"订单明细", "收款计划"}},
        {"report", tvReport, "report", false, {"订单明细", "收款计划"}},
        {"statics", tvStatics, "statics", false, {"订单明细", "收款计划"}},
        {"template function", tvTempateFunc | tvTreeDetail, "tempateFunc", false, {"订单明细", "收款计划", "物料清单"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        const std::unique_ptr<TOrviUserTemplate> templ = MakeTemplate(c.Variants);

        EXPECT_EQ(templ->GetName(), "销售订单");
        EXPECT_EQ(templ->GetTemplateType(), c.Type);
        EXPECT_EQ(templ->GetIsTreeStruct(), c.MasterIsTree);
        QStringList tables;
        // Collected in template order, so the comparison also fixes the order of the tables.
        for (int i = 0; i < templ->GetObjPropDefineCount(); ++i)
            tables << templ->GetObjPropDefine(i)->Caption();
        EXPECT_EQ(tables, c.Tables);
    }
}

TEST(LogicDesignTestBed, the_tree_detail_table_and_the_parent_link_are_trees)
{
    // Both flags together give two independent trees: the detail table with its own parent field,
    // and the master linked by 上级订单.
    const std::unique_ptr<TOrviUserTemplate> templ = MakeTemplate(tvTreeDetail | tvChild);

    const IOrviBizClass *tree = templ->FindDetailTableByCaption(QStringLiteral("物料清单"));

    // Stops here on null, since the next lines dereference the pointer.
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->GetIsTreeStruct());
    EXPECT_EQ(tree->GetTreeParentKeyField()->Caption(), "上级物料");
    EXPECT_FALSE(templ->FindDetailTableByCaption(QStringLiteral("订单明细"))->GetIsTreeStruct());
    EXPECT_EQ(templ->GetTreeKeyField()->Caption(), "订单编号");
    EXPECT_EQ(templ->GetTreeParentKeyField()->Caption(), "上级订单");
}

TEST(LogicDesignTestBed, the_caller_answers_its_faces_from_its_data)
{
    TTestCaller caller;
    // Comes on top of the two bars the caller starts with, hence the count of 3 and the new bar at
    // index 2.
    caller.ToolBars.emplace_back(QStringLiteral("tb3"), QStringLiteral("工具栏3"));

    IOrviCaller *all = caller.Caller();
    // A cast across interfaces: the caller offers a face only if its object also implements it,
    // and null means it does not.
    auto *layout = dynamic_cast<IOrviFormLayoutInfo *>(all);
    auto *toolBars = dynamic_cast<IOrviToolBarList *>(all);
    ASSERT_TRUE(layout && toolBars);
    QStringList grids;
    layout->GetGridNameList([&grids](const QString &AName, const QString &ACaption) { grids << AName + u'=' + ACaption; });

    EXPECT_EQ(grids, (QStringList{"sheet1=主表格", "sheet2=明细表格"}));
    EXPECT_TRUE(layout->HasGrid(QStringLiteral("sheet2")));
    EXPECT_FALSE(layout->HasGrid(QStringLiteral("sheet9")));
    EXPECT_EQ(toolBars->ToolBarCount(), 3);
    EXPECT_EQ(toolBars->GetToolBarName(1), "tb2");
    EXPECT_EQ(toolBars->GetToolBarCaption(2), "工具栏3");
    EXPECT_EQ(toolBars->IndexOfToolBar(QStringLiteral("tb9")), -1);
    // With cfNone the object has none of the three faces, which lets a view be tested against a
    // host that offers nothing.
    IOrviCaller *none = caller.Caller(cfNone);
    EXPECT_FALSE(dynamic_cast<IOrviFormLayoutInfo *>(none) || dynamic_cast<IOrviToolBarList *>(none) ||
                 dynamic_cast<IOrviFormDesignerInfo *>(none));
}

} // namespace logicdesignbedtest
