/*
 * Runs an assign-value procedure that fills the 商品 column of 订单明细, and checks when the writing
 * happens relative to the rest of the code block. Two fixtures prepare the same target with
 * different sources: a table supplied by the view, and a list query answered by the local platform
 * server. With IsConcurrent set, Run returns first and the view reports a task until the rows are
 * written, so the tests poll HasAssignValueTask before they read the column. The tests that free a
 * view run the procedure on a second view sharing the fixture's Manager, so a late write would
 * still be seen.
 */
#include "OrviAssignValueExecutor.h"

#include "AssignValueTestBed.h"
#include "OrviDataSrcDefine.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"
#include "PlatformServer.h"
#include "ProceduresTestBed.h"
#include "ProxyWindow.h"

namespace OrviAssignValueTask_test {

using assignvaluetest::GoodsTable;
using assignvaluetest::TAssignValueTest;
using assignvaluetest::TAssignValueTestView;

// A concurrent procedure filling 商品 of 订单明细 from the rows of 收款计划
// (as the form's own table, from the view's Tables).
class TAssignValueTaskTest : public TAssignValueTest
{
protected:
    void SetUp() override
    {
        TAssignValueTest::SetUp();
        Procedure.IsConcurrent = true;
        FillInto(u"订单明细");
        Item(u"商品", QStringLiteral("数据源.商品"));
        auto source = std::make_unique<TOrviSelfData>();
        source->ObjClassName = QStringLiteral("tableDefine2");
        Procedure.SetDataSrc(std::move(source));
        // The table comes from a function, so its rows are built when the procedure asks for them
        // and not here. That is what lets a test see on which thread the building took place.
        View.Tables[QStringLiteral("tableDefine2")] = [] { return GoodsTable({{"p", 1}, {"q", 2}}); };
    }
    TOrviBizObjectSet &Detail() const { return Set(u"订单明细"); }
};

TEST_F(TAssignValueTaskTest, the_block_goes_on_at_once_and_the_fill_follows_on_the_main_thread)
{
    EXPECT_TRUE(Run());

    EXPECT_TRUE(View.HasAssignValueTask());
    // Four commas join five empty values: the detail table has five rows, and none is written
    // while the task is pending.
    EXPECT_EQ(Column(Detail(), u"商品"), ",,,,");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !View.HasAssignValueTask(); }));
    // The two source rows go into the first two of the five detail rows; the other three keep
    // their empty values.
    EXPECT_EQ(Column(Detail(), u"商品"), "p,q,,,");
    EXPECT_EQ(View.BuiltOnMainThread, std::vector<bool>{true});
}

TEST_F(TAssignValueTaskTest, without_concurrency_the_source_is_built_and_filled_before_the_block_goes_on)
{
    Procedure.IsConcurrent = false;

    EXPECT_TRUE(Run());

    EXPECT_FALSE(View.HasAssignValueTask());
    EXPECT_EQ(Column(Detail(), u"商品"), "p,q,,,");
}

TEST_F(TAssignValueTaskTest, a_source_that_yields_no_table_stops_the_block_without_writing)
{
    Procedure.IsConcurrent = false;
    // Turning the dialog on makes the source depend on a selection. No answer is queued, so the
    // source yields no table and Run returns false.
    dynamic_cast<TOrviSelfData &>(*Procedure.DataSrc()).IsShowDlg = true;
    const procedurestest::TDialogAnswers cancel;

    EXPECT_FALSE(Run());

    EXPECT_EQ(Column(Detail(), u"商品"), ",,,,");
}

TEST_F(TAssignValueTaskTest, a_view_freed_before_the_fill_gets_nothing)
{
    // A view of the test's own, because the fixture's View lives until the test ends. It borrows
    // Manager by raw pointer, so the sets can still be read after the view is gone.
    auto view = std::make_unique<TAssignValueTestView>(QStringLiteral("销售订单"));
    view->Sets = Manager.get();
    view->Tables = View.Tables;
    Context = view->CreateExceuteContext(nullptr);

    EXPECT_TRUE(Run());
    view.reset();
    Context = nullptr;

    // The condition is never true, so this spends the full 300 ms and gives a fill that is still
    // queued the chance to run.
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(Column(Detail(), u"商品"), ",,,,");
}

