#pragma once
// The server's class template of what a designer or an administration
// dialog edits: a template whose tables name the catalogue tree
// ("cataLogTree"), the roles ("role") and privilege policies
// ("privilegePolicy") a designer offers, with the system privilege
// definitions of its "privilegeMap" (absent: none).

#include "OrviTemplate.h"

#include <memory>

class TOrviTemplatePrivilegeMap;

class TOrviSrcTemplate : public TOrviTemplate
{
public:
    TOrviSrcTemplate();
    ~TOrviSrcTemplate() override;

    const TOrviTemplatePrivilegeMap &PrivilegeMap() const { return *FPrivilegeMap; }

    void ReadFromJson(const plat::JsonPtr &ATemplateJson) override;

private:
    std::unique_ptr<TOrviTemplatePrivilegeMap> FPrivilegeMap;
};

class TOrviSrcTemplateHelper
{
public:
    TOrviSrcTemplateHelper() = delete;

    // The tables "role" and "privilegePolicy"; each missing one is reported
    // ("源模板中未找到角色对象，请检查!", "源模板中未找到权限对象，请检查!",
    // caption "提示"). True only when both exist.
    static bool FindPrivilegeTables(const TOrviSrcTemplate &ASrcTemplate, TOrviTableMap *&ARoleTable,
                                    TOrviTableMap *&APolicyTableMap);
};
