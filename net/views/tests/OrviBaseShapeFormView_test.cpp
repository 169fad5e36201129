#include "OrviBaseShapeFormView.h"

#include "BizViewTestBed.h"
#include "ShapeFormTestParts.h"
#include "NetViewsModalSpy.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetList.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviButton.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviCodeBlockContext.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviCtrlFormLayoutIntf.h"
#include "OrviDrawPanel.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviFormPersister.h"
#include "OrviListBox.h"
#include "OrviNetResponse.h"
#include "OrviRangeForm.h"
#include "OrviShapeFormCtrl.h"
#include "OrviShapeFormLayout.h"
#include "OrviShapeManager.h"
#include "OrviUserTemplate.h"

#include <GxFormulaObjectPropAccess.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviBaseShapeFormView_test {

using namespace netviewstest;

// The shape document the form's style file holds: buttons, a label and a
// list box whose items are edits.
const QByteArray ShapeDocument = R"({"version":"1.2.0","btn1":{"className":"OrviButton"},)"
                                 R"("lbl1":{"className":"OrviLabel"},"btn2":{"className":"OrviButton"},)"
                                 R"("lines":{"className":"OrviListBox","dataSource":"lines",)"
                                 R"("item":{"className":"OrviEdit","fieldName":"a"}}})";

// Opens the protected entry points to the tests and logs the hooks a concrete form would fill in.
// Log must be set before the view loads, because the hooks write through it unchecked.
class TTestShapeFormView : public TOrviBaseShapeFormView
{
public:
    using TOrviBaseShapeFormView::DoControlEvent;
    using TOrviBaseShapeFormView::DoObserveViewMsg;
    using TOrviBaseShapeFormView::InitBizView;

    // The form's answer carries no rules; the server's serve.
    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }

    TOrviResourceRule Rules;
    QStringList Styles;
    QStringList *Log = nullptr;
    std::function<void()> OnStyle;

protected:
    void UpdateShapeStyle(const QString &AStyleData) override
    {
        // Noted before OnStyle runs, so a style counts as received even when OnStyle raises; in
        // that case the panel stays unfilled.
        Styles << AStyleData;
        if (OnStyle)
            OnStyle();
        // Builds the scene from the document, which is what lets the tests find btn1 and the
        // others by name.
        DrawPanel().SetAsJson(AStyleData);
    }
    void UpdateDisplayCaption() override { *Log << QStringLiteral("UpdateDisplayCaption"); }
    void ApplyCatalogStyle() override { *Log << QStringLiteral("ApplyCatalogStyle"); }
};

// The template's designer page, at its own address.
class TDesignPage : public TTestBizView
{
public:
    // The base test view answers its page service's address, that of a form record; saving the
    // template needs the designer's address set through SetUrl.
    QString GetFullUrl() override { return Url(); }
};

