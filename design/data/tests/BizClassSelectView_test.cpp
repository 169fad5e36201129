/*
 * Exercises the table picker as its callers meet it: a blocking Select call that returns true or
 * false and fills a template, a table and a path. An action is queued with WhenShown first and
 * Select is called after it, because Select returns once the picker closes and the queued action
 * is what closes it. The actions either double click a node of the tree or send the picker a
 * deactivate event. The outcome is then read from the result members of the fixture, which Select
 * receives by reference.
 */
#include "BizClassSelectView.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviUserTemplate.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// A picker holding the fixture 销售订单 as "本模板" with all its tables,
// dropped under a button.
class TBizClassSelectViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FView.InitLocalTemplate(FTemplate.get(), QStringLiteral("本模板"));
        FView.AddBizClass(FTemplate.get(), QStringLiteral("本模板"));
        FButton.show();
    }
    bool Select(const TOnAcceptSelectEvent &AHandler = {})
    {
        return FView.Select(&FButton, FBizTemplate, FBizClass, FPath, AHandler);
    }
    // Answers the first node with this caption, or null. The double click helper uses the answer
    // unchecked, so its caption must be in the tree.
    TGxTreeNode *Node(const QString &ACaption) const
    {
        const TGxTree &tree = FView.SelectTable().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Items(i)->Caption() == ACaption)
                return tree.Items(i);
        return nullptr;
    }
    // Double clicks the table once the picker shows.
    void DoubleClickWhenShown(const QString &ACaption)
    {
        WhenShown<TBizClassSelectView>([this, ACaption](TBizClassSelectView &AView) {
            TVornTreeView &tree = AView.SelectTable();
            // The double click handler takes no node and works on the current cell, so the cell of
            // the node is made current first. The tree starts at TreeRow, which is therefore added
            // to the index of the node.
            tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + Node(ACaption)->MajorIndex()), false, true);
            AView.tvSelectTableDblClick();
        });
    }
    static void ClickOutsideWhenShown()
    {
        WhenShown<TBizClassSelectView>([](TBizClassSelectView &AView) {
            // A click outside reaches the picker as loss of activation. Sending the event directly
            // needs no second window, and sendEvent has delivered it by the time it returns.
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(&AView, &deactivate);
        });
    }

    // Declared before FView and so destroyed after it, since the picker is handed plain pointers
    // to this template.
    std::unique_ptr<TOrviUserTemplate> FTemplate = servicestest::SalesOrderTemplate();
    TBizClassSelectView FView;
    QPushButton FButton;
    IOrviBizTemplate *FBizTemplate = nullptr;
    IOrviBizClass *FBizClass = nullptr;
    QString FPath;
};

} // namespace

TEST_F(TBizClassSelectViewTest, a_popup_object_that_is_neither_control_nor_cell_answers_false_at_once)
{
    // A leftover path shows that Select empties the result even when it refuses at once.
    FPath = QStringLiteral("x");

    EXPECT_FALSE(FView.Select(nullptr, FBizTemplate, FBizClass, FPath, {}));

    EXPECT_FALSE(FView.isVisible());
    EXPECT_TRUE(FPath.isEmpty());
}

TEST_F(TBizClassSelectViewTest, a_click_outside_answers_false_with_empty_results)
{
    ClickOutsideWhenShown();

    EXPECT_FALSE(Select());

    EXPECT_EQ(FBizTemplate, nullptr);
    EXPECT_EQ(FBizClass, nullptr);
    EXPECT_TRUE(FPath.isEmpty());
}

TEST_F(TBizClassSelectViewTest, a_double_click_on_a_table_answers_its_path_under_the_title)
{
    DoubleClickWhenShown(QStringLiteral("订单明细"));

    ASSERT_TRUE(Select());

    // The path is the title given to the template, a dot and the caption of the table: 本模板 and
    // 订单明细 give 本模板.订单明细.
    EXPECT_EQ(FPath, QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(FBizTemplate, FTemplate.get());
    EXPECT_EQ(FBizClass, FTemplate->FindDetailTableByCaption(QStringLiteral("订单明细")));
    EXPECT_FALSE(FView.isVisible());
}

TEST_F(TBizClassSelectViewTest, a_refusing_accept_handler_keeps_the_picker_open)
{
    QStringList asked;
    bool stillShown = false;
    TOnAcceptSelectEvent refuse = [&](QObject *, IOrviBizTemplate *, IOrviBizClass *ATable, bool &AAllow) {
        asked << ATable->GetCaption();
        // The flag is passed by reference; setting it to false is how a handler turns the choice
        // down.
        AAllow = false;
    };
    WhenShown<TBizClassSelectView>([&](TBizClassSelectView &AView) {
        TVornTreeView &tree = AView.SelectTable();
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + Node("收款计划")->MajorIndex()), false, true);
        AView.tvSelectTableDblClick();
        // Visibility has to be read between the refused double click and the deactivate event. The
        // event then closes the picker, without which Select would go on waiting.
        stillShown = AView.isVisible();
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&AView, &deactivate);
    });

    EXPECT_FALSE(Select(refuse));

    EXPECT_TRUE(stillShown);
    EXPECT_EQ(asked, QStringList{"收款计划"});
}

TEST_F(TBizClassSelectViewTest, the_select_event_of_one_call_is_gone_in_the_next)
{
    int asked = 0;
    TOnAcceptSelectEvent count = [&](QObject *, IOrviBizTemplate *, IOrviBizClass *, bool &) { ++asked; };
    DoubleClickWhenShown(QStringLiteral("订单明细"));
    ASSERT_TRUE(Select(count));

    DoubleClickWhenShown(QStringLiteral("收款计划"));
    // Passes an empty handler. A handler left over from the call before would raise the counter to
    // 2.
    ASSERT_TRUE(Select());

    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(FView.OnAcceptSelect);
    EXPECT_EQ(FPath, QStringLiteral("本模板.收款计划"));
}

TEST_F(TBizClassSelectViewTest, a_class_chain_reuses_the_root_of_its_template)
{
    // Drops what SetUp added, so that the nodes found below come from the two calls of this test.
    FView.Clear();
    IOrviBizClass *detail = FTemplate->FindDetailTableByCaption(QStringLiteral("订单明细"));
    IOrviBizClass *plan = FTemplate->FindDetailTableByCaption(QStringLiteral("收款计划"));

    FView.BeginUpdate();
    FView.AddBizClass(FTemplate.get(), detail);
    FView.AddBizClass(FTemplate.get(), plan);
    FView.EndUpdate();

    ASSERT_NE(Node("订单明细"), nullptr);
    // The parents are compared as pointers: a second root for the same template would make them
    // differ, even with an equal caption.
    EXPECT_EQ(Node("订单明细")->Parent(), Node("收款计划")->Parent());
}
