/*
 * Reads and writes the rules that choose who executes a task. The work runs down a tree: the
 * configuration hands each rule family its own member, the role manager hands each array element
 * to a role rule, and that rule hands its restriction to the post or department object.
 * Enumerations pass through word tables that serve both directions. The family readers accept null
 * and then switch their family off, so the levels above need not test for missing members.
 */
#include "OrviProcessExecutorConfig.h"

#include "OrviModelJson_p.h"
#include "OrviRole.h"

// The body is kept out of the header, so other source files can link against it only for the word
// tables instantiated below. A new table needs its own line there.
template <auto &Words>
typename TOrviWordConverter<Words>::TEnum TOrviWordConverter<Words>::ToEnum(const QString &AText)
{
    // The first table entry is the fallback, so reordering a table changes how unknown words read.
    // With the post table, "foo" gives ptAny.
    return OrviWordToEnum(Words, AText).value_or(Words[0].Value);
}

template class TOrviWordConverter<OrviPostTypeWords>;
template class TOrviWordConverter<OrviDepartmentTypeWords>;
template class TOrviWordConverter<OrviParticipantRelationWords>;
template class TOrviWordConverter<OrviParticipantIdentityWords>;
template class TOrviWordConverter<OrviFieldIdentityWords>;

// Walking the table instead of the set fixes the output order: a set holding prSubordinate and
// prSelf is written as ["self", "subordinate"].
plat::JsonPtr TOrviParticipantRelationConverter::SaveToJson(TOrviParticipantRelations ARelations)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const auto &word : OrviParticipantRelationWords)
        if (ARelations.Contains(word.Value))
            result->Append(plat::TJsonNode::String(ToStr(word.Value)));
    return result;
}

TOrviParticipantRelations TOrviParticipantRelationConverter::ToRelationSet(const plat::JsonPtr &ARelations)
{
    TOrviParticipantRelations result;
    if (!OrviIsArray(ARelations))
        return result;
    // Repeated words collapse in the set, and an unknown word adds prSelf through the fallback of
    // ToEnum: ["superior", "foo"] gives prSelf and prSuperior.
    for (const plat::JsonPtr &element : ARelations->Elements())
        result += {ToEnum(element->AsString())};
    return result;
}

// Ids are not compared with those already listed, so the list can hold the same id twice; only
// ToStringList merges them. The list owns the returned item.
TOrviDesignationItem *TOrviDesignationList::AddItem(const QString &AID, const QString &AName)
{
    TOrviDesignationItem *item = Add(std::make_unique<TOrviDesignationItem>());
    item->ID = AID;
    item->Name = AName;
    return item;
}

void TOrviDesignationList::Assign(const TOrviDesignationList &ASrc)
{
    // ASrc must be a different list, since its items are read after this one is emptied.
    Clear();
    for (const TOrviDesignationItem *item : ASrc)
        AddItem(item->ID, item->Name);
}

QStringList TOrviDesignationList::ToStringList() const
{
    QStringList result;
    for (const TOrviDesignationItem *item : *this) {
        // The "=" belongs to the search key so that id "1" does not match a line "12=B". Items (1,
        // A), (2, B), (1, C) give "1=C", "2=B": the replaced line keeps its place. Ids differing
        // only in case count as the same, and the later spelling wins.
        const QString prefix = item->ID + u'=';
        const auto line = std::find_if(result.begin(), result.end(), [&](const QString &ALine) {
            return ALine.startsWith(prefix, Qt::CaseInsensitive);
        });
        // An item without a name adds no line, even when its id has not appeared before.
        if (item->Name.isEmpty()) {
            if (line != result.end())
                result.erase(line);
        } else if (line != result.end()) {
            *line = prefix + item->Name;
        } else {
            result.append(prefix + item->Name);
        }
    }
    return result;
}

void TOrviDesignationList::ReadStringList(const QStringList &AStringList)
{
    Clear();
    for (const QString &line : AStringList) {
        // Only the first "=" separates, so "7=a=b" gives the id "7" and the name "a=b". A line
        // without one becomes an id with an empty name, which ToStringList would leave out again.
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0)
            AddItem(line, QString());
        else
            AddItem(line.left(separator), line.mid(separator + 1));
    }
}

void TOrviDesignationList::ReadFromJson(const plat::JsonPtr &ADesignationListJo)
{
    Clear();
    if (!OrviIsArray(ADesignationListJo))
        return;
    for (const plat::JsonPtr &element : ADesignationListJo->Elements())
        AddItem(element->GetString(QStringLiteral("id")), element->GetString(QStringLiteral("name")));
}

plat::JsonPtr TOrviDesignationList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviDesignationItem *item : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("id"), item->ID);
        element->SetString(QStringLiteral("name"), item->Name);
        result->Append(element);
    }
    return result;
}

