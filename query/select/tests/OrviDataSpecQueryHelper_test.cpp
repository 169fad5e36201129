#include "OrviDataSpecQueryHelper.h"

#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSpecThread.h"
#include "OrviDataTable.h"
#include "OrviHttpThread.h"
#include "OrviPageInfo.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "../../../model/services/tests/ServicesFixture.h"
#include "HeldQueries.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

// Background and blocking runs of the server's interfaces: func_list1 (list
// select, its rows "code<n>"/"name<n>"), func_singlelist1 (drop list),
// func_tree1 and func_code1.
class DataSpecQueryHelperTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        Manager = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        Helper = std::make_unique<TOrviDataSpecQueryHelper>(*Manager);
        Helper->OnSyncResultEvent = [this](TOrviDataSpecQueryHelper &ASender, TOrviDataSpecResult &AResult) {
            EXPECT_EQ(&ASender, Helper.get());
            Delivered.push_back(&AResult);
        };
        ListSrc.DataSpecName = QStringLiteral("func_list1");
    }
    void TearDown() override
    {
        Helper.reset();
        TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(10));
        TServicesFixture::TearDown();
    }

    // The body of page AIndex with one row a page.
    static std::unique_ptr<TOrviListSelectQueryInfo> PageBody(int AIndex)
    {
        auto body = std::make_unique<TOrviListSelectQueryInfo>(true);
        body->PageInfo()->PageIndex = AIndex;
        body->PageInfo()->PageSize = 1;
        return body;
    }
    // Runs the loop until every background run has ended and handed on
    // what it had.
    void WaitForRuns() const
    {
        EXPECT_TRUE(quilltest::WaitFor([this] { return !Helper->IsRunning(); }, std::chrono::seconds(20)));
    }
    static QString FirstCode(TOrviDataSpecResult &AResult)
    {
        auto &list = dynamic_cast<TOrviListSelectSpecResult &>(AResult);
        return list.DataTable()->DataRows(0)->GetAsString(0);
    }

    std::unique_ptr<TOrviRunSpecManager> Manager;
    std::unique_ptr<TOrviDataSpecQueryHelper> Helper;
    TOrviListQueryDataSrc ListSrc;
    std::vector<TOrviDataSpecResult *> Delivered;
};

} // namespace

TEST_F(DataSpecQueryHelperTest, of_three_runs_only_the_last_is_delivered_even_when_it_answers_first)
{
    Hook(QStringLiteral("listRows=3&delays=400,200,10"));
    std::vector<std::unique_ptr<TOrviListSelectQueryInfo>> bodies;

    for (int page = 0; page < 3; ++page) {
        bodies.push_back(PageBody(page));
        Helper->SyncExecute(ListSrc, *bodies.back());
    }
    WaitForRuns();

    ASSERT_EQ(Delivered.size(), 1u);
    EXPECT_EQ(FirstCode(*Delivered.front()), "code3");
    EXPECT_EQ(Delivered.front()->DataSpecName(), "func_list1");
}

TEST_F(DataSpecQueryHelperTest, fifty_runs_in_a_row_deliver_once)
{
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(0);

    for (int run = 0; run < 50; ++run)
        Helper->SyncExecute(ListSrc, *body);
    WaitForRuns();

    EXPECT_EQ(Delivered.size(), 1u);
}

TEST_F(DataSpecQueryHelperTest, a_drop_list_run_delivers_its_pairs)
{
    TOrviDropListQueryDataSrc dropSrc;
    dropSrc.DataSpecName = QStringLiteral("func_singlelist1");
    const TOrviListSelectQueryInfo body(false);

    Helper->SyncExecute(dropSrc, body);
    WaitForRuns();

    ASSERT_EQ(Delivered.size(), 1u);
    const auto &dropList = dynamic_cast<const TOrviDropListSpecResult &>(*Delivered.front());
    EXPECT_EQ(dropList.KeyValueList(), (QStringList{"cash=现金", "card=刷卡", "月结=月结"}));
}

TEST_F(DataSpecQueryHelperTest, cancel_before_the_answer_delivers_nothing)
{
    Hook(QStringLiteral("delays=300"));
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(0);

    Helper->SyncExecute(ListSrc, *body);
    Helper->Cancel();
    WaitForRuns();

    EXPECT_TRUE(Delivered.empty());
}

TEST_F(DataSpecQueryHelperTest, a_run_after_cancel_is_delivered)
{
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(1);
    Helper->SyncExecute(ListSrc, *body);
    Helper->Cancel();

    Helper->SyncExecute(ListSrc, *body);
    WaitForRuns();

    ASSERT_EQ(Delivered.size(), 1u);
    EXPECT_EQ(FirstCode(*Delivered.front()), "code2");
}

TEST_F(DataSpecQueryHelperTest, a_server_error_delivers_nothing_and_shows_nothing)
{
    Hook(QStringLiteral("answer=500"));
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(0);

    Helper->SyncExecute(ListSrc, *body);
    WaitForRuns();

    EXPECT_TRUE(Delivered.empty());
    EXPECT_TRUE(FShown.isEmpty());
    EXPECT_TRUE(FReporter.Messages().empty());
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_list1"});
}

