#include "OrviCodeBlock.h"

void TOrviCodeBlock::WriteCodeBlockKeys(const plat::JsonPtr &AJson) const
{
    AJson->SetString(QStringLiteral("codeTemplateType"), GetCodeTemplateType());
    AJson->SetString(QStringLiteral("caption"), Caption);
    AJson->SetBoolean(QStringLiteral("disable"), !Enabled);
}

plat::JsonPtr TOrviCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteCodeBlockKeys(result);
    return result;
}

void TOrviCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    if (!ACodeBlockJo || !ACodeBlockJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *ACodeBlockJo;
    Caption = json.GetString(QStringLiteral("caption"));
    Enabled = !json.GetBoolean(QStringLiteral("disable"));
    QString name = Caption;
    json.ReadString(QStringLiteral("name"), name);
    SetName(name);
}

void TOrviCodeBlock::ReadFromJsonStr(const QString &ACodeBlockJoStr)
{
    ReadFromJson(plat::TJsonNode::Parse(ACodeBlockJoStr));
}
