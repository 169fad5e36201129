#include "OrviLoginFormView.h"

#include "../../tests/LoginFixture.h"
#include "BizViewTestBed.h"
#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviBizHttpRequest.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviDrawPanel.h"
#include "OrviDycPwdLoginView.h"
#include "OrviEdit.h"
#include "OrviFormActionExecutor.h"
#include "OrviLoginClient.h"
#include "OrviMessages.h"
#include "OrviPath.h"
#include "OrviResponseCheck.h"
#include "OrviShapeControl.h"
#include "OrviShapeManager.h"
#include "OrviUserInfoReader.h"
#include "ShapeFormTestParts.h"

#include <GxFormulaValue.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviLoginFormView_test {

using namespace netviewstest;

// The login form views of a page process against the local platform server,
// whose login requests a main window of the test hands to the real login
// model (LoginTest), as the main process does.
class TLoginFormViewTest : public logintest::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        RegisterShapeFormLibraries();
        TOrviBaseShapeFormView::SetLayoutMaker([](TOrviBaseShapeFormView &) {
            return std::make_unique<TRecordingLayout>();
        });
        TOrviBaseShapeFormView::SetEventAnalyserMaker([this](TOrviBaseShapeFormView &) {
            return std::make_unique<TRecordingAnalyser>(FLog);
        });
        WriteConsoleSite();
        GetAppInfoWriter()->SetHomeURL(Url("/app/"));
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPageMain.Handle(), FBrowser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(Url("/app/login"), nullptr);
        FSavedUpdate = OrviResponseHooks();
        OrviResponseHooks().UpdateRequest = [this](const QString &AUrl, const QString &AVersion, const QString &ACmd) {
            FUpdates << AUrl << AVersion << ACmd;
        };
    }
    void TearDown() override
    {
        OrviResponseHooks() = FSavedUpdate;
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        TOrviBaseShapeFormView::SetLayoutMaker({});
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        LoginTest::TearDown();
    }

    static void WriteConsoleSite()
    {
        QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Platform]\nConsoleSite=" + Url(QString()).toUtf8() + "\n");
    }
    // The login form the server answers after the hook's settings.
    static void Fetch(TOrviPageService &AService, const QString &AHook, TOrviStringResponse &AResponse)
    {
        Server().Get("/_test/applogin?" + AHook);
        TOrviGetFormExecutor::Execute(AService, Url("/app/login"), QString(), AResponse);
    }
    std::unique_ptr<TOrviLoginFormView> OpenPage(const QString &AHook)
    {
        auto view = std::make_unique<TOrviLoginFormView>();
        view->InitPageService(FService);
        TOrviStringResponse response;
        Fetch(*FService, AHook, response);
        view->InitView(response, QString());
        return view;
    }
    std::unique_ptr<TOrviLoginFormView> OpenDialog(const QString &AHook)
    {
        auto view = std::make_unique<TOrviLoginFormView>();
        view->InitPageService(FService);
        view->InitDlgStyle(Url("/app/login"));
        TOrviStringResponse response;
        Fetch(*FService, AHook, response);
        view->InitView(response, QString());
        return view;
    }
    static void SaveLogins(const QStringList &AAccounts, const QString &APassword)
    {
        const plat::JsonPtr logins = plat::TJsonNode::Array();
        for (const QString &account : AAccounts) {
            const plat::JsonPtr login = plat::TJsonNode::Object();
            login->SetString("account", account);
            login->SetString("password", account == u"u1" ? APassword : QString());
            logins->Append(login);
        }
        CreateUserInfoWriter(Url("/app/"))->SetJson(logins);
    }
    static void LogIn(TOrviLoginFormView &AView, const QString &AAccount, const QString &APassword)
    {
        AView.cbbDlgNameBox->setEditText(AAccount);
        AView.edtDlgPWD->setText(APassword);
        AView.btnDlgLogin->click();
    }
    // The login data of the last login POST.
    static plat::JsonPtr PostedLogin()
    {
        const QList<plat::JsonPtr> requests = Server().Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if ((*it)->GetString("method") != u"POST" || !(*it)->GetString("path").startsWith(u"/app/login"))
                continue;
            const QRegularExpressionMatch json =
                QRegularExpression(QStringLiteral("\\{\"[^{}]*\\}")).match((*it)->GetString("body"));
            return json.hasMatch() ? plat::TJsonNode::Parse(json.captured()) : plat::JsonPtr();
        }
        return plat::JsonPtr();
    }
    static int CountLoginPosts()
    {
        return int(Server().Paths().filter(QRegularExpression("^POST /app/login")).size());
    }
    // The lines of each message of that number the page sent the browser.
    std::vector<QStringList> BrowserGot(plat::UINT AMsg) const
    {
        std::vector<QStringList> lines;
        for (const TProxyMessage &message : FBrowser.Received())
            if (message.Kind == AMsg)
                lines.push_back(DecodeCopyDataLines(message.Text()));
        return lines;
    }
    static bool Wait(const std::function<bool()> &ACondition)
    {
        return quilltest::WaitFor(ACondition, std::chrono::seconds(20));
    }
    static TOrviEdit *Edit(TOrviLoginFormView &AView, const char *AName)
    {
        return dynamic_cast<TOrviEdit *>(AView.ShapeRoot().FindByName(QString::fromLatin1(AName)).get());
    }

    QStringList FLog;
    TModalSpy FSpy;
    TProxyWindow FBrowser;
    TProxyWindow FPageMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
    QStringList FUpdates;

