/*
 * Runs a list-select data source against a local test server and checks what is sent, which rows
 * the following steps see and when the block stops. The fixture starts the page, loads its rules
 * and a template, and sets up a source named q without a dialog. A test then adjusts the
 * definition, may change the server's answer through Hook, and calls Run, which returns the step's
 * result together with the evaluated expressions of each row seen. Dialogs are answered from a
 * prepared list.
 */
#include "OrviDataSrcProcedure.h"

#include "OrviDataSrcProcedureExecutor.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "ProceduresTestBed.h"
#include "pageapp/PageAppTestBed.h"

using namespace procedurestest;

namespace {

// A list-select source of the global interface func_list1 (columns 编号
// and 名称) run by a view of the local platform server's page.
class TListSelectProcedureTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        View.BizPageService.Init(FServer.Url(PagePath), &FRules, FService);
        // Forgets the request made for the rules above, so that Paths and SentBody report just
        // what a test's own run sends.
        FServer.Reset();
        RegisterLogic();
        const QString fileName = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        // Fills the template in place: View was given this same member when the fixture was
        // constructed.
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
        Procedure.VarName = QStringLiteral("q");
        Define().DataSpecName = QStringLiteral("func_list1");
        Define().SetIsShowDlg(false);
    }
    void TearDown() override { StopPageApp(); }

    TOrviListSelectDataSrc &Define() { return Procedure.DataSrcDefine(); }
    // Changes how the test server answers later queries, for instance "listRows=3" for three rows.
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/datainterfaces?") + AQuery); }
    TSourceRun Run(const QStringList &AExpressions) { return RunSource(Procedure, *Context, AExpressions); }
    // The query body posted by the last run, as sent (escaped).
    QString SentBody() const
    {
        const QList<plat::JsonPtr> requests = FServer.Requests();
        return requests.isEmpty() ? QString() : requests.last()->GetString(QStringLiteral("body"));
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    TOrviResourceRule FRules;
    TOrviUserTemplate Template;
    // The order of these members matters: View is constructed with Template, and Context is
    // created by View.
    TDataSrcTestView View{QStringLiteral("销售订单"), Template};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TDialogAnswers Dialogs;
    TOrviListSelectFuncDataSrcProcedure Procedure;
};

// The values of a row are joined with a slash in this order, so "1/1/50/2/code1" reads as page 1
// of 1, 50 rows a page, 2 rows in total, code1.
const QStringList PageProps{"q._pageIndex", "q._pageCount", "q._pageSize", "q._totalCount", "q.编号"};

} // namespace

TEST_F(TListSelectProcedureTest, without_a_dialog_the_rest_runs_over_every_row_of_the_answer)
{
    const TSourceRun run = Run({"q.编号", "q.名称"});

    EXPECT_TRUE(run.Step);
    EXPECT_EQ(run.Seen, (QStringList{"code1/name1", "code2/name2"}));
    EXPECT_EQ(FServer.Paths(), QStringList{"POST /app/query/t/0/func_list1"});
    // With neither a dialog nor page expressions the query asks for no page.
    EXPECT_FALSE(SentBody().contains(QStringLiteral("pageInfo")));
}

TEST_F(TListSelectProcedureTest, a_page_index_of_0_is_sent_as_0_and_a_negative_size_as_50)
{
    // Both settings are expressions. "0-5" gives -5, and a negative size is replaced by 50. The
    // index 0 goes out unchanged, yet the rows see page 1, because the properties count from 1.
    Define().DefPageInfo.PageIndex = QStringLiteral("0");
    Define().DefPageInfo.PageSize = QStringLiteral("0-5");

    const TSourceRun run = Run(PageProps);

    EXPECT_TRUE(SentBody().contains(QStringLiteral(R"("pageIndex":0,)")));
    EXPECT_TRUE(SentBody().contains(QStringLiteral(R"("pageSize":50,)")));
    EXPECT_EQ(run.Seen, (QStringList{"1/1/50/2/code1", "1/1/50/2/code2"}));
}

TEST_F(TListSelectProcedureTest, the_page_properties_follow_the_answers_page_info)
{
    Hook("listRows=3");
    // "1+1" gives page 2, which is sent as 1 because the request counts from 0. Three rows at two
    // a page leave one row on that page: index 2, 2 pages, size 2, 3 rows, code3.
    Define().DefPageInfo.PageIndex = QStringLiteral("1+1");
    Define().DefPageInfo.PageSize = QStringLiteral("2");

    const TSourceRun run = Run(PageProps);

    EXPECT_TRUE(SentBody().contains(QStringLiteral(R"("pageIndex":1,)")));
    EXPECT_EQ(run.Seen, QStringList{"2/2/2/3/code3"});
}