TEST_F(DataSpecQueryHelperTest, tree_and_auto_number_sources_send_no_request)
{
    TOrviTreeQueryDataSrc treeSrc;
    treeSrc.DataSpecName = QStringLiteral("func_tree1");
    TOrviAutoCodeQueryDataSrc codeSrc;
    codeSrc.DataSpecName = QStringLiteral("func_code1");
    const TOrviListSelectQueryInfo body(false);

    Helper->SyncExecute(treeSrc, body);
    Helper->SyncExecute(codeSrc, body);
    WaitForRuns();

    EXPECT_FALSE(Helper->IsRunning());
    EXPECT_TRUE(Delivered.empty());
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(DataSpecQueryHelperTest, freeing_the_helper_with_a_run_in_flight_delivers_nothing)
{
    Hook(QStringLiteral("delays=300"));
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(0);
    Helper->SyncExecute(ListSrc, *body);

    Helper.reset();
    TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(10));
    QCoreApplication::processEvents();

    EXPECT_TRUE(Delivered.empty());
}

namespace {

class ListSelectSpecQueryHelperTest : public DataSpecQueryHelperTest
{
};

} // namespace

TEST_F(ListSelectSpecQueryHelperTest, a_blocking_run_sends_the_body_and_reads_the_page)
{
    Hook(QStringLiteral("listRows=3"));
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(1);
    TOrviListSelectSpecQueryHelper helper(*Manager, ListSrc, body.get());

    TOrviListSelectSpecResult *result = helper.Execute(true);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->DataTable()->DataRows(0)->GetAsString(0), "code2");
    EXPECT_EQ(result->PageInfo().PageCount, 3);
    EXPECT_EQ(result->PageInfo().Total, 3);
}

TEST_F(ListSelectSpecQueryHelperTest, without_a_body_the_run_sends_a_default_page)
{
    Hook(QStringLiteral("listRows=60"));
    TOrviListSelectSpecQueryHelper helper(*Manager, ListSrc, nullptr);

    TOrviListSelectSpecResult *result = helper.Execute(false);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->DataTable()->GetDataRowCount(), 50);
    EXPECT_EQ(result->PageInfo().PageCount, 2);
}

TEST_F(ListSelectSpecQueryHelperTest, its_background_run_uses_its_source)
{
    TOrviListSelectSpecQueryHelper helper(*Manager, ListSrc, nullptr);
    std::vector<QString> names;
    helper.OnSyncResultEvent = [&names](TOrviDataSpecQueryHelper &, TOrviDataSpecResult &AResult) {
        names.push_back(AResult.DataSpecName());
    };
    const TOrviListSelectQueryInfo body(false);

    helper.SyncExecute(body);
    EXPECT_TRUE(quilltest::WaitFor([&helper] { return !helper.IsRunning(); }, std::chrono::seconds(20)));

    EXPECT_EQ(names, std::vector<QString>{"func_list1"});
}

