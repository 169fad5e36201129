/*
 * Holds a template's privileges, merges the system definitions into them and arranges them in
 * groups by parent type. TOrviTemplatePrivilegeMap keeps the definitions and either rebuilds a
 * TOrviTemplatePrivilegeList from them or refreshes one already read. Privileges that are read or
 * newly added draw an inner id from one counter, while copies keep theirs, and the list's Assign
 * matches objects by that id. Groups only point into the list they were built from, so they must
 * not be used after it or its members are gone.
 */
#include "OrviTemplatePrivilege.h"

#include "OrviException.h"
#include "OrviPropDefine.h"

#include <atomic>

namespace OrviTemplatePrivilegeP {

// Starts at 1, so no generated id equals the 0 of a privilege that has not been given one. The
// atomic increment keeps ids distinct across threads.
std::atomic<std::int64_t> NextInnerID{1};

} // namespace OrviTemplatePrivilegeP

TOrviTemplatePrivilege::TOrviTemplatePrivilege(const IOrviFieldMapExpression *AFieldMapFinderIntf)
    : FFieldMapFinderIntf(AFieldMapFinderIntf), FPolicyManager(AFieldMapFinderIntf)
{
}

void TOrviTemplatePrivilege::NewInnerID()
{
    FInnerID = OrviTemplatePrivilegeP::NextInnerID++;
}

// The part a system definition may refresh; ReadFromJson adds the id, the system mark, roles and
// policies on top.
void TOrviTemplatePrivilege::ReadDefinition(const plat::TJsonNode &APrivilegeJo)
{
    Caption = APrivilegeJo.GetString(QStringLiteral("caption"));
    Description = APrivilegeJo.GetString(QStringLiteral("desc"));
    ParentType = APrivilegeJo.GetString(QStringLiteral("parentType"));
    PrivilegeType = APrivilegeJo.GetString(QStringLiteral("type"));
}

void TOrviTemplatePrivilege::ReadFromJson(const plat::JsonPtr &APrivilegeJo)
{
    if (!APrivilegeJo || !APrivilegeJo->IsKind(plat::TJsonKind::Object))
        return;
    FOrviID = APrivilegeJo->GetString(QStringLiteral("orviId"));
    ReadDefinition(*APrivilegeJo);
    APrivilegeJo->ReadBoolean(QStringLiteral("isSystem"), IsSystem);
    FRoleList.ReadFromJson(APrivilegeJo->Get(QStringLiteral("roleList")));
    FPolicyManager.ReadFromJson(APrivilegeJo->Get(QStringLiteral("policyList")));
}

plat::JsonPtr TOrviTemplatePrivilege::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("orviId"), FOrviID);
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("desc"), Description);
    result->SetString(QStringLiteral("parentType"), ParentType);
    result->SetString(QStringLiteral("type"), PrivilegeType);
    result->SetBoolean(QStringLiteral("isSystem"), IsSystem);
    result->Set(QStringLiteral("roleList"), FRoleList.SaveToJson());
    result->Set(QStringLiteral("policyList"), FPolicyManager.SaveToJson());
    return result;
}

// Roles, policies and the id are left alone, so what was granted survives a changed definition.
// The privilege becomes system even when the definition is no object.
void TOrviTemplatePrivilege::AppendInfo(const plat::JsonPtr &APrivilegeJo)
{
    IsSystem = true;
    if (APrivilegeJo && APrivilegeJo->IsKind(plat::TJsonKind::Object))
        ReadDefinition(*APrivilegeJo);
}

void TOrviTemplatePrivilege::Assign(const TOrviTemplatePrivilege &ASrc)
{
    Caption = ASrc.Caption;
    Description = ASrc.Description;
    ParentType = ASrc.ParentType;
    PrivilegeType = ASrc.PrivilegeType;
    FOrviID = ASrc.FOrviID;
    IsSystem = ASrc.IsSystem;
    FInnerID = ASrc.FInnerID;
    FRoleList.Assign(ASrc.FRoleList);
    FPolicyManager.Assign(ASrc.FPolicyManager);
}

std::unique_ptr<TOrviTemplatePrivilege> TOrviTemplatePrivilege::Clone() const
{
    auto result = std::make_unique<TOrviTemplatePrivilege>(FFieldMapFinderIntf);
    result->Assign(*this);
    return result;
}

QString TOrviPrivilegeGroup::GroupCaption() const
{
    if (GroupPrivilege)
        return GroupPrivilege->Caption;
    if (Count() == 0)
        RaiseOrviError(QStringLiteral("parent type is null"));
    // Reached only with at least one member, so First() has something to answer.
    RaiseOrviError(First()->Description + QStringLiteral("parent type is null"));
}

