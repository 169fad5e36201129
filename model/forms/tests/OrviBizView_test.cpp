#include "OrviBizView.h"

#include "BizViewFixture.h"
#include "OrviBizObject.h"
#include "OrviBizViewTask.h"
#include "OrviControlUtils.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviGuiTaskList.h"
#include "OrviPath.h"
#include "OrviTextUtils.h"
#include "OrviViewContainer.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>

#include <atomic>
#include <thread>

using namespace modelformstest;

namespace {

// Writes its name into the log when it runs; OnRun does the rest.
class TRecordTask : public TOrviBizViewGuiTask
{
public:
    TRecordTask(QStringList &ALog, const QString &AName, const TspRef<IOrviBizViewTaskContext> &AContext = nullptr)
        : TOrviBizViewGuiTask(AContext), FLog(ALog), FName(AName)
    {
    }

    std::function<void()> OnRun;

protected:
    void DoExecute() override
    {
        FLog << FName;
        if (OnRun)
            OnRun();
    }

private:
    QStringList &FLog;
    QString FName;
};

// A record that nothing else knows.
class TLooseObject : public TOrviBizObject
{
public:
    TLooseObject() : TOrviBizObject(nullptr) {}
    TOrviBizObjectSet *OwnerSet() const override { return nullptr; }
    QString GetPath() const override { return QString(); }

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *) override { return nullptr; }
};

class TBizViewTest : public TBizViewFixture
{
protected:
    TspRef<TRecordTask> Task(const QString &AName, const TspRef<IOrviBizViewTaskContext> &AContext = nullptr)
    {
        return spNew<TRecordTask>(FLog, AName, AContext);
    }
    void Push(const TspRef<TRecordTask> &ATask, std::uint32_t AKind) { FView->AddGUITask(ATask, AKind); }
    // Lets the queue run until the log holds ACount entries.
    bool RunUntil(int ACount)
    {
        return quilltest::WaitFor([&] { return FLog.size() >= ACount; });
    }
    TspRef<IOrviBizViewTaskContext> Context(const QString &ATitle, TOrviBizObject *ATrigger = nullptr)
    {
        return spNew<TOrviBizViewTaskContext>(*FView, ATitle, nullptr, ATrigger);
    }

    QStringList FLog;
};

} // namespace

TEST_F(TBizViewTest, kinds_0_1_and_2_append_put_in_front_and_run_at_once)
{
    Push(Task("a"), TOrviGuiTaskList::gtAppend);
    Push(Task("b"), TOrviGuiTaskList::gtAppend);
    Push(Task("first"), TOrviGuiTaskList::gtFirst);
    Push(Task("now"), TOrviGuiTaskList::gtRunNow);
    const QStringList atOnce = FLog;

    ASSERT_TRUE(RunUntil(4));

    EXPECT_EQ(atOnce, QStringList{"now"});
    EXPECT_EQ(FLog, (QStringList{"now", "first", "a", "b"}));
}

TEST_F(TBizViewTest, kind_4_moves_the_same_task_to_the_tail_and_kind_8_keeps_its_place)
{
    struct TCase
    {
        std::uint32_t Kind;
        QStringList Order;
    };
    const TCase cases[] = {{TOrviGuiTaskList::gtReplaceLast, {"a", "b", "c"}},
                           {TOrviGuiTaskList::gtReplace, {"c", "a", "b"}}};

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Kind);
        FLog.clear();
        const TspRef<TRecordTask> c = Task("c");
        Push(c, TOrviGuiTaskList::gtAppend);
        Push(Task("a"), TOrviGuiTaskList::gtAppend);
        Push(Task("b"), TOrviGuiTaskList::gtAppend);

        Push(c, item.Kind);

        ASSERT_TRUE(RunUntil(3));
        EXPECT_EQ(FLog, item.Order);
    }
}