private:
    TOrviResponseHooks FSavedUpdate;
};

TEST_F(TLoginFormViewTest, a_dialog_shows_the_saved_accounts_with_the_session_account_filled_in)
{
    SaveLogins({"a2", "u1", "a3"}, "p1");
    GetOrviCookieStore()->SetCookie("127.0.0.1", "/app/", "orviAccount", "u1");

    const auto view = OpenDialog(QString());

    int width = 0, height = 0;
    bool isClient = false;
    view->GetDlgSize(width, height, isClient);
    EXPECT_EQ(QSize(width, height), QSize(377, 194));
    EXPECT_TRUE(isClient);
    EXPECT_TRUE(view->pnlDlgBg->isVisibleTo(view.get()));
    EXPECT_FALSE(view->DrawPanel().isVisibleTo(view.get()));
    QStringList items;
    for (int i = 0; i < view->cbbDlgNameBox->count(); ++i)
        items << view->cbbDlgNameBox->itemText(i);
    EXPECT_EQ(items, (QStringList{"a3", "u1", "a2"}));
    EXPECT_EQ(view->cbbDlgNameBox->currentText(), u"u1");
    EXPECT_EQ(view->edtDlgPWD->text(), u"p1");
    EXPECT_TRUE(view->chkDlgRemeber->isChecked());
}

TEST_F(TLoginFormViewTest, an_empty_name_is_refused_before_anything_is_posted)
{
    const auto view = OpenDialog(QString());
    view->show();

    LogIn(*view, "  ", "p1");

    EXPECT_EQ(FSpy.Shown, QStringList{u"提示|用户名不能为空"_qs});
    EXPECT_EQ(CountLoginPosts(), 0);
    EXPECT_TRUE(view->pnlDlgBg->isEnabled());
    QWidget *focused = view->focusWidget();
    EXPECT_TRUE(focused == view->cbbDlgNameBox || view->cbbDlgNameBox->isAncestorOf(focused));
}

TEST_F(TLoginFormViewTest, an_empty_name_in_a_designed_form_focuses_its_box_and_posts_nothing)
{
    const auto view = OpenPage("style=designed");
    ASSERT_TRUE(Wait([&] { return view->DrawPanel().isVisibleTo(view.get()); }));
    const int shown = int(FSpy.Shown.size());
    // Saved logins would fill the box.
    Edit(*view, "userNameBox")->SetText(QString());

    view->AccountLogin();

    EXPECT_EQ(FSpy.Shown.mid(shown), QStringList{u"提示|用户名不能为空"_qs});
    EXPECT_EQ(CountLoginPosts(), 0);
    const GxNewShapeIntfs::TJitToolRef tool = view->DrawPanel().ShapeControl()->ActiveTool();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->GetShape()->GetName(), u"userNameBox");
}