// The makers are static and capture the fixture, so they are set before a view is created and
// taken back in TearDown; left in place they would point at a destroyed fixture in the next test.
class TBaseShapeFormViewTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        RegisterShapeFormLibraries();
        TOrviBaseShapeFormView::SetLayoutMaker([this](TOrviBaseShapeFormView &) {
            auto layout = std::make_unique<TRecordingLayout>();
            // Ownership goes to the caller with the return; FLayout only borrows the newest layout
            // and is valid no longer than the view that holds it.
            FLayout = layout.get();
            return layout;
        });
        TOrviBaseShapeFormView::SetEventAnalyserMaker([this](TOrviBaseShapeFormView &) {
            auto analyser = std::make_unique<TRecordingAnalyser>(FLog);
            FAnalyser = analyser.get();
            // Counted so that a test can tell an analyser that was kept from one made anew.
            ++FAnalysersMade;
            return analyser;
        });
        // Comes last, since it uses the page service and the rules that the base SetUp prepared.
        SaveStyle(ShapeDocument);
    }
    void TearDown() override
    {
        TOrviBaseShapeFormView::SetLayoutMaker({});
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        TBizViewTestBed::TearDown();
    }

    // The template's style file on the server becomes AStyle.
    void SaveStyle(const QByteArray &AStyle)
    {
        TDesignPage designer;
        designer.InitPageService(FService);
        designer.Rules = FView.Rules;
        QString json;
        // Saving sends a whole template, so the current one is loaded first and handed back as the
        // page's form data; only the style differs.
        TOrviFormReader::LoadTemplate(designer, QStringLiteral("销售订单"), json);
        designer.Data["x-orvi-form-data"] = json;
        designer.Style = AStyle;
        designer.SetUrl(FServer.Url("/app/销售订单/design"));
        TOrviUserTemplate saved;
        TOrviFormSaver::SaveTemplate(designer, saved);
        // Forgets the requests of loading and saving, which would otherwise show up in a test's
        // paths.
        FServer.Reset();
    }
    // A view bound to service, rules and log but not yet loaded, for tests that watch the loading
    // itself.
    std::unique_ptr<TTestShapeFormView> NewView()
    {
        auto view = std::make_unique<TTestShapeFormView>();
        view->InitPageService(FService);
        view->Rules = FView.Rules;
        view->Log = &FLog;
        return view;
    }
    // The server's answer to APath.
    void Fetch(const QString &APath, TOrviStringResponse &AResponse)
    {
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), AResponse);
    }
    std::unique_ptr<TTestShapeFormView> Open(const QString &APath = QStringLiteral("/app/销售订单/5001"))
    {
        auto view = NewView();
        TOrviStringResponse response;
        Fetch(APath, response);
        view->InitView(response, QString());
        // The requests and calls of opening are dropped; tests that check them use NewView and
        // load by themselves.
        FServer.Reset();
        FLog.clear();
        return view;
    }
    // The form's content as the view's load reads it; what it raises, or "(opened)".
    QString LoadError(TTestShapeFormView &AView, const QString &APath = QStringLiteral("/app/销售订单/5001"))
    {
        TOrviStringResponse response;
        Fetch(APath, response);
        const plat::JsonPtr content = plat::TJsonNode::Parse(response.GetContent());
        // InitBizView is called directly below, without InitView around it, so the address is set
        // here by hand.
        AView.SetUrl(TOrviProtocol::UrlDecode(response.Url()));
        return ErrorText([&] { AView.InitBizView(response, content, QString()); });
    }
    // Gives the message and then the detail lines, joined by line breaks, so one comparison covers
    // both. Exceptions of other types pass through and fail the test.
    template <class TFunc>
    static QString ErrorText(TFunc AFunc)
    {
        try {
            AFunc();
        } catch (const EOrviException &E) {
            QStringList lines{E.Message()};
            if (E.DetailMsgList())
                lines << *E.DetailMsgList();
            return lines.join(u'\n');
        }
        return QStringLiteral("(opened)");
    }
    // Null when the control of that name is not a button, because of the dynamic_cast.
    TOrviButton *Button(TTestShapeFormView &AView, const char *AName)
    {
        return dynamic_cast<TOrviButton *>(AView.ShapeRoot().FindByName(QString::fromLatin1(AName)).get());
    }

    QStringList FLog;
    TRecordingLayout *FLayout = nullptr;
    TRecordingAnalyser *FAnalyser = nullptr;
    int FAnalysersMade = 0;
    // Takes over modal forms for the fixture's lifetime, so a question from the view is answered
    // from the queue and does not wait for a user.
    TModalSpy FSpy;
};

// Answers an empty text for any value asked of it, so the conditions in these tests depend on the
// object name bound during the search.
class TFindContext : public TOrviFormBizObjectExceuteContext
{
public:
    QString GetValue(const QString &) override { return QString(); }
};

// Builds a broadcast of either kind, as both carry a template name and a form id; a template
// broadcast is given an empty id.
template <class TMsg>
std::unique_ptr<TMsg> Msg(const QString &ATemplateName, const QString &AFormID)
{
    auto msg = std::make_unique<TMsg>();
    msg->FTemplateName = ATemplateName;
    msg->FFormID = AFormID;
    return msg;
}

