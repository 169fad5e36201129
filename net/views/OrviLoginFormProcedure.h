#pragma once
// The client procedure "appLogin": the settings of a login to a platform
// application that a designer can keep in a client formula.
//
//     {"caption", "name", "appUrl", "redirectUrl", "redirectTarget",
//      "loginType": "standard" | "authCode",
//      "account", "password"  (standard) | "openID"  (authCode)}
//
// Its executor does nothing and stops the code block.

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"

class TOrviLoginFormProcedure : public TOrviProcedureKind<TOrviLoginFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviLoginFormProcedure"); }
    QString GetName() const override { return QStringLiteral("appLogin"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    QString Account;
    QString Password;
    QString AppUrl;
    QString RedirectUrl;
    QString RedirectTarget;
    bool IsLoginByAuthCode = false;
    QString OpenID;
};

class TOrviLoginFormExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviLoginFormExecutor(TOrviLoginFormProcedure &AProcedure) : FLoginFormProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override { return false; }

private:
    TOrviLoginFormProcedure &FLoginFormProcedure;
};
