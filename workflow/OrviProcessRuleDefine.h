#pragma once
// A process rule: a template that carries the business definitions of the
// elements drawn in its BPMN diagram (the diagram itself is the rule's
// style file). Written after the template keys as
//
//     "eventList": [{"formTemplateName", "id", ["variableConfig"], ["bizFormula"]}],
//     "taskList": [task], "connectionList": [{"condition", "id"}],
//     "startEventFormKey", "clientFormula", "privilegeList"
//
// Each list reader clears its list and reads the elements in order; a
// missing list reads as empty.

#include "OrviProcessBizDefineItem.h"
#include "OrviTemplate.h"

#include "JsonNode.h"

#include <QtCore/QString>

#include <memory>

class TOrviClientFormula;
class TOrviNameValueItemManager;
class TOrviProcessEventBizFormula;
class TOrviTaskBizDefineManager;
class TOrviTemplatePrivilegeList;

class TOrviEventBizDefine : public TOrviProcessBizDefineItem
{
public:
    TOrviEventBizDefine();
    ~TOrviEventBizDefine() override;

    QString FormTemplateName;
    TOrviNameValueItemManager &VariableConfig() const { return *FVariableConfig; }
    TOrviProcessEventBizFormula &BizFormula() const { return *FBizFormula; }

    // A variable without "name" raises
    // "数据格式不正确,请联系开发人员检查! 内容:<the entry>".
    void ReadFromJson(const plat::JsonPtr &AEventJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<TOrviNameValueItemManager> FVariableConfig;
    std::unique_ptr<TOrviProcessEventBizFormula> FBizFormula;
};

class TOrviConnectionBizDefine : public TOrviProcessBizDefineItem
{
public:
    // Empty: the flow is unconditional.
    QString Condtion;

    void ReadFromJson(const plat::JsonPtr &AConnectionJo);
    plat::JsonPtr SaveToJson() const;
};

// Event and connection lists, looked up from the first item.
template <class T>
class TOrviProcessBizDefineManager : public TOrviProcessBizDefineList<T>
{
public:
    T *FindByID(const QString &AID) const { return this->FindFirst(AID); }
    T *GetByID(const QString &AID)
    {
        T *found = FindByID(AID);
        return found ? found : &this->Append(AID);
    }
    // The last one of that id.
    void DelByID(const QString &AID) { this->TakeLast(AID); }
    void ReadFromJson(const plat::JsonPtr &AListJa) { this->ReadItems(AListJa); }
};

using TOrviEventBizDefineManager = TOrviProcessBizDefineManager<TOrviEventBizDefine>;
using TOrviConnectionManager = TOrviProcessBizDefineManager<TOrviConnectionBizDefine>;

class TOrviProcessItemBizInfo
{
public:
    TOrviProcessItemBizInfo();
    ~TOrviProcessItemBizInfo();

    TOrviEventBizDefineManager &EventManager() const { return *FEventManager; }
    TOrviTaskBizDefineManager &TaskManager() const { return *FTaskManager; }
    TOrviConnectionManager &ConnectionManager() const { return *FConnectionManager; }

    // The three lists as keys of the rule's object.
    void ReadFromJson(const plat::JsonPtr &ARuleJo);
    void SaveToJson(const plat::JsonPtr &ARuleJo) const;

private:
    std::unique_ptr<TOrviEventBizDefineManager> FEventManager;
    std::unique_ptr<TOrviTaskBizDefineManager> FTaskManager;
    std::unique_ptr<TOrviConnectionManager> FConnectionManager;
};

class TOrviProcessRuleDefine : public TOrviTemplate
{
public:
    // No view class ids; persistent.
    TOrviProcessRuleDefine();
    ~TOrviProcessRuleDefine() override;

    TOrviProcessItemBizInfo &ProcessItemBizInfo() const { return *FProcessItemBizInfo; }
    QString StartEventTemplateName;
    TOrviClientFormula &ClientFormula() const { return *FClientFormula; }
    TOrviTemplatePrivilegeList &PrivilegeManager() const { return *FPrivilegeManager; }

    // The client formula drops its unused blocks first.
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ATemplateJson) override;

private:
    std::unique_ptr<TOrviProcessItemBizInfo> FProcessItemBizInfo;
    std::unique_ptr<TOrviTemplatePrivilegeList> FPrivilegeManager;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
};
