#include "OrviFolderIconInfo.h"

#include "GxShapeJson.h"
#include "OrviFolderSkin.h"

#include <JsonNode.h>

namespace OrviFolderIconInfoImpl {

const QString NotActiveKey = QStringLiteral("notActive");
const QString BgColorKey = QStringLiteral("background-color");
const QString UseParentKey = QStringLiteral("useParentColor");

} // namespace OrviFolderIconInfoImpl

using namespace OrviFolderIconInfoImpl;

void TOrviFolderIconInfoItem::Clear()
{
    FBgColor = plat::clNone;
    FUseParentBgColor = true;
}

void TOrviFolderIconInfoItem::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object)) {
        Clear();
        return;
    }
    FBgColor = GxShapeJson::HtmlToColor(AJson->GetString(BgColorKey), 0) & 0x00FFFFFF;
    FUseParentBgColor = AJson->GetBoolean(UseParentKey);
}

plat::JsonPtr TOrviFolderIconInfoItem::SaveToJson() const
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(BgColorKey, QStringLiteral("#FF") + GxShapeJson::ColorToHtml(FBgColor).mid(1));
    json->SetBoolean(UseParentKey, FUseParentBgColor);
    return json;
}

void TOrviFolderIconInfo::ReadFromJson(const QString &AJson)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
    if (!json || !json->IsKind(plat::TJsonKind::Object)) {
        FNotActive.Clear();
        FNotActive.SetBgColor(TOrviFolderDefSkin::GetDefFolderItemColor());
        return;
    }
    FNotActive.ReadFromJson(json->Get(NotActiveKey));
}

QString TOrviFolderIconInfo::SaveToJson() const
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->Set(NotActiveKey, FNotActive.SaveToJson());
    return json->AsJson();
}
