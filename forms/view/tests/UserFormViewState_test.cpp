// The form view's state actions against the local platform server: the
// state field's button, the lock, moving through the managing list, and
// the dialog size. Questions, hints, event messages and error views are
// answered through the modal hook and kept in one timeline with the posts
// the server got.
#include "UserFormView.h"

#include "FormListView.h"
#include "OrviFormLayoutConfig.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"
#include "OvriUserFormHabit.h"
#include "OrviSession.h"
#include "ProxyDlg.h"
#include "QuillTest.h"
#include "UserFormPageFixture.h"

#include <GxFormulaValue.h>
#include <ScreenCursor.h>
#include <ScreenInfo.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolBar>

#include <deque>

namespace UserFormViewStateTest {

// A state field worked by hand. Its button reads 发货 while the state is off and 取消发货 once it is on,
// and the tests find that button under the field's name, f7.
const char *const ShippedField =
    R"({"caption":"已发货","name":"f7","type":3,"fieldKind":"stateField",)"
    R"("doCaption":"发货","cancelCaption":"取消发货","triggerType ":"byManual"})";

// A client formula whose handler of each event shows a message naming it;
// the state events are those of 已发货 and of the lock.
plat::JsonPtr EventFormula()
{
    // An event refers to its block by caption, so the caption is the event name with the trigger
    // behind it. That keeps handlers of the same event apart, as in onStateValueChanging已发货 and
    // onStateValueChanging锁定.
    const plat::JsonPtr blocks = plat::TJsonNode::Array();
    const plat::JsonPtr events = plat::TJsonNode::Array();
    const struct
    {
        const char *Event;
        const char *Trigger;
    } handlers[] = {{"onOpenForm", nullptr},
                    {"onBeforeSave", nullptr},
                    {"onSavedForm", nullptr},
                    {"onCloseForm", nullptr},
                    {"onStateValueChanging", "已发货"},
                    {"onStateValueChanged", "已发货"},
                    {"onStateValueChanging", "锁定"},
                    {"onStateValueChanged", "锁定"}};
    for (const auto &handler : handlers) {
        const QString trigger = QString::fromUtf8(handler.Trigger ? handler.Trigger : "");
        const QString caption = QString::fromLatin1(handler.Event) + trigger;
        // The caption fills both places of %1, so the text of a shown message tells which block
        // ran.
        blocks->Append(plat::TJsonNode::Parse(
            QStringLiteral(R"({"codeTemplateType":"conditionBlock","caption":"%1","executeList":[)"
                           R"({"name":"messageDlg","varName":"q","msg":"'%1'",)"
                           R"("btnList":[{"type":"ok","value":"'1'"}],"defBtn":"ok"}]})")
                .arg(caption)));
        const plat::JsonPtr event = plat::TJsonNode::Parse(
            QStringLiteral(R"({"triggerEvent":"%1","codeBlockList":["%2"]})").arg(QString::fromLatin1(handler.Event), caption));
        // A handler without a trigger belongs to the form itself; one with a trigger is bound to
        // the state of that name.
        if (handler.Trigger)
            event->SetString(QStringLiteral("triggerObjList"), trigger);
        events->Append(event);
    }
    const plat::JsonPtr formula = plat::TJsonNode::Object();
    formula->SetInteger(QStringLiteral("version"), 1);
    formula->Set(QStringLiteral("codeBlockList"), blocks);
    formula->Set(QStringLiteral("eventList"), events);
    return formula;
}

// Relies on the master table being the first entry of tableMapList; front() needs that list to
// hold at least one.
plat::JsonPtr MasterTableMap(const plat::JsonPtr &AForm)
{
    return AForm->Get(QStringLiteral("classInfo"))->Get(QStringLiteral("tableMapList"))->Elements().front();
}

// The order's template with 已发货, changed by AEdit.
std::function<void(const plat::JsonPtr &)> WithShipped(const std::function<void(const plat::JsonPtr &)> &AEdit = {})
{
    // AEdit is captured by copy because the returned function outlives this call. The field is
    // appended before AEdit runs, so that an edit can reach it as the last one of the list.
    return [AEdit](const plat::JsonPtr &AForm) {
        MasterTableMap(AForm)->Get(QStringLiteral("fieldMapList"))->Append(plat::TJsonNode::ParseUtf8(ShippedField));
        if (AEdit)
            AEdit(AForm);
    };
}

// Has the signature of an edit, so it can be passed to WithShipped or handed to an opening helper
// by itself.
void WithEvents(const plat::JsonPtr &AForm)
{
    AForm->Get(QStringLiteral("classInfo"))->Set(QStringLiteral("clientFormula"), EventFormula());
}

// Every modal form the page shows, as "<title>|<texts>" (an error view:
// "error|<its memo texts>"), after the posts of forms the server got
// before it.
class TTimeline
{
public:
    explicit TTimeline(const quilltest::TPlatformServer &AServer) : FServer(AServer)
    {
        // The hook keeps this object's address, which is why copying is deleted and the destructor
        // takes the hook out again.
        SetShowModalForm([this](QDialog &AForm) { return Show(AForm); });
    }
    ~TTimeline() { SetShowModalForm({}); }
    TTimeline(const TTimeline &) = delete;
    TTimeline &operator=(const TTimeline &) = delete;

