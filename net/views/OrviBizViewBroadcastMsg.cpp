#include "OrviBizViewBroadcastMsg.h"

#include "FileLog.h"
#include "JsonNode.h"
#include "OrviExceptionMessage.h"
#include "OrviPageService.h"

#include <functional>

namespace OrviBroadcastKey {

const QString Type = QStringLiteral("type");
const QString Url = QStringLiteral("url");
const QString FormId = QStringLiteral("formId");
const QString TemplateName = QStringLiteral("templateName");
const QString CatalogId = QStringLiteral("catalogId");
const QString ClassTemplateName = QStringLiteral("classTemplateName");
const QString OldTemplateName = QStringLiteral("oldTemplateName");

} // namespace OrviBroadcastKey

namespace OrviBroadcastMsg {

using plat::JsonPtr;

struct TMsgClass
{
    QStringView TypeText;
    std::function<std::unique_ptr<TOrviBizViewBroadcastMsg>()> Create;
};

template <class TMsg>
TMsgClass ClassOf()
{
    return {TMsg::TypeText, [] { return std::make_unique<TMsg>(); }};
}

const TMsgClass *FindClass(const QString &AType)
{
    static const TMsgClass classes[] = {
        ClassOf<TOrviUpdateFormBroadcastMsg>(),     ClassOf<TOrviDelFormBroadcastMsg>(),
        ClassOf<TOrviUpdateTemplateBroadcastMsg>(), ClassOf<TOrviDelTempateBroadcastMsg>(),
        ClassOf<TOrviUpdateCatalogBroadcastMsg>(),
    };
    for (const TMsgClass &msgClass : classes)
        if (msgClass.TypeText == AType)
            return &msgClass;
    return nullptr;
}

// The message of type AType read from AMsg; none when the text is not a
// JSON object, names another type or none.
std::unique_ptr<TOrviBizViewBroadcastMsg> ReadMsg(const QString &AMsg, QStringView AOnlyType = {})
{
    if (AMsg.isEmpty())
        return nullptr;
    const JsonPtr json = plat::TJsonNode::Parse(AMsg);
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        return nullptr;
    const QString type = json->GetString(OrviBroadcastKey::Type);
    const TMsgClass *msgClass = FindClass(type);
    if (!msgClass || (!AOnlyType.isEmpty() && AOnlyType != type))
        return nullptr;
    std::unique_ptr<TOrviBizViewBroadcastMsg> msg = msgClass->Create();
    msg->ReadFromJson(json);
    return msg;
}

template <class TMsg>
bool TryTo(const QString &AMsg, std::unique_ptr<TMsg> &ACmdObj)
{
    std::unique_ptr<TOrviBizViewBroadcastMsg> msg = ReadMsg(AMsg, TMsg::TypeText);
    if (!msg)
        return false;
    ACmdObj.reset(static_cast<TMsg *>(msg.release()));
    return true;
}

template <class TMsg>
TMsg FormMsg(const QString &ATemplateName, const QString &AFormID)
{
    TMsg msg;
    msg.FTemplateName = ATemplateName;
    msg.FFormID = AFormID;
    return msg;
}

} // namespace OrviBroadcastMsg

QString TOrviBizViewBroadcastMsg::SaveToJsonStr() const
{
    return SaveToJson()->AsJson();
}

void TOrviBizViewFormBroadcastMsg::ReadFromJson(const plat::JsonPtr &AJson)
{
    FUrl = AJson->GetString(OrviBroadcastKey::Url);
    FFormID = AJson->GetString(OrviBroadcastKey::FormId);
    FTemplateName = AJson->GetString(OrviBroadcastKey::TemplateName);
}

plat::JsonPtr TOrviBizViewFormBroadcastMsg::SaveToJson() const
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(OrviBroadcastKey::Type, GetMsgTypeStr());
    json->SetString(OrviBroadcastKey::Url, FUrl);
    json->SetString(OrviBroadcastKey::FormId, FFormID);
    json->SetString(OrviBroadcastKey::TemplateName, FTemplateName);
    return json;
}

void TOrviUpdateTemplateBroadcastMsg::ReadFromJson(const plat::JsonPtr &AJson)
{
    TOrviBizViewFormBroadcastMsg::ReadFromJson(AJson);
    CatalogID = AJson->GetString(OrviBroadcastKey::CatalogId);
    ClassTemplateName = AJson->GetString(OrviBroadcastKey::ClassTemplateName);
    OldTemplateName = AJson->GetString(OrviBroadcastKey::OldTemplateName);
}

plat::JsonPtr TOrviUpdateTemplateBroadcastMsg::SaveToJson() const
{
    const plat::JsonPtr json = TOrviBizViewFormBroadcastMsg::SaveToJson();
    json->SetString(OrviBroadcastKey::CatalogId, CatalogID);
    json->SetString(OrviBroadcastKey::ClassTemplateName, ClassTemplateName);
    json->SetString(OrviBroadcastKey::OldTemplateName, OldTemplateName);
    return json;
}

void TOrviDelTempateBroadcastMsg::ReadFromJson(const plat::JsonPtr &AJson)
{
    TOrviBizViewFormBroadcastMsg::ReadFromJson(AJson);
    ClassTemplateName = AJson->GetString(OrviBroadcastKey::ClassTemplateName);
    CatalogID = AJson->GetString(OrviBroadcastKey::CatalogId);
}

plat::JsonPtr TOrviDelTempateBroadcastMsg::SaveToJson() const
{
    const plat::JsonPtr json = TOrviBizViewFormBroadcastMsg::SaveToJson();
    json->SetString(OrviBroadcastKey::ClassTemplateName, ClassTemplateName);
    json->SetString(OrviBroadcastKey::CatalogId, CatalogID);
    return json;
}

