/*
 * Converts roles to and from JSON, singly and as a list. Reading a list, assigning one or cloning
 * one fills it with newly made role objects, so a copy can be changed without touching its source.
 */
#include "OrviRole.h"

void TOrviRole::ReadFromJson(const plat::JsonPtr &ARoleJo)
{
    // An absent object leaves the role's fields as they were.
    if (!ARoleJo)
        return;
    Name = ARoleJo->GetString(QStringLiteral("name"));
    Id = ARoleJo->GetString(QStringLiteral("orviId"));
    Description = ARoleJo->GetString(QStringLiteral("desc"));
}

plat::JsonPtr TOrviRole::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("name"), Name);
    result->SetString(QStringLiteral("orviId"), Id);
    result->SetString(QStringLiteral("desc"), Description);
    return result;
}

// The id comes before the name; all the parameters are strings, so swapped arguments still
// compile.
TOrviRole *TOrviRoleManager::AddRole(const QString &ARoleId, const QString &ARoleName, const QString &ARoleDesc)
{
    TOrviRole *role = Add(std::make_unique<TOrviRole>());
    role->Id = ARoleId;
    role->Name = ARoleName;
    role->Description = ARoleDesc;
    return role;
}

void TOrviRoleManager::Assign(const TOrviRoleManager &ASrc)
{
    Clear();
    for (const TOrviRole *role : ASrc)
        Add(role->Clone());
}

std::unique_ptr<TOrviRoleManager> TOrviRoleManager::Clone() const
{
    auto result = std::make_unique<TOrviRoleManager>();
    result->Assign(*this);
    return result;
}

void TOrviRoleManager::ReadFromJson(const plat::JsonPtr &ARoleListJo)
{
    Clear();
    if (!ARoleListJo || !ARoleListJo->IsKind(plat::TJsonKind::Array))
        return;
    // Each role joins the list before it is read, so an absent element still yields a role, with
    // empty fields.
    for (const plat::JsonPtr &element : ARoleListJo->Elements())
        Add(std::make_unique<TOrviRole>())->ReadFromJson(element);
}

plat::JsonPtr TOrviRoleManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviRole *role : *this)
        result->Append(role->SaveToJson());
    return result;
}
