/*
 * Opens a tree data interface in its designer and follows its test run through nested modal
 * dialogs. The test button opens the test dialog, whose 查询 button runs the query and, on success,
 * opens the tree dialog. A handler for these dialogs has to be installed before btnTest is
 * clicked, because the click returns after they have closed. The last two tests hold back a server
 * reply to see how expanding a tree node behaves while its level is loading or never arrives.
 */
#include "TreeDataSpecDesignView.h"

#include "../../template/tests/DesignerTestBed.h"
#include "DataSpecDesignRegistration.h"
#include "OrviSheetInfo.h"
#include "OrviTemplateFuncTest.h"
#include "TreeDataListSelectView.h"
#include "TreeDataSpecTestView.h"
#include "GxTreeNode.h"
#include "HeldQueries.h"
#include "OrviDataGrid.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <functional>
#include <stdexcept>

namespace treedesignpagetest {

class TTreeDesignPageTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterDataSpecDesignViews();
        // The tree dialog shows its nodes in a data grid sheet.
        RegisterSheetInfoKinds();
    }
    void TearDown() override
    {
        // The test views are set through static calls and not held by the fixture, so both kinds
        // are emptied here to keep them from reaching the next test.
        TOrviTemplateFuncTest::SetTestView(lrtDropList, {});
        TOrviTemplateFuncTest::SetTestView(lrtTreeSelect, {});
        designtemplatetest::TDesignerTestBed::TearDown();
    }
    QStringList Queries() const { return Paths().filter(QStringLiteral("POST /app/query/")); }
    // The test dialog presses its "查询"; the tree dialog is noted and
    // cancelled.
    void PressQueryInTestView()
    {
        SetShowModalForm([this](QDialog &AForm) {
            // The handler is entered twice. Pressing 查询 below opens the tree dialog while the call
            // for the test dialog is still running, and that inner call ends here.
            if (dynamic_cast<TTreeDataListSelectView *>(&AForm)) {
                TreeShown = true;
                return int(mrCancel);
            }
            auto *test = dynamic_cast<TTreeDataSpecTestView *>(&AForm);
            if (!test)
                return Answer(AForm);
            // Snapshot taken before the button is pressed, to show whether merely opening the test
            // dialog sent a query.
            BeforeQuery = Queries();
            for (QToolButton *button : test->tbQuery->findChildren<QToolButton *>())
                if (button->text() == u"查询")
                    button->click();
            return int(mrCancel);
        });
    }

    // The test dialog presses "查询" and ATreeDialog gets the tree dialog,
    // with the test dialog whose runner it uses.
    void QueryAndInTree(std::function<void(TTreeDataSpecTestView &, TTreeDataListSelectView &)> ATreeDialog)
    {
        // The action is captured by value, as the handler runs after this method has returned and
        // its parameter is gone.
        SetShowModalForm([this, ATreeDialog](QDialog &AForm) {
            if (auto *tree = dynamic_cast<TTreeDataListSelectView *>(&AForm)) {
                TreeShown = true;
                // Test was set by the outer call of this same handler, which is still waiting
                // inside the button's click, so the test dialog is alive here.
                ATreeDialog(*Test, *tree);
                return int(mrCancel);
            }
            Test = dynamic_cast<TTreeDataSpecTestView *>(&AForm);
            if (!Test)
                return Answer(AForm);
            for (QToolButton *button : Test->tbQuery->findChildren<QToolButton *>())
                if (button->text() == u"查询")
                    button->click();
            return int(mrCancel);
        });
    }
    static TGxTreeNode &Node(TTreeDataListSelectView &ATree, const QString &ACaption)
    {
        TGxTree &nodes = ATree.treeGridValue->Tree();
        for (int index = 0; index < nodes.Count(); ++index)
            if (ATree.GetNodeText(*nodes.Items(index)) == ACaption)
                return *nodes.Items(index);
        // The method returns a reference and has no way to say not found; throwing names the
        // missing caption.
        throw std::runtime_error("no node " + ACaption.toStdString());
    }
    static QStringList Children(TTreeDataListSelectView &ATree, const TGxTreeNode &ANode)
    {
        QStringList captions;
        for (int index = 0; index < ANode.ChildCount(); ++index)
            captions << ATree.GetNodeText(*ANode.Items(index));
        return captions;
    }

    QStringList BeforeQuery;
    bool TreeShown = false;
    TTreeDataSpecTestView *Test = nullptr;
    quilltest::THeldQueries Held{FServer};
};

