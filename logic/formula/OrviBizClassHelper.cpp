#include "OrviBizClassHelper.h"

#include "OrviBizClass.h"
#include "OrviFormulaJson_p.h"

void TOrviBizClassHelper::SaveToJson(const plat::JsonPtr &AObjJo, const IOrviBizClass *ABizClass)
{
    if (!ABizClass)
        return;
    SaveToJson(AObjJo, QStringLiteral("tableName"), ABizClass);
    AObjJo->SetString(QStringLiteral("tablePath"), ABizClass->GetPath(QString()));
}

void TOrviBizClassHelper::SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName,
                                     const IOrviBizClass *ABizClass)
{
    if (ABizClass)
        AObjJo->SetString(APropName, ABizClass->GetName());
}

bool TOrviBizClassHelper::ReadFromJson(const IOrviBizTemplate *ATemplate, const plat::JsonPtr &AObjJo,
                                       IOrviBizClass *&ABizClassResult, const QString &APropName)
{
    ABizClassResult = nullptr;
    if (!ATemplate || !IsFormulaJsonKind(AObjJo, plat::TJsonKind::Object))
        return false;
    ABizClassResult = ATemplate->FindBizClassByName(AObjJo->GetString(APropName));
    return ABizClassResult != nullptr;
}
