/*
 * Runs the drop list designer against a test server, from opening a stored spec to the dialog that
 * tries it out. A test opens a spec with OpenSpec, installs the dialog handler with ShowTestViews
 * and then clicks the test button. The handler copies what the dialog shows into the members of
 * the fixture, where it can be checked after the dialog is gone. Requests are read back from the
 * server, and messages from the list the bed keeps.
 */
#include "DropListDataSpecDesignView.h"

#include "../../../foundation/tests/ProcessLogText.h"
#include "../../template/tests/DesignerTestBed.h"
#include "DataSpecDesignRegistration.h"
#include "DropListDataSpecTestView.h"
#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviDataSpecTableSource.h"
#include "OrviDevHabit.h"
#include "OrviTemplateFuncTest.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace droplistdesignpagetest {

class TDropListDesignPageTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterDataSpecDesignViews();
    }
    void TearDown() override
    {
        // The test view is set through a static function and would outlast this fixture, so it is
        // cleared before the bed goes down.
        TOrviTemplateFuncTest::SetTestView(lrtDropList, {});
        designtemplatetest::TDesignerTestBed::TearDown();
    }

    std::unique_ptr<TDropListDataSpecDesignView> OpenSpec(const QString &AName)
    {
        std::unique_ptr<TDropListDataSpecDesignView> view =
            Open<TDropListDataSpecDesignView>(QStringLiteral("/app/dataspec/") + AName);
        // Forgets the requests made by opening, so that RunsAndSaves starts with what the test
        // itself triggers.
        FServer.Reset();
        return view;
    }
    // The test dialog is shown for real, until its list is filled or a
    // message is up; the other dialogs are answered as the bed answers.
    void ShowTestViews()
    {
        // Reads the members when a dialog opens, not when the handler is installed, so a test may
        // still change TestTimeout after calling ShowTestViews.
        SetShowModalForm([this](QDialog &AForm) {
            auto *test = dynamic_cast<TDropListDataSpecTestView *>(&AForm);
            if (!test)
                return Answer(AForm);
            const QList<QToolButton *> buttons = test->tbQuery->findChildren<QToolButton *>();
            // Set before the dialog is shown, because a test may run its query at once.
            test->SetQueryTimeout(TestTimeout);
            TestToolButtons = std::count_if(buttons.begin(), buttons.end(),
                                            [](const QToolButton *AButton) { return AButton->text() == u"查询"; });
            test->show();
            // A failing run adds no items, so a message has to end the wait too. FShown is not
            // cleared here: a message from before the dialog would end the wait immediately.
            quilltest::WaitFor([&] { return test->cbbResult->count() > 0 || !FShown.isEmpty(); });
            for (int i = 0; i < test->cbbResult->count(); ++i)
                TestItems << test->cbbResult->itemText(i);
            TestEditable = test->cbbResult->isEditable();
            test->hide();
            return int(mrCancel);
        });
    }
    // "METHOD path" of the runs and saves since the last reset.
    QStringList RunsAndSaves() const
    {
        QStringList paths;
        // The blank after POST belongs to the prefix, as a path is listed as its method, a blank
        // and the address. Requests with other methods are left out.
        for (const QString &path : Paths())
            if (path.startsWith(u"POST "))
                paths << path;
        return paths;
    }

    QStringList TestItems;
    std::chrono::milliseconds TestTimeout = TOrviDataSpecTestBaseView::DefaultQueryTimeout;
    // Stays -1 until a test dialog has been shown, which tells a dialog without a query button, 0,
    // from no dialog.
    qsizetype TestToolButtons = -1;
    bool TestEditable = false;
};

TEST_F(TDropListDesignPageTest, the_global_drop_list_opens_in_its_designer)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_singlelist1"));

    ASSERT_TRUE(view);
    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->windowTitle(), QStringLiteral("设计数据接口-下拉列表"));
    EXPECT_EQ(view->edtCaption->text(), QStringLiteral("付款方式"));
    EXPECT_EQ(view->TemplateName(), QStringLiteral("t/0/下拉列表"));
    // Column 1 holds the keys and column 2 the display values, with the titles in row 0. Cell (2,
    // 3) is thus the display value of the third entry.
    EXPECT_EQ(view->gridFixedValue->GetCells(2, 3).GetAsString(), QStringLiteral("月结"));
    EXPECT_TRUE(view->btnTest->isVisibleTo(view.get()));
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TDropListDesignPageTest, the_fixed_value_test_runs_at_once_and_lists_an_empty_item_and_the_values)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_singlelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();

    view->btnTest->click();

    // One request in the list means that an unchanged spec is run without being saved first.
    EXPECT_EQ(RunsAndSaves(), QStringList{QStringLiteral("POST /app/query/t/0/func_singlelist1")});
    EXPECT_EQ(TestItems, (QStringList{QString(), QStringLiteral("现金"), QStringLiteral("刷卡"), QStringLiteral("月结")}));
    EXPECT_EQ(TestToolButtons, 0) << "no query button for fixed values";
    EXPECT_FALSE(TestEditable) << "the interface allows input";
}

