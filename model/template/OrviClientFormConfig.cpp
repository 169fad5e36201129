#include "OrviClientFormConfig.h"

#include "OrviFieldMap.h"
#include "OrviModelJson_p.h"
#include "OrviSideBarConfig.h"
#include "OrviStateFieldMap.h"
#include "OrviUserTemplate.h"

#include <functional>

namespace OrviClientFormConfigP {

using TFieldAction = std::function<void(TOrviFieldMap &AField, const plat::JsonPtr &AElement)>;

// Hands every element whose "table" and "field" name a field of the
// template to the action; the others are skipped.
void WalkFieldList(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &AList, const TFieldAction &AAction)
{
    if (!OrviIsArray(AList))
        return;
    for (const plat::JsonPtr &element : AList->Elements()) {
        const QString tableCaption = element->GetString(QStringLiteral("table"));
        const TOrviTableMap *table = tableCaption.isEmpty() ? nullptr : ATemplate.FindTableMapByCaption(tableCaption);
        if (TOrviFieldMap *field = table ? table->FindFieldMapByCaption(element->GetString(QStringLiteral("field")))
                                         : nullptr)
            AAction(*field, element);
    }
}

plat::JsonPtr SaveFieldControlList(const TOrviUserTemplate &ATemplate)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviTableMap *table : ATemplate.TableMaps())
        for (const auto &field : *table) {
            if (field->ControlConfig().IsEmpty())
                continue;
            plat::JsonPtr element = field->ControlConfig().SaveToJson();
            element->SetString(QStringLiteral("table"), table == ATemplate.GetMasterTableMap()
                                                            ? QStringLiteral("本表单")
                                                            : table->Caption());
            element->SetString(QStringLiteral("field"), field->Caption());
            result->Append(element);
        }
    return result;
}

} // namespace OrviClientFormConfigP

void TOrviClientFormConfig::ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument,
                                         const QString &AKey)
{
    if (!ADocument)
        return;
    const plat::JsonPtr config = OrviMember(ADocument, AKey);
    OrviClientFormConfigP::WalkFieldList(
        ATemplate, OrviMember(config, QStringLiteral("fieldControlList")),
        [](TOrviFieldMap &AField, const plat::JsonPtr &AElement) { AField.ControlConfig().ReadFromJson(AElement); });
    plat::JsonPtr sideBar;
    if (config) {
        sideBar = OrviMember(config, QStringLiteral("sharedGlobalPanel"));
        if (!sideBar)
            sideBar = OrviMember(config, QStringLiteral("publicSideBar"));
    }
    ATemplate.SetClientScriptJo(OrviMember(config, QStringLiteral("scriptList")));
    ATemplate.SideBarConfig().ReadFromJson(sideBar);
    if (ATemplate.GetAllowAddAttachment())
        ATemplate.AttachmentPnlConfig().ReadFromJson(
            OrviMember(OrviMember(config, QStringLiteral("layout")), QStringLiteral("attachment")));
}

void TOrviClientFormConfig::SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument,
                                       const QString &AKey)
{
    plat::JsonPtr config = plat::TJsonNode::Object();
    ADocument->Set(AKey, config);
    config->Set(QStringLiteral("fieldControlList"), OrviClientFormConfigP::SaveFieldControlList(ATemplate));
    if (!ATemplate.SideBarConfig().IsEmpty())
        config->Set(QStringLiteral("sharedGlobalPanel"), ATemplate.SideBarConfig().SaveToJson());
    config->Set(QStringLiteral("scriptList"), ATemplate.ClientScriptJo()->Clone());
    if (ATemplate.GetAllowAddAttachment()) {
        plat::JsonPtr layout = plat::TJsonNode::Object();
        layout->Set(QStringLiteral("attachment"), ATemplate.AttachmentPnlConfig().SaveToJson());
        config->Set(QStringLiteral("layout"), layout);
    }
}

void TOrviClientFormConfig::ReadFromJson_Old1(TOrviUserTemplate &ATemplate, const plat::JsonPtr &AValidateDefineSetJo)
{
    if (AValidateDefineSetJo)
        ReadFromJson_Old2(ATemplate, OrviMember(AValidateDefineSetJo, QStringLiteral("validateDefineList")));
}

void TOrviClientFormConfig::ReadFromJson_Old2(TOrviUserTemplate &ATemplate, const plat::JsonPtr &AValidateDefineListJo)
{
    OrviClientFormConfigP::WalkFieldList(ATemplate, AValidateDefineListJo,
                                         [](TOrviFieldMap &AField, const plat::JsonPtr &AElement) {
                                             if (AField.FieldType() != lftBoolean)
                                                 AField.InputValidateSet().ReadFromJson(AElement);
                                         });
}

void TOrviAppClientConfig::ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument,
                                        const QString &AKey)
{
    const plat::JsonPtr config = OrviMember(ADocument, AKey);
    const plat::JsonPtr tables = OrviMember(config, QStringLiteral("tableMapConfig"));
    if (!OrviIsArray(tables))
        return;
    for (const plat::JsonPtr &element : tables->Elements()) {
        TOrviTableMap *table = ATemplate.TableMaps().FindByName(element->GetString(QStringLiteral("tableName")));
        if (table && table != ATemplate.GetMasterTableMap())
            table->AppHideDefaultNewRecordBtn = element->GetBoolean(QStringLiteral("hideDefaultNewRecordBtn"));
    }
}

void TOrviAppClientConfig::SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument,
                                      const QString &AKey)
{
    plat::JsonPtr tables = plat::TJsonNode::Array();
    for (const TOrviTableMap *table : ATemplate.TableMaps()) {
        if (table == ATemplate.GetMasterTableMap() || !table->AppHideDefaultNewRecordBtn)
            continue;
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("tableName"), table->Name());
        element->SetBoolean(QStringLiteral("hideDefaultNewRecordBtn"), true);
        tables->Append(element);
    }
    if (tables->Count() == 0)
        return;
    plat::JsonPtr config = plat::TJsonNode::Object();
    config->Set(QStringLiteral("tableMapConfig"), tables);
    ADocument->Set(AKey, config);
}

void TOrviServerFormConfig::ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument)
{
    const plat::JsonPtr fields =
        OrviMember(OrviMember(ADocument, QStringLiteral("serverConfig")), QStringLiteral("stateFieldList"));
    if (!OrviIsArray(fields))
        return;
    for (const plat::JsonPtr &element : fields->Elements()) {
        TOrviFieldMap *field = ATemplate.GetMasterTableMap()->FindFieldMap(element->GetString(QStringLiteral("name")));
        if (auto *stateField = dynamic_cast<TOrviStateFieldMap *>(field))
            stateField->ReadTriggerJson(element);
    }
}

void TOrviServerFormConfig::SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument)
{
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const auto &field : *ATemplate.GetMasterTableMap())
        if (const auto *stateField = dynamic_cast<const TOrviStateFieldMap *>(field.get())) {
            plat::JsonPtr element = plat::TJsonNode::Object();
            stateField->SaveTriggerJson(element);
            fields->Append(element);
        }
    plat::JsonPtr config = plat::TJsonNode::Object();
    config->Set(QStringLiteral("stateFieldList"), fields);
    ADocument->Set(QStringLiteral("serverConfig"), config);
}