    // What came since the last call.
    QStringList Take()
    {
        // Posts made after the last shown form have not been entered by Show, so they are fetched
        // before the entries are handed out.
        TakePosts();
        return std::exchange(FEntries, {});
    }
    // Forgets what the server got so far.
    void Restart()
    {
        FServer.Reset();
        // Must go back to zero together with the server's log. With a count left at 5, the next
        // five requests would be skipped.
        FSeenRequests = 0;
        FEntries.clear();
    }

    // Modal results given out in order, one for a shown form. When none is left a form is answered
    // with mrOk, and error views take none.
    std::deque<int> Answers;
    // Runs inside the first question shown, once.
    std::function<void()> InQuestion;

private:
    // Takes the place of running the dialog: it writes down what a user would read and returns the
    // modal result at once, so the calling code goes on without waiting.
    int Show(QDialog &AForm)
    {
        // Comes first, so that a post sent before this form was shown also stands before it in the
        // timeline.
        TakePosts();
        // Error views are told by their type and keep their own modal result, so that a test need
        // not count them in Answers.
        if (auto *view = dynamic_cast<TApiView *>(&AForm)) {
            QStringList texts{QStringLiteral("error")};
            for (const QPlainTextEdit *edit : view->findChildren<QPlainTextEdit *>())
                texts << edit->toPlainText();
            FEntries << texts.join(u'|');
            return view->GetModalResult();
        }
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        FEntries << texts.join(u'|');
        // The exchange empties InQuestion before it is called, so a question raised from inside it
        // cannot start it again.
        if (AForm.windowTitle() == u"询问" && InQuestion)
            std::exchange(InQuestion, {})();
        if (Answers.empty())
            return mrOk;
        // Read after InQuestion has run, so a form shown from inside it would take the front
        // answer before this one does.
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void TakePosts()
    {
        const QList<plat::JsonPtr> requests = FServer.Requests();
        for (qsizetype i = FSeenRequests; i < requests.size(); ++i)
        {
            // Decoded so that a path can be compared with the Chinese template name as plain text.
            // Posts under /app/query/ stay out of the timeline.
            const QString path = QUrl::fromPercentEncoding(requests[i]->GetString("path").toUtf8());
            if (requests[i]->GetString("method") == u"POST" && !path.startsWith(u"/app/query/"))
                FEntries << "POST " + path;
        }
        // The next call starts behind these requests, so a post is entered once however often the
        // log is read.
        FSeenRequests = requests.size();
    }

    const quilltest::TPlatformServer &FServer;
    qsizetype FSeenRequests = 0;
    QStringList FEntries;
};

// Adds a timeline and tool bar helpers to a page fixture. Inherited members are written with
// this-> because the base class depends on the template parameter.
template <class TFixture>
class TStateFixture : public TFixture
{
protected:
    using TFixture::TFixture;

