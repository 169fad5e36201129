#include "TreeDataSpecDesignView.h"

#include "../../template/tests/DesignerTestBed.h"
#include "DataSpecDesignRegistration.h"
#include "OrviSheetInfo.h"
#include "OrviTemplateFuncTest.h"
#include "TreeDataListSelectView.h"
#include "TreeDataSpecTestView.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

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
            if (dynamic_cast<TTreeDataListSelectView *>(&AForm)) {
                TreeShown = true;
                return int(mrCancel);
            }
            auto *test = dynamic_cast<TTreeDataSpecTestView *>(&AForm);
            if (!test)
                return Answer(AForm);
            BeforeQuery = Queries();
            for (QToolButton *button : test->tbQuery->findChildren<QToolButton *>())
                if (button->text() == u"查询")
                    button->click();
            return int(mrCancel);
        });
    }

    QStringList BeforeQuery;
    bool TreeShown = false;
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
    FServer.Get(QStringLiteral("/_test/datainterfaces?failTree=1"));
    PressQueryInTestView();

    view->btnTest->click();

    EXPECT_TRUE(WasShown(QStringLiteral("查询出错!"))) << FShown.join(u'\n').toStdString();
    EXPECT_FALSE(TreeShown);
}

} // namespace treedesignpagetest
