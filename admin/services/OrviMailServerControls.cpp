/*
 * Builds the widgets of a mail server account and translates between its three credential buttons
 * and the stored type texts. The constructor lays out the drop-down and calls the two group
 * builders, which fill the public control pointers. After that ApplyPreset writes an entry of the
 * preset table into the server fields, while CredentialType and ShowCredentialType map the buttons
 * to and from OrviCredentialTypes. The buttons, their captions and names and the stored types
 * share one index, TOrviCredentialKind, so their order must stay the same.
 */
#include "OrviMailServerControls.h"

#include "OrviServiceControls_p.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// ServerGroup reads both tables by the index of rbCredential, so a further kind needs an entry in
// each of them as well as a larger array in the header.
const char16_t *const CredentialCaptions[] = {u"匿名验证", u"基本身份验证", u"集成Windows身份验证"};
const char *const CredentialNames[] = {"rbAnoymous", "rbBaseIdentity", "rbWindows"};

} // namespace

TOrviMailServerControls::TOrviMailServerControls(QWidget &AParent, QVBoxLayout &ALayout, TOrviMailProtocol AProtocol,
                                                 const QString &AServerCaption)
    : FProtocol(AProtocol)
{
    cbbMailServer = OrviNamed(new QComboBox(&AParent), "cbbMailServer");
    for (const TOrviMailPreset &preset : OrviMailPresets)
        cbbMailServer->addItem(QString::fromUtf16(preset.Caption));
    auto *serverRow = new QHBoxLayout;
    serverRow->addWidget(new QLabel(AServerCaption, &AParent));
    serverRow->addWidget(cbbMailServer, 1);
    ALayout.addLayout(serverRow);
    // The groups come before the start values below, which write to edtPort and rbCredential.
    ALayout.addWidget(ServerGroup(AParent));
    ALayout.addWidget(MailboxGroup(AParent));
    // Selecting an entry in code does not emit the activated signal, so the port and the button
    // that belong to it are set here too; for Imap the port becomes "143".
    cbbMailServer->setCurrentIndex(OrviCustomMailPreset);
    edtPort->setText(QString::fromUtf16(OrviMailPresets[OrviCustomMailPreset].Ports[std::size_t(AProtocol)]));
    rbCredential[lckAnoymous]->setChecked(true);
}

QGroupBox *TOrviMailServerControls::ServerGroup(QWidget &AParent)
{
    grpServer = OrviNamed(new QGroupBox(QStringLiteral("邮件服务器设置"), &AParent), "grpServer");
    auto *rows = new QFormLayout(grpServer);
    edtHost = OrviNamed(new QLineEdit(grpServer), "edtHost");
    edtPort = OrviNamed(new QLineEdit(grpServer), "edtPort");
    chkSSL = OrviNamed(new QCheckBox(QStringLiteral("此服务器连接要求加密验证(SSL)"), grpServer), "chkSSL");
    rows->addRow(QStringLiteral("邮件服务器:"), edtHost);
    rows->addRow(QStringLiteral("端口号:"), edtPort);
    rows->addRow(chkSSL);
    auto *credentials = new QGroupBox(QStringLiteral("验证方式"), grpServer);
    auto *buttons = new QHBoxLayout(credentials);
    // The group is exclusive: checking one button unchecks the others, so the methods below only
    // need to check the wanted one.
    auto *group = new QButtonGroup(credentials);
    for (std::size_t kind = 0; kind < rbCredential.size(); ++kind) {
        rbCredential[kind] =
            OrviNamed(new QRadioButton(QString::fromUtf16(CredentialCaptions[kind]), credentials), CredentialNames[kind]);
        group->addButton(rbCredential[kind]);
        buttons->addWidget(rbCredential[kind]);
    }
    rows->addRow(credentials);
    return grpServer;
}

QGroupBox *TOrviMailServerControls::MailboxGroup(QWidget &AParent)
{
    grpMailbox = OrviNamed(new QGroupBox(QStringLiteral("系统邮箱"), &AParent), "grpMailbox");
    // Kept in a member because MailboxRows hands this layout to the owner, whose rows then follow
    // the address and the password.
    FMailboxRows = new QFormLayout(grpMailbox);
    edtAddress = OrviNamed(new QLineEdit(grpMailbox), "edtAddress");
    edtPassword = OrviSecretEdit(grpMailbox, "edtPassword");
    FMailboxRows->addRow(QStringLiteral("邮件地址:"), edtAddress);
    FMailboxRows->addRow(QStringLiteral("密码:"), edtPassword);
    return grpMailbox;
}

void TOrviMailServerControls::ApplyPreset(int APreset)
{
    // A drop-down without a selection gives -1; that and an index above 4 would read outside the
    // preset table.
    if (APreset < 0 || APreset > OrviCustomMailPreset)
        return;
    const TOrviMailPreset &preset = OrviMailPresets[APreset];
    // For Gmail and Imap this gives "imap.gmail.com", port "993", SSL on and the lckBaseIdentity
    // button.
    edtHost->setText(OrviMailPresetHost(APreset, FProtocol));
    edtPort->setText(QString::fromUtf16(preset.Ports[std::size_t(FProtocol)]));
    chkSSL->setChecked(preset.IsEncryption);
    rbCredential[preset.Credential]->setChecked(true);
}

QString TOrviMailServerControls::CredentialType() const
{
    for (std::size_t kind = 0; kind < rbCredential.size(); ++kind)
        if (rbCredential[kind]->isChecked())
            return QString::fromUtf16(OrviCredentialTypes[kind]);
    return QString();
}

void TOrviMailServerControls::ShowCredentialType(const QString &AType)
{
    for (std::size_t kind = 0; kind < rbCredential.size(); ++kind)
        if (AType == QString::fromUtf16(OrviCredentialTypes[kind]))
            rbCredential[kind]->setChecked(true);
}

QList<QWidget *> TOrviMailServerControls::Controls() const
{
    return {cbbMailServer, edtHost, edtPort, chkSSL, rbCredential[0], rbCredential[1], rbCredential[2],
            edtAddress, edtPassword};
}