    void SetUp() override
    {
        TFixture::SetUp();
        // Drops what the base set-up requested, so that a test begins with an empty timeline.
        FTimeline.Restart();
    }

    // The result of the cast is dereferenced without a check: there must be a view, and its main
    // tool bar must be a QToolBar.
    QToolBar &ToolBar() const { return *qobject_cast<QToolBar *>(this->FView->GetMainToolBarCtrl()); }
    // The tool bar's items, "<name>=<text>", the disabled ones marked "(off)".
    QStringList Buttons() const
    {
        QStringList buttons;
        // Unnamed and invisible items are left out, so a name missing here means either no such
        // button or a hidden one. A disabled f7 reads f7=发货(off).
        for (const QAction *item : ToolBar().actions())
            if (!item->objectName().isEmpty() && item->isVisible())
                buttons << item->objectName() + u'=' + item->text() + (item->isEnabled() ? "" : "(off)");
        return buttons;
    }
    // Finds hidden items too, unlike Buttons(), and returns null when no item has the name.
    QAction *Button(const QString &AName) const
    {
        for (QAction *item : ToolBar().actions())
            if (item->objectName() == AName)
                return item;
        return nullptr;
    }
    // The options JSON of the state posts the server got.
    QStringList OptionsSent() const
    {
        // A state post goes to an address ending in /options and has its JSON in the first part of
        // the body.
        QStringList sent;
        for (const plat::JsonPtr &request : this->FServer.Requests())
            if (request->GetString("path").endsWith(u"/options"))
                sent << request->Get("parts")->Elements().front()->GetString("text");
        return sent;
    }
    // False both for a state that is off and for a name the view does not know, so a test that
    // expects false does not tell the two apart.
    bool State(const QString &AName) const
    {
        TGxFormulaValue value;
        return this->FView->FindData(AName, value) && value.VBoolean;
    }

