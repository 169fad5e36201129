#pragma once
// Roles as privileges, posts, users and workflow rules keep them:
// {"name", "orviId", "desc"}.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviRole
{
public:
    void Assign(const TOrviRole &ASrc) { *this = ASrc; }
    std::unique_ptr<TOrviRole> Clone() const { return std::make_unique<TOrviRole>(*this); }
    void ReadFromJson(const plat::JsonPtr &ARoleJo);
    plat::JsonPtr SaveToJson() const;

    QString Name;
    QString Id;
    QString Description;
};

class TOrviRoleManager : public TOrviList<TOrviRole>
{
public:
    TOrviRole *AddRole(const QString &ARoleId, const QString &ARoleName, const QString &ARoleDesc);
    // Copies of the source's roles, in order.
    void Assign(const TOrviRoleManager &ASrc);
    std::unique_ptr<TOrviRoleManager> Clone() const;
    void ReadFromJson(const plat::JsonPtr &ARoleListJo);
    plat::JsonPtr SaveToJson() const;
};
