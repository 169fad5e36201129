/*
 * Converts a process rule and the definitions of its events, tasks and connections to and from
 * JSON. The rule lets its template base handle the common keys, then TOrviProcessItemBizInfo reads
 * or writes the three lists in the same JSON object rather than in a nested one. Privileges and
 * the client formula follow; the formula works on the rule's own privilege list, which ties their
 * lifetimes and loading order together.
 */
#include "OrviProcessRuleDefine.h"

#include "OrviBizFormula.h"
#include "OrviClientFormula.h"
#include "OrviNameValueItem.h"
#include "OrviTaskBizDefine.h"
#include "OrviTemplatePrivilege.h"

TOrviEventBizDefine::TOrviEventBizDefine()
    : FVariableConfig(std::make_unique<TOrviNameValueItemManager>()),
      FBizFormula(std::make_unique<TOrviProcessEventBizFormula>())
{
}

TOrviEventBizDefine::~TOrviEventBizDefine() = default;

void TOrviEventBizDefine::ReadFromJson(const plat::JsonPtr &AEventJo)
{
    // A null or non-object element changes nothing. In a list read the item was already appended,
    // so it stays there with an empty id and the list keeps its length.
    if (!AEventJo || !AEventJo->IsKind(plat::TJsonKind::Object))
        return;
    FormTemplateName = AEventJo->GetString(QStringLiteral("formTemplateName"));
    LinkItemId = AEventJo->GetString(QStringLiteral("id"));
    FVariableConfig->ReadFromJson(AEventJo->Get(QStringLiteral("variableConfig")));
    FBizFormula->ReadFromJson(AEventJo->Get(QStringLiteral("bizFormula")));
}

plat::JsonPtr TOrviEventBizDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("formTemplateName"), FormTemplateName);
    result->SetString(QStringLiteral("id"), LinkItemId);
    // Optional key: an event without variables is stored without it, and the reader passes on
    // whatever Get yields for the missing key.
    if (FVariableConfig->Count() > 0)
        result->Set(QStringLiteral("variableConfig"), FVariableConfig->SaveToJson());
    // Only handlers that hold something are stored.
    if (const plat::JsonPtr formula = FBizFormula->SaveToJson(); formula->Count() > 0)
        result->Set(QStringLiteral("bizFormula"), formula);
    return result;
}

void TOrviConnectionBizDefine::ReadFromJson(const plat::JsonPtr &AConnectionJo)
{
    // As with events, a malformed element leaves a blank connection in the list.
    if (!AConnectionJo || !AConnectionJo->IsKind(plat::TJsonKind::Object))
        return;
    LinkItemId = AConnectionJo->GetString(QStringLiteral("id"));
    Condtion = AConnectionJo->GetString(QStringLiteral("condition"));
}

plat::JsonPtr TOrviConnectionBizDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("condition"), Condtion);
    result->SetString(QStringLiteral("id"), LinkItemId);
    return result;
}

TOrviProcessItemBizInfo::TOrviProcessItemBizInfo()
    : FEventManager(std::make_unique<TOrviEventBizDefineManager>()),
      FTaskManager(std::make_unique<TOrviTaskBizDefineManager>()),
      FConnectionManager(std::make_unique<TOrviConnectionManager>())
{
}

TOrviProcessItemBizInfo::~TOrviProcessItemBizInfo() = default;

void TOrviProcessItemBizInfo::ReadFromJson(const plat::JsonPtr &ARuleJo)
{
    // ARuleJo must not be null, as it is dereferenced unchecked;
    // TOrviProcessRuleDefine::ReadFromJson tests it beforehand.
    FEventManager->ReadFromJson(ARuleJo->Get(QStringLiteral("eventList")));
    FTaskManager->ReadFromJson(ARuleJo->Get(QStringLiteral("taskList")));
    FConnectionManager->ReadFromJson(ARuleJo->Get(QStringLiteral("connectionList")));
}

void TOrviProcessItemBizInfo::SaveToJson(const plat::JsonPtr &ARuleJo) const
{
    // Adds to the caller's object. The keys are set unconditionally, so a rule without events
    // still stores an empty "eventList".
    ARuleJo->Set(QStringLiteral("eventList"), FEventManager->SaveToJson());
    ARuleJo->Set(QStringLiteral("taskList"), FTaskManager->SaveToJson());
    ARuleJo->Set(QStringLiteral("connectionList"), FConnectionManager->SaveToJson());
}

TOrviProcessRuleDefine::TOrviProcessRuleDefine()
    : FProcessItemBizInfo(std::make_unique<TOrviProcessItemBizInfo>()),
      FPrivilegeManager(std::make_unique<TOrviTemplatePrivilegeList>(nullptr)),
      FClientFormula(std::make_unique<TOrviClientFormula>())
{
    FormViewClassID.clear();
    SetFormListViewClassID(QString());
    IsNonpersistent = false;
    // The formula is handed a raw pointer to the list. FClientFormula is declared after
    // FPrivilegeManager and is therefore destroyed before it; keep that member order so the
    // pointer can't dangle.
    FClientFormula->InitPrivilegeManager(FPrivilegeManager.get());
}

TOrviProcessRuleDefine::~TOrviProcessRuleDefine() = default;

plat::JsonPtr TOrviProcessRuleDefine::SaveToJson() const
{
    // The base creates the object; everything below adds its keys to it.
    plat::JsonPtr result = TOrviTemplate::SaveToJson();
    FProcessItemBizInfo->SaveToJson(result);
    result->SetString(QStringLiteral("startEventFormKey"), StartEventTemplateName);
    result->Set(QStringLiteral("clientFormula"), FClientFormula->SaveToJson(true));
    result->Set(QStringLiteral("privilegeList"), FPrivilegeManager->SaveToJson());
    return result;
}

void TOrviProcessRuleDefine::ReadFromJson(const plat::JsonPtr &ATemplateJson)
{
    // Returning before any member is touched means bad input leaves the loaded rule as it was.
    if (!ATemplateJson || !ATemplateJson->IsKind(plat::TJsonKind::Object))
        return;
    TOrviTemplate::ReadFromJson(ATemplateJson);
    FProcessItemBizInfo->ReadFromJson(ATemplateJson);
    StartEventTemplateName = ATemplateJson->GetString(QStringLiteral("startEventFormKey"));
    // Cleared even when the key is missing, so that privileges of a previously loaded rule don't
    // survive a reload.
    FPrivilegeManager->Clear();
    if (const plat::JsonPtr privileges = ATemplateJson->Get(QStringLiteral("privilegeList")))
        FPrivilegeManager->ReadFromJson(privileges);
    // The formula sees the rule's tables.
    FClientFormula->InitTableMapHelper(this, nullptr, nullptr);
    // Read last, when the template's tables, the privileges and the table helper are in place.
    FClientFormula->ReadFromJson(ATemplateJson->Get(QStringLiteral("clientFormula")));
}
