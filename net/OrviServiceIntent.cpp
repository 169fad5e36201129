#include "OrviServiceIntent.h"

#include "Exception.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kSendTimeoutMs = 10000;

} // namespace

bool TOrviServiceIntent::Send(plat::HWND ADest, plat::LRESULT &AMsgResult) const
{
    const QString text = SaveToJsonStr();
    plat::COPYDATASTRUCT data;
    data.dwData = GetMsg();
    data.cbData = std::uint32_t(text.size() * 2);
    data.lpData = text.utf16();
    const std::optional<plat::LRESULT> result = plat::SendMessageTimeout(
        ADest, plat::WM_COPYDATA, plat::WPARAM(FSender), reinterpret_cast<plat::LPARAM>(&data), kSendTimeoutMs);
    if (!result)
        return false;
    AMsgResult = *result;
    return true;
}

void TOrviClientIntent::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    if (!ABeanJo)
        return;
    FSender = plat::HWND(ABeanJo->GetInteger(QStringLiteral("sender")));
    FAppId = ABeanJo->GetInteger(QStringLiteral("app"));
}

plat::JsonPtr TOrviClientIntent::SaveToJson() const
{
    plat::JsonPtr json = TOrviServiceIntent::SaveToJson();
    json->SetInteger(QStringLiteral("sender"), std::int64_t(FSender));
    json->SetInteger(QStringLiteral("app"), FAppId);
    return json;
}

void TOrviVoipServiceConnectIntent::CheckResult(std::int32_t ACode) const
{
    switch (ACode) {
    case 0:
        return;
    case 1:
        throw Exception(QStringLiteral("获取会话信息失败"));
    case 2:
        throw Exception(QStringLiteral("登录VoipSDK失败"));
    default:
        throw Exception(QStringLiteral("未知返回值[%1]").arg(ACode));
    }
}

void TOrviVoipServiceConnectIntent::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    TOrviClientIntent::ReadFromJson(ABeanJo);
    if (!ABeanJo)
        return;
    FToken = ABeanJo->GetString(QStringLiteral("token"));
    FTempPasswordUrl = ABeanJo->GetString(QStringLiteral("url"));
    FVoip = ABeanJo->GetString(QStringLiteral("voip"));
    FAccount = ABeanJo->GetString(QStringLiteral("account"));
    FUser = ABeanJo->GetString(QStringLiteral("user"));
    FDomainPath = ABeanJo->GetString(QStringLiteral("domainPath"));
}

plat::JsonPtr TOrviVoipServiceConnectIntent::SaveToJson() const
{
    plat::JsonPtr json = TOrviClientIntent::SaveToJson();
    json->SetString(QStringLiteral("token"), FToken);
    json->SetString(QStringLiteral("url"), FTempPasswordUrl);
    json->SetString(QStringLiteral("voip"), FVoip);
    json->SetString(QStringLiteral("account"), FAccount);
    json->SetString(QStringLiteral("user"), FUser);
    json->SetString(QStringLiteral("domainPath"), FDomainPath);
    return json;
}

bool TOrviVoidPostIntent::Send(plat::HWND ADest, plat::LRESULT &) const
{
    return plat::PostMessage(ADest, GetMsg(), plat::WPARAM(FAppId), plat::LPARAM(FSender));
}

void TOrviIncomingCallNotice::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    if (!ABeanJo)
        return;
    CallId = ABeanJo->GetString(QStringLiteral("callId"));
    Caller = ABeanJo->GetString(QStringLiteral("caller"));
    NickName = ABeanJo->GetString(QStringLiteral("nickName"));
}

plat::JsonPtr TOrviIncomingCallNotice::SaveToJson() const
{
    plat::JsonPtr json = TOrviServiceIntent::SaveToJson();
    json->SetString(QStringLiteral("callId"), CallId);
    json->SetString(QStringLiteral("caller"), Caller);
    json->SetString(QStringLiteral("nickName"), NickName);
    return json;
}

void TOrviMakeCallIntent::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    TOrviClientIntent::ReadFromJson(ABeanJo);
    if (!ABeanJo)
        return;
    FCallType = std::int32_t(ABeanJo->GetInteger(QStringLiteral("callType")));
    FNumber = ABeanJo->GetString(QStringLiteral("number"));
}

plat::JsonPtr TOrviMakeCallIntent::SaveToJson() const
{
    plat::JsonPtr json = TOrviClientIntent::SaveToJson();
    json->SetInteger(QStringLiteral("callType"), FCallType);
    json->SetString(QStringLiteral("number"), FNumber);
    return json;
}

void TOrviReleaseCallIntent::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    TOrviClientIntent::ReadFromJson(ABeanJo);
    if (ABeanJo)
        FReason = std::int32_t(ABeanJo->GetInteger(QStringLiteral("reason")));
}

plat::JsonPtr TOrviReleaseCallIntent::SaveToJson() const
{
    plat::JsonPtr json = TOrviClientIntent::SaveToJson();
    json->SetInteger(QStringLiteral("reason"), FReason);
    return json;
}

void TOrviIntentApp::PostIntent(plat::UINT ACode, std::unique_ptr<TOrviServiceIntent> AIntent)
{
    const auto *intent = AIntent.get();
    FIntentList.push_back(std::move(AIntent));
    plat::PostMessage(Handle(), ACode, 0, reinterpret_cast<plat::LPARAM>(intent));
}

bool TOrviIntentApp::HasIntent(const TOrviServiceIntent *AIntent) const
{
    return std::any_of(FIntentList.begin(), FIntentList.end(),
                       [AIntent](const auto &AKept) { return AKept.get() == AIntent; });
}

void TOrviIntentApp::RemoveIntent(const TOrviServiceIntent *AIntent)
{
    const auto found = std::find_if(FIntentList.begin(), FIntentList.end(),
                                    [AIntent](const auto &AKept) { return AKept.get() == AIntent; });
    if (found != FIntentList.end())
        FIntentList.erase(found);
}
