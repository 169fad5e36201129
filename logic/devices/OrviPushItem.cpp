#include "OrviPushItem.h"

#include "JsonNode.h"

namespace OrviPushItemModule {

// A member of another process: anything but an integer reads as 0.
std::int32_t IntegerOf(const plat::JsonPtr &AJo, const QString &AKey)
{
    const plat::JsonPtr value = AJo ? AJo->Get(AKey) : plat::JsonPtr();
    return value && value->IsKind(plat::TJsonKind::Integer) ? std::int32_t(value->AsInteger()) : 0;
}

} // namespace OrviPushItemModule

namespace push = OrviPushItemModule;

plat::JsonPtr TOrviPushItem::SaveToJson() const
{
    plat::JsonPtr json = TOrviServiceIntent::SaveToJson();
    json->SetString(QStringLiteral("type"), GetType());
    return json;
}

QString TOrviAgentStatePush::GetDisplay() const
{
    return QStringLiteral("类型:座席状态改变,座席状态:%1,代码:%2").arg(State).arg(Result);
}

void TOrviAgentStatePush::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    State = push::IntegerOf(ABeanJo, QStringLiteral("state"));
    Result = push::IntegerOf(ABeanJo, QStringLiteral("result"));
}

plat::JsonPtr TOrviAgentStatePush::SaveToJson() const
{
    plat::JsonPtr json = TOrviPushItem::SaveToJson();
    json->SetInteger(QStringLiteral("state"), State);
    json->SetInteger(QStringLiteral("result"), Result);
    return json;
}

QString TOrviCMCOperateResult::GetDisplay() const
{
    return QStringLiteral("类型:CMC操作结果,操作:%1,代码:%2,错误信息:%3").arg(Op).arg(Result).arg(Error);
}

void TOrviCMCOperateResult::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    Op = push::IntegerOf(ABeanJo, QStringLiteral("op"));
    Result = push::IntegerOf(ABeanJo, QStringLiteral("result"));
    Error = !IsSucc() && ABeanJo ? ABeanJo->GetString(QStringLiteral("error")) : QString();
}

plat::JsonPtr TOrviCMCOperateResult::SaveToJson() const
{
    plat::JsonPtr json = TOrviPushItem::SaveToJson();
    json->SetInteger(QStringLiteral("op"), Op);
    json->SetInteger(QStringLiteral("result"), Result);
    if (!IsSucc())
        json->SetString(QStringLiteral("error"), Error);
    return json;
}
