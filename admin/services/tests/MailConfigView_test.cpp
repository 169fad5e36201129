#include "MailConfigView.h"

#include "OrviMailServerControls.h"
#include "ServiceViewTestKit.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const QString StoredMail = QStringLiteral(
    R"({"host":"smtp.qq.com","port":"25","isEncrypt":false,"credentialType":"BaseIdentity",)"
    R"("address":"notice@example.com","password":"pw","sender":"栖格通知"})");

class TMailConfigViewTest : public admintest::TServiceViewTest
{
protected:
    std::unique_ptr<TMailConfigView> OpenMail() { return OpenService<TMailConfigView>("mail"); }
    // A stored mail record of that config, opened.
    std::unique_ptr<TMailConfigView> OpenStored(const QString &AConfig)
    {
        StoreService("mail", AConfig);
        return OpenMail();
    }
    // A filled-in view (the host matching no preset, typed over the custom entry).
    static void FillIn(TMailConfigView &AView)
    {
        AView.Mail->edtHost->setText("mail.corp.cn");
        AView.Mail->edtPort->setText("2525");
        AView.Mail->edtAddress->setText("ops@corp.cn");
        AView.edtSender->setText("运维");
        AView.Mail->edtPassword->setText("secret");
    }
};

} // namespace

TEST_F(TMailConfigViewTest, a_stored_record_fills_the_view_and_selects_its_preset)
{
    const std::unique_ptr<TMailConfigView> view = OpenStored(StoredMail);

    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->Mail->edtHost->text(), "smtp.qq.com");
    EXPECT_EQ(view->Mail->cbbMailServer->currentIndex(), 0);
    EXPECT_EQ(view->Mail->edtPort->text(), "25");
    EXPECT_TRUE(view->Mail->rbCredential[lckBaseIdentity]->isChecked());
    EXPECT_FALSE(view->Mail->chkSSL->isChecked());
    EXPECT_EQ(view->Mail->edtAddress->text(), "notice@example.com");
    EXPECT_EQ(view->edtSender->text(), "栖格通知");
    EXPECT_EQ(view->Mail->edtPassword->text(), "pw");
    EXPECT_TRUE(view->chkEnabled->isChecked());
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_EQ(view->windowTitle(), "邮件设置");
    EXPECT_EQ(view->GetFormViewClassID(), "mailConfigView");
}

TEST_F(TMailConfigViewTest, choosing_a_server_applies_its_preset)
{
    struct TCase
    {
        int Entry;
        QString Host;
        QString Port;
        bool IsSsl;
        TOrviCredentialKind Credential;
    };
    const TCase cases[] = {
        {3, "smtp.gmail.com", "465", true, lckBaseIdentity},
        {1, "smtp.163.com", "25", false, lckBaseIdentity},
        {OrviCustomMailPreset, "", "25", false, lckAnoymous},
    };
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Entry);
        view->SetIsChanged(false);

        Choose(*view->Mail->cbbMailServer, c.Entry);

        EXPECT_EQ(view->Mail->edtHost->text(), c.Host);
        EXPECT_EQ(view->Mail->edtPort->text(), c.Port);
        EXPECT_EQ(view->Mail->chkSSL->isChecked(), c.IsSsl);
        EXPECT_TRUE(view->Mail->rbCredential[c.Credential]->isChecked());
        EXPECT_TRUE(view->GetIsChanged());
    }
}

TEST_F(TMailConfigViewTest, a_stored_credential_type_chooses_its_button_only_when_spelt_as_stored)
{
    struct TCase
    {
        const char *Stored;
        TOrviCredentialKind Checked;
    };
    const TCase cases[] = {
        {"Anoymous", lckAnoymous},
        {"Anonymous", lckBaseIdentity},
        {"Windows", lckWindows},
        {"windows", lckBaseIdentity},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Stored);
        const std::unique_ptr<TMailConfigView> view = OpenMail();
        // A preset chose basic authentication before.
        Choose(*view->Mail->cbbMailServer, 0);

        view->Mail->ShowCredentialType(QString::fromLatin1(c.Stored));

        EXPECT_TRUE(view->Mail->rbCredential[c.Checked]->isChecked());
    }
    EXPECT_TRUE(OpenStored(R"({"credentialType":"Anonymous"})")->Mail->rbCredential[lckAnoymous]->isChecked());
}

TEST_F(TMailConfigViewTest, a_host_that_matches_no_preset_keeps_the_custom_entry)
{
    const std::unique_ptr<TMailConfigView> view = OpenStored(R"({"host":"mail.corp.cn","port":"587"})");

    EXPECT_EQ(view->Mail->cbbMailServer->currentText(), "自定义");
    EXPECT_EQ(view->Mail->edtHost->text(), "mail.corp.cn");
    EXPECT_EQ(view->Mail->edtPort->text(), "587");
}