// Both restriction kinds share this shape. For other scopes the designation list stays in memory
// but is not written.
plat::JsonPtr TOrviRoleRestriction::SaveRestriction(const QString &AType, const QString &AScope,
                                                    bool IsDesignation) const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), AType);
    result->SetString(QStringLiteral("scope"), AScope);
    if (IsDesignation)
        result->Set(QStringLiteral("designationList"), FDesignationList.SaveToJson());
    return result;
}

void TOrviRoleRestriction::ReadDesignationList(const plat::JsonPtr &ARestrictionJo, bool IsDesignation)
{
    // For the designation scope the list is replaced even if the member is no array; it then ends
    // up empty.
    if (IsDesignation)
        FDesignationList.ReadFromJson(OrviMember(ARestrictionJo, QStringLiteral("designationList")));
}

plat::JsonPtr TOrviPostRestriction::SaveToJson() const
{
    return SaveRestriction(QStringLiteral("post"), TOrviPostTypeConverter::ToStr(PostType), PostType == ptDesignation);
}

void TOrviPostRestriction::ReadFromJson(const plat::JsonPtr &ARestrictionJo)
{
    if (!ARestrictionJo)
        return;
    // The scope has to be set first, because the next line decides by the new PostType whether the
    // list is read.
    PostType = TOrviPostTypeConverter::ToEnum(ARestrictionJo->GetString(QStringLiteral("scope")));
    ReadDesignationList(ARestrictionJo, PostType == ptDesignation);
}

plat::JsonPtr TOrviDepartmentRestriction::SaveToJson() const
{
    return SaveRestriction(QStringLiteral("department"), TOrviDepartmentTypeConverter::ToStr(DepartmentType),
                           DepartmentType == dtDesignation);
}

void TOrviDepartmentRestriction::ReadFromJson(const plat::JsonPtr &ARestrictionJo)
{
    if (!ARestrictionJo)
        return;
    // An unknown scope becomes dtAny, so a designation list stored beside it is not read.
    DepartmentType = TOrviDepartmentTypeConverter::ToEnum(ARestrictionJo->GetString(QStringLiteral("scope")));
    ReadDesignationList(ARestrictionJo, DepartmentType == dtDesignation);
}

// Constructor and destructor are defined here because the header only declares TOrviRole, and
// unique_ptr needs the complete type to delete it.
TOrviByRole::TOrviByRole() = default;

TOrviByRole::~TOrviByRole() = default;

void TOrviByRole::SetRole(std::unique_ptr<TOrviRole> AValue)
{
    // The previous role is destroyed here, so pointers obtained earlier from Role() become
    // invalid. Passing null leaves the rule without a role.
    FRole = std::move(AValue);
}

void TOrviByRole::ReadFromJson(const plat::JsonPtr &AByRoleJo)
{
    FRole.reset();
    if (const plat::JsonPtr role = OrviMember(AByRoleJo, QStringLiteral("role"))) {
        FRole = std::make_unique<TOrviRole>();
        FRole->ReadFromJson(role);
    }
    // Set before the lookup, so a missing restriction or an unknown type leaves the rule
    // unrestricted. Only the object matching the type is read; the other keeps its earlier
    // content.
    RestrictionType = rrtNone;
    const plat::JsonPtr restriction = OrviMember(AByRoleJo, QStringLiteral("restriction"));
    if (!restriction)
        return;
    const QString type = restriction->GetString(QStringLiteral("type"));
    if (type == u"post") {
        RestrictionType = rrtPost;
        FPostRestriction.ReadFromJson(restriction);
    } else if (type == u"department") {
        RestrictionType = rrtDepartment;
        FDepartmentRestriction.ReadFromJson(restriction);
    }
}

plat::JsonPtr TOrviByRole::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    if (FRole)
        result->Set(QStringLiteral("role"), FRole->SaveToJson());
    // RestrictionType alone selects what is stored. Settings in the object not selected are not
    // written.
    if (RestrictionType == rrtPost)
        result->Set(QStringLiteral("restriction"), FPostRestriction.SaveToJson());
    else if (RestrictionType == rrtDepartment)
        result->Set(QStringLiteral("restriction"), FDepartmentRestriction.SaveToJson());
    return result;
}

TOrviByRole *TOrviByRoleManager::AddRole()
{
    return Add(std::make_unique<TOrviByRole>());
}

void TOrviByRoleManager::ReadFromJson(const plat::JsonPtr &AByRoleJo)
{
    Clear();
    Enabled = false;
    if (!AByRoleJo)
        return;
    // The flag does not affect the reading of roles: a switched-off family still loads its list
    // and writes it back.
    Enabled = AByRoleJo->GetBoolean(QStringLiteral("enabled"));
    const plat::JsonPtr roles = OrviMember(AByRoleJo, QStringLiteral("roleList"));
    if (!OrviIsArray(roles))
        return;
    for (const plat::JsonPtr &element : roles->Elements())
        AddRole()->ReadFromJson(element);
}

