/*
 * Checks the form view from a bare instance and its static helpers up to forms opened on a local
 * platform server, then their files, print and export. TUserFormViewServer holds the shared
 * ground: it opens a form, answers questions through FSpy, gathers error texts in FErrors and
 * reads the server's request log. That log and FSpy.Shown grow until they are emptied, so tests
 * clear them after opening and before the step they check. TUserFormViewOpenOutput also changes
 * hooks and a printer shared by the whole process, and puts them back.
 */
#include "UserFormView.h"

#include "ClientRegistration.h"
#include "CurrentPrinter.h"
#include "NetViewsModalSpy.h"
#include "OrviAppInfoFiler.h"
#include "OrviBizCell.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizObject.h"
#include "OrviChoiceDialogs.h"
#include "OrviException.h"
#include "OrviExcelParams.h"
#include "OrviFormActionExecutor.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"
#include "OrviUserTemplate.h"
#include "PdfOracle.h"
#include "PlatformServer.h"
#include "ResourceManager.h"
#include "UserFormPageFixture.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "pageapp/PageAppTestBed.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolBar>

namespace UserFormViewTest {

// The open choices the view asked for; each is cancelled.
struct TCancelledChoices
{
    QList<TOrviFileChoice> Offered;
    // Declared after Offered, so the list exists before the chooser is installed and outlives it.
    // The chooser keeps this object's address, so the struct has to stay where it was built.
    TOrviChoiceDialogsScope Scope{Dialogs()};

    TOrviChoiceDialogs Dialogs()
    {
        TOrviChoiceDialogs dialogs;
        dialogs.ChooseOpenFile = [this](TOrviFileChoice &AChoice) {
            Offered << AChoice;
            // False is the answer of a cancelled dialog.
            return false;
        };
        return dialogs;
    }
};

// Compares the type, the text and the boolean, which covers the text and boolean values expected
// here. A number would go unchecked beyond its type.
void ExpectSameValue(const TGxFormulaValue &AValue, const TGxFormulaValue &AExpected)
{
    EXPECT_EQ(AValue.ValueType, AExpected.ValueType);
    EXPECT_EQ(AValue.VString, AExpected.VString);
    EXPECT_EQ(AValue.VBoolean, AExpected.VBoolean);
}

// Gives a null object a text of its own, so that two missing values compare equal and a failure
// can be read.
QString JsonText(const plat::JsonPtr &AJson)
{
    return AJson ? AJson->AsJson() : QStringLiteral("(none)");
}


TEST(TUserFormView, is_registered_for_the_form_type_as_a_range_form_view)
{
    // The registers have to exist before the view is entered in them. They are freed at the end,
    // so that other tests do not find them filled.
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterUserFormView();

    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-form+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "UserFormView");
    EXPECT_EQ(TUserFormView().GetFormViewClassID(), "rangeFormView");
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

TEST(TUserFormView, a_new_view_is_captioned_form_with_its_toolbar_above_the_content_panel)
{
    TUserFormView view;
    // The layout settles positions when the view is shown; before that the comparison of tool bar
    // and panel would have no meaning.
    view.show();

    EXPECT_EQ(view.GetCaption(), "表单");
    auto *toolBar = qobject_cast<QToolBar *>(view.GetMainToolBarCtrl());
    ASSERT_NE(toolBar, nullptr);
    EXPECT_FALSE(toolBar->isFloatable());
    EXPECT_LT(toolBar->geometry().bottom(), view.ContentPanel()->geometry().top());
    EXPECT_EQ(view.ContentPanel()->width(), view.width());
}

TEST(TUserFormView, names_without_an_open_form)
{
    TUserFormView view;
    // A text that none of the lookups gives, so that a value left alone can be told from one that
    // was set.
    TGxFormulaValue value = TextValue(QStringLiteral("unchanged"));

    ASSERT_TRUE(view.FindData(QStringLiteral("prop_isFormListView"), value));
    EXPECT_EQ(value.ValueType, fvBoolean);
    EXPECT_FALSE(value.VBoolean);
    // The changes can be asked for by name, but with no form open there is nothing to build them
    // from, and the view raises instead of answering false.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { view.FindData(QStringLiteral("x-orvi-form-delta"), value); }),
              "获取表单[x-orvi-form-delta]数据时失败，请检查！");
    // Set again because the lookups above wrote to it; the check after it needs the known text.
    value = TextValue(QStringLiteral("unchanged"));
    EXPECT_FALSE(view.FindData(QStringLiteral("prop_noSuchName"), value));
    EXPECT_EQ(value.VString, "unchanged");
}

TEST(TUserFormView, loading_a_form_file_without_an_existing_name_asks_and_a_cancel_changes_nothing)
{
    for (const QString &name : {QString(), QStringLiteral("/nonexistent/a.OrviForm")}) {
        SCOPED_TRACE(name.toStdString());
        TCancelledChoices choices;
        TUserFormView view;

        // RaisedMessage gives this fixed text when the call ends without an exception, so a cancel
        // must not surface as an error.
        EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { view.LoadFromFile(name, nullptr); }),
                  "(nothing raised)");

        // An empty name and a path that does not exist are treated alike: both lead to one offer.
        ASSERT_EQ(choices.Offered.size(), 1);
        EXPECT_EQ(choices.Offered[0].Title, "加载文件到表单");
        EXPECT_EQ(choices.Offered[0].Filter, "表单文件|*.OrviForm|所有文件|*");
        EXPECT_EQ(choices.Offered[0].FilterIndex, 1);
        EXPECT_EQ(choices.Offered[0].DefaultExt, "OrviForm");
        EXPECT_EQ(view.GetCaption(), "表单");
    }
}