TEST_F(TLoginFormViewTest, the_account_login_posts_the_digest_of_the_forms_hash_kind)
{
    struct TCase
    {
        const char *HashType;
        QString Digest;
    };
    const TCase cases[] = {
        {"hash2", TOrviCipher::SHA1("p1").toLower()},
        {"hash1", TOrviCipher::MD5_32AsHex("p1")},
        {"", TOrviCipher::MD5_32AsHex("p1")},
        {"hash3", QStringLiteral("cDE=")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.HashType);
        Server().Reset();
        const auto view = OpenDialog(QStringLiteral("style=none&hashType=") + c.HashType);

        LogIn(*view, "u1", "p1");

        EXPECT_FALSE(view->pnlDlgBg->isEnabled());
        ASSERT_TRUE(Wait([&] { return view->GetModalResult() == mrOk; }));
        const plat::JsonPtr posted = PostedLogin();
        ASSERT_TRUE(posted);
        QStringList keys;
        for (const auto &member : posted->Members())
            keys << member.Key;
        EXPECT_EQ(keys, (QStringList{"account", "password", "dynPassword", "deviceId"}));
        const QString key = TOrviPlatformSettings::Current().UserCipherKey();
        EXPECT_EQ(posted->GetString("account"), TOrviCipher::OrviDESEncrpt("u1", key));
        EXPECT_EQ(posted->GetString("password"), TOrviCipher::OrviDESEncrpt(c.Digest, key));
        EXPECT_EQ(posted->GetString("dynPassword"), u"");
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(posted->GetString("deviceId")).hasMatch());
    }
}

TEST_F(TLoginFormViewTest, a_login_in_a_page_opens_the_forms_redirect_once)
{
    const auto view = OpenPage("style=none&redirect=/app/entry");

    LogIn(*view, "u1", "p1");

    ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::ActivatePage).empty(); }));
    const QStringList opened = BrowserGot(orviMsg::ActivatePage).front();
    EXPECT_EQ(opened.value(0), Url("/app/entry"));
    EXPECT_EQ(opened.value(1), u"_self");

    const plat::JsonPtr again = plat::TJsonNode::Parse(R"({"code":200,"redirect":"/app/other","target":"_blank"})");
    view->LoginResult(again);

    EXPECT_EQ(BrowserGot(orviMsg::ActivatePage).size(), 1u);
    EXPECT_TRUE(BrowserGot(orviMsg::NewPage).empty());
}

TEST_F(TLoginFormViewTest, a_form_without_a_redirect_opens_the_answers_in_its_target)
{
    struct TCase
    {
        const char *Answer;
        plat::UINT Message;
        const char *Target;
        bool Closes;
    };
    const TCase cases[] = {
        {R"({"code":200,"redirect":"/app/other","target":"_blank"})", orviMsg::NewPage, "_blank", true},
        {R"({"code":200,"redirect":"/app/other"})", orviMsg::ActivatePage, "_self", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Answer);
        const auto view = OpenPage("style=none");
        const std::size_t before = BrowserGot(c.Message).size();
        bool closed = false;
        view->OnCloseViewEvent = [&](TOrviBizView &, bool &AHandled) { closed = AHandled = true; };

        view->LoginResult(plat::TJsonNode::Parse(QString::fromLatin1(c.Answer)));

        ASSERT_TRUE(Wait([&] { return BrowserGot(c.Message).size() > before; }));
        const QStringList opened = BrowserGot(c.Message).back();
        EXPECT_EQ(opened.value(0), Url("/app/other"));
        if (c.Message == orviMsg::ActivatePage) {
            EXPECT_EQ(opened.value(1), QString::fromLatin1(c.Target));
        }
        EXPECT_EQ(closed, c.Closes);
    }
}

TEST_F(TLoginFormViewTest, a_login_with_auto_close_closes_its_page)
{
    const auto view = OpenPage("style=none&autoClose=1&redirect=/app/entry");
    bool closed = false;
    view->OnCloseViewEvent = [&](TOrviBizView &, bool &AHandled) { closed = AHandled = true; };

    LogIn(*view, "u1", "p1");

    ASSERT_TRUE(Wait([&] { return closed; }));
    EXPECT_TRUE(BrowserGot(orviMsg::ActivatePage).empty());
}

TEST_F(TLoginFormViewTest, a_one_time_code_demand_asks_for_the_code_and_logs_in_again)
{
    QSize codeClient;
    QStringList hints;
    FSpy.OnView = [&](TApiView &AView) {
        auto &code = dynamic_cast<TDycCodeView &>(AView);
        codeClient = QSize(code.GetClientWidth(), code.GetClientHeight());
        hints << code.mmoHint->toPlainText();
        code.btnLogin->click();
        hints << code.mmoHint->toPlainText();
        code.edtDycPwd->setText(" 123456 ");
        code.btnLogin->click();
    };
    const auto view = OpenDialog(QString());

    LogIn(*view, "otp", "p2");

    ASSERT_TRUE(Wait([&] { return view->GetModalResult() == mrOk; }));
    EXPECT_EQ(codeClient, QSize(420, 111));
    EXPECT_EQ(hints, (QStringList{u"请输入动态码"_qs, u"动态密码不能为空！"_qs}));
    EXPECT_EQ(CountLoginPosts(), 2);
    EXPECT_EQ(PostedLogin()->GetString("dynPassword"), u"123456");
}

