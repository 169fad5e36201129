// The member login window: its faces, the saved member logins, the checks
// before a request, the results and the verification code's countdown.

#include "OrviVipLoginView.h"

#include "../../net/tests/LoginFixture.h"

#include "JsonNode.h"
#include "OrviException.h"
#include "OrviReporter.h"
#include "OrviUserInfoReader.h"
#include "QuillTest.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace OrviVipLoginViewTest {

const QString VipKey = QStringLiteral("OrviVIP");

QString TextOf(const QWidget &AForm, const QString &AName)
{
    const QWidget *control = AForm.findChild<QWidget *>(AName);
    if (!control)
        return QStringLiteral("<missing>");
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return QString();
}

QStringList Texts(const QWidget &AForm)
{
    QStringList texts;
    for (const QWidget *control : AForm.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->objectName().isEmpty())
            texts << TextOf(AForm, control->objectName());
    return texts;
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
    void TearDown() override { CreateUserInfoWriter(VipKey)->SetJson(plat::JsonPtr()); }

    TOrviRecordingReporter FReporter;
    TOrviReporterScope FScope{FReporter};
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
         {"手机号码", "密码", "昵称", "验证码", "获取验证码", "注册", "注册栖格会员"}},
    };
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Face.toStdString());
        view.LoadUI(c.Face);
        EXPECT_EQ(view.FaceName(), c.Face);
        for (const QString &name : c.Names)
            EXPECT_NE(view.findChild<QWidget *>(name), nullptr) << name.toStdString();
        const QStringList shown = Texts(view) << view.windowTitle();
        for (const QString &text : c.Texts)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        EXPECT_EQ(view.findChild<QLineEdit *>("passwordBox")->echoMode(), QLineEdit::Password);
    }
    EXPECT_EQ(view.size(), QSize(692, 419));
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
    EXPECT_EQ(TextOf(view, "userNameBox"), "13800000000");
    EXPECT_EQ(TextOf(view, "passwordBox"), "secret");
    EXPECT_TRUE(view.findChild<QCheckBox *>("autoLogincheckbox")->isChecked());

    // In the registration face the close button goes back and keeps the login.
    view.findChild<QPushButton *>("regBtn")->click();
    EXPECT_EQ(view.FaceName(), "RegisterUI");
    view.findChild<QPushButton *>("CloseBtn")->click();
    EXPECT_EQ(view.FaceName(), "LoginVIPUI");
    EXPECT_EQ(CreateUserInfoReader(VipKey)->GetCount(), 1);

    view.findChild<QPushButton *>("CloseBtn")->click();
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
    };
    const TCase cases[] = {
        {"LoginVIPUI", "userNameBox", "passwordBox"},
        {"LoginVIPUI", "passwordBox", "passwordBox"},
        {"RegisterUI", "userNameBox", "dynamicCodeBox"},
        {"RegisterUI", "passwordBox", "userNameBox"},
        {"RegisterUI", "nicknameBox", "nicknameBox"},
    };
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.show();
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Face) + " " + c.From);
        view.LoadUI(c.Face);
        QLineEdit *from = view.findChild<QLineEdit *>(c.From);
        ASSERT_NE(from, nullptr);
        from->setFocus();
        ASSERT_TRUE(quilltest::WaitFor([from] { return from->hasFocus(); }));

        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(from, &tab);

        const QWidget *focused = QApplication::focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(c.To));
    }
}

TEST_F(OrviVipLoginViewTest, empty_boxes_are_named_in_order_and_send_nothing)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.LoadUI("LoginVIPUI");
    view.Login();
    view.LoadUI("RegisterUI");
    view.Register();
    view.findChild<QLineEdit *>("passwordBox")->setText("p");
    view.Register();
    view.findChild<QLineEdit *>("userNameBox")->setText("138");
    view.Register();
    view.findChild<QLineEdit *>("userNameBox")->clear();
    view.GetVerifyCode();

    QStringList texts;
    for (const auto &message : FReporter.Messages())
        texts << message.Text;
    EXPECT_EQ(texts, QStringList({"用户名不能为空", "密码不能为空", "手机号码不能为空", "验证码不能为空", "手机号码不能为空"}));
    EXPECT_TRUE(view.findChild<QPushButton *>("getCodeBtn")->isEnabled());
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

TEST_F(OrviVipLoginViewTest, only_a_ticked_auto_login_box_remembers_the_password)
{
    const auto link = spNew<logintest::TTestMainAppLink>();
    SetOrviMainAppLink(link);
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
        view.LoadUI("LoginVIPUI");
        view.findChild<QLineEdit *>("userNameBox")->setText("u1");
        view.findChild<QLineEdit *>("passwordBox")->setText("p1");
        view.findChild<QCheckBox *>("autoLogincheckbox")->setChecked(ticked);
        const std::size_t before = link->Main.Received().size();

        view.Login();

        ASSERT_TRUE(quilltest::WaitFor([&] { return link->Main.Received().size() > before; }));
        const plat::JsonPtr request =
            plat::TJsonNode::Parse(QUrl::fromPercentEncoding(link->Main.Received().back().Text().toUtf8()));
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetString("P"), ticked ? u"p1" : u"");
    }
    SetOrviMainAppLink({});
    link->Pool->Terminate();
}

TEST_F(OrviVipLoginViewTest, the_code_button_counts_down_thirty_seconds)
{
    TOrviVipLoginView view{TspRef<IOrviUserInfoReader>()};
    view.LoadUI("RegisterUI");
    auto *button = view.findChild<QPushButton *>("getCodeBtn");
    button->setEnabled(false);
    view.StartVerifyCountdown();
    EXPECT_EQ(button->text(), "获取中...");
    EXPECT_TRUE(view.VerifyCodeTimer().isActive());
    EXPECT_EQ(view.VerifyCodeTimer().interval(), 1000);

    view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->text(), "29秒后重发");
    for (int second = 2; second <= 30; ++second)
        view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->text(), "0秒后重发");
    EXPECT_FALSE(button->isEnabled());

    view.tmrVerifyCodeTimer();
    EXPECT_EQ(button->text(), "重新发送");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(view.VerifyCodeTimer().isActive());
}

} // namespace OrviVipLoginViewTest