TEST_F(TBizViewTest, a_task_pushed_with_65540_is_dropped_while_the_same_task_runs_and_runs_afterwards)
{
    const TspRef<TRecordTask> task = Task("task");
    task->OnRun = [&] {
        if (FLog.size() == 1)
            Push(task, TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
    };
    Push(task, TOrviGuiTaskList::gtAppend);
    ASSERT_TRUE(RunUntil(1));
    QCoreApplication::processEvents();
    const QStringList whileRunning = FLog;

    Push(task, 65540);

    ASSERT_TRUE(RunUntil(2));
    EXPECT_EQ(whileRunning, QStringList{"task"});
    EXPECT_EQ(FLog, (QStringList{"task", "task"}));
}

TEST_F(TBizViewTest, two_page_refreshes_while_one_is_queued_reload_twice)
{
    LoadView(R"({"caption": "刷新"})");
    FView->InitPageEvents(FApp->Events);

    FApp->Events.FOnRefreshUrl(nullptr, datF5);
    FApp->Events.FOnRefreshUrl(nullptr, datF5);

    ASSERT_TRUE(quilltest::WaitFor([&] { return TTestView::Made == 3; })) << FShown.join("\n").toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(TTestView::Made, 3);
    EXPECT_EQ(FView->FirstAccessType(), datComm);
}

TEST_F(TBizViewTest, tasks_that_workers_push_run_on_the_main_thread_in_each_pushers_order)
{
    constexpr int Pushers = 4, PerPusher = 50;
    struct TRun
    {
        int Pusher;
        int Seq;
        bool OnMain;
    };
    std::vector<TRun> runs;
    const TspRef<IOrviBizViewTaskContext> context = Context(QStringLiteral("推送"));
    const auto push = [&](int APusher) {
        for (int seq = 0; seq < PerPusher; ++seq) {
            const auto task = spNew<TRecordTask>(FLog, QString());
            task->OnRun = [&runs, APusher, seq] { runs.push_back({APusher, seq, IsMainThread()}); };
            context->AddGUITask(task, TOrviGuiTaskList::gtAppend);
        }
    };

    std::vector<std::thread> pushers;
    for (int i = 0; i < Pushers; ++i)
        pushers.emplace_back(push, i);
    for (std::thread &pusher : pushers)
        pusher.join();

    ASSERT_TRUE(RunUntil(Pushers * PerPusher));
    std::vector<int> next(Pushers, 0);
    for (const TRun &run : runs) {
        EXPECT_TRUE(run.OnMain);
        EXPECT_EQ(run.Seq, next[run.Pusher]++) << "pusher " << run.Pusher;
    }
}

TEST_F(TBizViewTest, a_background_task_reaches_its_view_through_its_context)
{
    class TWorkerTask : public TOrviBizViewGuiTask
    {
    public:
        TWorkerTask(const TspRef<IOrviBizViewTaskContext> &AContext, const TspRef<TRecordTask> &AAnswer)
            : TOrviBizViewGuiTask(AContext), FAnswer(AAnswer)
        {
        }
        std::atomic<bool> RanOnWorker{false};

    protected:
        void DoExecute() override
        {
            RanOnWorker = !IsMainThread();
            FTaskContext->AddGUITask(FAnswer, TOrviGuiTaskList::gtAppend);
            throw EOrviException(u"后台出错"_qs);
        }

    private:
        TspRef<TRecordTask> FAnswer;
    };
    const auto worker = spNew<TWorkerTask>(Context(QStringLiteral("后台任务")), Task("answer"));

    FView->AddSyncTask(worker);

    ASSERT_TRUE(RunUntil(1));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FView->Handled.isEmpty(); }));
    EXPECT_TRUE(worker->RanOnWorker);
    EXPECT_EQ(FView->Handled, QStringList{u"后台任务|后台出错"_qs});
}

TEST_F(TBizViewTest, a_view_closed_inside_its_running_task_is_freed_after_the_task)
{
    TTestView *view = FView.release();
    const QPointer<TTestView> watch = view;
    view->DeleteOnClose = true;
    const TspRef<TRecordTask> task = Task("task");
    task->OnRun = [&] {
        view->CloseView(mrOk);
        QCoreApplication::processEvents();
        FLog << (watch ? QStringLiteral("alive at the end") : QStringLiteral("freed inside"));
    };
    view->AddGUITask(task, TOrviGuiTaskList::gtAppend);
    view->AddGUITask(Task("dropped"), TOrviGuiTaskList::gtAppend);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !watch; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(FLog, (QStringList{"task", "alive at the end"}));
}

TEST_F(TBizViewTest, a_queue_cleared_from_a_worker_while_a_task_runs_drops_the_rest)
{
    std::atomic<bool> cleared{false};
    const TspRef<TRecordTask> task = Task("running");
    task->OnRun = [&] {
        std::thread([&] {
            FView->ClearGUITasks();
            cleared = true;
        }).join();
        quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(50));
        FLog << QStringLiteral("done");
    };
    Push(task, TOrviGuiTaskList::gtAppend);
    Push(Task("queued"), TOrviGuiTaskList::gtAppend);

    ASSERT_TRUE(RunUntil(2));
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(50));

    EXPECT_TRUE(cleared);
    EXPECT_EQ(FLog, (QStringList{"running", "done"}));
}

