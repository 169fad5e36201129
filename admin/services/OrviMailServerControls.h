#pragma once
// The controls of a mail server account, as the mail view and the mail box
// panels show them: the server drop-down (the public services, then
// "自定义", which is chosen at start), the group "邮件服务器设置" (host,
// port, SSL and the three authentication buttons, "匿名验证" chosen at
// start) and the group "系统邮箱" (address and the masked password). The
// ports are those of one protocol. Choosing an entry is left to the owner
// (the drop-down's activated signal), so that showing a record never
// applies a preset.

#include "OrviMailPresets.h"

#include <QtCore/QList>

#include <array>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

class TOrviMailServerControls
{
public:
    // The controls are children of AParent, laid out in ALayout.
    TOrviMailServerControls(QWidget &AParent, QVBoxLayout &ALayout, TOrviMailProtocol AProtocol,
                            const QString &AServerCaption);

    // Host, port, SSL and authentication of the drop-down's entry; "自定义"
    // empties the host and chooses anonymous access without SSL.
    void ApplyPreset(int APreset);
    // The stored type of the chosen button; empty when none is chosen.
    QString CredentialType() const;
    // Chooses the button of that stored type; any other text changes nothing.
    void ShowCredentialType(const QString &AType);
    // Every control that edits a value.
    QList<QWidget *> Controls() const;
    // The group "系统邮箱", for rows of the owner's own.
    QFormLayout &MailboxRows() const { return *FMailboxRows; }

    QComboBox *cbbMailServer;
    QGroupBox *grpServer;
    QLineEdit *edtHost;
    QLineEdit *edtPort;
    QCheckBox *chkSSL;
    // By TOrviCredentialKind.
    std::array<QRadioButton *, 3> rbCredential;
    QGroupBox *grpMailbox;
    QLineEdit *edtAddress;
    QLineEdit *edtPassword;

private:
    QGroupBox *ServerGroup(QWidget &AParent);
    QGroupBox *MailboxGroup(QWidget &AParent);

    TOrviMailProtocol FProtocol;
    QFormLayout *FMailboxRows = nullptr;
};