TEST_F(TDropListDesignPageTest, a_changed_spec_is_saved_before_its_test_runs)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_singlelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();
    // The stored list shows a display value without key, which no save passes.
    view->gridFixedValue->GetCells(1, 3).SetAsString(QStringLiteral("monthly"));
    // This edit is the one looked for in the results below. It can appear there only if the save
    // came before the run.
    view->gridFixedValue->GetCells(2, 1).SetAsString(QStringLiteral("现金支付"));

    view->btnTest->click();

    // The order counts: the save comes first, since the run address names the spec and carries
    // none of the edited values.
    EXPECT_EQ(RunsAndSaves(), (QStringList{QStringLiteral("POST /app/dataspec/func_singlelist1"),
                                           QStringLiteral("POST /app/query/t/0/func_singlelist1")}));
    EXPECT_TRUE(TestItems.contains(QStringLiteral("现金支付")));
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TDropListDesignPageTest, a_failing_test_run_shows_the_query_error)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_singlelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();
    // Switched on after the spec is open, so that the test run is what meets the error answer.
    FServer.Get(QStringLiteral("/_test/datainterfaces?answer=500"));

    view->btnTest->click();

    EXPECT_TRUE(WasShown(QStringLiteral("查询出错!"))) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(TestItems, QStringList());
}

TEST_F(TDropListDesignPageTest, a_table_drop_list_finds_its_table_through_the_template_buffer)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_tablelist1"));
    ASSERT_TRUE(view);

    EXPECT_EQ(view->TableSource().edtTable->text(), QStringLiteral("销售订单"));
    EXPECT_EQ(view->cbbValueField->currentText(), QStringLiteral("客户"));
    EXPECT_EQ(view->cbbSortType->currentText(), QStringLiteral("升序"));
}

TEST_F(TDropListDesignPageTest, a_path_the_buffer_cannot_resolve_is_warned_about)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_tablelist1"));
    ASSERT_TRUE(view);

    // A path that cannot be resolved gives false and a message, and the table loaded before stays
    // in place, as the last check shows.
    EXPECT_FALSE(view->TableSource().LoadTable(QStringLiteral("没有的模板.明细")));

    EXPECT_TRUE(WasShown(QStringLiteral("未找到数据对象[没有的模板.明细],请联系开发人员检查!")))
        << FShown.join(u'\n').toStdString();
    EXPECT_EQ(view->TableSource().edtTable->text(), QStringLiteral("销售订单"));
}

TEST_F(TDropListDesignPageTest, the_table_test_has_its_query_button_and_without_parameters_runs_at_once)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_tablelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();

    view->btnTest->click();

    EXPECT_EQ(TestToolButtons, 1);
    EXPECT_TRUE(TestEditable) << "the interface forbids input";
    // The handler clicks nothing inside the dialog, so items in the list prove that the query
    // started by itself.
    EXPECT_EQ(TestItems, (QStringList{QString(), QStringLiteral("客户1"), QStringLiteral("客户2")}));
}

TEST_F(TDropListDesignPageTest, a_run_the_server_keeps_waiting_times_out_with_a_message)
{
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_tablelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();
    // The client gives up after 100 ms while the server holds its answer for 20000 ms, so the
    // timeout comes first by a wide margin.
    TestTimeout = std::chrono::milliseconds(100);
    FServer.Get(QStringLiteral("/_test/datainterfaces?delayMs=20000"));

    view->btnTest->click();

    EXPECT_TRUE(WasShown(QStringLiteral("查询出错!"))) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(WasShown(QStringLiteral("数据接口[func_tablelist1]查询超时"))) << FShown.join(u'\n').toStdString();
    EXPECT_EQ(TestItems, QStringList());
}

TEST_F(TDropListDesignPageTest, the_rows_of_a_test_run_never_reach_the_log)
{
    // The level is set before InitFileLog, here and again when logging is turned off at the end.
    TOrviDevHabit::SetLogLevel(31);
    InitFileLog();
    const std::unique_ptr<TDropListDataSpecDesignView> view = OpenSpec(QStringLiteral("func_tablelist1"));
    ASSERT_TRUE(view);
    ShowTestViews();

    view->btnTest->click();
    // The first run brings rows and the second one fails. The failure writes the log line that
    // proves logging was on; without it, the missing row text would prove nothing.
    FServer.Get(QStringLiteral("/_test/datainterfaces?answer=500"));
    view->btnTest->click();
    TOrviDevHabit::SetLogLevel(0);
    InitFileLog();

    EXPECT_TRUE(TestItems.contains(QStringLiteral("客户1")));
    const QString log = foundationtest::ProcessLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("数据接口[func_tablelist1]后台查询出错"))) << "the log is written";
    EXPECT_FALSE(log.contains(QStringLiteral("客户1"))) << log.toStdString();
}

} // namespace droplistdesignpagetest
