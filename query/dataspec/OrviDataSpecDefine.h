#pragma once
// A data interface ("数据接口"): a named value source that a template owns and
// the platform server runs on request. Every kind stores the template header
// (without a catalogue link) and the data interface keys
//   "type" (the kind number, in place of the header's type text), "name",
//   "ownerName", "ownerId" ("0" or empty: the global template; "self": the
//   template being designed or run), "accessPrivilege" (0 public, 1
//   private), "dontInheritedPolicy"; "systemName" is read, never written
// and adds its own keys. A template's data interface list reads definitions
// through TOrviDataSpecReader and records itself as their owner.

#include "OrviDataSpecType.h"
#include "OrviForm.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOrviFieldParamManager;
class TOrviTemplateFunctions;
class TOrviTemplatePrivilegeList;

enum TOrviAccessPrivilege : std::uint8_t { apPublic, apPrivate };

// The parameter list that running a data interface takes.
class IOrviFieldParamOwner
{
public:
    virtual ~IOrviFieldParamOwner() = default;
    virtual TOrviFieldParamManager &GetParamManager() = 0;
};

class TOrviDataSpecDefine : public TOrviBaseTemplate, public IOrviTemplateFuncInfo, public IOrviFieldParamOwner
{
public:
    TOrviAccessPrivilege AccessPrivilege = apPublic;
    QString OwnerName;
    QString OwnerId;
    bool DontInheritedPolicy = false;
    // The list that holds the definition; none for one loaded on its own.
    TOrviTemplateFunctions *Owner = nullptr;

    virtual TOrviDataSpecType GetDataSpecType() const override = 0;
    TOrviDataSpecType DataSpecType() const { return GetDataSpecType(); }
    // Nothing here; kinds with a client formula pass it on.
    virtual void InitOwnerPrivilegeList(TOrviTemplatePrivilegeList *APrivilegeList) { (void)APrivilegeList; }

    // "self" exactly, or held by a template's list.
    bool IsBelongSelfTemplate() const { return OwnerId == u"self" || Owner; }

    QString GetDataSpecCaption() const override { return Caption; }
    QString GetDataSpecName() const override { return GetName(); }
    QString GetDataSpecSysName() const override { return FDataSpecSysName; }
    QString GetTemplateID() const override { return OwnerId; }
    QString GetTemplateName() const override { return OwnerName; }

protected:
    void ReadFormKeys(const plat::JsonPtr &AFormJo) override;
    void WriteFormKeys(const plat::JsonPtr &AFormJo) const override;
    virtual void SaveSpecKeys(const plat::JsonPtr &AJson) const;
    virtual void ReadSpecKeys(const plat::JsonPtr &AJson);

private:
    QString FDataSpecSysName;
};

class TOrviDataSpecReader
{
public:
    TOrviDataSpecReader() = delete;
    // A new definition of the kind under "type"; none without "type".
    // Raises "系统变量数据接口无法创建定义对象" for kind 0 and
    // "数据接口<caption>还未有实现对象的构建，请联系开发人员检查！" for others
    // without a definition class.
    static std::unique_ptr<TOrviDataSpecDefine> ReadDataSpec(const plat::JsonPtr &ADataSpecJo,
                                                             TOrviTemplatePrivilegeList *APrivilegeList);
};

// The text reporting a data interface that was not found or failed to load,
// worded for a global interface, one of the own template or one of another.
QString FormatDataSpecNotFound(const QString &ATemplateName, const QString &ATemplateId, const QString &ASpecName,
                               const QString &ASpecCaption, TOrviDataSpecType AType, const QString &AReason);
[[noreturn]] void RaiseDataSpecNotFound(const QString &ATemplateName, const QString &ATemplateId,
                                        const QString &ASpecName, const QString &ASpecCaption, TOrviDataSpecType AType,
                                        const QString &AReason);
// Shown as information.
void ShowDataSpecNotFoundHint(const QString &ATemplateName, const QString &ATemplateId, const QString &ASpecName,
                              const QString &ASpecCaption, TOrviDataSpecType AType, const QString &AReason);
