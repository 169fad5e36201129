/*
 * Binds the shared mail server controls, a sender edit and an enabling box to the SMTP record.
 * UpdateFormView copies the record into the controls, CheckForm requires the texts, and BeforeSave
 * copies them back. Keys typed into the port edit pass through eventFilter first, which lets only
 * digits and editing keys reach it.
 */
#include "MailConfigView.h"

#include "OrviControlUtils.h"
#include "OrviMailServerControls.h"
#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TMailConfigView::TMailConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("邮件设置"));
    auto *layout = new QVBoxLayout(this);
    // Comes before the sender edit, which is placed in the mailbox group made here.
    Mail = std::make_unique<TOrviMailServerControls>(*this, *layout, TOrviMailProtocol::Smtp,
                                                     QStringLiteral("邮件服务器选择:"));
    edtSender = OrviNamed(new QLineEdit(Mail->grpMailbox), "edtSender");
    // Rows count from 0, so the sender becomes the second row.
    Mail->MailboxRows().insertRow(1, QStringLiteral("发件人:"), edtSender);
    // Tab goes down the rows as they are shown.
    setTabOrder(Mail->edtAddress, edtSender);
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用邮件通知功能"), this), "chkEnabled");
    layout->addWidget(chkEnabled);
    layout->addStretch();
    AddDialogButtons(*layout);

    Mail->edtPort->installEventFilter(this);
    // activated is emitted for the user's choice only. When UpdateFormView selects a preset by
    // code, ApplyPreset does not run over the values being loaded.
    connect(Mail->cbbMailServer, &QComboBox::activated, this, &TMailConfigView::cbbMailServerChange);
    WatchChanges(Mail->Controls() + QList<QWidget *>{edtSender, chkEnabled});
}

TMailConfigView::~TMailConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TMailConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviStmpConfig>();
}

void TMailConfigView::cbbMailServerChange(int AIndex)
{
    Mail->ApplyPreset(AIndex);
}

// Typed characters other than digits and backspace are swallowed; every
// typed key marks the view changed. A key with Ctrl is the box's command
// (Ctrl+A selects all, Ctrl+C copies), not a typed character.
bool TMailConfigView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != Mail->edtPort || AEvent->type() != QEvent::KeyPress)
        return TOrviSystemServiceView::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    const QString text = key->text();
    // Keys without text such as the arrows, and Tab and Esc, go on to the edit without marking a
    // change.
    if (text.isEmpty() || text.front() == u'\t' || text.front() == u'\x1b'
        || key->modifiers().testFlag(Qt::ControlModifier))
        return false;
    ControlChanged();
    QChar typed = text.front();
    // A refused character comes back as null: "7" stays and reaches the edit, while "x" is cleared
    // and the true result swallows the key.
    FilterDigitKey(typed);
    return typed.isNull();
}

void TMailConfigView::UpdateFormView()
{
    const TOrviStmpConfig &config = StmpConfig();
    Mail->edtHost->setText(config.Host);
    const int preset = OrviFindMailPreset(config.Host, TOrviMailProtocol::Smtp);
    // A host that matches no preset gives a negative index and leaves the selection alone.
    if (preset >= 0)
        Mail->cbbMailServer->setCurrentIndex(preset);
    Mail->edtPort->setText(config.Port);
    Mail->ShowCredentialType(config.CredentialType);
    Mail->chkSSL->setChecked(config.IsEncryption);
    Mail->edtAddress->setText(config.Address);
    edtSender->setText(config.Sender);
    Mail->edtPassword->setText(config.Password);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
    // Stays last, because filling the watched controls above can itself mark the view as changed.
    SetIsChanged(false);
}

bool TMailConfigView::CheckForm()
{
    // The checks stop at the first empty edit, so one message appears at a time, in this order.
    return CheckEditNotEmpty(Mail->edtHost, QStringLiteral("邮件服务器不能为空, 请输入一个正确服务器地址"))
           && CheckEditNotEmpty(Mail->edtPort, QStringLiteral("端口号不能为空, 请输入端口号"))
           && CheckEditNotEmpty(Mail->edtAddress, QStringLiteral("邮件地址不能为空,请输入邮件地址"))
           && CheckEditNotEmpty(edtSender, QStringLiteral("发件人不能为空,请输入发件人名称"))
           && CheckEditNotEmpty(Mail->edtPassword, QStringLiteral("请输入密码"));
}

void TMailConfigView::BeforeSave()
{
    TOrviStmpConfig &config = StmpConfig();
    config.Host = Mail->edtHost->text();
    config.Port = Mail->edtPort->text();
    config.IsEncryption = Mail->chkSSL->isChecked();
    config.Address = Mail->edtAddress->text();
    config.Sender = edtSender->text();
    config.Password = Mail->edtPassword->text();
    const QString credential = Mail->CredentialType();
    // An empty type means the controls offer no choice to store; the record then keeps the type it
    // had.
    if (!credential.isEmpty())
        config.CredentialType = credential;
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