TEST_F(TBizViewTest, a_freed_trigger_row_reports_it_and_a_freed_view_neither_runs_nor_notifies)
{
    auto row = std::make_unique<TLooseObject>();
    const TspRef<IOrviBizViewTaskContext> rowContext = Context(QStringLiteral("赋值"), row.get());
    row.reset();
    Push(Task("row task", rowContext), TOrviGuiTaskList::gtAppend);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FView->Handled.isEmpty(); }));
    const QStringList rowHandled = FView->Handled;
    const TspRef<IOrviBizViewTaskContext> viewContext = Context(QStringLiteral("视图"));
    const auto orphan = Task("orphan", viewContext);
    int notified = 0;
    orphan->OnFinish = [&](TOrviTask *) { ++notified; };
    orphan->OnExit = [&](TOrviTask *) { ++notified; };
    FView.reset();

    std::thread([&] { orphan->Execute(); }).join();

    EXPECT_EQ(rowHandled, QStringList{u"赋值|目标行已释放"_qs});
    EXPECT_TRUE(rowContext->GetTriggerObjectFreed());
    EXPECT_EQ(rowContext->GetTriggerBizObject(), nullptr);
    EXPECT_TRUE(viewContext->GetBizViewIsFreed());
    EXPECT_EQ(viewContext->GetBizView(), nullptr);
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_EQ(notified, 0);
}

TEST_F(TBizViewTest, a_public_side_bar_of_null_places_and_hides_nothing)
{
    LoadView(R"({"publicSideBar": null, "sharedGlobalPanel": [{"align": "left", "url": "/side"}]})");
    SettleBrowser();

    EXPECT_TRUE(BrowserLines(orviMsg::SetBar).empty());
    EXPECT_EQ(BrowserLines(orviMsg::BarVisible), (std::vector<QStringList>{{"settled", "T"}}));
}

TEST_F(TBizViewTest, a_shared_left_panel_places_its_bar_and_splitter_and_hides_the_top_bar)
{
    const plat::TColor green = HtmlToColor("#31A66B", 0);
    struct TCase
    {
        QString Splitter;
        plat::WPARAM Width;
        std::vector<plat::WPARAM> Colors;
    };
    const TCase cases[] = {
        {R"(, "splitter": {"width": "0"})", 0, {}},
        {QString(), 5, {green}},
        {R"(, "splitter": {"width": 3, "color": "#112233"})", 3, {HtmlToColor("#112233", 0)}},
        {R"(, "splitter": {"width": 3, "color": "blue"})", 3, {green}},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Splitter.toStdString());
        const std::size_t splitters = Count(FBrowser, orviMsg::SplitterSize);
        const std::size_t colors = Count(FBrowser, orviMsg::SplitterColor);
        const std::size_t bars = Count(FBrowser, orviMsg::SetBar);

        LoadView(R"({"sharedGlobalPanel": [{"align": "left", "url": "/side", "width": "200")" + item.Splitter +
                 R"(}, {"align": "right", "url": "/other"}]})");
        SettleBrowser();

        const std::vector<QStringList> setBars = BrowserLines(orviMsg::SetBar, bars + 1);
        ASSERT_EQ(setBars.size(), bars + 1);
        EXPECT_EQ(setBars.back(), (QStringList{"leftBar", FServer.Url("/side")}));
        EXPECT_EQ(BrowserWParams(orviMsg::SplitterSize, splitters + 1).back(), item.Width);
        const std::vector<plat::WPARAM> colorsNow = BrowserWParams(orviMsg::SplitterColor);
        EXPECT_EQ(std::vector<plat::WPARAM>(colorsNow.begin() + colors, colorsNow.end()), item.Colors);
        const std::vector<QStringList> visible = BrowserLines(orviMsg::BarVisible);
        EXPECT_NE(std::find(visible.begin(), visible.end(), QStringList{"topBar", "F"}), visible.end());
        EXPECT_EQ(std::find(visible.begin(), visible.end(), QStringList{"leftBar", "F"}), visible.end());
        EXPECT_TRUE(FView->HasLeftBar());
        EXPECT_FALSE(FView->HasTopBar());
    }
}

