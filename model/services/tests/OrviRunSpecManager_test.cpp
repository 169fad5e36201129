/*
 * Checks the manager that runs data specs on the server and turns the answers into results by
 * kind. A run first settles whose spec is meant, the global one, that of a template id or that of
 * the self template, then posts to the matching address and reads the answer. Results that could
 * be read stay with the manager, which is why the tests use plain pointers to them and count them.
 * The last test covers sharing the manager between threads.
 */
#include "OrviRunSpecManager.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecResult.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviThread.h"
#include "ServicesFixture.h"

#include <atomic>
#include <thread>

using namespace servicestest;

namespace {

class TRunSpecManagerTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // 销售订单 is the name that later replaces the template id "self" in addresses.
        FRunner = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
    }

    std::unique_ptr<TOrviRunSpecManager> FRunner;
};

// Sets its flag when the last reference frees it.
class TWatchedRunSpecManager : public TOrviAutoIntfRunSpecManager
{
public:
    TWatchedRunSpecManager(const TOrviBizPageService &ABizPageService, std::atomic<bool> &AFreed)
        : TOrviAutoIntfRunSpecManager(nullptr, QStringLiteral("销售订单"), ABizPageService), FFreed(AFreed)
    {
    }
    ~TWatchedRunSpecManager() override { FFreed = true; }

private:
    // A reference to a flag of the test, because the flag is read after this object is gone. The
    // flag therefore has to outlive the manager.
    std::atomic<bool> &FFreed;
};

} // namespace

TEST_F(TRunSpecManagerTest, a_data_source_without_template_id_runs_the_global_spec)
{
    TOrviDropListQueryDataSrc dataSrc;
    // The empty id must be treated as template 0, as the request path t/0 below shows.
    dataSrc.SetTemplateID(QString());
    dataSrc.DataSpecName = QStringLiteral("func_singlelist1");

    const TOrviDropListSpecResult *result = FRunner->GetDropListSpec(dataSrc, QString(), nullptr);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->KeyValueList(), (QStringList{"cash=现金", "card=刷卡", "月结=月结"}));
    EXPECT_TRUE(result->AllowInput());
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_singlelist1"});
}

TEST_F(TRunSpecManagerTest, self_in_any_case_runs_the_spec_of_the_self_template)
{
    QString code;

    FRunner->GetAutoCodeSpecResult(QStringLiteral("SELF"), QStringLiteral("func_code1"), code, QString());

    EXPECT_EQ(code, "SO0001");
    // The word self is replaced by the self template's name, whatever its case, and the path then
    // has no t/ part as it does for an id.
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/销售订单/func_code1"});
}

TEST_F(TRunSpecManagerTest, self_without_a_self_template_name_raises_before_any_request)
{
    // This constructor call gives no self template name, so "self" cannot be resolved and the run
    // has to stop before an address is built.
    TOrviRunSpecManager runner(nullptr);
    runner.InitBizPageService(FBizPageService);
    QString code;

    const QString error = quilltest::RaisedMessage<Exception>([&] { runner.GetAutoCodeSpecResult("self", "func_code1", code, QString()); });

    EXPECT_EQ(error, "执行数据接口时出错，原因是未替换self属性，请联系开发人员检查!");
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TRunSpecManagerTest, names_go_into_the_address_as_path_segments)
{
    EXPECT_THROW(FRunner->GetDropListSpec("0", "a/b", nullptr, QString()), std::exception);
    EXPECT_THROW(FRunner->GetDropListSpec("self", "..", nullptr, QString()), std::exception);

    // Both calls reach the server before they raise. The slash is sent as %2F, the two dots as
    // %2E%2E so that they are not taken for a step up to the parent path, and the Chinese name as
    // its percent-encoded UTF-8 bytes.
    EXPECT_EQ(RawPaths(), (QStringList{"POST /app/query/t/0/a%2Fb",
                                       "POST /app/query/%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95/%2E%2E"}));
}

TEST_F(TRunSpecManagerTest, an_empty_answer_raises_with_the_spec_name)
{
    Hook("answer=empty");
    QString code;

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetDropListSpec("0", "func_singlelist1", nullptr, QString()); }),
              "数据接口ID[func_singlelist1]查询结果为空");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetAutoCodeSpecResult("0", "func_code1", code, QString()); }),
              "数据接口ID[func_code1]查询结果为空");
    // A run by address has no spec name, so the whole address takes its place in the message.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetDropListSpecByUrl("/app/query/t/0/func_singlelist1", QString(), nullptr); }),
              "数据接口ID[/app/query/t/0/func_singlelist1]查询结果为空");
}

TEST_F(TRunSpecManagerTest, an_answer_that_is_no_json_gives_no_drop_list_but_an_auto_number)
{
    Hook("answer=text");
    QString code;

    const TOrviDropListSpecResult *dropList = FRunner->GetDropListSpec("0", "func_singlelist1", nullptr, QString());
    FRunner->GetAutoCodeSpecResult("0", "func_code1", code, QString());

    // The kinds differ for an unreadable answer. A drop list needs JSON and comes back as null
    // without raising, while an auto number takes the answer text as it stands. Neither run leaves
    // a stored result here.
    EXPECT_EQ(dropList, nullptr);
    EXPECT_EQ(code, "not json");
    EXPECT_EQ(FRunner->ResultCount(), 0);
}

