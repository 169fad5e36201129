#include "OrviIVRConfig.h"

#include "OrviServiceJson_p.h"

void TOrviProcessBindCase::ReadFromJson(const plat::JsonPtr &ACaseJo)
{
    if (!OrviIsDefineObject(ACaseJo))
        return;
    Caption = ACaseJo->GetString(QStringLiteral("caption"));
    Condition = ACaseJo->GetString(QStringLiteral("condition"));
    TemplateName = ACaseJo->GetString(QStringLiteral("templateName"));
    TemplateID = ACaseJo->GetString(QStringLiteral("templateId"));
}

plat::JsonPtr TOrviProcessBindCase::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("condition"), Condition);
    result->SetString(QStringLiteral("templateName"), TemplateName);
    result->SetString(QStringLiteral("templateId"), TemplateID);
    return result;
}

void TOrviProcessBindCase::Clear()
{
    Condition.clear();
    TemplateName.clear();
    TemplateID.clear();
}

TOrviProcessBindCase *TOrviCaseList::AddCase()
{
    return Add(std::make_unique<TOrviProcessBindCase>());
}

TOrviProcessBindCase *TOrviCaseList::AddCaseWithCaption()
{
    int number = Count() + 1;
    while (HasCaption(QStringLiteral("情况%1").arg(number)))
        ++number;
    TOrviProcessBindCase *result = AddCase();
    result->Caption = QStringLiteral("情况%1").arg(number);
    return result;
}

bool TOrviCaseList::HasCaption(const QString &ACaption) const
{
    for (const TOrviProcessBindCase *item : *this)
        if (item->Caption.compare(ACaption, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TOrviCaseList::ReadFromJson(const plat::JsonPtr &ACaseListJo)
{
    Clear();
    if (!ACaseListJo || !ACaseListJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : ACaseListJo->Elements())
        AddCase()->ReadFromJson(element);
}

plat::JsonPtr TOrviCaseList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviProcessBindCase *item : *this)
        result->Append(item->SaveToJson());
    return result;
}

void TOrviIVRConfig::ReadFromJson(const plat::JsonPtr &AConfigJo)
{
    Enabled = false;
    if (!OrviIsDefineObject(AConfigJo)) {
        FCaseList.Clear();
        return;
    }
    const plat::JsonPtr startProcess = AConfigJo->Get(QStringLiteral("startProcess"));
    FCaseList.ReadFromJson(OrviIsDefineObject(startProcess) ? startProcess->Get(QStringLiteral("caseList"))
                                                            : plat::JsonPtr());
    Enabled = AConfigJo->GetBoolean(QStringLiteral("enabled"));
}

plat::JsonPtr TOrviIVRConfig::SaveToJson() const
{
    plat::JsonPtr startProcess = plat::TJsonNode::Object();
    startProcess->Set(QStringLiteral("caseList"), FCaseList.SaveToJson());
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("startProcess"), startProcess);
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    return result;
}

void TCMCServiceConfig::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    if (!OrviIsDefineObject(ADefineJo)) {
        FIVRConfig.CaseList().Clear();
        return;
    }
    if (ADefineJo->Contains(QStringLiteral("version"))) {
        FIVRConfig.ReadFromJson(ADefineJo->Get(QStringLiteral("ivr")));
        return;
    }
    FIVRConfig.ReadFromJson(ADefineJo);
    FIVRConfig.Enabled = Owner() && Owner()->ServiceEnable();
}

plat::JsonPtr TCMCServiceConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("ivr"), FIVRConfig.SaveToJson());
    result->SetInteger(QStringLiteral("version"), 1);
    return result;
}