// The cast is to a reference, so an item that is not a wrapped shape control raises bad_cast and
// is not skipped.
QStringList Names(const std::vector<TspRef<IInterface>> &AList)
{
    QStringList names;
    for (const TspRef<IInterface> &item : AList)
        names << dynamic_cast<TOrviShapeFormCtrl &>(*item).GetName();
    return names;
}

TEST_F(TBaseShapeFormViewTest, a_view_is_made_on_its_layout_bound_to_its_panel)
{
    // Without a maker the view must fall back to the real layout, already bound to the view's own
    // panel.
    TOrviBaseShapeFormView::SetLayoutMaker({});
    {
        TTestShapeFormView plain;
        const auto *layout = dynamic_cast<const TOrviShapeFormLayout *>(&plain.ShapeFormLayout());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->ShapeDrawPanel(), &plain.DrawPanel());
    }
    TOrviBaseShapeFormView::SetLayoutMaker([this](TOrviBaseShapeFormView &) {
        auto layout = std::make_unique<TRecordingLayout>();
        FLayout = layout.get();
        return layout;
    });

    const auto view = NewView();

    EXPECT_EQ(FLayout->Panel, &view->DrawPanel());
    EXPECT_EQ(&view->ShapeFormLayout(), FLayout);
    // Creating the view makes no analyser; it comes with the first load.
    EXPECT_EQ(view->EventAnalyser(), nullptr);
}

TEST_F(TBaseShapeFormViewTest, an_existing_form_loads_its_style_analyser_and_tables)
{
    const auto view = NewView();
    TOrviStringResponse response;
    Fetch(QStringLiteral("/app/销售订单/5001"), response);
    // Anything logged while the view was created is dropped, so the list below starts with the
    // load.
    FLog.clear();

    view->InitView(response, QString());

    EXPECT_TRUE(view->IsLoad());
    EXPECT_EQ(view->Styles, QStringList{QString::fromUtf8(ShapeDocument)});
    EXPECT_TRUE(view->ShapeRoot().FindByName(QStringLiteral("btn1")));
    // The order is part of the check: permissions and the analyser's preparation come before
    // onOpenForm, and the caption and catalog style follow once the form is active.
    EXPECT_EQ(FLog, (QStringList{"UpdatePermissionList", u"InitPraseParam:销售订单"_qs, "InitView", "onOpenForm",
                                 "onActivateView", "UpdateToolBar", "UpdateDisplayCaption", "ApplyCatalogStyle"}));
    EXPECT_EQ(view->TemplateName(), u"销售订单");
    EXPECT_EQ(view->GetFormID(), u"5001");
    EXPECT_GT(view->GetMainBizObjectSet()->ObjectCount(), 0);
    EXPECT_FALSE(view->InitValueList());
    EXPECT_EQ(FAnalysersMade, 1);
}

TEST_F(TBaseShapeFormViewTest, a_new_form_builds_its_empty_form_from_the_initial_values)
{
    const auto view = NewView();
    TOrviStringResponse response;
    // The initial values travel as encoded JSON in the address of the new form.
    Fetch(u"/app/销售订单/new?initValueList="_qs + TOrviProtocol::ParamEncode(uR"({"联系人":"张三"})"_qs), response);
    FLog.clear();

    view->InitView(response, QString());

    ASSERT_TRUE(view->InitValueList());
    EXPECT_EQ(view->InitValueList()->GetString(QStringLiteral("联系人")), u"张三");
    EXPECT_TRUE(FLog.contains(QStringLiteral("onNewForm")));
    EXPECT_FALSE(FLog.contains(QStringLiteral("onOpenForm")));
    TOrviBizObjectSet *master = view->GetMainBizObjectSet();
    ASSERT_NE(master, nullptr);
    TOrviBizField *field = master->FindFieldByCaption(QStringLiteral("联系人"));
    ASSERT_NE(field, nullptr);
    // The value has to arrive in the first record's cell and not just in InitValueList, which
    // shows that the empty form was built from it.
    EXPECT_EQ(master->GetBizObject(0)->GetCellByField(field)->AsString(), u"张三");
}