TEST_F(TLoginFormViewTest, a_wrong_password_shows_the_servers_message)
{
    const auto dialog = OpenDialog(QString());
    dialog->cbbDlgNameBox->setEditText("u1");
    dialog->edtDlgPWD->setText("wrong");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);

    QCoreApplication::sendEvent(dialog->edtDlgPWD, &enter);

    ASSERT_TRUE(Wait([&] { return dialog->pnlDlgBg->isEnabled(); }));
    EXPECT_EQ(dialog->mmoHint->toPlainText(), u"用户名或密码错误");
    EXPECT_TRUE(FSpy.Shown.isEmpty());

    const auto designed = OpenPage("style=designed");
    Edit(*designed, "userNameBox")->SetText("u1");
    Edit(*designed, "passwordBox")->SetText("wrong");
    designed->AccountLogin();

    ASSERT_TRUE(Wait([&] { return !FSpy.Shown.isEmpty(); }));
    EXPECT_EQ(FSpy.Shown, QStringList{u"警告|用户名或密码错误"_qs});
}

TEST_F(TLoginFormViewTest, a_time_out_without_an_authorisation_login_says_so)
{
    const auto view = OpenDialog(QString());
    LogIn(*view, "u1", "p1");
    view->pnlDlgBg->setEnabled(false);

    view->LoginResult(plat::TJsonNode::Parse(R"({"code":5008,"desc":"动作超时"})"));

    EXPECT_EQ(FSpy.Shown.value(0), u"提示|查询登录状态超时");
    EXPECT_TRUE(view->pnlDlgBg->isEnabled());
}

TEST_F(TLoginFormViewTest, a_designed_form_with_login_data_logs_in_without_inputs)
{
    const auto view = OpenPage("style=designed&loginInfo=1&redirect=/app/entry");

    EXPECT_EQ(view->CurLoginType(), ltData);
    EXPECT_FALSE(view->DrawPanel().isVisibleTo(view.get()));
    EXPECT_TRUE(view->lblHint->isVisibleTo(view.get()));
    ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::ActivatePage).empty(); }));
    EXPECT_EQ(BrowserGot(orviMsg::ActivatePage).front().value(0), Url("/app/entry"));
    EXPECT_FALSE(view->DrawPanel().isVisibleTo(view.get()));
}

TEST_F(TLoginFormViewTest, a_failing_data_login_tries_the_authorisation_then_shows_the_form)
{
    // The login data carries an MD5 digest, which a form of hash2 refuses.
    const auto view = OpenPage("style=designed&loginInfo=1&hashType=hash2");

    ASSERT_TRUE(Wait([&] { return view->DrawPanel().isVisibleTo(view.get()); }));
    EXPECT_EQ(view->lblHint->text(), u"登录出错:用户名或密码错误, 正在尝试授权登录...");
    EXPECT_EQ(FSpy.Shown, QStringList{u"警告|用户名或密码错误"_qs});
    EXPECT_TRUE(Edit(*view, "userNameBox"));
    EXPECT_FALSE(view->ShapeRoot().FindByName("CloseBtn"));
}

TEST_F(TLoginFormViewTest, an_open_app_id_logs_in_by_the_members_authorisation_code)
{
    ASSERT_EQ(LoginMember().Code, LoginDone);
    Server().Reset();

    const auto view = OpenPage("style=designed&openAppID=app1&redirect=/app/entry");

    EXPECT_EQ(view->CurLoginType(), ltAuthLogin);
    ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::ActivatePage).empty(); }));
    EXPECT_FALSE(Server().Paths().filter("GET /account/openapi/1.0/auth_code/app1").isEmpty());
    const plat::JsonPtr posted = PostedLogin();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->GetString("authCode"), u"AC-app1");
    EXPECT_EQ(posted->GetString("deviceId").size(), 32);
}

