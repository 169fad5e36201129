#pragma once
// The configurations of the services around user accounts, each the
// "m_config" of its system service record: how verification codes are
// sent, the defaults given to self-registered and automatically
// authorised users, and the verification used to reset a password.
// Reading no JSON object changes nothing.

#include "OrviParamBindManager.h"
#include "OrviSystemServiceForm.h"

#include <QtCore/QString>

// A code goes out through a message channel with a subject, a text and the
// values of its parameters; it stays valid Timeout minutes and may be sent
// SendMaxCount times.
class TOrviVerifiCodeServiceDefine : public TOrviServiceDefine
{
public:
    // Every key; a missing integer reads as 0.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    // {"passServiceName", "sendMaxCount", "msgSubject", "timeout",
    // "msgTemplate", "paramBindList"}, the integers as numbers.
    plat::JsonPtr SaveToJson() const override;

    TOrviParamBindManager &ParamBindManager() { return FParamBindManager; }

    // The message channel.
    QString PassServiceName;
    int SendMaxCount = 1;
    QString MSGSubject;
    QString MSGTemplate;
    // Minutes.
    int Timeout = 15;

private:
    TOrviParamBindManager FParamBindManager;
};

// The self-registration and the automatic authorisation service.
class TOrviUserRegisterDefine : public TOrviServiceDefine
{
public:
    // {"defaultRole", "dDefaultPostUrl", and "verifiCodeServiceName" only
    // when it is not empty}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString DefaultRole;
    // The default post's path.
    QString DefaultPostUrl;
    QString VerifiCodeServiceName;
};

class TOrviUserResetPwdDefine : public TOrviServiceDefine
{
public:
    // {"condition", "verifiCodeServiceName"}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    // No view edits it: it is written back as it was read (null without).
    plat::JsonPtr Condition;
    QString VerifiCodeServiceName;
};
