#include "KypPersistent.h"

plat::JsonPtr ParseKypJson(const QString &AText)
{
    plat::JsonPtr json = plat::TJsonNode::Parse(AText);
    if (!json)
        throw EKypSdkException(QStringLiteral("JSON格式不正确: %1").arg(AText.left(200)));
    return json;
}

void TKypPersistent::LoadFromJsonStr(const QString &AText)
{
    ReadFromJson(ParseKypJson(AText));
}

QString TKypPersistent::SaveToJsonStr() const
{
    const plat::JsonPtr json = SaveToJson();
    return json ? json->AsJson(plat::TJsonForm::Escaped) : QString();
}