TOrviPrivilegeGroup *TOrviPrivilegeGroupList::GetGroup(const QString &AGroupName)
{
    for (TOrviPrivilegeGroup *group : *this)
        if (group->GroupName == AGroupName)
            return group;
    TOrviPrivilegeGroup *group = Add(std::make_unique<TOrviPrivilegeGroup>());
    group->GroupName = AGroupName;
    return group;
}

void TOrviPrivilegeGroupList::AdjustGroup()
{
    for (TOrviPrivilegeGroup *group : *this)
        if (group->Count() == 0 && group->GroupPrivilege)
            group->Add(group->GroupPrivilege);
}

std::unique_ptr<TOrviTemplatePrivilege> TOrviTemplatePrivilegeList::NewPrivilege() const
{
    return std::make_unique<TOrviTemplatePrivilege>(FFieldMapFinderIntf);
}

int TOrviTemplatePrivilegeList::Add(TOrviTemplatePrivilege *APrivilege)
{
    APrivilege->NewInnerID();
    return TOrviList::Add(APrivilege);
}

TOrviTemplatePrivilege *TOrviTemplatePrivilegeList::AddPrivilege(const plat::JsonPtr &AInitJo, int AIndex)
{
    std::unique_ptr<TOrviTemplatePrivilege> privilege = NewPrivilege();
    // Set before the read, so that an "isSystem" in the definition has the last word.
    privilege->IsSystem = true;
    privilege->ReadFromJson(AInitJo);
    privilege->NewInnerID();
    TOrviTemplatePrivilege *added = privilege.get();
    if (AIndex == -1)
        TOrviList::Add(std::move(privilege));
    else
        Insert(AIndex, privilege.release());
    return added;
}

TOrviTemplatePrivilege *TOrviTemplatePrivilegeList::AddCustomPrivilege()
{
    std::unique_ptr<TOrviTemplatePrivilege> privilege = NewPrivilege();
    // The list takes over the raw pointer. Releasing only after Add returns means the unique_ptr
    // still frees the object if Add throws.
    Add(privilege.get());
    return privilege.release();
}

TOrviTemplatePrivilege *TOrviTemplatePrivilegeList::FindByCaption(const QString &APrivilegeCaption) const
{
    if (APrivilegeCaption.isEmpty())
        return nullptr;
    for (TOrviTemplatePrivilege *privilege : *this)
        if (privilege->Caption == APrivilegeCaption)
            return privilege;
    return nullptr;
}

TOrviTemplatePrivilege *TOrviTemplatePrivilegeList::FindByType(const QString &APrivilegeType) const
{
    if (APrivilegeType.isEmpty())
        return nullptr;
    for (TOrviTemplatePrivilege *privilege : *this)
        if (privilege->PrivilegeType == APrivilegeType)
            return privilege;
    return nullptr;
}

TOrviTemplatePrivilege *TOrviTemplatePrivilegeList::FindByInnerId(std::int64_t AInnerID) const
{
    for (TOrviTemplatePrivilege *privilege : *this)
        if (privilege->InnerID() == AInnerID)
            return privilege;
    return nullptr;
}

// Unlike the caption and type look-ups this has no guard for an empty text, so an empty id matches
// a privilege whose id UpdateToNew cleared.
bool TOrviTemplatePrivilegeList::IsExist(const QString &AOrviID) const
{
    return std::any_of(begin(), end(), [&](const TOrviTemplatePrivilege *AItem) { return AItem->OrviID() == AOrviID; });
}

void TOrviTemplatePrivilegeList::ReadFromJson(const plat::JsonPtr &APrivilegeListJo)
{
    Clear();
    if (!APrivilegeListJo || !APrivilegeListJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : APrivilegeListJo->Elements()) {
        // FindByCaption answers null for an empty caption, so elements without one are all kept:
        // captions "A", "", "A", "" leave three privileges.
        if (FindByCaption(element->GetString(QStringLiteral("caption"))))
            continue;
        std::unique_ptr<TOrviTemplatePrivilege> privilege = NewPrivilege();
        privilege->ReadFromJson(element);
        Add(privilege.get());
        privilege.release();
    }
}

plat::JsonPtr TOrviTemplatePrivilegeList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviTemplatePrivilege *privilege : *this)
        result->Append(privilege->SaveToJson());
    return result;
}