TEST_F(TBaseShapeFormViewTest, a_second_load_keeps_the_one_analyser)
{
    const auto view = Open();

    view->ReLoadView();

    EXPECT_EQ(FAnalysersMade, 1);
    // Shows that the reload did ask the server again, so the unchanged analyser count is not due
    // to a skipped load.
    EXPECT_TRUE(FServer.Paths().contains(u"GET /app/销售订单/5001"_qs));
}

TEST_F(TBaseShapeFormViewTest, a_failing_load_step_names_the_open_and_keeps_its_cause)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Fail;
        QString Expected;
    };
    // A plain error and a foreign std exception are wrapped: the general message comes first, the
    // cause follows as a detail line. An EOrviFormLoadException already speaks of the form and
    // passes unwrapped.
    const TCase cases[] = {
        {"plain error", [] { RaiseOrviError(QStringLiteral("坏样式")); }, u"打开表单出错，请重新打开!\n坏样式"_qs},
        {"other error", [] { throw std::runtime_error("boom"); }, u"打开表单出错，请重新打开!\nboom"_qs},
        {"form load", [] { throw EOrviFormLoadException(QStringLiteral("表单加载失败")); }, u"表单加载失败"_qs},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto view = NewView();
        // Raises from inside UpdateShapeStyle, in the middle of the load.
        view->OnStyle = c.Fail;

        EXPECT_EQ(LoadError(*view), c.Expected);
    }
}

TEST_F(TBaseShapeFormViewTest, a_close_page_error_goes_to_the_views_handling)
{
    const auto view = NewView();
    view->OnStyle = [] { RaiseClosePage(mrCancel); };

    // Here "(opened)" means only that no error left InitBizView: the request to close the page was
    // dealt with inside and not wrapped as a failed open.
    EXPECT_EQ(LoadError(*view), u"(opened)");
}

TEST_F(TBaseShapeFormViewTest, refresh_loads_the_form_again_and_names_its_failures)
{
    const auto view = Open();

    view->Refresh();

    EXPECT_EQ(FServer.Paths(), QStringList{u"GET /app/销售订单/5001"_qs});
    // Shorter than the list of a first load: a refresh does not prepare the analyser again and
    // does not touch caption or catalog style.
    EXPECT_EQ(FLog, (QStringList{"onOpenForm", "onActivateView", "UpdateToolBar"}));
    // An id the server does not have makes the next load fail. Only the start of the text is
    // compared, since the cause follows it.
    view->ShapeForm().SetFormID(QStringLiteral("999999"));
    EXPECT_TRUE(ErrorText([&] { view->Refresh(); }).startsWith(u"刷新表单出错\n"));
}

TEST_F(TBaseShapeFormViewTest, save_run_specs_and_sets_answer_as_the_shape_base_does)
{
    // A page of the form that carries the application's rules, as run specs need them.
    const auto view = NewView();
    TOrviStringResponse response;
    Fetch(QStringLiteral("/app/销售订单/5001"), response);
    const plat::JsonPtr content = plat::TJsonNode::Parse(response.GetContent());
    // Rules are put into the parsed answer and the response is rewritten with it, so the view
    // finds them in its content as it loads.
    content->Set(QStringLiteral("resourceRule"), FServer.Get("/_test/resource-rule")->Get("resourceRule"));
    response.Update(response.Url(), response.ContentType(), content->AsJson());
    view->InitView(response, QString());

    EXPECT_EQ(ErrorText([&] { view->Save(); }), u"保存方法还未实现！");
    // Two calls must yield the same object, so the manager is kept and not made per call.
    EXPECT_EQ(&view->GetFuncRunManager(), &view->GetFuncRunManager());
    EXPECT_EQ(ErrorText([&] { view->FindBizObjectSet(QStringLiteral("nothing")); }), u"数据表[nothing]未找到!");
    TOrviBizObjectSet *master = view->GetMainBizObjectSet();
    EXPECT_EQ(view->FindBizObjectSet(master->GetBizClassName()), master);
}

