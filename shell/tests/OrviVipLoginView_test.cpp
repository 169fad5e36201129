// The member login window: its faces drawn on the draw panel, the boxes'
// in-place editors, the saved member logins, the checks before a request,
// the results and the verification code's countdown.

#include "OrviVipLoginView.h"

#include "../../net/tests/LoginFixture.h"
#include "ShapeDocumentClasses.h"

#include "JsonNode.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviDrawPanel.h"
#include "OrviEdit.h"
#include "OrviException.h"
#include "OrviReporter.h"
#include "OrviShapeControl.h"
#include "OrviUserInfoReader.h"
#include "QuillTest.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace OrviVipLoginViewTest {

const QString VipKey = QStringLiteral("OrviVIP");

template <class T>
T *Control(const TOrviVipLoginView &AView, const QString &AName)
{
    return dynamic_cast<T *>(AView.DrawPanel().ShapeManager()->FindByName(AName).get());
}

TOrviEdit *Box(const TOrviVipLoginView &AView, const QString &AName)
{
    return Control<TOrviEdit>(AView, AName);
}

TOrviButton *Button(const TOrviVipLoginView &AView, const QString &AName)
{
    return Control<TOrviButton>(AView, AName);
}

// Every text the face shows: its labels' and boxes' texts, its buttons'
// captions and the document's caption.
QStringList Texts(const TOrviVipLoginView &AView)
{
    QStringList texts{AView.DrawPanel().ShapeControl()->Caption()};
    const std::function<void(GxNewShapeIntfs::IShape &)> collect = [&](GxNewShapeIntfs::IShape &AShape) {
        for (int i = 0; i < AShape.GetCount(); ++i) {
            GxNewShapeIntfs::IShape *child = AShape.GetChild(i).get();
            if (auto *label = dynamic_cast<TOrviLabel *>(child))
                texts << label->Text();
            else if (auto *button = dynamic_cast<TOrviButton *>(child))
                texts << button->GetCaption();
            collect(*child);
        }
    };
    collect(*AView.DrawPanel().ShapeManager());
    return texts;
}

// The in-place editor of the box, opened as a press on it opens it.
QLineEdit *OpenEditor(const TOrviVipLoginView &AView, const QString &AName)
{
    TOrviEdit *box = Box(AView, AName);
    if (!box)
        return nullptr;
    box->SetSelected(true);
    box->SetFocus();
    return qobject_cast<QLineEdit *>(AView.DrawPanel().Input());
}

// The box whose input tool is the scene's: the one that has the focus.
QString FocusedBox(const TOrviVipLoginView &AView)
{
    const GxNewShapeIntfs::TJitToolRef tool = AView.DrawPanel().ShapeControl()->ActiveTool();
    const GxNewShapeIntfs::TShapeRef shape = tool ? tool->GetShape() : GxNewShapeIntfs::TShapeRef();
    return shape ? shape->GetName() : QString();
}

void PressKey(QWidget &AEditor, Qt::Key AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(&AEditor, &press);
}

void SaveMemberLogin(const QString &AAccount, const QString &APassword)
{
    const plat::JsonPtr logins = plat::TJsonNode::Array();
    const plat::JsonPtr login = plat::TJsonNode::Object();
    login->SetString(QStringLiteral("account"), AAccount);
    login->SetString(QStringLiteral("password"), APassword);
    logins->Append(login);
    CreateUserInfoWriter(VipKey)->SetJson(logins);
}

class OrviVipLoginViewTest : public ::testing::Test
{
protected:
    void SetUp() override { shelltest::RegisterDocumentClasses(); }
    void TearDown() override { CreateUserInfoWriter(VipKey)->SetJson(plat::JsonPtr()); }

    TOrviRecordingReporter FReporter;
    TOrviReporterScope FScope{FReporter};
};

// The member login requests the main process received, as the main window
// of the test records them.
class OrviVipLoginRequestTest : public OrviVipLoginViewTest
{
protected:
    void SetUp() override
    {
        OrviVipLoginViewTest::SetUp();
        SetOrviMainAppLink(FLink);
    }
    void TearDown() override
    {
        SetOrviMainAppLink({});
        FLink->Pool->Terminate();
        OrviVipLoginViewTest::TearDown();
    }
    // The login data of the next request after ABefore requests.
    plat::JsonPtr NextRequest(std::size_t ABefore) const
    {
        if (!quilltest::WaitFor([&] { return FLink->Main.Received().size() > ABefore; }))
            return plat::JsonPtr();
        return plat::TJsonNode::Parse(QUrl::fromPercentEncoding(FLink->Main.Received().back().Text().toUtf8()));
    }
    std::size_t RequestCount() const { return FLink->Main.Received().size(); }

    const TspRef<logintest::TTestMainAppLink> FLink = spNew<logintest::TTestMainAppLink>();
};

