/*
 * Holds a module's privileges beside its template keys and translates between fields and dotted
 * caption paths. GetFiledMapExpress writes a path and FindFieldByExpress reads it back, so both
 * must keep to the same root word and part order.
 */
#include "OrviPrivilegeForm.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"

namespace {

const QString &PrivilegeFormRoot()
{
    static const QString root = QStringLiteral("本表单");
    return root;
}

} // namespace

TOrviPrivilegeForm::TOrviPrivilegeForm() : FPrivilegeList(std::make_unique<TOrviTemplatePrivilegeList>(this))
{
    SetTemplateType(QStringLiteral("form"));
}

TOrviPrivilegeForm::~TOrviPrivilegeForm() = default;

void TOrviPrivilegeForm::ReadFromJson(const plat::JsonPtr &AFormJson)
{
    TOrviTemplate::ReadFromJson(AFormJson);
    FPrivilegeList->ReadFromJson(AFormJson ? AFormJson->Get(QStringLiteral("privilegeList")) : nullptr);
    // Set again after the base read, so the type stays "form" whatever the JSON held.
    SetTemplateType(QStringLiteral("form"));
}

plat::JsonPtr TOrviPrivilegeForm::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    TOrviForm::WriteFormKeys(result);
    result->SetString(QStringLiteral("moduleName"), GetName());
    result->Set(QStringLiteral("privilegeList"), FPrivilegeList->SaveToJson());
    return result;
}

QString TOrviPrivilegeForm::GetFiledMapExpress(const TOrviField *AField) const
{
    const TOrviTableMap *table = TableMaps().FindByField(AField);
    if (!table)
        return {};
    // The master table's caption is left out, so its paths have two parts and those of other
    // tables three.
    if (table == GetMasterTableMap())
        return QStringLiteral("%1.%2").arg(PrivilegeFormRoot(), AField->Caption());
    return QStringLiteral("%1.%2.%3").arg(PrivilegeFormRoot(), table->Caption(), AField->Caption());
}

TOrviField *TOrviPrivilegeForm::FindFieldByExpress(const QString &AFieldExpress) const
{
    const QStringList parts = AFieldExpress.split(u'.');
    if (parts.size() < 2)
        return nullptr;
    // Only the last two parts count. "本表单.明细.数量" looks up table "明细", while "本表单.名称" has the root
    // word in that place and so means the master table.
    const QString &tableCaption = parts.at(parts.size() - 2);
    const TOrviTableMap *table =
        tableCaption == PrivilegeFormRoot() ? GetMasterTableMap() : FindTableMapByCaption(tableCaption);
    return table ? table->FindFieldMapByCaption(parts.last()) : nullptr;
}