// Activation asks before reloading when a broadcast marked the template or the form as changed. If
// both are marked, only the template question comes, and one reload settles both. Answering no
// clears the marks without loading. If unsaved changes exist and the user cancels the save
// question, nothing is loaded and the marks stay.
TEST_F(TBaseShapeFormViewTest, activation_acts_on_what_changed_elsewhere)
{
    struct TCase
    {
        const char *Name;
        bool IsTemplateChanged;
        bool IsFormChanged;
        bool IsChanged;
        std::deque<int> Answers;
        QStringList Shown;
        bool Reloads;
        // True only for the refused close: the change has not been dealt with, so the marks must
        // survive.
        bool KeepsFlags;
    };
    const QString templateAsk = u"询问|表单[销售订单 5001]的模板已做修改，是否重新加载!"_qs;
    const QString formAsk = u"询问|表单[销售订单 5001]已在其他页面修改，是否重新加载!"_qs;
    const QString saveAsk = u"询问|是否保存对'销售订单 5001'的更改?"_qs;
    const TCase cases[] = {
        {"template, yes", true, false, false, {mrYes}, {templateAsk}, true, false},
        {"template and form, yes", true, true, false, {mrYes}, {templateAsk}, true, false},
        {"template, no", true, false, false, {mrNo}, {templateAsk}, false, false},
        {"template, yes, close refused", true, false, true, {mrYes, mrCancel}, {templateAsk, saveAsk}, false, true},
        {"form, yes", false, true, false, {mrYes}, {formAsk}, true, false},
        {"form, no", false, true, false, {mrNo}, {formAsk}, false, false},
        {"nothing", false, false, false, {}, {}, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto view = Open();
        // The questions quote the caption, so it is fixed here to match the expected texts.
        view->SetCaption(QStringLiteral("销售订单 5001"));
        if (c.IsTemplateChanged)
            view->DoObserveViewMsg(*Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单"_qs, QString()));
        if (c.IsFormChanged)
            view->DoObserveViewMsg(*Msg<TOrviUpdateFormBroadcastMsg>(u"销售订单"_qs, u"5001"_qs));
        // Set after the broadcasts; with true, the reload has to get past the save question first.
        view->SetIsChanged(c.IsChanged);
        FSpy.Shown.clear();
        FSpy.Answers = c.Answers;
        FLog.clear();

        view->ActivateView();

        EXPECT_EQ(FSpy.Shown, c.Shown);
        EXPECT_EQ(FServer.Paths().contains(u"GET /app/销售订单/5001"_qs), c.Reloads);
        EXPECT_EQ(view->IsTemplateChanged(), c.KeepsFlags && c.IsTemplateChanged);
        EXPECT_EQ(view->IsFormChagned(), c.KeepsFlags && c.IsFormChanged);
        // Expected after a reload for a template change, or when nothing was asked. With "form,
        // yes" the form reloads but the catalog style is left alone; with "nothing" no reload
        // happens and the style is still applied.
        EXPECT_EQ(FLog.contains(QStringLiteral("ApplyCatalogStyle")),
                  (c.Reloads && c.IsTemplateChanged) || c.Shown.isEmpty());
        // Answering no or refusing the close ends the activation before the form's event runs.
        EXPECT_EQ(FLog.contains(QStringLiteral("onActivateView")), c.Reloads || c.Shown.isEmpty());
        FServer.Reset();
    }
}

TEST_F(TBaseShapeFormViewTest, two_template_broadcasts_ask_once)
{
    const auto view = Open();
    view->SetCaption(QStringLiteral("销售订单 5001"));
    view->DoObserveViewMsg(*Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单"_qs, QString()));
    view->DoObserveViewMsg(*Msg<TOrviUpdateTemplateBroadcastMsg>(u"销售订单"_qs, QString()));
    // One answer is enough: the two broadcasts set the same mark, and the no clears it before the
    // second activation. A further question would be recorded by the spy and raise the count.
    FSpy.Answers = {mrNo};

    view->ActivateView();
    view->ActivateView();

    EXPECT_EQ(FSpy.Shown.size(), 1);
}

TEST_F(TBaseShapeFormViewTest, a_view_not_loaded_loads_on_activation)
{
    const auto view = NewView();
    // Only the address is known; activation has to fetch and load the form from it.
    view->SetUrl(FServer.Url("/app/销售订单/5001"));
    FLog.clear();

    view->ActivateView();

    EXPECT_TRUE(view->IsLoad());
    EXPECT_EQ(view->GetFormID(), u"5001");
    EXPECT_TRUE(FLog.contains(QStringLiteral("onOpenForm")));
}

TEST_F(TBaseShapeFormViewTest, deactivation_runs_the_forms_event)
{
    const auto view = Open();

    view->DeActivateView();

    EXPECT_EQ(FLog, QStringList{"onDeActivateView"});
}

TEST_F(TBaseShapeFormViewTest, a_control_of_the_scene_is_found_wrapped)
{
    const auto view = Open();
    // Taken from the control itself, as the lookup compares class names exactly.
    const QString buttonClass = Button(*view, "btn1")->GetCtrlClassName();

    IOrviFormCtrl *found = view->FindFormCtrl(buttonClass, QStringLiteral("btn1"));

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName(), u"btn1");
    // The second lookup must give the same pointer, so the view keeps the wrapper alive and the
    // plain pointer stays usable between calls.
    EXPECT_EQ(view->FindFormCtrl(buttonClass, QStringLiteral("btn1")), found);
    // The name alone is not enough: btn1 exists, but not under that class.
    EXPECT_EQ(view->FindFormCtrl(QStringLiteral("nothing"), QStringLiteral("btn1")), nullptr);
    auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(found);
    ASSERT_NE(access, nullptr);
    TGxFormulaValue value;
    EXPECT_EQ(ErrorText([&] { access->GetPropValue(QStringLiteral("x"), value); }), u"控件btn1的属性[x]未找到,请检查");
    EXPECT_EQ(ErrorText([&] { access->GetDefaultPropValue(value); }), u"没有默认值");
    EXPECT_EQ(ErrorText([&] { access->Invoke(QStringLiteral("m"), {}, value); }), u"对象未实现方法[m],请检查");
    TGxFormulaValue size;
    SetFormulaNumber(size, 12);
    found->SetProp(QStringLiteral("字体.height"), size);
    // The dotted path reaches the font's height inside the button, and the 12 set as text size is
    // held there as -12.
    EXPECT_EQ(Button(*view, "btn1")->GetFont()->Height, -12);
}

TEST_F(TBaseShapeFormViewTest, a_condition_keeps_the_matching_controls_in_scene_order)
{
    const auto view = Open();
    const QString buttonClass = Button(*view, "btn1")->GetCtrlClassName();
    Button(*view, "btn1")->SetPropertyValue(QStringLiteral("描述"), QStringLiteral("确定"));
    Button(*view, "btn2")->SetPropertyValue(QStringLiteral("描述"), QStringLiteral("取消"));
    TFindContext context;
    std::vector<TspRef<IInterface>> all, confirmed, none;
    // Tells whether the object name is still bound, by evaluating an expression that uses it; an
    // unbound name makes the evaluation raise.
    const auto knowsName = [&] {
        return !quilltest::Raised<std::exception>([&] { context.CalcExpression(QStringLiteral("控件.描述")); });
    };

    // A condition that is constantly true keeps both buttons and leaves out the label and the list
    // box, which are of other classes.
    view->FindFormCtrls(context, buttonClass, QStringLiteral("控件"), QStringLiteral("true"), all);
    view->FindFormCtrls(context, buttonClass, QStringLiteral("控件"), QStringLiteral(R"(控件.描述="确定")"), confirmed);
    view->FindFormCtrls(context, buttonClass, QStringLiteral("控件"), QStringLiteral("false"), none);

    EXPECT_EQ(Names(all).size(), 2);
    EXPECT_EQ(Names(confirmed), QStringList{"btn1"});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(knowsName());
    // The property x is not registered, so the condition raises on evaluation; the name has to be
    // unbound on this way out as well.
    EXPECT_TRUE(quilltest::Raised<std::exception>(
        [&] { view->FindFormCtrls(context, buttonClass, QStringLiteral("控件"), QStringLiteral("控件.x=1"), none); }));
    EXPECT_FALSE(knowsName());
}

TEST_F(TBaseShapeFormViewTest, a_shape_form_has_no_selected_rows)
{
    const auto view = Open();
    // An existing set name is passed, so the refusal comes from the operation and not from an
    // unknown table.
    const QString detail = view->GetMainBizObjectSet()->GetBizClassName();

    EXPECT_EQ(ErrorText([&] { view->InsertRowsAtSelected(detail, true, 1); }), u"图形表单不支持在选中行插入行");
    EXPECT_EQ(ErrorText([&] { view->DeleSelectRow(detail); }), u"图形表单不支持删除选中行");
}

TEST_F(TBaseShapeFormViewTest, set_operations_run_inside_the_group_and_set_brackets)
{
    const auto view = Open();
    ASSERT_GT(FLayout->DetailGroupCount(), 0);
    TOrviBizObjectSet &detail = *FLayout->DetailGroup(0)->BizObjectSet();
    const QString caption = detail.GetBizClassCaption();
    const QString name = detail.GetBizClassName();
    // The outer bracket of the detail group, expected around the operation whether it succeeds or
    // raises.
    const QStringList bracketed{caption + u":BeginUpdate"_qs, caption + u":EndUpdate"_qs};
    TFindContext context;

    FLayout->Log.clear();
    view->RemoveEmptyObject(name);
    EXPECT_EQ(FLayout->Log, bracketed);
    EXPECT_EQ(detail.IsUpdating(), false);

    FLayout->Log.clear();
    // The condition names an unknown object and raises. EndUpdate must still be logged and the set
    // must not stay in updating state, or later changes would run inside a bracket nobody closes.
    EXPECT_TRUE(quilltest::Raised<std::exception>(
        [&] { view->DeleRowByCondition(name, context, QStringLiteral("nothing.x=1")); }));
    EXPECT_EQ(FLayout->Log, bracketed);
    EXPECT_EQ(detail.IsUpdating(), false);

    FLayout->Log.clear();
    view->ClearRows(name);
    // The group is cleared between the brackets, and the set itself is empty afterwards.
    EXPECT_EQ(FLayout->Log, (QStringList{caption + u":BeginUpdate"_qs, caption + u":Clear"_qs, caption + u":EndUpdate"_qs}));
    EXPECT_EQ(detail.ObjectCount(), 0);
    EXPECT_EQ(ErrorText([&] { view->ClearRows(QStringLiteral("nothing")); }), u"数据表[nothing]未找到!");
}

TEST_F(TBaseShapeFormViewTest, a_control_event_carries_the_record_of_the_controls_row)
{
    const auto view = Open();
    const TspRef<IOrviTable> lines = view->ShapeRoot().FindDataSource(QStringLiteral("lines"));
    ASSERT_TRUE(lines);
    for (int i = 0; i < 3; ++i)
        lines->AddRow();
    auto *listBox = dynamic_cast<TOrviListBox *>(view->ShapeRoot().FindByName(QStringLiteral("lines")).get());
    ASSERT_NE(listBox, nullptr);
    // With three rows added, child 3 of the list box belongs to the row at index 2, as the check
    // on AskedRow confirms.
    auto *rowControl = dynamic_cast<IOrviUIControl *>(listBox->GetChild(3).get());
    ASSERT_NE(rowControl, nullptr);
    TOrviBizObjectSet *master = view->GetMainBizObjectSet();
    // Gives the recording layout the set and record to answer; any others would do, as the test
    // only follows them through to the analyser.
    FLayout->RowSet = master;
    FLayout->RowObject = master->GetBizObject(0);

    view->DoControlEvent(rowControl, QStringLiteral("onClick"));

    EXPECT_EQ(FLayout->AskedTable, lines.get());
    EXPECT_EQ(FLayout->AskedRow, lines->GetRow(2).get());
    EXPECT_EQ(FAnalyser->EventSet, master);
    EXPECT_EQ(FAnalyser->EventObject, master->GetBizObject(0));

    // Emptied so that the check below can tell a button outside a list from one with a row: for
    // btn1 the layout must not be asked for one.
    FLayout->AskedRow = nullptr;
    Button(*view, "btn1")->DoEvent(QStringLiteral("onClick"));

    EXPECT_EQ(FLog.last(), u"btn1:onClick");
    EXPECT_EQ(FLayout->AskedRow, nullptr);
    // The record of the earlier row event must not linger, so an event without a row carries
    // neither set nor record.
    EXPECT_EQ(FAnalyser->EventSet, nullptr);
    EXPECT_EQ(FAnalyser->EventObject, nullptr);
}

TEST_F(TBaseShapeFormViewTest, object_properties_reach_the_scene_controls_found_by_name_or_condition)
{
    const auto view = Open();
    const QString buttonClass = Button(*view, "btn1")->GetCtrlClassName();
    Button(*view, "btn2")->SetPropertyValue(QStringLiteral("描述"), QStringLiteral("取消"));
    // Reads the property through the same wrapper that formulas use. The named button must exist,
    // since the lookup's result is dereferenced at once.
    const auto description = [&](const char *AName) {
        TGxFormulaValue value;
        dynamic_cast<IGxFormulaObjectPropAccess &>(*view->FindFormCtrl(buttonClass, QString::fromLatin1(AName)))
            .GetPropValue(QStringLiteral("描述"), value);
        return value.VString;
    };
    // Runs a procedure that appends "!" to the description of the matched controls. AMatch is a
    // piece of JSON put into the text beside the class name; both go in by one arg call, so a
    // percent sign in either would not be replaced again.
    const auto run = [&](const QString &AMatch) {
        TOrviSetObjectPropProcedure procedure;
        procedure.ReadFromJson(plat::TJsonNode::Parse(
            QStringLiteral(R"({"className":"%1",%2,"assignList":[{"propName":"描述","expression":"目标控件.描述+\"!\""}]})")
                .arg(buttonClass, AMatch)));
        // Declared before the executor, so the context is destroyed after it.
        const TspRef<IOrviCodeBlockContext> context = view->CreateExceuteContext(nullptr);
        const TspRef<IOrviProcedureExecutor> executor = procedure.CreateExecuter();
        executor->Init(*context);
        return executor->Execute(nullptr);
    };

    // Only btn2 has this description, so it alone changes from "取消" to "取消!".
    EXPECT_TRUE(run(QStringLiteral(R"("matchType":"byCondition","matchCondition":"目标控件.描述=\"取消\"")")));
    EXPECT_EQ(description("btn2"), u"取消!");
    // The list starts with a valid name but lbl9 does not exist, so the run raises. The single "!"
    // of btn1 further down shows that it was not changed by this run.
    EXPECT_EQ(ErrorText([&] { run(QStringLiteral(R"("matchType":"name","nameList":["btn1","lbl9"])")); }),
              u"没有找到控件对象:lbl9");
    EXPECT_TRUE(run(QStringLiteral(R"("matchType":"name","nameList":["btn1","btn2"])")));

    EXPECT_EQ(description("btn1"), u"!");
    // The second "!" comes from the run by name, on top of the one from the run by condition.
    EXPECT_EQ(description("btn2"), u"取消!!");
}

} // namespace OrviBaseShapeFormView_test