TEST_F(OrviVipLoginViewTest, the_faces_hold_their_controls_by_object_name)
{
    struct TCase
    {
        QString Face;
        QStringList Names;
        QStringList Texts;
    };
    const TCase cases[] = {
        {"LoginVIPUI",
         {"userNameBox", "passwordBox", "autoLogincheckbox", "submitBtn", "regBtn", "resetPwdBtn", "CloseBtn"},
         {"会员登录", "账号", "密码", "自动登录", "登录", "找回密码", "注册账号", "栖格会员登录"}},
        {"RegisterUI",
         {"userNameBox", "passwordBox", "nicknameBox", "dynamicCodeBox", "getCodeBtn", "registerBtn", "CloseBtn"},
         {"会员注册", "手机号码", "密码", "昵称", "验证码", "获取验证码", "注册", "注册栖格会员"}},
    };
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Face.toStdString());
        view.LoadUI(c.Face);
        EXPECT_EQ(view.FaceName(), c.Face);
        for (const QString &name : c.Names)
            EXPECT_TRUE(view.DrawPanel().ShapeManager()->FindByName(name)) << name.toStdString();
        const QStringList shown = Texts(view);
        for (const QString &text : c.Texts)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        EXPECT_EQ(Box(view, "passwordBox")->PasswordChar(), "*");
        EXPECT_EQ(view.size(), QSize(692, 419));
        EXPECT_EQ(view.palette().color(QPalette::Window), QColor(Qt::white));
    }
    EXPECT_EQ(view.DrawPanel().Status(), ssRun);
    EXPECT_TRUE(FReporter.Messages().empty());
}

TEST_F(OrviVipLoginViewTest, a_missing_face_raises_the_load_error)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    try {
        view.LoadUI("NoSuchUI");
        FAIL() << "no error";
    } catch (const EOrviException &e) {
        EXPECT_TRUE(e.Message().startsWith(u"加载样式出错:")) << e.Message().toStdString();
    }
}

TEST_F(OrviVipLoginViewTest, the_saved_login_fills_the_boxes_and_the_close_button_forgets_it)
{
    SaveMemberLogin("13800000000", "secret");
    TOrviVipLoginView view(CreateUserInfoReader(VipKey));
    view.show();
    EXPECT_EQ(view.FaceName(), "LoginVIPUI");
    EXPECT_EQ(Box(view, "userNameBox")->Text(), "13800000000");
    EXPECT_EQ(Box(view, "passwordBox")->Text(), "secret");
    EXPECT_TRUE(Control<TOrviCheckBox>(view, "autoLogincheckbox")->Checked());

    // In the registration face the close button goes back and keeps the login.
    Button(view, "regBtn")->Click();
    EXPECT_EQ(view.FaceName(), "RegisterUI");
    Button(view, "CloseBtn")->Click();
    EXPECT_EQ(view.FaceName(), "LoginVIPUI");
    EXPECT_EQ(CreateUserInfoReader(VipKey)->GetCount(), 1);

    Button(view, "CloseBtn")->Click();
    EXPECT_EQ(view.result(), QDialog::Rejected);
    EXPECT_EQ(CreateUserInfoReader(VipKey)->GetCount(), 0);
}

TEST_F(OrviVipLoginViewTest, tab_moves_between_the_boxes_as_each_face_orders_them)
{
    struct TCase
    {
        const char *Face;
        const char *From;
        const char *To;
        bool Commits;
    };
    const TCase cases[] = {
        {"LoginVIPUI", "userNameBox", "passwordBox", true},
        {"LoginVIPUI", "passwordBox", "passwordBox", false},
        {"RegisterUI", "userNameBox", "dynamicCodeBox", true},
        {"RegisterUI", "passwordBox", "userNameBox", true},
        {"RegisterUI", "nicknameBox", "nicknameBox", true},
    };
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.show();
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Face) + " " + c.From);
        view.LoadUI(c.Face);
        QLineEdit *editor = OpenEditor(view, c.From);
        ASSERT_NE(editor, nullptr);
        editor->setText("typed");

        PressKey(*editor, Qt::Key_Tab);

        EXPECT_EQ(FocusedBox(view), QString::fromLatin1(c.To));
        EXPECT_EQ(Box(view, c.From)->Text(), c.Commits ? "typed" : "");
        EXPECT_EQ(view.DrawPanel().Input() == editor, !c.Commits);
    }
}