TEST_F(TListSelectProcedureTest, no_rows_and_no_dialog_when_empty_runs_nothing_and_goes_on)
{
    Hook("listRows=0");
    Define().SetIsShowDlg(true);
    // The dialog is switched on, but this option suppresses it for an empty answer. The step still
    // returns true, so having no rows is not the same as a cancel.
    Define().IsNotShowDlgWhenEmpty = true;

    const TSourceRun run = Run({"q.编号"});

    EXPECT_TRUE(run.Step);
    EXPECT_TRUE(run.Seen.isEmpty());
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
}

TEST_F(TListSelectProcedureTest, the_dialog_runs_the_rest_on_the_rows_chosen_or_a_cancel_stops_the_block)
{
    Hook("listRows=3");
    Define().SetIsShowDlg(true);
    Define().IsMultiSelect = true;
    // One answer for each dialog, used in order. {2, 0} chooses the third row and then the first,
    // and the rest runs in that order, code3 before code1; nullopt is a cancel, which returns
    // false and runs nothing.
    Dialogs.Answers = {std::vector<int>{2, 0}, std::nullopt};

    const TSourceRun chosen = Run({"q.编号"});
    const TSourceRun cancelled = Run({"q.编号"});

    EXPECT_TRUE(chosen.Step);
    EXPECT_EQ(chosen.Seen, (QStringList{"code3", "code1"}));
    EXPECT_FALSE(cancelled.Step);
    EXPECT_TRUE(cancelled.Seen.isEmpty());
    EXPECT_EQ(Dialogs.Asked, (QStringList{"list", "list"}));
    EXPECT_TRUE(SentBody().contains(QStringLiteral("pageInfo")));
}

// An answer that is not a result returns false, unlike an empty one, and raises nothing.
TEST_F(TListSelectProcedureTest, an_answer_that_is_no_result_stops_the_block)
{
    Hook("answer=text");

    const TSourceRun run = Run({"q.编号"});

    EXPECT_FALSE(run.Step);
    EXPECT_TRUE(run.Seen.isEmpty());
}

TEST_F(TListSelectProcedureTest, a_must_fill_parameter_without_a_value_raises_before_any_request)
{
    // The last argument makes the parameter mandatory. Its expression is filled in but evaluates
    // to an empty text, so the check has to look at the value, and it does so before anything is
    // sent.
    Define().ParamBindManager().AddParamBind(QStringLiteral("客户"), QStringLiteral("\"\""), true);

    const QString error = quilltest::RaisedMessage<Exception>([&] { Run({"q.编号"}); });

    EXPECT_EQ(error, "客户值为空，请检查!");
    EXPECT_TRUE(FServer.Paths().isEmpty());
}

TEST_F(TListSelectProcedureTest, bound_parameters_are_sent_with_the_query)
{
    // The expression is evaluated on sending, and its result stays a number: 3, not "3".
    Define().ParamBindManager().AddParamBind(QStringLiteral("code"), QStringLiteral("1+2"), true);

    EXPECT_TRUE(Run({"q.编号"}).Step);

    EXPECT_TRUE(SentBody().contains(QStringLiteral(R"("paramList":[{"param":"code","value":3}])")))
        << SentBody().toStdString();
}

TEST_F(TListSelectProcedureTest, an_old_field_binding_learns_to_fill_the_field_from_the_return_column)
{
    auto *field = dynamic_cast<TOrviFieldMap *>(
        Template.FindTableMapByCaption(QStringLiteral("订单明细"))->FindBasePropDefineByCaption(QStringLiteral("商品")));
    ASSERT_TRUE(field);
    TOrviFieldSpecMap &specMap = field->InitSpecMap();
    // Marks the field's settings as old, which is the condition for the conversion checked below.
    specMap.Version = 1;
    // The executor is driven by hand here because it has to be given the bound field before it
    // runs.
    const TspRef<IOrviProcedureExecutor> executor = Procedure.CreateExecuter();
    dynamic_cast<TOrviListSelectDataSrcProcedureExecutor &>(*executor).InitDataSpecField(field);
    executor->Init(*Context);

    EXPECT_TRUE(executor->Execute(nullptr));

    EXPECT_FALSE(specMap.IsOldVersion());
    // The run adds a single fill rule that copies the return column of the source into the bound
    // field itself, and the settings no longer count as old.
    ASSERT_EQ(specMap.GetCustomFillManager().Count(), 1);
    EXPECT_EQ(specMap.GetCustomFillManager().Items(0)->SrcExpression, "数据源.编号");
    EXPECT_EQ(specMap.GetCustomFillManager().Items(0)->DestField, field);
}
