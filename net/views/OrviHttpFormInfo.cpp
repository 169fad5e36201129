#include "OrviHttpFormInfo.h"

#include "JsonNode.h"

namespace OrviHttpFormInfoModule {

struct TTargetText
{
    TOrviActionTarget Target;
    QStringView Text;
};

// Every other text reads, and latSelf writes, as "_self".
constexpr TTargetText TargetTexts[] = {{latTop, u"_top"}, {latDlg, u"dialog"}, {latPage, u"page"}};

QString TargetToText(TOrviActionTarget ATarget)
{
    for (const TTargetText &entry : TargetTexts)
        if (entry.Target == ATarget)
            return entry.Text.toString();
    return QStringLiteral("_self");
}

TOrviActionTarget TextToTarget(const QString &AText)
{
    for (const TTargetText &entry : TargetTexts)
        if (entry.Text == AText)
            return entry.Target;
    return latSelf;
}

} // namespace OrviHttpFormInfoModule

std::unique_ptr<TOrviFormActionInfo> TOrviFormActionInfo::CreateAsynAction(const QString &AUrl,
                                                                           const QString &AMethd)
{
    auto action = std::make_unique<TOrviFormActionInfo>();
    action->Action = AUrl;
    action->Method = AMethd;
    return action;
}

std::unique_ptr<TOrviFormActionInfo> TOrviFormActionInfo::CreateAsynGetAction(const QString &AUrl)
{
    return CreateAsynAction(AUrl, QStringLiteral("GET"));
}

std::unique_ptr<TOrviFormActionInfo> TOrviFormActionInfo::CreateAsynPostAction(const QString &AUrl,
                                                                               TOrviOnRedirectStyle AOnRedirect)
{
    auto action = CreateAsynAction(AUrl, QStringLiteral("POST"));
    action->FOnRedirectStyle = AOnRedirect;
    return action;
}

std::unique_ptr<TOrviFormActionInfo> TOrviFormActionInfo::CreateGetAction(const QString &AUrl)
{
    auto action = CreateAsynGetAction(AUrl);
    action->IsAsynchronous = false;
    return action;
}

std::unique_ptr<TOrviFormActionInfo> TOrviFormActionInfo::Clone() const
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    SaveToJson(json);
    auto copy = std::make_unique<TOrviFormActionInfo>();
    copy->ReadJosn(json);
    return copy;
}

void TOrviFormActionInfo::ReadJosn(const plat::JsonPtr &AServerActionJso)
{
    Action = AServerActionJso->GetString(QStringLiteral("action"));
    Method = AServerActionJso->GetString(QStringLiteral("method"));
    FormEnctype = AServerActionJso->GetString(QStringLiteral("formEnctype"));
    AServerActionJso->ReadBoolean(QStringLiteral("isAsynchronous"), IsAsynchronous);
    SetSavedFlag = AServerActionJso->GetBoolean(QStringLiteral("setSavedFlag"));
    FFieldList.ReadFromJson(AServerActionJso->Get(QStringLiteral("fieldList")));
    FOnRedirectStyle =
        AServerActionJso->GetString(QStringLiteral("onRedirectType")) == u"page" ? orsPage : orsRetryData;
    Target = OrviHttpFormInfoModule::TextToTarget(AServerActionJso->GetString(QStringLiteral("target")));
}

void TOrviFormActionInfo::SaveToJson(const plat::JsonPtr &AServerActionJso) const
{
    AServerActionJso->SetString(QStringLiteral("action"), Action);
    AServerActionJso->SetString(QStringLiteral("method"), Method);
    AServerActionJso->SetString(QStringLiteral("formEnctype"), FormEnctype);
    AServerActionJso->SetBoolean(QStringLiteral("isAsynchronous"), IsAsynchronous);
    AServerActionJso->SetBoolean(QStringLiteral("setSavedFlag"), SetSavedFlag);
    AServerActionJso->Set(QStringLiteral("fieldList"), FFieldList.SaveToJson());
    AServerActionJso->SetString(QStringLiteral("onRedirectType"),
                                FOnRedirectStyle == orsPage ? QStringLiteral("page") : QStringLiteral("data"));
    AServerActionJso->SetString(QStringLiteral("target"), OrviHttpFormInfoModule::TargetToText(Target));
}

bool TOrviFormDataHelper::IsMultipartEnctype(const QString &AEnctype)
{
    return AEnctype.compare(u"multipart/form-data", Qt::CaseInsensitive) == 0;
}

bool TOrviFormDataHelper::IsStyleData(const QString &s)
{
    return s.compare(u"x-orvi-form-style", Qt::CaseInsensitive) == 0
           || s.compare(u"x-orvi-bpmn2.0", Qt::CaseInsensitive) == 0;
}