    // The server comes from the base class, so it is built before the timeline that refers to it
    // and destroyed after it.
    TTimeline FTimeline{this->FServer};
};

using TUserFormViewState = TStateFixture<userformviewtest::TUserFormPageFixture<TUserFormView>>;

TEST_F(TUserFormViewState, the_state_button_follows_the_designed_ones_and_the_edit_permission)
{
    const struct
    {
        const char *Name;
        const char *Permissions;
        bool Editable;
        const char *Expected;
    } cases[] = {
        {"editable", R"(["query","update"])", true, "f7=发货"},
        {"not editable", R"(["query","update"])", false, "f7=发货(off)"},
        {"no update", R"(["query"])", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        this->OpenEdited(WithShipped([&](const plat::JsonPtr &AForm) {
            AForm->Set(QStringLiteral("permissionList"), plat::TJsonNode::ParseUtf8(c.Permissions));
            // WithShipped has appended f7 just before this edit runs, so the last field of the
            // list is the one to change.
            MasterTableMap(AForm)->Get(QStringLiteral("fieldMapList"))->Elements().back()->SetBoolean(
                QStringLiteral("editable"), c.Editable);
        }));

        const QStringList buttons = Buttons();
        // 状态 follows the workflow: no button.
        EXPECT_FALSE(buttons.join(u',').contains(u"f6")) << buttons.join(u',').toStdString();
        EXPECT_EQ(buttons.filter(QStringLiteral("f7")).join(u','), QString::fromUtf8(c.Expected));
        if (!buttons.filter(QStringLiteral("f7")).isEmpty()) {
            // The state button stands last among the designed ones, right before the workflow's.
            // With 6 buttons, 2 of them named orviWorkflow_, its index is 6 - 1 - 2 = 3.
            EXPECT_EQ(buttons.indexOf(QStringLiteral("f7=发货") + (c.Editable ? "" : "(off)")),
                      buttons.size() - 1 - Buttons().filter(QStringLiteral("orviWorkflow_")).size());
        }
    }
}

TEST_F(TUserFormViewState, a_state_change_asks_saves_the_changed_form_posts_the_state_and_raises_its_events_in_order)
{
    this->OpenEdited(WithShipped(WithEvents));
    // Leaves the form with an unsaved change, so that the state action has something to save
    // before it posts the state.
    this->Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).SetAsInteger(7);
    // Opening already showed the onOpenForm message; it is dropped here so that the timeline holds
    // the action alone.
    FTimeline.Restart();
    FTimeline.Answers = {mrNo};

    Button("f7")->trigger();

    // Answered with No, the action ends at its question: no event, no save and no state post
    // follow.
    EXPECT_EQ(FTimeline.Take(), QStringList{"询问|确定执行发货吗"});
    // One answer is enough. The question takes it, and the event messages after it get mrOk.
    FTimeline.Answers = {mrYes};

    Button("f7")->trigger();

    const QString form = QStringLiteral("POST /app/销售订单/5001");
    // The changing event comes before the save, so a handler runs while the state is still the old
    // one. The save's two events enclose its post, and the changed event waits for the state post.
    EXPECT_EQ(FTimeline.Take(),
              (QStringList{"询问|确定执行发货吗", "询问|onStateValueChanging已发货", "询问|onBeforeSave", form, "询问|onSavedForm",
                           form + "/options", "询问|onStateValueChanged已发货"}));
    const QStringList options = OptionsSent();
    ASSERT_EQ(options.size(), 1);
    // The state post carries the version that was current when it was sent. By now the view holds
    // one more, so a version of 3 here means that 2 was sent.
    EXPECT_EQ(options[0], QStringLiteral(R"({"f7":true,"orviVersion":%1})").arg(FView->FormController().GetFormVersion() - 1));
    EXPECT_TRUE(State(QStringLiteral("已发货")));
    EXPECT_EQ(Button("f7")->text(), "取消发货");
    EXPECT_FALSE(FView->GetIsChanged());
    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
    EXPECT_FALSE(Got(FBrowser, 1204, 1).empty()) << "no update broadcast";
}

TEST_F(TUserFormViewState, a_nonpersistent_template_refuses_the_state_change_with_a_hint)
{
    this->OpenEdited(WithShipped([](const plat::JsonPtr &AForm) {
        AForm->Get(QStringLiteral("classInfo"))->SetBoolean(QStringLiteral("isNonpersistent"), true);
    }));
    FTimeline.Restart();

    Button("f7")->trigger();

    // The hint is the single entry: the refusal comes before the question, and nothing is posted.
    EXPECT_EQ(FTimeline.Take(), QStringList{"提示|纯查询模板表单不能执行状态改变事件!"});
}

TEST_F(TUserFormViewState, locking_asks_posts_the_lock_and_a_locked_form_answers_false_without_asking)
{
    this->OpenEdited(WithShipped(WithEvents));
    FTimeline.Restart();
    FTimeline.Answers = {mrYes};
    // Read before the lock, because this is the version the post must carry; after the post the
    // view's own has moved on.
    const int version = FView->FormController().GetFormVersion();

    EXPECT_TRUE(FView->SetData(QStringLiteral("sysLocked"), BooleanValue(true)));

    // The steps of a state button, reached through SetData. The save and its events are absent
    // because the form has no unsaved change.
    EXPECT_EQ(FTimeline.Take(), (QStringList{"询问|确定锁定表单吗?", "询问|onStateValueChanging锁定",
                                             "POST /app/销售订单/5001/options", "询问|onStateValueChanged锁定"}));
    EXPECT_EQ(OptionsSent(), QStringList{QStringLiteral(R"({"orviLocked":true,"orviVersion":%1})").arg(version)});
    EXPECT_TRUE(State(QStringLiteral("sysLocked")));

    // The form is locked already, so asking for the same value changes nothing and is answered
    // without a question or a post.
    EXPECT_FALSE(FView->SetData(QStringLiteral("sysLocked"), BooleanValue(true)));
    EXPECT_TRUE(FTimeline.Take().isEmpty());

    FTimeline.Answers = {mrNo};
    EXPECT_FALSE(FView->SetData(QStringLiteral("sysLocked"), BooleanValue(false)));
    EXPECT_EQ(FTimeline.Take(), QStringList{"询问|确定解锁吗？"});
    // A name SetData does not know is turned down through the result, without an exception.
    EXPECT_FALSE(FView->SetData(QStringLiteral("sysOther"), BooleanValue(true)));
}

TEST_F(TUserFormViewState, a_refused_lock_is_shown_keeps_the_tool_bar_and_answers_false)
{
    this->OpenEdited(WithShipped());
    const QStringList buttons = Buttons();
    // From here on the server refuses updates. The buttons were read before, so that they can be
    // compared after the refusal.
    FServer.Get("/_test/bizforms?denyUpdate=1");
    FTimeline.Answers = {mrYes};

    EXPECT_FALSE(FView->SetData(QStringLiteral("sysLocked"), BooleanValue(true)));

    const QStringList shown = FTimeline.Take();
    // The question, the post the server refused and the error view. The count is asserted because
    // the lines below index the third entry.
    ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[2].startsWith(u"error|") && shown[2].contains(u"没有修改权限")) << shown[2].toStdString();
    // Texts and enabled marks are both part of these strings, so a lock taken over in spite of the
    // refusal would show here.
    EXPECT_EQ(Buttons(), buttons);
    EXPECT_FALSE(State(QStringLiteral("sysLocked")));
}

TEST_F(TUserFormViewState, a_state_change_asked_for_inside_another_answers_false_and_sends_nothing)
{
    this->OpenEdited(WithShipped());
    // Starts as true, so the test also fails when the callback did not run at all.
    bool nested = true;
    // Runs while the question of f7 is still open, which puts the lock request inside the running
    // state change.
    FTimeline.InQuestion = [&] { nested = FView->SetData(QStringLiteral("sysLocked"), BooleanValue(true)); };
    FTimeline.Answers = {mrYes};

    Button("f7")->trigger();

    EXPECT_FALSE(nested);
    EXPECT_EQ(OptionsSent().size(), 1);
    // The one question belongs to f7; the inner request was turned down before it could ask its
    // own.
    EXPECT_EQ(FTimeline.Take().filter(QStringLiteral("询问")).size(), 1);
}

TEST_F(TUserFormViewState, a_state_address_of_another_server_is_refused_before_anything_is_sent)
{
    const quilltest::TPlatformServer foreign;
    // The state post takes its address from the rule named formOption, so changing that rule is
    // enough to point it at the second server.
    this->OpenEdited(WithShipped([&](const plat::JsonPtr &AForm) {
        for (const plat::JsonPtr &rule : AForm->Get(QStringLiteral("resourceRule"))->Elements())
            if (rule->GetString(QStringLiteral("name")) == u"formOption")
                rule->SetString(QStringLiteral("url"), foreign.Url(QStringLiteral("/app/{templateName}/{formId}/options")));
    }));
    // Emptied after the open, so that a request found there later can only come from the state
    // action.
    foreign.Reset();
    FTimeline.Restart();
    FTimeline.Answers = {mrYes};

    Button("f7")->trigger();

    // The origin has to be compared before the request is made; an error after sending would leave
    // an entry in this log.
    EXPECT_TRUE(foreign.Requests().isEmpty());
    const QStringList shown = FTimeline.Take();
    // The question and then the error view, with no post between them.
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[1].contains(u"不属于当前平台服务器")) << shown[1].toStdString();
    EXPECT_FALSE(State(QStringLiteral("已发货")));
}