void TOrviUpdateCatalogBroadcastMsg::ReadFromJson(const plat::JsonPtr &AJson)
{
    FUrl = AJson->GetString(OrviBroadcastKey::Url);
    CatalogID = AJson->GetString(OrviBroadcastKey::CatalogId);
    TemplateName = AJson->GetString(OrviBroadcastKey::TemplateName);
}

plat::JsonPtr TOrviUpdateCatalogBroadcastMsg::SaveToJson() const
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(OrviBroadcastKey::Type, TypeText.toString());
    json->SetString(OrviBroadcastKey::Url, FUrl);
    json->SetString(OrviBroadcastKey::CatalogId, CatalogID);
    json->SetString(OrviBroadcastKey::TemplateName, TemplateName);
    return json;
}

void TOrviBizViewMsgBroadcaster::Init(TOrviPageService *APageservice, const QString &AUrl)
{
    FPageservice = APageservice;
    FUrl = AUrl;
}

void TOrviBizViewMsgBroadcaster::Broadcast(TOrviBizViewBroadcastMsg &AMsg)
{
    AMsg.FUrl = FUrl;
    try {
        if (FPageservice)
            FPageservice->BroadcastMsg(AMsg.SaveToJsonStr());
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("页面广播[%1]失败: %2").arg(FUrl, ExceptionMessage(E)), TLogLevel::Warn);
    }
}

void TOrviBizViewMsgBroadcaster::BroadcastUpdateForm(const QString &ATemplateName, const QString &AFormID)
{
    auto msg = OrviBroadcastMsg::FormMsg<TOrviUpdateFormBroadcastMsg>(ATemplateName, AFormID);
    Broadcast(msg);
}

void TOrviBizViewMsgBroadcaster::BroadcastDelForm(const QString &ATemplateName, const QString &AFormID)
{
    auto msg = OrviBroadcastMsg::FormMsg<TOrviDelFormBroadcastMsg>(ATemplateName, AFormID);
    Broadcast(msg);
}

void TOrviBizViewMsgBroadcaster::BroadcastUpdateCatalog(const QString &ATemplateName, const QString &ACatalogId)
{
    TOrviUpdateCatalogBroadcastMsg msg;
    msg.TemplateName = ATemplateName;
    msg.CatalogID = ACatalogId;
    Broadcast(msg);
}

void TOrviBizViewMsgBroadcaster::BroadcastUpdateTemplate(const QString &ACatalogId, const QString &AClassTemplateName,
                                                         const QString &ATemplateName,
                                                         const QString &AOldTemplateName, const QString &AFormID)
{
    auto msg = OrviBroadcastMsg::FormMsg<TOrviUpdateTemplateBroadcastMsg>(ATemplateName, AFormID);
    msg.CatalogID = ACatalogId;
    msg.ClassTemplateName = AClassTemplateName;
    msg.OldTemplateName = AOldTemplateName;
    Broadcast(msg);
}

void TOrviBizViewMsgBroadcaster::BroadcastDelTemplate(const QString &ACatalogId, const QString &AClassTemplateName,
                                                      const QString &ATemplateName, const QString &AFormID)
{
    auto msg = OrviBroadcastMsg::FormMsg<TOrviDelTempateBroadcastMsg>(ATemplateName, AFormID);
    msg.CatalogID = ACatalogId;
    msg.ClassTemplateName = AClassTemplateName;
    Broadcast(msg);
}

void TOrviBizViewMsgBroadcaster::UpdateForm(TOrviPageService *APageservice, const QString &AUrl,
                                            const QString &ATemplateName, const QString &AFormID)
{
    TOrviBizViewMsgBroadcaster broadcaster;
    broadcaster.Init(APageservice, AUrl);
    broadcaster.BroadcastUpdateForm(ATemplateName, AFormID);
}

void TOrviBizViewMsgBroadcaster::UpdateCatalog(TOrviPageService *APageservice, const QString &AUrl,
                                               const QString &ATemplateName, const QString &ACatalogId)
{
    TOrviBizViewMsgBroadcaster broadcaster;
    broadcaster.Init(APageservice, AUrl);
    broadcaster.BroadcastUpdateCatalog(ATemplateName, ACatalogId);
}

void TOrviBizViewMsgBroadcaster::UpdateTemplate(TOrviPageService *APageservice, const QString &AUrl,
                                                const QString &ACatalogId, const QString &AClassTemplateName,
                                                const QString &ATemplateName, const QString &AOldTemplateName,
                                                const QString &AFormID)
{
    TOrviBizViewMsgBroadcaster broadcaster;
    broadcaster.Init(APageservice, AUrl);
    broadcaster.BroadcastUpdateTemplate(ACatalogId, AClassTemplateName, ATemplateName, AOldTemplateName, AFormID);
}

bool TOrviBizViewBroadcastMsgHelper::TryToMsg(const QString &AMsg, std::unique_ptr<TOrviBizViewBroadcastMsg> &ACmdObj)
{
    std::unique_ptr<TOrviBizViewBroadcastMsg> msg = OrviBroadcastMsg::ReadMsg(AMsg);
    if (!msg)
        return false;
    ACmdObj = std::move(msg);
    return true;
}

bool TOrviBizViewBroadcastMsgHelper::TryToUpdateFormCmd(const QString &AMsg,
                                                        std::unique_ptr<TOrviUpdateFormBroadcastMsg> &ACmdObj)
{
    return OrviBroadcastMsg::TryTo(AMsg, ACmdObj);
}

bool TOrviBizViewBroadcastMsgHelper::TryToUpdateTemplateCmd(
    const QString &AMsg, std::unique_ptr<TOrviUpdateTemplateBroadcastMsg> &ACmdObj)
{
    return OrviBroadcastMsg::TryTo(AMsg, ACmdObj);
}