plat::JsonPtr TOrviByRoleManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    plat::JsonPtr roles = plat::TJsonNode::Array();
    for (const TOrviByRole *role : *this)
        roles->Append(role->SaveToJson());
    result->Set(QStringLiteral("roleList"), roles);
    return result;
}

void TOrviByRelationship::ReadFromJson(const plat::JsonPtr &AByRelationshipJo)
{
    // Flag and relations are reset ahead of the null test, so null leaves no relation behind.
    // Identity keeps its value in that case.
    Enabled = false;
    Relations = {};
    if (!AByRelationshipJo)
        return;
    Enabled = AByRelationshipJo->GetBoolean(QStringLiteral("enabled"));
    Identity = TOrviParticipantIdentityConverter::ToEnum(AByRelationshipJo->GetString(QStringLiteral("identity")));
    Relations = TOrviParticipantRelationConverter::ToRelationSet(
        OrviMember(AByRelationshipJo, QStringLiteral("relationList")));
}

plat::JsonPtr TOrviByRelationship::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    result->SetString(QStringLiteral("identity"), TOrviParticipantIdentityConverter::ToStr(Identity));
    result->Set(QStringLiteral("relationList"), TOrviParticipantRelationConverter::SaveToJson(Relations));
    return result;
}

void TOrviByField::ReadFromJson(const plat::JsonPtr &AByFieldJo)
{
    // Null only switches the rule off; Field and Identity keep their values.
    Enabled = false;
    if (!AByFieldJo)
        return;
    Enabled = AByFieldJo->GetBoolean(QStringLiteral("enabled"));
    Field = AByFieldJo->GetString(QStringLiteral("field"));
    Identity = TOrviFieldIdentityConverter::ToEnum(AByFieldJo->GetString(QStringLiteral("identity")));
}

plat::JsonPtr TOrviByField::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    result->SetString(QStringLiteral("field"), Field);
    result->SetString(QStringLiteral("identity"), TOrviFieldIdentityConverter::ToStr(Identity));
    return result;
}

void TOrviByAccount::ReadFromJson(const plat::JsonPtr &AByAccountJo)
{
    // As with the field rule, null clears the flag and leaves Account as it was.
    Enabled = false;
    if (!AByAccountJo)
        return;
    Enabled = AByAccountJo->GetBoolean(QStringLiteral("enabled"));
    Account = AByAccountJo->GetString(QStringLiteral("account"));
}

plat::JsonPtr TOrviByAccount::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enabled"), Enabled);
    result->SetString(QStringLiteral("account"), Account);
    return result;
}

TOrviProcessExecutorConfig::TOrviProcessExecutorConfig() = default;

TOrviProcessExecutorConfig::~TOrviProcessExecutorConfig() = default;

plat::JsonPtr TOrviProcessExecutorConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("isIgnoreAssignor"), IsIgnoreAssignor);
    result->SetBoolean(QStringLiteral("isAllowPartTimePost"), IsAllowPartTimePost);
    plat::JsonPtr scope = plat::TJsonNode::Object();
    // Families are written whether enabled or not, so a rule that is switched off keeps its
    // settings through a save and a read.
    scope->Set(QStringLiteral("byRole"), FByRole.SaveToJson());
    scope->Set(QStringLiteral("byRelationship"), FByRelationship.SaveToJson());
    scope->Set(QStringLiteral("byField"), FByField.SaveToJson());
    scope->Set(QStringLiteral("byAccount"), FByAccount.SaveToJson());
    result->Set(QStringLiteral("assigneeScope"), scope);
    return result;
}

void TOrviProcessExecutorConfig::ReadFromJson(const plat::JsonPtr &AAssigneeConfigJo)
{
    if (!AAssigneeConfigJo)
        return;
    IsIgnoreAssignor = AAssigneeConfigJo->GetBoolean(QStringLiteral("isIgnoreAssignor"));
    IsAllowPartTimePost = AAssigneeConfigJo->GetBoolean(QStringLiteral("isAllowPartTimePost"));
    // The scope is not tested here: without it each reader gets null and disables its family,
    // while the two flags above have already been read.
    const plat::JsonPtr scope = OrviMember(AAssigneeConfigJo, QStringLiteral("assigneeScope"));
    FByRole.ReadFromJson(OrviMember(scope, QStringLiteral("byRole")));
    FByRelationship.ReadFromJson(OrviMember(scope, QStringLiteral("byRelationship")));
    FByField.ReadFromJson(OrviMember(scope, QStringLiteral("byField")));
    FByAccount.ReadFromJson(OrviMember(scope, QStringLiteral("byAccount")));
}