TEST(TUserFormView, initial_values_come_from_the_buffered_answer_address_else_from_the_form)
{
    const plat::JsonPtr withValues = plat::TJsonNode::ParseUtf8(R"({"initValueList":{"联系人":"张三"}})");
    const plat::JsonPtr withoutValues = plat::TJsonNode::ParseUtf8(R"({"formId":"0"})");
    const plat::JsonPtr valuesNoObject = plat::TJsonNode::ParseUtf8(R"({"initValueList":"客户=ACME"})");
    // With IsBuffered the address's query wins, and without a query the form's own list is used;
    // unbuffered, the query is ignored. In the second row names and values are percent-decoded, n
    // has no equals sign and gives an empty text, and #b is cut off. A bare question mark, a list
    // that is no object and a null form give null.
    const struct
    {
        const char *Url;
        plat::JsonPtr Form;
        bool IsBuffered;
        const char *Expected;
    } cases[] = {
        {"http://h/app/销售订单/new?客户=ACME", withoutValues, true, R"({"客户":"ACME"})"},
        {"http://h/app/new?%E5%AE%A2%E6%88%B7=ACME%20Ltd&n&x=1#b", withValues, true,
         R"({"客户":"ACME Ltd","n":"","x":"1"})"},
        {"http://h/app/销售订单/new", withValues, true, R"({"联系人":"张三"})"},
        {"http://h/app/销售订单/new?客户=ACME", withValues, false, R"({"联系人":"张三"})"},
        {"http://h/app/销售订单/new?", withoutValues, true, "(none)"},
        {"http://h/app/销售订单/new", valuesNoObject, false, "(none)"},
        {"http://h/app/销售订单/new", plat::JsonPtr(), false, "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url);

        const plat::JsonPtr values = TUserFormView::InitValueListOf(QString::fromUtf8(c.Url), c.Form, c.IsBuffered);

        // The expected text is parsed and written out again, so that both sides have the same JSON
        // layout. A text not starting with a brace stands for null.
        const plat::JsonPtr expected = c.Expected[0] == '{' ? plat::TJsonNode::ParseUtf8(c.Expected) : plat::JsonPtr();
        EXPECT_EQ(JsonText(values), JsonText(expected));
    }
}

TEST(TUserFormView, the_left_bar_skin_names_the_catalogue_as_one_json_string)
{
    // The second id would end the string and add a member x if it were pasted in as it is, and the
    // third has a backslash that needs escaping. Reading the same id back with a count of 1 shows
    // both were escaped.
    for (const QString &id : {QStringLiteral("c1"), QStringLiteral(R"(c"},"x":"1)"), QStringLiteral("目录\\1")}) {
        SCOPED_TRACE(id.toStdString());

        const plat::JsonPtr skin = plat::TJsonNode::Parse(TUserFormView::LeftBarSkinOf(id));

        ASSERT_TRUE(skin && skin->IsKind(plat::TJsonKind::Object));
        EXPECT_EQ(skin->GetString(QStringLiteral("linkID")), id);
        EXPECT_EQ(skin->Count(), 1);
    }
}

// The configured platform server is the home address of the settings.
class TUserFormViewSaveUrl : public testing::Test
{
protected:
    void SetUp() override
    {
        // The home address belongs to the settings of the whole process, so the former one is kept
        // here and put back in TearDown.
        FFormerHome = GetAppInfoReader()->GetHomeURL();
        GetAppInfoWriter()->SetHomeURL(QStringLiteral("https://platform.example:8443/home"));
    }
    void TearDown() override { GetAppInfoWriter()->SetHomeURL(FFormerHome); }

    QString FFormerHome;
};

TEST_F(TUserFormViewSaveUrl, a_save_goes_only_to_the_views_origin_or_a_configured_platform_server)
{
    const QString view = QStringLiteral("http://127.0.0.1:8100/app/销售订单/1");
    // An origin is scheme, host and port taken together: on the view's own host another port or
    // https is refused just like a foreign host. A path alone is completed with the view's origin,
    // and the home address set above is accepted as it stands.
    const struct
    {
        const char *FormUrl;
        const char *Expected;
    } cases[] = {
        {"/app/销售订单/1", "http://127.0.0.1:8100/app/销售订单/1"},
        {"http://127.0.0.1:8100/app/x/2", "http://127.0.0.1:8100/app/x/2"},
        {"https://platform.example:8443/app/x/3", "https://platform.example:8443/app/x/3"},
        {"http://evil.example/app/x/1", "保存地址[http://evil.example/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
        {"http://127.0.0.1:8101/app/x/1", "保存地址[http://127.0.0.1:8101/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
        {"https://127.0.0.1:8100/app/x/1", "保存地址[https://127.0.0.1:8100/app/x/1]不属于当前平台服务器, 请联系开发人员检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FormUrl);
        QString url;

        const QString raised = quilltest::RaisedMessage<Exception>(
            [&] { url = TUserFormView::SaveUrlOf(view, QString::fromUtf8(c.FormUrl)); });

        // Expected holds either the address or the error text. The address is decoded first, since
        // it comes back with the Chinese template name encoded.
        EXPECT_EQ(raised == "(nothing raised)" ? TOrviProtocol::UrlDecode(url) : raised, QString::fromUtf8(c.Expected));
    }
}

// The view, told of other pages' changes as its page tells it.
class TTestFormView : public TUserFormView
{
public:
    using TUserFormView::DoObserveViewMsg;

    // Hands a broadcast straight to the view, so a test needs no second page. TMsg must have the
    // two fields set here.
    template <class TMsg>
    void Hear(const QString &ATemplateName, const QString &AFormID)
    {
        TMsg msg;
        msg.FTemplateName = ATemplateName;
        msg.FFormID = AFormID;
        DoObserveViewMsg(msg);
    }
};

// Questions are answered through the modal spy; the texts of the error
// views shown are kept.
class TUserFormViewServer : public userformviewtest::TUserFormPageFixture<TTestFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        // Empties the log of what the base set-up requested.
        FServer.Reset();
        // The memo texts of one error view are joined into one entry, so the size of FErrors is
        // the number of error views shown.
        FSpy.OnView = [this](TApiView &AView) {
            QStringList texts;
            for (const QPlainTextEdit *edit : AView.findChildren<QPlainTextEdit *>())
                texts << edit->toPlainText();
            FErrors << texts.join(u'|');
        };
    }

    // The error of opening APath's answer in a new view, below the page's
    // own context, its details on further lines; "(opened)" when it opens.
    QString OpenError(const QString &APath, const std::function<void(TUserFormView &)> &APrepare = {})
    {
        FView = NewView();
        // Runs before InitView, so that it can set handlers which are called during the open.
        if (APrepare)
            APrepare(*FView);
        try {
            // An exception of a type other than EOrviException is not caught below and fails the
            // test.
            FView->InitView(*Fetch(APath), QString());
        } catch (const EOrviException &E) {
            // The detail list may be null; the plain message is used then.
            return E.DetailMsgList() ? E.DetailMsgList()->join(u'\n') : E.Message();
        }
        return QStringLiteral("(opened)");
    }

    // 订单明细's first 数量 typed anew.
    void EditAmount(int AValue = 7) { Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).SetAsInteger(AValue); }

    // Keeps the order in which the server got the requests.
    QList<plat::JsonPtr> Requests(const QString &AMethod) const
    {
        QList<plat::JsonPtr> found;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == AMethod)
                found << request;
        return found;
    }
    int FormGets() const
    {
        int count = 0;
        // Compares the decoded path with FormPath, so requests an open makes for other addresses
        // do not count as a load of the form.
        for (const plat::JsonPtr &request : Requests("GET"))
            count += QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == FormPath;
        return count;
    }
    // The update broadcasts the browser got, as JSON.
    std::vector<plat::JsonPtr> Broadcasts(std::size_t AAtLeast = 0) const
    {
        std::vector<plat::JsonPtr> found;
        // A broadcast travels as URL-encoded JSON, so its text is decoded before it is parsed.
        for (const TProxyMessage &message : Got(FBrowser, 1204, AAtLeast))
            found.push_back(plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text())));
        return found;
    }

    // Opened and 数量 edited, the server's log emptied.
    void OpenChanged()
    {
        Open();
        EditAmount();
        // Comes last, so that requests of the open are not taken for those of the save under test.
        FServer.Reset();
    }

    // A client formula whose handler of each event shows a message naming
    // it; with ARefusingBeforeSave "onBeforeSave" also saves, which the
    // running save refuses, so that its handler answers false.
    static plat::JsonPtr EventFormula(bool ARefusingBeforeSave = false)
    {
        const plat::JsonPtr blocks = plat::TJsonNode::Array();
        const plat::JsonPtr events = plat::TJsonNode::Array();
        for (const char *event : {"onOpenForm", "onNewForm", "onActivateView", "onBeforeSave", "onSavedForm",
                                  "onCloseForm"}) {
            const QString name = QString::fromLatin1(event);
            // The list is opened here and closed in the block's text below, which leaves room to
            // append a further step.
            QString steps = QStringLiteral(R"([{"name":"messageDlg","varName":"q","msg":"'%1'",)"
                                           R"("btnList":[{"type":"ok","value":"'1'"}],"defBtn":"ok"})")
                                .arg(name);
            if (ARefusingBeforeSave && name == u"onBeforeSave")
                steps += QStringLiteral(R"(,{"name":"saveForm"})");
            blocks->Append(plat::TJsonNode::Parse(
                QStringLiteral(R"({"codeTemplateType":"conditionBlock","caption":"%1","executeList":%2]})").arg(name, steps)));
            // The event refers to its block by caption, and both are simply the event's name.
            events->Append(plat::TJsonNode::Parse(
                QStringLiteral(R"({"triggerEvent":"%1","codeBlockList":["%1"]})").arg(name)));
        }
        const plat::JsonPtr formula = plat::TJsonNode::Object();
        formula->SetInteger(QStringLiteral("version"), 1);
        formula->Set(QStringLiteral("codeBlockList"), blocks);
        formula->Set(QStringLiteral("eventList"), events);
        return formula;
    }
    void OpenWithEvents(const QString &APath = FormPath, bool ARefusingBeforeSave = false)
    {
        OpenEdited(
            [&](const plat::JsonPtr &AForm) {
                AForm->Get(QStringLiteral("classInfo"))->Set(QStringLiteral("clientFormula"), EventFormula(ARefusingBeforeSave));
            },
            APath);
        // Runs what the open has queued, so that TakeEvents finds the activation along with the
        // open.
        QCoreApplication::processEvents();
    }
    // The events whose messages were shown since the last call, in order.
    QStringList TakeEvents()
    {
        QStringList events;
        // The exchange empties the list, so the next call starts behind these messages.
        for (const QString &shown : std::exchange(FSpy.Shown, {}))
            for (const char *event : {"onOpenForm", "onNewForm", "onActivateView", "onBeforeSave", "onSavedForm",
                                      "onCloseForm"})
                if (shown.contains(QString::fromLatin1(event)))
                    events << QString::fromLatin1(event);
        return events;
    }

    // Collects the shown texts in Shown, in order, and takes the results to give from Answers.
    netviewstest::TModalSpy FSpy;
    // The texts of the error views shown.
    QStringList FErrors;
};