// The local platform server's list interface func_list1 (columns 编号 and
// 名称) as the source, asked through a page of the page application.
class TAssignValueListSelectTest : public TAssignValueTest
{
protected:
    void SetUp() override
    {
        TAssignValueTest::SetUp();
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(FServer.Url(PagePath), nullptr);
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        View.BizPageService.Init(FServer.Url(PagePath), &FRules, FService);
        // Reset comes after the page and rule requests, so that Paths() in the tests holds just
        // what the procedure itself sends.
        FServer.Reset();
        Procedure.IsConcurrent = true;
        FillInto(u"订单明细");
        Item(u"商品", QStringLiteral("数据源.编号"));
        auto source = std::make_unique<TOrviListQueryDataSrc>();
        source->DataSpecName = QStringLiteral("func_list1");
        // A list query asks with its dialog by default; the tests without a dialog need it
        // switched off.
        source->SetIsShowDlg(false);
        Procedure.SetDataSrc(std::move(source));
    }
    void TearDown() override
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        TAssignValueTest::TearDown();
    }
    TOrviListQueryDataSrc &Source() { return dynamic_cast<TOrviListQueryDataSrc &>(*Procedure.DataSrc()); }
    TOrviBizObjectSet &Detail() const { return Set(u"订单明细"); }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    quilltest::TPlatformServer FServer;
    TProxyWindow FBrowser;
    TProxyWindow FMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
    TOrviResourceRule FRules;
};

TEST_F(TAssignValueListSelectTest, the_rows_of_the_query_fill_the_table_after_the_block_went_on)
{
    EXPECT_TRUE(Run());

    ASSERT_TRUE(quilltest::WaitFor([&] { return !View.HasAssignValueTask(); }));
    EXPECT_EQ(Column(Detail(), u"商品"), "code1,code2,,,");
    EXPECT_EQ(FServer.Paths(), QStringList{"POST /app/query/t/0/func_list1"});
}

TEST_F(TAssignValueListSelectTest, the_bindings_are_evaluated_before_the_block_goes_on)
{
    // The bound expression is an empty text literal, so 客户 gets an empty value. Run itself raises
    // the error, with no task started and no request sent: the bindings are checked ahead of both.
    Source().ParamBindManager().AddParamBind(QStringLiteral("客户"), QStringLiteral("\"\""), true);

    const QString error = quilltest::RaisedMessage<Exception>([&] { Run(); });

    EXPECT_EQ(error, "客户值为空，请检查!");
    EXPECT_FALSE(View.HasAssignValueTask());
    EXPECT_TRUE(FServer.Paths().isEmpty());
}

TEST_F(TAssignValueListSelectTest, the_dialog_is_shown_on_the_main_thread_before_the_fill)
{
    procedurestest::TDialogAnswers dialogs;
    bool shownOnMainThread = false;
    SetDataListSelectView([&](const TOrviBizPageService &, TOrviListSelectSpecResult *&, IOrviListSelectSpecQuery &,
                              std::vector<int> &ASelectDataRows, bool) {
        shownOnMainThread = IsMainThread();
        // Row indexes count from zero, so {1} picks the second row of the query, code2, which then
        // lands in the first detail row.
        ASelectDataRows = {1};
        return true;
    });
    Source().SetIsShowDlg(true);

    EXPECT_TRUE(Run());

    ASSERT_TRUE(quilltest::WaitFor([&] { return !View.HasAssignValueTask(); }));
    EXPECT_TRUE(shownOnMainThread);
    EXPECT_EQ(Column(Detail(), u"商品"), "code2,,,,");
}

TEST_F(TAssignValueListSelectTest, a_view_freed_while_the_query_runs_gets_no_write)
{
    // Holds the answer back by 300 ms, so the view is freed while the query is still running. The
    // 800 ms wait below outlasts that delay.
    FServer.Get(QStringLiteral("/_test/datainterfaces?delayMs=300"));
    auto view = std::make_unique<TAssignValueTestView>(QStringLiteral("销售订单"));
    view->Sets = Manager.get();
    view->BizPageService = View.BizPageService;
    Context = view->CreateExceuteContext(nullptr);

    EXPECT_TRUE(Run());
    view.reset();
    Context = nullptr;

    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_EQ(Column(Detail(), u"商品"), ",,,,");
}

} // namespace OrviAssignValueTask_test
