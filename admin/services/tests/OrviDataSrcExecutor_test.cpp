#include "OrviDataSrcExecutor.h"

#include "MailConfigView.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "ServiceViewTestKit.h"

namespace {

// The executor on the page service of a service view of the local server,
// whose rules name the data interfaces' run address.
class TOrviDataSrcExecutorTest : public admintest::TServiceViewTest
{
protected:
    void SetUp() override
    {
        admintest::TServiceViewTest::SetUp();
        FView = OpenService<TMailConfigView>("mail");
        ASSERT_NE(FView, nullptr);
        FExecutor.InitBizPageService(FView->CreateBizPageService());
    }
    void TearDown() override
    {
        SetDataListSelectView({});
        FView.reset();
        admintest::TServiceViewTest::TearDown();
    }

    // The "queryParams" text of the last run.
    plat::JsonPtr PostedQuery() const
    {
        const QList<plat::JsonPtr> posts = Posts();
        if (posts.isEmpty() || !posts.back()->Get("parts"))
            return plat::TJsonNode::Object();
        for (const plat::JsonPtr &part : posts.back()->Get("parts")->Elements())
            if (part->GetString("name") == u"queryParams")
                return plat::TJsonNode::Parse(part->GetString("text"));
        return plat::TJsonNode::Object();
    }
    // The list-select dialog answers with these rows of its result.
    void AnswerListSelect(std::vector<int> ARows)
    {
        SetDataListSelectView([this, ARows](const TOrviBizPageService &, TOrviListSelectSpecResult *&,
                                            IOrviListSelectSpecQuery &, std::vector<int> &AChosen, bool AMulti) {
            FMultiSelects.push_back(AMulti);
            AChosen = ARows;
            return true;
        });
    }
    static QStringList Values(const TOrviDropListSpecResult &AResult)
    {
        QStringList values;
        AResult.GetValueList(values, TOrviDropListSpecResult::TAddEmptyFirst::No);
        return values;
    }

    std::unique_ptr<TMailConfigView> FView;
    TOrviDataSrcExecutor FExecutor;
    std::vector<bool> FMultiSelects;
};

} // namespace

TEST_F(TOrviDataSrcExecutorTest, a_global_drop_list_runs_with_the_query_text)
{
    TOrviDropListSpecResult *result = nullptr;

    ASSERT_TRUE(FExecutor.GetDropList("func_singlelist1", R"({"fuzzySearch":"现"})", result));

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Values(*result), (QStringList{"现金", "刷卡", "月结"}));
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_singlelist1"});
    EXPECT_EQ(PostedQuery()->GetString("fuzzySearch"), "现");
    EXPECT_TRUE(Hints().isEmpty());
}

TEST_F(TOrviDataSrcExecutorTest, a_drop_list_by_parameter_sends_that_one_parameter_without_page_information)
{
    TOrviDropListSpecResult *result = nullptr;

    ASSERT_TRUE(FExecutor.GetDropList("func_singlelist1", "m_org_id", "12", result));

    const plat::JsonPtr query = PostedQuery();
    ASSERT_TRUE(query);
    EXPECT_FALSE(query->Contains("pageInfo"));
    EXPECT_EQ(query->Get("paramList")->AsJson(), R"([{"param":"m_org_id","value":"12"}])");
}

TEST_F(TOrviDataSrcExecutorTest, a_failing_run_is_shown_after_its_leading_text_and_answers_false)
{
    FServer.Get("/_test/datainterfaces?answer=500");
    TOrviDropListSpecResult *result = nullptr;

    EXPECT_FALSE(FExecutor.GetDropList("func_singlelist1", QString(), result));

    EXPECT_TRUE(WasShown("查询下拉菜单时出错！")) << FShown.join('\n').toStdString();
}

TEST_F(TOrviDataSrcExecutorTest, only_the_first_page_service_counts_and_none_is_shown_as_a_failure)
{
    FExecutor.InitBizPageService(TOrviBizPageService());
    TOrviDropListSpecResult *result = nullptr;
    EXPECT_TRUE(FExecutor.GetDropList("func_singlelist1", QString(), result));

    TOrviDataSrcExecutor idle;
    EXPECT_FALSE(idle.GetDropList("func_singlelist1", QString(), result));
    EXPECT_TRUE(WasShown("查询下拉菜单时出错！"));
}

TEST_F(TOrviDataSrcExecutorTest, the_list_select_runs_its_first_page_and_answers_false_until_a_dialog_chooses)
{
    std::vector<TOrviDataRow *> rows;
    TOrviListSelectSpecResult *result = nullptr;

    EXPECT_FALSE(FExecutor.GetListSelect("func_list1", rows, true, result));

    EXPECT_NE(result, nullptr);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_list1"});
    EXPECT_TRUE(PostedQuery()->Contains("pageInfo"));
}

TEST_F(TOrviDataSrcExecutorTest, the_chosen_rows_are_rows_of_the_result_s_table)
{
    AnswerListSelect({1, 0, 7});
    std::vector<TOrviDataRow *> rows;
    TOrviListSelectSpecResult *result = nullptr;

    ASSERT_TRUE(FExecutor.GetListSelect("func_list1", rows, true, result));

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], result->DataTable()->DataRows(1));
    EXPECT_EQ(rows[1], result->DataTable()->DataRows(0));
    TOrviDataRow *row = nullptr;
    ASSERT_TRUE(FExecutor.GetListSelect("func_list1", row, result));
    EXPECT_EQ(row, result->DataTable()->DataRows(1));
    EXPECT_EQ(FMultiSelects, (std::vector<bool>{true, false}));
}

TEST_F(TOrviDataSrcExecutorTest, a_list_select_that_fails_to_run_raises)
{
    std::vector<TOrviDataRow *> rows;
    TOrviListSelectSpecResult *result = nullptr;

    EXPECT_THROW(FExecutor.GetListSelect("no_such_list", rows, false, result), std::exception);
}