TEST_F(TUserFormViewServer, an_open_form_is_captioned_with_its_mode_template_and_code)
{
    Open();

    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
    EXPECT_EQ(FView->GetFormID(), "5001");
    EXPECT_EQ(FView->TemplateName(), "销售订单");
    EXPECT_FALSE(FView->GetIsChanged());
    EXPECT_EQ(Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).AsInteger(), 2);
}

// The page's tab shows the application picture of the form's template (the
// fixture's "imageIndex" 55), the one its catalogue entry shows.
TEST_F(TUserFormViewServer, the_pages_tab_shows_the_application_picture_of_its_template)
{
    Open();

    const std::vector<TProxyMessage> icons = Got(FBrowser, orviMsg::TabIcon, 1);
    ASSERT_FALSE(icons.empty()) << "the page sent no tab picture";
    // The last picture sent is the one the tab is left with.
    const int sent = int(icons.back().Message.WParam);
    EXPECT_EQ(sent, TResourceManager::AppPageImage(55));
    EXPECT_EQ(TResourceManager::PageIcon(sent).name(), TResourceManager::AppIcon(55).name());
    // Two icons without a name would also compare equal, so the name must not be empty.
    EXPECT_FALSE(TResourceManager::PageIcon(sent).name().isEmpty());
}

TEST_F(TUserFormViewServer, the_blank_form_address_opens_a_new_form_with_the_buffered_addresses_values)
{
    Open(QStringLiteral("/app/销售订单/new"));
    EXPECT_EQ(FView->GetCaption(), "新建:销售订单");

    FView = NewView();
    // Set before InitView, which fills in the initial values; for an unbuffered answer the query
    // of the address is not used.
    FView->SetIsUseLocalBuffer(true);
    FView->InitView(*Fetch(QStringLiteral("/app/销售订单/new?客户=ACME")), QString());

    // The initial value is a change the user may save.
    EXPECT_EQ(FView->GetCaption(), "*新建:销售订单");
    EXPECT_EQ(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")).AsString(), "ACME");
}

TEST_F(TUserFormViewServer, a_failing_open_names_the_open_and_a_form_load_error_stays_one)
{
    FServer.Get("/_test/bizforms?styleAnswer=500");
    // Details follow on further lines, so the first line is the message of the open itself,
    // whatever went wrong beneath it.
    EXPECT_EQ(OpenError(FormPath).section(u'\n', 0, 0), "打开表单出错，请重新打开!");
    FServer.Reset();

    EXPECT_EQ(OpenError(QStringLiteral("/app/销售订单/new"),
                        [](TUserFormView &AView) {
                            // The exception is thrown in the middle of setting up the new form.
                            // Its own text must come through and not be replaced by the general
                            // one above.
                            AView.OnInitNewForm = [](TUserFormView &, TOrviRangeForm &, const TOrviSheetInfoList &,
                                                     bool &) { throw EOrviFormLoadException(QStringLiteral("表单坏了")); };
                        }),
              "表单坏了");
}

TEST_F(TUserFormViewServer, a_save_posts_the_changes_once_applies_the_answer_and_tells_the_other_pages)
{
    Open();
    EditAmount();
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
    // After the edit, so that the log holds just what the save sends.
    FServer.Reset();

    EXPECT_TRUE(FView->Save());

    const QList<plat::JsonPtr> posts = Requests("POST");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[0]->GetString("path").toUtf8()), FormPath);
    const plat::JsonPtr parts = posts[0]->Get("parts");
    // The whole change goes out as a single part, the JSON of the form.
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ(parts->Elements().front()->GetString("name"), "formJson");
    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
    EXPECT_FALSE(FView->GetIsChanged());
    const std::vector<plat::JsonPtr> broadcasts = Broadcasts(1);
    // One save tells the other pages once; a second broadcast would make them ask about reloading
    // again.
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0]->GetString("type"), "updateForm");
    EXPECT_EQ(broadcasts[0]->GetString("formId"), "5001");
    EXPECT_EQ(broadcasts[0]->GetString("templateName"), "销售订单");
}

