#pragma once
// A mail server account: the SMTP account of the mail service
// (TOrviStmpConfig, the service's "m_config") and the IMAP mail box of an
// EDI channel. The password is kept as typed; the server expects it so.
// Reading no JSON object changes nothing; a key absent from an object
// reads as empty (false for "isEncrypt").

#include "OrviSystemServiceForm.h"

#include <QtCore/QString>

class TOrviMailInfo : public TOrviServiceDefine
{
public:
    // The six values of another account.
    void Assigned(const TOrviMailInfo &ASrc);

    // {"host", "port", "isEncrypt", "credentialType", "address", "password"}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString Host;
    QString Port;
    // The connection uses SSL.
    bool IsEncryption = false;
    // "Anoymous", "BaseIdentity" or "Windows".
    QString CredentialType;
    QString Address;
    QString Password;
};

class TOrviStmpConfig : public TOrviMailInfo
{
public:
    // The account's keys, then "sender".
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    // The sender's display name.
    QString Sender;
};
