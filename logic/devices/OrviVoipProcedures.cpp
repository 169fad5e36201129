#include "OrviVoipProcedures.h"

#include "OrviBizView.h"
#include "OrviPageService.h"
#include "OrviParamValueList.h"
#include "OrviServiceIntent.h"

#include <JsonNode.h>

namespace OrviVoipProceduresModule {

// The "callType" words by TPhoneCallType.
constexpr const char16_t *CallTypeNames[] = {u"voice", u"video", u"landing"};

TPhoneCallType CallTypeOf(const QString &AName)
{
    for (int type = pctVideo; type <= pctVoiceLanding; ++type)
        if (AName.compare(QStringView(CallTypeNames[type]), Qt::CaseInsensitive) == 0)
            return TPhoneCallType(type);
    return pctVoice;
}

// An intent without fields of its own.
template <class TIntent>
class TOrviVoipPostExecutor : public TOrviVoipExecutor
{
protected:
    std::unique_ptr<TOrviClientIntent> BuildIntent(TOrviParamValueList *) override
    {
        return FBizForm->GetView()->CreateClientIntent<TIntent>();
    }
};

class TOrviVoipRegistClientExecutor : public TOrviVoipExecutor
{
protected:
    std::unique_ptr<TOrviClientIntent> BuildIntent(TOrviParamValueList *) override { return nullptr; }
};

class TOrviReleaseCallExecutor : public TOrviVoipExecutor
{
public:
    explicit TOrviReleaseCallExecutor(std::int32_t AReason) : FReason(AReason) {}

protected:
    std::unique_ptr<TOrviClientIntent> BuildIntent(TOrviParamValueList *) override
    {
        auto intent = FBizForm->GetView()->CreateClientIntent<TOrviReleaseCallIntent>();
        intent->FReason = FReason;
        return intent;
    }

private:
    std::int32_t FReason;
};

class TOrviVoipMakeCallExecutor : public TOrviVoipExecutor
{
public:
    explicit TOrviVoipMakeCallExecutor(TPhoneCallType ACallType) : FCallType(ACallType) {}

protected:
    // The number is the first parameter's value.
    std::unique_ptr<TOrviClientIntent> BuildIntent(TOrviParamValueList *AParamList) override
    {
        auto intent = FBizForm->GetView()->CreateClientIntent<TOrviMakeCallIntent>();
        intent->FCallType = FCallType;
        if (AParamList && AParamList->GetCount() > 0)
            intent->FNumber = AParamList->GetStrValue(AParamList->GetName(0));
        return intent;
    }

private:
    TPhoneCallType FCallType;
};

} // namespace OrviVoipProceduresModule

namespace voip = OrviVoipProceduresModule;

std::unique_ptr<EOrviException> EVoipIntentTimeoutException::Clone() const
{
    return std::make_unique<EVoipIntentTimeoutException>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviVoipAcceptCallProcedure::CreateExecuter()
{
    return spNew<voip::TOrviVoipPostExecutor<TOrviAcceptCallIntent>>();
}

TspRef<IOrviProcedureExecutor> TOrviVoipRegistClientProcedure::CreateExecuter()
{
    return spNew<voip::TOrviVoipRegistClientExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviVoipUnRegistClientProcedure::CreateExecuter()
{
    return spNew<voip::TOrviVoipPostExecutor<TOrviRemoveClientRegistIntent>>();
}

plat::JsonPtr TOrviReleaseCallProcedure::SaveToJson() const
{
    plat::JsonPtr json = TOrviVoipProcedure::SaveToJson();
    json->SetInteger(QStringLiteral("resaon"), Resaon);
    return json;
}

void TOrviReleaseCallProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviVoipProcedure::ReadFromJson(AProcedureJson);
    Resaon = AProcedureJson ? std::int32_t(AProcedureJson->GetInteger(QStringLiteral("resaon"))) : 0;
}

TspRef<IOrviProcedureExecutor> TOrviReleaseCallProcedure::CreateExecuter()
{
    return spNew<voip::TOrviReleaseCallExecutor>(Resaon);
}

plat::JsonPtr TOrviVoipMackCallProcedure::SaveToJson() const
{
    plat::JsonPtr json = TOrviVoipProcedure::SaveToJson();
    json->SetString(QStringLiteral("callType"), QString::fromUtf16(voip::CallTypeNames[CallType]));
    json->SetString(QStringLiteral("number"), Number);
    return json;
}

void TOrviVoipMackCallProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviVoipProcedure::ReadFromJson(AProcedureJson);
    CallType = voip::CallTypeOf(AProcedureJson ? AProcedureJson->GetString(QStringLiteral("callType")) : QString());
    Number = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("number")) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviVoipMackCallProcedure::CreateExecuter()
{
    return spNew<voip::TOrviVoipMakeCallExecutor>(CallType);
}

bool TOrviVoipExecutor::DoExecute(TOrviParamValueList *AParamList)
{
    const std::unique_ptr<TOrviClientIntent> intent = BuildIntent(AParamList);
    if (!intent)
        return true;
    TOrviPageService *service = FBizForm->GetPageService();
    if (!service)
        throw EOrviException(QStringLiteral("获取服务中心句合柄失败，请重试"));
    plat::LRESULT answer = 0;
    if (!service->SetIntent(*intent, answer))
        throw EVoipIntentTimeoutException(QStringLiteral("%1超时，请重试!").arg(QStringLiteral("访问服务中心进程")));
    intent->CheckResult(std::int32_t(answer));
    return true;
}