// The refresh brings the deleted rows back from the server; their ids must
// not go out as deletions with the next save.
TEST_F(TUserFormViewServer, rows_deleted_before_a_refresh_are_not_deleted_by_the_next_save)
{
    Open();
    // The cast to a reference throws when the set is of another type, which fails the test at this
    // point.
    auto &details = dynamic_cast<TOrviMultiBizObjectSet &>(Set(QStringLiteral("订单明细")));
    const int rows = details.GetObjectCount();
    ASSERT_GE(rows, 2);
    ASSERT_TRUE(details.DelObjectsEx({0, 1}, false));
    QStringList removed;
    // The set remembers the ids of deleted rows for the next save. They are read here because the
    // refresh below is expected to clear them.
    details.GetRemovedObject(removed);
    ASSERT_EQ(removed.size(), 2);

    FView->Refresh();
    QStringList shown;
    for (int i = 0; i < Set(QStringLiteral("订单明细")).GetObjectCount(); ++i)
        shown << Set(QStringLiteral("订单明细")).GetBizObject(i)->GetObjectID();
    // A precondition of the test: the deleted rows must be on show again, or a deletion sent later
    // would be right.
    for (const QString &id : removed)
        ASSERT_TRUE(shown.contains(id)) << id.toStdString();
    // Without a new change the save would have nothing to post and the delta could not be looked
    // at.
    EditAmount(9);
    FServer.Reset();
    EXPECT_TRUE(FView->Save());

    const QList<plat::JsonPtr> posts = Requests("POST");
    ASSERT_EQ(posts.size(), 1);
    const QString delta = posts[0]->Get("parts")->Elements().front()->GetString("text");
    // Matches a deletedRecList that begins with a string, so an empty list in the delta is
    // allowed.
    EXPECT_FALSE(delta.contains(QRegularExpression(QStringLiteral(R"("deletedRecList"\s*:\s*\[\s*")"))))
        << delta.toStdString();
    // Opened once more to see the server's side: the number of rows must be what it was before the
    // deletion.
    Open();
    EXPECT_EQ(Set(QStringLiteral("订单明细")).GetObjectCount(), rows);
}

TEST_F(TUserFormViewServer, a_failed_post_is_shown_and_keeps_the_data_and_the_mark)
{
    OpenChanged();
    // Has to follow OpenChanged, which resets the server as its last step.
    FServer.Get("/_test/bizforms?failSave=1");

    EXPECT_FALSE(FView->Save());

    // The request did go out, so the failure is the server's answer and not an earlier check.
    EXPECT_EQ(Requests("POST").size(), 1);
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].contains("表单保存失败")) << FErrors[0].toStdString();
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
    EXPECT_TRUE(FView->GetIsChanged());
    // The typed value and the change mark both stay, so the user can simply save again.
    EXPECT_EQ(Cell(QStringLiteral("订单明细"), 0, QStringLiteral("数量")).AsInteger(), 7);
}

TEST_F(TUserFormViewServer, a_report_template_has_nothing_to_save)
{
    OpenEdited([](const plat::JsonPtr &AForm) {
        AForm->Get(QStringLiteral("classInfo"))->SetString(QStringLiteral("type"), QStringLiteral("report"));
    });
    FServer.Reset();

    // Nothing to save counts as success, so that a caller which saves before closing can go on.
    EXPECT_TRUE(FView->Save());

    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TUserFormViewServer, a_save_asked_for_while_another_lets_messages_run_answers_false_and_sends_nothing)
{
    OpenChanged();
    // Starts as true, so the test also fails when the queued call did not run.
    bool nested = true;
    // Queued rather than called, so that it runs at the moment the outer save lets messages
    // through.
    QMetaObject::invokeMethod(FView.get(), [&] { nested = FView->Save(); }, Qt::QueuedConnection);

    EXPECT_TRUE(FView->Save());

    EXPECT_FALSE(nested);
    EXPECT_EQ(Requests("POST").size(), 1);
}

TEST_F(TUserFormViewServer, a_save_address_of_another_server_is_refused_before_anything_is_sent)
{
    const quilltest::TPlatformServer foreign;
    const QString address = foreign.Url(FormPath);
    // A save goes to the address the form itself names, so this points it at the second server.
    OpenEdited([&](const plat::JsonPtr &AForm) { AForm->SetString(QStringLiteral("url"), address); });
    EditAmount();
    FServer.Reset();
    foreign.Reset();

    EXPECT_FALSE(FView->Save());

    EXPECT_TRUE(foreign.Requests().isEmpty());
    EXPECT_TRUE(Requests("POST").isEmpty());
    // Refused with an error view and not by silently answering false, so the user learns why
    // nothing was saved.
    ASSERT_EQ(FErrors.size(), 1);
    EXPECT_TRUE(FErrors[0].contains(QStringLiteral("保存地址[") + address + QStringLiteral("]不属于当前平台服务器")))
        << FErrors[0].toStdString();
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
}

TEST_F(TUserFormViewServer, running_assign_value_tasks_ask_first_and_no_sends_nothing)
{
    struct TTask : TspInterfacedObject
    {
    };
    // The view only has to hold some unfinished task; what the task does plays no part, so an
    // empty object will do.
    const TspRef<IInterface> task = spNew<TTask>();
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        OpenChanged();
        FView->AddAssignValueTask(task);
        FSpy.Shown.clear();
        FSpy.Answers = {answer};

        EXPECT_EQ(FView->Save(), answer == mrYes);

        // The question comes although the answer decides differently below: No ends the save
        // before a post, Yes carries it out.
        EXPECT_EQ(FSpy.Shown, QStringList{"询问|当前还有赋值操作未完成，数据有可能不完整，是否确定保存？"});
        EXPECT_EQ(Requests("POST").size(), answer == mrYes ? 1 : 0);
        // The star is the mark of unsaved changes. It stays after No and goes once the save is
        // through.
        EXPECT_EQ(FView->GetCaption().startsWith(u'*'), answer == mrNo);
    }
}

