#pragma once
// Who executes a workflow task or a state trigger. Four rule families, each
// switched on separately: by role (optionally narrowed to posts or
// departments relative to the assignor), by relationship to a participant of
// the process, by a form field, and by a fixed account. The server evaluates
// the rules; the client designs and stores them:
//
//     {"isIgnoreAssignor", "isAllowPartTimePost",
//      "assigneeScope": {"byRole", "byRelationship", "byField", "byAccount"}}
//
// Stored words are compared exactly; an unknown or missing word reads as the
// first value of its enumeration.

#include "GxSet.h"
#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <type_traits>

class TOrviRole;

enum TOrviPostType : std::uint8_t { ptAny, ptDesignation, ptSuperior, ptSubordinate, ptSame };
inline constexpr TOrviEnumName<TOrviPostType> OrviPostTypeWords[] = {{ptAny, u"any"},
                                                                     {ptDesignation, u"designation"},
                                                                     {ptSuperior, u"superior"},
                                                                     {ptSubordinate, u"subordinate"},
                                                                     {ptSame, u"same"}};

enum TOrviDepartmentType : std::uint8_t {
    dtAny,
    dtDesignation,
    dtSuperior,
    dtSubordinate,
    dtSame,
    dtSameOrganization,
    dtSuperiorOrganization
};
inline constexpr TOrviEnumName<TOrviDepartmentType> OrviDepartmentTypeWords[] = {
    {dtAny, u"any"},
    {dtDesignation, u"designation"},
    {dtSuperior, u"superior"},
    {dtSubordinate, u"subordinate"},
    {dtSame, u"same"},
    {dtSameOrganization, u"sameOrganization"},
    {dtSuperiorOrganization, u"superiorOrganization"}};

enum TOrviParticipantRelation : std::uint8_t { prSelf, prSuperior, prSubordinate, prAllSubordinate };
inline constexpr TOrviEnumName<TOrviParticipantRelation> OrviParticipantRelationWords[] = {
    {prSelf, u"self"}, {prSuperior, u"superior"}, {prSubordinate, u"subordinate"}, {prAllSubordinate, u"allSubordinate"}};
using TOrviParticipantRelations = TGxSet<TOrviParticipantRelation>;

enum TOrviParticipantIdentity : std::uint8_t { piAssignor, piCreator, piparticipator };
inline constexpr TOrviEnumName<TOrviParticipantIdentity> OrviParticipantIdentityWords[] = {
    {piAssignor, u"assignor"}, {piCreator, u"creator"}, {piparticipator, u"participator"}};

enum TOrviFieldIdentity : std::uint8_t { fiUserName, fiAccount, fiRole };
inline constexpr TOrviEnumName<TOrviFieldIdentity> OrviFieldIdentityWords[] = {
    {fiUserName, u"userName"}, {fiAccount, u"account"}, {fiRole, u"role"}};

enum TOrviRoleRestrictionType : std::uint8_t { rrtNone, rrtPost, rrtDepartment };

// ToStr gives the stored word (empty outside the enumeration); ToEnum the
// value of an exact word, else the first value.
template <auto &Words>
class TOrviWordConverter
{
public:
    using TEnum = std::remove_cvref_t<decltype(Words[0].Value)>;
    TOrviWordConverter() = delete;
    static QString ToStr(TEnum AValue) { return EnumToName(Words, AValue); }
    static TEnum ToEnum(const QString &AText);
};

using TOrviPostTypeConverter = TOrviWordConverter<OrviPostTypeWords>;
using TOrviDepartmentTypeConverter = TOrviWordConverter<OrviDepartmentTypeWords>;
using TOrviParticipantIdentityConverter = TOrviWordConverter<OrviParticipantIdentityWords>;
using TOrviFieldIdentityConverter = TOrviWordConverter<OrviFieldIdentityWords>;

class TOrviParticipantRelationConverter : public TOrviWordConverter<OrviParticipantRelationWords>
{
public:
    // The members' words in enumeration order.
    static plat::JsonPtr SaveToJson(TOrviParticipantRelations ARelations);
    // The empty set for anything but an array.
    static TOrviParticipantRelations ToRelationSet(const plat::JsonPtr &ARelations);
};

class TOrviDesignationItem
{
public:
    QString ID;
    QString Name;
};

class TOrviDesignationList : public TOrviList<TOrviDesignationItem>
{
public:
    TOrviDesignationItem *AddItem(const QString &AID, const QString &AName);
    void Assign(const TOrviDesignationList &ASrc);
    // "id=name" lines, set one by one as name/value pairs: a repeated id
    // replaces its line, and an empty name removes it.
    QStringList ToStringList() const;
    // Clears, then one item per "id=name" line.
    void ReadStringList(const QStringList &AStringList);
    // Clears, then one item per element's "id" and "name".
    void ReadFromJson(const plat::JsonPtr &ADesignationListJo);
    plat::JsonPtr SaveToJson() const;
};