// Dialog sizes, the screen pinned at 1000 x 800.
class TUserFormViewDlgSize : public TUserFormViewState
{
protected:
    void SetUp() override
    {
        TUserFormViewState::SetUp();
        plat::ScreenInfo::Pin(plat::ScreenInfo{1000, 800, 1});
    }
    // The habit file goes with the test, so that the next one starts without.
    void TearDown() override
    {
        QString file;
        // The file's path depends on the session of the view, so it is removed while FView is
        // still there, before the base class tears down.
        if (FView && TOvriUserFormHabit::GetFormDlgFile(*FView->GetSessionInfo(), QStringLiteral("销售订单"), false, file))
            QFile::remove(file);
        // An empty value takes the pin off again, so that later tests are not left with 1000 x
        // 800.
        plat::ScreenInfo::Pin(std::nullopt);
        TUserFormViewState::TearDown();
    }
    TOrviFormDlgLayoutConfig &Config() const { return FView->FormController().Layout().GetDlgLayout(); }
    QString HabitFile() const
    {
        QString file;
        // The path comes back through the last argument, and the result tells whether there is
        // one.
        EXPECT_TRUE(TOvriUserFormHabit::GetFormDlgFile(*FView->GetSessionInfo(), QStringLiteral("销售订单"), true, file));
        return file;
    }
};

