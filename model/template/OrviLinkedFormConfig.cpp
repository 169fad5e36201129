/*
 * Keeps the linked forms as an ordered list of managers, each holding its own field pairs, and
 * converts both levels to and from JSON. Reading adds one manager for each array element and lets
 * it fill itself; saving walks the same two levels back. Copies duplicate managers and pairs but
 * share the borrowed fields, so pairs are always made through AddJoinOnItem, where the manager
 * also asks to hear of the field's destruction.
 */
#include "OrviLinkedFormConfig.h"

#include "OrviBizClass.h"
#include "OrviModelJson_p.h"
#include "OrviPropDefine.h"

TOrviFieldJoinOnItem *TOrviFormJoinOnManager::AddJoinOnItem(const QString &ALinkedFieldName, TOrviField *ASelfField)
{
    TOrviFieldJoinOnItem *item = Add(std::make_unique<TOrviFieldJoinOnItem>());
    item->LinkedFieldName = ALinkedFieldName;
    item->SelfField = ASelfField;
    // A pair may have no field; it is then saved with an empty "selfField". With a field, this
    // registration is what lets Notification drop the pair before SelfField dangles.
    if (ASelfField)
        FreeNotification(ASelfField);
    return item;
}

void TOrviFormJoinOnManager::Assign(const TOrviFormJoinOnManager &ASrc)
{
    FormTemplateName = ASrc.FormTemplateName;
    Caption = ASrc.Caption;
    // Pairs already here stay: 2 of its own and 3 from the source make 5. Going through
    // AddJoinOnItem registers this manager too, since the source's registration informs only the
    // source.
    for (const TOrviFieldJoinOnItem *item : ASrc)
        AddJoinOnItem(item->LinkedFieldName, item->SelfField);
}

std::unique_ptr<TOrviFormJoinOnManager> TOrviFormJoinOnManager::Clone() const
{
    auto result = std::make_unique<TOrviFormJoinOnManager>();
    result->Assign(*this);
    return result;
}

void TOrviFormJoinOnManager::ReadFromJson(const plat::JsonPtr &AForeginFormBindJson,
                                          const IOrviFindFieldByNameCaption *AFieldHelper)
{
    if (!AForeginFormBindJson || !AForeginFormBindJson->IsKind(plat::TJsonKind::Object))
        return;
    AForeginFormBindJson->ReadString(QStringLiteral("caption"), Caption);
    FormTemplateName = AForeginFormBindJson->GetString(QStringLiteral("templateName"));
    const plat::JsonPtr pairs = OrviMember(AForeginFormBindJson, QStringLiteral("joinOnList"));
    // The caption and template name are set by now, so without a helper the linked form is still
    // kept, just without pairs.
    if (!OrviIsArray(pairs) || !AFieldHelper)
        return;
    for (const plat::JsonPtr &element : pairs->Elements()) {
        if (TOrviField *field = AFieldHelper->FindFieldByCaption(element->GetString(QStringLiteral("selfField"))))
            AddJoinOnItem(element->GetString(QStringLiteral("linkedField")), field);
    }
}

plat::JsonPtr TOrviFormJoinOnManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("templateName"), FormTemplateName);
    result->SetString(QStringLiteral("caption"), Caption);
    plat::JsonPtr pairs = plat::TJsonNode::Array();
    for (const TOrviFieldJoinOnItem *item : *this) {
        plat::JsonPtr pair = plat::TJsonNode::Object();
        pair->SetString(QStringLiteral("linkedField"), item->LinkedFieldName);
        // The caption is taken at the time of saving, so a field renamed in memory is stored under
        // its new caption, the one ReadFromJson will look up.
        pair->SetString(QStringLiteral("selfField"), item->SelfField ? item->SelfField->Caption() : QString());
        pairs->Append(pair);
    }
    result->Set(QStringLiteral("joinOnList"), pairs);
    return result;
}

void TOrviFormJoinOnManager::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    // Several pairs may use the same field, so the loop does not stop at a match. It runs
    // backwards because Delete shifts later items down: with matches at 1 and 2, it removes 2,
    // then 1, and still checks 0.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->SelfField == AComponent)
            Delete(i);
}

TOrviFormJoinOnManager *TOrviLinkedFormConfig::AddFormJoinOnManager(const QString &ATemplateName)
{
    TOrviFormJoinOnManager *manager = Add(std::make_unique<TOrviFormJoinOnManager>());
    manager->FormTemplateName = ATemplateName;
    return manager;
}

bool TOrviLinkedFormConfig::MoveTo(const TOrviFormJoinOnManager *AFormJoinOnManager, bool IsMoveUp)
{
    const int index = IndexOf(AFormJoinOnManager);
    const int target = IsMoveUp ? index - 1 : index + 1;
    // The index needs its own check: an unlisted manager at -1 moved down would give target 0,
    // which looks valid. With three forms, moving index 2 down gives 3 and is refused.
    if (index < 0 || target < 0 || target >= Count())
        return false;
    Move(index, target);
    return true;
}

void TOrviLinkedFormConfig::Assign(const TOrviLinkedFormConfig &ASrc)
{
    Clear();
    for (const TOrviFormJoinOnManager *manager : ASrc)
        Add(manager->Clone());
}

std::unique_ptr<TOrviLinkedFormConfig> TOrviLinkedFormConfig::Clone() const
{
    auto result = std::make_unique<TOrviLinkedFormConfig>();
    result->Assign(*this);
    return result;
}

void TOrviLinkedFormConfig::ReadFromJson(const plat::JsonPtr &AForeginJson,
                                         const IOrviFindFieldByNameCaption *AFieldHelper)
{
    // Clearing comes before the type check, so a missing or non-array value leaves an empty
    // configuration instead of the previous one.
    Clear();
    if (!OrviIsArray(AForeginJson))
        return;
    for (const plat::JsonPtr &element : AForeginJson->Elements())
        Add(std::make_unique<TOrviFormJoinOnManager>())->ReadFromJson(element, AFieldHelper);
}

plat::JsonPtr TOrviLinkedFormConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviFormJoinOnManager *manager : *this)
        result->Append(manager->SaveToJson());
    return result;
}