TEST_F(TBizViewTest, a_failing_load_names_the_view_class_and_restores_the_loading_state_and_cursor)
{
    const auto error = quilltest::Raised<EOrviException>([&] { LoadView(R"({"raise": "坏了"})"); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), u"视图TTestView加载数据时发生错误"_qs);
    ASSERT_TRUE(error->DetailMsgList());
    EXPECT_TRUE(error->DetailMsgList()->contains(u"坏了"_qs));
    EXPECT_FALSE(FView->IsLoadingView());
    EXPECT_TRUE(FView->IsLoad());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TBizViewTest, a_load_passes_the_about_rule_the_links_and_the_bookmark_on)
{
    LoadView(R"({"caption": "页", "resourceRule": [{"name": "about", "url": "/about", "caption": "关于"}],
                 "extLinkList": [{"caption": "帮助"}]})",
             "part2");

    EXPECT_EQ(BrowserLines(orviMsg::AboutEntry, 1).back(), (QStringList{u"关于"_qs, FServer.Url("/about")}));
    EXPECT_EQ(FView->Calls, QStringList{u"InitBizView:页:part2"_qs});
    EXPECT_EQ(FView->Bookmark(), "part2");
    EXPECT_EQ(FView->GetResourceRule("about"), "/about");
    EXPECT_EQ(BrowserWParams(orviMsg::TabIcon, 1).back(), plat::WPARAM(-1));
}

TEST_F(TBizViewTest, the_status_bar_names_the_logged_in_user)
{
    const TspRef<IOrviCookieStore> former = GetOrviCookieStore();
    TOrviCookieHook hook;
    struct TCase
    {
        QString Account;
        QString User;
        QString Path;
        QString Text;
    };
    const TCase cases[] = {
        {"u1", u"张三"_qs, "/app/x", u"登录用户:u1(张三)"_qs},
        {QString(), u"张三"_qs, "/app/x", u"张三"_qs},
        {"u1", QString(), "/app/x", "u1"},
        {QString(), QString(), "/app/x", u"匿名"_qs},
        {"u1", u"张三"_qs, "/console/applist?x=1", QString()},
    };
    QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[Platform]\nConsoleSite=" + FServer.Url(QString()).toUtf8() + "\n");
    settings.close();
    LoadView();

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Text.toStdString());
        SetOrviCookieStore(CreateLocalCookieStore(&hook));
        if (!item.Account.isEmpty())
            GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "orviAccount", item.Account);
        if (!item.User.isEmpty())
            GetOrviCookieStore()->SetCookie("127.0.0.1", "/", "orviUser", item.User);
        FView->SetUrl(FServer.Url(item.Path));

        FView->ShowLoginInfo();

        // The texts travel through a sender thread: one sent while the view
        // loaded may land after this case has begun, so wait for this one.
        const QStringList expected{"1\n" + item.Text};
        quilltest::WaitFor([&] {
            const std::vector<QStringList> texts = BrowserLines(orviMsg::StateText);
            return !texts.empty() && texts.back() == expected;
        });
        const std::vector<QStringList> texts = BrowserLines(orviMsg::StateText);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), expected);
    }
    SetOrviCookieStore(former);
    QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
}

TEST_F(TBizViewTest, what_the_base_view_lacks_raises_its_own_text)
{
    QString fileName = "kept";
    QString contentType;
    TGxFormulaValue value;
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { FView->GetData("x"); }, u"视图属性[x]还不支持,请联系开发人员!"_qs},
        {[&] { FView->NewForm(); }, u"还不支持在当前视图新建表单, 请联系开发人员！"_qs},
        {[&] { FView->FindBizClass("t"); }, u"TTestView的方法FindBizClass未实现，请联系开发人员检查!"_qs},
        {[&] { FView->GetExtraObjectList("t"); }, u"TTestView的方法GetExtraDataList未实现，请联系开发人员检查!"_qs},
        {[&] { FView->GetStyleStream("s", contentType, fileName); },
         u"当前表单不支持读取s类型数据,请联系开发人员检查!"_qs},
    };

    for (const auto &[action, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(quilltest::RaisedMessage<Exception>(action), text);
    }
    EXPECT_TRUE(fileName.isEmpty());
    EXPECT_FALSE(FView->FindData("x", value));
}