TEST_F(TTreeDesignPageTest, the_global_tree_select_opens_in_its_designer_on_the_empty_value_page)
{
    const std::unique_ptr<TTreeDataSpecDesignView> view =
        Open<TTreeDataSpecDesignView>(QStringLiteral("/app/dataspec/func_tree1"));

    ASSERT_TRUE(view);
    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->windowTitle(), QStringLiteral("设计数据接口-树形列表"));
    EXPECT_EQ(view->edtCaption->text(), QStringLiteral("地区"));
    EXPECT_EQ(view->TemplateName(), QStringLiteral("t/0/树形列表"));
    EXPECT_EQ(view->pgcValue->currentIndex(), 0) << "the interface is stored without a table";
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TTreeDesignPageTest, the_tree_test_sends_nothing_until_its_query_opens_the_tree_dialog)
{
    const std::unique_ptr<TTreeDataSpecDesignView> view =
        Open<TTreeDataSpecDesignView>(QStringLiteral("/app/dataspec/func_tree1"));
    ASSERT_TRUE(view);
    FServer.Reset();
    PressQueryInTestView();

    view->btnTest->click();

    // Opening the test dialog sent no query; the one request listed below comes from pressing 查询.
    EXPECT_EQ(BeforeQuery, QStringList());
    EXPECT_TRUE(TreeShown) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(Queries(), QStringList{QStringLiteral("POST /app/query/t/0/func_tree1")});
}

TEST_F(TTreeDesignPageTest, a_failing_tree_test_shows_the_query_error_and_no_tree)
{
    const std::unique_ptr<TTreeDataSpecDesignView> view =
        Open<TTreeDataSpecDesignView>(QStringLiteral("/app/dataspec/func_tree1"));
    ASSERT_TRUE(view);
    FServer.Reset();
    // Switches the server to failing tree queries. It has to follow Reset and precede the click on
    // btnTest.
    FServer.Get(QStringLiteral("/_test/datainterfaces?failTree=1"));
    PressQueryInTestView();

    view->btnTest->click();

    EXPECT_TRUE(WasShown(QStringLiteral("查询出错!"))) << FShown.join(u'\n').toStdString();
    EXPECT_FALSE(TreeShown);
}

TEST_F(TTreeDesignPageTest, a_tree_level_of_the_test_loads_on_the_runner_thread_while_the_loop_runs)
{
    const std::unique_ptr<TTreeDataSpecDesignView> view =
        Open<TTreeDataSpecDesignView>(QStringLiteral("/app/dataspec/func_tree1"));
    ASSERT_TRUE(view);
    bool released = false;
    QStringList children;
    QueryAndInTree([&](TTreeDataSpecTestView &, TTreeDataListSelectView &ATree) {
        // Set inside the tree dialog, when the query that opened it has been answered, so the
        // request held is the one for the child level.
        Held.Hold(1);
        // The held reply is released by a timer, and a timer needs a running event loop. If Expand
        // blocked the loop, released would not become true.
        const quilltest::TReleasingTimer release(Held);
        TGxTreeNode &shanghai = Node(ATree, QStringLiteral("上海"));

        shanghai.Expand();

        released = release.Released();
        // Read straight after Expand, which therefore has to return with the level already loaded.
        children = Children(ATree, shanghai);
    });

    view->btnTest->click();

    ASSERT_TRUE(TreeShown) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(released) << "a timer ticked while the level was out";
    EXPECT_EQ(children, QStringList{QStringLiteral("浦东")});
    EXPECT_EQ(Held.Held(), 1);
}

TEST_F(TTreeDesignPageTest, a_dead_server_ends_a_tree_level_after_the_time_out_with_a_message)
{
    const std::unique_ptr<TTreeDataSpecDesignView> view =
        Open<TTreeDataSpecDesignView>(QStringLiteral("/app/dataspec/func_tree1"));
    ASSERT_TRUE(view);
    // Both flags start at the opposite of what is expected, so the test fails if the tree dialog
    // is never reached.
    bool expanded = true;
    bool toTryAgain = false;
    QueryAndInTree([&](TTreeDataSpecTestView &ATest, TTreeDataListSelectView &ATree) {
        Held.Hold(1);
        // No timer releases the reply this time, so the wait can end by the time-out alone. 300
        // milliseconds appear in the message as 0.3秒.
        ATest.SetQueryTimeout(std::chrono::milliseconds(300));
        TGxTreeNode &shanghai = Node(ATree, QStringLiteral("上海"));

        shanghai.Expand();

        expanded = shanghai.GetExpanded();
        // The node still claims children but holds none, which lets the user expand it again for
        // another attempt.
        toTryAgain = shanghai.SupposeHasChildren() && !shanghai.HasChildren();
    });

    view->btnTest->click();

    ASSERT_TRUE(TreeShown) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(WasShown(QStringLiteral("数据接口[func_tree1]查询超时,0.3秒内没有返回结果")))
        << FShown.join(u'\n').toStdString();
    EXPECT_FALSE(expanded);
    EXPECT_TRUE(toTryAgain);
    // The held connection may close some time after the message, so this polls for up to 20
    // seconds instead of checking once.
    EXPECT_TRUE(quilltest::WaitFor([this] { return Held.AllClosed(); }, std::chrono::seconds(20)));
}

} // namespace treedesignpagetest