TEST_F(TUserFormViewServer, closing_a_changed_form_asks_and_acts_on_the_answer)
{
    const struct
    {
        int Answer;
        bool CanClose;
        // Cancel keeps the page open, No lets it close and drops the change, and Yes saves with
        // one post before closing.
        int Posts;
    } cases[] = {{mrCancel, false, 0}, {mrNo, true, 0}, {mrYes, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        OpenChanged();
        FSpy.Shown.clear();
        FSpy.Answers = {c.Answer};

        EXPECT_EQ(FView->CanClose(), c.CanClose);

        EXPECT_EQ(FSpy.Shown, QStringList{"询问|是否保存对'*编辑:销售订单[SO0001]'的更改?"});
        EXPECT_EQ(Requests("POST").size(), c.Posts);
    }
}

TEST_F(TUserFormViewServer, an_unchanged_or_locked_form_closes_without_a_question)
{
    Open();
    EXPECT_TRUE(FView->CanClose());
    OpenEdited([](const plat::JsonPtr &AForm) {
        const plat::JsonPtr row =
            AForm->Get(QStringLiteral("dataTableList"))->Elements().front()->Get(QStringLiteral("valueList"))->Elements().front();
        // The last value of the master's row is its lock. It is replaced with true, so that the
        // form opens locked.
        row->RemoveAt(int(row->Elements().size()) - 1);
        row->Append(plat::TJsonNode::Boolean(true));
    });
    // Changed all the same, to show that the lock and not the lack of a change keeps the question
    // away.
    EditAmount();

    EXPECT_TRUE(FView->CanClose());

    EXPECT_TRUE(FSpy.Shown.isEmpty());
}

TEST_F(TUserFormViewServer, closing_after_the_template_changed_elsewhere_names_the_template)
{
    OpenChanged();
    FView->Hear<TOrviUpdateTemplateBroadcastMsg>(QStringLiteral("销售订单"), QStringLiteral("1001"));
    FSpy.Answers = {mrNo};

    EXPECT_TRUE(FView->CanClose());

    // The wording differs from the plain question on closing: it warns that the change was made on
    // a template that is no longer current.
    EXPECT_EQ(FSpy.Shown, QStringList{"询问|模板销售订单已被修改，是否还保存对'*编辑:销售订单[SO0001]'的更改?"});
    EXPECT_TRUE(Requests("POST").isEmpty());
}

TEST_F(TUserFormViewServer, activating_after_the_template_changed_asks_to_reload)
{
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        Open();
        FView->Hear<TOrviUpdateTemplateBroadcastMsg>(QStringLiteral("销售订单"), QStringLiteral("1001"));
        // After the broadcast and before the activation, so FormGets counts nothing but the
        // reload.
        FServer.Reset();
        FSpy.Shown.clear();
        FSpy.Answers = {answer};

        FView->ActivateView();

        EXPECT_EQ(FSpy.Shown, QStringList{"询问|表单[销售订单]的模板已做修改，是否重新加载!"});
        EXPECT_EQ(FormGets(), answer == mrYes ? 1 : 0);
        EXPECT_EQ(FView->IsTemplateChanged(), false) << "No clears the flags, Yes reloads";
    }
}

TEST_F(TUserFormViewServer, activating_after_the_form_changed_elsewhere_asks_to_load_it_again)
{
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        Open();
        // The broadcast names the template and the id of the open form, which is how the view
        // knows that it is meant.
        FView->Hear<TOrviUpdateFormBroadcastMsg>(QStringLiteral("销售订单"), QStringLiteral("5001"));
        FServer.Reset();
        FSpy.Shown.clear();
        FSpy.Answers = {answer};

        FView->ActivateView();

        EXPECT_EQ(FSpy.Shown, QStringList{"询问|表单[销售订单]已在其他页面修改，是否重新加载!"});
        EXPECT_EQ(FormGets(), answer == mrYes ? 1 : 0);
        // Either answer clears the mark, so the user is not asked again at the next activation.
        EXPECT_FALSE(FView->IsFormChagned());
    }
}

TEST_F(TUserFormViewServer, a_refresh_over_popups_closes_them_and_loads_once_they_are_gone)
{
    Open();
    FServer.Reset();
    int queries = 0;
    // The first query reports a popup and later ones do not, as if it had closed in between.
    // Refresh must therefore put the load off and try again.
    FApp->OnDlgQuery = [&](auto *, bool &AHasDlg) { AHasDlg = queries++ == 0; };

    FView->Refresh();

    // Still nothing right after the call: the load is left to the event loop that WaitFor runs.
    EXPECT_EQ(FormGets(), 0);
    EXPECT_TRUE(quilltest::WaitFor([&] { return FormGets() == 1; }));
    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
}