TEST_F(TLoginFormViewTest, a_refused_authorisation_goes_to_the_member_consoles_authorisation_page)
{
    const QRegularExpression state("&state=[0-9a-f]{32}$");
    const QString authorize = Url("/console/oauth2/authorize?response_type=code&client_id=nobody&redirect_uri=");
    {
        SCOPED_TRACE("page");
        const auto page = OpenPage("style=designed&openAppID=nobody&webLogin=1");
        ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::ActivatePage).empty(); }));
        const QStringList opened = BrowserGot(orviMsg::ActivatePage).front();
        EXPECT_TRUE(opened.value(0).startsWith(authorize + TOrviProtocol::ParamEncode(Url("/app/login"))))
            << opened.value(0).toStdString();
        EXPECT_TRUE(state.match(opened.value(0)).hasMatch());
        EXPECT_EQ(opened.value(1), u"_self");
    }
    {
        SCOPED_TRACE("dialog");
        const auto dialog = OpenDialog("style=designed&openAppID=nobody&webLogin=1");
        ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::NewPage).empty(); }));
        const QString opened = BrowserGot(orviMsg::NewPage).front().value(0);
        EXPECT_TRUE(opened.startsWith(authorize + TOrviProtocol::ParamEncode(Url("/app/login?autoClose=1"))))
            << opened.toStdString();
        EXPECT_TRUE(dialog->pnlWait3rdAuthLogin->isVisibleTo(dialog.get()));
    }
    {
        SCOPED_TRACE("without the flag");
        const auto page = OpenPage("style=designed&openAppID=nobody");
        ASSERT_TRUE(Wait([&] { return page->DrawPanel().isVisibleTo(page.get()); }));
    }
}

TEST_F(TLoginFormViewTest, the_shape_forms_editors_offer_the_saved_accounts_and_log_in_on_enter)
{
    SaveLogins({"a2", "u1"}, "p1");
    const auto view = OpenPage("style=designed&redirect=/app/entry");
    Edit(*view, "userNameBox")->SetSelected(true);
    Edit(*view, "userNameBox")->SetFocus();
    auto *names = qobject_cast<QComboBox *>(view->DrawPanel().Input());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->lineEdit()->placeholderText(), u"请输入用户名");
    names->setEditText("u1");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(names->lineEdit(), &tab);
    EXPECT_EQ(Edit(*view, "userNameBox")->Text(), u"u1");

    EXPECT_FALSE(view->DrawPanel().Input());
    Edit(*view, "passwordBox")->SetSelected(true);
    Edit(*view, "passwordBox")->SetFocus();
    auto *password = qobject_cast<QLineEdit *>(view->DrawPanel().Input());
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->placeholderText(), u"请输入密码");
    password->setText("p1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(password, &enter);

    EXPECT_EQ(Edit(*view, "passwordBox")->Text(), u"p1");
    ASSERT_TRUE(Wait([&] { return !BrowserGot(orviMsg::ActivatePage).empty(); }));
    EXPECT_EQ(BrowserGot(orviMsg::ActivatePage).front().value(0), Url("/app/entry"));
}

TEST_F(TLoginFormViewTest, the_form_answers_its_data_by_name)
{
    const auto view = OpenPage("style=designed");
    Edit(*view, "userNameBox")->SetText("u9");
    TGxFormulaValue value;

    EXPECT_TRUE(view->FindData("account", value));
    EXPECT_EQ(value.VString, u"u9");
    EXPECT_TRUE(view->FindData("sysLocked", value));
    EXPECT_TRUE(value.VBoolean);
    EXPECT_TRUE(view->FindData("sysReadOnly", value));
    EXPECT_FALSE(value.VBoolean);
    EXPECT_TRUE(view->FindData("ServerUrl", value));
    EXPECT_EQ(value.VString, Url("/app/login"));
    EXPECT_FALSE(view->FindData("other", value));
    EXPECT_EQ(Edit(*view, "passwordBox")->PasswordChar(), u"*");
}

TEST_F(TLoginFormViewTest, an_update_demand_starts_the_update_for_the_views_address)
{
    const auto view = OpenDialog("code3=1");

    LogIn(*view, "u1", "p1");

    ASSERT_TRUE(Wait([&] { return !FUpdates.isEmpty(); }));
    EXPECT_EQ(FUpdates, (QStringList{Url("/app/update/setup.zip"), "2.0", Url("/app/login")}));
}