// Narrows a by-role rule: {"type", "scope", "designationList" (only for the
// designation scope)}. The designation list is read only for that scope and
// otherwise keeps what it held.
class TOrviRoleRestriction
{
public:
    virtual ~TOrviRoleRestriction() = default;

    TOrviDesignationList &DesignationList() { return FDesignationList; }
    const TOrviDesignationList &DesignationList() const { return FDesignationList; }

    virtual plat::JsonPtr SaveToJson() const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &ARestrictionJo) = 0;

protected:
    plat::JsonPtr SaveRestriction(const QString &AType, const QString &AScope, bool IsDesignation) const;
    void ReadDesignationList(const plat::JsonPtr &ARestrictionJo, bool IsDesignation);

private:
    TOrviDesignationList FDesignationList;
};

class TOrviPostRestriction : public TOrviRoleRestriction
{
public:
    TOrviPostType PostType = ptAny;
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ARestrictionJo) override;
};

class TOrviDepartmentRestriction : public TOrviRoleRestriction
{
public:
    TOrviDepartmentType DepartmentType = dtAny;
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ARestrictionJo) override;
};

// {"role", "restriction" (only when one applies)}; a rule without a role
// is written without "role".
class TOrviByRole
{
public:
    TOrviByRole();
    ~TOrviByRole();

    TOrviRole *Role() const { return FRole.get(); }
    void SetRole(std::unique_ptr<TOrviRole> AValue);
    TOrviDepartmentRestriction &DepartmentRestriction() { return FDepartmentRestriction; }
    TOrviPostRestriction &PostRestriction() { return FPostRestriction; }
    TOrviRoleRestrictionType RestrictionType = rrtNone;

    void ReadFromJson(const plat::JsonPtr &AByRoleJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<TOrviRole> FRole;
    TOrviDepartmentRestriction FDepartmentRestriction;
    TOrviPostRestriction FPostRestriction;
};

// {"enabled", "roleList"}; without "roleList" no role is read.
class TOrviByRoleManager : public TOrviList<TOrviByRole>
{
public:
    bool Enabled = false;

    TOrviByRole *AddRole();
    void ReadFromJson(const plat::JsonPtr &AByRoleJo);
    plat::JsonPtr SaveToJson() const;
};

// {"enabled", "identity", "relationList"}.
class TOrviByRelationship
{
public:
    TOrviParticipantIdentity Identity = piAssignor;
    TOrviParticipantRelations Relations;
    bool Enabled = false;

    void ReadFromJson(const plat::JsonPtr &AByRelationshipJo);
    plat::JsonPtr SaveToJson() const;
};

// {"enabled", "field", "identity"}.
class TOrviByField
{
public:
    bool Enabled = false;
    QString Field;
    TOrviFieldIdentity Identity = fiUserName;

    void ReadFromJson(const plat::JsonPtr &AByFieldJo);
    plat::JsonPtr SaveToJson() const;
};

// {"enabled", "account"}.
class TOrviByAccount
{
public:
    bool Enabled = false;
    QString Account;

    void ReadFromJson(const plat::JsonPtr &AByAccountJo);
    plat::JsonPtr SaveToJson() const;
};

class TOrviProcessExecutorConfig
{
public:
    TOrviProcessExecutorConfig();
    virtual ~TOrviProcessExecutorConfig();
    TOrviProcessExecutorConfig(const TOrviProcessExecutorConfig &) = delete;
    TOrviProcessExecutorConfig &operator=(const TOrviProcessExecutorConfig &) = delete;

    bool IsIgnoreAssignor = false;
    bool IsAllowPartTimePost = false;
    // Kept in memory only.
    bool IsAssigneeByAssignor = false;
    TOrviByField &ByField() { return FByField; }
    TOrviByRoleManager &ByRole() { return FByRole; }
    TOrviByRelationship &ByRelationship() { return FByRelationship; }
    TOrviByAccount &ByAccount() { return FByAccount; }
    const TOrviByField &ByField() const { return FByField; }
    const TOrviByRoleManager &ByRole() const { return FByRole; }
    const TOrviByRelationship &ByRelationship() const { return FByRelationship; }
    const TOrviByAccount &ByAccount() const { return FByAccount; }

    virtual plat::JsonPtr SaveToJson() const;
    // No value changes nothing; a missing "assigneeScope" reads every family empty.
    virtual void ReadFromJson(const plat::JsonPtr &AAssigneeConfigJo);

private:
    TOrviByField FByField;
    TOrviByRoleManager FByRole;
    TOrviByRelationship FByRelationship;
    TOrviByAccount FByAccount;
};