TEST_F(TRunSpecManagerTest, a_controller_that_no_longer_accepts_gets_nothing_of_any_kind_and_sends_nothing)
{
    const TspRef<TOrviCaller> caller = spNew<TOrviCaller>();
    // From here on the caller refuses callbacks, and each run below has to notice that before it
    // sends anything.
    caller->SetAllowCallBack(false);
    QString code = QStringLiteral("old");

    EXPECT_EQ(FRunner->GetDropListSpec("0", "func_singlelist1", caller.get(), QString()), nullptr);
    EXPECT_EQ(FRunner->GetListSelectSpec("0", "func_list1", caller.get(), QString()), nullptr);
    EXPECT_EQ(FRunner->GetTreeListSelectSpec("0", "func_tree1", QString(), caller.get()), nullptr);
    FRunner->GetAutoCodeSpecResult("0", "func_code1", code, QString(), caller.get());

    // The old text is cleared even though nothing was sent, so a caller cannot mistake it for a
    // fresh number.
    EXPECT_EQ(code, "");
    EXPECT_EQ(FRunner->ResultCount(), 0);
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TRunSpecManagerTest, every_kind_reads_its_answer_and_repeated_runs_keep_every_result)
{
    TOrviSystemVarDataSrc sysVar;
    sysVar.DataSpecName = QStringLiteral("func_sysvar2");
    QString value;

    // The JSON passed here is sent as the request's text part, which the last check reads back
    // from the first recorded request.
    const TOrviListSelectSpecResult *first = FRunner->GetListSelectSpec("0", "func_list1", nullptr, R"({"a":1})");
    const TOrviListSelectSpecResult *second = FRunner->GetListSelectSpec("0", "func_list1", nullptr, QString());
    const TOrviTreeListSelectSpecResult *tree = FRunner->GetTreeListSelectSpec("0", "func_tree1", QString());
    FRunner->GetSysVarSpecResult(sysVar, value);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(tree, nullptr);
    // Running the same spec twice gives two separate objects, and the first can still be read
    // after the later runs.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->DataSpecName(), "func_list1");
    EXPECT_TRUE(first->AllowInput());
    EXPECT_TRUE(tree->IsOnlySelectLeafNode());
    EXPECT_EQ(value, "销售部");
    // Four results are kept: two list selections, one tree and the system variable, although the
    // latter was handed out as plain text.
    EXPECT_EQ(FRunner->ResultCount(), 4);
    EXPECT_EQ(FServer.Requests().at(0)->Get("parts")->At(0)->GetString("text"), R"({"a":1})");
}

TEST_F(TRunSpecManagerTest, kinds_and_catalogue_items_come_from_the_catalogue)
{
    // No catalogue exists before something asks for a spec; the whole test then gets by with a
    // single list request.
    EXPECT_EQ(FRunner->DataSpecCatalogList(), nullptr);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetSpecDefineProtype("0", "x"); }), "模板[Id:0]的数据接口x没有找到!");

    EXPECT_EQ(FRunner->GetSpecType("0", "func_tree1"), lrtTreeSelect);
    EXPECT_EQ(FRunner->GetSpecDefineProtype("0", "FUNC_CODE1").Caption, "合同编号");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetSpecType("0", "x"); }), "数据接口(内部名称[x]), 没有找到!");
    // The same unknown spec gives two different messages, since the kind lookup and the item
    // lookup each raise their own error.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FRunner->GetSpecDefineProtype("0", "x"); }), "模板[Id:0]的数据接口x没有找到!");
    EXPECT_EQ(Paths(), QStringList{"GET /app/数据规范/list"});
}

TEST_F(TRunSpecManagerTest, a_closed_view_frees_the_manager_after_its_last_worker_run)
{
    // The delay keeps both requests running while the test lets go of its own reference further
    // down.
    Hook("delayMs=300");
    std::atomic<bool> freed = false;
    std::atomic<int> done = 0;
    std::atomic<int> results = 0;
    TspRef<TWatchedRunSpecManager> manager = spNew<TWatchedRunSpecManager>(FBizPageService, freed);
    std::vector<std::thread> workers;
    for (const QString &name : {QStringLiteral("func_singlelist1"), QStringLiteral("func_singlelist2")})
        workers.emplace_back([runner = manager, name, &done, &results] {
            results += runner->GetDropListSpec("0", name, nullptr, QString()) != nullptr;
            // Counted after the result has been added, so once done is 2 the value of results is
            // final.
            ++done;
        });

    // Plays the closed view: the workers are now the ones that keep the manager alive.
    manager = nullptr;
    const bool finished = quilltest::WaitFor([&] { return done == 2; }, std::chrono::seconds(20));
    // The lambda's reference lives until its thread ends, so done reaching 2 does not yet mean the
    // manager is freed. Joining comes before the check of the flag for that reason.
    for (std::thread &worker : workers)
        worker.join();

    EXPECT_TRUE(finished);
    EXPECT_EQ(results, 2);
    EXPECT_TRUE(freed);
}