TEST_F(TBizViewTest, a_close_that_the_close_event_handles_leaves_the_view_and_its_queue)
{
    FView->OnCloseViewEvent = [](TOrviBizView &, bool &AHandled) { AHandled = true; };
    Push(Task("kept"), TOrviGuiTaskList::gtAppend);

    FView->CloseView();

    ASSERT_TRUE(RunUntil(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(FLog, QStringList{"kept"});
    EXPECT_FALSE(FView->Calls.contains("DoCloseView:2"));
}

TEST_F(TBizViewTest, a_close_clears_the_tasks_and_closes_the_page_from_the_next_message)
{
    FView->AddAssignValueTask(Task("assigning"));
    Push(Task("dropped"), TOrviGuiTaskList::gtAppend);

    FView->CloseView(mrOk);
    const QStringList atOnce = FView->Calls;

    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->Calls.contains("DoCloseView:1"); }));
    EXPECT_TRUE(atOnce.isEmpty());
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_FALSE(FView->HasAssignValueTask());
    EXPECT_EQ(BrowserWParams(orviMsg::LoadingState, 2), (std::vector<plat::WPARAM>{1, 2}));
    EXPECT_EQ(Got(FBrowser, orviMsg::ClosePage, 1).size(), 1u);
}

TEST_F(TBizViewTest, a_navigate_url_exception_opens_its_address_in_the_page)
{
    FView->HandleException(EOrviNavigateUrlException(FServer.Url("/elsewhere")));

    const std::vector<QStringList> navigations = BrowserLines(orviMsg::ActivatePage, 1);
    ASSERT_FALSE(navigations.empty());
    EXPECT_EQ(navigations.back().value(0), FServer.Url("/elsewhere"));
}

TEST_F(TBizViewTest, a_silent_view_logs_what_it_would_show_and_shows_nothing)
{
    std::vector<std::pair<TOrviMsgType, QString>> logged;
    FView->OnLog = [&](TOrviBizView &, TOrviMsgType AType, const QString &AText) { logged.emplace_back(AType, AText); };
    FView->SetIsSilentMode(true);

    FView->HandleException(EOrviException(QStringLiteral("保存失败")));
    // The test view records this one itself: the base's is asked for.
    FView->TOrviBizView::HandleException(QStringLiteral("保存表单"), EOrviException(QStringLiteral("网络断开")));
    FView->ShowMsg(lmtWarning, QStringLiteral("请检查"));

    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
    const std::vector<std::pair<TOrviMsgType, QString>> expected{{lmtError, QStringLiteral("保存失败")},
                                                                 {lmtError, QStringLiteral("保存表单出错,网络断开")},
                                                                 {lmtWarning, QStringLiteral("请检查")}};
    EXPECT_EQ(logged, expected);

    FView->SetIsSilentMode(false);
    FView->HandleException(EOrviException(QStringLiteral("保存失败")));

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown.front().contains(u"保存失败")) << FShown.front().toStdString();
    EXPECT_EQ(logged.size(), expected.size());
}

namespace {

// A page window that holds the view the content processor makes.
class TTestPage : public QWidget, public IOrviViewContainer, public IOrviPageWindow
{
public:
    explicit TTestPage(TOrviPageApp &APageApp) : FPageApp(APageApp) {}

    void AddView(TApiView &AView) override { AView.setParent(this); }
    void AlignView(TApiView &AView) override { AView.setGeometry(rect()); }
    TApiView *CreateView(const std::function<TApiView *(QWidget *AOwner)> &AMake) override { return AMake(this); }
    void EnumControls(const std::function<bool(QWidget &AControl)> &) override {}
    QWidget *GetComponent() override { return this; }
    TOrviPageApp &PageApp() override { return FPageApp; }

private:
    TOrviPageApp &FPageApp;
};

} // namespace

TEST_F(TBizViewTest, the_page_shows_a_registered_view_loaded_with_its_answer_and_bound_to_its_events)
{
    TTestPage page(*FApp);
    const auto response = Fetch(TestPage(R"({"caption": "注册"})"));
    TOrviPageService &service = *FManager.GetPageService(response->Url(), &page);
    auto processor = TOrviBizContentProcessRegister::GetProcessor(response->ContentType());
    ASSERT_TRUE(processor);

    processor->Execute(page, service, response->Url(), "b1", *response);

    auto *view = page.findChild<TTestView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Calls, QStringList{u"InitBizView:注册:b1"_qs});
    EXPECT_EQ(view->Url(), TOrviProtocol::UrlDecode(response->Url()));
    EXPECT_TRUE(FApp->Events.FOnRefreshUrl);
    EXPECT_NE(TOrviBizView::GetRandomBizView(), nullptr);
    delete view;
    EXPECT_FALSE(FApp->Events.FOnRefreshUrl);
}