TEST_F(OrviVipLoginViewTest, the_editors_give_hints_and_the_password_editor_hides_what_is_typed)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.show();
    view.LoadUI("LoginVIPUI");

    QLineEdit *name = OpenEditor(view, "userNameBox");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->placeholderText(), "请输入用户名");
    EXPECT_EQ(name->echoMode(), QLineEdit::Normal);
    name->setText("u1");
    PressKey(*name, Qt::Key_Return);
    EXPECT_EQ(Box(view, "userNameBox")->Text(), "u1");
    EXPECT_EQ(FocusedBox(view), "passwordBox");

    QLineEdit *password = OpenEditor(view, "passwordBox");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->placeholderText(), "请输入密码");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password->testAttribute(Qt::WA_InputMethodEnabled));

    view.LoadUI("RegisterUI");
    QLineEdit *code = OpenEditor(view, "dynamicCodeBox");
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(code->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(OrviVipLoginRequestTest, enter_in_the_password_editor_logs_in)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.show();
    view.LoadUI("LoginVIPUI");
    Box(view, "userNameBox")->SetText("u1");
    QLineEdit *password = OpenEditor(view, "passwordBox");
    ASSERT_NE(password, nullptr);
    password->setText("p1");
    const std::size_t before = RequestCount();

    PressKey(*password, Qt::Key_Return);

    EXPECT_EQ(Box(view, "passwordBox")->Text(), "p1");
    EXPECT_EQ(view.DrawPanel().Input(), nullptr);
    const plat::JsonPtr request = NextRequest(before);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetString("D"), TKypApp::BuildLoginData("u1", "p1", QString()));
}

TEST_F(OrviVipLoginViewTest, empty_boxes_are_named_in_order_and_send_nothing)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.LoadUI("LoginVIPUI");
    view.Login();
    view.LoadUI("RegisterUI");
    view.Register();
    Box(view, "passwordBox")->SetText("p");
    view.Register();
    Box(view, "userNameBox")->SetText("138");
    view.Register();
    Box(view, "userNameBox")->SetText("");
    view.GetVerifyCode();

    QStringList texts;
    for (const auto &message : FReporter.Messages())
        texts << message.Text;
    EXPECT_EQ(texts, QStringList({"用户名不能为空", "密码不能为空", "手机号码不能为空", "验证码不能为空", "手机号码不能为空"}));
    EXPECT_TRUE(Button(view, "getCodeBtn")->GetEnabled());
    EXPECT_EQ(FocusedBox(view), "userNameBox");
}

TEST_F(OrviVipLoginViewTest, login_results_close_or_keep_the_window)
{
    struct TCase
    {
        int Code;
        int Result;
        QString Message;
    };
    const TCase cases[] = {
        {0, QDialog::Rejected, {}},
        {200, QDialog::Accepted, {}},
        {5001, -1, "密码错误"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Code);
        TOrviRecordingReporter reporter;
        TOrviReporterScope scope(reporter);
        TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
        view.setResult(-1);
        const plat::JsonPtr result = plat::TJsonNode::Object();
        result->SetInteger(QStringLiteral("code"), c.Code);
        result->SetString(QStringLiteral("desc"), QStringLiteral("密码错误"));
        view.LoginResult(result);
        EXPECT_EQ(view.result(), c.Result);
        EXPECT_EQ(reporter.Messages().empty(), c.Message.isEmpty());
        if (!reporter.Messages().empty()) {
            EXPECT_EQ(reporter.Messages().front().Text, c.Message);
        }
    }
}

// A face without the auto-login box (the registration face has none) keeps
// no password either.
TEST_F(OrviVipLoginRequestTest, only_a_ticked_auto_login_box_remembers_the_password)
{
    struct TCase
    {
        const char *Face;
        bool Ticked;
        const char *Remembered;
    };
    const TCase cases[] = {
        {"LoginVIPUI", true, "p1"},
        {"LoginVIPUI", false, ""},
        {"RegisterUI", true, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Face) + (c.Ticked ? " ticked" : ""));
        TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
        view.LoadUI(c.Face);
        Box(view, "userNameBox")->SetText("u1");
        Box(view, "passwordBox")->SetText("p1");
        if (auto *check = Control<TOrviCheckBox>(view, "autoLogincheckbox"))
            check->SetChecked(c.Ticked);
        const std::size_t before = RequestCount();

        view.Login();

        const plat::JsonPtr request = NextRequest(before);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetString("P"), QString::fromLatin1(c.Remembered));
    }
}

TEST_F(OrviVipLoginViewTest, the_code_button_counts_down_thirty_seconds)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.LoadUI("RegisterUI");
    TOrviButton *button = Button(view, "getCodeBtn");
    button->SetEnabled(false);
    view.StartVerifyCountdown();
    EXPECT_EQ(button->GetCaption(), "获取中...");
    EXPECT_TRUE(view.VerifyCodeTimer().isActive());
    EXPECT_EQ(view.VerifyCodeTimer().interval(), 1000);

    view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->GetCaption(), "29秒后重发");
    for (int second = 2; second <= 30; ++second)
        view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->GetCaption(), "0秒后重发");
    EXPECT_FALSE(button->GetEnabled());

    view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->GetCaption(), "重新发送");
    EXPECT_TRUE(button->GetEnabled());
    EXPECT_FALSE(view.VerifyCodeTimer().isActive());
}

} // namespace OrviVipLoginViewTest