TEST_F(TUserFormViewDlgSize, a_stored_size_under_five_takes_the_configured_one_as_the_frames_size)
{
    Open();
    TProxyDlg first;
    // The configured width is read after a frame has taken the view over, so this first frame has
    // to be set up before the next line.
    first.InitView(*FView);
    const int configured = Config().Width();
    ASSERT_GE(configured, 5);
    // A width of 2 lies under five and gives way to the configured one, while the height of 300 is
    // used as stored. The two are judged separately.
    TOvriUserFormHabit::SaveDlgPosAndSize(HabitFile(), FView->GetOriginDlgRect(), {0, 0, 2, 300});
    Open();
    TProxyDlg frame;

    frame.InitView(*FView);

    EXPECT_EQ(frame.Width(), configured);
    EXPECT_EQ(frame.Height(), 300);
}

TEST_F(TUserFormViewDlgSize, a_client_content_size_becomes_the_configured_size_with_bars_and_borders)
{
    Open();
    TProxyDlg frame;
    frame.InitView(*FView);
    // Bars and borders get fixed sizes so that the expected numbers do not depend on the widget
    // style of the machine.
    ToolBar().setFixedHeight(30);
    Config().Title().SetHeight(29);
    for (TOrviBorderLine *side : {&Config().Border().Left(), &Config().Border().Top(), &Config().Border().Right(),
                                  &Config().Border().Bottom()})
        side->Width = 1;
    // The content size is turned into a frame size on this condition, so it is checked before the
    // call.
    ASSERT_TRUE(FView->FormController().Layout().DlgSizeIsClientRect());

    FView->FormController().Layout().OnContentSizeChanged(600, 700);

    // The width grows by 19 and the height by 49. The 30 more in height are as much as the tool
    // bar was given above.
    EXPECT_EQ(Config().Width(), 619);
    EXPECT_EQ(Config().Height(), 749);
}

TEST_F(TUserFormViewDlgSize, a_shown_dialog_resized_keeps_its_size_for_the_next_open)
{
    Open();
    TProxyDlg first;
    first.InitView(*FView);
    first.show();
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->isVisible(); }));
    first.SetClientWidth(500);
    first.SetClientHeight(400);
    // Lets the resize reach the view before its size is read.
    QCoreApplication::processEvents();
    // The view's own size is kept for the comparison, so the measure is what the form gets inside
    // its frame.
    const QSize shown = FView->size();
    first.hide();
    Open();
    TProxyDlg frame;

    frame.InitView(*FView);
    frame.show();
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->isVisible(); }));

    EXPECT_EQ(FView->size(), shown);
    // Rules out that both dialogs simply came up at 900 x 600, in which case an equal size would
    // show nothing about keeping it.
    EXPECT_NE(shown, QSize(900, 600));
}

