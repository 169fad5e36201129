/*
 * Reads a template together with its privilege definitions, and looks up the two tables that
 * privilege editing needs.
 */
#include "OrviSrcTemplate.h"

#include "OrviMessageLayer.h"
#include "OrviTemplatePrivilege.h"

TOrviSrcTemplate::TOrviSrcTemplate() : FPrivilegeMap(std::make_unique<TOrviTemplatePrivilegeMap>()) {}

TOrviSrcTemplate::~TOrviSrcTemplate() = default;

void TOrviSrcTemplate::ReadFromJson(const plat::JsonPtr &ATemplateJson)
{
    TOrviTemplate::ReadFromJson(ATemplateJson);
    const bool isObject = ATemplateJson && ATemplateJson->IsKind(plat::TJsonKind::Object);
    // Content that is not an object still reaches the map, as a null pointer.
    FPrivilegeMap->ReadFromJson(isObject ? ATemplateJson->Get(QStringLiteral("privilegeMap")) : plat::JsonPtr());
}

bool TOrviSrcTemplateHelper::FindPrivilegeTables(const TOrviSrcTemplate &ASrcTemplate, TOrviTableMap *&ARoleTable,
                                                 TOrviTableMap *&APolicyTableMap)
{
    // Both lookups run before the answer, so a template lacking both tables shows two hints. On
    // false either pointer may be null.
    ARoleTable = ASrcTemplate.FindTableMapByName(QStringLiteral("role"));
    if (!ARoleTable)
        ShowHintMsg(QStringLiteral("源模板中未找到角色对象，请检查!"), QStringLiteral("提示"));
    APolicyTableMap = ASrcTemplate.FindTableMapByName(QStringLiteral("privilegePolicy"));
    if (!APolicyTableMap)
        ShowHintMsg(QStringLiteral("源模板中未找到权限对象，请检查!"), QStringLiteral("提示"));
    return ARoleTable && APolicyTableMap;
}