TEST_F(TUserFormViewServer, the_names_of_an_open_form)
{
    Open();
    // One lookup serves system names, view properties and the form's fields by caption, such as 状态
    // in the last row.
    const struct
    {
        const char *Name;
        TGxFormulaValue Value;
    } cases[] = {
        {"sysFormID", TextValue(QStringLiteral("5001"))},
        {"sysLocked", BooleanValue(false)},
        {"prop_isFormListView", BooleanValue(false)},
        {"orviFormStyle", TextValue(QStringLiteral("page"))},
        {"prop_hasHorzTable", BooleanValue(true)},
        {"prop_canSave", BooleanValue(true)},
        {"templateName", TextValue(QStringLiteral("销售订单"))},
        {"状态", BooleanValue(false)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxFormulaValue value;

        ASSERT_TRUE(FView->FindData(QString::fromUtf8(c.Name), value));

        ExpectSameValue(value, c.Value);
    }
    TGxFormulaValue value;
    EXPECT_FALSE(FView->FindData(QStringLiteral("prop_noSuchName"), value));
    EditAmount();
    // The same name raises when no form is open. Here it gives the JSON of the changes, in which
    // the edited detail table appears.
    ASSERT_TRUE(FView->FindData(QStringLiteral("x-orvi-form-delta"), value));
    EXPECT_TRUE(value.VString.contains(QStringLiteral("订单明细"))) << value.VString.toStdString();
}

TEST_F(TUserFormViewServer, the_form_raises_its_events_at_open_save_and_close)
{
    OpenWithEvents();
    EXPECT_EQ(TakeEvents(), (QStringList{"onOpenForm", "onActivateView"}));
    EditAmount();
    FServer.Reset();

    EXPECT_TRUE(FView->Save());

    EXPECT_EQ(TakeEvents(), (QStringList{"onBeforeSave", "onSavedForm"}));
    EXPECT_EQ(Requests("POST").size(), 1);

    // The notice of closing raises the event by itself; it does not need CanClose to be called
    // first.
    FView->DoMsgCloseNotice();

    EXPECT_EQ(TakeEvents(), QStringList{"onCloseForm"});
}

TEST_F(TUserFormViewServer, a_new_form_raises_its_new_form_event)
{
    OpenWithEvents(QStringLiteral("/app/销售订单/new"));

    // onNewForm takes the place of onOpenForm, while the activation follows in both cases.
    EXPECT_EQ(TakeEvents(), (QStringList{"onNewForm", "onActivateView"}));
}

TEST_F(TUserFormViewServer, an_incoming_call_sent_to_the_forms_window_runs_its_event_with_the_calls_values)
{
    // One message per argument of the incoming-call event.
    QString steps;
    for (const char *caption : {"会话号", "来电号码", "来电别名"})
        steps += QStringLiteral(R"(%1{"name":"messageDlg","varName":"q","msg":"事件参数.%2",)"
                                R"("btnList":[{"type":"ok","value":"'1'"}],"defBtn":"ok"})")
                     .arg(steps.isEmpty() ? QString() : QStringLiteral(","), QString::fromUtf8(caption));
    const plat::JsonPtr formula = plat::TJsonNode::Parse(
        QStringLiteral(R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"来电",)"
                       R"("executeList":[%1]}],"eventList":[{"triggerEvent":"onVoipIncomingCall",)"
                       R"("codeBlockList":["来电"]}]})")
            .arg(steps));
    OpenEdited([&](const plat::JsonPtr &AForm) {
        AForm->Get(QStringLiteral("classInfo"))->Set(QStringLiteral("clientFormula"), formula);
    });
    FSpy.Shown.clear();
    const QString notice = QStringLiteral(R"({"callId":"c9","caller":"13800000000","nickName":"老王"})");
    plat::COPYDATASTRUCT data;
    data.dwData = plat::WM_USER + 210;
    // The size is given in bytes. A QString holds UTF-16 units of two bytes, so it is twice the
    // length, without a terminating zero.
    data.cbData = std::uint32_t(notice.size() * 2);
    // Points into notice without a copy, which must therefore live until SendMessage has returned.
    data.lpData = notice.utf16();

    plat::SendMessage(FView->Handle(), plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data));
    // Read as soon as the send returns. The event has to run later from the event loop, for a
    // message box inside the handler would hold up the sender.
    const QStringList shownInSend = FSpy.Shown;

    EXPECT_TRUE(shownInSend.isEmpty());
    ASSERT_TRUE(quilltest::WaitFor([this] { return FSpy.Shown.size() == 3; })) << FSpy.Shown.join(u'\n').toStdString();
    // The messages follow the order of the steps: call id, number, then nickname.
    EXPECT_TRUE(FSpy.Shown[0].endsWith(u"|c9"_qs)) << FSpy.Shown[0].toStdString();
    EXPECT_TRUE(FSpy.Shown[1].endsWith(u"|13800000000"_qs)) << FSpy.Shown[1].toStdString();
    EXPECT_TRUE(FSpy.Shown[2].endsWith(u"|老王"_qs)) << FSpy.Shown[2].toStdString();
}

TEST_F(TUserFormViewServer, a_before_save_handler_answering_false_stops_the_save)
{
    // The handler asks for a save while the outer one is still running. That inner save is
    // refused, which makes the handler answer false.
    OpenWithEvents(FormPath, true);
    EditAmount();
    FServer.Reset();
    // Throws away the events of the open, so that the next call returns those of the save.
    TakeEvents();

    EXPECT_FALSE(FView->Save());

    EXPECT_EQ(TakeEvents(), QStringList{"onBeforeSave"});
    EXPECT_TRUE(Requests("POST").isEmpty());
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
}

TEST_F(TUserFormViewServer, a_failing_check_shows_its_hint_and_sends_nothing)
{
    OpenEdited([](const plat::JsonPtr &AForm) {
        const plat::JsonPtr master =
            AForm->Get(QStringLiteral("classInfo"))->Get(QStringLiteral("tableMapList"))->Elements().front();
        // Makes 联系人 a required field. It is looked up by caption, since its place in the list is
        // not fixed here.
        for (const plat::JsonPtr &field : master->Get(QStringLiteral("fieldMapList"))->Elements())
            if (field->GetString(QStringLiteral("caption")) == u"联系人")
                field->SetBoolean(QStringLiteral("mustFill"), true);
    });
    // Emptied after the open, so the form holds a required field without a value when it is saved.
    Cell(QStringLiteral("销售订单"), 0, QStringLiteral("联系人")).SetAsString(QString());
    EditAmount();
    FServer.Reset();
    FSpy.Shown.clear();

    EXPECT_FALSE(FView->Save());

    ASSERT_EQ(FSpy.Shown.size(), 1);
    // Just the start is compared, as the hint goes on with details of the failed rule.
    EXPECT_TRUE(FSpy.Shown[0].startsWith("提示|[联系人]数据项填报出现问题")) << FSpy.Shown[0].toStdString();
    EXPECT_TRUE(Requests("POST").isEmpty());
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
}