TEST_F(ListSelectSpecQueryHelperTest, the_owner_template_name_follows_the_source)
{
    struct TCase
    {
        QString TemplateId;
        QString TemplateName;
        QString Expected;
    };
    const TCase cases[] = {
        {"0", "客户", ""},       {"", "客户", ""},           {"self", "", "销售订单"},
        {"12", "SELF", "销售订单"}, {"12", "Self", "销售订单"}, {"12", "客户", "客户"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE((item.TemplateId + u'/' + item.TemplateName).toStdString());
        TOrviListQueryDataSrc source;
        source.SetTemplateID(item.TemplateId);
        source.TemplateName = item.TemplateName;

        const TOrviListSelectSpecQueryHelper helper(*Manager, source, nullptr);

        EXPECT_EQ(helper.GetDataSpecSrcOwnerTemplateName(), item.Expected);
    }
}

namespace {

// Waited runs of the thread manager, on the same server.
class DataSpecThreadWaitTest : public DataSpecQueryHelperTest
{
protected:
    void SetUp() override
    {
        DataSpecQueryHelperTest::SetUp();
        Threads = std::make_unique<TOrviDataSpecThreadManager>(*Manager);
    }
    void TearDown() override
    {
        Threads.reset();
        DataSpecQueryHelperTest::TearDown();
    }
    TOrviDataSpecResult *RunAndWait(std::chrono::milliseconds ATimeout = std::chrono::seconds(20))
    {
        return Threads->ExecuteAndWait(ListSrc, PageBody(1)->SaveToJson(), ATimeout);
    }

    std::unique_ptr<TOrviDataSpecThreadManager> Threads;
};

} // namespace

TEST_F(DataSpecThreadWaitTest, a_waited_run_returns_its_result)
{
    TOrviDataSpecResult *result = RunAndWait();

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(FirstCode(*result), "code2");
}

TEST_F(DataSpecThreadWaitTest, a_waited_run_raises_the_servers_error)
{
    Hook(QStringLiteral("answer=500"));

    EXPECT_THROW(RunAndWait(), std::exception);
    EXPECT_EQ(Threads->RunningCount(), 0);
}

TEST_F(DataSpecThreadWaitTest, a_run_the_server_holds_times_out_and_the_next_run_gets_its_own_answer)
{
    Hook(QStringLiteral("delays=3000"));

    EXPECT_THROW(RunAndWait(std::chrono::milliseconds(50)), std::exception);
    TOrviDataSpecResult *next = RunAndWait();

    ASSERT_NE(next, nullptr);
    EXPECT_EQ(FirstCode(*next), "code2");
    EXPECT_TRUE(quilltest::WaitFor([this] { return Threads->RunningCount() == 0; }, std::chrono::seconds(20)));
}

TEST_F(DataSpecThreadWaitTest, a_waited_tree_run_returns_the_tree_and_an_auto_number_runs_nothing)
{
    TOrviTreeQueryDataSrc treeSrc;
    treeSrc.DataSpecName = QStringLiteral("func_tree1");
    TOrviAutoCodeQueryDataSrc codeSrc;
    codeSrc.DataSpecName = QStringLiteral("func_code1");

    TOrviDataSpecResult *tree = Threads->ExecuteAndWait(treeSrc, QString(), std::chrono::seconds(20));
    TOrviDataSpecResult *code = Threads->ExecuteAndWait(codeSrc, QString(), std::chrono::seconds(20));

    EXPECT_NE(dynamic_cast<TOrviTreeListSelectSpecResult *>(tree), nullptr);
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_tree1"});
}

namespace {

// Runs the server holds unanswered, to see what a cancel or a time-out
// does with the exchange in flight.
class DataSpecHeldRunTest : public DataSpecThreadWaitTest
{
protected:
    bool WaitUntil(const std::function<bool()> &ACondition) const
    {
        return quilltest::WaitFor(ACondition, std::chrono::seconds(20));
    }

    quilltest::THeldQueries Held{FServer};
};

} // namespace

TEST_F(DataSpecHeldRunTest, cancel_closes_the_connection_of_the_run_in_flight_and_delivers_nothing)
{
    Held.Hold(1);
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(0);
    Helper->SyncExecute(ListSrc, *body);
    ASSERT_TRUE(WaitUntil([this] { return Held.Waiting() == 1; }));

    Helper->Cancel();

    EXPECT_TRUE(WaitUntil([this] { return Held.Closed() == 1; }));
    WaitForRuns();
    EXPECT_TRUE(Delivered.empty());
    EXPECT_TRUE(FShown.isEmpty());
    EXPECT_TRUE(FReporter.Messages().empty());
}

TEST_F(DataSpecHeldRunTest, a_waited_run_past_its_time_out_closes_its_connection_and_says_so)
{
    Held.Hold(1);

    const QString message =
        quilltest::RaisedMessage<Exception>([this] { RunAndWait(std::chrono::milliseconds(200)); });

    EXPECT_EQ(message, QStringLiteral("数据接口[func_list1]查询超时,0.2秒内没有返回结果"));
    // On a slow machine the time-out may come before the run went out; then
    // it never goes.
    EXPECT_TRUE(WaitUntil([this] { return Threads->RunningCount() == 0; }));
    EXPECT_TRUE(WaitUntil([this] { return Held.AllClosed(); }));
}

TEST_F(DataSpecHeldRunTest, a_waited_runner_runs_one_at_a_time_with_the_loop_running)
{
    Held.Hold(1);
    TOrviWaitedSpecRunner runner(*Threads, std::chrono::seconds(20));
    const QString body = PageBody(1)->SaveToJson();
    std::optional<TOrviDataSpecResult *> second;
    QTimer::singleShot(0, [&] { second = runner.Run(ListSrc, body); });
    const quilltest::TReleasingTimer release(Held);

    TOrviDataSpecResult *first = runner.Run(ListSrc, body);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FirstCode(*first), "code2");
    EXPECT_TRUE(release.Released());
    ASSERT_TRUE(second.has_value()) << "the loop ran while the first run was out";
    EXPECT_EQ(*second, nullptr);
    EXPECT_EQ(Held.Closed(), 0);
}

TEST_F(DataSpecHeldRunTest, a_list_helper_on_a_waited_runner_runs_its_pages_there)
{
    Held.Hold(1);
    TOrviWaitedSpecRunner runner(*Threads, std::chrono::seconds(20));
    const std::unique_ptr<TOrviListSelectQueryInfo> body = PageBody(1);
    TOrviListSelectSpecQueryHelper helper(*Manager, ListSrc, body.get());
    helper.RunOnThread(runner);
    const quilltest::TReleasingTimer release(Held);

    TOrviListSelectSpecResult *result = helper.Execute(true);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->DataTable()->DataRows(0)->GetAsString(0), "code2");
    EXPECT_TRUE(release.Released());
}