// The demo's orders 1, 2 and 3, opened from their list or on their own.
class TUserFormViewDemo : public TStateFixture<userformviewtest::TUserFormPageFixture<TUserFormView>>
{
protected:
    TUserFormViewDemo() : TStateFixture(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        TStateFixture::SetUp();
        // The moves to the next and previous form go through this list, so it is opened and filled
        // before a form is.
        FList = std::make_unique<TFormListView>();
        FList->InitPageService(FService);
        FList->InitView(*Fetch(QStringLiteral("/app/销售订单/list")), QString());
        FList->RefreshDataList();
    }
    void TearDown() override
    {
        // The view was given the list as its owner, so it has to go before the list does.
        FView.reset();
        FList.reset();
        TStateFixture::TearDown();
    }
    // Without IsManaged the view gets no owner list and so has no neighbours to move to. The owner
    // is set before the form is loaded.
    void OpenManaged(const QString &AFormID, bool IsManaged = true)
    {
        FView = NewView();
        if (IsManaged)
            FView->SetOwnerBizView(FList.get());
        OpenAnswer(QStringLiteral("/app/销售订单/") + AFormID, WithEvents);
    }
    // FView shows APath's answer, changed by AEdit, as a page opens it.
    void OpenAnswer(const QString &APath, const std::function<void(const plat::JsonPtr &)> &AEdit)
    {
        std::unique_ptr<TOrviStringResponse> answer = Fetch(APath);
        const plat::JsonPtr form = plat::TJsonNode::Parse(answer->GetContent());
        AEdit(form);
        // Puts the changed JSON into the same answer and keeps its address and type, so InitView
        // treats it like one straight from the server.
        answer->Update(answer->Url(), answer->ContentType(), form->AsJson());
        FView->InitView(*answer, QString());
        FTimeline.Restart();
    }
    // Compares the whole decoded path, so the requests a form makes besides its own address are
    // not counted. A match adds 1 and a mismatch 0.
    int Gets(const QString &AFormID) const
    {
        int count = 0;
        for (const plat::JsonPtr &request : FServer.Requests())
            count += request->GetString("method") == u"GET"
                     && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == "/app/销售订单/" + AFormID;
        return count;
    }
    // Has to wait, because NextForm returns before the other form is opened.
    bool Shows(const QString &ACode) const
    {
        return quilltest::WaitFor([&] { return FView->GetCaption() == "编辑:销售订单[" + ACode + "]"; });
    }

    std::unique_ptr<TFormListView> FList;
};

TEST_F(TUserFormViewDemo, the_next_form_closes_this_one_and_opens_the_next_once_for_two_quick_calls)
{
    OpenManaged(QStringLiteral("2"));

    // Both calls come before the event loop runs again. The second still answers true, but it must
    // not lead to a second close or load.
    EXPECT_TRUE(FView->NextForm());
    EXPECT_TRUE(FView->NextForm());

    ASSERT_TRUE(Shows(QStringLiteral("SO0003")));
    QCoreApplication::processEvents();
    EXPECT_EQ(Gets(QStringLiteral("3")), 1);
    EXPECT_EQ(FTimeline.Take(), (QStringList{"询问|onCloseForm", "询问|onOpenForm"}));
    // Order 3 is the last of the list, so there is no form after it.
    EXPECT_FALSE(State(QStringLiteral("prop_hasNextForm")));
}

TEST_F(TUserFormViewDemo, the_previous_form_answers_false_yet_opens)
{
    OpenManaged(QStringLiteral("2"));

    // The result differs from that of NextForm, but the earlier form is still opened once events
    // run.
    EXPECT_FALSE(FView->PreForm());

    EXPECT_TRUE(Shows(QStringLiteral("SO0001")));
}

TEST_F(TUserFormViewDemo, a_changed_form_is_saved_first_and_a_failing_save_stays)
{
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        OpenManaged(QStringLiteral("2"));
        Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).SetAsInteger(4);
        // Set after OpenManaged, since that ends by resetting the server.
        if (failing)
            FServer.Get("/_test/bizforms?failSave=1");

        ASSERT_TRUE(FView->NextForm());

        // Take() empties the timeline with each poll, so the wait ends at the first poll that
        // finds a post, or once order 3 has been requested.
        ASSERT_TRUE(quilltest::WaitFor([&] { return !FTimeline.Take().filter(QStringLiteral("POST")).isEmpty() || Gets("3"); }));
        QCoreApplication::processEvents();
        // A failed save keeps the view on order 2 and order 3 is not even requested; a good save
        // is followed by exactly one load.
        EXPECT_EQ(Gets(QStringLiteral("3")), failing ? 0 : 1);
        EXPECT_EQ(FView->GetFormID(), failing ? "2" : "3");
    }
}

