#include "OrviFieldParam.h"

#include "OrviQueryFuncDataSrc.h"

QString TOrviFieldParam::DisplayName() const
{
    return Caption().trimmed().isEmpty() ? Name() : Caption();
}

void TOrviFieldParamManager::ReadFromJson(const plat::JsonPtr &AParamListJo)
{
    Clear();
    if (!AParamListJo)
        return;
    for (const plat::JsonPtr &element : AParamListJo->Elements()) {
        TOrviFieldParam *param = Add(std::make_unique<TOrviFieldParam>());
        QString text;
        if (element->ReadString(QStringLiteral("name"), text))
            param->SetName(text);
        if (element->ReadString(QStringLiteral("caption"), text))
            param->BareSetCaption(text);
        std::int64_t type = 0;
        if (element->ReadInteger(QStringLiteral("type"), type))
            param->SetFieldType(OrviFieldTypeOf(type));
        element->ReadString(QStringLiteral("defValue"), param->DefValue);
        element->ReadBoolean(QStringLiteral("mustFill"), param->MustFill);
        const plat::JsonPtr dataSpec = element->Get(QStringLiteral("dataSpec"));
        if (dataSpec && !dataSpec->IsKind(plat::TJsonKind::Object))
            param->DataSpecMap().ReadFromJsonByOld(dataSpec);
        else
            param->DataSpecMap().ReadFromJson(dataSpec);
    }
}

plat::JsonPtr TOrviFieldParamManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviFieldParam *param : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("name"), param->Name());
        element->SetString(QStringLiteral("caption"), param->Caption());
        element->SetInteger(QStringLiteral("type"), param->FieldType());
        element->SetBoolean(QStringLiteral("mustFill"), param->MustFill);
        element->SetString(QStringLiteral("defValue"), param->DefValue);
        if (!param->DataSpecMap().IsEmpty())
            element->Set(QStringLiteral("dataSpec"), param->DataSpecMap().SaveToJson());
        result->Append(element);
    }
    return result;
}

void TOrviFieldParamManager::GetParamNameList(QStringList &AStrings, std::vector<TOrviFieldParam *> &AObjects) const
{
    for (TOrviFieldParam *param : *this)
        if (!param->Name().isEmpty()) {
            AStrings << param->Name();
            AObjects.push_back(param);
        }
}

bool TOrviFieldParamManager::ContainsCaption(const QString &ACaption) const
{
    return std::any_of(begin(), end(), [&](const TOrviFieldParam *AParam) { return AParam->Caption() == ACaption; });
}

QString TOrviFieldParamManager::ToParamSuffix() const
{
    if (Count() == 0)
        return {};
    QStringList names;
    for (const TOrviFieldParam *param : *this)
        names << param->Name();
    return u'(' + names.join(u',') + u')';
}
