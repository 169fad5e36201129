#include "EdiConfigView.h"

#include "OrviEdiConfig.h"
#include "OrviMailServerControls.h"
#include "Pop3ConfigView.h"
#include "ServiceViewTestKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const QString SalesChannel = QStringLiteral(
    R"({"name":"Sales","type":"Fax","enabled":true,"config":{"host":"imap.qq.com","port":"143","isEncrypt":false,)"
    R"("credentialType":"BaseIdentity","address":"sales@example.com","password":"Pw-1"}})");

class TEdiConfigViewTest : public admintest::TServiceViewTest
{
protected:
    std::unique_ptr<TEdiConfigView> OpenChannel(const QString &AId, const QString &ARecord = QString())
    {
        if (!ARecord.isEmpty())
            ServiceHook({{"edi", AId}, {"record", ARecord}});
        std::unique_ptr<TEdiConfigView> view = Open<TEdiConfigView>("/admin/edi/" + AId);
        FServer.Reset();
        FShown.clear();
        return view;
    }
    plat::JsonPtr StoredChannel(const QString &AId) const { return FServer.Get("/admin/edi/" + AId); }
};

} // namespace

TEST_F(TEdiConfigViewTest, a_channel_shows_its_name_state_and_mail_box)
{
    const std::unique_ptr<TEdiConfigView> view = OpenChannel("1", SalesChannel);

    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->edtName->text(), "Sales");
    EXPECT_EQ(view->cbbType->currentText(), "邮件");
    EXPECT_TRUE(view->chkEnabled->isChecked());
    const TOrviMailServerControls &mail = *view->MailBox->Mail;
    EXPECT_EQ(mail.edtHost->text(), "imap.qq.com");
    EXPECT_EQ(mail.cbbMailServer->currentIndex(), 0);
    EXPECT_EQ(mail.edtPort->text(), "143");
    EXPECT_TRUE(mail.rbCredential[lckBaseIdentity]->isChecked());
    EXPECT_EQ(mail.edtAddress->text(), "sales@example.com");
    EXPECT_EQ(view->EdiConfig().EdiType, "Email");
    EXPECT_EQ(view->windowTitle(), "EDI设置");
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TEdiConfigViewTest, a_channel_of_another_type_is_saved_as_email_with_its_mail_box)
{
    const std::unique_ptr<TEdiConfigView> view = OpenChannel("1", SalesChannel);
    view->MailBox->Mail->edtPort->setText(" 993 ");
    view->MailBox->Mail->chkSSL->setChecked(true);

    view->btnOK->click();

    const plat::JsonPtr stored = StoredChannel("1");
    EXPECT_EQ(stored->GetString("type"), "Email");
    EXPECT_EQ(stored->GetString("name"), "Sales");
    EXPECT_EQ(stored->Get("config")->GetString("port"), "993");
    EXPECT_TRUE(stored->Get("config")->GetBoolean("isEncrypt"));
    EXPECT_EQ(stored->Get("config")->GetString("password"), "Pw-1");
    EXPECT_FALSE(PostedFormJson()->Contains("formId"));
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TEdiConfigViewTest, a_change_of_letter_case_asks_to_save_only_for_the_password)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TEdiConfigView &)> Edit;
        QStringList Questions;
    };
    const TCase cases[] = {
        {"name", [](TEdiConfigView &AView) { AView.edtName->setText("SALES"); }, {}},
        {"address", [](TEdiConfigView &AView) { AView.MailBox->Mail->edtAddress->setText("Sales@Example.com"); }, {}},
        {"password", [](TEdiConfigView &AView) { AView.MailBox->Mail->edtPassword->setText("pW-1"); },
         {"询问|已做了修改，退出前是否先进行保存?"}},
        {"name and back", [](TEdiConfigView &AView) {
             AView.edtName->setText("x");
             AView.edtName->setText("Sales");
         }, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TEdiConfigView> view = OpenChannel("1", SalesChannel);
        c.Edit(*view);
        FAnswers = {mrNo};

        EXPECT_TRUE(view->CanClose());

        EXPECT_EQ(Hints(), c.Questions);
    }
}

TEST_F(TEdiConfigViewTest, the_channel_needs_a_name_then_the_mail_box_s_checks)
{
    const std::unique_ptr<TEdiConfigView> view = OpenChannel("2");
    TOrviMailServerControls &mail = *view->MailBox->Mail;
    mail.edtPort->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|EDI名称不能为空!"},
                                   {mail.edtHost, "提示|邮件服务器不能为空!"},
                                   {mail.edtPort, "提示|端口不能为空!!", [&] { mail.edtPort->setText("abc"); }},
                                   {mail.edtPort, "警告|请输入有效的端口号", [&] { mail.edtPort->setText(" 143 "); }},
                                   {mail.edtAddress, "提示|邮件地址不能为空!"},
                               });

    EXPECT_EQ(view->MailBox->MailInfo().Port, "143");
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TEdiConfigViewTest, the_mail_box_starts_as_a_custom_imap_server_with_anonymous_access)
{
    const TEdiConfigView view;
    const TOrviMailServerControls &mail = *view.MailBox->Mail;

    EXPECT_EQ(mail.cbbMailServer->currentText(), "自定义");
    EXPECT_EQ(mail.edtPort->text(), "143");
    EXPECT_TRUE(mail.rbCredential[lckAnoymous]->isChecked());
    EXPECT_EQ(view.MailBox->MailInfo().Port, "143");
    EXPECT_EQ(view.MailBox->MailInfo().CredentialType, "Anoymous");
    EXPECT_FALSE(const_cast<TEdiConfigView &>(view).GetIsChanged());
}

TEST_F(TEdiConfigViewTest, the_mail_box_shows_no_entry_for_a_host_of_no_preset_and_applies_imap_presets)
{
    const std::unique_ptr<TEdiConfigView> view =
        OpenChannel("3", R"({"name":"x","config":{"host":"mail.corp.cn","port":"143","credentialType":"Anonymous"}})");
    TOrviMailServerControls &mail = *view->MailBox->Mail;

    EXPECT_EQ(mail.cbbMailServer->currentIndex(), -1);
    EXPECT_EQ(view->MailBox->MailInfo().CredentialType, "Anonymous");
    Choose(*mail.cbbMailServer, 3);
    EXPECT_EQ(mail.edtHost->text(), "imap.gmail.com");
    EXPECT_EQ(mail.edtPort->text(), "993");
    EXPECT_TRUE(mail.chkSSL->isChecked());
    EXPECT_EQ(view->MailBox->MailInfo().Port, "993");
    EXPECT_EQ(view->MailBox->MailInfo().CredentialType, "BaseIdentity");
    Choose(*mail.cbbMailServer, OrviCustomMailPreset);
    EXPECT_EQ(view->MailBox->MailInfo().Host, "");
    EXPECT_EQ(view->MailBox->MailInfo().Port, "143");
    EXPECT_EQ(view->MailBox->MailInfo().CredentialType, "Anoymous");
    EXPECT_FALSE(view->MailBox->MailInfo().IsEncryption);
}