TEST_F(TUserFormViewDemo, without_a_managing_list_nothing_is_queued)
{
    OpenManaged(QStringLiteral("2"), false);

    EXPECT_FALSE(FView->NextForm());
    EXPECT_FALSE(FView->PreForm());

    // A move would be waiting in the event queue, so the queue is run before the absence of
    // requests is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Gets(QStringLiteral("1")) + Gets(QStringLiteral("3")), 0);
    EXPECT_EQ(FView->GetFormID(), "2");
}

} // namespace UserFormViewStateTest

namespace UserFormViewStateTest {

// SO0002 waits at its first task: its workflow allows an undo, which asks first.
TEST_F(TUserFormViewDemo, a_workflow_action_posts_one_commit_to_the_views_address_without_the_save_events)
{
    OpenManaged(QStringLiteral("2"), false);
    // Asserted because the lines below use the pointer. The action's button is named after the
    // action with orviWorkflow_ in front.
    ASSERT_TRUE(Button(QStringLiteral("orviWorkflow_undo"))) << Buttons().join(u',').toStdString();
    EXPECT_EQ(Button(QStringLiteral("orviWorkflow_undo"))->text(), "撤销");
    FTimeline.Answers = {mrYes};

    Button(QStringLiteral("orviWorkflow_undo"))->trigger();

    const QStringList shown = FTimeline.Take();
    // The form was opened with event handlers, so exactly two entries also show that onBeforeSave
    // and onSavedForm were not raised around the post.
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].contains(u"是否要撤销工作流程步骤")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "POST /app/销售订单/2");
    const plat::JsonPtr commit = plat::TJsonNode::Parse(
        FServer.Requests().back()->Get("parts")->Elements().front()->GetString("text"));
    ASSERT_TRUE(commit && commit->Get(QStringLiteral("actionList"))) << "no actionList";
    EXPECT_EQ(commit->Get(QStringLiteral("actionList"))->Count(), 1);
    // The action must leave no cursor override behind when it is done.
    EXPECT_EQ(plat::ScreenCursor(), std::nullopt);
    EXPECT_FALSE(FView->GetIsChanged());
}

TEST_F(TUserFormViewDemo, a_workflow_action_of_a_form_failing_its_check_posts_nothing)
{
    // Opened by hand rather than through OpenManaged, because that brings its own edit and this
    // test needs another.
    FView = NewView();
    OpenAnswer(QStringLiteral("/app/销售订单/2"), [](const plat::JsonPtr &AForm) {
        for (const plat::JsonPtr &field : MasterTableMap(AForm)->Get(QStringLiteral("fieldMapList"))->Elements())
            if (field->GetString(QStringLiteral("caption")) == u"联系人")
                field->SetBoolean(QStringLiteral("mustFill"), true);
    });
    // Emptied after the open, so that the required field fails the check that comes before the
    // workflow action.
    Cell(QStringLiteral("销售订单"), 0, QStringLiteral("联系人")).SetAsString(QString());
    FTimeline.Restart();

    Button(QStringLiteral("orviWorkflow_undo"))->trigger();

    const QStringList shown = FTimeline.Take();
    // One entry, the hint: the check precedes the undo question as well as the post.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(u"提示|[联系人]")) << shown[0].toStdString();
    EXPECT_EQ(plat::ScreenCursor(), std::nullopt);
}

} // namespace UserFormViewStateTest

namespace UserFormViewStateTest {

TEST_F(TUserFormViewDemo, without_the_update_permission_the_workflow_buttons_stay_and_no_state_button_shows)
{
    FView = NewView();

    OpenAnswer(QStringLiteral("/app/销售订单/2"), [](const plat::JsonPtr &AForm) {
        AForm->Set(QStringLiteral("permissionList"), plat::TJsonNode::ParseUtf8(R"(["query"])"));
    });

    const QStringList buttons = Buttons();
    // contains() compares whole entries, so this also shows the button enabled: a disabled one
    // would end in (off).
    EXPECT_TRUE(buttons.contains(QStringLiteral("orviWorkflow_undo=撤销"))) << buttons.join(u',').toStdString();
    EXPECT_TRUE(buttons.filter(QStringLiteral("f7=")).isEmpty()) << buttons.join(u',').toStdString();
}

} // namespace UserFormViewStateTest
