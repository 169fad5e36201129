#pragma once
// The call-centre procedure kinds. Templates control calls through the
// client's call-centre service: each executor sends its intent, made
// through the view so that it carries the sending page, with the page
// service and waits for the answer; the softphone library is never called
// from here. JSON after the base keys:
//
//     "releaseCall": {"resaon": <integer reason, default 0; spelled so>}
//     "makeCall":    {"callType": "voice" | "video" | "landing" (read ignoring
//                     case, anything else is "voice"), "number": <expression>}
//
// A page without a service process raises "获取服务中心句合柄失败，请重试"; a
// service that does not answer EVoipIntentTimeoutException
// "访问服务中心进程超时，请重试!"; an answer reporting failure the intent's
// error. Main thread.

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"
#include "OrviException.h"
#include "OrviFormProcedurePerformer.h"
#include "PhoneCallTypes.h"

#include <memory>

class TOrviClientIntent;

class EVoipIntentTimeoutException : public TOrviRaisable<EVoipIntentTimeoutException, EOrviException>
{
public:
    using TOrviRaisable::TOrviRaisable;
    std::unique_ptr<EOrviException> Clone() const override;
};

class TOrviVoipProcedure : public TOrviClientProcedure
{
public:
    TOrviScopes Scopes() const override { return 0; }
};

// Has no executor: running it does nothing.
class TOrviVoipLoginProcedure : public TOrviProcedureKind<TOrviVoipLoginProcedure, TOrviVoipProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviVoipLoginProcedure"); }
    QString GetName() const override { return QStringLiteral("voipLogin"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override { return {}; }
};

class TOrviVoipAcceptCallProcedure : public TOrviProcedureKind<TOrviVoipAcceptCallProcedure, TOrviVoipProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviVoipAcceptCallProcedure"); }
    QString GetName() const override { return QStringLiteral("acceptCall"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// Sends nothing; the block goes on.
class TOrviVoipRegistClientProcedure : public TOrviProcedureKind<TOrviVoipRegistClientProcedure, TOrviVoipProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviVoipRegistClientProcedure"); }
    QString GetName() const override { return QStringLiteral("registVoipClient"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviVoipUnRegistClientProcedure
    : public TOrviProcedureKind<TOrviVoipUnRegistClientProcedure, TOrviVoipProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviVoipUnRegistClientProcedure"); }
    QString GetName() const override { return QStringLiteral("unregistVoipClient"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviReleaseCallProcedure : public TOrviProcedureKind<TOrviReleaseCallProcedure, TOrviVoipProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviReleaseCallProcedure"); }
    QString GetName() const override { return QStringLiteral("releaseCall"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    std::int32_t Resaon = 0;
};

// The number is an expression that the make-call performer evaluates into
// the parameter "电话号码".
class TOrviVoipMackCallProcedure : public TOrviProcedureKind<TOrviVoipMackCallProcedure, TOrviVoipProcedure>,
                                   public IOrviCallNumberSetting
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviVoipMackCallProcedure"); }
    QString GetName() const override { return QStringLiteral("makeCall"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
    QString GetNumber() const override { return Number; }

    TPhoneCallType CallType = pctVoice;
    QString Number;
};

// Builds its intent and sends it; true once the service answered success.
class TOrviVoipExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
    // None sends nothing.
    virtual std::unique_ptr<TOrviClientIntent> BuildIntent(TOrviParamValueList *AParamList) = 0;
};
