#pragma once
// The privileges that can be granted on a template ("privilegeList"):
// system privileges the platform defines for every template of a kind, and
// custom ones a designer adds. A privilege with an empty parent type heads a
// group; the others name their group's type. Each carries its roles and data
// policies. Inner ids identify privilege objects across copies: a copy
// shares its original's inner id, so assigning an edited clone back reuses
// the objects that others hold. A privilege is a component so that the
// controls of a shape form that are given one are told when it goes.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviList.h"
#include "OrviPrivilegePolicy.h"
#include "OrviRole.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFieldMapExpression;

class TOrviTemplatePrivilege : public TOrviComponent
{
public:
    explicit TOrviTemplatePrivilege(const IOrviFieldMapExpression *AFieldMapFinderIntf);

    bool IsSystem = false;
    QString Caption;
    QString Description;
    QString ParentType;
    QString PrivilegeType;
    const QString &OrviID() const { return FOrviID; }
    TOrviRoleManager &RoleList() { return FRoleList; }
    const TOrviRoleManager &RoleList() const { return FRoleList; }
    TOrviPrivilegePolicyManager &PolicyManager() { return FPolicyManager; }
    const TOrviPrivilegePolicyManager &PolicyManager() const { return FPolicyManager; }
    std::int64_t InnerID() const { return FInnerID; }
    // A fresh id from the process-wide counter.
    void NewInnerID();

    // {"orviId", "caption", "desc", "parentType", "type", "isSystem", "roleList", "policyList"}
    void ReadFromJson(const plat::JsonPtr &APrivilegeJo);
    plat::JsonPtr SaveToJson() const;
    // Refreshes caption, description, parent type and type from a system
    // definition and marks the privilege system.
    void AppendInfo(const plat::JsonPtr &APrivilegeJo);
    void Assign(const TOrviTemplatePrivilege &ASrc);
    std::unique_ptr<TOrviTemplatePrivilege> Clone() const;
    void UpdateToNew() { FOrviID.clear(); }

private:
    void ReadDefinition(const plat::TJsonNode &APrivilegeJo);

    const IOrviFieldMapExpression *FFieldMapFinderIntf;
    QString FOrviID;
    TOrviRoleManager FRoleList;
    TOrviPrivilegePolicyManager FPolicyManager;
    std::int64_t FInnerID = 0;
};

// A group: its members are borrowed from a privilege list.
class TOrviPrivilegeGroup : public TOrviList<TOrviTemplatePrivilege>
{
public:
    TOrviPrivilegeGroup() : TOrviList(TOwnership::Borrow) {}

    QString GroupName;
    TOrviTemplatePrivilege *GroupPrivilege = nullptr;
    // The head's caption; a group without a head raises "parent type is
    // null", after its first member's description when it has members.
    QString GroupCaption() const;
};

class TOrviPrivilegeGroupList : public TOrviList<TOrviPrivilegeGroup>
{
public:
    // The group of that exact name, appended when new.
    TOrviPrivilegeGroup *GetGroup(const QString &AGroupName);
    // A group with a head and no members gets its head as its member.
    void AdjustGroup();
};

class TOrviTemplatePrivilegeList : public TOrviList<TOrviTemplatePrivilege>
{
public:
    explicit TOrviTemplatePrivilegeList(const IOrviFieldMapExpression *AFieldMapFinderIntf)
        : FFieldMapFinderIntf(AFieldMapFinderIntf)
    {
    }

    // Appends and gives the privilege a fresh inner id.
    int Add(TOrviTemplatePrivilege *APrivilege) override;
    using TOrviList::Add;
    // A system privilege read from AInitJo, appended for -1, else inserted there.
    TOrviTemplatePrivilege *AddPrivilege(const plat::JsonPtr &AInitJo, int AIndex);
    TOrviTemplatePrivilege *AddCustomPrivilege();
    // Exact comparisons; null for an empty text.
    TOrviTemplatePrivilege *FindByCaption(const QString &APrivilegeCaption) const;
    TOrviTemplatePrivilege *FindByType(const QString &APrivilegeType) const;
    TOrviTemplatePrivilege *FindByInnerId(std::int64_t AInnerID) const;
    bool IsExist(const QString &AOrviID) const;

    // Of elements with the same non-empty caption only the first is kept.
    void ReadFromJson(const plat::JsonPtr &APrivilegeListJo);
    plat::JsonPtr SaveToJson() const;
    // Takes the source's order, reusing the privileges whose inner ids
    // match and freeing the others.
    void Assign(const TOrviTemplatePrivilegeList &ASrc);
    std::unique_ptr<TOrviTemplatePrivilegeList> Clone() const;
    void UpdateToNew();
    std::unique_ptr<TOrviPrivilegeGroupList> BuildPrivilegeGroupList() const;

private:
    std::unique_ptr<TOrviTemplatePrivilege> NewPrivilege() const;

    const IOrviFieldMapExpression *FFieldMapFinderIntf;
};

// The system privilege definitions the designer receives ("privilegeMap").
class TOrviTemplatePrivilegeMap
{
public:
    // Keeps "initObjectList" of the map.
    void ReadFromJson(const plat::JsonPtr &APrivilegeMapJo);
    // The list becomes one system privilege per definition.
    void BuildPrivilegeList(TOrviTemplatePrivilegeList &APrivilegeList) const;
    // Refreshes an existing list: definitions found by type mark their
    // privileges system again, missing ones are added at their position (at
    // the end when the list is exactly one longer), others become custom.
    void AppendPrivilegeList(TOrviTemplatePrivilegeList &APrivilegeList) const;
    int Count() const { return FPrivilegeListJo ? FPrivilegeListJo->Count() : 0; }

private:
    plat::JsonPtr FPrivilegeListJo;
};
