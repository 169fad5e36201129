#pragma once
// Posts of the organisation: the light reference a user record carries
// ({"orviId", "name", "code"}) and the post as its department defines it.
// Ids are texts compared exactly; an empty id means none.

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviRole.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TOrviPostRef
{
public:
    virtual ~TOrviPostRef() = default;

    // "name(code)", else the name, else the code, else "未命名".
    QString GetDisplay() const;
    virtual void ReadFromJson(const plat::JsonPtr &APostJo);
    virtual plat::JsonPtr SaveToJson() const;
    // Id, name and code.
    void Assign(const TOrviPostRef &ASrc);

    QString FID;
    QString FName;
    QString FCode;
    // Not stored: the row that shows the post, and the user's main post mark.
    int FTag = 0;
    bool FIsMain = false;
};

// "name(code)", else the name, else the code, else "未命名".
QString OrviDisplayOf(const QString &AName, const QString &ACode);

// The posts a user holds in one department, in order.
class TOrviPostManager : public TOrviList<TOrviPostRef>
{
public:
    void ReadFromJson(const plat::JsonPtr &APostListJo);
    plat::JsonPtr SaveToJson() const;
    // The first post with that id; none for an empty id.
    TOrviPostRef *FindByID(const QString &APostID) const;
};

class TOrviOrganPost : public TOrviPostRef
{
public:
    // Also takes "desc", "superior", "userList" (each element's "account")
    // and "roleList".
    void ReadFromJson(const plat::JsonPtr &APostJo) override;
    // The accounts are never sent back: "userList" is always empty.
    plat::JsonPtr SaveToJson() const override;

    // Name, code, description, id, a copy of the superior, the accounts and
    // clones of the roles.
    using TOrviPostRef::Assign;
    void Assign(const TOrviOrganPost &ASrc);
    std::unique_ptr<TOrviOrganPost> Clone() const;

    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &AValue) { FDescription = AValue; }
    TOrviRoleManager &RoleManager() { return FRoleManager; }
    const QStringList &UserList() const { return FUserList; }
    const TOrviPostRef *Superior() const { return FSuperior.get(); }
    void SetSuperior(std::unique_ptr<TOrviPostRef> AValue) { FSuperior = std::move(AValue); }
    QString SuperiorName() const { return FSuperior ? FSuperior->FName : QString(); }

private:
    QString FDescription;
    TOrviRoleManager FRoleManager;
    QStringList FUserList;
    std::unique_ptr<TOrviPostRef> FSuperior;
};

// The posts of one department.
class TOrviOrganPostManager : public TOrviList<TOrviOrganPost>
{
public:
    void ReadFromJson(const plat::JsonPtr &APostListJo);
    plat::JsonPtr SaveToJson() const;
    TOrviOrganPost *FindByID(const QString &AID) const;
    // Clones of every post.
    void Assign(const TOrviOrganPostManager &ASrc);
};