TEST_F(TUserFormViewServer, the_master_set_answers_the_forms_system_properties_in_any_case)
{
    Open();
    // The change is what sysNeedSave must report below.
    EditAmount();
    TOrviBizObjectSet &master = *FView->GetMainBizObjectSet();
    const struct
    {
        const char *Name;
        TGxFormulaValue Value;
    } cases[] = {
        {"sysFormID", TextValue(QStringLiteral("5001"))},
        {"SYSLOCKED", BooleanValue(false)},
        {"sysNeedSave", BooleanValue(true)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxFormulaValue value;

        // SYSLOCKED finds the same property as sysLocked, so the hook must compare names without
        // regard to case.
        ASSERT_TRUE(master.HookGetPropValue(master.GetBizObject(0), QString::fromUtf8(c.Name), value));

        ExpectSameValue(value, c.Value);
    }
    TGxFormulaValue value;
    // An unknown name is answered with false, which leaves the caller free to look elsewhere.
    EXPECT_FALSE(master.HookGetPropValue(master.GetBizObject(0), QStringLiteral("sysOther"), value));
}

TEST_F(TUserFormViewServer, a_new_form_in_an_open_view_is_empty_and_raises_its_new_form_event)
{
    OpenWithEvents();
    TakeEvents();

    FView->NewForm();
    // The new form's activation is queued, so the queue is run before the events are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(TakeEvents(), (QStringList{"onNewForm", "onActivateView"}));
    // The values of the order shown before must not stay behind in the new form.
    EXPECT_TRUE(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")).AsString().isEmpty());
}

TEST_F(TUserFormViewServer, a_state_answer_brings_the_masters_lock_and_tells_whether_it_changed)
{
    Open();
    // The answer is built from the form's own data so that its fields match. Only the master table
    // is taken, and only its lock, the last value of the row, is changed.
    const plat::JsonPtr master = plat::TJsonNode::Parse(Fetch(FormPath)->GetContent())
                                     ->Get(QStringLiteral("dataTableList"))
                                     ->Elements()
                                     .front();
    const plat::JsonPtr row = master->Get(QStringLiteral("valueList"))->Elements().front();
    row->RemoveAt(int(row->Elements().size()) - 1);
    row->Append(plat::TJsonNode::Boolean(true));
    const plat::JsonPtr answer = plat::TJsonNode::Object();
    answer->Set(QStringLiteral("dataTableList"), plat::TJsonNode::Array());
    answer->Get(QStringLiteral("dataTableList"))->Append(master);
    TOrviUserFormController &form = FView->FormController();
    bool changed = false;

    form.UpdateStateProps(answer->AsJson(), changed);

    EXPECT_TRUE(changed);
    EXPECT_TRUE(form.IsLocked());
    EXPECT_FALSE(form.CanEdit());
    // The flag is still true from the first call. The lock is already set, so the call must write
    // false into it and not leave it as it was.
    form.UpdateStateProps(answer->AsJson(), changed);
    EXPECT_FALSE(changed);
}

TEST_F(TUserFormViewServer, the_save_shortcut_of_the_client_formula_saves_the_form)
{
    OpenEdited([](const plat::JsonPtr &AForm) {
        AForm->Get(QStringLiteral("classInfo"))
            ->Set(QStringLiteral("clientFormula"),
                  plat::TJsonNode::Parse(QStringLiteral(
                      R"({"version":1,"codeBlockList":[{"codeTemplateType":"singleProcedureBlock","caption":"保存",)"
                      R"("procedure":{"name":"saveForm","caption":"保存"}}],"eventList":[{"triggerEvent":"onFormShortCut",)"
                      R"("triggerObjList":{"name":"k_save","shortCut":"Ctrl+S"},"codeBlockList":["保存"]}]})")));
    });
    // Shown so that a widget can have the keyboard focus for the key press below.
    FView->show();
    EditAmount();
    FServer.Reset();

    // The key goes where a real one would, to the widget with the focus. When none has it, the
    // view itself is used.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : FView.get(), Qt::Key_S,
                    Qt::ControlModifier);

    EXPECT_EQ(Requests("POST").size(), 1);
    EXPECT_EQ(FView->GetCaption(), "编辑:销售订单[SO0001]");
}

// The output of an opened form: files, print and export, through the
// controller's hooks the client fills in elsewhere.
class TUserFormViewOpenOutput : public TUserFormViewServer
{
protected:
    void SetUp() override
    {
        TUserFormViewServer::SetUp();
        // The hooks are one object for the whole process. A copy is kept, since tests overwrite
        // single members and the rest must survive.
        FInstalledHooks = OrviUserFormControllerHooks();
    }
    void TearDown() override
    {
        // Also drops the lambdas, which refer to local variables of a test that has ended.
        OrviUserFormControllerHooks() = FInstalledHooks;
        plat::CurrentPrinter::SelectNone();
        TUserFormViewServer::TearDown();
    }
    TOrviBizCell &Client() const { return Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")); }

    const QString Folder = quilltest::MakeTempDir(QStringLiteral("user-form-view-output"));
    // The client's own, given back to the tests after this one.
    TOrviUserFormControllerHooks FInstalledHooks;
};

TEST_F(TUserFormViewOpenOutput, a_form_saved_to_a_file_loads_back_into_the_open_form)
{
    Open();
    const plat::JsonPtr tables = plat::TJsonNode::Parse(Fetch(FormPath)->GetContent())->Get("dataTableList");
    // The file's master values become the master table of the form's own data.
    OrviUserFormControllerHooks().NameValueTableBuilder = [&](TOrviUserTemplate &, const plat::JsonPtr &AValues) {
        // Value 1 of the master's row belongs to 客户, so the value read from the file lands in the
        // table that the view then shows.
        tables->Elements().front()->Get("valueList")->Elements().front()->SetAt(
            1, plat::TJsonNode::String(AValues->GetString(QStringLiteral("客户"))));
        return tables;
    };
    const QString file = Folder + QStringLiteral("销售订单.OrviForm");
    const QString saved = Client().AsString();

    FView->SaveToFile(file, nullptr);
    // Set to something else after saving, so that the old value can only come back from the file.
    Client().SetAsString(QStringLiteral("中兴"));
    // Takes the change mark off, so the load starts from a form with nothing left to save.
    FView->SetSavedFlag();
    FView->LoadFromFile(file, nullptr);

    const QByteArray bytes = quilltest::ReadFileBytes(file);
    // The file is UTF-8 with a byte order mark. Its three bytes are skipped before parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(plat::TJsonNode::ParseUtf8(bytes.mid(3))->GetString(QStringLiteral("客户")), saved);
    EXPECT_EQ(Client().AsString(), saved);
    // Just the end is compared, so a star for unsaved changes in front is allowed.
    EXPECT_TRUE(FView->GetCaption().endsWith(QStringLiteral("编辑:销售订单[SO0001]")))
        << FView->GetCaption().toStdString();
    // Valid JSON, but an array where an object is wanted. It must be refused before the open form
    // is touched, as the last check shows.
    quilltest::WriteFileBytes(file, "[]");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FView->LoadFromFile(file, nullptr); }),
              QStringLiteral("文件%1不是正确的表单格式，请检查!").arg(file));
    EXPECT_EQ(Client().AsString(), saved);
}

TEST_F(TUserFormViewOpenOutput, the_open_form_prints_to_the_chosen_printer_under_the_given_name)
{
    Open();
    const QString file = Folder + QStringLiteral("form.pdf");
    // Choosing a PDF file as the printer lets the result be read back page by page. TearDown takes
    // the choice away again.
    plat::CurrentPrinter::SelectPdf(file);

    FView->Print(nullptr, QStringLiteral("订单"), {}, false);

    EXPECT_EQ(plat::CurrentPrinter::Printer()->docName(), "订单");
    EXPECT_GE(quilltest::PdfPageCount(file), 1);
    // The order's code on the first page shows that the form's data was printed and not just its
    // empty layout.
    EXPECT_TRUE(quilltest::PdfPageText(file, 1).contains(QStringLiteral("SO0001")));
}

