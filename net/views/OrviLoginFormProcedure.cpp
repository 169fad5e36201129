#include "OrviLoginFormProcedure.h"

namespace OrviLoginFormProcedureModule {

const QString AuthCodeType = QStringLiteral("authCode");
const QString StandardType = QStringLiteral("standard");

} // namespace OrviLoginFormProcedureModule

plat::JsonPtr TOrviLoginFormProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetString(QStringLiteral("appUrl"), AppUrl);
    result->SetString(QStringLiteral("redirectUrl"), RedirectUrl);
    result->SetString(QStringLiteral("redirectTarget"), RedirectTarget);
    result->SetString(QStringLiteral("loginType"), IsLoginByAuthCode ? OrviLoginFormProcedureModule::AuthCodeType
                                                                     : OrviLoginFormProcedureModule::StandardType);
    if (IsLoginByAuthCode)
        result->SetString(QStringLiteral("openID"), OpenID);
    else {
        result->SetString(QStringLiteral("account"), Account);
        result->SetString(QStringLiteral("password"), Password);
    }
    return result;
}

void TOrviLoginFormProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    const auto text = [&](const char *AKey) {
        return AProcedureJson ? AProcedureJson->GetString(QString::fromLatin1(AKey)) : QString();
    };
    AppUrl = text("appUrl");
    RedirectUrl = text("redirectUrl");
    RedirectTarget = text("redirectTarget");
    IsLoginByAuthCode = text("loginType") == OrviLoginFormProcedureModule::AuthCodeType;
    OpenID = IsLoginByAuthCode ? text("openID") : QString();
    Account = IsLoginByAuthCode ? QString() : text("account");
    Password = IsLoginByAuthCode ? QString() : text("password");
}

TspRef<IOrviProcedureExecutor> TOrviLoginFormProcedure::CreateExecuter()
{
    return spNew<TOrviLoginFormExecutor>(*this);
}