void TOrviTemplatePrivilegeList::Assign(const TOrviTemplatePrivilegeList &ASrc)
{
    // Runs backwards because Delete shifts the items behind it.
    for (int i = Count() - 1; i >= 0; --i)
        if (!ASrc.FindByInnerId(Items(i)->InnerID()))
            Delete(i);
    // Before step i the first i places already match the source, so a match can only sit at i or
    // later. Ids 1, 2, 3 assigned from 3, 4, 1: the loop above drops 2, then 3 moves to the front,
    // a copy of 4 goes in at 1, and 1 is already at 2.
    for (int i = 0; i < ASrc.Count(); ++i) {
        const TOrviTemplatePrivilege &source = *ASrc.Items(i);
        if (TOrviTemplatePrivilege *target = FindByInnerId(source.InnerID())) {
            Move(IndexOf(target), i);
            target->Assign(source);
        } else {
            std::unique_ptr<TOrviTemplatePrivilege> copy = source.Clone();
            // Insert, not Add: Add would give the copy a fresh inner id, and the next Assign
            // between the two lists would no longer match it.
            Insert(i, copy.get());
            copy.release();
        }
    }
}

std::unique_ptr<TOrviTemplatePrivilegeList> TOrviTemplatePrivilegeList::Clone() const
{
    auto result = std::make_unique<TOrviTemplatePrivilegeList>(FFieldMapFinderIntf);
    result->Assign(*this);
    return result;
}

void TOrviTemplatePrivilegeList::UpdateToNew()
{
    for (TOrviTemplatePrivilege *privilege : *this)
        privilege->UpdateToNew();
}

// Heads go first, so their groups stand in list order; a parent type without a head gets its group
// in the second pass, behind them. Head "edit" with child "print" and a lone head "view" give the
// groups "edit" with "print" and "view" with itself. AdjustGroup must run last, when it is known
// which groups stayed empty.
std::unique_ptr<TOrviPrivilegeGroupList> TOrviTemplatePrivilegeList::BuildPrivilegeGroupList() const
{
    auto groups = std::make_unique<TOrviPrivilegeGroupList>();
    for (TOrviTemplatePrivilege *privilege : *this)
        if (privilege->ParentType.isEmpty())
            groups->GetGroup(privilege->PrivilegeType)->GroupPrivilege = privilege;
    for (TOrviTemplatePrivilege *privilege : *this)
        if (!privilege->ParentType.isEmpty())
            groups->GetGroup(privilege->ParentType)->Add(privilege);
    groups->AdjustGroup();
    return groups;
}

void TOrviTemplatePrivilegeMap::ReadFromJson(const plat::JsonPtr &APrivilegeMapJo)
{
    // Dropped first, so a map that is no object leaves no definitions. BuildPrivilegeList then
    // empties its list, while AppendPrivilegeList leaves its list untouched.
    FPrivilegeListJo = {};
    if (APrivilegeMapJo && APrivilegeMapJo->IsKind(plat::TJsonKind::Object))
        FPrivilegeListJo = APrivilegeMapJo->Get(QStringLiteral("initObjectList"));
}

void TOrviTemplatePrivilegeMap::BuildPrivilegeList(TOrviTemplatePrivilegeList &APrivilegeList) const
{
    APrivilegeList.Clear();
    if (!FPrivilegeListJo)
        return;
    for (const plat::JsonPtr &element : FPrivilegeListJo->Elements())
        APrivilegeList.AddPrivilege(element, -1);
}

void TOrviTemplatePrivilegeMap::AppendPrivilegeList(TOrviTemplatePrivilegeList &APrivilegeList) const
{
    if (!FPrivilegeListJo)
        return;
    // All are made custom first; those still defined become system again below, so a privilege
    // whose definition has gone stays on as custom.
    for (TOrviTemplatePrivilege *privilege : APrivilegeList)
        privilege->IsSystem = false;
    const std::vector<plat::JsonPtr> &definitions = FPrivilegeListJo->Elements();
    for (int i = 0; i < int(definitions.size()); ++i) {
        const plat::JsonPtr &definition = definitions[std::size_t(i)];
        // A missing definition goes in at its own index i. In a list of 3, definition 1 is
        // inserted at 1, but definition 2 is appended, as the count is i + 1. An index beyond the
        // end is appended too.
        if (TOrviTemplatePrivilege *found = APrivilegeList.FindByType(definition->GetString(QStringLiteral("type"))))
            found->AppendInfo(definition);
        else
            APrivilegeList.AddPrivilege(definition, APrivilegeList.Count() == i + 1 || i > APrivilegeList.Count() ? -1 : i);
    }
}
