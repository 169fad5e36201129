#include "OrviBizCodeBlock.h"
#include "OrviBizFormula.h"
#include "OrviCatalogSelector.h"
#include "OrviFieldMap.h"
#include "OrviProcessBizEventViewControllers.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "NetViewsModalSpy.h"

#include <gtest/gtest.h>

namespace processdesignerhelperstest {

QStringList RootCaptions(TOrviVornGridNaviTreeView &ATree)
{
    QStringList captions;
    for (int i = 0; i < ATree.Tree().RootItemCount(); ++i)
        captions << ATree.Tree().RootItems(i)->Caption();
    return captions;
}

TEST(TOrviTaskBizFormulaBizEventViewController, shows_before_completion_only_once_it_holds_blocks)
{
    TOrviProcessTaskBizFormula formula;
    TOrviTaskBizFormulaBizEventViewController controller(formula);
    TOrviVornGridNaviTreeView tree;

    controller.UpdateEventTree(tree);
    EXPECT_EQ(RootCaptions(tree), (QStringList{QStringLiteral("任务完成后(0)"), QStringLiteral("撤销(0)")}));

    formula.GetOnBeforeCompleteEvent()->Add(std::make_unique<TOrviBizEditCodeBlock>());
    controller.UpdateEventTree(tree);

    EXPECT_EQ(RootCaptions(tree), (QStringList{QStringLiteral("任务完成前(1)"), QStringLiteral("任务完成后(0)"),
                                               QStringLiteral("撤销(0)")}));
    EXPECT_EQ(TOrviBizEventViewController::NodeHandler(tree.Tree().RootItems(0)), formula.GetOnBeforeCompleteEvent());
    EXPECT_FALSE(controller.IsSelfFormDeltaData());
}

TEST(TOrviProcessEventBizFormulaViewController, shows_the_process_start)
{
    TOrviProcessEventBizFormula formula;
    TOrviProcessEventBizFormulaViewController controller(formula);
    TOrviVornGridNaviTreeView tree;

    controller.UpdateEventTree(tree);

    EXPECT_EQ(RootCaptions(tree), QStringList{QStringLiteral("流程开始(0)")});
    EXPECT_EQ(TOrviBizEventViewController::NodeHandler(tree.Tree().RootItems(0)), formula.GetOnProcessStartEvent());
    EXPECT_FALSE(controller.IsSelfFormDeltaData());
}

TEST(TOrviCatalogSelector, a_catalogue_table_without_a_bound_name_opens_nothing)
{
    struct TCase
    {
        const char *Name;
        bool HasNameField;
        QString Shown;
    };
    for (const TCase &c : {TCase{"no m_name", false, QStringLiteral("提示|目录树表中Name字段为空, 请检查!")},
                           TCase{"unbound m_name", true, QStringLiteral("警告|目录树Name字段未绑定数据接口，请检查!")}}) {
        SCOPED_TRACE(c.Name);
        netviewstest::TModalSpy spy;
        TOrviUserTemplate catalog;
        catalog.SetName(QStringLiteral("cataLogTree"));
        TOrviTableMap &table = *catalog.GetMasterTableMap();
        if (c.HasNameField) {
            std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
            field->SetName(QStringLiteral("m_name"));
            table.Add(std::move(field));
        }
        TOrviCatalogSelector selector;
        selector.Init(table, nullptr);
        bool chosen = false;
        selector.OnSelectCatalog = [&chosen](const QString &, const QString &) { chosen = true; };

        selector.Select(QStringLiteral("12"));

        EXPECT_EQ(spy.Shown, QStringList{c.Shown});
        EXPECT_FALSE(chosen);
    }
}

} // namespace processdesignerhelperstest