TEST_F(TUserFormViewOpenOutput, exports_open_the_chooser_on_the_views_sets_as_csv_or_excel)
{
    Open();
    QList<bool> asCSV;
    OrviUserFormControllerHooks().ExportChooser = [&](const TspRef<IOrviSessionInfo> &, TOrviUserTemplate &ATemplate,
                                                      TOrviUserFormBizTableManager &ATables, bool IsCSV,
                                                      IOrviExportExcelContentParams *) {
        EXPECT_EQ(ATemplate.GetName(), "销售订单");
        // Compares addresses: the chooser must get the view's own tables and not a copy, so that
        // it exports what is on show.
        EXPECT_EQ(&ATables, &FView->BizTableManager());
        asCSV << IsCSV;
    };

    FView->SaveToExcel(true, {});
    FView->SaveToExcel(false, {});

    // The first argument of SaveToExcel decides: true asks for CSV and false for Excel.
    EXPECT_EQ(asCSV, (QList<bool>{true, false}));
}

TEST_F(TUserFormViewOpenOutput, the_form_goes_among_its_attachments_only_where_the_template_takes_them)
{
    Open();
    // The order has no attachment table as it comes, so the call does nothing and raises nothing.
    FView->AddAttachment(QStringLiteral("addForm"), QStringLiteral("订单"));
    EXPECT_FALSE(FView->GetIsChanged());
    TGxFormulaValue canAdd;
    ASSERT_TRUE(FView->FindData(QStringLiteral("prop_canAddAccessory"), canAdd));
    EXPECT_FALSE(canAdd.VBoolean);

    // Adds a table captioned 附件 to the template, which is what turns the property below to true.
    OpenEdited([](const plat::JsonPtr &AForm) {
        AForm->Get(QStringLiteral("classInfo"))
            ->Get(QStringLiteral("tableMapList"))
            ->Append(plat::TJsonNode::Parse(QStringLiteral(
                R"({"name":"tableDefine9","tableCaption":"附件","fillDirection":1,"version":1,)"
                R"("fieldMapList":[{"caption":"附件名","name":"m_name","type":0},{"caption":"大小","name":"m_size","type":6},)"
                R"({"caption":"类型","name":"m_type","type":0},{"caption":"上传人","name":"m_owner","type":0},)"
                R"({"caption":"附件ID","name":"m_file_id","type":0}]})")));
    });
    ASSERT_TRUE(FView->FindData(QStringLiteral("prop_canAddAccessory"), canAdd));
    EXPECT_TRUE(canAdd.VBoolean);
    // The name becomes a file name, so one with a slash in it is refused with an exception.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FView->AddAttachment(QStringLiteral("addForm"), "a/订单"); }),
              "附件文件名a/订单不能包含路径，请检查!");

    FView->AddAttachment(QStringLiteral("addForm"), QStringLiteral("订单"));

    EXPECT_TRUE(FView->GetIsChanged());
    EXPECT_EQ(FView->GetCaption(), "*编辑:销售订单[SO0001]");
    // A table appears in the delta when something in it changed, so finding 附件 there shows that
    // the new row will go out with the save.
    const plat::JsonPtr delta = plat::TJsonNode::Parse(FView->FormController().GetDeltaFormJsonStr());
    QStringList tables;
    for (const plat::JsonPtr &table : delta->Get(QStringLiteral("dataTableList"))->Elements())
        tables << table->GetString(QStringLiteral("tableCaption"));
    EXPECT_TRUE(tables.contains(QStringLiteral("附件"))) << tables.join(u',').toStdString();
}

// The order's style workbook computes each detail's 金额 as 数量 × 单价 in
// the band's first row, copied to every row the band fills, and 金额合计 as
// their sum; the four show one number format, and the save sends what they
// computed.
TEST_F(TUserFormViewServer, the_orders_amounts_follow_quantities_and_prices_as_the_sheet_computes_them)
{
    const QString details = QStringLiteral("订单明细");
    // Reads the text as displayed, with thousands separators and two decimals, not the stored
    // number.
    const auto shown = [&](int ARecord) { return Cell(details, ARecord, QStringLiteral("金额")).AsDisplayText(); };
    const auto total = [&] { return Cell(QStringLiteral("销售订单"), 0, QStringLiteral("金额合计")).AsDisplayText(); };
    Open();
    ASSERT_EQ(shown(0), "1,000.00");

    Cell(details, 1, QStringLiteral("数量")).SetAsInteger(5);

    // A quantity of 5 at a price of 50 gives 250.00, and the total becomes 1,000.00 + 250.00 +
    // 0.50 = 1,250.50.
    EXPECT_EQ(shown(1), "250.00");
    EXPECT_EQ(shown(2), "0.50");
    EXPECT_EQ(total(), "1,250.50");

    // Record 3 added nothing to the total so far. With 3 at 800 it gives 2,400.00, which lifts the
    // total from 1,250.50 to 3,650.50.
    Cell(details, 3, QStringLiteral("商品")).SetAsString(QStringLiteral("显示器"));
    Cell(details, 3, QStringLiteral("数量")).SetAsInteger(3);
    Cell(details, 3, QStringLiteral("单价")).SetAsString(QStringLiteral("800"));

    EXPECT_EQ(shown(3), "2,400.00");
    EXPECT_EQ(total(), "3,650.50");
    FServer.Reset();

    ASSERT_TRUE(FView->Save());

    // value(0) gives a null pointer when nothing was posted, which the next line turns into a
    // clean failure.
    const plat::JsonPtr post = Requests("POST").value(0);
    ASSERT_TRUE(post);
    const plat::JsonPtr delta = plat::TJsonNode::Parse(post->Get("parts")->Elements().front()->GetString("text"));
    // "<table>.<field>=<value>" of each record sent.
    QStringList sent;
    // A record lists its values in the order of the table's fieldList, so the same index joins a
    // name with its value. New and changed records are read alike.
    for (const plat::JsonPtr &table : delta->Get(QStringLiteral("dataTableList"))->Elements()) {
        const std::vector<plat::JsonPtr> fields = table->Get(QStringLiteral("fieldList"))->Elements();
        for (const char *list : {"insertRecList", "updatedRecList"})
            for (const plat::JsonPtr &row : table->Get(QString::fromLatin1(list))->Elements())
                for (std::size_t i = 0; i < fields.size(); ++i)
                    sent << table->GetString(QStringLiteral("tableCaption")) + u'.' + fields[i]->AsString() + u'='
                                + row->At(int(i))->AsJson();
    }
    // The save carries plain numbers, not display texts: 2400 for 2,400.00. f4 holds the amount of
    // a detail and f5 the total.
    for (const char *value : {"订单明细.f4=250", "订单明细.f4=2400", "销售订单.f5=3650.5"})
        EXPECT_TRUE(sent.contains(QString::fromUtf8(value))) << value << " not in\n" << sent.join(u'\n').toStdString();
}

} // namespace UserFormViewTest