// A host that speaks the platform's login but nobody configured: its page
// gets none of the passwords saved for it, its update demand is only the
// login's error, and the server list stays as it was.
TEST_F(TLoginFormViewTest, a_login_page_of_a_host_nobody_configured_gets_no_password_and_no_update)
{
    const quilltest::TPlatformServer foreign(quilltest::TServerData::Fixtures, "127.0.0.2");
    const QString loginUrl = foreign.Url("/app/login");
    const plat::JsonPtr login = plat::TJsonNode::Object();
    login->SetString("account", "u1");
    login->SetString("password", "p1");
    const plat::JsonPtr logins = plat::TJsonNode::Array();
    logins->Append(login);
    CreateUserInfoWriter(foreign.Url("/app/"))->SetJson(logins);
    QStringList serversBefore;
    GetAppInfoReader()->EnumServiceUrl(serversBefore);
    TOrviPageService *service = FManager.GetPageService(loginUrl, nullptr);
    auto view = std::make_unique<TOrviLoginFormView>();
    view->InitPageService(service);
    view->InitDlgStyle(loginUrl);
    foreign.Get("/_test/applogin?code3=1");
    TOrviStringResponse response;
    TOrviGetFormExecutor::Execute(*service, loginUrl, QString(), response);
    view->InitView(response, QString());

    EXPECT_EQ(view->cbbDlgNameBox->currentText(), u"u1");
    EXPECT_EQ(view->edtDlgPWD->text(), u"");

    LogIn(*view, "u1", "p1");

    ASSERT_TRUE(Wait([&] { return view->pnlDlgBg->isEnabled(); }));
    EXPECT_EQ(view->mmoHint->toPlainText(), u"需要自动更新");
    EXPECT_TRUE(FUpdates.isEmpty()) << FUpdates.join(' ').toStdString();
    QStringList serversAfter;
    GetAppInfoReader()->EnumServiceUrl(serversAfter);
    EXPECT_EQ(serversAfter, serversBefore);
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(' ').toStdString();
}

// The app login a page request demands, outside a navigation.
class TAppLoginDemandTest : public TLoginFormViewTest
{
protected:
    void SetUp() override
    {
        TLoginFormViewTest::SetUp();
        FSavedLogins = std::exchange(OrviLoginClientHooks(), {});
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterLoginFormView();
    }
    void TearDown() override
    {
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        OrviLoginClientHooks() = FSavedLogins;
        TLoginFormViewTest::TearDown();
    }
    static QString Get(const QString &AUrl)
    {
        TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
        request.SetUrl(AUrl);
        TOrviStringResponse response;
        TOrviGetStrDataCmd cmd(AUrl, request, response);
        TOrviHttpCmdExecute::Execute(cmd);
        return response.GetContent();
    }
    static QString NavigateUrlOf(const TOrviAppLoginClient &AClient)
    {
        try {
            OrviLoginClientHooks().AppLogin(AClient);
        } catch (const EOrviNavigateUrlException &E) {
            return E.NavigateUrl;
        }
        return QStringLiteral("(no navigation)");
    }

private:
    TOrviLoginClientHooks FSavedLogins;
};

TEST_F(TAppLoginDemandTest, the_view_is_registered_for_its_content_type)
{
    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass(TOrviLoginFormView::ContentType());

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, u"OrviLoginFormView");
    EXPECT_EQ(TOrviLoginFormView().GetFormViewClassID(), u"loginView");
}

TEST_F(TAppLoginDemandTest, a_login_demand_shows_the_dialog_and_repeats_the_request_with_the_new_token)
{
    TTestBizView page;
    page.InitPageService(FService);
    QString caption;
    FSpy.OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TOrviLoginFormView &>(AView);
        caption = view.GetCaption();
        LogIn(view, "u1", "p1");
        Wait([&] { return view.GetModalResult() != 0; });
    };

    const QString answer = Get(Url("/app/x"));

    EXPECT_EQ(caption, u" 重新登录");
    EXPECT_EQ(plat::TJsonNode::Parse(answer)->GetString("path"), u"/app/x");
    const QList<plat::JsonPtr> requests = Server().Requests();
    const QString token = GetOrviCookieStore()->GetCookie(Url("/app/"), "orviToken");
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(requests.back(), "token"), token);
}

TEST_F(TAppLoginDemandTest, a_login_address_of_another_kind_navigates_back_to_the_business_view)
{
    const TOrviAppLoginClient other(Url("/app/page.html?redirect=/somewhere"), false, QString());
    EXPECT_EQ(NavigateUrlOf(other), Url("/app/page.html?redirect=/somewhere"));

    TTestBizView page;
    page.InitPageService(FManager.GetPageService(Url("/app/订单/5001?x=1"), nullptr));

    EXPECT_EQ(NavigateUrlOf(other), Url("/app/page.html?redirect=/app/订单/5001?x=1"));
}

} // namespace OrviLoginFormView_test