TEST_F(TMailConfigViewTest, the_checks_stop_at_the_first_empty_field_in_order)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    for (QLineEdit *edit : {view->Mail->edtHost, view->Mail->edtPort, view->Mail->edtAddress, view->edtSender,
                            view->Mail->edtPassword})
        edit->setText("  ");

    ExpectChecksInOrder(*view, {
                                   {view->Mail->edtHost, "提示|邮件服务器不能为空, 请输入一个正确服务器地址"},
                                   {view->Mail->edtPort, "提示|端口号不能为空, 请输入端口号"},
                                   {view->Mail->edtAddress, "提示|邮件地址不能为空,请输入邮件地址"},
                                   {view->edtSender, "提示|发件人不能为空,请输入发件人名称"},
                                   {view->Mail->edtPassword, "提示|请输入密码"},
                               });
}

TEST_F(TMailConfigViewTest, a_refused_check_posts_nothing)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();

    view->btnOK->click();

    EXPECT_EQ(Hints(), QStringList{"提示|邮件服务器不能为空, 请输入一个正确服务器地址"});
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(Broadcasts().isEmpty());
}

TEST_F(TMailConfigViewTest, the_password_is_needed_even_for_anonymous_access)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    FillIn(*view);
    view->Mail->edtPassword->clear();
    view->Mail->rbCredential[lckAnoymous]->setChecked(true);

    EXPECT_FALSE(view->CheckForm());

    EXPECT_EQ(Hints(), QStringList{"提示|请输入密码"});
}

TEST_F(TMailConfigViewTest, saving_posts_the_config_as_an_object_of_the_seven_keys)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    FillIn(*view);
    view->Mail->rbCredential[lckWindows]->setChecked(true);
    view->Mail->chkSSL->setChecked(true);
    view->chkEnabled->setChecked(true);

    view->btnOK->click();

    EXPECT_EQ(StoredConfig("mail"),
              Json(R"({"host":"mail.corp.cn","port":"2525","isEncrypt":true,"credentialType":"Windows",)"
              R"("address":"ops@corp.cn","password":"secret","sender":"运维"})"));
    const plat::JsonPtr table = PostedFormJson()->Get("dataTableList")->At(0);
    EXPECT_TRUE(table->Get("insertRecList")->At(0)->At(2)->IsKind(plat::TJsonKind::Object));
    EXPECT_TRUE(StoredService("mail").value("m_enable")->AsBoolean());
    EXPECT_TRUE(Hints().isEmpty());
}

TEST_F(TMailConfigViewTest, a_new_record_opens_disabled_and_reopens_with_the_stored_flag)
{
    std::unique_ptr<TMailConfigView> view = OpenMail();
    EXPECT_EQ(view->ServiceForm().FormID(), "0");
    EXPECT_EQ(view->ServiceForm().Name(), "邮件服务");
    EXPECT_FALSE(view->chkEnabled->isChecked());
    FillIn(*view);
    view->chkEnabled->setChecked(true);

    ASSERT_TRUE(view->DoSave(false));
    view = OpenMail();

    EXPECT_TRUE(view->chkEnabled->isChecked());
    EXPECT_EQ(view->ServiceForm().FormID(), "1");
    EXPECT_EQ(view->ServiceForm().Name(), "邮件服务");
    EXPECT_EQ(StoredService("mail").value("m_type")->AsString(), "mailConfig");
}

TEST_F(TMailConfigViewTest, the_port_takes_digits_and_backspace_and_every_key_marks_the_change)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    view->Mail->edtPort->clear();
    view->SetIsChanged(false);

    QTest::keyClicks(view->Mail->edtPort, "4a6-5");

    EXPECT_EQ(view->Mail->edtPort->text(), "465");
    view->SetIsChanged(false);
    QTest::keyClick(view->Mail->edtPort, 'x');
    EXPECT_TRUE(view->GetIsChanged());
    QTest::keyClick(view->Mail->edtPort, Qt::Key_Backspace);
    EXPECT_EQ(view->Mail->edtPort->text(), "46");
}

// Ctrl's keys are the box's commands, not characters the digit filter sees.
TEST_F(TMailConfigViewTest, ctrl_a_selects_the_whole_port)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    view->Mail->edtPort->setText("2525");

    QTest::keyClick(view->Mail->edtPort, Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(view->Mail->edtPort->selectedText(), "2525");
    QTest::keyClicks(view->Mail->edtPort, "465");
    EXPECT_EQ(view->Mail->edtPort->text(), "465");
}

TEST_F(TMailConfigViewTest, closing_with_changes_asks_to_save_the_mail_settings)
{
    const std::unique_ptr<TMailConfigView> view = OpenStored(StoredMail);
    view->edtSender->setText("新发件人");
    FAnswers = {mrNo};

    EXPECT_TRUE(view->CanClose());

    EXPECT_EQ(Hints(), QStringList{"询问|是否保存邮件设置"});
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TMailConfigViewTest, tab_goes_down_the_mail_box_rows_to_the_buttons)
{
    const std::unique_ptr<TMailConfigView> view = OpenMail();
    ShowActive(*view);
    view->Mail->edtAddress->setFocus();
    const QWidget *const expected[] = {view->edtSender, view->Mail->edtPassword, view->chkEnabled, view->btnOK};

    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}
